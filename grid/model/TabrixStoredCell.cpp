// The stored cell's record and raw field accessors.
#include "grid/model/TabrixStoredCell.h"

#include <memory>
#include <utility>

#include "grid/model/TabrixCellBorder.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"

// FRecord of 0 means the cell has no property record. The cell's Object is not deleted on
// destruction, because false is passed.
TTabrixStoredCell::~TTabrixStoredCell() {
  ++FFreedCount;
  if (FRecord != 0) FreeOwnedObjects(false);
}

// Requires a record, since Record() is dereferenced unconditionally. The store is told the formula
// is gone before the record is released.
void TTabrixStoredCell::FreeOwnedObjects(bool FreeObject) {
  TTabrixCellProperties* record = Record();
  // Same notification WriteFFormula sends when a formula is cleared.
  if (!record->Formula.empty()) Store().FormulaWritten(this, false);
  record->Picture.reset();
  record->Font.reset();
  record->InnerBorder.reset();
  record->OuterBorder.reset();
  if (FreeObject) {
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the object is the cell's only under tbxoFreeCellObjects
    delete record->Object;
    record->Object = nullptr;
  }
  // The record goes back to Records() and the handle is reset, so later reads see defaults.
  Records().Remove(FRecord);
  FRecord = 0;
}

// Does nothing when the cell already has a record.
void TTabrixStoredCell::CreateProperties() {
  if (FRecord == 0) FRecord = Records().Add();
}

void TTabrixStoredCell::CheckProperties() {
  // Drops the record once nothing in it is set any more, so blank cells cost no record.
  if (FRecord != 0 && Record()->IsBlank()) {
    Records().Remove(FRecord);
    FRecord = 0;
  }
}

template <class T>
T TTabrixStoredCell::ReadField(T TTabrixCellProperties::*Field) const {
  const TTabrixCellProperties* record = Record();
  // A cell without a record reads each field as its value-initialised default: zero, false, an
  // empty string or null.
  return record != nullptr ? record->*Field : T{};
}

template <class T>
T* TTabrixStoredCell::ReadOwnedField(std::unique_ptr<T> TTabrixCellProperties::*Field) const {
  const TTabrixCellProperties* record = Record();
  // Owned objects stay in the record; only a borrowed pointer is handed out.
  return record != nullptr ? (record->*Field).get() : nullptr;
}

template <class T>
void TTabrixStoredCell::WriteField(T TTabrixCellProperties::*Field, T Value) {
  // Writing a not-set value to a cell without a record allocates nothing.
  const bool notSet = IsNotSetValue(Value);
  if (FRecord == 0 && notSet) return;
  CreateProperties();
  // Moved in, so unique_ptr fields take ownership of the new object.
  Record()->*Field = std::move(Value);
  // After clearing a field the record may have become blank and is then released.
  if (notSet) CheckProperties();
}

Variant TTabrixStoredCell::ReadFCustomData() const { return ReadField(&TTabrixCellProperties::CustomData); }
void TTabrixStoredCell::WriteFCustomData(const Variant& Value) {
  WriteField(&TTabrixCellProperties::CustomData, Value);
}
// Read for every formula cell of every recalculation: handed out in place, not copied.
const WideString& TTabrixStoredCell::ReadFFormula() const {
  // A function-level static, so the returned reference stays valid for a cell without a record.
  static const WideString kNoFormula;
  const TTabrixCellProperties* record = Record();
  return record != nullptr ? record->Formula : kNoFormula;
}
void TTabrixStoredCell::WriteFFormula(const WideString& Value) {
  // Read before the write, to tell whether a formula appears or disappears.
  const bool had = !ReadFFormula().empty();
  // The cached scan belongs to the old text and is reset before the new text goes in.
  if (TTabrixCellProperties* record = Record()) record->ScannedFormula = TFormulaScan();
  WriteField(&TTabrixCellProperties::Formula, Value);
  // The store is told only when presence changes. Writing "=A1" over "" reports true and "" over
  // "=A1" reports false, while "=B1" over "=A1" reports nothing.
  if (had != !Value.empty()) Store().FormulaWritten(this, !Value.empty());
}
const TFormulaScan& TTabrixStoredCell::ReadFScannedFormula() const {
  static const TFormulaScan kNoScan;
  const TTabrixCellProperties* record = Record();
  return record != nullptr ? record->ScannedFormula : kNoScan;
}
void TTabrixStoredCell::WriteFScannedFormula(TFormulaScan Value) {
  // A scan for a cell without a record is dropped; no record is created for it.
  if (TTabrixCellProperties* record = Record()) record->ScannedFormula = std::move(Value);
}
WideString TTabrixStoredCell::ReadFFormat() const { return ReadField(&TTabrixCellProperties::Format); }
void TTabrixStoredCell::WriteFFormat(const WideString& Value) { WriteField(&TTabrixCellProperties::Format, Value); }
AnsiString TTabrixStoredCell::ReadFHint() const { return ReadField(&TTabrixCellProperties::Hint); }
void TTabrixStoredCell::WriteFHint(const AnsiString& Value) { WriteField(&TTabrixCellProperties::Hint, Value); }
TFont* TTabrixStoredCell::ReadFFont() const { return ReadOwnedField(&TTabrixCellProperties::Font); }
void TTabrixStoredCell::WriteFFont(std::unique_ptr<TFont> Value) {
  WriteField(&TTabrixCellProperties::Font, std::move(Value));
}
TPicture* TTabrixStoredCell::ReadFPicture() const { return ReadOwnedField(&TTabrixCellProperties::Picture); }
void TTabrixStoredCell::WriteFPicture(std::unique_ptr<TPicture> Value) {
  WriteField(&TTabrixCellProperties::Picture, std::move(Value));
}
TTabrixCellInnerBorder* TTabrixStoredCell::ReadFInnerBorder() const {
  return ReadOwnedField(&TTabrixCellProperties::InnerBorder);
}
void TTabrixStoredCell::WriteFInnerBorder(std::unique_ptr<TTabrixCellInnerBorder> Value) {
  WriteField(&TTabrixCellProperties::InnerBorder, std::move(Value));
}
TTabrixCellOuterBorder* TTabrixStoredCell::ReadFOuterBorder() const {
  return ReadOwnedField(&TTabrixCellProperties::OuterBorder);
}
void TTabrixStoredCell::WriteFOuterBorder(std::unique_ptr<TTabrixCellOuterBorder> Value) {
  WriteField(&TTabrixCellProperties::OuterBorder, std::move(Value));
}
// A raw pointer that the cell does not own, unless FreeOwnedObjects is asked to free it.
TObject* TTabrixStoredCell::ReadFObject() const { return ReadField(&TTabrixCellProperties::Object); }
void TTabrixStoredCell::WriteFObject(TObject* Value) { WriteField(&TTabrixCellProperties::Object, Value); }
int32_t TTabrixStoredCell::ReadFTag() const { return ReadField(&TTabrixCellProperties::Tag); }
void TTabrixStoredCell::WriteFTag(int32_t Value) { WriteField(&TTabrixCellProperties::Tag, Value); }

