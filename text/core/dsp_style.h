#pragma once
// One style of the text engine: its font at the size it has on the engine's
// device, the shaping cache of that font and its colours.
#include "app/core/style_record.h"
#include "platform/script/cache.h"

#include <QFont>

#include <memory>

struct CSTYLE {
    QFont font;
    std::unique_ptr<vlm::ScriptCache> cache;  // made with the style; freed with it
    int height = 0;                           // line height of the font on the device, pixels
    vlm::ColorRef backColor = vlm::rgb(255, 255, 255);
    vlm::ColorRef textColor = 0;
    int styleNumber = -1;                     // the program text style it was made from; -1 none
};
