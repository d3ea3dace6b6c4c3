#include "controls/ui/print_text_file.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/core/print_text.h"
#include "controls/ui/psetup.h"

#include <QFile>

namespace vlm::controls {

void PrintTextFile(const std::string& path, bool html) {
    CPsetup setup;
    setup.ReadSettings();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!html) {
        setStatusPane1(uiString(vlm::ui_string::kPreparingPrint));
        text = NormalisePrintLineEnds(std::move(text));
        setStatusPane1({});
    }
    setup.m_strPrintText = std::move(text);
    setup.m_bHtml = html;
    setup.PrintPages(CPsetup::kNoSelection | CPsetup::kShowHelp, 0, -1);
}

}  // namespace vlm::controls