// The same swap runs on write and on read, so a written colour reads back unchanged. A cell
// without a record reads the swap of a zero colour.
TColor TTabrixStoredCell::ReadFColor() const { return SwapDefaultAndBlack(ReadField(&TTabrixCellProperties::Color)); }
void TTabrixStoredCell::WriteFColor(TColor Value) {
  WriteField(&TTabrixCellProperties::Color, SwapDefaultAndBlack(Value));
}
TColor TTabrixStoredCell::ReadFSelectedColor() const {
  return SwapDefaultAndBlack(ReadField(&TTabrixCellProperties::SelectedColor));
}
void TTabrixStoredCell::WriteFSelectedColor(TColor Value) {
  WriteField(&TTabrixCellProperties::SelectedColor, SwapDefaultAndBlack(Value));
}
TColor TTabrixStoredCell::ReadFSelectedFontColor() const {
  return SwapDefaultAndBlack(ReadField(&TTabrixCellProperties::SelectedFontColor));
}
void TTabrixStoredCell::WriteFSelectedFontColor(TColor Value) {
  WriteField(&TTabrixCellProperties::SelectedFontColor, SwapDefaultAndBlack(Value));
}
TColor TTabrixStoredCell::ReadFButtonColor() const {
  return SwapDefaultAndBlack(ReadField(&TTabrixCellProperties::ButtonColor));
}
void TTabrixStoredCell::WriteFButtonColor(TColor Value) {
  WriteField(&TTabrixCellProperties::ButtonColor, SwapDefaultAndBlack(Value));
}

