#pragma once
// The cells of a sheet in (row, column) order without a tree node per cell: the rows in order,
// each a vector of its cells sorted by column, found by a search for the row and then for the
// column. A file is read in order, so a cell after the last one is appended without a search; a
// cell added anywhere else is inserted in its row. Adding a cell may move the cells of its row, so
// a cell's address holds only until the next cell is added.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

template <typename TCell>
class TSheetCellStore {
 public:
  struct TEntry {
    std::pair<int, int> Key;  // (row, column)
    TCell Cell;
  };

 private:
  struct TRow {
    int Row = 0;
    std::vector<TEntry> Cells;  // by column, never empty
  };

 public:
  // A place in the store, stepping through the cells in (row, column) order.
  template <typename TRows, typename TValue>
  class TPlace {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TEntry;
    using difference_type = std::ptrdiff_t;
    using pointer = TValue*;
    using reference = TValue&;

    TPlace() = default;
    TPlace(TRows* ARows, size_t ARow, size_t ACell) : FRows(ARows), FRow(ARow), FCell(ACell) {}
    TValue& operator*() const { return (*FRows)[FRow].Cells[FCell]; }
    TValue* operator->() const { return &**this; }
    TPlace& operator++() {
      if (++FCell == (*FRows)[FRow].Cells.size()) ++FRow, FCell = 0;
      return *this;
    }
    TPlace operator++(int) {
      TPlace before = *this;
      ++*this;
      return before;
    }
    bool operator==(const TPlace& Other) const { return FRow == Other.FRow && FCell == Other.FCell; }

   private:
    TRows* FRows = nullptr;
    size_t FRow = 0, FCell = 0;
  };
  using iterator = TPlace<std::vector<TRow>, TEntry>;
  using const_iterator = TPlace<const std::vector<TRow>, const TEntry>;

  bool empty() const { return FRows.empty(); }
  iterator begin() { return {&FRows, 0, 0}; }
  iterator end() { return {&FRows, FRows.size(), 0}; }
  const_iterator begin() const { return {&FRows, 0, 0}; }
  const_iterator end() const { return {&FRows, FRows.size(), 0}; }

  // The first cell at or after Key.
  iterator lower_bound(const std::pair<int, int>& Key) {
    auto [row, cell] = PlaceOf(Key);
    return {&FRows, row, cell};
  }
  const_iterator lower_bound(const std::pair<int, int>& Key) const {
    auto [row, cell] = PlaceOf(Key);
    return {&FRows, row, cell};
  }

  // The first and last rows that hold cells and the first and last columns any row's cells reach;
  // false for a store without cells.
  bool Extent(int& Row1, int& Col1, int& Row2, int& Col2) const {
    if (FRows.empty()) return false;
    Row1 = FRows.front().Row;
    Row2 = FRows.back().Row;
    Col1 = std::numeric_limits<int>::max();
    Col2 = std::numeric_limits<int>::min();
    for (const TRow& row : FRows) {
      Col1 = std::min(Col1, row.Cells.front().Key.second);
      Col2 = std::max(Col2, row.Cells.back().Key.second);
    }
    return true;
  }

  const TCell* Find(int Row, int Col) const {
    const_iterator place = lower_bound({Row, Col});
    return place != end() && place->Key == std::make_pair(Row, Col) ? &place->Cell : nullptr;
  }

  // The cell at a position, and whether it was added (as TCell{}) because none was there.
  std::pair<TCell*, bool> Insert(int Row, int Col) {
    // A range is formatted cell after cell along its rows: the cell after the last one given is
    // found without a search. The place is checked, as cells added or dropped since may move it.
    if (FLast.first < FRows.size() && FRows[FLast.first].Row == Row) {
      std::vector<TEntry>& cells = FRows[FLast.first].Cells;
      if (const size_t next = FLast.second + 1; next < cells.size() && cells[next].Key.second == Col) {
        FLast.second = next;
        return {&cells[next].Cell, false};
      }
    }
    const size_t row = RowAt(Row);
    std::vector<TEntry>& cells = FRows[row].Cells;
    auto place = cells.end();
    if (!cells.empty() && cells.back().Key.second >= Col) {
      place = std::lower_bound(cells.begin(), cells.end(), Col,
                               [](const TEntry& Entry, int C) { return Entry.Key.second < C; });
    }
    FLast = {row, static_cast<size_t>(place - cells.begin())};
    if (place != cells.end() && place->Key.second == Col) return {&place->Cell, false};
    if (place != cells.end()) return {&cells.insert(place, TEntry{{Row, Col}, TCell{}})->Cell, true};
    // A file's cell after the row's last, made in its place.
    TEntry& entry = cells.emplace_back();
    entry.Key = {Row, Col};
    return {&entry.Cell, true};
  }

