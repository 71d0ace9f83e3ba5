#include "platform/web/IdEncoderMIME.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

// Base64 writes each three bytes as four characters of six bits each, the first from the top.
constexpr int kBitsPerCharacter = 6;
constexpr uint32_t kCharacterBits = (1u << kBitsPerCharacter) - 1;
constexpr int kBitsPerPair = 2 * kBitsPerCharacter;
constexpr size_t kPairCount = size_t{1} << kBitsPerPair;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two characters of every twelve bits: a race code carries every results page, hundreds of
// kilobytes, and one look-up per half group writes them several times faster than one per
// character.
constexpr std::array<char, 2 * kPairCount> kCharacterPairs = [] {
  std::array<char, 2 * kPairCount> pairs{};
  for (size_t bits = 0; bits < kPairCount; ++bits) {
    pairs[2 * bits] = kAlphabet[bits >> kBitsPerCharacter];
    pairs[2 * bits + 1] = kAlphabet[bits & kCharacterBits];
  }
  return pairs;
}();

// Writes the two characters of the twelve bits of Group that lie Shift places up.
void WritePair(char* Out, uint32_t Group, int Shift) {
  const size_t bits = (Group >> Shift) & (kPairCount - 1);
  std::memcpy(Out, &kCharacterPairs[2 * bits], 2);
}

}  // namespace

AnsiString TIdEncoderMIME::Encode(const AnsiString& Text) const {
  AnsiString out((Text.size() + 2) / 3 * 4, FFillChar);
  char* next = out.data();
  // Read through a view, whose pointer no character written can change.
  const std::string_view bytes = Text;
  const auto byte = [bytes](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])); };
  const size_t whole = Text.size() / 3 * 3;
  for (size_t i = 0; i < whole; i += 3, next += 4) {
    const uint32_t group = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    WritePair(next, group, kBitsPerPair);
    WritePair(next + 2, group, 0);
  }
  // The last one or two bytes; the fill characters stand in for what they lack.
  const size_t rest = Text.size() - whole;
  if (rest > 0) {
    const uint32_t group = byte(whole) << 16 | (rest == 2 ? byte(whole + 1) << 8 : 0);
    WritePair(next, group, kBitsPerPair);
    if (rest == 2) next[2] = kAlphabet[(group >> kBitsPerCharacter) & kCharacterBits];
  }
  return out;
}
