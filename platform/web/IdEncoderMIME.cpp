#include "platform/web/IdEncoderMIME.h"

namespace {

// Base64 writes each three bytes as four characters of six bits each, the first from the top.
constexpr int kBitsPerCharacter = 6;
constexpr uint32_t kCharacterBits = (1u << kBitsPerCharacter) - 1;

}  // namespace

AnsiString TIdEncoderMIME::Encode(const AnsiString& Text) const {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  AnsiString out;
  out.reserve((Text.size() + 2) / 3 * 4);
  const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(Text[i])); };
  // The character of a group whose six bits lie Shift places up.
  const auto character = [](uint32_t Group, int Shift) { return kAlphabet[(Group >> Shift) & kCharacterBits]; };
  constexpr int kFirstShift = 3 * kBitsPerCharacter;
  size_t i = 0;
  for (; i + 3 <= Text.size(); i += 3) {
    const uint32_t group = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    for (int shift = kFirstShift; shift >= 0; shift -= kBitsPerCharacter) out += character(group, shift);
  }
  const size_t rest = Text.size() - i;
  if (rest > 0) {
    const uint32_t group = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
    out += character(group, kFirstShift);
    out += character(group, 2 * kBitsPerCharacter);
    out += rest == 2 ? character(group, kBitsPerCharacter) : FFillChar;
    out += FFillChar;
  }
  return out;
}
