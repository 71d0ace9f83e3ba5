#include "platform/system/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace {

// Windows-1252 bytes 0x80..0x9F; the rest of the upper half equals Latin-1.
const char16_t kCp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                  0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// UTF-8: the top bits of a lead byte tell how many continuation bytes (10xxxxxx, six bits of the
// code point each) follow it.
struct TUtf8Lead {
  unsigned char Mask;       // the lead's tag bits
  unsigned char Tag;        // their value
  size_t Length;            // of the whole sequence
  char32_t FirstCodePoint;  // the shortest form: smaller code points are malformed here
};
constexpr TUtf8Lead kUtf8Leads[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationTag = 0x80;
constexpr int kContinuationBits = 6;
constexpr char32_t kContinuationPayload = (1u << kContinuationBits) - 1;
// UTF-16 writes a code point above the basic plane as a high and a low surrogate of ten bits each.
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogatePayload = (1u << kSurrogateBits) - 1;
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsLowSurrogate(char32_t C) { return C >= kLowSurrogateFirst && C <= kSurrogateLast; }
bool IsSurrogate(char32_t C) { return C >= kHighSurrogateFirst && C <= kSurrogateLast; }

// Length of the UTF-8 sequence starting at i, or 0 when it is malformed.
size_t Utf8SequenceLength(std::string_view S, size_t i, char32_t& CodePoint) {
  const auto b0 = static_cast<unsigned char>(S[i]);
  if (b0 < 0x80) {
    CodePoint = b0;
    return 1;
  }
  const auto* lead = std::find_if(std::begin(kUtf8Leads), std::end(kUtf8Leads),
                                  [&](const TUtf8Lead& L) { return (b0 & L.Mask) == L.Tag; });
  if (lead == std::end(kUtf8Leads)) return 0;
  const size_t len = lead->Length;
  char32_t cp = b0 & ~lead->Mask;
  if (i + len > S.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(S[i + k]);
    if ((b & kContinuationMask) != kContinuationTag) return 0;
    cp = (cp << kContinuationBits) | (b & kContinuationPayload);
  }
  if (cp < lead->FirstCodePoint || cp > kLastCodePoint || IsSurrogate(cp)) return 0;
  CodePoint = cp;
  return len;
}

void AppendUtf16(WideString& Out, char32_t CodePoint) {
  if (CodePoint < kFirstSupplementary) {
    Out.push_back(static_cast<char16_t>(CodePoint));
  } else {
    CodePoint -= kFirstSupplementary;
    Out.push_back(static_cast<char16_t>(kHighSurrogateFirst + (CodePoint >> kSurrogateBits)));
    Out.push_back(static_cast<char16_t>(kLowSurrogateFirst + (CodePoint & kSurrogatePayload)));
  }
}

void AppendUtf8(AnsiString& Out, char32_t CodePoint) {
  if (CodePoint < 0x80) {
    Out.push_back(static_cast<char>(CodePoint));
    return;
  }
  // The shortest sequence that holds the code point: its lead, then six bits a byte from the top.
  const TUtf8Lead* lead = std::begin(kUtf8Leads);
  while (lead + 1 != std::end(kUtf8Leads) && CodePoint >= lead[1].FirstCodePoint) ++lead;
  int shift = static_cast<int>(lead->Length - 1) * kContinuationBits;
  Out.push_back(static_cast<char>(lead->Tag | (CodePoint >> shift)));
  while (shift > 0) {
    shift -= kContinuationBits;
    Out.push_back(static_cast<char>(kContinuationTag | ((CodePoint >> shift) & kContinuationPayload)));
  }
}

template <class Text>
bool IsAscii(const Text& S) {
  for (auto c : S) {
    if (static_cast<uint32_t>(static_cast<std::make_unsigned_t<decltype(c)>>(c)) >= 0x80) return false;
  }
  return true;
}

// Copied in place where the string has room (assigning the bytes as a range would make a string
// of them first); a string without room is made of them at once, which neither fills its new
// room first nor copies what it held.
void AssignAscii(std::string_view S, WideString& Out) {
  if (Out.capacity() < S.size()) {
    Out = WideString(S.begin(), S.end());
    return;
  }
  Out.resize(S.size());
  std::copy(S.begin(), S.end(), Out.begin());
}

}  // namespace

bool IsHighSurrogate(char32_t C) { return C >= kHighSurrogateFirst && C < kLowSurrogateFirst; }

bool IsAsciiText(std::string_view S) { return IsAscii(S); }

bool IsValidUtf8(std::string_view S) {
  // Runs of ASCII, most of any text, need no decoding: they are passed a word of bytes at a time.
  constexpr uint64_t kHighBits = 0x8080808080808080;
  for (size_t i = 0; i < S.size();) {
    if (uint64_t word; i + sizeof word <= S.size()) {
      std::memcpy(&word, S.data() + i, sizeof word);
      if ((word & kHighBits) == 0) {
        i += sizeof word;
        continue;
      }
    }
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
  WideString out;
  AnsiToWideInto(S, out);
  return out;
}

void AnsiToWideInto(std::string_view S, WideString& Out) {
  // ASCII needs no check of the encoding.
  if (IsAscii(S)) {
    AssignAscii(S, Out);
    return;
  }
  AnsiToWideInto(S, IsValidUtf8(S), Out);
}

WideString AnsiToWide(std::string_view S, bool Utf8) {
  WideString out;
  AnsiToWideInto(S, Utf8, out);
  return out;
}

void AnsiToWideInto(std::string_view S, bool Utf8, WideString& Out) {
  // Most text is plain ASCII, which reads the same in every encoding.
  if (IsAscii(S)) {
    AssignAscii(S, Out);
    return;
  }
  Out.clear();
  Out.reserve(S.size());
  if (Utf8) {
    for (size_t i = 0; i < S.size();) {
      char32_t cp;
      i += Utf8SequenceLength(S, i, cp);
      AppendUtf16(Out, cp);
    }
  } else {
    for (unsigned char b : S) {
      Out.push_back(b >= 0x80 && b < 0x80 + std::size(kCp1252High) ? kCp1252High[b - 0x80] : static_cast<char16_t>(b));
    }
  }
}

AnsiString WideToAnsi(const WideString& S) {
  if (IsAscii(S)) return AnsiString(S.begin(), S.end());
  AnsiString out;
  out.reserve(S.size());
  for (size_t i = 0; i < S.size(); ++i) {
    char32_t cp = S[i];
    if (IsHighSurrogate(cp) && i + 1 < S.size() && IsLowSurrogate(S[i + 1])) {
      cp = kFirstSupplementary + ((cp - kHighSurrogateFirst) << kSurrogateBits) + (S[i + 1] - kLowSurrogateFirst);
      ++i;
    } else if (IsSurrogate(cp)) {
      cp = kReplacementCharacter;
    }
    AppendUtf8(out, cp);
  }
  return out;
}
