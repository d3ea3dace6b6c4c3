/*
 * A dialog that exports the search result to a text or HTML file. The constructor builds the file
 * name label, four option checks, the address radio pair, two context-length spins, two progress
 * bars and the buttons. OnInitDialog loads the saved switches and sizes from the program settings.
 * accept checks the sizes, and WriteExport saves the choices back, runs ExportSearchResult with
 * callbacks for strings, book fields, range text and progress, and then writes the file. The
 * range-text source is installed once for all instances through setRangeText.
 */
#include "search/ui/sr_to_txt.h"

#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/core/library_text.h"
#include "app/core/program_settings.h"
#include "app/core/share.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "platform/checked_format.h"
#include "platform/long_operation.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QProgressBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kCaption = 32;
// This array and the next are parallel to Switches() and m_checks: index i pairs a label, a
// control id and a choice field.
constexpr std::array<int, 4> kSwitchTexts{vlm::ui_string::kMergeRepeatedHits, vlm::ui_string::kListOfBooksUsed,
                                          vlm::ui_string::kNoLineBreaks, vlm::ui_string::kWithPageNumbers};
constexpr std::array<int, 4> kSwitchIds{CSrToTxt::IdMerge, CSrToTxt::IdBookList, CSrToTxt::IdNoLineBreaks,
                                        CSrToTxt::IdPageNumbers};

// Empty until setRangeText installs a source; while it is empty, WriteExport leaves the export
// without range text.
CSrToTxt::RangeTextSource& installedRangeText() {
    static CSrToTxt::RangeTextSource source;
    return source;
}

QProgressBar* progressBar(QWidget* parent, int id) {
    auto* bar = new QProgressBar(parent);
    bar->setProperty("controlId", id);
    // The bars show a percentage from 0 to 100.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

}  // namespace

void CSrToTxt::setRangeText(RangeTextSource source) { installedRangeText() = std::move(source); }

CSrToTxt::CSrToTxt(CShare& share, vlm::ProgramSettings& program, const vlm::LibraryText& texts, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_share(share), m_program(program), m_texts(texts) {
    setObjectName("CSrToTxt");
    m_nCaptionNumber = kCaption;
    auto* layout = new QVBoxLayout(this);
    m_pFileName = new CustomStatic(this, IdFileName);
    m_pFileName->setMinimumHeight(22);
    layout->addWidget(m_pFileName);
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        m_checks[i] = new CCustomCheck(this, kSwitchIds[i]);
        layout->addWidget(m_checks[i]);
        // A click toggles the stored choice and redraws the check from it, so the check always
        // mirrors m_choices rather than the widget's own state.
        connect(m_checks[i], &QCheckBox::clicked, this, [this, i] {
            bool& option = *Switches()[i];
            option = !option;
            m_checks[i]->SetCheckState(option ? 1 : 0);
        });
    }
    m_pAddressOnly = new CCustomRadio(this, IdAddressOnly);
    m_pAddressAndText = new CCustomRadio(this, IdAddressAndText);
    layout->addWidget(m_pAddressOnly);
    layout->addWidget(m_pAddressAndText);
    connect(m_pAddressOnly, &QRadioButton::clicked, this, &CSrToTxt::OnAddressOnly);
    connect(m_pAddressAndText, &QRadioButton::clicked, this, &CSrToTxt::OnAddressAndText);
    auto* sizes = new QGridLayout;
    const auto addSize = [&](int row, int labelText, int id, QSpinBox*& spin) {
        auto* label = new CustomStatic(this);
        label->setProperty("uiString", labelText);
        spin = new QSpinBox(this);
        spin->setProperty("controlId", id);
        // A length past 400 cannot be typed in: the field refuses it.
        spin->setRange(1, kMaxContext);
        sizes->addWidget(label, row, 0);
        sizes->addWidget(spin, row, 1);
    };
    addSize(0, vlm::ui_string::kCharactersBeforeHit, IdBefore, m_pBefore);
    addSize(1, vlm::ui_string::kCharactersAfterHit, IdAfter, m_pAfter);
    layout->addLayout(sizes);
    m_pBooksBar = progressBar(this, IdBooksBar);
    m_pBooksText = new CustomStatic(this, IdBooksText);
    m_pHitsBar = progressBar(this, IdHitsBar);
    m_pHitsText = new CustomStatic(this, IdHitsText);
    // The casts give the initializer list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(m_pBooksBar), static_cast<QWidget*>(m_pBooksText),
                       static_cast<QWidget*>(m_pHitsBar), static_cast<QWidget*>(m_pHitsText)})
        layout->addWidget(w);
    AddDialogButtons(layout, HelpButton::Last);
    resize(380, 440);
}

