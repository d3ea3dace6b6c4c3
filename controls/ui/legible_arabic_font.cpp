/*
 * Picks, for Arabic-script text, a font that draws the three dots of پ as separate marks. It
 * renders ب and پ into an image and counts their separate dark regions. findLegible tries the
 * given font first. It then tries sizes up to eight pixels larger, in the font's own face and in
 * the interface face when that face is installed, and keeps the candidate with the lowest line
 * height. legibleArabicFont caches each answer by font key. List cells opt in per column through a
 * widget property, which cellFont reads when it chooses between the style's font and the legible
 * one.
 */
#include "controls/ui/legible_arabic_font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QVariant>
#include <QWidget>

#include <optional>
#include <vector>

namespace vlm::controls {

namespace {

// The face tried beside the font's own: drawn for the screen, its dots stay
// apart at sizes where most faces merge them.
const QString kArabicInterfaceFace = QStringLiteral("Noto Sans Arabic");
// How far above the font's own size a legible size is looked for.
constexpr int kLargestStep = 8;

// Separate dark parts (4-connected) of one letter as the font draws it.
int darkParts(const QFont& font, QChar letter) {
    const QFontMetrics fm(font);
    // The square is twice the line height plus a margin, so the glyph drawn a quarter in and one
    // ascent down lies inside it with blank space around it.
    const int side = 2 * fm.height() + 8;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(side / 4, fm.ascent() + 4), QString(letter));
    }
    // A pixel counts as ink only when its grey level is below 128, so lighter antialiased edge
    // pixels count as background.
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    std::vector<char> seen(static_cast<std::size_t>(side * side), 0);
    int parts = 0;
    // Each dark pixel not yet seen starts a flood fill over its four neighbours that marks the
    // whole part as seen, so each part is counted once; the explicit stack avoids recursion as
    // deep as a large glyph.
    std::vector<QPoint> stack;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (seen[static_cast<std::size_t>(y * side + x)] || !dark(x, y)) continue;
            ++parts;
            stack.assign(1, QPoint(x, y));
            seen[static_cast<std::size_t>(y * side + x)] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + step;
                    if (n.x() < 0 || n.y() < 0 || n.x() >= side || n.y() >= side) continue;
                    char& s = seen[static_cast<std::size_t>(n.y() * side + n.x())];
                    if (s || !dark(n.x(), n.y())) continue;
                    s = 1;
                    stack.push_back(n);
                }
            }
        }
    return parts;
}

QFont sized(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

QFont interfaceFace(const QFont& like) {
    QFont face(kArabicInterfaceFace);
    face.setBold(like.bold());
    face.setItalic(like.italic());
    face.setStyleStrategy(like.styleStrategy());
    return face;
}

// A face counts as installed when the font matched on this system reports the family that was
// asked for rather than a substitute.
bool installed(const QFont& font) { return QFontInfo(font).family() == font.family(); }

QFont findLegible(const QFont& font) {
    if (keepsThreeDotsApart(font)) return font;
    // QFontInfo gives the pixel size actually matched, so a font given in points is searched from
    // its real screen size.
    const int own = QFontInfo(font).pixelSize();
    std::vector<QFont> faces{font};
    if (const QFont other = interfaceFace(font); installed(other)) faces.push_back(other);
    std::optional<QFont> best;
    int bestHeight = 0;
    // Sizes rise from the font's own size, and at each size the own face is tried before the
    // other. A candidate replaces the best only with a strictly lower line height, so on a tie the
    // smaller size and the own face win.
    for (int pixels = own; pixels <= own + kLargestStep; ++pixels)
        for (const QFont& face : faces) {
            const QFont candidate = sized(face, pixels);
            const int height = QFontMetrics(candidate).height();
            if (best && height >= bestHeight) continue;
            if (!keepsThreeDotsApart(candidate)) continue;
            best = candidate;
            bestHeight = height;
        }
    // When no candidate within eight pixels keeps the dots apart, the font given is returned
    // unchanged.
    return best.value_or(font);
}

}  // namespace

bool keepsThreeDotsApart(const QFont& font) {
    // ب has one dot under its stroke, پ three: apart, they are two parts more.
    return darkParts(font, QChar(0x067E)) - darkParts(font, QChar(0x0628)) >= 2;
}

QFont legibleArabicFont(const QFont& font) {
    // The cache lasts for the process and is keyed by QFont::key, so fonts that differ in any
    // attribute the key encodes are searched separately; a failed search is also cached, as the
    // unchanged font.
    static QHash<QString, QFont> found;
    const QString key = font.key();
    const auto it = found.constFind(key);
    if (it != found.constEnd()) return *it;
    const QFont legible = findLegible(font);
    found.insert(key, legible);
    return legible;
}

bool hasArabicScript(const QString& text) {
    for (const QChar c : text)
        if (c.script() == QChar::Script_Arabic) return true;
    return false;
}

QFont fontForText(const QFont& font, const QString& text) {
    return hasArabicScript(text) ? legibleArabicFont(font) : font;
}

bool keepsLettersApart(const QWidget* list, int column) {
    // False for a null widget, or when the property is missing or does not list the column.
    return list && list->property(kLettersApartColumnsProperty).value<QList<int>>().contains(column);
}

void markPageLabelColumns(QWidget* list, const QList<int>& columns) {
    if (list) list->setProperty(kLettersApartColumnsProperty, QVariant::fromValue(columns));
}

QFont cellFont(const QWidget* list, int column, const QFont& styleFont, const QString& text) {
    return keepsLettersApart(list, column) ? fontForText(styleFont, text) : styleFont;
}

}  // namespace vlm::controls
