/*
 * One set of style controls edits, in place, a StyleRecord table that the page owns. Setup points
 * the editor at the table and fills the style list; FillFaceList must run before ShowStyle can
 * match a style's face. Choosing a style runs ShowStyle, which loads the size, face and look
 * checks, enables controls from the page's Allowed callback and redraws the sample and colour
 * buttons. Each user action changes the current record, runs afterFontChange where the font
 * changed, rebuilds the sample and calls changed, so the page learns of edits only through these
 * callbacks.
 */
#include "options/ui/style_editor.h"

#include "app/core/style_defaults.h"
#include "app/core/style_objects.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"

#include <QColorDialog>

#include <algorithm>
#include <QGridLayout>
#include <QLabel>

namespace vlm::options {

namespace {

constexpr int kBoldWeight = 700, kNormalWeight = 400;
constexpr int kSizeMinimum = 1, kSizeMaximum = 1638;

void setId(QWidget* w, int id) { w->setProperty("controlId", id); }

}  // namespace

StyleEditor::StyleEditor(QWidget* parent)
    : QWidget(parent),
      m_pStyles(new CColorComboBox(this, 1916)),
      m_pFaces(new CColorComboBox(this, 1920)),
      m_pSize(new NumberEdit(this, 1851, 6, 72, kSizeMinimum, kSizeMaximum)),
      m_pTextColor(new CImageButtonWithStyle(this, 1845)),
      m_pBackColor(new CImageButtonWithStyle(this, 1847)),
      m_pBold(new CCustomCheck(this, 1968)),
      m_pItalic(new CCustomCheck(this, 1969)),
      m_pUnderline(new CCustomCheck(this, 1990)),
      m_pSampleLabel(new CustomStatic(this, 5005)),
      m_pSample(new QLabel(this)) {
    setId(m_pSample, 1763);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_pStyles, 0, 0, 1, 3);
    grid->addWidget(m_pFaces, 1, 0, 1, 2);
    grid->addWidget(m_pSize, 1, 2);
    grid->addWidget(m_pTextColor, 2, 0);
    grid->addWidget(m_pBackColor, 2, 1);
    grid->addWidget(m_pBold, 3, 0);
    grid->addWidget(m_pItalic, 3, 1);
    grid->addWidget(m_pUnderline, 3, 2);
    grid->addWidget(m_pSampleLabel, 4, 0, 1, 3);
    grid->addWidget(m_pSample, 5, 0, 1, 3);
    m_pSample->setMinimumHeight(56);
    m_pSample->setAlignment(Qt::AlignCenter);
    m_pSample->setAutoFillBackground(true);
    m_pSampleLabel->setMinimumHeight(20);
    // A cancelled dialog gives an invalid colour, which returns false and leaves colour unchanged.
    chooseColour = [this](QColor& colour) {
        const QColor chosen = QColorDialog::getColor(colour, this);
        if (!chosen.isValid()) return false;
        colour = chosen;
        return true;
    };
    // activated fires only on the user's choice, so the setCurrentIndex calls in SelectStyle and
    // ShowStyle do not come back here.
    connect(m_pStyles, &QComboBox::activated, this, [this](int index) { SelectStyle(index); });
    connect(m_pFaces, &QComboBox::activated, this, &StyleEditor::OnFaceChange);
    m_pSize->changed = [this](int size) { OnSizeChange(size); };
    connect(m_pTextColor, &QPushButton::clicked, this, [this] { OnColour(true); });
    connect(m_pBackColor, &QPushButton::clicked, this, [this] { OnColour(false); });
    connect(m_pBold, &QCheckBox::clicked, this, [this] { OnLook(0); });
    connect(m_pItalic, &QCheckBox::clicked, this, [this] { OnLook(1); });
    connect(m_pUnderline, &QCheckBox::clicked, this, [this] { OnLook(2); });
}

