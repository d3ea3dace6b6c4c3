/*
 * Holds the main frame's keys as one list of command number and key text pairs, built once on the
 * first call and returned by reference.
 */
#include "frame/core/accelerator_table.h"

namespace vlm::frame {

const std::vector<Accelerator>& frameAccelerators() {
    // As a function-local static the table is built on first use, with thread-safe initialisation,
    // and lives for the rest of the program, so callers may keep the reference.
    static const std::vector<Accelerator> table = {
        {20101, "F6"},         {20105, "Ctrl+W"},           {20106, "Ctrl+I"},
        {20108, "Ctrl+1"},     {20109, "Ctrl+2"},           {20110, "Ctrl+3"},
        {20201, "F7"},         {20202, "Ctrl+F7"},          {20203, "Shift+F7"},
        {20204, "Alt+F7"},     {20207, "Space"},            {20208, "Shift+Space"},
        {20209, "Ctrl+Space"}, {20210, "Ctrl+Shift+Space"}, {20301, "F8"},
        {20302, "Alt+F8"},     {20303, "F9"},               {20304, "Shift+F9"},
        {20305, "Ins"},        {20306, "Ctrl+P"},           {20307, "Esc"},
        {20401, "Ctrl+R"},     {20402, "Ctrl+L"},           {20403, "Ctrl+M"},
        {20404, "Ctrl+G"},     {20405, "Ctrl+K"},           {20406, "Ctrl+H"},
        {20421, "Ctrl+E"},     {20422, "Ctrl+Y"},           {20407, "Ctrl+T"},
        {20409, "Ctrl+Q"},     {20412, "Ctrl+J"},           {20413, "Ctrl+D"},
        {20416, "Ctrl+S"},     {20417, "F11"},              {20418, "Shift+F11"},
        {20419, "F10"},        {20420, "Shift+F10"},        {20425, "Ctrl+U"},
        {20426, "F5"},         {20427, "Shift+F5"},         {20501, "Ctrl+F6"},
        {20502, "Ctrl+F4"},    {20601, "F12"},              {20602, "Ctrl+Shift+P"},
        {20801, "Ctrl+B"},     {1608, "Ctrl+C"},            {1626, "Ctrl+Shift+C"},
        {1629, "F2"},
        // F1 is the framework's help, which for the main window is the help window.
        {20701, "F1"},
        // Without a window manager nothing serves the system's close key.
        {20111, "Alt+F4"},
    };
    return table;
}

}  // namespace vlm::frame
