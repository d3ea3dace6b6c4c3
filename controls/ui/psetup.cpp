/*
 * Builds the print set-up dialog and keeps the print settings it edits. The constructor lays out
 * the shown-only export header and footer, the page-number controls, five spin boxes for margins
 * and line spacing, and the Default and OK buttons. OnInitDialog reads m_settings from the
 * settings entry, or takes the defaults, fills the captions and combo boxes, and ShowSettings
 * copies m_settings into the controls. The check box and combos write m_settings at once; the spin
 * boxes and texts reach it only on OK, through CheckValues, before WriteSettings. PrintPages
 * prints m_strPrintText with m_settings through the printer dialog or the shared print-job path.
 */
#include "controls/ui/psetup.h"

#include "app/core/message_numbers.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/core/print_text.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/print_destination.h"
#include "controls/ui/print_job.h"
#include "controls/ui/text_printer.h"
#include "platform/bounded_read.h"
#include "platform/checked_format.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace vlm::controls;

using namespace vlm::controls;

namespace {

constexpr int kYes = 6;
constexpr int kEditWidth = 260;

}  // namespace

namespace vlm::controls {
// A function-local static, so every caller shares one PrintDestination, built on its first use.
PrintDestination& printDestination() {
    static PrintDestination destination;
    return destination;
}
}  // namespace vlm::controls

