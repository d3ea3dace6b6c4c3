/*
 * Each list holds square images of one size, checked on add and converted to premultiplied ARGB so
 * painting blends their alpha over what lies below. Filling clears all three lists, then loads the
 * resource numbers in list order until one fails. The shared lists are filled once, on their first
 * use.
 */
#include "app/core/image_lists.h"

#include <QPainter>
#include <QString>

namespace vlm {

bool ImageList::add(const QImage& image) {
    if (image.isNull() || image.width() != side_ || image.height() != side_) return false;
    // room_ is only counted, since the vector grows by itself: the sixteen list goes from 30 to 40
    // at its 31st image.
    if (count() == room_) room_ += growBy_;
    images_.push_back(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return true;
}

QImage ImageList::image(int index) const {
    if (index < 0 || index >= count()) return {};
    return images_[static_cast<std::size_t>(index)];
}

void ImageList::draw(QPainter& painter, int index, QPoint topLeft) const {
    if (index < 0 || index >= count()) return;
    painter.drawImage(topLeft, images_[static_cast<std::size_t>(index)]);
}

// Number 1301 loads ":/images/1301.png".
QImage imageResource(int number) { return QImage(QStringLiteral(":/images/%1.png").arg(number)); }

int fillImageLists(ImageLists& lists, const std::function<QImage(int)>& load) {
    const struct {
        ImageList& list;
        int first, last;
    } ranges[] = {{lists.sixteen, kSixteenFirst, kSixteenLast},
                  {lists.eleven, kElevenFirst, kElevenLast},
                  {lists.nine, kNineFirst, kNineLast}};
    // All lists are cleared before any is added to, so a failed fill never mixes old and new
    // images. The lists after the failing one stay empty.
    for (const auto& r : ranges) r.list.clear();
    for (const auto& r : ranges)
        for (int n = r.first; n <= r.last; ++n)
            if (!r.list.add(load(n))) return n;
    return 0;
}

ImageLists& sharedImageLists() {
    // Never freed: images destroyed after the application object would outlive Qt's image handlers.
    static auto* lists = [] {
        auto* made = new ImageLists;
        fillImageLists(*made, imageResource);
        return made;
    }();
    return *lists;
}

}  // namespace vlm
