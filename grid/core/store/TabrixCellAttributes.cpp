// Effective cell attributes: the cell's own value, else its column's (the fixed-rows twin for
// cells in the fixed rows), else the grid's. Setters keep an own value only when it differs
// from what the cell already shows, so inherited looks never create a record.
#include <memory>
#include <utility>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixValues.h"
#include "platform/graphics/Font.h"

namespace {

// Raw 0 means "inherit", and a stored value is the enum value plus one, so raw 1 gives false (or
// the first enumerator) and raw 2 gives true. Callers test for 0 before decoding.
template <class T>
T Decoded(uint8_t Raw) {
  return static_cast<T>(Raw - 1);
}

// Encoded(false) is 1 and Encoded(true) is 2, never 0, so an own value is never read back as
// "inherit".
template <class T>
uint8_t Encoded(T Value) {
  return static_cast<uint8_t>(static_cast<int>(Value) + 1);
}

}  // namespace

// Looks the column up by the cell's absolute column number; null skips the column step and falls
// to the grid or a fixed default.
TTabrixColumn* TTabrixCell::ParentColumn() const { return GetGrid()->ReadAbsoluteColumn(GetID()); }

// Looks only at rows, unlike GetFixed, because the column settings have a separate fixed-rows twin
// but no fixed-columns one.
bool TTabrixCell::InFixedRow() const { return GetID2() < GetGrid()->GetAbsoluteFixedRows(); }

bool TTabrixCell::IsHeadingCell() const {
  return GetGrid()->GetSpreadsheetHeaders() == 1 && (GetID() == 0 || GetID2() == 0);
}

bool TTabrixCell::GetFixed() const {
  TTabrix* grid = GetGrid();
  return GetID2() < grid->GetAbsoluteFixedRows() || GetID() < grid->GetAbsoluteFixedCols();
}

// ---------------------------------------------------------------- colours

TColor TTabrixCell::GetColor() const {
  // A cell in a fixed column that has a column object takes the column's normal colour; the grid's
  // fixed colour is used only when no column object exists.
  if (TColor own = ReadFColor(); own != clDefault) return own;
  if (TTabrixColumn* column = ParentColumn()) return InFixedRow() ? column->GetFixedRowsColor() : column->GetColor();
  return GetFixed() ? GetGrid()->GetFixedColor() : GetGrid()->GetColor();
}

void TTabrixCell::SetColor(TColor Value) {
  // Comparing with the effective colour means setting an inherited colour writes nothing. Setting
  // clDefault over an own colour differs from it, so it writes clDefault and the cell inherits
  // again.
  if (Value == GetColor()) return;
  WriteFColor(Value);
  Invalidate();
}

TColor TTabrixCell::GetButtonColor() const {
  if (TColor own = ReadFButtonColor(); own != clDefault) return own;
  if (TTabrixColumn* column = ParentColumn()) {
    return InFixedRow() ? column->GetFixedRowsButtonColor() : column->GetButtonColor();
  }
  return GetGrid()->GetButtonColor();
}

void TTabrixCell::SetButtonColor(TColor Value) {
  if (Value == GetButtonColor()) return;
  WriteFButtonColor(Value);
  Invalidate();
}

// Selection colours skip the column step: own, else the grid's.
TColor TTabrixCell::GetSelectedColor() const {
  const TColor own = ReadFSelectedColor();
  return own != clDefault ? own : GetGrid()->GetSelectionColor();
}

TColor TTabrixCell::GetSelectedFontColor() const {
  const TColor own = ReadFSelectedFontColor();
  return own != clDefault ? own : GetGrid()->GetSelectionFontColor();
}

// ---------------------------------------------------------------- editing limits

uint16_t TTabrixCell::GetMaxLength() const {
  // Stored plus one like the flags: raw 0 inherits, raw 1 means a limit of 0, raw 6 a limit of 5.
  if (uint16_t raw = ReadFMaxLength(); raw != 0) return static_cast<uint16_t>(raw - 1);
  if (TTabrixColumn* column = ParentColumn()) {
    return InFixedRow() ? column->GetFixedRowsMaxLength() : column->GetMaxLength();
  }
  return 0;
}

void TTabrixCell::SetMaxLength(uint16_t Value) {
  // Worked case: setting 65535 stores 65535, which reads back as 65534.
  if (Value == GetMaxLength()) return;
  // The stored form is one more; the longest length cannot be told from "inherit" and is
  // clamped rather than wrapped.
  WriteFMaxLength(Value == UINT16_MAX ? UINT16_MAX : static_cast<uint16_t>(Value + 1));
}

