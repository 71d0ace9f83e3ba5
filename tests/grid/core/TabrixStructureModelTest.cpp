// The grid's three stores (columns, rows, cells) driven together through random sequences of
// hiding, showing, inserting, deleting, moving and merging, and compared after every step with
// a plain model of what each absolute position must show.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/system/TextEncoding.h"

namespace {

using TKey = std::pair<int, int>;   // absolute column, absolute row
using TSpan = std::pair<int, int>;  // further columns, further rows

// The column part (or the row part) of a key or a span.
int& Along(std::pair<int, int>& Pair, bool Rows) { return Rows ? Pair.second : Pair.first; }

// The implicit copy of the arrays walks them by a hidden index, which the checks take for a name.
// NOLINTNEXTLINE(readability-identifier-naming,bugprone-reserved-identifier)
struct TStructureModel {
  std::vector<bool> Hidden[2];         // columns, rows: by absolute number
  std::map<TKey, std::string> Values;  // the value held by the cell at each key
  std::map<TKey, TSpan> Spans;         // merged cells

  int Count(bool Rows) const { return static_cast<int>(Hidden[Rows].size()); }
  int VisibleCount(bool Rows) const {
    return static_cast<int>(std::count(Hidden[Rows].begin(), Hidden[Rows].end(), false));
  }
  int Absolute(bool Rows, int Visible) const {
    for (int a = 0; a < Count(Rows); ++a) {
      if (!Hidden[Rows][a] && Visible-- == 0) return a;
    }
    return -1;
  }
  // The merged cell over a position, or the position itself.
  TKey Owner(TKey Position) const {
    for (const auto& [key, span] : Spans) {
      if (Position.first >= key.first && Position.first <= key.first + span.first && Position.second >= key.second &&
          Position.second <= key.second + span.second) {
        return key;
      }
    }
    return Position;
  }
  std::string Shown(TKey Position) const {
    const auto it = Values.find(Owner(Position));
    return it != Values.end() ? it->second : std::string();
  }

  // Gives every key a new number along one axis (or drops the cell when Renumber says -1) and
  // lets Respan adjust the spans.
  template <class Renumber, class Respan>
  void Rekey(bool Rows, Renumber NewNumber, Respan AdjustSpan) {
    std::map<TKey, std::string> values;
    std::map<TKey, TSpan> spans;
    auto spanOf = [&](const TKey& Key) {
      const auto it = Spans.find(Key);
      return it != Spans.end() ? it->second : TSpan{0, 0};
    };
    std::vector<TKey> keys;
    for (const auto& [key, value] : Values) keys.push_back(key);
    for (const auto& [key, span] : Spans) keys.push_back(key);
    for (TKey key : keys) {
      TSpan span = spanOf(key);
      const int number = NewNumber(key, span);
      if (number < 0) continue;
      AdjustSpan(key, span);
      TKey moved = key;
      Along(moved, Rows) = number;
      if (Values.count(key) != 0) values[moved] = Values.at(key);
      if (span != TSpan{0, 0}) spans[moved] = span;
    }
    Values = values;
    Spans = spans;
  }

