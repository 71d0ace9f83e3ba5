// Grid-wide appearance changes: the grid's colour and font, the fixed, selection and button
// colours and word wrap. Columns and cells that carry a setting of their own follow the change,
// so that a new grid-wide value is seen everywhere.
#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCollection.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/graphics/Font.h"

namespace {

template <class Visit>
void ForEachCell(TTabrixDualCollection& Cells, Visit Fn) {
  for (int i = 0; i < Cells.GetCount(); ++i) Fn(static_cast<TTabrixCell*>(Cells.GetItem(i)));
}

template <class Visit>
void ForEachColumn(TTabrixCollection& Columns, Visit Fn) {
  for (int i = 0; i < Columns.GetCount(); ++i) Fn(static_cast<TTabrixColumn*>(Columns.GetItem(i)));
}

bool SameColor(TColor A, TColor B) { return ColorToRGB(A) == ColorToRGB(B); }

void FreeCellFont(TTabrixCell* Cell) {
  if (Cell->ReadFFont() == nullptr) return;
  Cell->WriteFFont(nullptr);
  Cell->WriteFFontUsed(false);
}

bool ColumnFontInUse(const TTabrixColumn* Column, bool FixedRows) {
  return FixedRows ? Column->IsFixedRowsFontStored() : Column->IsFontStored();
}

}  // namespace

// ---------------------------------------------------------------- colour and font messages

void TTabrix::CMColorChanged(TMessage& Message) {
  if (!IsLoading() && !FLoadingSettings) {
    // Grid lines in the background colour would vanish.
    if (SameColor(GetColor(), FGridLineColor)) {
      FGridLineColor = ColorToRGB(GetColor()) == kDefaultGridLineColor ? clGray : kDefaultGridLineColor;
    }
    // The scrolling cells take the new colour.
    ForEachColumn(*GetUsedColumns(), [this](TTabrixColumn* column) {
      if (column->GetAbsoluteNumber() >= GetAbsoluteFixedCols()) column->SetColor(clDefault);
    });
    ForEachCell(*FUsedCells, [this](TTabrixCell* cell) {
      if (cell->GetAbsoluteCol() >= GetAbsoluteFixedCols() && cell->GetAbsoluteRow() >= GetAbsoluteFixedRows()) {
        cell->WriteFColor(clDefault);
      }
    });
  }
  TCustomGrid::WndProc(Message);
  Invalidate();
}

void TTabrix::CMFontChanged(TMessage& Message) {
  // The grid's font is set once before the copy exists, while the grid is being built.
  if (FPreviousFont && !FLoadingSettings) {
    if (GetFont()->GetColor() == FPreviousFont->GetColor()) {
      ApplyFontAttributeChange();
    } else if (!IsLoading()) {
      ApplyFontColorChange();
    }
  }
  TCustomGrid::WndProc(Message);
  Invalidate();
}

void TTabrix::ApplyFontAttributeChange() {
  const bool propagate = !IsLoading() && !FScaling;
  std::optional<TDrawingHold> hold;
  if (propagate) hold.emplace(*this, TDrawingHold::rsRefit);
  // While the grid rescales itself the default row height is scaled with the other sizes.
  if (!FScaling) {
    SetDefaultRowHeight(
        static_cast<uint16_t>(TextHeightOfA() + DisplayShiftTop() + DisplayShiftBottom() + GetGridLineWidth()));
  }
  if (propagate) {
    const TFont& font = *GetFont();
    const TFont& old = *FPreviousFont;
    const bool size = font.GetSize() != old.GetSize();
    const bool style = font.GetStyle() != old.GetStyle();
    const bool name = font.GetName() != old.GetName();
    const bool charset = font.GetCharset() != old.GetCharset();
    if (size + style + name + charset == 1) {
      // One attribute changed: own fonts keep the rest of their looks and take just that one.
      auto copyChanged = [&](TFont* target) {
        if (size) {
          target->SetSize(font.GetSize());
        } else if (style) {
          target->SetStyle(font.GetStyle());
        } else if (name) {
          target->SetName(font.GetName());
        } else {
          target->SetCharset(font.GetCharset());
        }
      };
      ForEachColumn(*GetUsedColumns(), [&](TTabrixColumn* column) {
        for (bool fixedRows : {false, true}) {
          TFont* own = column->ReadOwnFont(fixedRows);
          if (own == nullptr) continue;
          if (ColumnFontInUse(column, fixedRows)) {
            // The column hands the change on to the fonts of its own cells.
            copyChanged(own);
          } else {
            column->FreeOwnFont(fixedRows);
          }
        }
      });
      ForEachCell(*FUsedCells, [&](TTabrixCell* cell) {
        const TTabrixColumn* column = ReadAbsoluteColumn(cell->GetAbsoluteCol());
        const bool fixedRow = cell->GetAbsoluteRow() < GetAbsoluteFixedRows();
        if (column != nullptr && column->ReadOwnFont(fixedRow) != nullptr) return;
        if (cell->FontUsed()) copyChanged(cell->ReadFFont());
      });
    } else {
      // Several attributes (or none that tells): everything inherits the grid's font again.
      ForEachColumn(*GetUsedColumns(), [](TTabrixColumn* column) {
        column->FreeOwnFont(false);
        column->FreeOwnFont(true);
      });
      ForEachCell(*FUsedCells, FreeCellFont);
    }
  }
  FPreviousFont->Assign(GetFont());
}