CPsetup::CPsetup(QWidget* parent) : CDialogNw(kTemplateId, parent, false), CDspFormt(vlm::controls::host().share()) {
    setObjectName("CPsetup");
    m_nCaptionNumber = 27;
    m_bNoTracking = 1;
    // m_settings holds the defaults before any control exists, so it is never uninitialised even
    // if OnInitDialog does not run.
    SetDefaults();
    auto* layout = new QVBoxLayout(this);
    // Each label is stored with its UI string number, because the texts are set later, in
    // OnInitDialog, through uiString.
    auto caption = [this](int id, int text, int alignment) {
        auto* label = new CustomStatic(this, id);
        label->m_nAlignment = alignment;
        m_captions.emplace_back(label, text);
        return label;
    };
    constexpr int right = 2;

    // The export header and footer, shown only: they belong to the Options pages.
    layout->addWidget(caption(5001, vlm::ui_string::kExportHeaderAndFooter, right));
    auto* frame = new QGridLayout;
    m_pHeaderOn = new CCustomCheck(this, IdHeaderOn);
    m_pFooterOn = new CCustomCheck(this, IdFooterOn);
    m_pHeaderText = new CNewEdit(this);
    m_pFooterText = new CNewEdit(this);
    // These four only show the values OnInitDialog takes from the share; nothing here writes them
    // back.
    for (QWidget* w : std::initializer_list<QWidget*>{m_pHeaderOn, m_pFooterOn, m_pHeaderText, m_pFooterText})
        w->setEnabled(false);
    m_pHeaderText->setFixedSize(kEditWidth, 24);
    m_pFooterText->setFixedSize(kEditWidth, 24);
    frame->addWidget(m_pHeaderOn, 0, 0);
    frame->addWidget(m_pHeaderText, 0, 1);
    frame->addWidget(m_pFooterOn, 1, 0);
    frame->addWidget(m_pFooterText, 1, 1);
    layout->addLayout(frame);
    layout->addWidget(caption(5009, vlm::ui_string::kHeaderFooterOnOptionsPages, 6));

    layout->addWidget(caption(5002, vlm::ui_string::kPageNumber, right));
    auto* number = new QGridLayout;
    m_pPageNumberOn = new CCustomCheck(this, IdPageNumberOn);
    connect(m_pPageNumberOn, &QCheckBox::clicked, this, &CPsetup::OnPrintPageNo);
    number->addWidget(m_pPageNumberOn, 0, 0, 1, 2);
    m_pBefore = new CNewEdit(this);
    m_pAfter = new CNewEdit(this);
    m_pBefore->setFixedSize(kEditWidth, 24);
    m_pAfter->setFixedSize(kEditWidth, 24);
    m_pBefore->setObjectName("before");
    m_pAfter->setObjectName("after");
    number->addWidget(caption(5004, vlm::ui_string::kTextBeforeNumber, 0), 1, 0);
    number->addWidget(m_pBefore, 1, 1);
    number->addWidget(caption(5003, vlm::ui_string::kTextAfterNumber, 0), 2, 0);
    number->addWidget(m_pAfter, 2, 1);
    m_pPosition = new CColorComboBox(this, IdPosition);
    m_pAlign = new CColorComboBox(this, IdAlign);
    connect(m_pPosition, &QComboBox::currentIndexChanged, this, &CPsetup::OnPositionChange);
    connect(m_pAlign, &QComboBox::currentIndexChanged, this, &CPsetup::OnAlignChange);
    number->addWidget(caption(5007, vlm::ui_string::kPageNumberPosition, 0), 3, 0);
    number->addWidget(m_pPosition, 3, 1);
    number->addWidget(caption(5008, vlm::ui_string::kPageNumberAlignment, 0), 4, 0);
    number->addWidget(m_pAlign, 4, 1);
    layout->addLayout(number);

    layout->addWidget(caption(1956, vlm::ui_string::kMarginsMm, right));
    auto* margins = new QGridLayout;
    // The index i ties together a caption, its spin box and the settings field of valueFields, so
    // values, editIds and valueFields must keep the same order.
    const std::array<std::pair<int, int>, 5> values{{{1957, vlm::ui_string::kMarginTop},
                                                     {1960, vlm::ui_string::kMarginBottom},
                                                     {1958, vlm::ui_string::kMarginLeft},
                                                     {1959, vlm::ui_string::kMarginRight},
                                                     {1937, vlm::ui_string::kLineSpacing}}};
    const std::array<int, 5> editIds{IdMarginTop, IdMarginBottom, IdMarginLeft, IdMarginRight, IdLineSpacing};
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto* spin = new QSpinBox(this);
        // Typed values above the limit reach CheckValues, which refuses them.
        spin->setRange(0, 99999);
        spin->setObjectName(QStringLiteral("value%1").arg(editIds[i]));
        m_values[i] = spin;
        // Two values to a row: i = 0 goes to row 0, column 0; i = 1 to row 0, column 2; i = 4
        // (line spacing) to row 2, column 0.
        const int row = static_cast<int>(i / 2), column = static_cast<int>(i % 2) * 2;
        margins->addWidget(caption(values[i].first, values[i].second, 0), row, column);
        margins->addWidget(spin, row, column + 1);
    }
    layout->addLayout(margins);

    auto* defaults = new QHBoxLayout;
    m_pDefault = new CImageButtonWithStyle(this, IdDefault);
    connect(m_pDefault, &QPushButton::clicked, this, &CPsetup::OnDefault);
    defaults->addWidget(m_pDefault);
    defaults->addStretch(1);
    layout->addLayout(defaults);
    const DialogButtons buttons = AddDialogButtons(layout);
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
    m_pHelp = buttons.help;
    // OK checks and writes before the dialog closes.
    disconnect(m_pOk, &QPushButton::clicked, nullptr, nullptr);
    connect(m_pOk, &QPushButton::clicked, this, &CPsetup::OnOK);
}

// Pointers into m_settings in the order of m_values: ShowSettings reads through them and
// CheckValues writes through them.
std::array<std::uint32_t*, 5> CPsetup::valueFields() {
    return {&m_settings.MarginTop, &m_settings.MarginBottom, &m_settings.MarginLeft, &m_settings.MarginRight,
            &m_settings.LineSpacing};
}