uint16_t TTabrixStoredCell::ReadFMaxLength() const { return ReadField(&TTabrixCellProperties::MaxLength); }
void TTabrixStoredCell::WriteFMaxLength(uint16_t Value) { WriteField(&TTabrixCellProperties::MaxLength, Value); }
uint8_t TTabrixStoredCell::ReadFReadOnly() const { return ReadField(&TTabrixCellProperties::ReadOnly); }
void TTabrixStoredCell::WriteFReadOnly(uint8_t Value) { WriteField(&TTabrixCellProperties::ReadOnly, Value); }
uint8_t TTabrixStoredCell::ReadFEnabled() const { return ReadField(&TTabrixCellProperties::Enabled); }
void TTabrixStoredCell::WriteFEnabled(uint8_t Value) { WriteField(&TTabrixCellProperties::Enabled, Value); }
uint8_t TTabrixStoredCell::ReadFWordWrap() const { return ReadField(&TTabrixCellProperties::WordWrap); }
void TTabrixStoredCell::WriteFWordWrap(uint8_t Value) { WriteField(&TTabrixCellProperties::WordWrap, Value); }
uint8_t TTabrixStoredCell::ReadFCheckBox() const { return ReadField(&TTabrixCellProperties::CheckBox); }
void TTabrixStoredCell::WriteFCheckBox(uint8_t Value) { WriteField(&TTabrixCellProperties::CheckBox, Value); }
uint8_t TTabrixStoredCell::ReadFCheckBoxAlignment() const {
  return ReadField(&TTabrixCellProperties::CheckBoxAlignment);
}
void TTabrixStoredCell::WriteFCheckBoxAlignment(uint8_t Value) {
  WriteField(&TTabrixCellProperties::CheckBoxAlignment, Value);
}
uint8_t TTabrixStoredCell::ReadFCheckBoxChecked() const { return ReadField(&TTabrixCellProperties::CheckBoxChecked); }
void TTabrixStoredCell::WriteFCheckBoxChecked(uint8_t Value) {
  WriteField(&TTabrixCellProperties::CheckBoxChecked, Value);
}
uint8_t TTabrixStoredCell::ReadFButton() const { return ReadField(&TTabrixCellProperties::Button); }
void TTabrixStoredCell::WriteFButton(uint8_t Value) { WriteField(&TTabrixCellProperties::Button, Value); }
uint8_t TTabrixStoredCell::ReadFHorizontalAlignment() const {
  return ReadField(&TTabrixCellProperties::HorizontalAlignment);
}
void TTabrixStoredCell::WriteFHorizontalAlignment(uint8_t Value) {
  WriteField(&TTabrixCellProperties::HorizontalAlignment, Value);
}
uint8_t TTabrixStoredCell::ReadFTextLayout() const { return ReadField(&TTabrixCellProperties::TextLayout); }
void TTabrixStoredCell::WriteFTextLayout(uint8_t Value) { WriteField(&TTabrixCellProperties::TextLayout, Value); }
uint8_t TTabrixStoredCell::ReadFGraphicAlignment() const { return ReadField(&TTabrixCellProperties::GraphicAlignment); }
void TTabrixStoredCell::WriteFGraphicAlignment(uint8_t Value) {
  WriteField(&TTabrixCellProperties::GraphicAlignment, Value);
}
uint8_t TTabrixStoredCell::ReadFGraphicLayout() const { return ReadField(&TTabrixCellProperties::GraphicLayout); }
void TTabrixStoredCell::WriteFGraphicLayout(uint8_t Value) { WriteField(&TTabrixCellProperties::GraphicLayout, Value); }
bool TTabrixStoredCell::ReadFFontUsed() const { return ReadField(&TTabrixCellProperties::FontUsed); }
void TTabrixStoredCell::WriteFFontUsed(bool Value) { WriteField(&TTabrixCellProperties::FontUsed, Value); }
bool TTabrixStoredCell::ReadFButtonPushed() const { return ReadField(&TTabrixCellProperties::ButtonPushed); }
void TTabrixStoredCell::WriteFButtonPushed(bool Value) { WriteField(&TTabrixCellProperties::ButtonPushed, Value); }
bool TTabrixStoredCell::ReadFError() const { return ReadField(&TTabrixCellProperties::Error); }
void TTabrixStoredCell::WriteFError(bool Value) { WriteField(&TTabrixCellProperties::Error, Value); }
bool TTabrixStoredCell::ReadFCalculated() const { return ReadField(&TTabrixCellProperties::Calculated); }
void TTabrixStoredCell::WriteFCalculated(bool Value) { WriteField(&TTabrixCellProperties::Calculated, Value); }

void TTabrixStoredCell::Cleanup() {
  // Resets the value and releases the record, but not the cell's Object.
  FValue = Unassigned;
  if (FRecord != 0) FreeOwnedObjects(false);
}

bool TTabrixStoredCell::IsEmpty() const {
  // Only the value, the formula and a graphic decide emptiness; colours, fonts and other
  // properties do not.
  if (!VarIsEmpty(FValue)) return false;
  return ReadFFormula().empty() && !HasGraphic();
}

bool TTabrixStoredCell::HasGraphic() const { return GetGraphic() != nullptr; }

TGraphic* TTabrixStoredCell::GetGraphic() const {
  const TPicture* picture = ReadFPicture();
  // A picture can exist without a graphic, and then the cell has none.
  return picture ? picture->GetGraphic() : nullptr;
}

TPicture* TTabrixStoredCell::GetPicture() {
  // Creating the picture on demand also creates the cell's record.
  if (ReadFPicture() == nullptr) WriteFPicture(std::make_unique<TPicture>());
  return ReadFPicture();
}

void TTabrixStoredCell::BorderChanged(const TTabrixCellInnerBorder& Border, bool Trailing, bool WidthChanged) {
  // Without a model owner the change is not reported.
  if (TTabrixModelOwner* owner = GetTabrixCollection()->GetModelOwner()) {
    owner->CellBorderChanged(*this, Border, Trailing, WidthChanged);
  }
}

TColor TTabrixStoredCell::GridLineColor(TCellSide Side) const {
  const TTabrixModelOwner* owner = GetTabrixCollection()->GetModelOwner();
  // Without a model owner every side reports clDefault.
  return owner != nullptr ? owner->CellGridLineColor(*this, Side) : clDefault;
}
