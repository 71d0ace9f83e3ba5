/*
 * Both mappings go through QChar's Unicode tables, so non-Latin letters change case too.
 */
#include "platform/system/CharCase.h"

#include <QChar>

WideChar WideCharUpper(WideChar W) { return QChar(W).toUpper().unicode(); }

WideChar WideCharLower(WideChar W) { return QChar(W).toLower().unicode(); }
