/*
 * Builds, copies, frees, reads and compares the text blocks a Variant holds: a 32-bit word whose
 * low bits count characters and whose top bit marks two-byte units, followed directly by the
 * characters. Allocate sizes and places each block. Free must compute the same byte count to give
 * the block back to the same allocator, so no code here changes the word after construction. Null
 * stands for empty text, and Make returns null instead of building a block of length zero.
 */
#include "platform/system/VariantText.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/system/Exceptions.h"
#include "platform/system/SmallBlocks.h"

TVariantText* TVariantText::Allocate(std::size_t Length, bool TwoByteUnits) {
  // A length that would reach the mark bit cannot be stored in the word, so it fails like an
  // allocation.
  if (Length > kLengthMask) throw EOutOfMemory("Out of memory");
  const std::size_t bytes = sizeof(TVariantText) + Length * (TwoByteUnits ? 2 : 1);
  // Free repeats this choice from BlockBytes, so both sides must arrive at the same size for a
  // block to return to the pool it came from.
  void* memory = bytes <= SmallBlocks::kLargestBlock ? SmallBlocks::Allocate(bytes) : ::operator new(bytes);
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the Variant holding it frees it through Free
  return new (memory) TVariantText(static_cast<uint32_t>(Length) | (TwoByteUnits ? kTwoByteUnits : 0));
}

TVariantText* TVariantText::Make(std::string_view Bytes) {
  if (Bytes.empty()) return nullptr;
  TVariantText* text = Allocate(Bytes.size(), false);
  std::memcpy(text->Characters(), Bytes.data(), Bytes.size());
  return text;
}

TVariantText* TVariantText::Make(std::u16string_view Units) {
  if (Units.empty()) return nullptr;
  // Wide text is stored narrow when every unit fits a byte. For example, u"Zürich" has every unit
  // at 0xFF or below and takes 6 bytes, while one unit of 0x100 or more makes every unit take two
  // bytes.
  const bool twoByteUnits = std::any_of(Units.begin(), Units.end(), [](char16_t Unit) { return Unit > 0xFF; });
  TVariantText* text = Allocate(Units.size(), twoByteUnits);
  if (twoByteUnits) {
    std::memcpy(text->Characters(), Units.data(), Units.size() * sizeof(char16_t));
  } else {
    // Keeping only the low byte loses nothing, because the check above found no unit above 0xFF.
    std::transform(Units.begin(), Units.end(), text->Characters(),
                   [](char16_t Unit) { return static_cast<char>(Unit); });
  }
  return text;
}

TVariantText* TVariantText::Copy(const TVariantText* Text) {
  if (Text == nullptr) return nullptr;
  // The copy keeps the mark, so a wide text stored narrow stays narrow and StoredBytes gives the
  // same count for both.
  TVariantText* copy = Allocate(Length(Text), (Text->Word() & kTwoByteUnits) != 0);
  std::memcpy(copy->Characters(), Text->Characters(), Text->StoredBytes());
  return copy;
}

void TVariantText::Free(TVariantText* Text) noexcept {
  if (Text == nullptr) return;
  // The size is read from the word before the destructor ends the object's lifetime.
  const std::size_t bytes = Text->BlockBytes();
  Text->~TVariantText();
  if (bytes <= SmallBlocks::kLargestBlock) {
    SmallBlocks::Free(Text, bytes);
  } else {
    ::operator delete(Text);
  }
}

std::size_t TVariantText::StoredBytes() const {
  return std::size_t{Word() & kLengthMask} * ((Word() & kTwoByteUnits) != 0 ? 2 : 1);
}

std::size_t TVariantText::Length(const TVariantText* Text) { return Text == nullptr ? 0 : Text->Word() & kLengthMask; }

std::string_view TVariantText::Bytes(const TVariantText* Text) {
  // The view points into the block and stays valid only while the block is not freed.
  return Text == nullptr ? std::string_view() : std::string_view(Text->Characters(), Length(Text));
}

WideString TVariantText::Units(const TVariantText* Text) {
  WideString units;
  UnitsInto(Text, units);
  return units;
}

void TVariantText::UnitsInto(const TVariantText* Text, WideString& Out) {
  if (Text == nullptr) {
    Out.clear();
    return;
  }
  Out.resize(Length(Text));
  if ((Text->Word() & kTwoByteUnits) != 0) {
    std::memcpy(Out.data(), Text->Characters(), Text->StoredBytes());
  } else {
    // Each byte is widened as unsigned, so 0xE9 becomes U+00E9 and is not sign-extended.
    std::transform(Text->Characters(), Text->Characters() + Out.size(), Out.begin(),
                   [](char Byte) { return static_cast<char16_t>(static_cast<unsigned char>(Byte)); });
  }
}

bool TVariantText::Same(const TVariantText* A, const TVariantText* B) {
  // When either side is null, the two are equal only if the other side is null too, because no
  // block has length zero.
  if (A == nullptr || B == nullptr) return Length(A) == Length(B);
  // Equal words mean equal length and equal unit width, so A's StoredBytes also covers B.
  return A->Word() == B->Word() && std::memcmp(A->Characters(), B->Characters(), A->StoredBytes()) == 0;
}
