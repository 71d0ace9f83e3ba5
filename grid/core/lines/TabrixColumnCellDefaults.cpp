// The defaults a column gives its cells, for its normal rows and for its fixed rows. Setting one
// hands it to every cell of that part: the cells' own values of it go back to "inherit".
#include <algorithm>

#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/graphics/Font.h"
#include "platform/system/MulDiv.h"

bool TTabrixColumn::Loading() const { return GetGrid()->IsLoading(); }

// A normal-row colour falls back to the grid's fixed colour when the column itself is fixed, and
// otherwise to the grid's colour. The fixed-row colour always falls back to the fixed colour.
TColor TTabrixColumn::GetColor() const {
  if (FNormal.Color != clDefault) return FNormal.Color;
  return GetFixed() ? GetGrid()->GetFixedColor() : GetGrid()->GetColor();
}

TColor TTabrixColumn::GetFixedRowsColor() const {
  return FFixed.Color != clDefault ? FFixed.Color : GetGrid()->GetFixedColor();
}

TColor TTabrixColumn::GetButtonColor() const {
  return FNormal.ButtonColor != clDefault ? FNormal.ButtonColor : GetGrid()->GetButtonColor();
}

TColor TTabrixColumn::GetFixedRowsButtonColor() const {
  return FFixed.ButtonColor != clDefault ? FFixed.ButtonColor : GetGrid()->GetButtonColor();
}

// Word wrap is stored only when it differs from the grid's, which the constructor copied into both
// parts.
bool TTabrixColumn::IsWordWrapStored() const { return FNormal.WordWrap != GetGrid()->GetWordWrap(); }
bool TTabrixColumn::IsFixedRowsWordWrapStored() const { return FFixed.WordWrap != GetGrid()->GetWordWrap(); }

// ---------------------------------------------------------------- the column's cells

const TCollectionItems& TTabrixColumn::MakeList(bool FixedRows, int& First, int& Last) {
  // Normal rows run from the absolute fixed-row count to the last absolute row. Fixed rows run
  // from the spreadsheet-header count to the row before. Example: with 1 header, 3 absolute fixed
  // rows and 10 rows, the fixed part is rows 1..2 and the normal part is rows 3..9.
  TTabrix* grid = GetGrid();
  const int fixedRows = grid->GetAbsoluteFixedRows();
  const int from = FixedRows ? grid->GetSpreadsheetHeaders() : fixedRows;
  const int to = FixedRows ? fixedRows - 1 : grid->GetAbsoluteRowCount() - 1;
  return grid->GetUsedCells()->MakeListID1(GetID(), from, to, First, Last);
}

std::vector<TTabrixCell*> TTabrixColumn::CellsOf(bool FixedRows) {
  // Starting at 0..-1 makes the loop take no cell when the part has none.
  int first = 0;
  int last = -1;
  const TCollectionItems& list = MakeList(FixedRows, first, last);
  std::vector<TTabrixCell*> cells;
  for (int i = first; i <= last; ++i) cells.push_back(static_cast<TTabrixCell*>(list[i]));
  return cells;
}

bool TTabrixColumn::HoldsCurrentCell(const std::vector<TTabrixCell*>& Cells) const {
  TTabrix* grid = GetGrid();
  return std::any_of(Cells.begin(), Cells.end(), [grid](const TTabrixCell* c) { return grid->IsCurrentCell(c); });
}

TTabrixCell* TTabrixColumn::GetCells(int Row) {
  return GetGrid()->GetAbsoluteCells(GetID(), GetGrid()->RowAbsoluteNumber(Row));
}

TTabrixCell* TTabrixColumn::GetAbsoluteCells(int Row) { return GetGrid()->GetAbsoluteCells(GetID(), Row); }

// The hold is made only for a shown column. Callers keep the optional alive for the whole change.
void TTabrixColumn::HoldDrawingWhileShown(std::optional<TDrawingHold>& Hold) {
  if (GetVisible()) Hold.emplace(*GetGrid(), TDrawingHold::rsRefit);
}

// ---------------------------------------------------------------- setters

void TTabrixColumn::DoSetColor(bool FixedRows, TColor Value) {
  // While loading, a value equal to the effective colour is not stored, so the field stays
  // clDefault and keeps following the grid. Cells are not touched.
  if (Loading()) {
    if (Value != (FixedRows ? GetFixedRowsColor() : GetColor())) Part(FixedRows).Color = Value;
    return;
  }
  Part(FixedRows).Color = Value;
  // Each cell's own colour goes back to clDefault so that it shows the column's colour.
  for (TTabrixCell* cell : CellsOf(FixedRows)) cell->WriteFColor(clDefault);
  Invalidate();
}

