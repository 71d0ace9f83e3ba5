/*
 * Implements the range handle over an in-memory sheet held by the worksheet: values, formulas,
 * formats, merges, sizes, hidden state, deletion and clipboard copy. Format reads go through
 * CollectStyle, which, for areas of more than one position, walks the distinct format records
 * returned by FormatRecords and folds their answers with TAnswer, so that any disagreement gives
 * Null. FormatRecords caches its list in the sheet data under the area and the sheet's
 * FormatChanges counter. Every format write goes through ApplyStyle, which raises that counter and
 * so voids the cache, and uses TStyleChange so that positions sharing one record end up sharing
 * one changed record. Font, Interior and Borders are thin wrappers over these two methods, and
 * Borders first splits its index into edge parts. Operations that touch every position call
 * CheckWalkable first.
 */
#include "platform/office/ExcelRange.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/office/ExcelAddress.h"
#include "platform/office/ExcelApplication.h"
#include "platform/office/ExcelShownText.h"
#include "platform/office/OleError.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"
#include "platform/system/VariantOps.h"

namespace {
// Answers of different Variant types never agree. Two Empty or two Null answers agree. Anything
// else falls back to the Variant comparison.
bool SameAnswer(const Variant& A, const Variant& B) {
  if (A.Type() != B.Type()) return false;
  // Answers held alike are equal, which tells most of them apart without a conversion.
  if (!VarIsArray(A) && VarSameRepresentation(A, B)) return true;
  return A.Type() == varEmpty || A.Type() == varNull || A == B;
}

// Gathers answers; the first disagreement turns the result into Null.
struct TAnswer {
  // Holds the first answer, or Null once answers disagree. It stays a default Variant when nothing
  // was added.
  Variant Value;
  // Separates "nothing added yet" from an added answer that happens to be Empty.
  bool Any = false;
  bool Mixed = false;
  void Add(const Variant& V) {
    // Once mixed, later answers cannot change the result, so callers read Mixed to stop walking
    // early. Adding 1, 1 and then 2 gives Null.
    if (Mixed) return;
    if (!Any) {
      Value = V;
      Any = true;
    } else if (!SameAnswer(Value, V)) {
      Mixed = true;
      Value = Variant::Null();
    }
  }
};

void CheckWalkable(const TExcelRange& R) {
  // The product is formed in long long, because rows times columns of a large area could overflow
  // int.
  long long count = static_cast<long long>(R.RowsCount()) * R.ColumnsCount();
  if (count > xl::MaxWalkedPositions) RaiseOleError("The range is too large for this operation");
}

// The format the server gives a General cell that receives a date: a time of day shows as a time,
// a date at midnight as a date, any other as both.
WideString DateFormatFor(double Date) {
  // The whole-day part is tested first. A value of 0.5 gives "h:mm:ss", 45000.0 gives "m/d/yyyy"
  // and 45000.25 gives "m/d/yyyy h:mm". A value of 0.0 counts as a time.
  if (std::floor(Date) == 0) return u"h:mm:ss";
  return Date == std::floor(Date) ? u"m/d/yyyy" : u"m/d/yyyy h:mm";
}
// The DateTime goes through SheetSerialOfDate and is wrapped again as a date Variant, so the cell
// keeps a date type.
Variant SheetDate(const Variant& Date) { return Variant::FromDateTime(SheetSerialOfDate(Date.AsDateTime())); }

// Turns typed text into a cell value. "'123" stays the text "123", "123" becomes the number 123,
// "=A1" comes back through Formula with an Empty value, and "" gives Empty. Formula is left
// untouched unless the text starts with "=".
Variant TextEntry(WideString Text, WideString& Formula) {
  // Text is taken by value, so erasing the apostrophe does not touch the caller's string.
  if (!Text.empty() && Text[0] == u'\'') return Variant(Text.erase(0, 1));
  if (!Text.empty() && Text[0] == u'=') {
    Formula = Text;
    return Variant();
  }
  double number;
  if (!Text.empty() && TryStrToFloat(Text, number)) return Variant(number);
  return Text.empty() ? Variant() : Variant(Text);
}
}  // namespace

TExcelRange::TExcelRange(TExcelWorksheet* ASheet, int ARow1, int ACol1, int ARow2, int ACol2)
    : FSheet(ASheet), FRow1(ARow1), FCol1(ACol1), FRow2(ARow2), FCol2(ACol2) {
  // The corners are put in order before the bounds are checked. Corners (5,3) and (2,1) become
  // rows 2 to 5 and columns 1 to 3.
  if (FRow1 > FRow2) std::swap(FRow1, FRow2);
  if (FCol1 > FCol2) std::swap(FCol1, FCol2);
  // Only the sheet's limits are checked, and an area outside them raises rather than being
  // clipped.
  if (FRow1 < 1 || FCol1 < 1 || FRow2 > xl::MaxRows || FCol2 > xl::MaxCols)
    RaiseOleError("The range lies outside the sheet");
}

// A range holds no cells of its own. Every access goes through the sheet, which is why handles are
// cheap to copy and return by value.
TExcelSheetData& TExcelRange::Data() const { return FSheet->Data(); }

TExcelFont TExcelRange::Font() const { return TExcelFont(*this); }
TExcelInterior TExcelRange::Interior() const { return TExcelInterior(*this); }
TExcelBorders TExcelRange::Borders(int Index) const { return TExcelBorders(*this, Index); }

