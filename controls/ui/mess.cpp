/*
 * A modal message box that takes its texts, buttons, icon and focus from a request or from its
 * number's catalogue record, and lays itself out and paints its lines itself. readMessage settles
 * the body and caption first. OnInitDialog then splits the body at CR LF, wraps it to a share of
 * the screen, and sizes the box from the lines, caption and buttons. It also places the buttons
 * and check box. The button slots set m_nResult and close the box, and the check box flips the
 * message's stored show flag.
 */
#include "controls/ui/mess.h"

#include "app/core/message_catalogue.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/help_context.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/core/control_services.h"
#include "controls/core/message_line_wrap.h"
#include "platform/file_system.h"
#include "platform/message_icons.h"
#include "text/ui/simp_line.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <algorithm>

using namespace vlm::controls;

namespace {

constexpr int kIconSize = 32;        // system icon width and height
constexpr int kCaptionButton = 36;   // width of a caption button
constexpr int kDialogFrame = 3;
// The widest a message box grows, in eighths of the screen's width.
constexpr int kWidestShare = 5;

// Any id other than error, question and warning, unknown ids included, shows the information icon.
QStyle::StandardPixmap iconOf(int iconId) {
    switch (iconId) {
    case vlm::message_icon::kError: return QStyle::SP_MessageBoxCritical;
    case vlm::message_icon::kQuestion: return QStyle::SP_MessageBoxQuestion;
    case vlm::message_icon::kWarning: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

// Only the ASCII letters A–Z and a–z count.
bool hasLatinLetter(const std::string& line) {
    return std::any_of(line.begin(), line.end(), [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); });
}

// A line without letters (a count on a line of its own) reads as the
// interface does, in the interface's digits.
bool readsRightToLeft(const std::string& line) {
    // Arabic script always reads right to left. Otherwise an English interface gives left to
    // right, and a non-English one gives right to left only when the line has no Latin letter.
    return CMess::hasArabicScript(line) || (!englishInterface() && !hasLatinLetter(line));
}

int textExtent(const QFont& font, const std::string& code) {
    // The 1×1 pixmap exists only to give CSimpLine a painter that carries the font. Unlike
    // textWidth, no direction is set on the line.
    QPixmap scratch(1, 1);
    QPainter p(&scratch);
    p.setFont(font);
    CSimpLine line(vlm::controls::host().share());
    return line.GetTextExtent(&p, QRect(0, 0, 10000, 100), code).width();
}

// The width the line takes when the box draws it, ink and all: a line's
// place this wide shows its last letter whole.
int textWidth(const QFont& font, const std::string& code) {
    QPixmap scratch(1, 1);
    QPainter p(&scratch);
    p.setFont(font);
    CSimpLine line(vlm::controls::host().share());
    // The direction is chosen the same way paintEvent chooses it, so the measured width matches
    // the drawn line.
    line.SetRightToLeft(readsRightToLeft(code));
    return line.GetDrawnWidth(&p, code);
}

}  // namespace

CMess::CMess(int number, std::string firstText, std::string secondText, int type, int iconId, int focusId,
             QWidget* parent)
    : CDialogNw(kTemplateId, parent, false),
      m_nNumber(number),
      m_strFirst(std::move(firstText)),
      m_strSecond(std::move(secondText)),
      m_pNo(new CImageButtonWithStyle(this, IdNo)),
      m_pOk(new CImageButtonWithStyle(this, IdOk)),
      m_pCancel(new CImageButtonWithStyle(this, IdCancel)),
      m_pCheck(new CCustomCheck(this, IdCheck)),
      m_nFocusId(focusId),
      m_nType(type),
      m_nIconId(iconId) {
    // Every button and the check box are created whatever the type. OnInitDialog later shows only
    // the ones the type lists.
    m_nCaptionNumber = -1;
    setFont(textStyleFont(21));
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &CMess::OnOK);
    connect(m_pNo, &QPushButton::clicked, this, &CMess::OnNo);
    connect(m_pCancel, &QPushButton::clicked, this, &CMess::OnCancel);
    connect(m_pCheck, &QCheckBox::clicked, this, &CMess::OnDontShowAgain);
}

// A blank box: number 0, empty texts, type 0 (OK only), no icon and focus id 1.
CMess::CMess(QWidget* parent) : CMess(0, {}, {}, 0, 0, 1, parent) {}

