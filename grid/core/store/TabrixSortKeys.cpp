#include "grid/core/store/TabrixSortKeys.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "grid/core/store/TabrixCell.h"
#include "grid/core/store/TabrixSortRadix.h"

namespace {

// Texts compare byte by byte, unsigned, a text before every longer one it begins. Their first
// eight bytes, packed high to low with zeros after a shorter text, decide most comparisons
// without reading the texts, which lie apart in memory.
struct TTextKey {
  uint64_t Prefix = 0;
  std::string_view Text;

  TTextKey() = default;
  explicit TTextKey(std::string_view AText) : Text(AText) {
    for (size_t i = 0; i < 8; ++i) Prefix = Prefix << 8 | (i < Text.size() ? static_cast<unsigned char>(Text[i]) : 0u);
  }
  int Compare(const TTextKey& Other) const {
    if (Prefix != Other.Prefix) return Prefix < Other.Prefix ? -1 : 1;
    return Text.compare(Other.Text);
  }
};

enum class TKeyKind : uint8_t { Empty, Text, Whole, Floating };

// What the sort needs of one cell's value, read from the cell once; texts keep their keys apart.
struct TCellKey {
  TKeyKind Kind = TKeyKind::Empty;
  int64_t Whole = 0;
  double Floating = 0;
};

// Whole numbers and truth values compare as 64-bit integers.
bool IsWholeNumber(uint16_t Type) { return VarTypeIsInteger(Type) || Type == varBoolean; }

bool IsFloating(uint16_t Type) {
  return Type == varSingle || Type == varDouble || Type == varCurrency || Type == varDate;
}

// Whole numbers up to this size read the same as doubles, so comparing them either way agrees.
constexpr int64_t kExactInDouble = int64_t{1} << 53;

// The cells lie scattered over memory; asking for the one this far down the list before it is
// reached lets the waits for memory overlap instead of following one another.
constexpr size_t kReadAhead = 32;

// Asks for every line of memory the cell lies on, since its row and its value may lie on
// different ones.
void AskForCell(const TTabrixCell* Cell) {
  constexpr size_t kLineBytes = 64;
  const char* bytes = reinterpret_cast<const char*>(Cell);
  for (size_t at = 0; at < sizeof(TTabrixCell); at += kLineBytes) __builtin_prefetch(bytes + at);
  __builtin_prefetch(bytes + sizeof(TTabrixCell) - 1);
}

constexpr uint64_t kSignBit = uint64_t{1} << 63;

// Numbers as unsigned keys in the same order, so that sorting them needs no comparison.
uint64_t OrderedBits(int64_t Whole) { return static_cast<uint64_t>(Whole) ^ kSignBit; }

uint64_t OrderedBits(double Floating) {
  // -0 equals 0, so it takes the same key.
  const uint64_t bits = std::bit_cast<uint64_t>(Floating == 0 ? 0.0 : Floating);
  return (bits & kSignBit) != 0 ? ~bits : bits | kSignBit;
}

// The positions of the non-empty cells in the order of the grid's comparison: descending turns
// the keys round but not the order of equal ones.
std::vector<uint32_t> SortNumbers(const std::vector<TCellKey>& Keys, bool AsDoubles, bool Descending) {
  std::vector<TRadixEntry> entries;
  entries.reserve(Keys.size());
  for (size_t i = 0; i < Keys.size(); ++i) {
    const TCellKey& key = Keys[i];
    if (key.Kind == TKeyKind::Empty) continue;
    uint64_t bits = 0;
    if (!AsDoubles) {
      bits = OrderedBits(key.Whole);
    } else {
      bits = OrderedBits(key.Kind == TKeyKind::Whole ? static_cast<double>(key.Whole) : key.Floating);
    }
    entries.push_back({Descending ? ~bits : bits, static_cast<uint32_t>(i)});
  }
  RadixSort(entries);
  std::vector<uint32_t> positions(entries.size());
  std::transform(entries.begin(), entries.end(), positions.begin(), [](const TRadixEntry& E) { return E.Position; });
  return positions;
}

std::vector<uint32_t> SortTexts(const std::vector<TCellKey>& Keys, const std::vector<TTextKey>& Texts,
                                bool Descending) {
  std::vector<uint32_t> positions;
  positions.reserve(Keys.size());
  for (size_t i = 0; i < Keys.size(); ++i) {
    if (Keys[i].Kind != TKeyKind::Empty) positions.push_back(static_cast<uint32_t>(i));
  }
  std::sort(positions.begin(), positions.end(), [&Texts, Descending](uint32_t A, uint32_t B) {
    const int order = Texts[A].Compare(Texts[B]);
    if (order == 0) return A < B;
    return Descending ? order > 0 : order < 0;
  });
  return positions;
}

}  // namespace

