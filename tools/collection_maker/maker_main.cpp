// vlm2Shvn PHRASE
// Started by the Add Book command in the library's folder: waits until the
// program that started it has closed, makes the personal collection from
// what the import wizard prepared, asks the next start to install it, and
// starts the program again in its own place.
#include "app/core/ccrc.h"
#include "app/core/data_file_entries.h"
#include "import/core/collection_maker_phrase.h"
#include "import/core/install_request.h"
#include "platform/file_system.h"
#include "platform/message_box_asker.h"
#include "platform/single_instance.h"
#include "platform/system_message.h"
#include "tools/collection_maker/collection_maker.h"
#include "tools/collection_maker/maker_texts.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <unistd.h>

using vlm::maker::MakerText;

namespace {

// Unattended runs (the tests) answer nothing: their messages go to standard error.
bool unattended() { return std::getenv("VLM_ANSWERS") != nullptr; }

void tell(const QString& caption, const QString& text) {
    if (unattended() || QApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "%s\n", text.toStdString().c_str());
        return;
    }
    vlm::MessageBoxAsker(vlm::MessageBoxAsker::Icon::Warning).tell(caption.toStdString(), text.toStdString());
}

class ProgressWindow : public QWidget {
public:
    explicit ProgressWindow(const std::string& language) : m_language(language) {
        setWindowTitle(vlm::maker::makerText(MakerText::Caption, language));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_label = new QLabel(this));
        layout->addWidget(m_bar = new QProgressBar(this));
        setMinimumWidth(420);
    }
    void step(const vlm::maker::MakeProgress& made) {
        m_label->setText(vlm::maker::makerText(MakerText::Making, m_language).arg(made.books));
        m_bar->setRange(0, 1000);
        m_bar->setValue(made.total ? static_cast<int>(made.done * 1000 / made.total) : 0);
        if (!isVisible()) show();
        QCoreApplication::processEvents();
    }

private:
    std::string m_language;
    QLabel* m_label = nullptr;
    QProgressBar* m_bar = nullptr;
};

// The program that started us closes once we run; the library is ours
// when its single-instance guard is free.
std::unique_ptr<vlm::SingleInstance> waitForReaderToClose(const std::string& folder) {
    auto guard = std::make_unique<vlm::SingleInstance>(folder);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!guard->acquire()) {
        if (std::chrono::steady_clock::now() > until) return nullptr;
        QCoreApplication::processEvents();
        QThread::msleep(100);
    }
    return guard;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::string folder = vlm::currentFolder();
    const std::string iniPath = folder + "Velmora2.ini";
    vlm::setSystemMessageHook([&](const std::string& caption, const std::string& text) {
        tell(QString::fromStdString(caption), QString::fromStdString(text));
    });

    Ccrc library;
    if (!library.GetFilenames(iniPath)) return 1;
    const std::string language = library.UiLanguage == vlm::kLangArabic  ? "arabic"
                                 : library.UiLanguage == vlm::kLangFarsi ? "farsi"
                                                                    : "english";
    const QString caption = vlm::maker::makerText(MakerText::Caption, language);
    // The window and the messages read right to left under Arabic and Farsi.
    QApplication::setLayoutDirection(vlm::maker::rightToLeft(language) ? Qt::RightToLeft : Qt::LeftToRight);
    if (argc != 2 || argv[1] != vlm::import::CollectionMakerPhrase(iniPath)) {
        tell(caption, vlm::maker::makerText(MakerText::WrongStart, language));
        return 2;
    }

    std::unique_ptr<vlm::SingleInstance> guard = waitForReaderToClose(folder);
    if (!guard) {
        tell(caption, vlm::maker::makerText(MakerText::ReaderStillOpen, language));
        return 1;
    }
    {
        ProgressWindow window(language);
        vlm::maker::LibraryFacts facts;
        facts.codingFolder = library.m_folders.pathcoding;
        facts.substitutionsPath = library.FilePath(vlm::entry::kSubstitutions);
        facts.dictionaryHeaderPath = library.FilePath(vlm::entry::kDictionaryHeader);
        facts.installedFolder = library.m_folders.pathattach;
        facts.libraryTools = library.FilePath(vlm::entry::kTools);
        facts.libraryToolBooks = library.FilePath(vlm::entry::kToolBooks);
        facts.codeTablePath = library.FilePath(vlm::entry::kCodeTable);
        facts.today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toStdString();
        const vlm::maker::MakeResult made =
            vlm::maker::MakeCollection(facts, [&](const vlm::maker::MakeProgress& made) { window.step(made); });
        window.hide();
        if (!made.ok)
            tell(caption, vlm::maker::makerText(MakerText::Failed, language).arg(QString::fromStdString(made.error)));
        else if (!vlm::import::WriteMadeCollectionRequest(library.FilePath(vlm::entry::kStatus)))
            tell(caption, vlm::maker::makerText(MakerText::StatusNotWritten, language)
                              .arg(QString::fromStdString(library.FilePath(vlm::entry::kStatus))));
    }

    // The program comes back either way; it installs the collection only when asked to.
    guard.reset();
    const std::string program = QCoreApplication::applicationDirPath().toStdString() + "/velmora2";
    std::fflush(nullptr);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    tell(caption, vlm::maker::makerText(MakerText::CannotRestart, language).arg(QString::fromStdString(program)));
    return 1;
}
