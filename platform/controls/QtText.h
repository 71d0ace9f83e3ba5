#pragma once
// The seam between 8-bit text (UTF-8) and Qt's strings, for the controls' Qt side only.
#include <QString>

#include "platform/system/SysTypes.h"

inline QString ToQt(const AnsiString& Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

inline AnsiString FromQt(const QString& Text) { return Text.toUtf8().toStdString(); }
