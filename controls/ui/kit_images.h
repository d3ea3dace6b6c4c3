#pragma once
// The 16-pixel images of the kit's buttons: 0 OK, 1 Cancel, 2 Help, 3 Stop.
#include <QPixmap>

namespace vlm::controls {

QPixmap buttonImage(int index);  // a null pixmap outside the list

}  // namespace vlm::controls
