#pragma once
// The message dialog: a numbered message (or a caller's text) with the
// buttons its type asks for, lines drawn right to left where they hold Arabic
// script, and for messages that offer it a check box that switches the
// message off. Sized to its text; the answer is m_nResult.
#include "controls/ui/dialog_nw.h"
#include "platform/asker.h"

#include <QIcon>
#include <QRect>

#include <string>
#include <vector>

class CImageButtonWithStyle;
class CCustomCheck;

class CMess : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1174;
    enum ControlId { IdOk = 1, IdCancel = 2, IdNo = 7, IdCheck = 1849 };

    CMess(int number, std::string firstText, std::string secondText, int type, int iconId, int focusId,
          QWidget* parent = nullptr);
    explicit CMess(QWidget* parent = nullptr);
    // A question whose record, caption and body the shared services have read.
    explicit CMess(const vlm::AskRequest& request, QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnOK();
    void OnNo();
    void OnCancel();
    void OnDontShowAgain();
    virtual void ShowHelp();
    void OnHelp() override { ShowHelp(); }

    // Buttons shown left to right: their control ids and UI string numbers.
    struct ButtonPlace {
        int id;
        int captionNumber;
    };
    static std::vector<ButtonPlace> buttonsOfType(int type);
    // The button Enter answers with when the box opens.
    QWidget* FocusedAtOpening(const std::vector<ButtonPlace>& buttons) const;
    // The UI string of a button; English when the language files are not read yet.
    static std::string buttonCaption(int number);
    // A line is drawn right to left when it holds an Arabic-script byte of code page 1256.
    static bool hasArabicScript(const std::string& line);

    int m_nResult = 1;
    const std::vector<std::string>& bodyLines() const { return m_lines; }
    // Where body line i is drawn (the shown name's line after the last).
    QRect bodyLineRect(int line) const;
    int contentWidth() const { return m_nContentWidth; }
    QWidget* control(int id) const;

    void reject() override { OnCancel(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void readMessage();
    void placeControls();

    int m_nNumber;
    std::string m_strFirst, m_strSecond;
    std::string m_strBody;
    // A name the program's code may not hold, drawn as Unicode text on the
    // line after the body.
    QString m_strShownName;
    int m_nContentWidth = 0;
    int m_nLines = 0;
    int m_nButtonWidth = 88, m_nButtonHeight = 28;
    int m_nLineHeight = 0, m_nLineStep = 0;
    int m_nIconIndent = 0;
    std::vector<std::string> m_lines;
    QIcon m_icon;
    CImageButtonWithStyle* m_pNo;
    CImageButtonWithStyle* m_pOk;
    CImageButtonWithStyle* m_pCancel;
    CCustomCheck* m_pCheck;
    int m_nFocusId;
    bool m_bCheckBox = false;
    bool m_bPrepared = false;  // record, caption and body given by the caller
    int m_nType;
    int m_nIconId;
};