// The order matches kSwitchIds, kSwitchTexts and entries 0 to 3 of the saved resultExportSwitches.
std::array<bool*, 4> CSrToTxt::Switches() {
    return {&m_choices.mergeHits, &m_choices.bookList, &m_choices.noLineBreaks, &m_choices.pageNumbers};
}

void CSrToTxt::OnInitDialog() {
    CDialogNw::OnInitDialog();
    setProperty("helpId", kTemplateId);
    // The bars run right to left unless the interface is English.
    const bool rightToLeft = !vlm::controls::englishInterface();
    // Only the file name part of m_strPath is shown, so the path has to be set before the dialog
    // initializes.
    m_pFileName->SetText(m_share.UnicodeToCode(QFileInfo(QString::fromStdString(m_strPath)).fileName()));
    for (CustomStatic* label : findChildren<CustomStatic*>())
        if (label->property("uiString").isValid()) label->SetText(vlm::controls::uiString(label->property("uiString").toInt()));
    // Entries 0 to 3 are the four checks and entry 4 is the address-only choice.
    const auto& switches = m_program.m_settings.resultExportSwitches;
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        *Switches()[i] = switches[i] != 0;
        m_checks[i]->SetText(vlm::controls::uiString(kSwitchTexts[i]));
        m_checks[i]->SetCheckState(*Switches()[i] ? 1 : 0);
    }
    m_choices.addressOnly = switches[4] != 0;
    m_pAddressOnly->SetText(vlm::controls::uiString(vlm::ui_string::kAddressOnly));
    m_pAddressAndText->SetText(vlm::controls::uiString(vlm::ui_string::kAddressAndText));
    const auto& sizes = m_program.m_settings.resultExportSizes;
    // Saved sizes outside 1 to kMaxContext are clamped: 0 becomes 1, and anything above the
    // maximum becomes the maximum.
    m_pBefore->setValue(std::clamp(sizes[0], 1, kMaxContext));
    m_pAfter->setValue(std::clamp(sizes[1], 1, kMaxContext));
    for (QProgressBar* bar : {m_pBooksBar, m_pHitsBar}) bar->setInvertedAppearance(rightToLeft);
    m_pBooksText->SetText({});
    m_pHitsText->SetText({});
    m_pAddressOnly->SetCheckState(m_choices.addressOnly ? 1 : 0);
    m_pAddressAndText->SetCheckState(m_choices.addressOnly ? 0 : 1);
    // The enabled states are set only after the address choice has been loaded above.
    EnableControls();
    if (mnemonics().empty()) BuildMnemonics();
}

void CSrToTxt::OnAddressOnly() {
    m_choices.addressOnly = true;
    m_pAddressOnly->SetCheckState(1);
    m_pAddressAndText->SetCheckState(0);
    EnableControls();
}

void CSrToTxt::OnAddressAndText() {
    m_choices.addressOnly = false;
    m_pAddressOnly->SetCheckState(0);
    m_pAddressAndText->SetCheckState(1);
    EnableControls();
}

// Address-only disables the line-break and page-number checks and both sizes; merging hits and the
// book list stay available.
void CSrToTxt::EnableControls() {
    const bool text = !m_choices.addressOnly;
    for (QWidget* w : {static_cast<QWidget*>(m_checks[2]), static_cast<QWidget*>(m_checks[3]),
                       static_cast<QWidget*>(m_pBefore), static_cast<QWidget*>(m_pAfter)})
        w->setEnabled(text);
}

bool CSrToTxt::CheckValues() {
    m_choices.before = m_pBefore->value();
    m_choices.after = m_pAfter->value();
    // The spins already bound their values, so this test passes for any value they can hold.
    if (m_choices.before <= kMaxContext && m_choices.after <= kMaxContext) return true;
    m_share.MessBox(vlm::message::kGivenText, vlm::formatChecked(m_share.UiString(vlm::ui_string::kEnterNumberBetween),
                                                                 {0LL, static_cast<long long>(kMaxContext)}));
    return false;
}

void CSrToTxt::accept() {
    // The sizes are checked only when text is exported. When the export fails or is stopped, the
    // dialog stays open.
    if (!m_choices.addressOnly && !CheckValues()) return;
    if (WriteExport()) QDialog::accept();
}