void TTabrixColumn::DoSetButtonColor(bool FixedRows, TColor Value) {
  if (Loading()) {
    if (Value != (FixedRows ? GetFixedRowsButtonColor() : GetButtonColor())) Part(FixedRows).ButtonColor = Value;
    return;
  }
  Part(FixedRows).ButtonColor = Value;
  for (TTabrixCell* cell : CellsOf(FixedRows)) cell->WriteFButtonColor(clDefault);
  Invalidate();
}

void TTabrixColumn::DoSetHorizontalAlignment(bool FixedRows, TTabrixHorizontalAlignment Value) {
  Part(FixedRows).HorizontalAlignment = Value;
  if (Loading()) return;
  // 0 is the cells' "inherit" value for these fields, as for the other setters below.
  for (TTabrixCell* cell : CellsOf(FixedRows)) cell->WriteFHorizontalAlignment(0);
  Invalidate();
}

void TTabrixColumn::DoSetGraphicAlignment(bool FixedRows, TAlignment Value) {
  Part(FixedRows).GraphicAlignment = Value;
  if (Loading()) return;
  for (TTabrixCell* cell : CellsOf(FixedRows)) cell->WriteFGraphicAlignment(0);
  Invalidate();
}

void TTabrixColumn::DoSetCheckBoxAlignment(bool FixedRows, TAlignment Value) {
  Part(FixedRows).CheckBoxAlignment = Value;
  if (Loading()) return;
  for (TTabrixCell* cell : CellsOf(FixedRows)) cell->WriteFCheckBoxAlignment(0);
  Invalidate();
}

void TTabrixColumn::DoSetTextGraphicLayout(bool FixedRows, bool Graphic, TTextLayout Value) {
  (Graphic ? Part(FixedRows).GraphicLayout : Part(FixedRows).TextLayout) = Value;
  if (Loading()) return;
  TTabrix* grid = GetGrid();
  bool pictureMoved = false;
  for (TTabrixCell* cell : CellsOf(FixedRows)) {
    // Each cell's effective layout is compared before and after the reset, to find whether a cell
    // that has a picture moved.
    const TTextLayout old = Graphic ? cell->GetGraphicLayout() : cell->GetTextLayout();
    if (Graphic) {
      cell->WriteFGraphicLayout(0);
    } else {
      cell->WriteFTextLayout(0);
    }
    const TTextLayout now = Graphic ? cell->GetGraphicLayout() : cell->GetTextLayout();
    pictureMoved = pictureMoved || (cell->HasGraphic() && old != now);
  }
  const TTabrixOptions options = grid->GetOptions();
  const bool autoHeights = options.Contains(tbxoAutoIncreaseRowHeights) || options.Contains(tbxoAutoDecreaseRowHeights);
  // Text and picture stacked or side by side change the height a cell needs.
  if (GetVisible() && grid->GetUpdateCount() == 0 && autoHeights && pictureMoved) {
    grid->RefitRows();
  } else {
    Invalidate();
  }
}

void TTabrixColumn::DoSetMaxLength(bool FixedRows, uint16_t Value) {
  Part(FixedRows).MaxLength = Value;
  if (Loading()) return;
  for (TTabrixCell* cell : CellsOf(FixedRows)) cell->WriteFMaxLength(0);
}

void TTabrixColumn::DoSetReadOnly(bool FixedRows, bool Value) {
  Part(FixedRows).ReadOnly = Value;
  if (Loading()) return;
  const std::vector<TTabrixCell*> cells = CellsOf(FixedRows);
  for (TTabrixCell* cell : cells) cell->WriteFReadOnly(0);
  TTabrix* grid = GetGrid();
  // If the editor is open on one of these cells it is closed, and CheckAlwaysShowEditor then runs
  // against the new read-only setting.
  if (grid->GetEditorMode() && HoldsCurrentCell(cells)) {
    grid->SetEditorMode(false);
    grid->CheckAlwaysShowEditor();
  }
}

void TTabrixColumn::DoSetEnabled(bool FixedRows, bool Value) {
  Part(FixedRows).Enabled = Value;
  if (Loading()) return;
  const std::vector<TTabrixCell*> cells = CellsOf(FixedRows);
  for (TTabrixCell* cell : cells) {
    cell->WriteFEnabled(0);
    // The column is not invalidated as a whole here, so only button cells with text are repainted,
    // one by one.
    if (cell->GetButton() && !cell->GetPlainText().empty()) cell->Invalidate();
  }
  // Disabling closes the editor when the current cell is in this part; enabling leaves the editor
  // as it is.
  if (!Value && HoldsCurrentCell(cells)) GetGrid()->SetEditorMode(false);
}

