#include "platform/web/IdEncoderMIME.h"

namespace {

// Base64 writes each three bytes as four characters of six bits each, the first from the top.
constexpr int kBitsPerCharacter = 6;
constexpr uint32_t kCharacterBits = (1u << kBitsPerCharacter) - 1;

}  // namespace

AnsiString TIdEncoderMIME::Encode(const AnsiString& Text) const {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Written in place: a race code carries every results page, hundreds of kilobytes.
  AnsiString out((Text.size() + 2) / 3 * 4, FFillChar);
  char* next = out.data();
  const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(Text[i])); };
  // The character of a group whose six bits lie Shift places up.
  const auto character = [](uint32_t Group, int Shift) { return kAlphabet[(Group >> Shift) & kCharacterBits]; };
  constexpr int kFirstShift = 3 * kBitsPerCharacter;
  size_t i = 0;
  for (; i + 3 <= Text.size(); i += 3) {
    const uint32_t group = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    for (int shift = kFirstShift; shift >= 0; shift -= kBitsPerCharacter) *next++ = character(group, shift);
  }
  // The last one or two bytes; the fill characters stand in for what they lack.
  const size_t rest = Text.size() - i;
  if (rest > 0) {
    const uint32_t group = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
    *next++ = character(group, kFirstShift);
    *next++ = character(group, 2 * kBitsPerCharacter);
    if (rest == 2) *next = character(group, kBitsPerCharacter);
  }
  return out;
}
