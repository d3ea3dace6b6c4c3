#pragma once
// A small media player window: one media file played in a child video
// widget, with the volume in 0-1000 and the play state polled every 100 ms.
// Nothing in the program makes one yet; it is kept for pages that play sound.
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

class CEasyPlayer : public QWidget {
    Q_OBJECT
public:
    enum Mode { kNotReady = 0, kStopped = 1, kPlaying = 2, kPaused = 3 };
    static constexpr int kMaxVolume = 1000, kVolumeStep = 50;

    explicit CEasyPlayer(int value = 0, QWidget* parent = nullptr);
    ~CEasyPlayer() override;

    // Makes the player on the media file; false after "ERROR : %s" when it
    // cannot be made. An error found while the file loads is shown the same way.
    bool Create(QWidget* parent, const QString& file);
    void Play();
    void Stop();
    void Pause();
    void Resume();
    void Seek(qint64 positionMs);
    void Close();
    qint64 GetPosition() const;
    qint64 GetLength() const;
    int GetMode() const { return m_nMode; }

    void SetVolume(int volume);
    void VolumeUp() { SetVolume(m_nVolume + kVolumeStep); }
    void VolumeDown() { SetVolume(m_nVolume - kVolumeStep); }
    int GetVolume() const { return m_nVolume; }

    void SetFileName(const QString& file) { m_strFile = file; }
    const QString& GetFileName() const { return m_strFile; }
    int GetValue() const { return m_nValue; }

    // Shows an error text; the default is a message box.
    std::function<void(const QString& text)> m_showError;

private:
    void ShowError(const QString& error);
    void PollMode();

    int m_nValue;
    QMediaPlayer* m_pPlayer = nullptr;
    QAudioOutput* m_pAudio = nullptr;
    QVideoWidget* m_pVideo = nullptr;
    int m_nVolume = kMaxVolume;
    QString m_strFile;
    int m_nMode = kNotReady;
    QTimer m_timer;
};
