#pragma once
// The keyboard page of the Options sheet: the unshifted and the shifted
// keyboard labelled with what the typing language types on each key.
#include "controls/ui/proppnew.h"

#include <array>

class CImageButtonWithStyle;
class CSimpview;

class CConfig2 : public CProppnew {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1282;
    static constexpr int kKeys = 122;
    CConfig2();
    void OnInitDialog() override;
    // The captions of the typing language (1, 9 or 41; another changes nothing).
    void SetKeyLabels();
    CImageButtonWithStyle* key(int index) const { return m_keys[static_cast<std::size_t>(index)]; }
    // The control id bound to the key of index (the page's order of ids).
    static int KeyId(int index);

private:
    CSimpview* m_pExplanation;
    std::array<CImageButtonWithStyle*, kKeys> m_keys{};
};
