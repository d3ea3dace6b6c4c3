/*
 * Reads and writes the media player's integer settings as "section/key" entries of a QSettings
 * profile, which is either passed in by the caller or created and deleted by the object itself.
 */
#include "options/core/registry_settings.h"

CRegistrySettings::CRegistrySettings(QSettings* settings)
    : m_pSettings(settings ? settings : new QSettings(QStringLiteral("Velmora2.0"), QStringLiteral("Velmora2.0"))),
      m_bOwned(settings == nullptr) {}

CRegistrySettings::~CRegistrySettings() {
    if (m_bOwned) delete m_pSettings;
}

// A stored value that does not convert to int gives the fallback, just as a missing key does.
int CRegistrySettings::Get(const char* section, const char* key, int fallback) const {
    bool ok = false;
    const int v = m_pSettings->value(QString::fromLatin1(section) + '/' + QString::fromLatin1(key), fallback).toInt(&ok);
    return ok ? v : fallback;
}

// Calling sync after each write puts the change into storage at once rather than later.
void CRegistrySettings::Set(const char* section, const char* key, int value) {
    m_pSettings->setValue(QString::fromLatin1(section) + '/' + QString::fromLatin1(key), value);
    m_pSettings->sync();
}