bool TTabrixCell::GetReadOnly() const {
  if (uint8_t raw = ReadFReadOnly()) return Decoded<bool>(raw);
  if (TTabrixColumn* column = ParentColumn())
    return InFixedRow() ? column->GetFixedRowsReadOnly() : column->GetReadOnly();
  return false;
}

// Only the current cell touches the editor: becoming read-only closes it, and clearing lets the
// grid decide again whether an always-shown editor should open.
void TTabrixCell::SetReadOnly(bool Value) {
  if (Value == GetReadOnly()) return;
  WriteFReadOnly(Encoded(Value));
  TTabrix* grid = GetGrid();
  if (grid->IsLoading() || !grid->IsCurrentCell(this)) return;
  if (Value) {
    grid->SetEditorMode(false);
  } else {
    grid->CheckAlwaysShowEditor();
  }
}

bool TTabrixCell::GetEnabled() const {
  if (uint8_t raw = ReadFEnabled()) return Decoded<bool>(raw);
  if (TTabrixColumn* column = ParentColumn())
    return InFixedRow() ? column->GetFixedRowsEnabled() : column->GetEnabled();
  return true;
}

// While loading, the value is only stored; the editor and focus are not touched.
void TTabrixCell::SetEnabled(bool Value) {
  if (Value == GetEnabled()) return;
  TTabrix* grid = GetGrid();
  if (grid->IsLoading()) {
    WriteFEnabled(Encoded(Value));
    return;
  }
  const bool current = grid->IsCurrentCell(this);
  // Stored first, so that the focus cannot come back to this cell while it moves on.
  WriteFEnabled(Encoded(Value));
  if (!Value && current) grid->FocusPastCell(this);
  // At design time, enabling the cell moves the focus back to its first visible position when the
  // current column or row lies past it.
  if (Value && grid->IsDesigning() && (grid->GetCol() > GetStartCol() || grid->GetRow() > GetStartRow())) {
    grid->FocusCell(GetStartCol(), GetStartRow());
  }
  // Only a button with text looks different when disabled, so only then is the cell repainted.
  if (GetButton() && !GetPlainText().empty()) Invalidate();
}

bool TTabrixCell::GetWordWrap() const {
  if (uint8_t raw = ReadFWordWrap()) return Decoded<bool>(raw);
  if (TTabrixColumn* column = ParentColumn())
    return InFixedRow() ? column->GetFixedRowsWordWrap() : column->GetWordWrap();
  // Unlike the other flags, word wrap falls back on the grid's setting, not a fixed false.
  return GetGrid()->GetWordWrap();
}

void TTabrixCell::SetWordWrap(bool Value) {
  if (Value == GetWordWrap()) return;
  WriteFWordWrap(Encoded(Value));
  // Wrapping changes the height the text needs, so the row is refitted rather than just repainted.
  if (!GetGrid()->IsLoading()) ResizeOrInvalidate();
}

// ---------------------------------------------------------------- alignment and layout

TTabrixHorizontalAlignment TTabrixCell::GetHorizontalAlignment() const {
  // Heading cells are centred unless they have an own alignment; this comes before the column, so
  // column settings do not reach the headings.
  if (uint8_t raw = ReadFHorizontalAlignment()) return Decoded<TTabrixHorizontalAlignment>(raw);
  if (IsHeadingCell()) return haCenter;
  if (TTabrixColumn* column = ParentColumn()) {
    return InFixedRow() ? column->GetFixedRowsHorizontalAlignment() : column->GetHorizontalAlignment();
  }
  return haGeneral;
}

void TTabrixCell::SetHorizontalAlignment(TTabrixHorizontalAlignment Value) {
  if (Value == GetHorizontalAlignment()) return;
  WriteFHorizontalAlignment(Encoded(Value));
  Invalidate();
}

// haGeneral decides by value: a string goes left, any other value takes DefaultValueAlignment's
// answer.
TAlignment TTabrixCell::GetTextAlignment() const {
  switch (GetHorizontalAlignment()) {
    case haLeft: return taLeftJustify;
    case haCenter: return taCenter;
    case haRight: return taRightJustify;
    case haGeneral: break;
  }
  if (VarIsStr(FValue)) return taLeftJustify;
  return DefaultValueAlignment(FValue);
}

// Compared with the drawn alignment, so under haGeneral with a string value, setting taLeftJustify
// writes nothing and the cell stays haGeneral.
void TTabrixCell::SetTextAlignment(TAlignment Value) {
  if (Value == GetTextAlignment()) return;
  switch (Value) {
    case taLeftJustify: SetHorizontalAlignment(haLeft); break;
    case taRightJustify: SetHorizontalAlignment(haRight); break;
    case taCenter: SetHorizontalAlignment(haCenter); break;
  }
}

