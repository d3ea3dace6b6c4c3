#pragma once
// The three lists of small square images the windows draw by index: 16
// pixels (button images, tree nodes, the book views' marks, keyboard keys),
// 11 pixels (check cells) and 9 pixels (a tree's expand boxes). The start-up
// fills them from the numbered image resources; a list keeps its images with
// their transparency (the mask), drawn over whatever lies below.
#include <QImage>
#include <QPoint>

#include <functional>
#include <vector>

class QPainter;

namespace vlm {

class ImageList {
public:
    ImageList(int side, int room, int growBy) : side_(side), room_(room), growBy_(growBy) {}

    int side() const { return side_; }
    int count() const { return static_cast<int>(images_.size()); }
    // Room for images before the list grows, grown by growBy at a time.
    int room() const { return room_; }
    // False, adding nothing, when image is null or not side x side.
    bool add(const QImage& image);
    void clear() { images_.clear(); }
    // The image of index; a null image outside the list.
    QImage image(int index) const;
    // Draws image index with its top-left at topLeft, transparently; nothing outside the list.
    void draw(QPainter& painter, int index, QPoint topLeft) const;

private:
    int side_, room_, growBy_;
    std::vector<QImage> images_;
};

struct ImageLists {
    ImageList sixteen{16, 30, 10};
    ImageList eleven{11, 3, 10};
    ImageList nine{9, 2, 10};
};

// The resource numbers of each list, in image order.
inline constexpr int kSixteenFirst = 1301, kSixteenLast = 1333;
inline constexpr int kElevenFirst = 1450, kElevenLast = 1452;
inline constexpr int kNineFirst = 1400, kNineLast = 1401;

// The image resource of number; null when the program has none.
QImage imageResource(int number);

// Fills lists anew with the images load gives for the resource numbers; the
// first number whose image is missing or of the wrong size, 0 when all came.
int fillImageLists(ImageLists& lists, const std::function<QImage(int)>& load);

// The program's lists. The start-up fills them; where it did not run (the
// tools and tests that draw windows) they fill from the built-in images at
// their first use.
ImageLists& sharedImageLists();

}  // namespace vlm
