/*
 * Builds a message dialog with the style's information or warning icon, the text as plain,
 * selectable, word-wrapped text in a frameless scroll area, and a single OK button below that
 * accepts the dialog. The constructor puts the three widgets on a grid whose fixed size constraint
 * makes the dialog exactly as big as its contents. It then calls fitToScreen once to fix the
 * scroll area's size from the text and the screen's available room. The size is worked out only
 * there, in the constructor.
 */
#include "platform/screen_bound_message_box.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace vlm {

ScreenBoundMessageBox::ScreenBoundMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent), m_icon(icon) {
    setWindowTitle(title);
    auto* iconLabel = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel->setPixmap(style()
                             ->standardIcon(icon == Icon::Warning ? QStyle::SP_MessageBoxWarning
                                                                  : QStyle::SP_MessageBoxInformation,
                                            nullptr, this)
                             .pixmap(side, side));
    iconLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // Created without a parent: setWidget below hands it to the scroll area, which then owns it.
    m_pText = new QLabel(text);
    // Plain text, so characters that look like markup are shown as they are.
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setWordWrap(true);
    m_pText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pScroll = new QScrollArea(this);
    m_pScroll->setFrameShape(QFrame::NoFrame);
    m_pScroll->setWidgetResizable(true);
    m_pScroll->setWidget(m_pText);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    m_pButtons = buttons;

    auto* grid = new QGridLayout(this);
    grid->addWidget(iconLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_pScroll, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);
    // With a fixed size constraint the dialog follows the layout's size hint, so the scroll area's
    // fixed size set in fitToScreen decides the dialog's size.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // Must come after the grid exists, because fitToScreen reads the layout's margins and spacing
    // and the button box's height.
    fitToScreen();
}

// As wide as the text's longest line within the system box's limits, as
// tall as the text within what the screen leaves beside the title bar,
// margins and OK.
void ScreenBoundMessageBox::fitToScreen() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // Without any screen it assumes an 800 by 600 room.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // A 1920-wide room gives min(1440, 1000) = 1000; a 1024-wide room gives 904.
    const int widthLimit = room.width() <= 1024 ? room.width() - 120 : std::min(room.width() - 480, 1000);
    int natural = 0;
    for (const QString& line : m_pText->text().split(QLatin1Char('\n')))
        natural = std::max(natural, m_pText->fontMetrics().horizontalAdvance(line));
    // The widest line plus 4, capped at the limit, but never under 300 unless the limit is.
    // Natural 120 with limit 1000 gives max(124, 300) = 300; natural 2000 gives 1000.
    const int width = std::max(std::min(natural + 4, widthLimit), std::min(300, widthLimit));

    const QMargins margins = layout()->contentsMargins();
    const int frame = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) +
                      2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 16;
    const int around = margins.top() + margins.bottom() + layout()->spacing() + m_pButtons->sizeHint().height() + frame;
    // At least three text lines tall, even when the screen leaves less room.
    const int tallest = std::max(m_pText->fontMetrics().height() * 3, room.height() - around);
    // The wrapped label's height at exactly this width.
    const int textHeight = m_pText->heightForWidth(width);
    const bool scrolls = textHeight > tallest;
    // With widgetResizable the viewport shrinks by the bar when it shows, so adding the bar's
    // width keeps the label at the width its height was measured for.
    const int bar = scrolls ? m_pScroll->verticalScrollBar()->sizeHint().width() : 0;
    m_pScroll->setFixedSize(width + bar, std::min(textHeight, tallest));
}

}  // namespace vlm
