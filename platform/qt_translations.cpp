#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace vlm {

namespace {

std::unique_ptr<QTranslator>& installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

std::string qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString(); }

bool installQtTranslations(const std::string& languageCode) {
    std::unique_ptr<QTranslator>& current = installed();
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    if (languageCode == "en") return true;
    auto translator = std::make_unique<QTranslator>();
    // qtbase_xx holds the texts of the file, print and button dialogs.
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(languageCode),
                          QString::fromStdString(qtTranslationsFolder())))
        return false;
    QCoreApplication::installTranslator(translator.get());
    current = std::move(translator);
    return true;
}

}  // namespace vlm
