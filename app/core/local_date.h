#pragma once
// The date-and-time text of backups and archives in the interface language.
#include <cstdint>
#include <optional>

#include <QDateTime>
#include <QString>

namespace vlm {

// Arabic and Farsi: day name, day of the month, month name, "yyyy - HH:mm:ss";
// English: the long date and time. nullopt for any other language.
std::optional<QString> localDateText(std::uint8_t language, const QDateTime& time);
// The same moment in 19 characters, "yyyy/MM/dd HH:mm:ss", for a label of
// limited length that must still tell two backups of one day apart.
QString shortDateText(const QDateTime& time);

}  // namespace vlm