  // Calls Visit(Entry) for the cells of the rows Row1 to Row2 that lie in the columns Col1 to
  // Col2, row by row, until it returns false; a row's other cells are passed over by a search.
  template <typename TVisit>
  void VisitArea(int Row1, int Col1, int Row2, int Col2, TVisit&& Visit) {
    VisitAreaOf(*this, Row1, Col1, Row2, Col2, Visit);
  }
  template <typename TVisit>
  void VisitArea(int Row1, int Col1, int Row2, int Col2, TVisit&& Visit) const {
    VisitAreaOf(*this, Row1, Col1, Row2, Col2, Visit);
  }

  // Calls Visit(Entry, Added) for every position of the rows Row1 to Row2 and the columns Col1 to
  // Col2, row by row, adding a cell (as TCell{}) where none is, so that an area formatted at once
  // is walked along each row's cells instead of searched for position by position.
  template <typename TVisit>
  void VisitAreaAdding(int Row1, int Col1, int Row2, int Col2, TVisit&& Visit) {
    if (Col1 > Col2) return;
    for (int r = Row1; r <= Row2; ++r) {
      std::vector<TEntry>& cells = FRows[RowAt(r)].Cells;
      auto cell = cells.begin() + static_cast<std::ptrdiff_t>(cells.empty() ? 0 : ColumnIndex(cells, Col1));
      for (int c = Col1; c <= Col2; ++c, ++cell) {
        const bool added = cell == cells.end() || cell->Key.second != c;
        if (cell == cells.end()) {
          // After the row's last cell, made in its place.
          cell = cells.emplace(cell);
          cell->Key = {r, c};
        } else if (added) {
          cell = cells.insert(cell, TEntry{{r, c}, TCell{}});
        }
        Visit(*cell, added);
      }
    }
  }

  // True when a cell lies in the rows Row1 to Row2 and the columns Col1 to Col2.
  bool AnyIn(int Row1, int Col1, int Row2, int Col2) const {
    bool any = false;
    VisitArea(Row1, Col1, Row2, Col2, [&any](const TEntry&) { return !(any = true); });
    return any;
  }

  // Drops the cells of the rows Row1 to Row2 that lie in the columns Col1 to Col2, each row's found
  // by a search, where Rekey asks about every cell of the sheet.
  void EraseArea(int Row1, int Col1, int Row2, int Col2) {
    const size_t first = RowIndex(Row1);
    size_t last = first;
    for (; last < FRows.size() && FRows[last].Row <= Row2; ++last) {
      std::vector<TEntry>& cells = FRows[last].Cells;
      const auto from = cells.begin() + static_cast<std::ptrdiff_t>(ColumnIndex(cells, Col1));
      cells.erase(from,
                  std::find_if(from, cells.end(), [Col2](const TEntry& Entry) { return Entry.Key.second > Col2; }));
    }
    const auto rows = FRows.begin();
    FRows.erase(std::remove_if(rows + static_cast<std::ptrdiff_t>(first), rows + static_cast<std::ptrdiff_t>(last),
                               [](const TRow& Row) { return Row.Cells.empty(); }),
                rows + static_cast<std::ptrdiff_t>(last));
  }