void TTabrixColumn::DoSetWordWrap(bool FixedRows, bool Value) {
  if (Loading()) {
    Part(FixedRows).WordWrap = Value;
    return;
  }
  const std::vector<TTabrixCell*> cells = CellsOf(FixedRows);
  // Each cell's effective wrap is taken before the change, so rows are refitted only if some
  // cell's wrap really differs afterwards. Example: a cell already wrapping as the new value does
  // not count; a cell that flips does.
  std::vector<bool> before;
  for (TTabrixCell* cell : cells) before.push_back(cell->GetWordWrap());
  Part(FixedRows).WordWrap = Value;
  bool changed = false;
  for (size_t i = 0; i < cells.size(); ++i) {
    cells[i]->WriteFWordWrap(0);
    changed = changed || cells[i]->GetWordWrap() != before[i];
  }
  if (changed) GetGrid()->RefitRows();
}

void TTabrixColumn::DoSetCheckBoxChecked(bool FixedRows, bool Value) {
  if (Loading()) {
    Part(FixedRows).CheckBoxChecked = Value;
    return;
  }
  const std::vector<TTabrixCell*> cells = CellsOf(FixedRows);
  std::vector<bool> before;
  for (TTabrixCell* cell : cells) before.push_back(cell->GetCheckBoxChecked());
  Part(FixedRows).CheckBoxChecked = Value;
  for (TTabrixCell* cell : cells) cell->WriteFCheckBoxChecked(0);
  // A hidden column has no visible number, so no check change is reported for it.
  if (!GetVisible()) return;
  TTabrix* grid = GetGrid();
  for (size_t i = 0; i < cells.size(); ++i) {
    const bool now = cells[i]->GetCheckBoxChecked();
    // The grid is told of each cell whose effective check state flipped, by visible column and by
    // the cell's start row.
    if (now != before[i]) grid->CheckBoxChanged(GetVisibleNumber(), cells[i]->GetStartRow(), now);
  }
  // The repaint is done only if this part shows check boxes.
  if (Part(FixedRows).CheckBox) Invalidate();
}

void TTabrixColumn::DoSetButtonCheckbox(bool FixedRows, bool Button, bool Value) {
  TTabrixColumnCellDefaults& part = Part(FixedRows);
  (Button ? part.Button : part.CheckBox) = Value;
  // A cell shows either a button or a check box, never both.
  if (Value) (Button ? part.CheckBox : part.Button) = false;
  if (Loading()) return;
  const std::vector<TTabrixCell*> cells = CellsOf(FixedRows);
  for (TTabrixCell* cell : cells) {
    // Both flags are reset because setting one may have cleared the other.
    cell->WriteFButton(0);
    cell->WriteFCheckBox(0);
  }
  TTabrix* grid = GetGrid();
  // When the current cell is in this part, showing a button or a check box closes the editor, and
  // removing one runs CheckAlwaysShowEditor.
  if (HoldsCurrentCell(cells)) {
    if (Value) {
      grid->SetEditorMode(false);
    } else {
      grid->CheckAlwaysShowEditor();
    }
  }
  Invalidate();
}

void TTabrixColumn::DoSetFormat(bool FixedRows, const WideString& Value) {
  if (Loading()) {
    Part(FixedRows).Format = Value;
    return;
  }
  const std::vector<TTabrixCell*> cells = CellsOf(FixedRows);
  std::vector<WideString> before;
  // Formats are recorded before the change so that rows are refitted only when some cell's
  // effective format changed while the column is shown.
  for (TTabrixCell* cell : cells) before.push_back(cell->GetFormat());
  Part(FixedRows).Format = Value;
  bool changed = false;
  for (size_t i = 0; i < cells.size(); ++i) {
    cells[i]->WriteFFormat(WideString());
    changed = changed || cells[i]->GetFormat() != before[i];
  }
  if (GetVisible() && changed) GetGrid()->RefitRows();
}

// ---------------------------------------------------------------- fonts

TFont* TTabrixColumn::CalcFont() const { return FNormal.Font ? FNormal.Font.get() : GetGrid()->GetFont(); }

TFont* TTabrixColumn::CalcFixedRowsFont() const { return FFixed.Font ? FFixed.Font.get() : GetGrid()->GetFont(); }

// The handler captures this column and the part. Every newly created or replaced Font needs it
// attached again.
void TTabrixColumn::AttachFontHandler(bool FixedRows) {
  Part(FixedRows).Font->OnChange = [this, FixedRows](TObject*) { DoFontChanged(FixedRows); };
}

