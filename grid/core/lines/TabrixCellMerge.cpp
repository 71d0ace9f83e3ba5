// Spans, the visible extent of a merged cell, splitting, the height a cell needs and the
// repaint requests every cell setter uses.
#include <algorithm>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/lines/TabrixTextLooks.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "grid/model/TabrixCellProperties.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphic.h"

// ---------------------------------------------------------------- extent

int TTabrixCell::FirstVisibleOf(TGridAxis Axis, bool Last) const {
  TTabrix* grid = GetGrid();
  const bool rows = Axis == TGridAxis::Row;
  const int64_t first = rows ? GetID2() : GetID();
  const int64_t last = first + (rows ? GetSpan2() : GetSpan1());
  for (int64_t i = 0; i <= last - first; ++i) {
    const int absolute = static_cast<int>(Last ? last - i : first + i);
    const int visible = rows ? grid->RowVisibleNumber(absolute) : grid->ColumnVisibleNumber(absolute);
    if (visible >= 0) return visible;
  }
  return -1;
}

int TTabrixCell::GetStartCol() const { return FirstVisibleOf(TGridAxis::Col, false); }
int TTabrixCell::GetEndCol() const { return FirstVisibleOf(TGridAxis::Col, true); }
int TTabrixCell::GetStartRow() const { return FirstVisibleOf(TGridAxis::Row, false); }
int TTabrixCell::GetEndRow() const { return FirstVisibleOf(TGridAxis::Row, true); }

TTabrixColumn* TTabrixCell::GetStartingColumn() const { return GetGrid()->GetAbsoluteCols(GetID()); }
TTabrixColumn* TTabrixCell::GetEndingColumn() const { return GetGrid()->GetAbsoluteCols(GetID() + GetSpan1()); }
TTabrixRow* TTabrixCell::GetStartingRow() const { return GetGrid()->GetAbsoluteRows(GetID2()); }
TTabrixRow* TTabrixCell::GetEndingRow() const { return GetGrid()->GetAbsoluteRows(GetID2() + GetSpan2()); }

bool TTabrixCell::GetVisible() const {
  TTabrix* grid = GetGrid();
  auto anyShown = [](int First, int Span, auto Read) {
    for (int64_t i = 0; i <= Span; ++i) {
      const auto* item = Read(static_cast<int>(First + i));
      if (item == nullptr || item->GetVisible()) return true;
    }
    return false;
  };
  return anyShown(GetID(), GetSpan1(), [grid](int c) { return grid->ReadAbsoluteColumn(c); }) &&
         anyShown(GetID2(), GetSpan2(), [grid](int r) { return grid->ReadAbsoluteRow(r); });
}

// ---------------------------------------------------------------- spans

void TTabrixCell::SetAddCols(uint16_t Value) { SetSpan(TGridAxis::Col, Value); }
void TTabrixCell::SetAddRows(uint16_t Value) { SetSpan(TGridAxis::Row, Value); }

void TTabrixCell::SetSpan(TGridAxis Axis, uint16_t Value) {
  TTabrix* grid = GetGrid();
  const bool rows = Axis == TGridAxis::Row;
  auto store = [&] {
    if (rows) {
      SetSpanID2(Value);
    } else {
      SetSpanID1(Value);
    }
  };
  if (grid->IsLoading()) {
    store();
    return;
  }
  const int current = rows ? GetSpan2() : GetSpan1();
  const int64_t start = rows ? GetID2() : GetID();
  const int64_t count = rows ? grid->GetAbsoluteRowCount() : grid->GetAbsoluteColCount();
  if (Value == current || start + Value >= count) return;
  const int oldEnd = rows ? GetEndRow() : GetEndCol();
  const int lastOnScreen = rows ? grid->GetRowCount() - 1 : grid->GetColCount() - 1;
  // A shrinking merge uncovers positions that the old area painted over.
  Invalidate();
  store();
  if (ReadFOuterBorder() == nullptr) {
    Invalidate();
  } else if (oldEnd == lastOnScreen) {
    grid->Invalidate();
  } else {
    InvalidateAround();
  }
}