void TTabrix::ApplyFontColorChange() {
  const TColor color = GetFont()->GetColor();
  ForEachColumn(*GetUsedColumns(), [color](TTabrixColumn* column) {
    for (bool fixedRows : {false, true}) {
      if (column->ReadOwnFont(fixedRows) == nullptr) continue;
      if (ColumnFontInUse(column, fixedRows)) {
        column->SetOwnFontColorQuietly(fixedRows, color);
      } else {
        column->FreeOwnFont(fixedRows);
      }
    }
  });
  ForEachCell(*FUsedCells, [&](TTabrixCell* cell) {
    const TTabrixColumn* column = ReadAbsoluteColumn(cell->GetAbsoluteCol());
    if (column != nullptr && column->ReadOwnFont(cell->GetAbsoluteRow() < GetAbsoluteFixedRows()) != nullptr) return;
    if (!cell->FontUsed()) return;
    TFont* own = cell->ReadFFont();
    const TNotifyEvent handler = own->OnChange;
    own->OnChange = nullptr;
    own->SetColor(color);
    own->OnChange = handler;
  });
  FPreviousFont->Assign(GetFont());
}

// ---------------------------------------------------------------- grid-wide colours

void TTabrix::SetFixedColor(TColor Value) {
  const TColor old = TCustomGrid::GetFixedColor();
  if (!IsLoading()) {
    // Fixed grid lines in the fixed colour would vanish.
    if (SameColor(Value, FFixedGridLineColor)) FFixedGridLineColor = ColorToRGB(Value) != clBlack ? clBlack : clGray;
    FSortIndicatorColor = Value;
  }
  TCustomGrid::SetFixedColor(Value);
  if (!IsLoading()) {
    ForEachColumn(*GetUsedColumns(), [this](TTabrixColumn* column) {
      if (column->GetAbsoluteNumber() < GetAbsoluteFixedCols()) column->SetColor(clDefault);
      column->SetFixedRowsColor(clDefault);
    });
    ForEachCell(*FUsedCells, [this](TTabrixCell* cell) {
      if (cell->GetAbsoluteCol() < GetAbsoluteFixedCols() || cell->GetAbsoluteRow() < GetAbsoluteFixedRows()) {
        cell->WriteFColor(clDefault);
      }
    });
  }
  if (Value == old) Invalidate();
}

void TTabrix::SetSelectionColor(TColor Value) {
  FSelectionColor = Value;
  if (IsLoading()) return;
  ForEachCell(*FUsedCells, [](TTabrixCell* cell) { cell->WriteFSelectedColor(clDefault); });
  FSelection->InvalidateCells();
}

void TTabrix::SetSelectionFontColor(TColor Value) {
  FSelectionFontColor = Value;
  if (IsLoading()) return;
  ForEachCell(*FUsedCells, [](TTabrixCell* cell) { cell->WriteFSelectedFontColor(clDefault); });
  FSelection->InvalidateCells();
}

void TTabrix::SetButtonColor(TColor Value) {
  bool buttonShown = false;
  if (!IsLoading()) {
    ForEachColumn(*GetUsedColumns(), [&](TTabrixColumn* column) {
      column->SetButtonColor(clDefault);
      column->SetFixedRowsButtonColor(clDefault);
      buttonShown = buttonShown || column->GetButton() || column->GetFixedRowsButton();
    });
    ForEachCell(*FUsedCells, [&](TTabrixCell* cell) {
      cell->WriteFButtonColor(clDefault);
      buttonShown = buttonShown || cell->GetButton();
    });
  }
  const bool changed = Value != FButtonColor;
  FButtonColor = Value;
  if (buttonShown && changed) Invalidate();
}

void TTabrix::SetWordWrap(bool Value) {
  FWordWrap = Value;
  if (IsLoading()) return;
  // One hold for the whole change: the rows are refitted once when it ends.
  const TDrawingHold hold(*this, TDrawingHold::rsRefit);
  ForEachColumn(*GetUsedColumns(), [Value](TTabrixColumn* column) {
    column->SetWordWrap(Value);
    column->SetFixedRowsWordWrap(Value);
  });
  ForEachCell(*FUsedCells, [](TTabrixCell* cell) { cell->WriteFWordWrap(0); });
}
