#pragma once
// Reading format codes (number, date and time patterns), whose letters count in any case.
#include <cstddef>

#include "platform/system/SysTypes.h"

// The letter in lower case; only A to Z have one in a format code.
inline char16_t FormatLetterLower(char16_t C) {
  return C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C + (u'a' - u'A')) : C;
}

// True when Word (lower case) stands in Text at At, in any case.
inline bool StartsWithNoCase(const WideString& Text, size_t At, const char16_t* Word) {
  for (size_t k = 0; Word[k]; ++k)
    if (At + k >= Text.size() || FormatLetterLower(Text[At + k]) != Word[k]) return false;
  return true;
}

// How many times the letter at At repeats from there, in any case ("mmm" is 3).
inline size_t SameLetterRun(const WideString& Text, size_t At) {
  size_t end = At;
  while (end < Text.size() && FormatLetterLower(Text[end]) == FormatLetterLower(Text[At])) ++end;
  return end - At;
}
