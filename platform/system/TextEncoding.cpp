#include "platform/system/TextEncoding.h"

#include <cstdint>
#include <type_traits>

namespace {

// Windows-1252 bytes 0x80..0x9F; the rest of the upper half equals Latin-1.
const char16_t kCp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                  0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Length of the UTF-8 sequence starting at i, or 0 when it is malformed.
size_t Utf8SequenceLength(std::string_view S, size_t i, char32_t& CodePoint) {
  const auto b0 = static_cast<unsigned char>(S[i]);
  size_t len;
  char32_t cp;
  if (b0 < 0x80) {
    CodePoint = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (i + len > S.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(S[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  static const char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  CodePoint = cp;
  return len;
}

void AppendUtf16(WideString& Out, char32_t CodePoint) {
  if (CodePoint < 0x10000) {
    Out.push_back(static_cast<char16_t>(CodePoint));
  } else {
    CodePoint -= 0x10000;
    Out.push_back(static_cast<char16_t>(0xD800 + (CodePoint >> 10)));
    Out.push_back(static_cast<char16_t>(0xDC00 + (CodePoint & 0x3FF)));
  }
}

void AppendUtf8(AnsiString& Out, char32_t CodePoint) {
  if (CodePoint < 0x80) {
    Out.push_back(static_cast<char>(CodePoint));
  } else if (CodePoint < 0x800) {
    Out.push_back(static_cast<char>(0xC0 | (CodePoint >> 6)));
    Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
  } else if (CodePoint < 0x10000) {
    Out.push_back(static_cast<char>(0xE0 | (CodePoint >> 12)));
    Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
  } else {
    Out.push_back(static_cast<char>(0xF0 | (CodePoint >> 18)));
    Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
  }
}

template <class Text>
bool IsAscii(const Text& S) {
  for (auto c : S) {
    if (static_cast<uint32_t>(static_cast<std::make_unsigned_t<decltype(c)>>(c)) >= 0x80) return false;
  }
  return true;
}

}  // namespace

bool IsAsciiText(std::string_view S) { return IsAscii(S); }

bool IsValidUtf8(std::string_view S) {
  for (size_t i = 0; i < S.size();) {
    // Runs of ASCII, most of any text, need no decoding.
    if (static_cast<unsigned char>(S[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t cp;
    const size_t len = Utf8SequenceLength(S, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

WideString AnsiToWide(std::string_view S) {
  // Most text is plain ASCII, which reads the same in every encoding.
  if (IsAscii(S)) return WideString(S.begin(), S.end());
  return AnsiToWide(S, IsValidUtf8(S));
}

WideString AnsiToWide(std::string_view S, bool Utf8) {
  WideString out;
  out.reserve(S.size());
  if (Utf8) {
    for (size_t i = 0; i < S.size();) {
      char32_t cp;
      i += Utf8SequenceLength(S, i, cp);
      AppendUtf16(out, cp);
    }
  } else {
    for (unsigned char b : S) {
      out.push_back(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : static_cast<char16_t>(b));
    }
  }
  return out;
}

AnsiString WideToAnsi(const WideString& S) {
  if (IsAscii(S)) return AnsiString(S.begin(), S.end());
  AnsiString out;
  out.reserve(S.size());
  for (size_t i = 0; i < S.size(); ++i) {
    char32_t cp = S[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < S.size() && S[i + 1] >= 0xDC00 && S[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (S[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    AppendUtf8(out, cp);
  }
  return out;
}
