#pragma once
// What the main frame reads of the Options sheet's pages when the sheet's OK
// reaches it, and what it tells the sheet while it is open. The sheet is
// built above the frame, which knows it only through this link.
#include "app/core/style_defaults.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vlm::frame {

struct OptionsOkValues {
    // The general page's copy of the show-contents option, when its check has a window.
    std::optional<int> showContents;
    // The text-styles page's copy and its changed flag.
    vlm::TextStyleArray textStyles{};
    bool textStylesChanged = false;
    // The export-styles page's copy with the four texts (program code); the
    // three switches are live options.
    struct ExportStyles {
        vlm::DialogStyleArray styles{};
        std::string header, separator, footer, itemSpacer;
    };
    std::optional<ExportStyles> exportStyles;
    // The attachment page's changed flag.
    bool attachmentsChanged = false;
    // The general page's interface-language choice (0 Arabic, 1 Farsi, 2
    // English), when its combo box has a window.
    std::optional<int> uiLanguage;
};


class OptionsSheetLink {
public:
    virtual ~OptionsSheetLink() = default;
    // The sheet's window as its UM_SHEET_* messages name it.
    virtual std::uintptr_t SheetHandle() const = 0;
    virtual OptionsOkValues OkValues() const = 0;
    // F2 changed the typing language: the keyboard page relabels its keys.
    virtual void TypingLanguageChanged() = 0;
};

}  // namespace vlm::frame