namespace {
// The format records of an area's positions, each once, in the order of the first position holding
// it. Neighbouring positions mostly hold one record, and a sheet has few.
class TRecordList {
 public:
  void Add(const TExcelStyle& Style) {
    // Repeats of the record added just before are skipped at once, which covers the common run of
    // neighbours sharing a record.
    if (&Style == FLast) return;
    FLast = &Style;
    if (FList.size() < kListedOnly) {
      if (std::find(FList.begin(), FList.end(), &Style) != FList.end()) return;
    } else {
      // The set is filled from the list only the first time the list is full, so areas with few
      // records never build it.
      if (FSeen.empty()) FSeen.insert(FList.begin(), FList.end());
      if (!FSeen.insert(&Style).second) return;
    }
    // FList keeps the order in which records were first met, and FSeen only answers membership.
    FList.push_back(&Style);
  }
  std::vector<const TExcelStyle*> Take() { return std::move(FList); }

 private:
  // Up to this many records are looked for in the list; more in a set beside it.
  static constexpr size_t kListedOnly = 16;
  std::vector<const TExcelStyle*> FList;
  std::unordered_set<const TExcelStyle*> FSeen;
  const TExcelStyle* FLast = nullptr;
};

// Changes the formats of many positions so that positions holding one record before hold one
// changed record after: a range formatted at once keeps a record, not one per position.
class TStyleChange {
 public:
  // Only a reference to the change is kept, so the function must outlive this object, as it does
  // inside ApplyStyle.
  explicit TStyleChange(const std::function<void(TExcelStyle&)>& AChange) : FChange(AChange) {}
  void operator()(TSharedExcelStyle& Style) {
    // A record that reports itself unshared is edited directly, and no sharing bookkeeping is
    // needed.
    if (!Style.Shared()) return FChange(Style.Edit());
    // Neighbouring positions mostly held one record: the last one changed is tried first.
    if (&*Style != FLastHeld) {
      // Keyed by the old record's address. The first position holding that record copies it into
      // both halves of the pair and applies the change once to the second half. Later holders find
      // the entry and reuse it.
      auto [changed, added] = FChanged.try_emplace(&*Style, Style, Style);
      if (added) FChange(changed->second.second.Edit());
      FLastHeld = &*Style;
      FLastChanged = &changed->second.second;
    }
    // Assigning the changed record makes this position share it with every other position that
    // held the same old record. A hundred positions sharing record A therefore end up sharing one
    // changed A'.
    Style = *FLastChanged;
  }

 private:
  // A reference member: the object cannot be copied into a place that outlives the change.
  const std::function<void(TExcelStyle&)>& FChange;
  const TExcelStyle* FLastHeld = nullptr;
  const TSharedExcelStyle* FLastChanged = nullptr;
  // By the record a position held: that record, kept so that no other takes its address while the
  // change lasts, and the changed one.
  std::unordered_map<const TExcelStyle*, std::pair<TSharedExcelStyle, TSharedExcelStyle>> FChanged;
};
}  // namespace

const std::vector<const TExcelStyle*>& TExcelRange::FormatRecords() const {
  TExcelSheetData& d = Data();
  // The cached list is reused only for the same area with no format change since it was built.
  // ApplyStyle, Delete and a date written into a General cell all raise FormatChanges.
  if (d.KeptRecords && d.KeptRecords->Area == Area() && d.KeptRecords->FormatChanges == d.FormatChanges)
    return d.KeptRecords->Records;
  TRecordList records;
  if (WholeColumns()) {
    // Only for the whole sheet does the default record take part, beside every column that has its
    // own record.
    if (WholeRows()) records.Add(d.DefaultStyle);
    // For whole columns short of the whole sheet, each column's format stands for its positions
    // without a cell.
    for (int c = FCol1; c <= FCol2 && !WholeRows(); ++c) records.Add(d.ColumnStyle(c));
    for (auto& [Key, Column] : d.Columns)
      if (WholeRows() && Column.HasStyle) records.Add(Column.Style);
    VisitCellsIn(d.Cells, Area(), [&](const auto&, const TExcelCell& Cell) {
      records.Add(Cell.Style);
      return true;
    });
  } else {
    // Whole rows that are not whole columns take this walk and must pass the size check.
    CheckWalkable(*this);
    // The area's cells in their order; the positions between them, which hold no cell, show their
    // column's format. Position numbers count along the rows from the first.
    const long long width = ColumnsCount();
    // The first position not yet accounted for. The lambda relies on positions arriving in rising
    // order, since next only moves forward.
    long long next = 0;
    auto addEmptyUpTo = [&](long long Position) {
      // A run of empty positions as long as a row holds every column.
      const long long last = std::min(Position, next + width);
      // With width 3, next 1 and Position 10, last is min(10, 4) = 4, so positions 1, 2 and 3 add
      // the formats of columns FCol1+1, FCol1+2 and FCol1. Then next jumps to 10.
      for (; next < last; ++next) records.Add(d.ColumnStyle(FCol1 + static_cast<int>(next % width)));
      next = Position;
    };
    VisitCellsIn(d.Cells, Area(), [&](const std::pair<int, int>& Key, const TExcelCell& Cell) {
      // With FRow1 2, FCol1 2 and width 3, the cell (3,4) gets position 1×3 + 2 = 5.
      const long long position = ((Key.first - FRow1) * width) + (Key.second - FCol1);
      addEmptyUpTo(position);
      records.Add(Cell.Style);
      next = position + 1;
      return true;
    });
    // Accounts for the empty positions after the last cell. An area with no cells adds its column
    // formats here.
    addEmptyUpTo(width * RowsCount());
  }
  // The returned reference points into KeptRecords, so it stays valid only until the next rebuild
  // of that cache.
  d.KeptRecords = TExcelSheetData::TAreaRecords{Area(), d.FormatChanges, records.Take()};
  return d.KeptRecords->Records;
}