void CPsetup::OnInitDialog() {
    CDialogNw::OnInitDialog();
    // The file's settings replace the defaults the constructor set.
    ReadSettings();
    for (auto [label, text] : m_captions) label->SetText(uiString(text));
    if (englishInterface())
        for (auto [label, text] : m_captions)
            if (text == 400) label->m_nAlignment = 0;
    m_pDefault->SetText(uiString(vlm::ui_string::kDefault));
    m_pPageNumberOn->SetText(uiString(vlm::ui_string::kPrintPageNumbers));
    m_pHeaderOn->SetText(uiString(vlm::ui_string::kDocumentHeader));
    m_pFooterOn->SetText(uiString(vlm::ui_string::kDocumentFooter));
    if (CShare* share = vlm::controls::host().share()) {
        m_pHeaderOn->SetCheckState(share->DialogStyles.exportHeaderOn ? 1 : 0);
        m_pFooterOn->SetCheckState(share->DialogStyles.exportFooterOn ? 1 : 0);
        m_pHeaderText->SetText(QRect(), share->DialogStyles.exportHeaderText, 0, true);
        m_pFooterText->SetText(QRect(), share->DialogStyles.exportFooterText, 0, true);
    }
    {
        // Without the blockers, the first addCodeItem sets index 0 and OnPositionChange or
        // OnAlignChange would write 0 into m_settings before ShowSettings runs.
        const QSignalBlocker a(m_pPosition), b(m_pAlign);
        m_pPosition->clear();
        for (int n : {vlm::ui_string::kTopOfPage, vlm::ui_string::kBottomOfPage})
            m_pPosition->addCodeItem(uiString(n));
        m_pAlign->clear();
        for (int n : {vlm::ui_string::kRight, vlm::ui_string::kCentre, vlm::ui_string::kLeft})
            m_pAlign->addCodeItem(uiString(n));
    }
    ShowSettings();
    // Built only once, so a dialog opened again keeps its mnemonics.
    if (mnemonics().empty()) BuildMnemonics();
}

void CPsetup::ReadSettings() {
    // A file far beyond any settings record is damaged: nothing of it is read.
    constexpr std::uint64_t kLargest = 1 << 20;
    const auto bytes = vlm::readWholeFile(filePath(kSettingsEntry), kLargest);
    // A missing or oversized file gives the defaults, as does a file that does not parse.
    if (!bytes) return SetDefaults();
    const auto read = ParsePrintSettings(*bytes);
    if (read)
        m_settings = *read;
    else
        SetDefaults();
}

bool CPsetup::WriteSettings() {
    return SafeWrite(filePath(kSettingsEntry), SerialisePrintSettings(m_settings));
}

void CPsetup::SetDefaults() {
    // The default texts around the number come from UI strings, so they follow the interface
    // language.
    m_settings = DefaultPrintSettings(uiString(vlm::ui_string::kBeforePageNumber),
                                      uiString(vlm::ui_string::kAfterPageNumber));
}

void CPsetup::ShowSettings() {
    // Any PageNumberOn other than 1 shows as unchecked.
    m_pPageNumberOn->SetCheckState(m_settings.PageNumberOn == 1 ? 1 : 0);
    {
        const QSignalBlocker a(m_pPosition), b(m_pAlign);
        // A stored value outside the list shows no item: PageNumberAlign 5 gives index -1, and the
        // blockers keep that -1 from reaching the handlers.
        m_pAlign->setCurrentIndex(m_settings.PageNumberAlign < 3 ? m_settings.PageNumberAlign : -1);
        m_pPosition->setCurrentIndex(m_settings.PageNumberPosition < 2 ? static_cast<int>(m_settings.PageNumberPosition) : -1);
    }
    // Shown again by Default while the dialog is up: the fields keep their places.
    m_pBefore->SetText(QRect(), m_settings.TextBeforeNumber);
    m_pAfter->SetText(QRect(), m_settings.TextAfterNumber);
    EnablePageNumberControls();
    const auto fields = valueFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        m_values[i]->setValue(static_cast<int>(std::min<std::uint32_t>(*fields[i], 99999)));
}

void CPsetup::EnablePageNumberControls() {
    const bool on = m_settings.PageNumberOn == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{m_pAlign, m_pPosition, m_pBefore, m_pAfter}) w->setEnabled(on);
}

void CPsetup::OnPrintPageNo() {
    // A toggle: 1 becomes 0 and every other value becomes 1; the box is then set from m_settings
    // so the two agree.
    m_settings.PageNumberOn = 1 - (m_settings.PageNumberOn == 1 ? 1 : 0);
    m_pPageNumberOn->SetCheckState(static_cast<int>(m_settings.PageNumberOn));
    EnablePageNumberControls();
}

