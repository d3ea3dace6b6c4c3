#pragma once
// Starts the real program in a library folder (offscreen, questions answered
// by the default, its profile inside the folder), waits until it says it is
// ready and closes it through the single-instance channel.
#include "platform/single_instance.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <chrono>
#include <filesystem>
#include <string>

namespace vlm::test {

// Waits until the program of the library in folder says it is ready (the
// process may start it in its own place, as the collection maker does),
// closes it and waits for the process to end; errors gets its standard error.
inline bool closeWhenReady(QProcess& process, const std::string& folder, std::string& errors, int readySeconds = 60) {
    const std::string key = std::filesystem::canonical(folder).string() + "/";
    bool ready = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(readySeconds);
    while (!ready && std::chrono::steady_clock::now() < until && process.state() != QProcess::NotRunning) {
        ready = vlm::SingleInstance::send(key, "state", 500) == "ready";
        if (!ready) QThread::msleep(50);
    }
    if (ready) vlm::SingleInstance::send(key, "close");
    const bool ended = process.waitForFinished(60000);
    errors = process.readAllStandardError().toStdString();
    if (!ended) process.kill();
    return ready && ended && process.exitCode() == 0;
}

// A process run as the program is in the library in folder: offscreen,
// unattended, its profile inside the folder, the folder its current one.
inline void prepareProgramProcess(QProcess& process, const std::string& folder) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VLM_ANSWERS", "");
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(folder + "/profile"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(folder));
}

inline bool runProgramOnce(const std::string& folder, std::string& errors) {
    QProcess process;
    prepareProgramProcess(process, folder);
    process.start(VLM_PROGRAM, {});
    return closeWhenReady(process, folder, errors);
}

}  // namespace vlm::test
