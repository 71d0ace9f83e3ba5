#include "grid/core/TabrixSortKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "grid/core/TabrixCell.h"
#include "platform/system/TextEncoding.h"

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

template <class Number>
int CompareKeys(Number A, Number B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

int CompareKeys(const TTextKey& A, const TTextKey& B) { return A.Compare(B); }

template <class Key>
struct TSortEntry {
  TTabrixCell* Cell;
  int Row;
  bool Empty;
  Key Value;
};

// The order of the grid's comparison: empty cells first, then by key; equal keys by row, which
// a descending sort does not turn round.
template <class Key>
void SortEntries(std::vector<TTabrixCell*>& Cells, std::vector<TSortEntry<Key>>& Entries, bool Descending) {
  std::sort(Entries.begin(), Entries.end(), [Descending](const TSortEntry<Key>& A, const TSortEntry<Key>& B) {
    int order = int{B.Empty} - int{A.Empty};
    if (!A.Empty && !B.Empty) order = CompareKeys(A.Value, B.Value);
    if (order == 0) return A.Row < B.Row;
    return Descending ? order > 0 : order < 0;
  });
  for (size_t i = 0; i < Entries.size(); ++i) Cells[i] = Entries[i].Cell;
}

template <class Key, class ReadKey>
void SortBy(std::vector<TTabrixCell*>& Cells, bool Descending, ReadKey Read) {
  std::vector<TSortEntry<Key>> entries;
  entries.reserve(Cells.size());
  for (TTabrixCell* cell : Cells) {
    const bool empty = cell->GetValue().Type() == varEmpty;
    entries.push_back({cell, cell->GetAbsoluteRow(), empty, empty ? Key{} : Read(cell->GetValue())});
  }
  SortEntries(Cells, entries, Descending);
}

// Whole numbers and truth values compare as 64-bit integers.
bool IsWholeNumber(uint16_t Type) { return VarTypeIsInteger(Type) || Type == varBoolean; }

bool IsFloating(uint16_t Type) {
  return Type == varSingle || Type == varDouble || Type == varCurrency || Type == varDate;
}

// Whole numbers up to this size read the same as doubles, so comparing them either way agrees.
constexpr int64_t kExactInDouble = int64_t{1} << 53;

}  // namespace

bool SortCellsByKeys(std::vector<TTabrixCell*>& Cells, bool Descending) {
  bool texts = false;
  bool wholes = false;
  bool floats = false;
  bool wholesFitDoubles = true;
  for (const TTabrixCell* cell : Cells) {
    const Variant& value = cell->GetValue();
    const uint16_t type = value.Type();
    if (type == varEmpty) continue;
    if (type == varString || type == varOleStr) {
      texts = true;
    } else if (IsWholeNumber(type)) {
      wholes = true;
      const int64_t whole = value.AsInt64();
      wholesFitDoubles = wholesFitDoubles && whole <= kExactInDouble && whole >= -kExactInDouble;
    } else if (IsFloating(type) && !std::isnan(value.AsDouble())) {
      floats = true;
    } else {
      // Errors, Null and not-a-number fall back on what the cells show, which orders them among
      // the others in no consistent way.
      return false;
    }
  }
  if (texts && (wholes || floats)) return false;
  if (texts) {
    // Texts compare as 8-bit text, byte by byte; wide text is converted once.
    std::deque<std::string> converted;
    SortBy<TTextKey>(Cells, Descending, [&](const Variant& Value) {
      if (Value.Type() == varString) return TTextKey(Value.RawAnsiView());
      converted.push_back(Value.AsAnsiString());
      return TTextKey(converted.back());
    });
  } else if (floats) {
    if (wholes && !wholesFitDoubles) return false;
    SortBy<double>(Cells, Descending, [](const Variant& Value) { return Value.AsDouble(); });
  } else {
    SortBy<int64_t>(Cells, Descending, [](const Variant& Value) { return Value.AsInt64(); });
  }
  return true;
}
