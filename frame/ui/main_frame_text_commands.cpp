// Commands on the text of the active book view: copy, copy with source,
// search the selection, report a text error, the print of the selected block
// and dropping the selection; and the Window-menu slots.
#include "app/core/command_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/core/library_data.h"
#include "app/core/library_text.h"
#include "app/core/program_settings.h"
#include "app/core/share.h"
#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/print_blk.h"
#include "controls/ui/sel_formt.h"
#include "frame/core/export_frame.h"
#include "frame/core/print_block_heading.h"
#include "frame/core/selected_text.h"
#include "frame/core/text_error_report.h"
#include "frame/ui/main_frame.h"
#include "notes/core/range_text.h"
#include "reader/core/copy_with_reference.h"
#include "reader/ui/contents_pane.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "search/ui/search_session.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <array>

namespace {

using vlm::command::kSearch;

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not replaced again: "a\nb" becomes "a\r\nb", and the next search starts at 1 + 2 = 3 and
    // finds nothing.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string crlf(std::string text) {
    replaceAll(text, "\n", "\r\n");
    return text;
}

// Each line feed becomes one blank, so the length does not change; carriage returns stay.
std::string blanksForLineFeeds(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

void CMainFrame::GetSelectedText(std::string& text, bool limit) { SelectedTextOf(ActiveTextView(), text, limit); }

void CMainFrame::SelectedTextOf(CStudy* view, std::string& text, bool limit) {
    text.clear();
    if (!view) return;
    // The selection ends may be stored either way round; the lower one is the start.
    const int start = std::min(view->m_nSelStart, view->m_nSelEnd);
    const int end = std::max(view->m_nSelStart, view->m_nSelEnd);
    const vlm::frame::SelectedText selected =
        vlm::frame::selectedText(view->m_nPartLength, start, end, limit, [view](int p) { return view->TextAt(p); });
    // A nonzero error is reported with its number as an internal error, and the text stays empty.
    if (selected.error) {
        m_share.InternalErrorMess(" mainfrm ", " (" + std::to_string(selected.error) + ") ");
        return;
    }
    // The UTF-16 selection is turned into the program's 8-bit code text.
    text = m_share.UnicodeToCode(QString::fromStdU16String(selected.text));
}

void CMainFrame::ToClipboard(const std::string& text) {
    // The code text goes back to Unicode for the clipboard.
    QGuiApplication::clipboard()->setText(m_share.CodeToUnicode(text));
}

void CMainFrame::OnCopySelection() {
    CSplitfrm* f = ActiveBookFrame();
    if (!f) return;
    CStudy* view = ActiveTextView();
    if (!view) {
        // The contents list copies its own rows.
        if (auto* contents = qobject_cast<CContents*>(f->Contents())) contents->List().OnCopy();
        return;
    }
    // An empty selection copies nothing and leaves the clipboard as it was.
    if (view->m_nSelStart == view->m_nSelEnd) return;
    std::string text;
    GetSelectedText(text, false);
    // Line feeds become CR LF on the clipboard: "a\nb" is copied as "a\r\nb".
    ToClipboard(crlf(text));
}

void CMainFrame::OnCopyWithSource() {
    CStudy* view = ActiveTextView();
    if (!view || view->m_nSelStart == view->m_nSelEnd) return;
    const int start = std::min(view->m_nSelStart, view->m_nSelEnd);
    const int end = std::max(view->m_nSelStart, view->m_nSelEnd);
    vlm::reader::CopyWithReference parts;
    // The reference is taken for the ordered range in the view's page index.
    parts.reference = view->Marks().GetSelectionReference(view->PageIndex(), start, end).text;
    GetSelectedText(parts.selectedText, false);
    parts.header = m_share.DialogStyles.exportHeaderText;
    // With its switch off the splitter line is a bare line break.
    parts.splitter = m_share.DialogStyles.exportSplitterOn ? m_share.DialogStyles.exportSplitterText : "\r\n";
    parts.bookLabel = m_share.UiString(vlm::ui_string::kBook);
    m_libraryText.GetBookDescription(parts.description, view->Book());
    ToClipboard(vlm::reader::copyWithReferenceText(parts));
}

void CMainFrame::OnSearchSelection() {
    if (!ActiveTextView()) return;
    std::string text;
    GetSelectedText(text, true);
    if (!m_search || !m_search->CanSearch()) {
        // The selection has already been read; it is only logged and dropped when no search can
        // run.
        m_share.TraceLog("Mainfrm search the selection: waits for the search dialog");
        return;
    }
    // The whole text is one statement.
    m_search->Prefill(blanksForLineFeeds(text), true);
    OnCommand(kSearch);
    // The prefill is reset to empty right after the command has run.
    m_search->Prefill({}, false);
}

void CMainFrame::OnReportError() {
    CStudy* view = ActiveTextView();
    if (!view) return;
    // Position and book are taken before the dialog opens, from the view active now.
    const std::string position = view->m_strStatusText;
    const int book = view->Book();
    std::string text;
    GetSelectedText(text, true);
    std::string report = blanksForLineFeeds(text);
    // The dialog comes back until the report text is not empty; a cancel at any time writes
    // nothing.
    for (;;) {
        CAddToTre dialog(this);
        dialog.m_nPrompt = 283;
        dialog.m_nCaptionNumber = 44;
        dialog.m_strText = report;
        if (dialog.exec() != QDialog::Accepted) return;
        dialog.m_pInput->GetText(report);
        if (!report.empty()) break;
        m_share.MessBox(vlm::message::kDescribeErrorFirst);
    }
    const std::string path = m_share.m_folders.lastcomm + "Report.Txt";
    CFileA file;
    bool created = false;
    // An existing report file is opened as it is; only when that fails is it created, and only a
    // new file gets the header line.
    if (!file.Open(path, CFileA::modeReadWrite | CFileA::shareDenyWrite, 0)) {
        if (!file.Open(path, CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite)) return;
        created = true;
    }
    if (created) {
        const std::string first = m_share.UiString(vlm::ui_string::kTextErrorReportHeader) + "\r\n";
        file.Write(first.data(), static_cast<std::uint32_t>(first.size()));
    }
    std::vector<std::string> fields{m_share.m_strUserName, m_share.m_strOrganizationName, m_share.m_strExeVersion,
                                    m_share.m_strDataVersion};
    // Books count from 1; a book outside the table gives three empty fields, so each line has 4 +
    // 3 + 2 = 9 fields.
    if (book >= 1 && book <= static_cast<int>(m_library.g_aBookTable.size())) {
        const BookTable& t = m_library.g_aBookTable[static_cast<std::size_t>(book) - 1];
        fields.insert(fields.end(), {t[1], t[2], t[3]});
    } else {
        fields.insert(fields.end(), 3, std::string());
    }
    fields.push_back(position);
    fields.push_back(report);
    const std::string line = vlm::frame::textErrorReportLine(fields);
    // Every report is appended at the end of the file.
    file.SeekToEnd();
    file.Write(line.data(), static_cast<std::uint32_t>(line.size()));
    file.Close();
    vlm::controls::listDialogs().ShowExportedFile(path);
}

void CMainFrame::OnWindowSlot(std::uint32_t id) {
    // The slot is the command's offset from the first window-slot command: kFirstWindowSlot + 2
    // selects slot 2.
    const int slot = static_cast<int>(id - vlm::command::kFirstWindowSlot);
    for (CSplitfrm* f : BookFrames()) {
        if (f->m_nSlot != slot) continue;
        auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        if (!sub) continue;
        m_mdi->setActiveSubWindow(sub);
        // Each window in that slot is activated in turn, and a minimised one is restored.
        if (sub->isMinimized()) sub->showNormal();
    }
}

void CMainFrame::OnDropSelection() {
    CStudy* view = ActiveTextView();
    if (!view) return;
    // The selection collapses onto the caret, and the anchor and head are cleared.
    view->m_nSelStart = view->m_nSelEnd = view->m_nCaretPos;
    view->m_nAnchor = view->m_nHead = -1;
    view->Redraw();
}

bool CMainFrame::OnPrintBlock() {
    CStudy* view = ActiveTextView();
    if (!view || view->m_nSelStart == view->m_nSelEnd) return false;
    // The dialogs take the focus: the block is the one selected now.
    QPointer<CStudy> block(view);
    {
        CSelFormt format(this);
        if (format.exec() != QDialog::Accepted || !block) return false;
    }
    // The dialog's five switches in their order: comments, no line breaks,
    // book identification, footnotes, page numbers.
    std::array<std::int32_t, 5> on{};
    {
        CPrintBlk options(m_program.m_settings.printBlockSwitches, this);
        if (options.exec() != QDialog::Accepted || !block) return false;
        // The chosen switches are kept in the settings for the next time before anything is
        // written.
        m_program.m_settings.printBlockSwitches = options.m_values;
        on = options.m_values;
        m_printBlock.withIdentification = on[2] != 0;
        m_printBlock.withFootnotes = on[3] != 0;
        m_printBlock.withPageNumber = on[4] != 0;
    }
    const bool html = vlm::controls::exportHtml();
    const int start = std::min(view->m_nSelStart, view->m_nSelEnd);
    const int end = std::max(view->m_nSelStart, view->m_nSelEnd);
    const int book = view->Book();
    // Books count from 1; a view whose book is outside the table prints nothing.
    if (book < 1 || book > static_cast<int>(m_library.g_aBookTable.size())) return false;
    const BookTable& table = m_library.g_aBookTable[static_cast<std::size_t>(book) - 1];

    CFileA file;
    // The export file is created anew each time.
    if (!file.Open(m_share.FilePath(vlm::entry::kPrintExport), CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite)) return false;
    // The print-export flag is set for the rest of this method and cleared on each return after
    // this point, early ones included.
    struct Printing {
        Printing() { vlm::controls::printExport() = true; }
        ~Printing() { vlm::controls::printExport() = false; }
    } printing;
    std::string out = WriteExportHeader(html);

    std::string first, last;
    CPageA& pages = view->PageIndex();
    // Main-text labels come from the page index, pane labels from the view; the last label is
    // taken at end - 1, never before start: a selection 100 to 250 uses positions 100 and 249.
    if (view->Part() == 0) {
        pages.GetPageLabel(first, start, 0);
        pages.GetPageLabel(last, std::max(start, end - 1), 0);
    } else {
        first = m_share.UnicodeToCode(view->PageLabelAt(start));
        last = m_share.UnicodeToCode(view->PageLabelAt(std::max(start, end - 1)));
    }
    const std::string heading =
        vlm::frame::printBlockHeading(table, view->Part(), first, last, [this](int n) { return m_share.UiString(n); });
    out += html ? vlm::frame::printBlockHeadingHtml(heading) : heading;

    // The block as every export writes a range: comments, footnotes and page
    // labels as the switches ask, ending with a line end.
    CFishCtrl fish = vlm::notes::rangeTextOf(m_library, m_share, m_program.m_settings);
    fish.m_settings.html = html;
    // Switches passed: comments on[0], no line breaks on[1], footnotes on[3], page numbers on[4];
    // identification on[2] is written below.
    if (!fish.BuildRangeText(out, book, view->Part(), start, end, on[0], on[1], on[3], on[4])) {
        // The file was created empty and nothing has been written to it yet, so it is left empty.
        file.Close();
        m_share.TraceLog("Mainfrm print block: the book's text could not be read");
        return false;
    }
    if (m_printBlock.withIdentification) {
        // The splitter text separates the printed block from the book's identification fields.
        const std::string& splitter = m_share.DialogStyles.exportSplitterText;
        std::string fields;
        m_libraryText.GetBookFields(fields, book);
        std::string identification = m_share.UiString(vlm::ui_string::kBookIdentification) + "\r\n" +
                                     m_share.UiString(vlm::ui_string::kBookListRule) + "\r\n" + fields;
        if (html) {
            out += "<FONT class=\"style2\">" + vlm::frame::htmlLines(splitter) + "</FONT>";
            out += "<FONT class=\"style15\">" + vlm::frame::htmlLines(identification) + "</FONT>";
        } else {
            out += splitter + identification;
        }
    }
    // The footer stands on a line of its own.
    const std::string lineEnd = html ? "<br>" : "\r\n";
    // A line end is added only if out does not already end with one; output shorter than the line
    // end always gets one.
    if (out.size() < lineEnd.size() || out.compare(out.size() - lineEnd.size(), lineEnd.size(), lineEnd) != 0)
        out += lineEnd;
    out += WriteExportFooter(html);
    file.Write(out.data(), static_cast<std::uint32_t>(out.size()));
    file.Close();
    m_share.TraceLog("Mainfrm print block written to " + m_share.FilePath(vlm::entry::kPrintExport));
    // The written file goes to the list dialogs' text-file printing.
    vlm::controls::listDialogs().PrintTextFile(m_share.FilePath(vlm::entry::kPrintExport));
    return true;
}