  void Insert(bool Rows, int At) {
    Rekey(
        Rows, [&](TKey Key, TSpan) { return Along(Key, Rows) >= At ? Along(Key, Rows) + 1 : Along(Key, Rows); },
        [&](TKey Key, TSpan& Span) {
          const int key = Along(Key, Rows);
          if (key < At && key + Along(Span, Rows) >= At) ++Along(Span, Rows);
        });
    Hidden[Rows].insert(Hidden[Rows].begin() + At, false);
  }
  void Delete(bool Rows, int At) {
    Rekey(
        Rows,
        [&](TKey Key, TSpan Span) {
          const int key = Along(Key, Rows);
          if (key == At && Along(Span, Rows) == 0) return -1;
          return key > At ? key - 1 : key;
        },
        [&](TKey Key, TSpan& Span) {
          const int key = Along(Key, Rows);
          if (key <= At && key + Along(Span, Rows) >= At && Along(Span, Rows) > 0) --Along(Span, Rows);
        });
    Hidden[Rows].erase(Hidden[Rows].begin() + At);
  }
  // The moved line loses its span along the axis; how far other merges are cut is read from
  // the grid afterwards.
  void Move(bool Rows, int From, int To) {
    Rekey(
        Rows,
        [&](TKey Key, TSpan) {
          const int key = Along(Key, Rows);
          if (key == From) return To;
          if (key >= std::min(From, To) && key <= std::max(From, To)) return key + (To > From ? -1 : 1);
          return key;
        },
        [&](TKey Key, TSpan& Span) {
          if (Along(Key, Rows) == From) Along(Span, Rows) = 0;
        });
    const bool hidden = Hidden[Rows][From];
    Hidden[Rows].erase(Hidden[Rows].begin() + From);
    Hidden[Rows].insert(Hidden[Rows].begin() + To, hidden);
  }
};

std::map<TKey, TSpan> SpansOf(const TTabrix& Grid) {
  std::map<TKey, TSpan> spans;
  for (const TTabrixDualCollectionItem* item : Grid.GetUsedCells()->GetSpanList()) {
    spans[{item->GetID(), item->GetID2()}] = {item->GetSpan1(), item->GetSpan2()};
  }
  return spans;
}

// Every cell object that lies on a position: the one keyed there and every merge over it.
std::vector<const TTabrixDualCollectionItem*> CellsOn(const TTabrix& Grid, int Col, int Row) {
  std::vector<const TTabrixDualCollectionItem*> cells;
  TTabrixDualCollectionItem* exact = nullptr;
  int index = 0;
  if (Grid.GetUsedCells()->FindItemID(Col, Row, exact, index)) cells.push_back(exact);
  for (const TTabrixDualCollectionItem* item : Grid.GetUsedCells()->GetSpanList()) {
    const bool covers = Col >= item->GetID() && Col <= item->GetID() + item->GetSpan1() && Row >= item->GetID2() &&
                        Row <= item->GetID2() + item->GetSpan2();
    if (covers && item != exact) cells.push_back(item);
  }
  return cells;
}

void CheckAgainstModel(const TTabrix& Grid, const TStructureModel& Model) {
  ASSERT_EQ(Grid.GetAbsoluteColCount(), Model.Count(false));
  ASSERT_EQ(Grid.GetAbsoluteRowCount(), Model.Count(true));
  ASSERT_EQ(Grid.GetColCount(), Model.VisibleCount(false));
  ASSERT_EQ(Grid.GetRowCount(), Model.VisibleCount(true));
  for (int col = 0; col < Model.Count(false); ++col) {
    ASSERT_EQ(Grid.ColumnVisibleNumber(col) < 0, Model.Hidden[false][col]) << "column " << col;
  }
  for (int row = 0; row < Model.Count(true); ++row) {
    ASSERT_EQ(Grid.RowVisibleNumber(row) < 0, Model.Hidden[true][row]) << "row " << row;
  }
  ASSERT_EQ(SpansOf(Grid), Model.Spans);
  for (int col = 0; col < Model.Count(false); ++col) {
    for (int row = 0; row < Model.Count(true); ++row) {
      const std::vector<const TTabrixDualCollectionItem*> cells = CellsOn(Grid, col, row);
      // No cell ever lies under another one's span.
      ASSERT_LE(cells.size(), 1u) << col << "," << row;
      const std::string shown = cells.empty()
                                    ? std::string()
                                    : WideToAnsi(static_cast<const TTabrixCell*>(cells[0])->GetValue().AsWideString());
      ASSERT_EQ(shown, Model.Shown({col, row})) << col << "," << row;
    }
  }
}

}  // namespace

