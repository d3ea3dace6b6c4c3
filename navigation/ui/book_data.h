#pragma once
// "Identity": the catalogue description of one book in a read-only formatted
// text control. Callers make it on the stack, set the book (or their own
// text) and run it; it changes no data.
#include "controls/ui/dialog_nw.h"

#include <functional>
#include <string>

class CImageButtonWithStyle;
class CSimpview;

class CBookData : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1148;
    static constexpr int kTextLimit = 70000;

    // describe(book): the description of a book (the library text's GetBookDescription).
    using Describe = std::function<std::string(int book)>;
    explicit CBookData(Describe describe, QWidget* parent = nullptr);

    void OnInitDialog() override;
    // Builds the text anew for m_nBook (unless the caller gave it) and shows it.
    void ShowText();
    int exec() override;

    int m_nBook = 0;
    std::string m_strText;  // program code
    bool m_bTextGiven = false;

    CSimpview* textControl() const { return m_pText; }

private:
    Describe m_describe;
    CSimpview* m_pText;
    CImageButtonWithStyle* m_pOk;
    CImageButtonWithStyle* m_pHelp;
    CImageButtonWithStyle* m_pCancel;
};
