/*
 * Edits one book row, m_karbar.m_EditRow, for the book list page. Each entry of kFields gets an
 * edit box or a combo, laid out two fields to a grid row, alongside a file chooser, a groups
 * button and a help view. OnInitDialog fills the controls from the row, and choosing a text file
 * writes the four file columns straight into the row. OK copies the combos and edit boxes back
 * into the row, trims them and accepts only if CheckRow passes; the caller decides what to do with
 * m_EditRow on Accepted. m_bEditing picks edit or add mode, which sets the caption and whether OK
 * starts enabled.
 */
#include "import/ui/karbar_d3_2.h"

#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/file_filters.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/simpview.h"
#include "import/core/karbar_data.h"
#include "import/core/kept_books.h"
#include "import/ui/karbar_d3_3.h"
#include "platform/checked_format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;
using namespace vlm::import;

namespace {

// The fixed width of every edit box and combo; the group combo is 100 narrower to leave room for
// its Groups button.
constexpr int kEditWidth = 250;
// A chosen file whose name the code table cannot hold.
constexpr int kEditHeight = 24;

void Trace(const std::string& text) {
    vlm::controls::trace(text);
}

// One field of the editor: its storage column (the first of a pair for a
// combo), control, label, caption and help text.
struct Field {
    int column, control, label, caption, help;
};
// The order decides the layout: fields fill the grid left then right, row by row. A help of 0
// leaves the help view empty for that field.
constexpr Field kFields[] = {
    {ShomareKetab, 1812, 1793, vlm::ui_string::kNumber, vlm::ui_string::kBookNumberHelp},
    {NameKetab, 1805, 1753, vlm::ui_string::kBookListTitle, vlm::ui_string::kTitleHelp},
    {NameMoalef, 1807, 1752, vlm::ui_string::kAuthor, vlm::ui_string::kAuthorHelp},
    {Joz, 1808, 1750, vlm::ui_string::kVolume, vlm::ui_string::kVolumeHelp},
    {SaleVafat, 1809, 1749, vlm::ui_string::kDetails, vlm::ui_string::kDeathYearHelp},
    {GroupNo, 1811, 1748, vlm::ui_string::kGroup, vlm::ui_string::kGroupHelp},
    {ZabanNo, 1824, 1751, vlm::ui_string::kTextLanguage, vlm::ui_string::kLanguageHelp},
    {RealPageNo, 1825, 1754, vlm::ui_string::kRealPages, vlm::ui_string::kRealPagesHelp},
    {MakhtutNo, 1827, 1756, vlm::ui_string::kHasPictures, vlm::ui_string::kManuscriptHelp},
    {Tahqiq, 1813, 1747, vlm::ui_string::kPublisher, vlm::ui_string::kEditorHelp},
    {NobateChap, 1814, 1746, vlm::ui_string::kPlaceOfPublication, vlm::ui_string::kEditionHelp},
    {SaleChap, 1815, 1745, vlm::ui_string::kYearOfPublication, vlm::ui_string::kPrintYearHelp},
    {Chap, 1816, 1744, vlm::ui_string::kEdition, vlm::ui_string::kPrintingHouseHelp},
    {Nasher, 1817, 1743, vlm::ui_string::kEditor, vlm::ui_string::kPublisherHelp},
    {Shabek, 1818, 1742, vlm::ui_string::kTranslator, vlm::ui_string::kIsbnHelp},
    {SourceFile, 1826, 1755, vlm::ui_string::kTextSource, vlm::ui_string::kTextSourceHelp},
    {Molahezat, 1819, 1741, vlm::ui_string::kNotes, vlm::ui_string::kNotesHelp},
    {Molaf, 1820, 1821, vlm::ui_string::kTextFile, 0},
    {NameFile, 1806, 1792, vlm::ui_string::kFilePath, 0},
    {FileMolhaq, 1822, 1795, vlm::ui_string::kAttachmentArchive, 0},
    {MasirFileMolhaq, 1828, 1794, vlm::ui_string::kAttachmentArchivePathField, 0},
};

// These four file columns are set only by choosing a file; their boxes are disabled and OK does
// not read them back.
bool IsShownOnly(int column) {
    return column == Molaf || column == NameFile || column == FileMolhaq || column == MasirFileMolhaq;
}

// These columns are edited through combos and have no edit box in m_edits.
bool IsCombo(int column) { return column == GroupNo || column == ZabanNo || column == RealPageNo || column == MakhtutNo; }

// Only these two columns hold full paths; the other file columns hold names.
bool IsPath(int column) { return column == NameFile || column == MasirFileMolhaq; }

// Strips leading and trailing blanks, and a string of blanks only gives an empty string. For "  ab
// \n", first is 2 and the last non-blank is 3, so substr(2, 2) gives "ab".
std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

// MapColumnsToControls runs first, so the maps that Control() and OnControlFocus search are filled
// before any focus signal can arrive.
CKarbarD3_2::CKarbarD3_2(CKarbarData& karbar, const BookListContext& context, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_karbar(karbar), m_context(context) {
    setObjectName("CKarbarD3_2");
    MapColumnsToControls();
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_pGroup = new CColorComboBox(this, IdGroupCombo);
    m_pLanguage = new CColorComboBox(this, IdLanguageCombo);
    m_pRealPage = new CColorComboBox(this, IdRealPageCombo);
    m_pManuscript = new CColorComboBox(this, IdManuscriptCombo);
    int place = 0;
    for (const Field& f : kFields) {
        auto* label = new CustomStatic(this, f.label);
        m_labels[f.column] = label;
        QWidget* control = nullptr;
        // Combo fields reuse the four combos made above, found by the field's control id; other
        // fields get a new edit box, stored under their column.
        if (IsCombo(f.column)) {
            control = combo(f.control);
            connect(combo(f.control), &CColorComboBox::focusTaken, this, [this, id = f.control](int) { OnControlFocus(id); });
        } else {
            auto* e = new CNewEdit(this);
            e->setProperty("controlId", f.control);
            e->setFixedSize(kEditWidth, kEditHeight);
            m_edits[static_cast<std::size_t>(f.column)] = e;
            control = e;
            connect(e, &CNewEdit::focusGained, this, [this, id = f.control](int) { OnControlFocus(id); });
        }
        control->setObjectName(QStringLiteral("Control%1").arg(f.control));
        control->setFixedWidth(f.column == GroupNo ? kEditWidth - 100 : kEditWidth);
        // Two fields share a grid row: place 0 goes to row 0 at grid columns 0 and 1, place 1 to
        // columns 2 and 3, and place 2 to row 1.
        const int row = place / 2, pair = place % 2;
        grid->addWidget(label, row, pair * 2);
        if (f.column == GroupNo) {
            auto* box = new QHBoxLayout;
            box->addWidget(control, 1);
            auto* groups = new CImageButtonWithStyle(this, IdGroups);
            groups->setObjectName("Control1823");
            m_buttons[IdGroups] = groups;
            box->addWidget(groups);
            grid->addLayout(box, row, pair * 2 + 1);
        } else {
            grid->addWidget(control, row, pair * 2 + 1);
        }
        // The attachment path stays hidden and does not advance place, so it leaves no gap in the
        // grid.
        if (f.column == MasirFileMolhaq) {
            label->hide();
            control->hide();
        } else {
            ++place;
        }
    }
    layout->addLayout(grid);
    auto* fileRow = new QHBoxLayout;
    auto* select = new CImageButtonWithStyle(this, IdSelectFile);
    select->setObjectName("Control1810");
    m_buttons[IdSelectFile] = select;
    fileRow->addWidget(select);
    fileRow->addStretch(1);
    layout->addLayout(fileRow);
    m_pHelpView = new CSimpview(this);
    m_pHelpView->setProperty("controlId", static_cast<int>(IdHelpView));
    m_pHelpView->setFixedHeight(48);
    layout->addWidget(m_pHelpView);
    // OK runs the row check before it closes.
    const DialogButtons buttons = AddDialogButtons(layout, HelpButton::Last, [this] { OnBnClickedOk(); });
    m_buttons[IdOk] = buttons.ok;
    m_buttons[IdCancel] = buttons.cancel;
    m_buttons[IdHelp] = buttons.help;
    connect(select, &QPushButton::clicked, this, &CKarbarD3_2::OnBnClickedSelectfile);
    connect(m_buttons[IdGroups], &QPushButton::clicked, this, &CKarbarD3_2::OnBnClickedGroups);
}

// Fills m_anControl and m_anHelp, indexed by storage column, from kFields.
void CKarbarD3_2::MapColumnsToControls() {
    for (const Field& f : kFields) {
        m_anControl[static_cast<std::size_t>(f.column)] = f.control;
        m_anHelp[static_cast<std::size_t>(f.column)] = f.help;
    }
    // The text of each choice shares its number's control.
    m_anControl[Group] = 1811;
    m_anControl[Zaban] = 1824;
    m_anControl[RealPage] = 1825;
    m_anControl[Makhtut] = 1827;
}

CColorComboBox* CKarbarD3_2::combo(int id) const {
    switch (id) {
    case IdGroupCombo: return m_pGroup;
    case IdLanguageCombo: return m_pLanguage;
    case IdRealPageCombo: return m_pRealPage;
    case IdManuscriptCombo: return m_pManuscript;
    default: return nullptr;
    }
}

// Finds a control by id: buttons first, then combos, then the edit box of the first of the 25
// columns mapped to that id, then the help view; anything else gives nullptr. Columns without an
// edit box are skipped.
QWidget* CKarbarD3_2::Control(int id) const {
    if (const auto it = m_buttons.find(id); it != m_buttons.end()) return it->second;
    if (CColorComboBox* c = combo(id)) return c;
    for (int column = 0; column < 25; ++column)
        if (m_anControl[static_cast<std::size_t>(column)] == id && m_edits[static_cast<std::size_t>(column)])
            return m_edits[static_cast<std::size_t>(column)];
    return id == IdHelpView ? m_pHelpView : nullptr;
}

void CKarbarD3_2::SetEditText(int column, const std::string& text) {
    CNewEdit* e = m_edits[static_cast<std::size_t>(column)];
    // Combo columns have no edit box, so calling this for them does nothing.
    if (!e) return;
    // No rectangle: the field keeps the place its layout gave it.
    e->SetText(QRect(), IsPath(column) ? std::string() : text, 0, IsShownOnly(column));
    // A path is the file system's name (the row keeps it so): shown as the
    // user sees it, not through the code table.
    if (IsPath(column)) e->SetWideText(QString::fromStdString(text));
    // Paths and file names read left to right in every interface language.
    if (IsShownOnly(column)) e->SetRightToLeft(false);
    e->update();
}

void CKarbarD3_2::OnInitDialog() {
    // Edit mode gets caption 55 and add mode 54.
    m_nCaptionNumber = m_karbar.m_bEditing == 1 ? 55 : 54;
    CDialogNw::OnInitDialog();
    const struct {
        int id, text, image;
    } captions[] = {{IdSelectFile, vlm::ui_string::kSelectFile, -1}, {IdGroups, vlm::ui_string::kImportGroups, -1}};
    for (const auto& c : captions) {
        m_buttons[c.id]->SetText(vlm::controls::uiString(c.text));
        m_buttons[c.id]->setImageIndex(c.image);
    }
    for (const Field& f : kFields) {
        const bool required = m_karbar.m_abRequired[static_cast<std::size_t>(f.column)] != 0;
        const std::string caption = vlm::controls::uiString(f.caption);
        // Required columns are marked with a star before the caption.
        m_labels[f.column]->SetText(required ? " * " + caption + " : " : caption + " : ");
        if (!IsCombo(f.column)) SetEditText(f.column, m_karbar.m_EditRow[static_cast<std::size_t>(f.column)]);
        if (IsShownOnly(f.column)) m_edits[static_cast<std::size_t>(f.column)]->setEnabled(false);
    }
    FillGroupCombo();
    if (mnemonics().empty()) BuildMnemonics();
    // In add mode, OK stays disabled until TakeTextFile or an accepted Groups dialog enables it.
    m_buttons[IdOk]->setEnabled(m_karbar.m_bEditing == 1);
    m_pHelpView->ApplyUiLanguage();

    const BookTableKarbar& row = m_karbar.m_EditRow;
    m_pLanguage->clear();
    for (const std::string& name : m_karbar.m_saTextLanguages) m_pLanguage->addCodeItem(name);
    // ZabanNo is a zero-based index into the language list, so "0" selects the first language; an
    // empty value selects nothing.
    m_pLanguage->setCurrentIndex(row[ZabanNo].empty() ? -1 : std::atoi(row[ZabanNo].c_str()));
    for (CColorComboBox* c : {m_pRealPage, m_pManuscript}) {
        c->clear();
        c->addCodeItem(vlm::controls::uiString(vlm::ui_string::kChoiceNo));
        c->addCodeItem(vlm::controls::uiString(vlm::ui_string::kChoiceYes));
    }
    // An empty manuscript value shows No, while an empty real-pages value shows no choice. Any
    // nonzero number means Yes, so "2" selects index 1.
    m_pManuscript->setCurrentIndex(row[MakhtutNo].empty() ? 0 : std::atoi(row[MakhtutNo].c_str()) != 0 ? 1 : 0);
    m_pRealPage->setCurrentIndex(row[RealPageNo].empty() ? -1 : std::atoi(row[RealPageNo].c_str()) != 0 ? 1 : 0);
    Trace("KarbarD3_2 line 264, End of OnInitDialog");
}

// Lists the group names of the interface language, clamped to 0..2, and selects the row's group.
// GroupNo is one-based: "3" selects index 2, and OnBnClickedOk stores index 2 back as "3".
void CKarbarD3_2::FillGroupCombo() {
    m_pGroup->clear();
    const auto& names = m_karbar.m_saGroupNames[static_cast<std::size_t>(std::clamp(m_context.uiLanguage, 0, 2))];
    for (const std::string& name : names) m_pGroup->addCodeItem(name);
    const std::string& group = m_karbar.m_EditRow[GroupNo];
    m_pGroup->setCurrentIndex(group.empty() ? -1 : std::atoi(group.c_str()) - 1);
}

// Takes a chosen text file into the row, with a .zip of the same stem beside it as its attachment:
// for books/a.txt that is books/a.zip. It returns false and leaves the row as it was when the file
// is missing, empty or over kMaxTextFileBytes, or when either name cannot be spelled in the
// program's code.
bool CKarbarD3_2::TakeTextFile(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return false;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size < 1 || size > kMaxTextFileBytes) {
        vlm::controls::askMessage(vlm::message::kGivenText,
                                  vlm::formatChecked(vlm::controls::uiString(vlm::ui_string::kTextFileSizeLimit), {30LL}));
        return false;
    }
    const fs::path file(path);
    const fs::path zip = file.parent_path() / (file.stem().string() + ".zip");
    const bool hasZip = fs::is_regular_file(zip, ec);
    // The names go into the books table in the program's code.
    const vlm::import::FileNameCode names = m_karbar.FileNames();
    const std::optional<std::string> textName = names.Spelled(file.filename().string());
    // With no zip, the name is an empty string rather than nullopt, so only the text file's name
    // can fail the check.
    const std::optional<std::string> zipName = hasZip ? names.Spelled(zip.filename().string()) : std::string();
    if (!textName || !zipName) {
        // The name as the user sees it: converted, it would show only what the code holds ("?.txt").
        vlm::controls::askMessageNaming(vlm::message::kFileNameOutsideCodeTable,
                                        (textName ? zip : file).filename().string());
        return false;
    }
    // The paths open the files; the names are the book's text fields.
    BookTableKarbar& row = m_karbar.m_EditRow;
    row[NameFile] = path;
    ClearRowMadeFrom(row);
    row[Molaf] = *textName;
    row[MasirFileMolhaq] = hasZip ? zip.string() : std::string();
    row[FileMolhaq] = *zipName;
    // The edit boxes are refreshed from the row so that they show the new file fields.
    for (const int column : {NameFile, Molaf, MasirFileMolhaq, FileMolhaq})
        SetEditText(column, row[static_cast<std::size_t>(column)]);
    // A chosen file lets OK be pressed even in add mode.
    m_buttons[IdOk]->setEnabled(true);
    return true;
}

// Offers .txt files first, with an all-files filter after; a cancelled choice or a rejected file
// leaves everything unchanged.
void CKarbarD3_2::OnBnClickedSelectfile() {
    Trace("KarbarD3_2 line 360, begin of OnBnClickedSelectfile");
    const QString filter = vlm::controls::FileFilter(vlm::ui_string::kImportTextFiles, QStringLiteral("*.txt")) + ";;" + vlm::controls::AllFilesFilter();
    const std::optional<std::string> path = m_context.ChooseFile(this, filter);
    if (!path || !TakeTextFile(*path)) return;
    Trace("KarbarD3_2 line 454, End of OnBnClickedSelectfile");
}

// After the groups dialog is accepted, the combo is refilled and reselects the row's stored group,
// because a choice made in the combo reaches the row only on OK.
void CKarbarD3_2::OnBnClickedGroups() {
    CKarbarD3_3 groups(m_karbar, m_context, this);
    if (m_context.Run(groups) != QDialog::Accepted) return;
    FillGroupCombo();
    m_buttons[IdOk]->setEnabled(true);
}

// Shows the help text of the first column mapped to the focused control, or clears the view when
// that column's help is 0; an unknown id leaves the view as it was.
void CKarbarD3_2::OnControlFocus(int controlId) {
    for (int column = 0; column < 25; ++column) {
        if (m_anControl[static_cast<std::size_t>(column)] != controlId) continue;
        const int help = m_anHelp[static_cast<std::size_t>(column)];
        m_pHelpView->m_strText = help ? vlm::controls::uiString(help) : std::string();
        m_pHelpView->UpdateText();
        m_pHelpView->update();
        return;
    }
}

// Copies the controls into m_EditRow. Each combo writes its number and text columns only when a
// valid choice is shown, so with no choice the row keeps its old values. m_EditRow is changed even
// when CheckRow fails and the dialog stays open.
void CKarbarD3_2::OnBnClickedOk() {
    BookTableKarbar& row = m_karbar.m_EditRow;
    const auto& groupNames = m_karbar.m_saGroupNames[static_cast<std::size_t>(std::clamp(m_context.uiLanguage, 0, 2))];
    if (const int g = m_pGroup->currentIndex(); g >= 0 && static_cast<std::size_t>(g) < groupNames.size()) {
        // The group is stored one-based to match FillGroupCombo, and its name goes into the Group
        // column beside it.
        row[GroupNo] = std::to_string(g + 1);
        row[Group] = groupNames[static_cast<std::size_t>(g)];
    }
    if (const int z = m_pLanguage->currentIndex(); z >= 0 && static_cast<std::size_t>(z) < m_karbar.m_saTextLanguages.size()) {
        row[ZabanNo] = std::to_string(z);
        row[Zaban] = m_karbar.m_saTextLanguages[static_cast<std::size_t>(z)];
    }
    const struct {
        CColorComboBox* combo;
        int number, text;
    } choices[] = {{m_pRealPage, RealPageNo, RealPage}, {m_pManuscript, MakhtutNo, Makhtut}};
    for (const auto& c : choices) {
        const int choice = c.combo->currentIndex();
        if (choice < 0) continue;
        row[static_cast<std::size_t>(c.number)] = std::to_string(choice);
        // Index 0 is No and 1 is Yes, with the text in the interface language.
        row[static_cast<std::size_t>(c.text)] = vlm::controls::uiString(choice == 0 ? vlm::ui_string::kChoiceNo : vlm::ui_string::kChoiceYes);
    }
    for (int column = 0; column < 25; ++column) {
        // The file fields are shown only; the chosen file set them in the row.
        if (IsShownOnly(column)) continue;
        // Columns with an edit box take its text; every column read here, with or without a box,
        // is then trimmed.
        if (CNewEdit* e = m_edits[static_cast<std::size_t>(column)]) e->GetText(row[static_cast<std::size_t>(column)]);
        row[static_cast<std::size_t>(column)] = Trimmed(row[static_cast<std::size_t>(column)]);
    }
    Trace("KarbarD3_2 line 350, End of OnBnClickedOk");
    // The dialog closes only when CheckRow accepts the row; otherwise it stays open so the user
    // can correct the row.
    if (m_karbar.CheckRow(false, false)) accept();
}
