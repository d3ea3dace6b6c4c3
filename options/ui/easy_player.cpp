/*
 * Plays one local media file in a child video widget through a QMediaPlayer and a QAudioOutput,
 * and keeps the volume in 0 to kMaxVolume and a play mode that a 100 ms timer refreshes. Create
 * builds the player and starts the timer. The playback calls and getters do nothing, or return 0,
 * until Create has succeeded. Close removes the player and returns the mode to kNotReady. Create
 * and the destructor both call it, so a second Create replaces the first player. Errors, including
 * those the player reports while loading, go to m_showError when it is set and to a message
 * otherwise.
 */
#include "options/ui/easy_player.h"

#include "app/core/message_numbers.h"
#include "controls/core/control_services.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include <algorithm>

// The interval is set here, but the timer only starts in Create, so no polling happens before a
// player exists.
CEasyPlayer::CEasyPlayer(int value, QWidget* parent) : QWidget(parent), m_nValue(value) {
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &CEasyPlayer::PollMode);
}

CEasyPlayer::~CEasyPlayer() { Close(); }

void CEasyPlayer::ShowError(const QString& error) {
    // The text is cut to its first 10000 characters so that a long player error cannot flood the
    // message.
    const QString text = QStringLiteral("ERROR : %1").arg(error.left(10000));
    if (m_showError) m_showError(text);
    else vlm::controls::askMessage(vlm::message::kGivenText, vlm::controls::toCode(text));
}

bool CEasyPlayer::Create(QWidget* parent, const QString& file) {
    if (parent) setParent(parent);
    // Close comes first so that a repeated Create never leaves the old player, widget or layout
    // alive beside the new ones.
    Close();
    // The name is stored even when the check below fails, so GetFileName gives the path that could
    // not be opened.
    m_strFile = file;
    if (!QFileInfo(file).isFile()) {
        ShowError(QStringLiteral("The file \"%1\" cannot be opened.").arg(file));
        return false;
    }
    m_pPlayer = new QMediaPlayer(this);
    m_pAudio = new QAudioOutput(this);
    m_pVideo = new QVideoWidget(this);
    // A widget takes only one layout; Close deletes the previous layout so that this one can be
    // installed.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pVideo);
    m_pPlayer->setAudioOutput(m_pAudio);
    m_pPlayer->setVideoOutput(m_pVideo);
    connect(m_pPlayer, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { ShowError(text); });
    m_pPlayer->setSource(QUrl::fromLocalFile(file));
    // The stored volume is mapped onto 0.0 to 1.0. For example, 500 becomes 0.5, and the default
    // 1000 becomes full volume.
    m_pAudio->setVolume(static_cast<float>(m_nVolume) / kMaxVolume);
    m_timer.start();
    // Polling at once gives GetMode the new player's state without waiting for the first timer
    // tick.
    PollMode();
    return true;
}

void CEasyPlayer::Play() {
    if (m_pPlayer) m_pPlayer->play();
}

void CEasyPlayer::Stop() {
    if (m_pPlayer) m_pPlayer->stop();
}

void CEasyPlayer::Pause() {
    if (m_pPlayer) m_pPlayer->pause();
}

void CEasyPlayer::Resume() {
    // Only a paused player restarts; a stopped one stays stopped.
    if (m_pPlayer && m_pPlayer->playbackState() == QMediaPlayer::PausedState) m_pPlayer->play();
}

void CEasyPlayer::Seek(qint64 positionMs) {
    if (m_pPlayer) m_pPlayer->setPosition(positionMs);
}

void CEasyPlayer::Close() {
    m_timer.stop();
    if (m_pPlayer) m_pPlayer->stop();
    delete m_pVideo;
    delete m_pPlayer;
    delete m_pAudio;
    delete layout();
    m_pVideo = nullptr;
    m_pPlayer = nullptr;
    m_pAudio = nullptr;
    m_nMode = kNotReady;
}

qint64 CEasyPlayer::GetPosition() const { return m_pPlayer ? m_pPlayer->position() : 0; }
qint64 CEasyPlayer::GetLength() const { return m_pPlayer ? m_pPlayer->duration() : 0; }

void CEasyPlayer::SetVolume(int volume) {
    // For example, VolumeUp at 980 asks for 1030 and stores 1000, and VolumeDown at 30 stores 0.
    m_nVolume = std::clamp(volume, 0, kMaxVolume);
    if (m_pAudio) m_pAudio->setVolume(static_cast<float>(m_nVolume) / kMaxVolume);
}

void CEasyPlayer::PollMode() {
    if (!m_pPlayer) {
        m_nMode = kNotReady;
        return;
    }
    switch (m_pPlayer->playbackState()) {
    case QMediaPlayer::PlayingState: m_nMode = kPlaying; break;
    case QMediaPlayer::PausedState: m_nMode = kPaused; break;
    // Any state other than playing or paused counts as stopped, unless the player has no media,
    // which counts as not ready.
    default: m_nMode = m_pPlayer->mediaStatus() == QMediaPlayer::NoMedia ? kNotReady : kStopped; break;
    }
}