bool CSrToTxt::ShowProgress(int book, int books, int hit, int hits) {
    // Bars and pending events are served a few times a second, not at every
    // hit: a per-hit repaint costs more than the hit's text.
    // The first call only listens for Esc (a key pressed before OK stops the
    // export at once); the bars first show after one interval. Painting them
    // at once cost the dialog's whole repaint, more than a short export.
    if (!m_progressClock.isValid()) {
        m_progressClock.start();
        return !vlm::longop::peekAndCheckStop([this] { return m_share.AskStop(); });
    }
    // Inside the interval nothing is painted and Esc is not checked, so the export goes on.
    if (m_progressClock.elapsed() < kProgressEveryMs) return true;
    m_progressClock.start();
    const auto text = [&](int label, int done, int total) {
        return m_share.UiString(label) + " " + std::to_string(done) + " " + m_share.UiString(vlm::ui_string::kOf) +
               " " + std::to_string(total) + " ";
    };
    // A hit of -1 or -2 reports book progress, with its label chosen by the value; book 3 of 12
    // shows 25%. Any other value reports a statement, where hit 1 of 4 shows 0% and hit 4 shows
    // 75%. A zero total shows 0% either way.
    if (hit == -1 || hit == -2) {
        m_pBooksBar->setValue(books ? book * 100 / books : 0);
        m_pBooksText->SetText(
            text(hit == -1 ? vlm::ui_string::kProgressBook : vlm::ui_string::kListedBook, book, books));
    } else {
        m_pHitsBar->setValue(hits ? (hit - 1) * 100 / hits : 0);
        m_pHitsText->SetText(text(vlm::ui_string::kStatement, hit, hits));
    }
    // Returns false once a stop has been asked for.
    return !vlm::longop::peekAndCheckStop([this] { return m_share.AskStop(); });
}

bool CSrToTxt::WriteExport() {
    m_choices.before = m_pBefore->value();
    m_choices.after = m_pAfter->value();
    auto& switches = m_program.m_settings.resultExportSwitches;
    // The choices are saved to the settings before the export starts, so they persist even when
    // the export is stopped or the write fails. The sizes are saved only for text exports.
    for (std::size_t i = 0; i < m_checks.size(); ++i) switches[i] = *Switches()[i] ? 1 : 0;
    switches[4] = m_choices.addressOnly ? 1 : 0;
    if (!m_choices.addressOnly) m_program.m_settings.resultExportSizes = {m_choices.before, m_choices.after};
    // The stop flag and pending key presses are cleared, and the clock is invalidated, so the
    // first ShowProgress call only checks for Esc.
    m_share.StopFlag = 0;
    vlm::longop::clearKeyPresses();
    m_progressClock.invalidate();

    const bool html = vlm::controls::exportHtml();
    vlm::search::ResultExportServices services;
    services.uiString = [this](int n) { return m_share.UiString(n); };
    services.header = vlm::controls::exportHeader(html);
    services.footer = vlm::controls::exportFooter(html);
    services.separator = m_share.DialogStyles.exportSplitterText;
    services.texts = {m_share.UiString(vlm::ui_string::kPage), m_share.UiString(vlm::ui_string::kTimes),
                      m_share.UiString(vlm::ui_string::kAddressPage), m_share.DialogStyles.exportSpacingText};
    if (const RangeTextSource& source = installedRangeText())
        services.rangeText = [this, rangeText = source()](std::string& out, int book, int part, int start, int end) {
            return rangeText(out, book, part, start, end, m_choices.noLineBreaks, m_choices.pageNumbers);
        };
    services.bookFields = [this](int book) {
        std::string fields;
        m_texts.GetBookFields(fields, book);
        return fields;
    };
    services.progress = [this](int book, int books, int hit, int hits) { return ShowProgress(book, books, hit, hits); };
    const vlm::search::ResultExportWritten written = vlm::search::ExportSearchResult(m_books, html, m_choices, services);
    // The bars and texts are reset whether or not the export completed.
    for (QProgressBar* bar : {m_pBooksBar, m_pHitsBar}) bar->setValue(0);
    m_pBooksText->SetText({});
    m_pHitsText->SetText({});
    // A stopped export keeps what was written: OK writes it again from the start.
    if (!vlm::controls::plainWrite(m_strPath, written.text) || !written.complete) return false;
    // The beep sounds only when the file was written and the export ran to its end.
    QApplication::beep();
    return true;
}
