/*
 * Shows long-operation progress in status pane 1 and steps the typing language shown in status
 * pane 3. Each pane is called only when the frame has connected it.
 */
#include "app/core/vlm1_app.h"

#include "platform/checked_format.h"
#include "platform/long_operation.h"

#include <Qt>

void Cvlm1App::ShowProgress(const std::string& text, int kind) {
    // An empty text falls back to UI string 276 filled with the current and total progress counts.
    m_strStatusText = text.empty() ? vlm::formatChecked(UiString(276), {static_cast<long long>(m_nProgressCurrent),
                                                                         static_cast<long long>(m_nProgressCount)})
                                   : text;
    if (m_statusPane1) m_statusPane1(m_strStatusText);
    // Only Esc asks to stop; any other key taken here is ignored.
    if (const auto key = vlm::longop::takeKeyPress(); key && *key == Qt::Key_Escape) AskStop();
    PeekAppMessage();
    // Kinds other than 1 to 3 run no progress step.
    switch (kind) {
    case 1: ProgressStep1(); break;
    case 2: ProgressStep2(); break;
    case 3: ProgressStep3(); break;
    default: break;
    }
}

void Cvlm1App::NextLanguage() {
    int name = 0;
    switch (TypingLanguage) {
    case kLangEnglish: TypingLanguage = kLangArabic; name = 447; break;
    case kLangArabic: TypingLanguage = kLangFarsi; name = 449; break;
    case kLangFarsi: TypingLanguage = kLangEnglish; name = 448; break;
    default: return;
    }
    if (m_statusPane3) m_statusPane3(UiString(name));
}