CMess::CMess(const vlm::AskRequest& r, QWidget* parent)
    : CMess(r.number, r.firstText, r.secondText, r.type, r.iconId, r.focusId, parent) {
    // m_bPrepared makes readMessage return at once, so the request's type, icon, focus and
    // check-box choice stay as given.
    m_bPrepared = true;
    m_strOwnCaption = r.caption;
    m_strBody = r.body;
    m_strShownName = QString::fromStdString(r.shownName);
    m_bCheckBox = r.offersSwitchOff;
    // Asked before the language files were read: the caller's texts are all there is.
    if (m_strBody.empty()) m_strBody = r.firstText;
    // Mirrors readMessage: an unnumbered message without a caption takes secondText, or caption(0)
    // when that is empty too.
    if (m_strOwnCaption.empty() && r.number < 1) m_strOwnCaption = r.secondText.empty() ? caption(0) : r.secondText;
}

std::string CMess::buttonCaption(int number) {
    const std::string& text = uiString(number);
    // An interface string wins. The English fallbacks cover only numbers 0–4, 13 and 14; any other
    // number gives an empty caption.
    if (!text.empty()) return text;
    switch (number) {
    case 0: return "OK";
    case 1: return "Cancel";
    case 2: return "Help";
    case 3: return "&Yes";
    case 4: return "&No";
    case 13: return "&Ignore";
    case 14: return "&Retry";
    default: return {};
    }
}

std::vector<CMess::ButtonPlace> CMess::buttonsOfType(int type) {
    // Buttons are listed from the left of a right-to-left box, each with its caption, so one
    // button serves several answers. IdNo is Ignore in type 2 and Help in type 9, and IdOk is
    // Retry in types 2 and 5. Types 6–8 and unknown types give no buttons.
    switch (type) {
    case 0: return {{IdOk, vlm::ui_string::kOk}};
    case 1: return {{IdCancel, vlm::ui_string::kCancel}, {IdOk, vlm::ui_string::kOk}};
    case 2:
        return {{IdCancel, vlm::ui_string::kCancel}, {IdNo, vlm::ui_string::kIgnore}, {IdOk, vlm::ui_string::kRetry}};
    case 3: return {{IdCancel, vlm::ui_string::kCancel}, {IdNo, vlm::ui_string::kNo}, {IdOk, vlm::ui_string::kYes}};
    case 4: return {{IdNo, vlm::ui_string::kNo}, {IdOk, vlm::ui_string::kYes}};
    case 5: return {{IdCancel, vlm::ui_string::kCancel}, {IdOk, vlm::ui_string::kRetry}};
    case 9: return {{IdNo, vlm::ui_string::kHelp}, {IdOk, vlm::ui_string::kOk}};
    default: return {};
    }
}

bool CMess::hasArabicScript(const std::string& line) {
    // Checks each byte against a fixed set of single-byte codes; one match is enough.
    for (const char ch : line) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == 0x81 || b == 0x8D || b == 0x8E || b == 0x90 || b == 0x9D || b == 0x9E || (b >= 0xC1 && b <= 0xD6) ||
            (b >= 0xD8 && b <= 0xDB) || (b >= 0xDD && b <= 0xDF) || b == 0xE1 || (b >= 0xE3 && b <= 0xE6) ||
            b == 0xEC || b == 0xED || (b >= 0xF0 && b <= 0xF3) || b == 0xF5 || b == 0xF6 || b == 0xF8 || b == 0xFA)
            return true;
    }
    return false;
}

QWidget* CMess::control(int id) const {
    switch (id) {
    case IdOk: return m_pOk;
    case IdCancel: return m_pCancel;
    case IdNo: return m_pNo;
    case IdCheck: return m_pCheck;
    // A focus id that names none of the four controls gives nullptr.
    default: return nullptr;
    }
}