Variant TExcelRange::CollectStyle(const std::function<Variant(const TExcelStyle&)>& Read) const {
  // A single position outside whole columns reads its effective format directly, skipping both the
  // walk and the cache.
  if (FRow1 == FRow2 && FCol1 == FCol2 && !WholeColumns()) return Read(Data().EffectiveStyle(FRow1, FCol1));
  // Positions that hold one record answer alike.
  TAnswer answer;
  for (const TExcelStyle* record : FormatRecords()) {
    answer.Add(Read(*record));
    // The walk stops at the first disagreement, since the answer is then Null whatever follows.
    if (answer.Mixed) break;
  }
  return answer.Value;
}

void TExcelRange::ApplyStyle(const std::function<void(TExcelStyle&)>& Change) const {
  TExcelSheetData& d = Data();
  // Raising the counter first makes any cached record list stale, as the records are about to
  // change.
  ++d.FormatChanges;
  TStyleChange change(Change);
  if (WholeColumns() || WholeRows()) {
    if (WholeColumns() && WholeRows()) {
      // For the whole sheet the default record changes, along with every column that has its own
      // record and then every cell.
      change(d.DefaultStyle);
      for (auto& [Key, Column] : d.Columns)
        if (Column.HasStyle) change(Column.Style);
    } else if (WholeColumns()) {
      for (int c = FCol1; c <= FCol2; ++c) {
        // Each touched column gets its own record, copied from the default when it had none.
        // Positions in those columns that get a cell later then start from the changed format.
        TExcelColumnInfo& column = d.Columns[c];
        if (!column.HasStyle) column.Style = d.DefaultStyle;
        column.HasStyle = true;
        change(column.Style);
      }
    }
    VisitCellsIn(d.Cells, Area(), [&](const auto&, TExcelCell& Cell) {
      change(Cell.Style);
      return true;
    });
    return;
  }
  CheckWalkable(*this);
  // One position is edited through its own cell, with no sharing bookkeeping.
  if (FRow1 == FRow2 && FCol1 == FCol2) return Change(d.CellAt(FRow1, FCol1).Style.Edit());
  // Every position gets a cell, and Added marks the ones created now.
  d.Cells.VisitAreaAdding(FRow1, FCol1, FRow2, FCol2, [&](TExcelCellStore::TEntry& Entry, bool Added) {
    // A position without a cell showed its column's format.
    if (Added) Entry.Cell.Style = d.ColumnStyle(Entry.Key.second);
    change(Entry.Cell.Style);
  });
}

// ---- content

Variant TExcelRange::GetValue() const {
  if (FRow1 == FRow2 && FCol1 == FCol2) {
    const TExcelCell* cell = Data().FindCell(FRow1, FCol1);
    // A position without a cell reads as an empty Variant.
    return cell ? cell->Value : Variant();
  }
  CheckWalkable(*this);
  // The positions without a cell stay empty.
  std::vector<Variant> values(static_cast<size_t>(RowsCount()) * ColumnsCount());
  VisitCellsIn(Data().Cells, Area(), [&](const std::pair<int, int>& Key, const TExcelCell& Cell) {
    // The index is (row - FRow1) × width + (col - FCol1), matching the row order of the returned
    // array.
    values[(static_cast<size_t>(Key.first - FRow1) * ColumnsCount()) + (Key.second - FCol1)] = Cell.Value;
    return true;
  });
  return VarArrayOf(0, std::move(values));
}

void TExcelRange::SetValue(const Variant& Value) {
  CheckWalkable(*this);
  for (int r = FRow1; r <= FRow2; ++r)
    for (int c = FCol1; c <= FCol2; ++c) {
      TExcelCell& cell = Data().CellAt(r, c);
      // Formulas are cleared before each write, so no old formula outlives the new value.
      cell.ClearFormulas();
      if (Value.Type() == varOleStr || Value.Type() == varString) {
        WideString formula;
        cell.Value = TextEntry(Value.AsWideString(), formula);
        // A formula text leaves the value Empty and keeps the formula instead.
        if (!formula.empty()) cell.SetFormula(formula);
      } else if (Value.Type() == varDate) {
        cell.Value = SheetDate(Value);
        // Only a General format is replaced, and per cell. The counter is raised because the
        // cell's record changed outside ApplyStyle.
        if (cell.Style->NumberFormat == u"General") {
          cell.Style.Edit().NumberFormat = DateFormatFor(Value.AsDateTime());
          ++Data().FormatChanges;
        }
      } else
        cell.Value = Value;
    }
}

void TExcelRange::SetLiteralText(const WideString& Value) {
  CheckWalkable(*this);
  // One text Variant is built once and assigned to every position. It never goes through
  // TextEntry.
  const Variant text(Value);
  for (int r = FRow1; r <= FRow2; ++r)
    for (int c = FCol1; c <= FCol2; ++c) {
      TExcelCell& cell = Data().CellAt(r, c);
      cell.ClearFormulas();
      cell.Value = text;
    }
}

