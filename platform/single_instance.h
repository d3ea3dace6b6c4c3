#pragma once
// One running instance per library folder: a lock file decides who runs, and
// a local socket carries the requests of later starts to the running one
// ("show" brings it to the front; "close" closes it; "state" answers
// "starting" or "ready"). The socket is open to the same user only.
#include <functional>
#include <memory>
#include <string>

#include <QObject>

class QLocalServer;
class QLockFile;

namespace vlm {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // key: the library's folder; two paths to the same folder (a symbolic
    // link, a bind mount) are one key.
    explicit SingleInstance(const std::string& key);
    ~SingleInstance() override;

    // True when this process holds the guard; false when another instance runs.
    bool acquire();
    // Sends a request to the running instance and returns its answer ("" when
    // none answered within the timeout).
    static std::string send(const std::string& key, const std::string& request, int timeoutMs = 3000);
    static std::string serverName(const std::string& key);

    // Handlers of the requests of later starts.
    std::function<void()> onShow;
    std::function<void()> onClose;
    std::function<std::string()> state;

private:
    void handleConnection();

    std::string key_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace vlm
