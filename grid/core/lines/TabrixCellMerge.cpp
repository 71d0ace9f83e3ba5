// Spans, the visible extent of a merged cell, splitting, the height a cell needs and the
// repaint requests every cell setter uses.
#include <algorithm>
#include <cstdint>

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
#include "platform/system/NumberFormat.h"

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

// Room above and below the text of a button.
constexpr int kButtonTextPadding = 6;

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

// The canvas, its font set to Font.
TCanvas* InFont(TCanvas* Canvas, TFont* Font) {
  if (!Canvas->GetFont()->Equals(*Font)) Canvas->GetFont()->Assign(Font);
  return Canvas;
}

// The height of Text in Look on the canvas, of RichText instead when there is some; -1 when there
// is neither. Up to Enough as DrawTextHeight takes it.
int TextHeight(TTabrix& Grid, TCanvas* Canvas, const TTextLook& Look, WideString& Text, const AnsiString& RichText,
               int Enough) {
  // A last line break starts an empty line, which counts.
  if (Text.size() >= 2 && Text.compare(Text.size() - 2, 2, u"\r\n") == 0) Text += u' ';
  if (Text.empty() && RichText.empty()) return -1;
  InFont(Canvas, Look.Font);
  if (!RichText.empty()) {
    TRect rect{0, 0, Look.Width, 0};
    return Grid.MeasureRichTextHeight(Grid.GetRichEdit(), RichText, Look.Font, rect);
  }
  uint32_t flags = DT_NOPREFIX | DT_NOCLIP | DT_CALCRECT;
  if (Look.WordWrap && !Look.Button) flags |= DT_WORDBREAK | DT_EDITCONTROL;
  return DrawTextHeight(Canvas, Text, Look.Width, flags, Enough);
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

int TTabrixCell::CalcHeight(TTabrix* Grid) { return CalcHeightBeyond(Grid, 0); }

int TTabrixCell::CalcHeightBeyond(TTabrix* Grid, int Reached) {
  const bool editing = Grid->GetEditorMode() && Grid->IsCurrentCell(this);
  const bool richMode = Grid->GetRTFMode();
  TSharedTextLooks* shared = SharedLooks(*this, *Grid, editing);
  const TTextLook look = LookOf(*this, *Grid, shared, [&] {
    return TTextLook{AvailableTextWidth(Grid), GetWordWrap(), GetButton(), CalcFont(), GetFormat()};
  });
  const int width = look.Width;
  if (width <= 0) return 0;
  const bool wraps = look.WordWrap && !look.Button;
  const bool number = !editing && ShowsNumberAsItReads(look.Format);
  const bool withPicture = !editing && !Grid->GetOptions().Contains(tbxoStretchImages);
  const TTabrixCellInnerBorder* border = MeasuredInnerBorder(Grid);
  const int borderHeight = border != nullptr ? border->GetWidthTop() + border->GetWidthBottom() : 0;
  const bool fixed = GetFixed();
  const auto lineBelow = [&] {
    const auto measure = [&] {
      return Grid->GetOptions().Contains(fixed ? tbxoFixedHorzLine : tbxoHorzLine) ? Grid->RowGridLineWidth(GetEndRow())
                                                                                   : 0;
    };
    return shared != nullptr ? shared->LineBelow(GetID2(), fixed, measure) : measure();
  };
  const int padding = look.Button ? kButtonTextPadding : Grid->DisplayShiftTop() + Grid->DisplayShiftBottom();
  // The height the text may take without making the row taller than Reached. Every height added
  // to the text's grows with it; a picture's may not, so with one the text is measured whole.
  const bool enoughKnown = Reached > 0 && !(withPicture && GetGraphic() != nullptr);
  const int enough = enoughKnown ? Reached - padding - borderHeight - lineBelow() : 0;
  TCanvas* canvas = Grid->GetCanvas();
  int height = 0;
  if (!wraps && number) {
    // A number as it reads is one line: unwrapped, its width cannot change the height, so its text
    // is neither made nor measured.
    height = InFont(canvas, look.Font)->GetLineHeight() + padding;
  } else if (const int most = number && !richMode ? MostNumberHeight(InFont(canvas, look.Font), width) : 0;
             most > 0 && (most <= enough || most == canvas->GetLineHeight())) {
    // Nor is a wrapped one's when its length cannot make the row taller, or keeps it on one line.
    height = most + padding;
  } else {
    WideString ownText;
    WideString& text = shared != nullptr ? shared->TextRoom() : ownText;
    AnsiString richText;
    if (!editing || !Grid->ReadOpenEditorText(text, richText)) {
      PlainTextInto(look.Format, text);
      if (richMode && look.Format.empty()) richText = GetRTF();
    }
    if (const int textHeight = TextHeight(*Grid, canvas, look, text, richText, enough); textHeight >= 0) {
      height = textHeight + padding;
    }
  }
  if (withPicture) height = WithPictureHeight(height);
  if (height == 0) return 0;
  return height + borderHeight + lineBelow();
}

namespace {

constexpr uint64_t kDecimalBase = 10;

// The length of a whole number's text: its digits, and a minus sign.
int WholeNumberTextLength(int64_t Value) {
  int length = Value < 0 ? 2 : 1;
  for (uint64_t rest = Value < 0 ? 0 - static_cast<uint64_t>(Value) : Value; rest >= kDecimalBase; rest /= kDecimalBase)
    ++length;
  return length;
}

}  // namespace

int TTabrixCell::MostNumberHeight(TCanvas* Canvas, int Width) const {
  const uint16_t type = VarType(FValue);
  const int length = type == varDouble        ? MostFloatTextLength(FValue.RawDouble())
                     : VarTypeIsInteger(type) ? WholeNumberTextLength(FValue.RawInteger())
                                              : 0;
  return length > 0 ? MostNumberTextHeight(Canvas, length, Width) : 0;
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