Variant TExcelRange::GetFormula() const {
  auto formulaOf = [](const TExcelCell& Cell) {
    // A cell's own formula wins. An error value shows its error text, and any other value shows
    // its text, with "" for Empty.
    if (!Cell.Formula().empty()) return Variant(Cell.Formula());
    if (Cell.Value.Type() == varError) return Variant(ExcelErrorText(Cell.Value.ErrorCode()));
    return Variant(VarIsEmpty(Cell.Value) ? WideString() : Cell.Value.AsWideString());
  };
  if (FRow1 == FRow2 && FCol1 == FCol2) {
    const TExcelCell* cell = Data().FindCell(FRow1, FCol1);
    return cell ? formulaOf(*cell) : Variant(WideString());
  }
  CheckWalkable(*this);
  // A position without a cell has an empty formula.
  std::vector<Variant> formulas(static_cast<size_t>(RowsCount()) * ColumnsCount(), Variant(WideString()));
  VisitCellsIn(Data().Cells, Area(), [&](const std::pair<int, int>& Key, const TExcelCell& Cell) {
    formulas[(static_cast<size_t>(Key.first - FRow1) * ColumnsCount()) + (Key.second - FCol1)] = formulaOf(Cell);
    return true;
  });
  return VarArrayOf(0, std::move(formulas));
}

Variant TExcelRange::GetHasFormula() const {
  TAnswer answer;
  long long cells = 0;
  // The visitor returns false once the answer is mixed, ending the walk early.
  VisitCellsIn(Data().Cells, Area(), [&](const auto&, const TExcelCell& Cell) {
    ++cells;
    answer.Add(Variant(!Cell.Formula().empty() || !Cell.Shared().Formula.empty()));
    return !answer.Mixed;
  });
  // A position without a cell holds no formula.
  if (cells < static_cast<long long>(RowsCount()) * ColumnsCount()) answer.Add(Variant(false));
  return answer.Value;
}

bool TExcelRange::GetSharedFormula(TExcelSharedFormula& Shared) const {
  // Only the first cell is looked at, whatever the area's size.
  const TExcelCell* cell = Data().FindCell(FRow1, FCol1);
  if (!cell || cell->Shared().Formula.empty()) return false;
  Shared = cell->Shared();
  return true;
}

void TExcelRange::SetFormula(const WideString& Value, const Variant& Result) {
  // Text not starting with "=" is written as a value through TextEntry. An empty text therefore
  // empties the cells.
  if (Value.empty() || Value[0] != u'=') return SetValue(Variant(Value));
  CheckWalkable(*this);
  for (int r = FRow1; r <= FRow2; ++r)
    for (int c = FCol1; c <= FCol2; ++c) {
      TExcelCell& cell = Data().CellAt(r, c);
      cell.ClearFormulas();
      cell.SetFormula(Value);
      // A date result is stored as a sheet serial, as in SetValue, but the number format is left
      // alone here.
      cell.Value = Result.Type() == varDate ? SheetDate(Result) : Result;
    }
}

WideString TExcelRange::GetText() const {
  const TExcelCell* cell = Data().FindCell(FRow1, FCol1);
  // Only the first cell counts. A position without a cell shows "" whatever its column's format.
  return cell ? ExcelShownText(cell->Value, cell->Style->NumberFormat) : WideString();
}

Variant TExcelRange::GetNumberFormat() const {
  return CollectStyle([](const TExcelStyle& S) { return Variant(S.NumberFormat); });
}

void TExcelRange::SetNumberFormat(const WideString& Value) {
  ApplyStyle([&](TExcelStyle& S) { S.NumberFormat = Value; });
}

void TExcelRange::AddComment(const WideString& Text) {
  TExcelCell& cell = Data().CellAt(FRow1, FCol1);
  // Raises rather than replacing an existing comment.
  if (cell.HasComment()) RaiseOleError("The cell already has a comment");
  cell.SetComment(Text);
}

bool TExcelRange::GetComment(WideString& Text) const {
  const TExcelCell* cell = Data().FindCell(FRow1, FCol1);
  if (!cell || !cell->HasComment()) return false;
  Text = cell->Comment();
  return true;
}

// ---- format

Variant TExcelRange::GetHorizontalAlignment() const {
  return CollectStyle([](const TExcelStyle& S) { return Variant(S.HorizontalAlignment); });
}
void TExcelRange::SetHorizontalAlignment(int Value) {
  ApplyStyle([&](TExcelStyle& S) { S.HorizontalAlignment = Value; });
}
Variant TExcelRange::GetVerticalAlignment() const {
  return CollectStyle([](const TExcelStyle& S) { return Variant(S.VerticalAlignment); });
}
void TExcelRange::SetVerticalAlignment(int Value) {
  ApplyStyle([&](TExcelStyle& S) { S.VerticalAlignment = Value; });
}
Variant TExcelRange::GetWrapText() const {
  return CollectStyle([](const TExcelStyle& S) { return Variant(S.WrapText); });
}
void TExcelRange::SetWrapText(bool Value) {
  ApplyStyle([&](TExcelStyle& S) { S.WrapText = Value; });
}
void TExcelRange::SetShrinkToFit(bool Value) {
  ApplyStyle([&](TExcelStyle& S) { S.ShrinkToFit = Value; });
}