void CPsetup::OnAlignChange() {
    // Index -1, as after clear, keeps the stored alignment.
    if (m_pAlign->currentIndex() >= 0) m_settings.PageNumberAlign = static_cast<std::uint8_t>(m_pAlign->currentIndex());
}

void CPsetup::OnPositionChange() {
    if (m_pPosition->currentIndex() >= 0)
        m_settings.PageNumberPosition = static_cast<std::uint32_t>(m_pPosition->currentIndex());
}

void CPsetup::OnDefault() {
    // Only the answer kYes goes on; the defaults reach the controls but are written only when OK
    // succeeds.
    if (askMessage(vlm::message::kRestoreDefaults) != kYes) return;
    SetDefaults();
    ShowSettings();
}

bool CPsetup::CheckValues() {
    const auto fields = valueFields();
    // All five spin values go into m_settings before the range check, so after a refusal
    // m_settings already holds the typed values.
    for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = static_cast<std::uint32_t>(m_values[i]->value());
    if (PrintValuesInRange(m_settings)) return true;
    // The message names the accepted range, 0 to kPrintValueLimit.
    askMessage(vlm::message::kGivenText,
                              vlm::formatChecked(uiString(vlm::ui_string::kEnterNumberBetween),
                                                 {0LL, static_cast<long long>(kPrintValueLimit)}));
    return false;
}

void CPsetup::OnOK() {
    if (!CheckValues()) return;
    // The texts are read only after the values pass the check.
    m_pBefore->GetText(m_settings.TextBeforeNumber);
    m_pAfter->GetText(m_settings.TextAfterNumber);
    WriteSettings();
    accept();
}

void CPsetup::PrintPages(unsigned flags, int selectionStart, int selectionEnd) {
    // An empty selection (start equal to end, as 0 and 0) or no text prints nothing.
    if (selectionStart == selectionEnd || m_strPrintText.empty()) return;
    PrintJob job;
    job.text = m_strPrintText;
    job.html = m_bHtml;
    QPrinter printer(QPrinter::HighResolution);
    // Room is judged against a fresh high-resolution printer before any dialog opens, so settings
    // that leave no room stop here.
    if (!PageHasRoom(printer, m_settings)) {
        askMessage(vlm::message::kNoRoomForTextOnPage);
        return;
    }
    bool toldNoRoom = false;
    auto print = [&](QPrinter& target) {
        // Each run starts from a copy of job, so a page range or selection set for one target does
        // not carry into the next.
        PrintJob run = job;
        // fromPage 0 means no range was given, and the whole text prints.
        if (target.printRange() == QPrinter::PageRange && target.fromPage() > 0) {
            run.firstPage = target.fromPage();
            run.lastPage = target.toPage();
        } else if (target.printRange() == QPrinter::Selection) {
            run.firstChar = selectionStart;
            run.endChar = selectionEnd;
        }
        setStatusPane1(uiString(vlm::ui_string::kPrinting));
        const PrintOutcome outcome = PrintTextPages(*this, target, m_settings, run);
        setStatusPane1({});
        // toldNoRoom is shared by every run of this call, so the message appears at most once even
        // when several targets are printed.
        if (outcome == PrintOutcome::NoRoom && !toldNoRoom) {
            toldNoRoom = true;
            askMessage(vlm::message::kNoRoomForTextOnPage);
        }
    };
    QWidget* owner = QApplication::activeWindow();
    // The printer dialog asks for a page range or the selection; the preview
    // and a PDF file go the way every print job of the program goes.
    if (printDestination().target != PrintTarget::Dialog) {
        RunPrintJob(owner, print);
        return;
    }
    QPrintDialog dialog(&printer, owner);
    // The full range, 1 to 65535, is both allowed and preset.
    dialog.setMinMax(1, 65535);
    dialog.setFromTo(1, 65535);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange;
    // The selection is offered unless the caller passes kNoSelection.
    if (!(flags & kNoSelection)) options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    if (dialog.exec() == QDialog::Accepted) print(printer);
}