TEST(TabrixStructureModel, RandomStructureChangesKeepEveryPositionsValue) {
  for (unsigned seed : {5u, 77u, 1234u}) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TTabrix grid(nullptr);
    grid.SetColCount(7);
    grid.SetRowCount(9);
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    TStructureModel model;
    model.Hidden[false].assign(7, false);
    model.Hidden[true].assign(9, false);
    int made = 0;
    for (int step = 0; step < 1500; ++step) {
      const bool rows = pick(0, 1) == 1;
      const int visible = model.VisibleCount(rows);
      const int op = pick(0, 9);
      if (op <= 2) {
        const int col = pick(0, model.VisibleCount(false) - 1);
        const int row = pick(0, model.VisibleCount(true) - 1);
        const std::string value = "v" + std::to_string(++made);
        model.Values[model.Owner({model.Absolute(false, col), model.Absolute(true, row)})] = value;
        grid.GetCells(col, row)->SetValue(Variant(AnsiToWide(value)));
      } else if (op == 3 && visible > 1) {
        const int line = pick(0, visible - 1);
        model.Hidden[rows][model.Absolute(rows, line)] = true;
        ASSERT_TRUE(rows ? grid.HideRow(line) : grid.HideColumn(line));
      } else if (op == 4 && visible < model.Count(rows)) {
        const int index = pick(0, model.Count(rows) - visible - 1);
        int absolute = -1;
        for (int seen = -1; seen < index;) seen += model.Hidden[rows][++absolute] ? 1 : 0;
        model.Hidden[rows][absolute] = false;
        ASSERT_GE(rows ? grid.ShowHiddenRow(index) : grid.ShowHiddenColumn(index), 0);
      } else if (op == 5 && model.Count(rows) < 14) {
        const int line = pick(0, visible - 1);
        model.Insert(rows, model.Absolute(rows, line));
        ASSERT_TRUE(rows ? grid.InsertRow(line) : grid.InsertColumn(line));
      } else if (op == 6 && visible > 2) {
        const int line = pick(0, visible - 1);
        model.Delete(rows, model.Absolute(rows, line));
        ASSERT_TRUE(rows ? grid.DeleteRow(line) : grid.DeleteColumn(line));
      } else if (op == 7 || op == 8) {
        if (visible < 2) continue;
        const int from = pick(0, visible - 1);
        int to = pick(0, visible - 2);
        to += to >= from ? 1 : 0;
        TStructureModel expected = model;
        expected.Move(rows, model.Absolute(rows, from), model.Absolute(rows, to));
        ASSERT_TRUE(rows ? grid.MoveRow(from, to) : grid.MoveColumn(from, to));
        // Merges may be cut where the move brought cells under them, never widened.
        const std::map<TKey, TSpan> spans = SpansOf(grid);
        for (const auto& [key, span] : spans) {
          ASSERT_EQ(expected.Spans.count(key), 1u);
          ASSERT_LE(span.first, expected.Spans[key].first);
          ASSERT_LE(span.second, expected.Spans[key].second);
        }
        expected.Spans = spans;
        model = expected;
      } else if (op == 9) {
        const int left = pick(0, model.VisibleCount(false) - 1);
        const int top = pick(0, model.VisibleCount(true) - 1);
        const int right = std::min(left + pick(0, 2), model.VisibleCount(false) - 1);
        const int bottom = std::min(top + pick(0, 3), model.VisibleCount(true) - 1);
        const TKey first{model.Absolute(false, left), model.Absolute(true, top)};
        const TKey last{model.Absolute(false, right), model.Absolute(true, bottom)};
        auto inside = [&](TKey Key) {
          return Key.first >= first.first && Key.first <= last.first && Key.second >= first.second &&
                 Key.second <= last.second;
        };
        // Ranges that touch merges or hold several values join texts and widen: left to the
        // merge tests. Here one value at most goes to the new merged cell.
        const bool touchesMerge = std::any_of(model.Spans.begin(), model.Spans.end(), [&](const auto& entry) {
          const auto& [key, span] = entry;
          return key.first <= last.first && key.first + span.first >= first.first && key.second <= last.second &&
                 key.second + span.second >= first.second;
        });
        std::vector<TKey> withValue;
        for (const auto& [key, value] : model.Values) {
          if (inside(key)) withValue.push_back(key);
        }
        if (first == last || touchesMerge || withValue.size() > 1) continue;
        if (!withValue.empty()) {
          const std::string value = model.Values[withValue[0]];
          model.Values.erase(withValue[0]);
          model.Values[first] = value;
        }
        model.Spans[first] = {last.first - first.first, last.second - first.second};
        grid.MergeRect(TGridRect{left, top, right, bottom}, false, u"", u"");
      }
      CheckAgainstModel(grid, model);
      if (HasFatalFailure()) return;
    }
  }
}

namespace {

// A row as the fixed band follows it: the label in its first cell, and whether it is hidden and
// whether it is one of the fixed rows.
struct TBandRow {
  std::string Label;
  bool Hidden = false;
  bool Fixed = false;
};

// The rows by absolute number. The fixed rows, hidden ones included, come first; a visible row is
// fixed exactly when it is one of them.
struct TFixedBandModel {
  std::vector<TBandRow> Rows;