// Setup neither shows a style nor checks count against the table; the table must hold count
// records and outlive the editor's use of it, and ShowStyle must be called to load the controls.
void StyleEditor::Setup(StyleRecord* styles, int count, const std::vector<std::string>& names,
                        std::function<Allowed(int)> allowed) {
    m_styles = styles;
    m_nCount = count;
    m_allowed = std::move(allowed);
    m_pStyles->clear();
    for (const std::string& name : names) m_pStyles->addCodeItem(name);
    m_nCurrent = 0;
    m_pStyles->setCurrentIndex(0);
}

void StyleEditor::SetTexts() {
    m_pSampleLabel->SetText(vlm::controls::uiString(vlm::ui_string::kSample));
    m_pSample->setText(vlm::controls::uiText(vlm::ui_string::kSampleText));
    m_pTextColor->SetText(vlm::controls::uiString(vlm::ui_string::kTextColour));
    m_pBackColor->SetText(vlm::controls::uiString(vlm::ui_string::kBackgroundColour));
    m_pBold->SetText(vlm::controls::uiString(vlm::ui_string::kBold));
    m_pItalic->SetText(vlm::controls::uiString(vlm::ui_string::kItalic));
    m_pUnderline->SetText(vlm::controls::uiString(vlm::ui_string::kUnderline));
}

// Valid only after Setup with a non-null table, since m_nCurrent indexes it directly.
StyleRecord& StyleEditor::style() { return m_styles[m_nCurrent]; }

void StyleEditor::FillFaceList() {
    m_faces.clear();
    // The program's own faces come first: the default styles name them.
    for (const char* face : vlm::kProgramFaces) m_faces.push_back(QString::fromLatin1(face));
    // A program face that is also installed appears once, at its program position.
    for (const QString& face : arabicFaces())
        if (std::find(m_faces.begin(), m_faces.end(), face) == m_faces.end()) m_faces.push_back(face);
    m_pFaces->clear();
    for (const QString& face : m_faces) m_pFaces->addItem(face);
}

void StyleEditor::SelectStyle(int index) {
    // Without a table or with an index outside 0 to count-1, nothing changes.
    if (!m_styles || index < 0 || index >= m_nCount) return;
    m_nCurrent = index;
    if (m_pStyles->currentIndex() != index) m_pStyles->setCurrentIndex(index);
    // styleChosen runs before ShowStyle, so any change the page makes to the table shows at once.
    if (styleChosen) styleChosen(index);
    ShowStyle();
}

void StyleEditor::ShowStyle() {
    if (!m_styles) return;
    StyleRecord& s = style();
    // Heights are in tenths and divide down with truncation: 120 shows 12, and 125 also shows 12.
    m_pSize->setValue(s.font.height / 10);
    const QString face = vlm::controls::toWide(s.font.face());
    const auto found = std::find(m_faces.begin(), m_faces.end(), face);
    // A face the list lacks calls faceMissing and leaves the face list with no selection.
    if (found == m_faces.end()) {
        if (faceMissing) faceMissing(m_nCurrent);
        m_pFaces->setCurrentIndex(-1);
    } else {
        m_pFaces->setCurrentIndex(static_cast<int>(found - m_faces.begin()));
    }
    m_pBold->SetCheckState(s.font.weight >= kBoldWeight ? 1 : 0);
    m_pItalic->SetCheckState(s.font.italic ? 1 : 0);
    m_pUnderline->SetCheckState(s.font.underline ? 1 : 0);
    // Without an allowed callback every control is enabled.
    const Allowed a = m_allowed ? m_allowed(m_nCurrent) : Allowed{};
    m_pTextColor->setEnabled(a.textColor);
    m_pBackColor->setEnabled(a.backColor);
    for (QWidget* w : {static_cast<QWidget*>(m_pFaces), static_cast<QWidget*>(m_pBold),
                       static_cast<QWidget*>(m_pItalic), static_cast<QWidget*>(m_pUnderline)})
        w->setEnabled(a.faceAndLook);
    m_pSize->setEnabled(a.size);
    MakeSample();
    PaintColourButtons();
}

