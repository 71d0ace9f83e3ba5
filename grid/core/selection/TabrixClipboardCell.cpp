// The clipboard's cell objects and their two-way transfer with the grid's cells.
#include "grid/core/selection/TabrixClipboardCell.h"

#include <algorithm>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/FormulaServices.h"
#include "grid/model/TabrixCellBorder.h"
#include "grid/model/TabrixDualCollection.h"

// The clipboard cell owns its font and picture from the start, so SetFont and SetPicture copy into
// them and never keep the caller's objects.
TTabrixClipboardCell::TTabrixClipboardCell(TComponent* AOwner)
    : TComponent(AOwner), FFont(std::make_unique<TFont>()), FPicture(std::make_unique<TPicture>()) {}

TTabrixClipboardCell* TTabrixClipboardCells::GetCell(int Index) const {
  // The cast takes for granted that every child of the container is a clipboard cell.
  return static_cast<TTabrixClipboardCell*>(GetComponents(Index));
}

TTabrixClipboardCell* TTabrixClipboardCells::AddCell() { return MakeOwned<TTabrixClipboardCell>(this); }

TTabrixClipboardCell* TTabrixClipboardCells::AddCopyOf(TTabrixCell* Cell) {
  TTabrixClipboardCell* clip = AddCell();
  CellToClipboardCell(Cell, clip);
  // The minima start at the int32 maximum, so the first copy sets them. Copies at (3,5) and (2,8)
  // leave MinCol 2 and MinRow 5.
  FMinCol = std::min(FMinCol, clip->GetAbsoluteCol());
  FMinRow = std::min(FMinRow, clip->GetAbsoluteRow());
  return clip;
}

namespace {

void CopyBorder(const TTabrixCellInnerBorder& From, TClipboardBorder& To) {
  // Widths go in left, top, right, bottom order and colours in the eight-entry order of
  // TClipboardBorderColor, the same indices ApplyBorder reads back.
  To.Widths = {From.GetWidthLeft(), From.GetWidthTop(), From.GetWidthRight(), From.GetWidthBottom()};
  To.Colors = {From.GetColorLeft(),    From.GetColorTop(),      From.GetColorRight(),      From.GetColorBottom(),
               From.GetColorTopLeft(), From.GetColorTopRight(), From.GetColorBottomLeft(), From.GetColorBottomRight()};
}

// Every entry is written, zero widths and unset colours too, so the target border ends up exactly
// as the clipboard holds it.
void ApplyBorder(const TClipboardBorder& From, TTabrixCellInnerBorder& To) {
  To.SetColorLeft(From.Colors[cbcLeft]);
  To.SetColorTop(From.Colors[cbcTop]);
  To.SetColorRight(From.Colors[cbcRight]);
  To.SetColorBottom(From.Colors[cbcBottom]);
  To.SetColorTopLeft(From.Colors[cbcTopLeft]);
  To.SetColorTopRight(From.Colors[cbcTopRight]);
  To.SetColorBottomLeft(From.Colors[cbcBottomLeft]);
  To.SetColorBottomRight(From.Colors[cbcBottomRight]);
  To.SetWidthLeft(From.Widths[cbsLeft]);
  To.SetWidthTop(From.Widths[cbsTop]);
  To.SetWidthRight(From.Widths[cbsRight]);
  To.SetWidthBottom(From.Widths[cbsBottom]);
}

}  // namespace

