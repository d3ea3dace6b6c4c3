#pragma once
// Only on the include path of the core libraries, ahead of Qt's own: every
// QtWidgets header includes this one first, so engine code that reaches a
// widget header stops here instead of compiling against the widgets.
#error "a core library includes a widget header: move the file to ui/ or depend on an interface"