std::vector<TSortedBlock> BlocksOf(const std::vector<TTabrixCell*>& Cells) {
  std::vector<TSortedBlock> blocks;
  blocks.reserve(Cells.size());
  for (const TTabrixCell* cell : Cells) blocks.push_back({cell->GetAbsoluteRow(), cell->GetAddRows()});
  return blocks;
}

std::optional<std::vector<TSortedBlock>> SortBlocksByKeys(const std::vector<TTabrixCell*>& Cells, bool Descending) {
  std::vector<TCellKey> keys(Cells.size());
  std::vector<TTextKey> texts;
  std::vector<TSortedBlock> blocks(Cells.size());
  // Wide texts compare as 8-bit text, converted once.
  std::deque<std::string> converted;
  bool wholes = false;
  bool floats = false;
  bool wholesFitDoubles = true;
  for (size_t i = 0; i < Cells.size(); ++i) {
    if (i + kReadAhead < Cells.size()) AskForCell(Cells[i + kReadAhead]);
    const TTabrixCell* cell = Cells[i];
    blocks[i] = {cell->GetAbsoluteRow(), cell->GetAddRows()};
    const Variant& value = cell->GetValue();
    const uint16_t type = value.Type();
    TCellKey& key = keys[i];
    if (type == varEmpty) continue;
    if (type == varString || type == varOleStr) {
      key.Kind = TKeyKind::Text;
      if (type == varOleStr) converted.push_back(value.AsAnsiString());
      if (texts.empty()) texts.resize(Cells.size());
      texts[i] = TTextKey(type == varString ? value.RawAnsiView() : std::string_view(converted.back()));
    } else if (IsWholeNumber(type)) {
      wholes = true;
      key.Kind = TKeyKind::Whole;
      key.Whole = value.AsInt64();
      wholesFitDoubles = wholesFitDoubles && key.Whole <= kExactInDouble && key.Whole >= -kExactInDouble;
    } else if (IsFloating(type) && !std::isnan(key.Floating = value.AsDouble())) {
      floats = true;
      key.Kind = TKeyKind::Floating;
    } else {
      // Errors, Null and not-a-number fall back on what the cells show, which orders them among
      // the others in no consistent way.
      return std::nullopt;
    }
  }
  if (!texts.empty() && (wholes || floats)) return std::nullopt;
  if (floats && wholes && !wholesFitDoubles) return std::nullopt;
  const std::vector<uint32_t> sorted =
      texts.empty() ? SortNumbers(keys, floats, Descending) : SortTexts(keys, texts, Descending);

  // Empty cells come before every value, so after all of them when descending, in row order.
  std::vector<TSortedBlock> result;
  result.reserve(Cells.size());
  const auto addEmpty = [&] {
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i].Kind == TKeyKind::Empty) result.push_back(blocks[i]);
    }
  };
  if (!Descending) addEmpty();
  for (const uint32_t position : sorted) result.push_back(blocks[position]);
  if (Descending) addEmpty();
  return result;
}
