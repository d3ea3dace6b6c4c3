#pragma once
// Check box and radio button of the kit. The platform draws right-to-left
// captions itself, so both keep their caption as native text too; the caption
// member is what the mnemonic walk reads. A right click sets the help pair.
#include <QCheckBox>
#include <QRadioButton>

#include <string>

class CCustomCheck : public QCheckBox {
    Q_OBJECT
public:
    explicit CCustomCheck(QWidget* parent = nullptr, int controlId = 0);
    void SetText(const std::string& caption);
    const std::string& caption() const { return m_strCaption; }
    void SetCheckState(int state);  // 0 unchecked, 1 checked

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::string m_strCaption;
};

class CCustomRadio : public QRadioButton {
    Q_OBJECT
public:
    explicit CCustomRadio(QWidget* parent = nullptr, int controlId = 0);
    void SetText(const std::string& caption);
    const std::string& caption() const { return m_strCaption; }
    void SetCheckState(int state);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::string m_strCaption;
};
