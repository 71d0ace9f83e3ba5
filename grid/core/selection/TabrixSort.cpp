// Sorting the data rows by the values of one column. Only the sort column's cells are compared;
// everything else moves by re-keying its row and re-sorting the stores once.
#include <algorithm>
#include <limits>
#include <optional>

#include "grid/core/Tabrix.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/store/TabrixQuickSort.h"
#include "grid/core/store/TabrixSortKeys.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TextEncoding.h"

namespace {

enum class TValueClass { Empty, Text, Floating, Other };

TValueClass ClassOf(const Variant& V) {
  switch (V.Type()) {
    case varEmpty: return TValueClass::Empty;
    case varOleStr:
    case varString: return TValueClass::Text;
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate: return TValueClass::Floating;
    default: return TValueClass::Other;
  }
}

// Case-sensitive byte order: the difference of the first differing bytes, else of the lengths.
int CompareBytes(const AnsiString& A, const AnsiString& B) {
  const auto [a, b] = std::mismatch(A.begin(), A.end(), B.begin(), B.end());
  if (a != A.end() && b != B.end()) return int{static_cast<unsigned char>(*a)} - int{static_cast<unsigned char>(*b)};
  const int64_t lengths = static_cast<int64_t>(A.size()) - static_cast<int64_t>(B.size());
  return static_cast<int>(
      std::clamp<int64_t>(lengths, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int CompareDisplayTexts(const TTabrixCell* A, const TTabrixCell* B) {
  return CompareBytes(WideToAnsi(A->GetPlainText()), WideToAnsi(B->GetPlainText()));
}

template <class T>
int Sign(T A, T B) {
  return A > B ? 1 : (A < B ? -1 : 0);
}

}  // namespace

int TTabrix::DefaultCompareCells(TTabrixCell* Cell1, TTabrixCell* Cell2) {
  const Variant& v1 = Cell1->GetValue();
  const Variant& v2 = Cell2->GetValue();
  const TValueClass c1 = ClassOf(v1);
  const TValueClass c2 = ClassOf(v2);
  if (c1 == TValueClass::Empty || c2 == TValueClass::Empty) {
    return int{c2 == TValueClass::Empty} - int{c1 == TValueClass::Empty};
  }
  if (c1 == TValueClass::Text && c2 == TValueClass::Text) return CompareBytes(v1.AsAnsiString(), v2.AsAnsiString());
  if (c1 == TValueClass::Text || c2 == TValueClass::Text) return CompareDisplayTexts(Cell1, Cell2);
  // Numbers that do not convert (errors, Null) fall back on what the cells show.
  try {
    if (c1 == TValueClass::Floating || c2 == TValueClass::Floating) return Sign(v1.AsDouble(), v2.AsDouble());
    return Sign(v1.AsInt64(), v2.AsInt64());
  } catch (const Exception&) {
    return CompareDisplayTexts(Cell1, Cell2);
  }
}

int TTabrix::CompareSortCells(TTabrixCell* A, TTabrixCell* B) {
  if (A == B) return 0;
  int result = 0;
  if (!CompareCells(A, B, result)) result = DefaultCompareCells(A, B);
  // Equal keys keep their earlier order in both directions.
  if (result == 0) return A->GetAbsoluteRow() < B->GetAbsoluteRow() ? -1 : 1;
  return FSortDescending ? (result < 0 ? 1 : -1) : result;
}

std::vector<TTabrixCell*> TTabrix::SortColumnCells(int SortCol, int FirstDataRow) {
  const int lastRow = GetAbsoluteRowCount() - 1;
  auto listed = [&]() {
    int first = 0;
    int last = -1;
    const auto& items = FUsedCells->MakeListID1(SortCol, FirstDataRow, lastRow, first, last);
    std::vector<TTabrixCell*> cells;
    cells.reserve(last - first + 1);
    for (int i = first; i <= last; ++i) cells.push_back(static_cast<TTabrixCell*>(items[i]));
    return cells;
  };
  std::vector<TTabrixCell*> cells = listed();
  if (static_cast<int>(cells.size()) > lastRow - FirstDataRow) return cells;
  for (int row = FirstDataRow; row <= lastRow; ++row) {
    TTabrixCell* cell = GetAbsoluteCells(SortCol, row);
    // A merge reaching in from the left or from the fixed rows would tie rows that sort apart.
    const bool fromLeft = cell->GetAbsoluteCol() < SortCol;
    const bool fromAbove = cell->GetAbsoluteRow() < FirstDataRow;
    if (fromLeft) cell->SetSpanID1(static_cast<uint16_t>(SortCol - 1 - cell->GetAbsoluteCol()));
    if (fromAbove) cell->SetSpanID2(static_cast<uint16_t>(FirstDataRow - 1 - cell->GetAbsoluteRow()));
    if (fromLeft || fromAbove) GetAbsoluteCells(SortCol, row);
  }
  return listed();
}

std::vector<int> TTabrix::RowsInSortedOrder(const std::vector<TSortedBlock>& Sorted, int FirstDataRow) const {
  const int rowCount = GetAbsoluteRowCount();
  std::vector<int> newRowOf(rowCount, -1);
  for (int row = 0; row < FirstDataRow; ++row) newRowOf[row] = row;
  int next = FirstDataRow;
  // Every row of a merged block follows its first row.
  for (const TSortedBlock& block : Sorted) {
    const int last = std::min(rowCount - 1, block.Row + block.AddRows);
    for (int row = block.Row; row <= last; ++row) {
      if (newRowOf[row] < 0) newRowOf[row] = next++;
    }
  }
  // A row no sort cell reaches (a damaged store) still gets a place of its own.
  for (int& row : newRowOf) {
    if (row < 0) row = next++;
  }
  return newRowOf;
}

void TTabrix::MoveRowsTo(const std::vector<int>& NewRowOf, int FirstDataRow) {
  const int rowCount = static_cast<int>(NewRowOf.size());
  // Hidden rows stay hidden at their new places, so visible numbers before and after follow from
  // which absolute rows are hidden.
  std::vector<bool> hiddenBefore(rowCount, false);
  std::vector<bool> hiddenAfter(rowCount, false);
  for (int i = 0; i < GetUsedRows()->GetCount(); ++i) {
    const TTabrixCollectionItem* item = GetUsedRows()->GetItem(i);
    const int row = item->GetID();
    if (item->GetHidden() && row < rowCount) {
      hiddenBefore[row] = true;
      hiddenAfter[NewRowOf[row]] = true;
    }
  }
  std::vector<int> visibleAfter(rowCount, -1);
  for (int row = 0, visible = 0; row < rowCount; ++row) {
    if (!hiddenAfter[row]) visibleAfter[row] = visible++;
  }
  std::vector<int> newVisibleOf;
  for (int row = 0; row < rowCount; ++row) {
    if (!hiddenBefore[row]) newVisibleOf.push_back(visibleAfter[NewRowOf[row]]);
  }

  FSelection->PermuteRows(newVisibleOf);
  MutableGridLines(TGridAxis::Row).Permute(newVisibleOf);

  FUsedCells->PermuteID2(NewRowOf, FirstDataRow);
  for (int i = 0; i < GetUsedRows()->GetCount(); ++i) {
    TTabrixCollectionItem* item = GetUsedRows()->GetItem(i);
    if (item->GetID() >= FirstDataRow && item->GetID() < rowCount) item->SetID(NewRowOf[item->GetID()]);
  }
  GetUsedRows()->Sort();
  FUsedCells->CheckAllSpans(GetAbsoluteColCount() - 1, rowCount - 1, TGridAxis::Row);
}

bool TTabrix::Sort() {
  const int firstDataRow = GetAbsoluteFixedRows();
  if (GetAbsoluteRowCount() <= firstDataRow || FSortColumn < 0 || FSortColumn >= GetColCount()) return false;
  if (CheckEditorMode()) return false;
  if (!StartSort()) {
    CheckAlwaysShowEditor();
    return false;
  }
  TTabrixCell* current = nullptr;
  bool currentWasVisible = false;
  if (GetCol() >= 0 && GetRow() >= 0) {
    current = GetCells(GetCol(), GetRow());
    currentWasVisible = GetCol() >= FTopLeft.X && GetCol() < FTopLeft.X + TCustomGrid::GetVisibleColCount() &&
                        GetRow() >= FTopLeft.Y && GetRow() < FTopLeft.Y + GetVisibleRowCount();
  }

  std::vector<TTabrixCell*> cells = SortColumnCells(ColumnAbsoluteNumber(FSortColumn), firstDataRow);
  std::optional<std::vector<TSortedBlock>> sorted;
  if (!OnCompareCells) sorted = SortBlocksByKeys(cells, FSortDescending);
  if (!sorted) {
    QuickSortCells(cells, 0, static_cast<int>(cells.size()) - 1,
                   [this](TTabrixCell* a, TTabrixCell* b) { return CompareSortCells(a, b); });
    sorted = BlocksOf(cells);
  }
  MoveRowsTo(RowsInSortedOrder(*sorted, firstDataRow), firstDataRow);
  // Formulas keep their text and read whatever the sort put in their cells.
  Recalculate(nullptr);

  // The current cell follows its row; the view scrolls to it only if it was on screen.
  const bool redraw = FUpdateCount == 0 && GetVisible();
  if (redraw) Perform(WM_SETREDRAW, 0, 0);
  if (current != nullptr && current->GetStartCol() >= 0 && current->GetStartRow() >= 0) {
    const TSelectCellEvent selectCell = OnSelectCell;
    OnSelectCell = nullptr;
    TCustomGrid::MoveCurrent(current->GetStartCol(), current->GetStartRow(), true, currentWasVisible);
    OnSelectCell = selectCell;
  }
  CheckSelection();
  if (redraw) {
    Perform(WM_SETREDRAW, 1, 0);
    Invalidate();
  }
  EndSort();
  CheckAlwaysShowEditor();
  return true;
}