bool TTabrixCell::Split() {
  TTabrix* grid = GetGrid();
  if (!GetMerged() || grid->CheckEditorMode()) return false;
  const int endRow = GetEndRow();
  SetAddRows(0);
  SetAddCols(0);
  grid->CheckSelection();
  if (grid->GetUpdateCount() == 0) {
    bool changed = false;
    for (int row = std::max(0, GetStartRow()); row <= endRow; ++row) changed = grid->CheckedResizeRow(row) || changed;
    if (!changed) grid->Invalidate();
  }
  grid->Recalculate(nullptr);
  grid->CheckAlwaysShowEditor();
  return true;
}

void TTabrixCell::Unmerge() {
  SetAddCols(0);
  SetAddRows(0);
}

// ---------------------------------------------------------------- height

namespace {

// Whether the cell's attribute record holds anything its look is made of: a font, a format, word
// wrap, a button or an inner border of its own. A record holding only a formula, its marks, a hint
// or the application's data leaves the look to the column, as no record does.
bool HasOwnLook(const TTabrixCellProperties* Record) {
  return Record != nullptr && (Record->Font != nullptr || Record->FontUsed || !Record->Format.empty() ||
                               Record->WordWrap != 0 || Record->Button != 0 || Record->InnerBorder != nullptr);
}

// The looks the cell shares with the plain cells of its column while rows are fitted together;
// null outside such a fitting and for a cell of its own look (own settings, merged, in the editor).
TSharedTextLooks* SharedLooks(const TTabrixCell& Cell, const TTabrix& Grid, bool Editing) {
  TSharedTextLooks* shared = Grid.GetSharedTextLooks();
  if (shared == nullptr || Editing || HasOwnLook(Cell.GetProperties()) || Cell.GetMerged()) return nullptr;
  return shared;
}

// The look of the cell: the shared one when there is one, else (and for the first) what Own gives.
template <class TOwnLook>
TTextLook LookOf(const TTabrixCell& Cell, const TTabrix& Grid, TSharedTextLooks* Shared, TOwnLook Own) {
  if (Shared == nullptr) return Own();
  const int row = Cell.GetID2();
  const auto band = row == 0                            ? TSharedTextLooks::bdHeading
                    : row < Grid.GetAbsoluteFixedRows() ? TSharedTextLooks::bdFixed
                                                        : TSharedTextLooks::bdNormal;
  if (const TTextLook* look = Shared->Find(Cell.GetID(), band)) return *look;
  const TTextLook look = Own();
  Shared->Keep(Cell.GetID(), band, look);
  return look;
}

}  // namespace

int TTabrixCell::AvailableTextWidth(TTabrix* Grid) const {
  const int startCol = GetStartCol();
  const int endCol = GetEndCol();
  if (startCol < 0) return 0;
  int width = 0;
  for (int col = startCol; col <= endCol; ++col) width += Grid->GetColWidths(col);
  if (width == 0) return 0;
  width -= Grid->DisplayShiftLeft() + Grid->DisplayShiftRight();
  if (const TTabrixCellInnerBorder* border = MeasuredInnerBorder(Grid)) {
    width -= border->GetWidthLeft() + border->GetWidthRight();
  }
  const TTabrixOptions options = Grid->GetOptions();
  if (options.Contains(GetFixed() ? tbxoFixedVertLine : tbxoVertLine)) width -= Grid->ColumnGridLineWidth(endCol);
  return width;
}

// The editor covers an inner border unless it is told to keep it.
const TTabrixCellInnerBorder* TTabrixCell::MeasuredInnerBorder(TTabrix* Grid) const {
  const bool editing = Grid->GetEditorMode() && Grid->IsCurrentCell(this);
  if (editing && !Grid->GetEditorOptions().Contains(eoPreserveInnerBorders)) return nullptr;
  return ReadFInnerBorder();
}