void CellToClipboardCell(TTabrixCell* Cell, TTabrixClipboardCell* Clip) {
  Clip->SetAbsoluteCol(Cell->GetAbsoluteCol());
  Clip->SetAbsoluteRow(Cell->GetAbsoluteRow());
  Clip->SetAddCols(Cell->GetAddCols());
  Clip->SetAddRows(Cell->GetAddRows());
  Clip->SetValue(Cell->GetValue());
  // The font comes from CalcFont, so the clipboard carries the font in effect for the cell rather
  // than only a stored one.
  Clip->SetFont(Cell->CalcFont());
  Clip->SetColor(Cell->GetColor());
  Clip->SetHorizontalAlignment(Cell->GetHorizontalAlignment());
  Clip->SetTextLayout(Cell->GetTextLayout());
  Clip->SetGraphicAlignment(Cell->GetGraphicAlignment());
  Clip->SetGraphicLayout(Cell->GetGraphicLayout());
  Clip->SetMaxLength(Cell->GetMaxLength());
  Clip->SetReadOnly(Cell->GetReadOnly());
  Clip->SetWordWrap(Cell->GetWordWrap());
  Clip->SetCheckBox(Cell->GetCheckBox());
  Clip->SetCheckBoxChecked(Cell->GetCheckBoxChecked());
  Clip->SetCheckBoxAlignment(Cell->GetCheckBoxAlignment());
  Clip->SetButton(Cell->GetButton());
  Clip->SetFormat(Cell->GetFormat());
  Clip->SetEnabled(Cell->GetEnabled());
  // The fields below are read only from the attribute record; without one, Clip keeps its defaults
  // for them.
  if (Cell->GetProperties() == nullptr) return;
  Clip->SetFormula(Cell->ReadFFormula());
  Clip->SetHint(Cell->ReadFHint());
  Clip->SetButtonColor(Cell->ReadFButtonColor());
  Clip->SetSelectedColor(Cell->ReadFSelectedColor());
  Clip->SetSelectedFontColor(Cell->ReadFSelectedFontColor());
  Clip->SetCustomData(Cell->ReadFCustomData());
  if (TPicture* picture = Cell->ReadFPicture()) Clip->SetPicture(picture);
  if (const TTabrixCellInnerBorder* inner = Cell->ReadFInnerBorder()) CopyBorder(*inner, Clip->InnerBorder());
  if (const TTabrixCellOuterBorder* outer = Cell->ReadFOuterBorder()) CopyBorder(*outer, Clip->OuterBorder());
}

void AdjustClipboardFormula(const TTabrixClipboardCell* Clip, const TTabrixCell* Target, WideString& Result) {
  // The shift is the target's absolute position minus the copied one. A formula copied from column
  // 2, row 3 into column 5, row 3 moves by 3 columns and 0 rows.
  Result = FormulaServices().ShiftReferences(Clip->GetFormula(), Target->GetAbsoluteCol() - Clip->GetAbsoluteCol(),
                                             Target->GetAbsoluteRow() - Clip->GetAbsoluteRow(), 1, 1, true);
}

namespace {

// Absolute column and row bounds, both ends inclusive.
struct TPasteArea {
  long long Left;
  long long Top;
  long long Right;
  long long Bottom;
};

// A merged cell other than the target that lies partly inside the area, or null.
const TTabrixDualCollectionItem* MergeReachingIn(const TTabrix& Grid, const TTabrixCell* Target,
                                                 const TPasteArea& Area) {
  for (const TTabrixDualCollectionItem* merge : Grid.GetUsedCells()->GetSpanList()) {
    // A span item is treated as starting at column ID and row ID2 and reaching Span1 columns to
    // the right and Span2 rows down.
    const TPasteArea other{merge->GetID(), merge->GetID2(), merge->GetID() + merge->GetSpan1(),
                           merge->GetID2() + merge->GetSpan2()};
    // meets is any overlap of the two rectangles and inside is full containment; only a merge that
    // meets without being inside is returned.
    const bool meets =
        other.Left <= Area.Right && other.Right >= Area.Left && other.Top <= Area.Bottom && other.Bottom >= Area.Top;
    const bool inside =
        other.Left >= Area.Left && other.Right <= Area.Right && other.Top >= Area.Top && other.Bottom <= Area.Bottom;
    if (merge != Target && meets && !inside) return merge;
  }
  return nullptr;
}

// The area a pasted merge takes from the target cell: the clipboard cell's spans, or the
// target's own where they are larger, cut back until no other merge reaches into it, so that
// the merge frees neither the target nor part of a neighbouring merge (which keeps its value).
// A merge below the target's own rows shortens the area, one right of its columns narrows it.
TPasteArea PasteArea(const TTabrix& Grid, const TTabrixCell* Target, const TTabrixClipboardCell* Clip) {
  const long long col = Target->GetAbsoluteCol();
  const long long row = Target->GetAbsoluteRow();
  const long long ownBottom = row + Target->GetAddRows();
  // The spans are the larger of the clipboard's and the target's, clamped to the grid's last
  // absolute column and row.
  TPasteArea area{
      col, row,
      std::min<long long>(col + std::max(Clip->GetAddCols(), Target->GetAddCols()), Grid.GetAbsoluteColCount() - 1),
      std::min<long long>(row + std::max(Clip->GetAddRows(), Target->GetAddRows()), Grid.GetAbsoluteRowCount() - 1)};
  // Each pass pulls the bottom or the right edge in front of the merge that still reaches in,
  // until none does. Example: a target at (2,2) without spans and clipboard spans of 3 and 3 give
  // the area (2,2)-(5,5). A merge at (4,4) reaching to (6,6) starts below row 2, so Bottom becomes
  // 3 and the merge no longer meets.
  while (const TTabrixDualCollectionItem* merge = MergeReachingIn(Grid, Target, area)) {
    if (merge->GetID2() > ownBottom) {
      area.Bottom = merge->GetID2() - 1;
    } else {
      area.Right = merge->GetID() - 1;
    }
  }
  return area;
}

}  // namespace