TTextLayout TTabrixCell::GetTextLayout() const {
  if (uint8_t raw = ReadFTextLayout()) return Decoded<TTextLayout>(raw);
  // Row 0 holds the column letters and is centred; the other heading cells lie in column 0 and sit
  // at the bottom.
  if (IsHeadingCell()) return GetID2() == 0 ? tlCenter : tlBottom;
  if (TTabrixColumn* column = ParentColumn())
    return InFixedRow() ? column->GetFixedRowsTextLayout() : column->GetTextLayout();
  return tlTop;
}

void TTabrixCell::SetTextLayout(TTextLayout Value) {
  if (Value == GetTextLayout()) return;
  WriteFTextLayout(Encoded(Value));
  if (!GetGrid()->IsLoading()) ResizeOrInvalidate();
}

TAlignment TTabrixCell::GetGraphicAlignment() const {
  if (uint8_t raw = ReadFGraphicAlignment()) return Decoded<TAlignment>(raw);
  if (TTabrixColumn* column = ParentColumn()) {
    return InFixedRow() ? column->GetFixedRowsGraphicAlignment() : column->GetGraphicAlignment();
  }
  return taLeftJustify;
}

void TTabrixCell::SetGraphicAlignment(TAlignment Value) {
  if (Value == GetGraphicAlignment()) return;
  WriteFGraphicAlignment(Encoded(Value));
  // The graphic alignment changes nothing on screen without a graphic.
  if (HasGraphic()) Invalidate();
}

TTextLayout TTabrixCell::GetGraphicLayout() const {
  if (uint8_t raw = ReadFGraphicLayout()) return Decoded<TTextLayout>(raw);
  if (TTabrixColumn* column = ParentColumn()) {
    return InFixedRow() ? column->GetFixedRowsGraphicLayout() : column->GetGraphicLayout();
  }
  return tlTop;
}

void TTabrixCell::SetGraphicLayout(TTextLayout Value) {
  if (Value == GetGraphicLayout()) return;
  WriteFGraphicLayout(Encoded(Value));
  if (!GetGrid()->IsLoading() && HasGraphic()) ResizeOrInvalidate();
}

// ---------------------------------------------------------------- check boxes and buttons

bool TTabrixCell::GetCheckBox() const {
  if (uint8_t raw = ReadFCheckBox()) return Decoded<bool>(raw);
  TTabrixColumn* column = ParentColumn();
  if (column == nullptr) return false;
  if (!InFixedRow()) return column->GetCheckBox();
  // The heading row shows column letters, never a check box.
  return !(GetID2() == 0 && GetGrid()->GetSpreadsheetHeaders() == 1) && column->GetFixedRowsCheckBox();
}

void TTabrixCell::SetCheckBox(bool Value) {
  if (Value == GetCheckBox()) return;
  WriteFCheckBox(Encoded(Value));
  TTabrix* grid = GetGrid();
  if (grid->IsLoading()) return;
  // A check box and a button exclude each other. The own button flag is cleared to inherit first,
  // and an own false is written only when the column still gives a button.
  if (Value && GetButton()) {
    WriteFButton(0);
    if (GetButton()) WriteFButton(Encoded(false));
  }
  if (!grid->IsCurrentCell(this)) {
    Invalidate();
    return;
  }
  // A repaint is asked for only when the editor mode stayed as it was; a changed mode is left to
  // whatever the grid does when it opens or closes the editor.
  const bool wasOpen = grid->GetEditorMode();
  if (Value) {
    grid->SetEditorMode(false);
  } else {
    grid->CheckAlwaysShowEditor();
  }
  if (wasOpen == grid->GetEditorMode()) Invalidate();
}

bool TTabrixCell::GetButton() const {
  if (uint8_t raw = ReadFButton()) return Decoded<bool>(raw);
  TTabrixColumn* column = ParentColumn();
  if (column == nullptr) return false;
  if (!InFixedRow()) return column->GetButton();
  return !(GetID2() == 0 && GetGrid()->GetSpreadsheetHeaders() == 1) && column->GetFixedRowsButton();
}

