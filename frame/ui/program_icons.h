#pragma once
// The program's icons (resources/icons): the program's own, which the main
// window and the windows without one of their own carry, and the book
// window's.
#include <QIcon>

namespace vlm::frame {

QIcon programIcon();
QIcon bookWindowIcon();

}  // namespace vlm::frame
