#include "app/core/vlm1_app.h"
#include "platform/end_program.h"
#include "platform/system_message.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

#include <unistd.h>

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    QApplication::setOrganizationName("Velmora2.0");
    QApplication::setApplicationName("Velmora2.0");
    vlm::setSystemMessageHook([](const std::string& caption, const std::string& text) {
        QMessageBox::critical(nullptr, QString::fromStdString(caption), QString::fromStdString(text));
    });

    Cvlm1App app;
    if (app.ConstructionPending) return vlm::kFatalExitCode;
    app.m_nOwnProcessId = static_cast<int>(::getpid());

    QMainWindow window;
    window.setWindowTitle(QString::fromStdString("Velmora 2"));
    window.setLayoutDirection(app.UiLanguage == kLangEnglish ? Qt::LeftToRight : Qt::RightToLeft);
    auto* label = new QLabel(QString::fromStdString("Velmora 2"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.statusBar()->showMessage(QString::fromStdString(app.m_strMergeVersion));
    window.resize(1024, 700);
    window.show();
    return qapp.exec();
}
