#pragma once
// What the option pages share: the number edit with its spin buttons, the
// refusal of a number outside its range, the question before the defaults,
// and the face list offered for Arabic text.
#include "options/core/number_field.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QSpinBox;

namespace vlm::options {

// An edit for a number with spin buttons beside it. The spin runs over its
// own range; whatever is typed is checked against the edit's range each time
// it changes (message 0 with UI string 524) and corrected in place.
class NumberEdit : public QWidget {
    Q_OBJECT
public:
    NumberEdit(QWidget* parent, int editId, int spinMinimum, int spinMaximum, int minimum, int maximum);
    // Shown without counting as the user's change.
    void setValue(int value);
    // Typed text, as the user would type it.
    void typeText(const QString& text);
    QLineEdit* edit() const { return m_edit; }
    QSpinBox* spin() const { return m_spin; }
    // Called with every accepted number the user typed or spun.
    std::function<void(int)> changed;

private:
    void onEdited(const QString& text);
    QLineEdit* m_edit;
    QSpinBox* m_spin;
    int m_minimum, m_maximum;
    bool m_filling = false;
};

// Message 0 showing UI string 524 with the range.
void refuseNumber(int minimum, int maximum);
// Message 49; true on Yes.
bool askDefaults();
// The installed font families that write Arabic, in the font database's order.
std::vector<QString> arabicFaces();

}  // namespace vlm::options