void StyleEditor::MakeSample() {
    if (!m_styles) return;
    const StyleRecord& s = style();
    // When no font can be made from the record, the sample falls back to a default QFont.
    QFont font = vlm::fontOf(s.font, vlm::controls::toWide(s.font.face())).value_or(QFont());
    m_pSample->setFont(font);
    QPalette p = m_pSample->palette();
    p.setColor(QPalette::WindowText, vlm::colorOf(s.textColor));
    p.setColor(QPalette::Window, vlm::colorOf(s.backColor));
    m_pSample->setPalette(p);
    m_pSample->update();
}

void StyleEditor::PaintColourButtons() {
    const StyleRecord& s = style();
    const Allowed a = m_allowed ? m_allowed(m_nCurrent) : Allowed{};
    CImageButtonWithStyle* sampleButton = m_bSampleBackButton ? m_pBackColor : m_pTextColor;
    // The plain style falls back to style 0 when m_nPlainStyle is past the table; the default 19
    // with ten styles uses style 0.
    const StyleRecord& plain = m_styles[m_nPlainStyle < m_nCount ? m_nPlainStyle : 0];
    // The back button always shows the style's own colours; on the text button each colour the
    // style may not change comes from the plain style, so a style whose text colour is locked
    // shows the plain style's text colour.
    const QColor face = vlm::colorOf(m_bSampleBackButton || a.backColor ? s.backColor : plain.backColor);
    const QColor text = vlm::colorOf(m_bSampleBackButton || a.textColor ? s.textColor : plain.textColor);
    QPalette p = sampleButton->palette();
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::ButtonText, text);
    sampleButton->setPalette(p);
    sampleButton->setAutoFillBackground(true);
    m_pTextColor->update();
    m_pBackColor->update();
}

void StyleEditor::OnFaceChange(int index) {
    // An index of -1, meaning no selection, is ignored.
    if (index < 0 || index >= static_cast<int>(m_faces.size())) return;
    style().font.setFace(vlm::controls::toCode(m_faces[static_cast<std::size_t>(index)]));
    if (afterFontChange) afterFontChange();
    MakeSample();
    Changed();
}

void StyleEditor::OnSizeChange(int size) {
    const int oldHeight = style().font.height;
    style().font.height = size * 10;
    // sizeChanged runs only when the height really changes: typing 12 over a height of 120 calls
    // nothing, but afterFontChange and changed still run.
    if (sizeChanged && oldHeight != style().font.height) sizeChanged(m_nCurrent, oldHeight);
    if (afterFontChange) afterFontChange();
    MakeSample();
    Changed();
}

void StyleEditor::OnColour(bool text) {
    ColorRef& target = text ? style().textColor : style().backColor;
    QColor colour = vlm::colorOf(target);
    // The record is written only when the chooser returns true, so a cancelled dialog changes
    // nothing.
    if (!chooseColour || !chooseColour(colour)) return;
    target = vlm::colorRefOf(colour);
    PaintColourButtons();
    MakeSample();
    Changed();
}

void StyleEditor::OnLook(int which) {
    LogFont& f = style().font;
    // Bold toggles by threshold: 700 or more becomes 400, anything less, such as 600, becomes 700.
    if (which == 0) f.weight = f.weight >= kBoldWeight ? kNormalWeight : kBoldWeight;
    else if (which == 1) f.italic = f.italic ? 0 : 1;
    else f.underline = f.underline ? 0 : 1;
    // All three checks are re-read from the record, so they match it whatever state the clicked
    // box moved to itself.
    m_pBold->SetCheckState(f.weight >= kBoldWeight ? 1 : 0);
    m_pItalic->SetCheckState(f.italic ? 1 : 0);
    m_pUnderline->SetCheckState(f.underline ? 1 : 0);
    if (afterFontChange) afterFontChange();
    MakeSample();
    Changed();
}

void StyleEditor::Changed() {
    // changed may be empty, and then edits are not reported.
    if (changed) changed();
}

}  // namespace vlm::options