void CMess::readMessage() {
    if (m_bPrepared) return;
    // An unnumbered message uses firstText as its body. Without the messages service the body also
    // stays firstText, and no record is read.
    m_strBody = m_strFirst;
    if (m_nNumber < 1) {
        m_strOwnCaption = m_strSecond.empty() ? caption(0) : m_strSecond;
        return;
    }
    const auto messages = host().messages();
    if (!messages) return;
    const vlm::MessageCatalogue& catalogue = messages->catalogue;
    std::string caption;
    // A found record overrides type, icon, focus, check box and caption. A missing record only
    // reports the catalogue file when that file does not exist, so the constructor's values stay.
    if (const auto record = catalogue.readRecord(m_nNumber, &caption)) {
        m_nType = static_cast<int>(record->type);
        m_nIconId = static_cast<int>(record->iconId);
        m_nFocusId = static_cast<int>(record->focusId);
        m_bCheckBox = record->checkBox != 0;
        m_strOwnCaption = caption;
    } else if (!vlm::fileExists(catalogue.path())) {
        CShare::FileNotFoundMess(catalogue.path());
    }
    // The catalogue text leads and firstText follows on a new line. For example, "Delete?" and
    // "a.txt" give "Delete?\r\na.txt". An empty text keeps firstText alone, and an empty firstText
    // keeps the text alone.
    const std::string& text = catalogue.text(m_nNumber);
    if (m_strFirst.empty()) m_strBody = text;
    else if (!text.empty()) m_strBody = text + "\r\n" + m_strFirst;
}