  int Count(bool Hidden) const {
    return static_cast<int>(
        std::count_if(Rows.begin(), Rows.end(), [&](const TBandRow& R) { return R.Hidden == Hidden; }));
  }
  int VisibleFixed() const {
    return static_cast<int>(
        std::count_if(Rows.begin(), Rows.end(), [](const TBandRow& R) { return R.Fixed && !R.Hidden; }));
  }
  int AbsoluteFixed() const {
    return static_cast<int>(std::count_if(Rows.begin(), Rows.end(), [](const TBandRow& R) { return R.Fixed; }));
  }
  int Absolute(int Visible) const {
    for (int a = 0; a < static_cast<int>(Rows.size()); ++a) {
      if (!Rows[a].Hidden && Visible-- == 0) return a;
    }
    return static_cast<int>(Rows.size());
  }
  // A new row at visible number Target, fixed when it lands inside the visible band; a row that
  // scrolls lies after every fixed row, hidden ones too.
  void Insert(int At, int Target, const std::string& Label) {
    const bool fixed = Target < VisibleFixed();
    const int place = fixed ? At : std::max(At, AbsoluteFixed());
    Rows.insert(Rows.begin() + place, TBandRow{Label, false, fixed});
  }
};

void CheckBandAgainstModel(const TTabrix& Grid, const TFixedBandModel& Model) {
  ASSERT_EQ(Grid.GetAbsoluteRowCount(), static_cast<int>(Model.Rows.size()));
  ASSERT_EQ(Grid.GetRowCount(), Model.Count(false));
  ASSERT_EQ(Grid.GetFixedRows(), Model.VisibleFixed());
  ASSERT_EQ(Grid.GetAbsoluteFixedRows(), Model.AbsoluteFixed());
  for (int a = 0; a < static_cast<int>(Model.Rows.size()); ++a) {
    const TBandRow& row = Model.Rows[a];
    ASSERT_EQ(row.Fixed, a < Model.AbsoluteFixed()) << "the model's band has a gap at row " << a;
    ASSERT_EQ(Grid.RowVisibleNumber(a) < 0, row.Hidden) << "row " << a;
    const TTabrixCell* cell = Grid.ReadAbsoluteCell(0, a);
    const std::string label = cell == nullptr ? std::string() : WideToAnsi(cell->GetValue().AsWideString());
    ASSERT_EQ(label, row.Label) << "row " << a;
  }
}

}  // namespace

TEST(TabrixStructureModel, RandomRowChangesAroundHiddenFixedRowsKeepTheBandWhole) {
  for (unsigned seed : {3u, 60u, 4321u}) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TTabrix grid(nullptr);
    grid.SetColCount(2);
    grid.SetRowCount(9);
    grid.SetFixedCols(0);
    grid.SetFixedRows(3);
    TFixedBandModel model;
    int made = 0;
    for (int row = 0; row < 9; ++row) {
      model.Rows.push_back(TBandRow{"r" + std::to_string(++made), false, row < 3});
      grid.GetCells(0, row)->SetValue(Variant(AnsiToWide(model.Rows.back().Label)));
    }
    for (int step = 0; step < 1500; ++step) {
      const int visible = model.Count(false);
      const int op = pick(0, 4);
      SCOPED_TRACE("step " + std::to_string(step) + ", operation " + std::to_string(op));
      if (op == 0 && visible > 1) {
        const int line = pick(0, visible - 1);
        model.Rows[model.Absolute(line)].Hidden = true;
        ASSERT_TRUE(grid.HideRow(line));
      } else if (op == 1 && model.Count(true) > 0) {
        const int index = pick(0, model.Count(true) - 1);
        int absolute = -1;
        for (int seen = -1; seen < index;) seen += model.Rows[++absolute].Hidden ? 1 : 0;
        model.Rows[absolute].Hidden = false;
        ASSERT_GE(grid.ShowHiddenRow(index), 0);
      } else if ((op == 2 || op == 3) && model.Rows.size() < 14) {
        const int line = pick(0, visible - 1);
        const bool after = op == 3 && pick(0, 1) == 1;
        const int target = line + (after ? 1 : 0);
        const std::string label = "r" + std::to_string(++made);
        model.Insert(model.Absolute(line) + (after ? 1 : 0), target, label);
        ASSERT_TRUE(op == 2 ? grid.InsertRow(line) : grid.InsertRowEx(0, line, after));
        grid.GetCells(0, target)->SetValue(Variant(AnsiToWide(label)));
      } else if (op == 4 && visible > 2) {
        const int line = pick(0, visible - 1);
        model.Rows.erase(model.Rows.begin() + model.Absolute(line));
        ASSERT_TRUE(grid.DeleteRow(line));
      }
      CheckBandAgainstModel(grid, model);
      if (HasFatalFailure()) return;
    }
  }
}