void CellFromClipboardCell(TTabrixCell* Cell, TTabrixClipboardCell* Clip) {
  TTabrix* grid = Cell->GetGrid();
  // Only a clipboard cell that spanned merges again; a single one leaves the target's merge as it
  // is.
  if (Clip->GetAddCols() > 0 || Clip->GetAddRows() > 0) {
    const TPasteArea area = PasteArea(*grid, Cell, Clip);
    // The bounds go in the order left, top, bottom, right.
    grid->DoMergeAbsolute(static_cast<int>(area.Left), static_cast<int>(area.Top), static_cast<int>(area.Bottom),
                          static_cast<int>(area.Right));
  }
  // A formula wins over the stored value and is shifted to the target, so its relative references
  // keep the same distance.
  if (!Clip->GetFormula().empty()) {
    WideString formula;
    AdjustClipboardFormula(Clip, Cell, formula);
    Cell->SetFormula(formula);
  } else {
    Cell->SetValue(Clip->GetValue());
  }
  Cell->SetGraphic(Clip->GetPicture()->GetGraphic());
  Cell->SetFont(Clip->GetFont());
  Cell->SetFormat(Clip->GetFormat());
  Cell->SetHint(Clip->GetHint());
  Cell->SetColor(Clip->GetColor());
  Cell->SetHorizontalAlignment(Clip->GetHorizontalAlignment());
  Cell->SetTextLayout(Clip->GetTextLayout());
  Cell->SetGraphicAlignment(Clip->GetGraphicAlignment());
  Cell->SetGraphicLayout(Clip->GetGraphicLayout());
  Cell->SetMaxLength(Clip->GetMaxLength());
  Cell->SetEnabled(Clip->GetEnabled());
  Cell->SetReadOnly(Clip->GetReadOnly());
  Cell->SetWordWrap(Clip->GetWordWrap());
  Cell->SetCheckBox(Clip->GetCheckBox());
  Cell->SetCheckBoxChecked(Clip->GetCheckBoxChecked());
  Cell->SetCheckBoxAlignment(Clip->GetCheckBoxAlignment());
  Cell->SetButton(Clip->GetButton());
  Cell->SetButtonColor(Clip->GetButtonColor());
  Cell->SetSelectedColor(Clip->GetSelectedColor());
  Cell->SetSelectedFontColor(Clip->GetSelectedFontColor());
  Cell->SetCustomData(Clip->GetCustomData());
  // The border is written when the clipboard has a width or the cell already has a record. A
  // clipboard border without width therefore clears an existing border, and otherwise
  // GetInnerBorder is not called.
  if (Clip->InnerBorder().HasWidth() || Cell->ReadFInnerBorder() != nullptr) {
    ApplyBorder(Clip->InnerBorder(), *Cell->GetInnerBorder());
    Cell->Invalidate();
  }
  // An outer border also reaches into the neighbours, so they are repainted as well.
  if (Clip->OuterBorder().HasWidth() || Cell->ReadFOuterBorder() != nullptr) {
    ApplyBorder(Clip->OuterBorder(), *Cell->GetOuterBorder());
    Cell->Invalidate();
    Cell->InvalidateAround();
  }
}