void TExcelRange::BorderAround(const Variant& LineStyle, const Variant& Weight, const Variant&, const Variant& Color) {
  // ColorIndex is ignored, and an omitted Color gives 0.
  int style = IsEmptyParam(LineStyle) ? xl::Continuous : LineStyle.AsInteger();
  int w = IsEmptyParam(Weight) ? xl::Thin : Weight.AsInteger();
  int rgb = IsEmptyParam(Color) ? 0 : Color.AsInteger();
  // Indices 7 to 10 are the four outer edges. Each edge is set by three separate writes, each its
  // own ApplyStyle pass.
  for (int index = 7; index <= 10; ++index) {
    TExcelBorders edge = Borders(index);
    edge.SetLineStyle(style);
    edge.SetWeight(w);
    edge.SetColor(rgb);
  }
}

// ---- merging

Variant TExcelRange::GetMergeCells() const {
  TAnswer answer;
  // For whole columns or rows, any merge touching the area gives Null without checking each
  // position, and no touching merge gives false.
  if (WholeColumns() || WholeRows()) {
    for (const TExcelArea& area : Data().Merges)
      if (area.Col2 >= FCol1 && area.Col1 <= FCol2 && area.Row2 >= FRow1 && area.Row1 <= FRow2) return Variant::Null();
    return Variant(false);
  }
  CheckWalkable(*this);
  // Without a merged area over the area every position answers false.
  if (std::none_of(Data().Merges.begin(), Data().Merges.end(), [&](const TExcelArea& A) { return A.Overlaps(Area()); }))
    return Variant(false);
  // Each position reports whether a merge covers it, and the walk stops once the answers disagree.
  for (int r = FRow1; r <= FRow2 && !answer.Mixed; ++r)
    for (int c = FCol1; c <= FCol2 && !answer.Mixed; ++c) answer.Add(Variant(Data().MergeAreaOf(r, c) != nullptr));
  return answer.Value;
}

// The Across flag is ignored.
void TExcelRange::Merge(bool) {
  TExcelSheetData& d = Data();
  TExcelArea area{FRow1, FCol1, FRow2, FCol2};
  // Overlapping merges are removed first, so merged areas never overlap. A single cell is only
  // unmerged.
  std::erase_if(d.Merges, [&](const TExcelArea& A) { return A.Overlaps(area); });
  if (FRow1 == FRow2 && FCol1 == FCol2) return;
  d.Merges.push_back(area);
  // Only the top-left cell keeps its content.
  VisitCellsIn(d.Cells, area, [&](const std::pair<int, int>& Key, TExcelCell& Cell) {
    if (Key != std::make_pair(FRow1, FCol1)) {
      Cell.Value = Variant();
      Cell.ClearFormulas();
    }
    return true;
  });
}

TExcelRange TExcelRange::MergeArea() const {
  // The merge covering the first cell, or else the first cell alone.
  const TExcelArea* area = Data().MergeAreaOf(FRow1, FCol1);
  return area ? TExcelRange(FSheet, area->Row1, area->Col1, area->Row2, area->Col2)
              : TExcelRange(FSheet, FRow1, FCol1, FRow1, FCol1);
}

WideString TExcelRange::Address(bool RowAbsolute, bool ColumnAbsolute) const {
  auto reference = [&](int R, int C) {
    WideString text;
    // Whole rows omit the column letters and whole columns omit the row numbers. Row 3 gives
    // "$3:$3", columns B to C give "$B:$C", and the whole sheet keeps letters only.
    if (!WholeRows() || WholeColumns()) text += (ColumnAbsolute ? u"$" : u"") + ExcelColumnLetters(C);
    if (!WholeColumns()) text += (RowAbsolute ? u"$" : u"") + AnsiToWide(std::to_string(R));
    return text;
  };
  WideString first = reference(FRow1, FCol1);
  // With RowAbsolute false, B2:C3 gives "$B2:$C3", and a single cell gives one reference.
  if (FRow1 == FRow2 && FCol1 == FCol2) return first;
  return first + u":" + reference(FRow2, FCol2);
}

// ---- sizes and places

Variant TExcelRange::GetColumnWidth() const {
  TAnswer answer;
  for (int c = FCol1; c <= FCol2 && !answer.Mixed; ++c)
    answer.Add(Variant(Data().ColumnHidden(c) ? 0.0 : Data().ColumnWidthChars(c)));
  return answer.Value;
}

void TExcelRange::SetColumnWidth(double Value) {
  if (Value < 0 || Value > xl::MaxColumnWidthChars) RaiseOleError("Unable to set the ColumnWidth property");
  // Column entries are created as needed, and one loop runs over the area's columns.
  for (int c = FCol1; c <= FCol2; ++c) Data().Columns[c].Width = Value;
}

double TExcelRange::GetWidth() const {
  double sum = 0;
  // Each column adds its shown width in points.
  for (int c = FCol1; c <= FCol2; ++c) sum += Data().ShownColumnPoints(c);
  return sum;
}

namespace {
// Hidden rows take no room.
double RowsHeight(const TExcelSheetData& D, int Row1, int Row2) {
  // Starts as if every row had the default height, then corrects only the rows the sheet keeps
  // entries for, so the cost follows those rows. Rows 1 to 10 at default 15, with row 4 shown at
  // 30, give 150 + 15 = 165.
  double sum = (Row2 - Row1 + 1) * D.DefaultRowHeight;
  for (auto row = D.Rows.lower_bound(Row1); row != D.Rows.end() && row->first <= Row2; ++row)
    sum += D.ShownRowPoints(row->second) - D.DefaultRowHeight;
  return sum;
}
}  // namespace

