// The clipboard's cell objects and their two-way transfer with the grid's cells.
#include "grid/core/selection/TabrixClipboardCell.h"

#include <algorithm>

#include "grid/core/FormulaServices.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/store/TabrixCellBorder.h"

TTabrixClipboardCell::TTabrixClipboardCell(TComponent* AOwner)
    : TComponent(AOwner), FFont(std::make_unique<TFont>()), FPicture(std::make_unique<TPicture>()) {}

TTabrixClipboardCell* TTabrixClipboardCells::GetCell(int Index) const {
  return static_cast<TTabrixClipboardCell*>(GetComponents(Index));
}

TTabrixClipboardCell* TTabrixClipboardCells::AddCell() { return MakeOwned<TTabrixClipboardCell>(this); }

TTabrixClipboardCell* TTabrixClipboardCells::AddCopyOf(TTabrixCell* Cell) {
  TTabrixClipboardCell* clip = AddCell();
  CellToClipboardCell(Cell, clip);
  FMinCol = std::min(FMinCol, clip->GetAbsoluteCol());
  FMinRow = std::min(FMinRow, clip->GetAbsoluteRow());
  return clip;
}

namespace {

void CopyBorder(const TTabrixCellInnerBorder& From, TClipboardBorder& To) {
  To.Widths = {From.GetWidthLeft(), From.GetWidthTop(), From.GetWidthRight(), From.GetWidthBottom()};
  To.Colors = {From.GetColorLeft(),    From.GetColorTop(),      From.GetColorRight(),      From.GetColorBottom(),
               From.GetColorTopLeft(), From.GetColorTopRight(), From.GetColorBottomLeft(), From.GetColorBottomRight()};
}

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
  Result = FormulaServices().ShiftReferences(Clip->GetFormula(), Target->GetAbsoluteCol() - Clip->GetAbsoluteCol(),
                                             Target->GetAbsoluteRow() - Clip->GetAbsoluteRow(), 1, 1, true);
}

void CellFromClipboardCell(TTabrixCell* Cell, TTabrixClipboardCell* Clip) {
  TTabrix* grid = Cell->GetGrid();
  if (Clip->GetAddCols() > 0 || Clip->GetAddRows() > 0) {
    const int col = Cell->GetAbsoluteCol();
    const int row = Cell->GetAbsoluteRow();
    grid->DoMergeAbsolute(col, row, row + Clip->GetAddRows(), col + Clip->GetAddCols());
  }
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
  if (Clip->InnerBorder().HasWidth() || Cell->ReadFInnerBorder() != nullptr) {
    ApplyBorder(Clip->InnerBorder(), *Cell->GetInnerBorder());
    Cell->Invalidate();
  }
  if (Clip->OuterBorder().HasWidth() || Cell->ReadFOuterBorder() != nullptr) {
    ApplyBorder(Clip->OuterBorder(), *Cell->GetOuterBorder());
    Cell->Invalidate();
    Cell->InvalidateAround();
  }
}
