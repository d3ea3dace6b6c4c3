#pragma once
// Test texts written in UTF-8 and compared in the program's code (code page 1256).
#include <string>

#include <QStringEncoder>

namespace vlm::test {

inline std::string Cp1256(const std::string& utf8) {
    QStringEncoder encoder("windows-1256");
    return QByteArray(encoder(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())))).toStdString();
}

}  // namespace vlm::test
