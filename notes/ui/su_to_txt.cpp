/*
 * The export dialog for the selected rows of a card or range list, with five switches read from
 * and saved to the settings' listExportSwitches and a progress bar. OK calls WriteExport. It
 * copies the selected rows' key, title and path, then wires ExportCards to CFishCtrl's range text,
 * the books' fields and this dialog's progress. The result is written to m_strPath, and the dialog
 * closes only when the export was both written and complete; otherwise it stays open for another
 * OK.
 */
#include "notes/ui/su_to_txt.h"

#include "app/core/library_text.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/list_ctrl_ex.h"
#include "notes/core/card_export.h"
#include "notes/core/range_text.h"
#include "platform/long_operation.h"

#include <QApplication>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

constexpr int kCaption = 15;
// Entry i here, in kOptionIds, in Options() and in listExportSwitches names the same switch, so
// all four must keep one order.
constexpr std::array<int, 5> kOptionTexts{vlm::ui_string::kWithComments, vlm::ui_string::kNoLineBreaks,
                                          vlm::ui_string::kListOfBooksUsed, vlm::ui_string::kWithFootnotes,
                                          vlm::ui_string::kWithPageNumbers};
constexpr std::array<int, 5> kOptionIds{CSuToTxt::IdComments, CSuToTxt::IdNoLineBreaks, CSuToTxt::IdBookList,
                                        CSuToTxt::IdFootnotes, CSuToTxt::IdPageNumbers};
// The list's key, title and path columns: the same indexes the card list columns use.
constexpr int kKeyColumn = 1, kTextColumn = 2, kPathColumn = 3;

}  // namespace

CSuToTxt::CSuToTxt(const vlm::notes::RangeExportServices& services, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_services(services) {
    setObjectName("CSuToTxt");
    m_nCaptionNumber = kCaption;
    auto* layout = new QVBoxLayout(this);
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        m_checks[i] = new CCustomCheck(this, kOptionIds[i]);
        layout->addWidget(m_checks[i]);
        // The option is toggled from its stored value and the check is set from it, so the box
        // shows only what the option holds.
        connect(m_checks[i], &QCheckBox::clicked, this, [this, i] {
            bool& option = *Options()[i];
            option = option ? 0 : 1;
            m_checks[i]->SetCheckState(option);
        });
    }
    m_pProgress = new QProgressBar(this);
    m_pProgress->setProperty("controlId", int(IdProgress));
    m_pProgress->setRange(0, 100);
    m_pProgress->setValue(0);
    m_pProgress->setTextVisible(false);
    m_pProgressText = new CustomStatic(this, IdProgressText);
    m_pProgressText->setMinimumHeight(22);
    layout->addWidget(m_pProgress);
    layout->addWidget(m_pProgressText);
    AddDialogButtons(layout, HelpButton::Last);
    resize(340, 260);
}

std::array<bool*, 5> CSuToTxt::Options() {
    return {&m_bComments, &m_bNoLineBreaks, &m_bBookList, &m_bFootnotes, &m_bPageNumbers};
}

void CSuToTxt::OnInitDialog() {
    CDialogNw::OnInitDialog();
    setProperty("helpId", kTemplateId);
    const bool rightToLeft = !vlm::controls::englishInterface();
    // A non-English interface runs right to left, so the bar fills from the other side.
    m_pProgress->setInvertedAppearance(rightToLeft);
    const auto& stored = m_services.settings.listExportSwitches;
    // Each switch starts from its saved value.
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        *Options()[i] = stored[i] ? 1 : 0;
        m_checks[i]->SetText(vlm::controls::uiString(kOptionTexts[i]));
        m_checks[i]->SetCheckState(*Options()[i]);
    }
    m_pProgressText->SetText({});
    if (mnemonics().empty()) BuildMnemonics();
}

void CSuToTxt::accept() {
    if (WriteExport()) QDialog::accept();
}

bool CSuToTxt::ShowProgress(int done, int total, int label) {
    // The bar shows the share done before the current item: item 1 of 4 is 0% and item 4 is 75%; a
    // total of 0 shows 0.
    m_pProgress->setValue(total ? (done - 1) * 100 / total : 0);
    m_pProgressText->SetText(m_services.share.UiString(label) + " " + std::to_string(done) + " " +
                             m_services.share.UiString(vlm::ui_string::kOf) + " " + std::to_string(total) + " ");
    // Returns false when a stop was asked for, which tells the export to end.
    return !vlm::longop::peekAndCheckStop([this] { return m_services.share.AskStop(); });
}

bool CSuToTxt::WriteExport() {
    // Without a list there is nothing to write, and the dialog stays open.
    if (!m_pExportList) return false;
    const bool html = vlm::controls::exportHtml();
    auto& stored = m_services.settings.listExportSwitches;
    // The switches are saved before the export runs, whether it then succeeds or not.
    for (std::size_t i = 0; i < stored.size(); ++i) stored[i] = *Options()[i];
    m_services.share.StopFlag = 0;
    vlm::longop::clearKeyPresses();

    std::vector<vlm::notes::ExportRow> rows;
    const vlm::controls::ListRows& list = m_pExportList->Rows();
    // Only the selected rows are exported, in list order.
    for (int r = 0; r < list.Count(); ++r)
        if (list.At(r).selected)
            rows.push_back({list.Text(r, kKeyColumn), list.Text(r, kTextColumn), list.Text(r, kPathColumn)});

    vlm::notes::CardExportOptions options;
    options.comments = m_bComments;
    options.noLineBreaks = m_bNoLineBreaks;
    options.bookList = m_bBookList;
    options.footnotes = m_bFootnotes;
    options.pageNumbers = m_bPageNumbers;
    options.textOnly = m_bTextOnly;
    options.titledPath = m_bTitledPath;

    // fish lives until ExportCards returns, and the range-text function holds it by reference.
    CFishCtrl fish = vlm::notes::rangeTextOf(m_services.library, m_services.share, m_services.settings);
    fish.m_settings.html = html;
    vlm::notes::CardExportServices services;
    services.uiString = [this](int n) { return m_services.share.UiString(n); };
    services.header = vlm::controls::exportHeader(html);
    services.footer = vlm::controls::exportFooter(html);
    services.separator = fish.m_settings.separatorText;
    services.rangeText = [&fish](std::string& out, int book, int part, int start, int end,
                                 const vlm::notes::CardExportOptions& o) {
        return fish.BuildRangeText(out, book, part, start, end, o.comments, o.noLineBreaks, o.footnotes,
                                   o.pageNumbers) != 0;
    };
    services.bookFields = [this](int book) {
        std::string fields;
        m_services.libraryText.GetBookFields(fields, book);
        return fields;
    };
    services.progress = [this](int done, int total, bool bookList) {
        // The label names books while the book list is written, answers for a titled path and
        // cards otherwise.
        return ShowProgress(done, total,
                            bookList        ? vlm::ui_string::kProgressBook
                            : m_bTitledPath ? vlm::ui_string::kAnswer
                                            : vlm::ui_string::kCard);
    };
    const vlm::notes::CardExportResult result = vlm::notes::ExportCards(rows, html, options, services);
    // The progress is cleared whatever the outcome.
    m_pProgress->setValue(0);
    m_pProgressText->SetText({});
    // A stopped or cut export keeps what was written: OK writes it again from the start.
    if (!vlm::controls::plainWrite(m_strPath, result.text)) return false;
    // Only a written and complete export beeps and lets accept close the dialog.
    if (!result.complete) return false;
    QApplication::beep();
    return true;
}