// Mirrors SetCheckBox: a new button clears a check box the same two-step way. A button can change
// the height, so other cells are refitted. For the current cell, an open editor is closed; when
// none is open, the cell is refitted here.
void TTabrixCell::SetButton(bool Value) {
  if (Value == GetButton()) return;
  WriteFButton(Encoded(Value));
  TTabrix* grid = GetGrid();
  if (grid->IsLoading()) return;
  if (Value && GetCheckBox()) {
    WriteFCheckBox(0);
    if (GetCheckBox()) WriteFCheckBox(Encoded(false));
  }
  if (!grid->IsCurrentCell(this)) {
    ResizeOrInvalidate();
  } else if (Value) {
    if (grid->GetEditorMode()) {
      grid->SetEditorMode(false);
    } else {
      ResizeOrInvalidate();
    }
  } else {
    // Dropping the button may open the always-shown editor; the cell is refitted only when it did
    // not.
    grid->CheckAlwaysShowEditor();
    if (!grid->GetEditorMode()) ResizeOrInvalidate();
  }
}

bool TTabrixCell::GetCheckBoxChecked() const {
  if (uint8_t raw = ReadFCheckBoxChecked()) return Decoded<bool>(raw);
  if (TTabrixColumn* column = ParentColumn()) {
    return InFixedRow() ? column->GetFixedRowsCheckBoxChecked() : column->GetCheckBoxChecked();
  }
  return false;
}

void TTabrixCell::SetCheckBoxChecked(bool Value) {
  if (Value == GetCheckBoxChecked()) return;
  TTabrix* grid = GetGrid();
  if (grid->IsLoading()) {
    WriteFCheckBoxChecked(Encoded(Value));
    return;
  }
  // An own value only where the column does not already give it.
  WriteFCheckBoxChecked(0);
  if (GetCheckBoxChecked() != Value) WriteFCheckBoxChecked(Encoded(Value));
  if (GetCheckBox()) Invalidate();
  // The grid is told with the cell's first visible column and row, which are -1 when all of them
  // are hidden.
  grid->CheckBoxChanged(GetStartCol(), GetStartRow(), Value);
}

TAlignment TTabrixCell::GetCheckBoxAlignment() const {
  if (uint8_t raw = ReadFCheckBoxAlignment()) return Decoded<TAlignment>(raw);
  if (TTabrixColumn* column = ParentColumn()) {
    return InFixedRow() ? column->GetFixedRowsCheckBoxAlignment() : column->GetCheckBoxAlignment();
  }
  return taCenter;
}

void TTabrixCell::SetCheckBoxAlignment(TAlignment Value) {
  if (Value == GetCheckBoxAlignment()) return;
  WriteFCheckBoxAlignment(Encoded(Value));
  if (GetCheckBox()) Invalidate();
}

// ---------------------------------------------------------------- fonts

TFont* TTabrixCell::CalcFont() const {
  if (TFont* own = ReadFFont()) return own;
  if (TTabrixColumn* column = ParentColumn()) return InFixedRow() ? column->CalcFixedRowsFont() : column->CalcFont();
  return GetGrid()->GetFont();
}

// The new font copies the font in effect but is not marked as used; only a change through OnChange
// marks it, and FontUsed drops a font that was only read.
TFont* TTabrixCell::GetFont() {
  if (TFont* own = ReadFFont()) return own;
  auto font = std::make_unique<TFont>();
  font->Assign(CalcFont());
  font->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
  WriteFFont(std::move(font));
  return ReadFFont();
}

void TTabrixCell::FontChanged(TObject*) {
  WriteFFontUsed(true);
  if (!GetGrid()->IsLoading()) ResizeOrInvalidate();
}

// OnChange is taken off during the copy so that it does not run FontChanged; the flag is then set
// and the cell refitted once.
void TTabrixCell::SetFont(TFont* Value) {
  if (ReadFFont() == nullptr) WriteFFont(std::make_unique<TFont>());
  TFont* own = ReadFFont();
  own->OnChange = nullptr;
  own->Assign(Value);
  own->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
  WriteFFontUsed(true);
  ResizeOrInvalidate();
}

// Checking drops an own font that was made by reading but never changed, so the cell inherits its
// font again.
bool TTabrixCell::FontUsed() {
  TFont* own = ReadFFont();
  if (own == nullptr) return false;
  if (ReadFFontUsed()) return true;
  WriteFFont(nullptr);
  return false;
}

// ---------------------------------------------------------------- hint and selection

void TTabrixCell::SetHint(const AnsiString& Value) {
  // The old hint is kept to see whether the text went from empty to set or back.
  const AnsiString old = ReadFHint();
  if (Value == old) return;
  WriteFHint(Value);
  TTabrix* grid = GetGrid();
  // Only the comment mark's appearing or going away shows.
  if (old.empty() != Value.empty() && !grid->IsLoading() &&
      grid->GetSpreadsheetOptions().Contains(soExcelStyleComments)) {
    Invalidate();
  }
}