double TExcelRange::GetHeight() const { return RowsHeight(Data(), FRow1, FRow2); }

double TExcelRange::GetLeft() const { return Data().ColumnLeft(FCol1); }

double TExcelRange::GetTop() const { return Data().RowTop(FRow1); }

Variant TExcelRange::GetRowHeight() const {
  TAnswer answer;
  int explicitCount = 0;
  // A hidden row answers 0, as the server's does. Only the area's own rows are looked at, so
  // that asking row by row costs no more than the rows have.
  const auto& rows = Data().Rows;
  for (auto row = rows.lower_bound(FRow1); row != rows.end() && row->first <= FRow2; ++row)
    if (row->second.Height >= 0 || row->second.Hidden) {
      answer.Add(Variant(Data().ShownRowPoints(row->second)));
      ++explicitCount;
    }
  // The default height is added once for all the remaining rows. For rows 1 to 3 with only row 2
  // at 20, the answers are 20 and then the default, giving Null unless the two are equal.
  if (explicitCount < RowsCount()) answer.Add(Variant(Data().DefaultRowHeight));
  return answer.Value;
}

void TExcelRange::SetRowHeight(double Value) {
  if (Value < 0 || Value > xl::MaxRowHeight) RaiseOleError("Unable to set the RowHeight property");
  TExcelSheetData& d = Data();
  // Rows 1 to MaxRows set the default height, and every kept row's height goes back to -1, so it
  // follows the default. Hidden flags stay.
  if (FRow1 == 1 && FRow2 == xl::MaxRows) {
    d.DefaultRowHeight = Value;
    for (auto& [Row, Info] : d.Rows) Info.Height = -1;
    return;
  }
  // Heights are kept per row, so only the row count is checked, through a one-column area.
  CheckWalkable(TExcelRange(FSheet, FRow1, 1, FRow2, 1));
  for (int r = FRow1; r <= FRow2; ++r) d.Rows[r].Height = Value;
}

Variant TExcelRange::GetHidden() const {
  TAnswer answer;
  // The whole sheet is whole columns too, so it answers by column.
  if (WholeColumns()) {
    for (int c = FCol1; c <= FCol2 && !answer.Mixed; ++c) answer.Add(Variant(Data().ColumnHidden(c)));
  } else if (WholeRows()) {
    // Only the rows the sheet keeps facts of can be hidden: the others answer false.
    const auto& rows = Data().Rows;
    int kept = 0;
    // The count of visited rows also stops short after an early stop, but adding false to a mixed
    // answer changes nothing.
    for (auto row = rows.lower_bound(FRow1); row != rows.end() && row->first <= FRow2 && !answer.Mixed; ++row, ++kept)
      answer.Add(Variant(row->second.Hidden));
    // Any row without an entry is visible, so one false stands for all of them.
    if (kept < RowsCount()) answer.Add(Variant(false));
  } else {
    RaiseOleError("Unable to get the Hidden property");
  }
  return answer.Value;
}

void TExcelRange::SetHidden(bool Value) {
  // The whole sheet sets its columns hidden, not its rows.
  if (WholeColumns())
    for (int c = FCol1; c <= FCol2; ++c) Data().Columns[c].Hidden = Value;
  else if (WholeRows())
    for (int r = FRow1; r <= FRow2; ++r) Data().Rows[r].Hidden = Value;
  else
    RaiseOleError("Unable to set the Hidden property");
}

// ---- parts, structure, clipboard

TExcelRange TExcelRange::Columns(int Index) const {
  // Index counts from 1 within the area. The result may lie beyond the area, and only the sheet's
  // bounds are checked.
  return TExcelRange(FSheet, FRow1, FCol1 + Index - 1, FRow2, FCol1 + Index - 1);
}
TExcelRange TExcelRange::Rows(int Index) const {
  return TExcelRange(FSheet, FRow1 + Index - 1, FCol1, FRow1 + Index - 1, FCol2);
}
TExcelRange TExcelRange::EntireRow() const { return TExcelRange(FSheet, FRow1, 1, FRow2, xl::MaxCols); }
TExcelRange TExcelRange::EntireColumn() const { return TExcelRange(FSheet, 1, FCol1, xl::MaxRows, FCol2); }

namespace {
// Drops the records of the lines First to Last and moves those after them back by as many, each
// record's node kept.
template <typename TInfo>
void DeleteLines(std::map<int, TInfo>& Lines, int First, int Last) {
  // Removes every entry keyed from First to Last.
  Lines.erase(Lines.lower_bound(First), Lines.upper_bound(Last));
  for (auto line = Lines.upper_bound(Last); line != Lines.end();) {
    // The iterator is advanced before the extract so that it stays valid. Each key drops by the
    // count of deleted lines, so deleting 3 to 4 moves key 7 to 5. Order is kept, and the next
    // node is a correct insertion hint.
    auto node = Lines.extract(line++);
    node.key() -= Last - First + 1;
    Lines.insert(line, std::move(node));
  }
}
}  // namespace