int TTabrixCell::CalcHeight(TTabrix* Grid) {
  const bool editing = Grid->GetEditorMode() && Grid->IsCurrentCell(this);
  const bool richMode = Grid->GetRTFMode();
  TSharedTextLooks* shared = SharedLooks(*this, *Grid, editing);
  const TTextLook look = LookOf(*this, *Grid, shared, [&] {
    return TTextLook{AvailableTextWidth(Grid), GetWordWrap(), GetButton(), CalcFont(), GetFormat()};
  });
  const bool wraps = look.WordWrap && !look.Button;
  // A number as it reads is one line: unwrapped, its width cannot change the height, so its text
  // is neither made nor measured.
  const bool oneLine = !wraps && !editing && ShowsNumberAsItReads(look.Format);
  WideString ownText;
  WideString& text = shared != nullptr ? shared->TextRoom() : ownText;
  AnsiString richText;
  if (oneLine) {
    text.clear();
  } else if (!editing || !Grid->ReadOpenEditorText(text, richText)) {
    PlainTextInto(look.Format, text);
    if (richMode && look.Format.empty()) richText = GetRTF();
  }
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, u"\r\n") == 0) text += u' ';
  const int width = look.Width;
  if (width <= 0) return 0;
  int height = 0;
  if (oneLine || !text.empty() || !richText.empty()) {
    uint32_t flags = DT_NOPREFIX | DT_NOCLIP | DT_CALCRECT;
    if (wraps) flags |= DT_WORDBREAK | DT_EDITCONTROL;
    TCanvas* canvas = Grid->GetCanvas();
    if (!canvas->GetFont()->Equals(*look.Font)) canvas->GetFont()->Assign(look.Font);
    if (oneLine) {
      height = canvas->GetLineHeight();
    } else if (richText.empty()) {
      height = DrawTextHeight(canvas, text, width, flags);
    } else {
      TRect rect{0, 0, width, 0};
      height = Grid->MeasureRichTextHeight(Grid->GetRichEdit(), richText, look.Font, rect);
    }
    height += look.Button ? 6 : Grid->DisplayShiftTop() + Grid->DisplayShiftBottom();
  }
  if (!editing && !Grid->GetOptions().Contains(tbxoStretchImages)) height = WithPictureHeight(height);
  if (height == 0) return 0;
  if (const TTabrixCellInnerBorder* border = MeasuredInnerBorder(Grid)) {
    height += border->GetWidthTop() + border->GetWidthBottom();
  }
  const bool fixed = GetFixed();
  const auto lineBelow = [&] {
    return Grid->GetOptions().Contains(fixed ? tbxoFixedHorzLine : tbxoHorzLine) ? Grid->RowGridLineWidth(GetEndRow())
                                                                                 : 0;
  };
  return height + (shared != nullptr ? shared->LineBelow(GetID2(), fixed, lineBelow) : lineBelow());
}

int TTabrixCell::WithPictureHeight(int TextHeight) const {
  const TGraphic* graphic = GetGraphic();
  if (graphic == nullptr) return TextHeight;
  const TTextLayout text = GetTextLayout();
  const TTextLayout picture = GetGraphicLayout();
  const bool stacked = (text == tlTop && picture == tlBottom) || (text == tlBottom && picture == tlTop);
  if (TextHeight != 0 && stacked) return TextHeight + graphic->GetHeight();
  return std::max(TextHeight, graphic->GetHeight());
}

// ---------------------------------------------------------------- repainting

bool TTabrixCell::ShouldRepaint() const {
  TTabrix* grid = GetGrid();
  return grid->GetUpdateCount() == 0 && !grid->IsLoading() && GetVisible();
}

void TTabrixCell::Invalidate() {
  if (!ShouldRepaint()) return;
  GetGrid()->InvalidateGridCell(GetStartCol(), GetStartRow());
}

void TTabrixCell::ResizeOrInvalidate() {
  if (!ShouldRepaint()) return;
  TTabrix* grid = GetGrid();
  if (!grid->CheckedResizeRow(GetStartRow()) && grid->GetVisible()) Invalidate();
}

void TTabrixCell::InvalidateAround() {
  if (!ShouldRepaint()) return;
  TTabrix* grid = GetGrid();
  const int startCol = GetStartCol();
  const int endCol = GetEndCol();
  const int startRow = GetStartRow();
  const int endRow = GetEndRow();
  if (endRow == grid->GetRowCount() - 1 || endCol == grid->GetColCount() - 1) {
    grid->Invalidate();
    return;
  }
  for (int col = std::max(0, startCol - 1); col <= std::min(grid->GetColCount() - 1, endCol + 1); ++col) {
    for (int row = std::max(0, startRow - 1); row <= std::min(grid->GetRowCount() - 1, endRow + 1); ++row) {
      const bool inside = col >= startCol && col <= endCol && row >= startRow && row <= endRow;
      if (!inside) grid->InvalidateCell(col, row);
    }
  }
}