// The kept copy is what DoFontChanged compares the font against to find out which attribute
// changed.
void TTabrixColumn::RefreshPreviousFont(bool FixedRows) {
  TTabrixColumnCellDefaults& part = Part(FixedRows);
  if (!part.PreviousFont) part.PreviousFont = std::make_unique<TFont>();
  part.PreviousFont->Assign(part.Font.get());
}

// On first read, the grid's font is copied so the column keeps its own from then on. The kept copy
// starts equal to it, so the first change can be told apart. FontStored is not set here.
TFont* TTabrixColumn::DoGetFont(bool FixedRows) {
  TTabrixColumnCellDefaults& part = Part(FixedRows);
  if (!part.Font) {
    part.Font = std::make_unique<TFont>();
    part.Font->Assign(GetGrid()->GetFont());
    AttachFontHandler(FixedRows);
    RefreshPreviousFont(FixedRows);
  }
  return part.Font.get();
}

void TTabrixColumn::DoSetFont(bool FixedRows, TFont* Value) {
  TTabrixColumnCellDefaults& part = Part(FixedRows);
  // The font is marked stored even if Value equals the current font.
  part.FontStored = true;
  std::optional<TDrawingHold> hold;
  HoldDrawingWhileShown(hold);
  // The cells follow the column's font again.
  for (TTabrixCell* cell : CellsOf(FixedRows)) {
    // Cells with fonts of their own drop them and are marked as not using one.
    if (cell->ReadFFont() != nullptr) {
      cell->WriteFFont(nullptr);
      cell->WriteFFontUsed(false);
    }
  }
  if (!part.Font) part.Font = std::make_unique<TFont>();
  // The handler is detached during Assign so the cells that were just reset are not sent a change;
  // the kept copy is then brought level.
  part.Font->OnChange = nullptr;
  part.Font->Assign(Value);
  AttachFontHandler(FixedRows);
  RefreshPreviousFont(FixedRows);
}

void TTabrixColumn::DoFontChanged(bool FixedRows) {
  TTabrixColumnCellDefaults& part = Part(FixedRows);
  part.FontStored = true;
  // While loading, only the kept copy follows the font.
  if (Loading()) {
    RefreshPreviousFont(FixedRows);
    return;
  }
  const TFont& font = *part.Font;
  const TFont& previous = part.PreviousFont ? *part.PreviousFont : font;
  // A colour change skips the drawing hold. Any other change holds drawing with a refit while the
  // column is shown.
  const bool colorChanged = font.GetColor() != previous.GetColor();
  std::optional<TDrawingHold> hold;
  if (!colorChanged) HoldDrawingWhileShown(hold);
  // Cells with fonts of their own take over only the one attribute that changed.
  for (TTabrixCell* cell : CellsOf(FixedRows)) {
    TFont* own = cell->ReadFFont();
    if (own == nullptr) continue;
    // Each cell font's own handler is set aside and restored afterwards, so the copied attribute
    // does not notify that cell.
    const TNotifyEvent handler = own->OnChange;
    own->OnChange = nullptr;
    // Only the first attribute that differs is copied, in this order: colour, size, style, name,
    // charset, pitch. Example: if size and style changed in one step, the cells get only the size.
    if (colorChanged) {
      own->SetColor(font.GetColor());
    } else if (font.GetSize() != previous.GetSize()) {
      own->SetSize(font.GetSize());
    } else if (font.GetStyle() != previous.GetStyle()) {
      own->SetStyle(font.GetStyle());
    } else if (font.GetName() != previous.GetName()) {
      own->SetName(font.GetName());
    } else if (font.GetCharset() != previous.GetCharset()) {
      own->SetCharset(font.GetCharset());
    } else if (font.GetPitch() != previous.GetPitch()) {
      own->SetPitch(font.GetPitch());
    }
    own->OnChange = handler;
  }
  // The kept copy is brought level, so the next change is compared against this state.
  RefreshPreviousFont(FixedRows);
  if (hold) hold->Resume();
  Invalidate();
}

void TTabrixColumn::ScaleFonts(int M, int D) {
  for (bool fixedRows : {false, true}) {
    TTabrixColumnCellDefaults& part = Part(fixedRows);
    if (!part.Font) continue;
    part.Font->OnChange = nullptr;
    // Example: size 10 with M 3 and D 2 gives 15. A result below 1 becomes 1.
    part.Font->SetSize(std::max(1, MulDiv(part.Font->GetSize(), M, D)));
    AttachFontHandler(fixedRows);
    RefreshPreviousFont(fixedRows);
  }
}
