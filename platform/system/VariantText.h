#pragma once
// The heap block a Variant keeps its text in: a length word with a mark, then the characters.
// 8-bit text, and wide text whose units all fit a byte, take one byte a character; other wide text
// takes two. Short texts take their blocks from SmallBlocks.
// A grid's million short names so cost little more than their characters, where a standard
// string would cost its own 32 bytes in every value plus, for wide text, a block of its own.
#include <cstdint>
#include <string_view>

#include "platform/system/SysTypes.h"

class TVariantText {
 public:
  TVariantText(const TVariantText&) = delete;
  TVariantText& operator=(const TVariantText&) = delete;

  // Every function takes null as empty text, which needs no block.
  static TVariantText* Make(std::string_view Bytes);
  static TVariantText* Make(std::u16string_view Units);
  static TVariantText* Copy(const TVariantText* Text);
  static void Free(TVariantText* Text) noexcept;

  // Characters: bytes of 8-bit text, UTF-16 units of wide text.
  static std::size_t Length(const TVariantText* Text);
  // The bytes of a block made from 8-bit text.
  static std::string_view Bytes(const TVariantText* Text);
  // The text of a block made from wide text.
  static WideString Units(const TVariantText* Text);
  // The same into Out, whose room is reused.
  static void UnitsInto(const TVariantText* Text, WideString& Out);
  // Same characters stored the same way (a text is always stored the same way).
  static bool Same(const TVariantText* A, const TVariantText* B);

 private:
  // The low bits count the characters; the high one says they take two bytes each.
  static constexpr uint32_t kTwoByteUnits = 1u << 31;
  static constexpr uint32_t kLengthMask = kTwoByteUnits - 1;

  explicit TVariantText(uint32_t Word) : FWord(Word) {}
  ~TVariantText() = default;
  static TVariantText* Allocate(std::size_t Length, bool TwoByteUnits);
  char* Characters() { return reinterpret_cast<char*>(this + 1); }
  const char* Characters() const { return reinterpret_cast<const char*>(this + 1); }
  uint32_t Word() const { return FWord; }
  std::size_t StoredBytes() const;
  // The whole block: the word and the characters.
  std::size_t BlockBytes() const { return sizeof(TVariantText) + StoredBytes(); }

  uint32_t FWord;
};
