#pragma once
// The character classes of formula text, shared by the scanner and by the rewriting of
// references so that both cut the text at the same places.
#include "grid/model/SheetText.h"
#include "platform/system/SysTypes.h"

inline bool IsIdentStart(WideChar C) {
  return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || C == u'$' || C == u'_' || C == u'#';
}

// "!" belongs to identifiers so that a reference into another grid (TABRIX2!B3) and the error
// literal #REF! are one identifier each.
inline bool IsIdentChar(WideChar C) { return IsIdentStart(C) || (C >= u'0' && C <= u'9') || C == u'!'; }

inline bool IsNumberChar(WideChar C) { return (C >= u'0' && C <= u'9') || C == WideDecimalSeparator(); }

// Blanks between tokens, skipped by the scanner.
inline bool IsBlank(WideChar C) { return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r'; }

inline bool IsExponentLetter(WideChar C) { return C == u'e' || C == u'E'; }
