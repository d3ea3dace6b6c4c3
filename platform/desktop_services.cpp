/*
 * Sends a path to the test hook when one is set, otherwise to the desktop's URL handler, and
 * starts programs detached after resolving them to an executable file.
 */
#include "platform/desktop_services.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace vlm {
namespace {

std::function<bool(const std::string&)>& desktopHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

QString executablePath(const std::string& program) {
    const QString p = QString::fromStdString(program);
    // A name with a slash is a path and must be an executable regular file; a bare name is
    // searched on PATH, and an empty result means NotFound.
    if (p.contains('/')) {
        const QFileInfo info(p);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(p);
}

}  // namespace

bool openWithDesktop(const std::string& path) {
    if (desktopHook()) return desktopHook()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void setDesktopOpenHook(std::function<bool(const std::string& path)> hook) { desktopHook() = std::move(hook); }

StartResult startProgram(const std::string& program, const std::vector<std::string>& arguments,
                         long long* processId) {
    const QString executable = executablePath(program);
    if (executable.isEmpty()) return StartResult::NotFound;
    QStringList args;
    for (const auto& a : arguments) args << QString::fromStdString(a);
    qint64 pid = 0;
    if (!QProcess::startDetached(executable, args, QString(), &pid)) return StartResult::Failed;
    // The process id is written only when the caller asked for it and the start succeeded.
    if (processId) *processId = pid;
    return StartResult::Started;
}

}  // namespace vlm
