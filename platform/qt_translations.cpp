/*
 * Installs Qt's own catalogue, qtbase_<code> from Qt's translations folder, for the interface
 * language. For Arabic and Farsi it also installs a small translator built in code for file-type
 * words that the catalogue lacks. Both translators are held in function-static owners, so a later
 * call removes and deletes the previous ones before installing for the new language.
 */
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

// Texts of Qt 6's file dialogs that Qt's catalogues of the language lack
// (the file type column's words came with Qt 6 under a new context).
class MissingTexts : public QTranslator {
public:
    explicit MissingTexts(bool farsi) : m_farsi(farsi) {}
    // Reports itself as not empty, since its texts are built into the code rather than loaded from
    // a file.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        // An empty result means "not translated here", so Qt keeps looking in other translators
        // and finally falls back to the source text.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 || !source) return {};
        struct Text {
            const char *source, *arabic, *farsi;
        };
        static const Text texts[] = {
            {"Folder", "مجلد", "پوشه"},
            {"File", "ملف", "پرونده"},
            {"%1 File", "ملف %1", "پرونده %1"},
            {"Drive", "محرك أقراص", "درایو"},
            {"Shortcut", "اختصار", "میان‌بر"},
            {"Alias", "اختصار", "میان‌بر"},
            {"Unknown", "غير معروف", "ناشناخته"},
        };
        // "%1 File" keeps its placeholder for Qt to fill with the file type.
        for (const Text& t : texts)
            if (qstrcmp(source, t.source) == 0) return QString::fromUtf8(m_farsi ? t.farsi : t.arabic);
        return {};
    }

private:
    bool m_farsi;
};

std::unique_ptr<QTranslator>& missing() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

std::string qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString(); }

bool installQtTranslations(const std::string& languageCode) {
    std::unique_ptr<QTranslator>& current = installed();
    // Both earlier translators are removed first, so switching language, even to English, leaves
    // none of the old language behind.
    for (std::unique_ptr<QTranslator>* t : {&current, &missing()}) {
        if (!*t) continue;
        QCoreApplication::removeTranslator(t->get());
        t->reset();
    }
    // English needs no catalogue; returning here leaves no Qt translator installed.
    if (languageCode == "en") return true;
    if (languageCode == "ar" || languageCode == "fa") {
        missing() = std::make_unique<MissingTexts>(languageCode == "fa");
        QCoreApplication::installTranslator(missing().get());
    }
    auto translator = std::make_unique<QTranslator>();
    // qtbase_xx holds the texts of the file, print and button dialogs.
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(languageCode),
                          QString::fromStdString(qtTranslationsFolder())))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // The owner keeps the translator alive while it is installed, and deletes it on the next call.
    current = std::move(translator);
    return true;
}

}  // namespace vlm