void TExcelRange::Delete() {
  TExcelSheetData& d = Data();
  // Records move between positions, so the cached record lists are voided.
  ++d.FormatChanges;
  // An area at least as tall as wide shifts left, so 3×2 goes left and 2×3 goes up. Whole columns
  // go left and whole rows go up.
  bool shiftLeft = WholeColumns() || (!WholeRows() && RowsCount() >= ColumnsCount());
  TExcelArea area{FRow1, FCol1, FRow2, FCol2};
  // The cells that would close the gap; without any, as at the sheet's end, the area's cells only go.
  const TExcelArea closing =
      shiftLeft ? TExcelArea{FRow1, FCol2 + 1, FRow2, xl::MaxCols} : TExcelArea{FRow2 + 1, FCol1, xl::MaxRows, FCol2};
  // With no cells in the closing area, erasing the area's cells is enough and nothing needs new
  // keys.
  if (!d.Cells.AnyIn(closing.Row1, closing.Col1, closing.Row2, closing.Col2)) {
    d.Cells.EraseArea(FRow1, FCol1, FRow2, FCol2);
  } else {
    d.Cells.Rekey([&](int R, int C) -> std::optional<std::pair<int, int>> {
      // Cells inside the area go. Cells in the same rows to the right move left by its width, or
      // cells in the same columns below move up by its height.
      if (area.Contains(R, C)) return std::nullopt;
      if (shiftLeft && R >= FRow1 && R <= FRow2 && C > FCol2) C -= ColumnsCount();
      if (!shiftLeft && C >= FCol1 && C <= FCol2 && R > FRow2) R -= RowsCount();
      return std::make_pair(R, C);
    });
  }
  // Only merged areas lying wholly inside the deleted area are dropped.
  std::erase_if(d.Merges,
                [&](const TExcelArea& A) { return area.Contains(A.Row1, A.Col1) && area.Contains(A.Row2, A.Col2); });
  // Column or row entries shift only when whole columns or whole rows are deleted, and the whole
  // sheet counts as whole columns.
  if (WholeColumns() && shiftLeft)
    DeleteLines(d.Columns, FCol1, FCol2);
  else if (WholeRows())
    DeleteLines(d.Rows, FRow1, FRow2);
}

void TExcelRange::Select() {}

void TExcelRange::Copy() const {
  CheckWalkable(*this);
  QString text;
  for (int r = FRow1; r <= FRow2; ++r) {
    for (int c = FCol1; c <= FCol2; ++c) {
      if (c > FCol1) text += '\t';
      // Each position reads its shown text through a one-cell range. A 2×2 area of a, b, c, d
      // gives "a\tb\r\nc\td\r\n".
      text += QString::fromStdU16String(TExcelRange(FSheet, r, c, r, c).GetText());
    }
    text += "\r\n";
  }
  // Without a running Qt GUI application the text is built and then dropped.
  if (QGuiApplication::instance()) QGuiApplication::clipboard()->setText(text);
}

// ---- Font, Interior, Borders

TExcelFont::TExcelFont(const TExcelRange& ARange) : FRange(ARange) {}
Variant TExcelFont::GetName() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.FontName); });
}
void TExcelFont::SetName(const AnsiString& Value) {
  FRange.ApplyStyle([&](TExcelStyle& S) { S.FontName = Value; });
}
Variant TExcelFont::GetSize() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.FontSize); });
}
void TExcelFont::SetSize(double Value) {
  // The size is checked before any position changes.
  if (Value < 1 || Value > xl::MaxFontSize) RaiseOleError("Unable to set the Size property of the Font class");
  FRange.ApplyStyle([&](TExcelStyle& S) { S.FontSize = Value; });
}
Variant TExcelFont::GetColor() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.FontColor); });
}
void TExcelFont::SetColor(int Value) {
  // The colour is masked with ColorMask before being stored.
  FRange.ApplyStyle([&](TExcelStyle& S) { S.FontColor = Value & xl::ColorMask; });
}
Variant TExcelFont::GetBold() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.Bold); });
}
void TExcelFont::SetBold(bool Value) {
  FRange.ApplyStyle([&](TExcelStyle& S) { S.Bold = Value; });
}
Variant TExcelFont::GetItalic() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.Italic); });
}
void TExcelFont::SetItalic(bool Value) {
  FRange.ApplyStyle([&](TExcelStyle& S) { S.Italic = Value; });
}
Variant TExcelFont::GetUnderline() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.Underline); });
}
void TExcelFont::SetUnderline(const Variant& Value) {
  // A boolean chooses single underline or none, and any other type is read as an underline style
  // number.
  int style = Value.Type() == varBoolean ? (Value.AsBoolean() ? xl::UnderlineSingle : xl::None) : Value.AsInteger();
  FRange.ApplyStyle([&](TExcelStyle& S) { S.Underline = style; });
}
Variant TExcelFont::GetStrikethrough() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.StrikeThrough); });
}
void TExcelFont::SetStrikethrough(bool Value) {
  FRange.ApplyStyle([&](TExcelStyle& S) { S.StrikeThrough = Value; });
}

TExcelInterior::TExcelInterior(const TExcelRange& ARange) : FRange(ARange) {}
Variant TExcelInterior::GetColor() const {
  // A negative fill colour means no fill, which reads as white.
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.FillColor < 0 ? clWhite : S.FillColor); });
}
void TExcelInterior::SetColor(int Value) {
  FRange.ApplyStyle([&](TExcelStyle& S) { S.FillColor = Value & xl::ColorMask; });
}
Variant TExcelInterior::GetColorIndex() const {
  // Reads xl::None without a fill and 1 with one.
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.FillColor < 0 ? xl::None : 1); });
}