  // Moves each cell to the position NewKey(Row, Col) gives, or drops it where that gives none;
  // where two cells are given one position, the first in (row, column) order stays.
  template <typename TNewKey>
  void Rekey(TNewKey&& NewKey) {
    // Deleting the last lines of a sheet only drops cells: the others stay where they are.
    const bool onlyDrops = std::all_of(begin(), end(), [&](const TEntry& Entry) {
      const std::optional<std::pair<int, int>> key = NewKey(Entry.Key.first, Entry.Key.second);
      return !key || *key == Entry.Key;
    });
    if (onlyDrops) {
      for (TRow& row : FRows)
        std::erase_if(row.Cells, [&](const TEntry& Entry) { return !NewKey(Entry.Key.first, Entry.Key.second); });
      std::erase_if(FRows, [](const TRow& Row) { return Row.Cells.empty(); });
      return;
    }
    TSheetCellStore moved;
    for (TEntry& entry : *this)
      if (std::optional<std::pair<int, int>> key = NewKey(entry.Key.first, entry.Key.second))
        if (auto [cell, added] = moved.Insert(key->first, key->second); added) *cell = std::move(entry.Cell);
    *this = std::move(moved);
  }

 private:
  // The index of the first row at or after Row. Most sheets have no empty rows, so a row is first
  // looked for at its distance from the first one, which spares a search through every row for
  // each cell read or asked for.
  size_t RowIndex(int Row) const {
    if (FRows.empty() || FRows.back().Row < Row) return FRows.size();
    const long long offset = static_cast<long long>(Row) - FRows.front().Row;
    if (offset <= 0) return 0;
    if (static_cast<size_t>(offset) < FRows.size() && FRows[static_cast<size_t>(offset)].Row == Row)
      return static_cast<size_t>(offset);
    return std::lower_bound(FRows.begin(), FRows.end(), Row, [](const TRow& R, int Wanted) { return R.Row < Wanted; }) -
           FRows.begin();
  }
  // The index of the row Row, added without cells when the store has none of it.
  size_t RowAt(int Row) {
    const size_t row = RowIndex(Row);
    if (row == FRows.size() || FRows[row].Row != Row) {
      FRows.insert(FRows.begin() + static_cast<std::ptrdiff_t>(row), TRow{Row, {}});
      // The rows of a sheet are mostly alike: a new row takes room for as many cells as the row
      // before it, so that its large cells are not moved each time the row grows.
      if (row > 0) FRows[row].Cells.reserve(FRows[row - 1].Cells.size());
    }
    return row;
  }
  std::pair<size_t, size_t> PlaceOf(const std::pair<int, int>& Key) const {
    const size_t row = RowIndex(Key.first);
    if (row == FRows.size() || FRows[row].Row != Key.first) return {row, 0};
    const std::vector<TEntry>& cells = FRows[row].Cells;
    if (cells.back().Key.second < Key.second) return {row + 1, 0};
    return {row, ColumnIndex(cells, Key.second)};
  }

  // The index of a row's first cell at or after Col. Most rows have no empty cells between their
  // first and last, so a cell is first looked for at its distance from the row's first one.
  static size_t ColumnIndex(const std::vector<TEntry>& Cells, int Col) {
    const long long offset = static_cast<long long>(Col) - Cells.front().Key.second;
    if (offset <= 0) return 0;
    if (static_cast<size_t>(offset) < Cells.size() && Cells[static_cast<size_t>(offset)].Key.second == Col)
      return static_cast<size_t>(offset);
    return std::lower_bound(Cells.begin(), Cells.end(), Col,
                            [](const TEntry& Entry, int C) { return Entry.Key.second < C; }) -
           Cells.begin();
  }

  template <typename TStore, typename TVisit>
  static void VisitAreaOf(TStore& Store, int Row1, int Col1, int Row2, int Col2, TVisit& Visit) {
    for (size_t row = Store.RowIndex(Row1); row < Store.FRows.size() && Store.FRows[row].Row <= Row2; ++row) {
      auto& cells = Store.FRows[row].Cells;
      for (auto cell = cells.begin() + static_cast<std::ptrdiff_t>(ColumnIndex(cells, Col1));
           cell != cells.end() && cell->Key.second <= Col2; ++cell)
        if (!Visit(*cell)) return;
    }
  }

  std::vector<TRow> FRows;
  std::pair<size_t, size_t> FLast{0, 0};  // (row, cell) of the cell Insert gave last
};