void CMess::OnInitDialog() {
    // Runs first so that the type, icon, check box and texts are settled before any size depends
    // on them.
    readMessage();
    CDialogNw::OnInitDialog();
    setProperty("helpId", kTemplateId);
    m_pCheck->SetText(uiString(vlm::ui_string::kDontShowAgain));
    if (m_nIconId != 0) m_icon = style()->standardIcon(iconOf(m_nIconId));

    const int w = m_nButtonWidth;
    const int h = m_nButtonHeight;
    const QFont bodyFont = textStyleFont(21);
    m_nLineHeight = QFontMetrics(bodyFont).height();
    m_nLineStep = m_nLineHeight * 3 / 2;
    // With w = 80 and h = 24 the box is at least 320 wide. An icon makes the indent 32 + 24 = 56,
    // so the text starts 56 + 48 = 104 in from the box's starting edge.
    m_nContentWidth = 4 * w;
    const bool hasIcon = m_nIconId != 0;
    // Every box with an icon beeps.
    if (hasIcon) QApplication::beep();
    m_nIconIndent = hasIcon ? kIconSize + h : 0;
    const int textIndent = m_nIconIndent + 2 * h;

    // A line wider than the box may be on this screen goes on in the lines under it.
    const QScreen* shownOn = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // The widest line is five eighths of the available screen width, never less than 4w. A
    // 1920-pixel screen gives 1200; with no screen, 1024 gives 640.
    const int widest = std::max(4 * w, (shownOn ? shownOn->availableGeometry().width() : 1024) * kWidestShare / 8);
    const auto widthOf = [&bodyFont](const std::string& code) { return textWidth(bodyFont, code); };
    m_lines.clear();
    std::size_t start = 0;
    // Each CR LF-separated part is wrapped to widest − textIndent. A trailing CR LF, or an empty
    // body, still passes one empty line to wrapMessageLine.
    for (;;) {
        const std::size_t end = m_strBody.find("\r\n", start);
        const std::string written = m_strBody.substr(start, end == std::string::npos ? std::string::npos : end - start);
        for (auto& piece : wrapMessageLine(written, widest - textIndent, widthOf)) m_lines.push_back(std::move(piece));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    for (const auto& line : m_lines) m_nContentWidth = std::max(m_nContentWidth, textIndent + textWidth(bodyFont, line));
    m_nLines = static_cast<int>(m_lines.size());
    // The shown name takes one extra line below the body and is measured with Qt's metrics,
    // because Qt draws it.
    if (!m_strShownName.isEmpty()) {
        m_nContentWidth = std::max(m_nContentWidth, textIndent + QFontMetrics(bodyFont).horizontalAdvance(m_strShownName));
        ++m_nLines;
    }
    // Leaves room beside the caption for the caption buttons and frame. With two caption buttons
    // that adds 3 × 36 + 18 + 40 = 166.
    m_nContentWidth = std::max(m_nContentWidth, textExtent(textStyleFont(18), m_strOwnCaption) +
                                                    (m_nCaptionButtons + 1) * kCaptionButton + 6 * kDialogFrame + 40);

    const auto buttons = buttonsOfType(m_nType);
    const int k = static_cast<int>(buttons.size());
    const int gap = w / 3;
    // With three buttons of width 80, the gap is 26 and the minimum is 26 + 106 × 3 = 344.
    m_nContentWidth = std::max(m_nContentWidth, gap + (w + gap) * k);

    int textTop = h / 2;
    // With an icon, the first line is centred on it. For h = 24, a line height of 16, a step of 24
    // and two lines: textTop is 20, buttonTop is max(68, 12 + 32 + 24) = 68, and the height is 12
    // + 68 + 24 = 104, or 152 with the check box.
    if (hasIcon) textTop = std::max(h / 2, h / 2 + kIconSize / 2 - m_nLineHeight / 2);
    int buttonTop = std::max(h / 2, textTop + m_nLines * m_nLineStep);
    if (hasIcon) buttonTop = std::max(buttonTop, h / 2 + kIconSize + h);
    int height = h / 2 + buttonTop + h;
    if (m_bCheckBox) height += 2 * h;
    setFixedSize(m_nContentWidth, height);

    const int windowWidth = m_nContentWidth;
    // G is the equal space beside and between the buttons. For width 344, three buttons and w = 80
    // it is (344 − 240) / 4 = 26.
    const int G = k > 0 ? (windowWidth - k * w) / (k + 1) : 0;
    // The check box takes the row at buttonTop, and the buttons move down 2h below it.
    const int top = m_bCheckBox ? buttonTop + 2 * h : buttonTop;
    // All three are hidden first, so only the type's buttons show.
    for (CImageButtonWithStyle* b : {m_pNo, m_pOk, m_pCancel}) b->hide();
    // The buttons are listed from the left of a right-to-left box; the
    // English box reads them from the left in the opposite order (Yes first).
    const bool mirrored = englishInterface();
    int x = G;
    for (const auto& place : buttons) {
        auto* b = static_cast<CImageButtonWithStyle*>(control(place.id));
        b->SetText(buttonCaption(place.captionNumber));
        // In English, x is measured from the right edge, so the first listed button (Cancel, for
        // example) ends up at the right.
        b->setGeometry(mirrored ? windowWidth - x - w : x, top, w, h);
        b->show();
        x += w + G;
    }

    if (m_bCheckBox) {
        // In English the box is as wide as its caption plus 42 pixels from h. Otherwise it runs to
        // h + the icon indent from the right edge.
        const int right = englishInterface()
                              ? h + textExtent(textStyleFont(19), uiString(vlm::ui_string::kDontShowAgain)) + 18 + 24
                              : windowWidth - h - m_nIconIndent;
        m_pCheck->setGeometry(h, buttonTop, std::max(right - h, 40), h);
        m_pCheck->setLayoutDirection(englishInterface() ? Qt::LeftToRight : Qt::RightToLeft);
        m_pCheck->show();
        if (m_nNumber >= 1)
            if (const auto messages = host().messages()) {
                const auto index = static_cast<std::size_t>(m_nNumber - 1);
                // Starts ticked when the stored flag is not 1, that is, when the message is
                // switched off.
                if (index < messages->showFlags.size()) m_pCheck->SetCheckState(messages->showFlags[index] == 1 ? 0 : 1);
            }
    } else {
        m_pCheck->hide();
    }

    BuildMnemonics();
    if (QWidget* focused = FocusedAtOpening(buttons)) focused->setFocus();
}

// Enter answers with the button that has the focus. A record may name Cancel
// for a box without one (a Yes/No question about losing something): the
// refusal it means is the box's No, never Yes.
QWidget* CMess::FocusedAtOpening(const std::vector<ButtonPlace>& buttons) const {
    // The named control counts only if this type shows it.
    if (QWidget* named = control(m_nFocusId); named && named->isVisibleTo(this)) return named;
    if (m_nFocusId == IdCancel)
        for (const auto& place : buttons)
            if (place.captionNumber == vlm::ui_string::kNo) return control(place.id);
    // Otherwise the last listed button, which is OK in every type that has buttons. A type with no
    // buttons sets no focus.
    return buttons.empty() ? nullptr : control(buttons.back().id);
}

QRect CMess::bodyLineRect(int line) const {
    const int h = m_nButtonHeight;
    // The same first-line top as OnInitDialog, tested here by whether an icon was loaded. In
    // English the line starts after the icon; its width is the box width minus the icon indent and
    // 2h, so 344 − 56 − 48 = 240.
    const int top = m_icon.isNull() ? h / 2 : std::max(h / 2, h / 2 + kIconSize / 2 - m_nLineHeight / 2);
    return QRect(englishInterface() ? h + m_nIconIndent : h, top + line * m_nLineStep, width() - m_nIconIndent - 2 * h,
                 m_nLineHeight);
}

void CMess::paintEvent(QPaintEvent* event) {
    CDialogNw::paintEvent(event);
    QPainter painter(this);
    painter.setFont(textStyleFont(21));
    painter.setPen(textStyleColor(21));
    const int h = m_nButtonHeight;
    // The icon stands at the reading start, the text after it.
    const bool mirrored = englishInterface();
    // In English the icon stands h from the left edge; otherwise it stands h from the right edge.
    if (!m_icon.isNull())
        painter.drawPixmap(mirrored ? h : width() - kIconSize - h, h / 2, m_icon.pixmap(kIconSize, kIconSize));
    CSimpLine line(vlm::controls::host().share());
    line.m_nOutputOptions = 4;
    int index = 0;
    for (const auto& text : m_lines) {
        const bool rtl = readsRightToLeft(text);
        line.SetRightToLeft(rtl);
        line.DrawText(&painter, bodyLineRect(index++), text, rtl ? CSimpLine::AlignRight : CSimpLine::AlignLeft, false);
    }
    if (!m_strShownName.isEmpty()) {
        // Laid out by Qt in its own direction, aligned like the code lines;
        // a path reads left to right as a whole, whatever its folders' letters.
        const bool rtl = !m_strShownName.startsWith(QLatin1Char('/')) && m_strShownName.isRightToLeft();
        painter.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        painter.drawText(bodyLineRect(index), (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, m_strShownName);
    }
}

void CMess::OnOK() {
    // Types 3 and 4 answer Yes, types 2 and 5 answer Retry, and all others answer OK.
    m_nResult = (m_nType == 3 || m_nType == 4) ? vlm::kYes : (m_nType == 2 || m_nType == 5) ? vlm::kRetry : vlm::kOk;
    if (m_nNumber >= 1)
        if (const auto messages = host().messages()) {
            const auto index = static_cast<std::size_t>(m_nNumber - 1);
            // OK on a numbered message whose stored flag is 0 also sets showAllMessages to 0.
            if (index < messages->showFlags.size() && messages->showFlags[index] == 0) messages->showAllMessages = 0;
        }
    done(m_nResult);
}

void CMess::OnNo() {
    // In type 9 the No button is Help: it opens help and leaves the box open.
    if (m_nType == 9) {
        ShowHelp();
        return;
    }
    // In type 2 this button is Ignore.
    m_nResult = m_nType == 2 ? vlm::kIgnore : vlm::kNo;
    done(m_nResult);
}

void CMess::OnCancel() {
    m_nResult = vlm::kCancel;
    done(m_nResult);
}

void CMess::closeEvent(QCloseEvent* event) {
    m_nResult = vlm::kCancel;
    QDialog::closeEvent(event);
    // Set after QDialog's own close handling, so kCancel replaces any result that handling left.
    setResult(m_nResult);
}

void CMess::OnDontShowAgain() {
    // Unnumbered messages, a missing messages service, or a number beyond the flags store nothing.
    if (m_nNumber < 1) return;
    const auto messages = host().messages();
    if (!messages) return;
    const auto index = static_cast<std::size_t>(m_nNumber - 1);
    if (index >= messages->showFlags.size()) return;
    // The box is ticked while the message is switched off (its caption says
    // "don't show again"); the stored byte keeps 1 for a shown message.
    std::uint8_t& flag = messages->showFlags[index];
    flag = flag == 1 ? 0 : 1;
    // Brings the box back in line with the stored flag that was just flipped.
    m_pCheck->SetCheckState(flag == 1 ? 0 : 1);
}

void CMess::ShowHelp() {
    // Help exists only in type 9 boxes and opens with the message number as context.
    if (m_nType != 9) return;
    showContextHelp(kTemplateId, m_nNumber);
}