TExcelBorders::TExcelBorders(const TExcelRange& ARange, int AIndex) : FRange(ARange), FIndex(AIndex) {
  // Index 0 stands for every side. Other indices must lie from EdgeLeft to InsideHorizontal.
  if (FIndex != 0 && (FIndex < xl::EdgeLeft || FIndex > xl::InsideHorizontal))
    RaiseOleError("Unable to get the Item property of the Borders class");
}

namespace {
// An area and the sides of its cells that a border index stands for there.
struct TEdgePart {
  // The corners of the part.
  int Row1, Col1, Row2, Col2;
  // The sides of each cell in the part.
  std::vector<TExcelEdge> Edges;
};

// The cells and sides a border index stands for; inside lines touch both neighbours. The parts do
// not overlap, so that each position is walked once: the four edges of every cell are one walk
// over the area, and the cells between the first and last column (row) carry an inside line on
// both sides.
std::vector<TEdgePart> EdgeParts(const TExcelRange& R, int Index) {
  int r1 = R.Row1(), c1 = R.Col1(), r2 = R.Row2(), c2 = R.Col2();
  switch (Index) {
    // The left edge is the left side of the first column's cells. The other outer edges follow the
    // same pattern.
    case xl::EdgeLeft: return {{r1, c1, r2, c1, {xeLeft}}};
    case xl::EdgeTop: return {{r1, c1, r1, c2, {xeTop}}};
    case xl::EdgeBottom: return {{r2, c1, r2, c2, {xeBottom}}};
    case xl::EdgeRight: return {{r1, c2, r2, c2, {xeRight}}};
    case xl::InsideVertical: {
      if (c1 == c2) return {};
      // For columns 2 to 5, column 2 takes the right side, column 5 the left, and columns 3 to 4
      // both. Two columns have no middle part.
      std::vector<TEdgePart> parts{{r1, c1, r2, c1, {xeRight}}, {r1, c2, r2, c2, {xeLeft}}};
      if (c2 - c1 > 1) parts.push_back({r1, c1 + 1, r2, c2 - 1, {xeLeft, xeRight}});
      return parts;
    }
    case xl::InsideHorizontal: {
      if (r1 == r2) return {};
      std::vector<TEdgePart> parts{{r1, c1, r1, c2, {xeBottom}}, {r2, c1, r2, c2, {xeTop}}};
      if (r2 - r1 > 1) parts.push_back({r1 + 1, c1, r2 - 1, c2, {xeTop, xeBottom}});
      return parts;
    }
    // Index 0 covers all four sides of every cell, inside lines included.
    default: return {{r1, c1, r2, c2, {xeLeft, xeTop, xeBottom, xeRight}}};
  }
}
}  // namespace

Variant TExcelBorders::Get(const std::function<Variant(const TExcelBorderLine&)>& Read) const {
  TAnswer answer;
  for (const TEdgePart& part : EdgeParts(FRange, FIndex)) {
    TExcelRange area(FRange.GetSheet(), part.Row1, part.Col1, part.Row2, part.Col2);
    // A cell whose sides differ answers Null, which no side answers, so that the area is mixed.
    answer.Add(area.CollectStyle([&](const TExcelStyle& S) {
      TAnswer sides;
      for (TExcelEdge edge : part.Edges) sides.Add(Read(S.Borders[edge]));
      return sides.Value;
    }));
  }
  // An index with no parts, such as an inside line of one column, answers what an untouched border
  // line reads.
  return answer.Any ? answer.Value : Read(TExcelBorderLine());
}

void TExcelBorders::Put(const std::function<void(TExcelBorderLine&)>& Change) const {
  // Each part is a separate ApplyStyle, so FormatChanges rises once per part.
  for (const TEdgePart& part : EdgeParts(FRange, FIndex)) {
    TExcelRange area(FRange.GetSheet(), part.Row1, part.Col1, part.Row2, part.Col2);
    area.ApplyStyle([&](TExcelStyle& S) {
      for (TExcelEdge edge : part.Edges) Change(S.Borders[edge]);
    });
  }
}

Variant TExcelBorders::GetLineStyle() const {
  // A line that is not drawn answers xl::None, whatever style it stores.
  return Get([](const TExcelBorderLine& L) { return Variant(L.Drawn() ? L.LineStyle : xl::None); });
}
void TExcelBorders::SetLineStyle(int Value) {
  Put([&](TExcelBorderLine& L) { L.LineStyle = Value; });
}
Variant TExcelBorders::GetWeight() const {
  return Get([](const TExcelBorderLine& L) { return Variant(L.Weight); });
}
void TExcelBorders::SetWeight(int Value) {
  Put([&](TExcelBorderLine& L) {
    L.Weight = Value;
    // Giving an undrawn line a weight also makes it continuous.
    if (!L.Drawn()) L.LineStyle = xl::Continuous;
  });
}
Variant TExcelBorders::GetColor() const {
  return Get([](const TExcelBorderLine& L) { return Variant(L.Color); });
}
void TExcelBorders::SetColor(int Value) {
  Put([&](TExcelBorderLine& L) {
    L.Color = Value & xl::ColorMask;
    // Only a line style of 0 turns continuous when a colour is set.
    if (L.LineStyle == 0) L.LineStyle = xl::Continuous;
  });
}
