// The cell's life, its attribute record and the raw field accessors.
#include "grid/core/store/TabrixCell.h"

#include <memory>
#include <string>
#include <utility>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixUtils.h"
#include "grid/core/store/TabrixCellBorder.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/system/TextEncoding.h"

// A grid holds millions of cells, and each byte here is a megabyte there.
constexpr std::size_t kLargestCellBytes = 40;
static_assert(sizeof(TTabrixCell) <= kLargestCellBytes);

TTabrixCell::TTabrixCell(TTabrixDualCollection* ACollection) : TTabrixDualCollectionItem(ACollection) {}

TTabrixCell::~TTabrixCell() {
  ++FFreedCount;
  if (FRecord != 0) FreeOwnedObjects(GetGrid()->GetOptions().Contains(tbxoFreeCellObjects));
}

void* TTabrixCell::operator new(std::size_t Size, TTabrixDualCollection* Store) {
  return Store->GetItemPool().Allocate(Size);
}

// Returns the memory to the pool when the constructor raised.
void TTabrixCell::operator delete(void* Cell, TTabrixDualCollection* Store) { Store->GetItemPool().Free(Cell); }

void TTabrixCell::operator delete(TTabrixCell* Cell, std::destroying_delete_t) {
  TTabrixDualCollection* store = Cell->GetDualCollection();
  Cell->~TTabrixCell();
  store->GetItemPool().Free(Cell);
}

TTabrixDualItemFactory TTabrixCell::Factory() {
  return [](TTabrixDualCollection* c) -> TTabrixDualCollectionItem* { return new (c) TTabrixCell(c); };
}

void TTabrixCell::FreeOwnedObjects(bool FreeObject) {
  TTabrixCellProperties* record = Record();
  record->Picture.reset();
  record->Font.reset();
  record->InnerBorder.reset();
  record->OuterBorder.reset();
  if (FreeObject) {
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the object is the cell's only under tbxoFreeCellObjects
    delete record->Object;
    record->Object = nullptr;
  }
  Records().Remove(FRecord);
  FRecord = 0;
}

void TTabrixCell::CreateProperties() {
  if (FRecord == 0) FRecord = Records().Add();
}

void TTabrixCell::CheckProperties() {
  if (FRecord != 0 && Record()->IsBlank()) {
    Records().Remove(FRecord);
    FRecord = 0;
  }
}

template <class T>
T TTabrixCell::ReadField(T TTabrixCellProperties::*Field) const {
  const TTabrixCellProperties* record = Record();
  return record != nullptr ? record->*Field : T{};
}

template <class T>
T* TTabrixCell::ReadOwnedField(std::unique_ptr<T> TTabrixCellProperties::*Field) const {
  const TTabrixCellProperties* record = Record();
  return record != nullptr ? (record->*Field).get() : nullptr;
}

template <class T>
void TTabrixCell::WriteField(T TTabrixCellProperties::*Field, T Value) {
  const bool notSet = IsNotSetValue(Value);
  if (FRecord == 0 && notSet) return;
  CreateProperties();
  Record()->*Field = std::move(Value);
  if (notSet) CheckProperties();
}

Variant TTabrixCell::ReadFCustomData() const { return ReadField(&TTabrixCellProperties::CustomData); }
void TTabrixCell::WriteFCustomData(const Variant& Value) { WriteField(&TTabrixCellProperties::CustomData, Value); }
// Read for every formula cell of every recalculation: handed out in place, not copied.
const WideString& TTabrixCell::ReadFFormula() const {
  static const WideString kNoFormula;
  const TTabrixCellProperties* record = Record();
  return record != nullptr ? record->Formula : kNoFormula;
}
void TTabrixCell::WriteFFormula(const WideString& Value) {
  if (TTabrixCellProperties* record = Record()) record->ScannedFormula.reset();
  WriteField(&TTabrixCellProperties::Formula, Value);
}
const std::shared_ptr<const TScannedFormula>& TTabrixCell::ReadFScannedFormula() const {
  static const std::shared_ptr<const TScannedFormula> kNoScan;
  const TTabrixCellProperties* record = Record();
  return record != nullptr ? record->ScannedFormula : kNoScan;
}
void TTabrixCell::WriteFScannedFormula(std::shared_ptr<const TScannedFormula> Value) {
  if (TTabrixCellProperties* record = Record()) record->ScannedFormula = std::move(Value);
}
WideString TTabrixCell::ReadFFormat() const { return ReadField(&TTabrixCellProperties::Format); }
void TTabrixCell::WriteFFormat(const WideString& Value) { WriteField(&TTabrixCellProperties::Format, Value); }
AnsiString TTabrixCell::ReadFHint() const { return ReadField(&TTabrixCellProperties::Hint); }
void TTabrixCell::WriteFHint(const AnsiString& Value) { WriteField(&TTabrixCellProperties::Hint, Value); }
TFont* TTabrixCell::ReadFFont() const { return ReadOwnedField(&TTabrixCellProperties::Font); }
void TTabrixCell::WriteFFont(std::unique_ptr<TFont> Value) {
  WriteField(&TTabrixCellProperties::Font, std::move(Value));
}
TPicture* TTabrixCell::ReadFPicture() const { return ReadOwnedField(&TTabrixCellProperties::Picture); }
void TTabrixCell::WriteFPicture(std::unique_ptr<TPicture> Value) {
  WriteField(&TTabrixCellProperties::Picture, std::move(Value));
}
TTabrixCellInnerBorder* TTabrixCell::ReadFInnerBorder() const {
  return ReadOwnedField(&TTabrixCellProperties::InnerBorder);
}
void TTabrixCell::WriteFInnerBorder(std::unique_ptr<TTabrixCellInnerBorder> Value) {
  WriteField(&TTabrixCellProperties::InnerBorder, std::move(Value));
}
TTabrixCellOuterBorder* TTabrixCell::ReadFOuterBorder() const {
  return ReadOwnedField(&TTabrixCellProperties::OuterBorder);
}
void TTabrixCell::WriteFOuterBorder(std::unique_ptr<TTabrixCellOuterBorder> Value) {
  WriteField(&TTabrixCellProperties::OuterBorder, std::move(Value));
}
TObject* TTabrixCell::ReadFObject() const { return ReadField(&TTabrixCellProperties::Object); }
void TTabrixCell::WriteFObject(TObject* Value) { WriteField(&TTabrixCellProperties::Object, Value); }
int32_t TTabrixCell::ReadFTag() const { return ReadField(&TTabrixCellProperties::Tag); }
void TTabrixCell::WriteFTag(int32_t Value) { WriteField(&TTabrixCellProperties::Tag, Value); }

TColor TTabrixCell::ReadFColor() const { return SwapDefaultAndBlack(ReadField(&TTabrixCellProperties::Color)); }
void TTabrixCell::WriteFColor(TColor Value) { WriteField(&TTabrixCellProperties::Color, SwapDefaultAndBlack(Value)); }
TColor TTabrixCell::ReadFSelectedColor() const {
  return SwapDefaultAndBlack(ReadField(&TTabrixCellProperties::SelectedColor));
}
void TTabrixCell::WriteFSelectedColor(TColor Value) {
  WriteField(&TTabrixCellProperties::SelectedColor, SwapDefaultAndBlack(Value));
}
TColor TTabrixCell::ReadFSelectedFontColor() const {
  return SwapDefaultAndBlack(ReadField(&TTabrixCellProperties::SelectedFontColor));
}
void TTabrixCell::WriteFSelectedFontColor(TColor Value) {
  WriteField(&TTabrixCellProperties::SelectedFontColor, SwapDefaultAndBlack(Value));
}
TColor TTabrixCell::ReadFButtonColor() const {
  return SwapDefaultAndBlack(ReadField(&TTabrixCellProperties::ButtonColor));
}
void TTabrixCell::WriteFButtonColor(TColor Value) {
  WriteField(&TTabrixCellProperties::ButtonColor, SwapDefaultAndBlack(Value));
}

uint16_t TTabrixCell::ReadFMaxLength() const { return ReadField(&TTabrixCellProperties::MaxLength); }
void TTabrixCell::WriteFMaxLength(uint16_t Value) { WriteField(&TTabrixCellProperties::MaxLength, Value); }
uint8_t TTabrixCell::ReadFReadOnly() const { return ReadField(&TTabrixCellProperties::ReadOnly); }
void TTabrixCell::WriteFReadOnly(uint8_t Value) { WriteField(&TTabrixCellProperties::ReadOnly, Value); }
uint8_t TTabrixCell::ReadFEnabled() const { return ReadField(&TTabrixCellProperties::Enabled); }
void TTabrixCell::WriteFEnabled(uint8_t Value) { WriteField(&TTabrixCellProperties::Enabled, Value); }
uint8_t TTabrixCell::ReadFWordWrap() const { return ReadField(&TTabrixCellProperties::WordWrap); }
void TTabrixCell::WriteFWordWrap(uint8_t Value) { WriteField(&TTabrixCellProperties::WordWrap, Value); }
uint8_t TTabrixCell::ReadFCheckBox() const { return ReadField(&TTabrixCellProperties::CheckBox); }
void TTabrixCell::WriteFCheckBox(uint8_t Value) { WriteField(&TTabrixCellProperties::CheckBox, Value); }
uint8_t TTabrixCell::ReadFCheckBoxAlignment() const { return ReadField(&TTabrixCellProperties::CheckBoxAlignment); }
void TTabrixCell::WriteFCheckBoxAlignment(uint8_t Value) {
  WriteField(&TTabrixCellProperties::CheckBoxAlignment, Value);
}
uint8_t TTabrixCell::ReadFCheckBoxChecked() const { return ReadField(&TTabrixCellProperties::CheckBoxChecked); }
void TTabrixCell::WriteFCheckBoxChecked(uint8_t Value) { WriteField(&TTabrixCellProperties::CheckBoxChecked, Value); }
uint8_t TTabrixCell::ReadFButton() const { return ReadField(&TTabrixCellProperties::Button); }
void TTabrixCell::WriteFButton(uint8_t Value) { WriteField(&TTabrixCellProperties::Button, Value); }
uint8_t TTabrixCell::ReadFHorizontalAlignment() const { return ReadField(&TTabrixCellProperties::HorizontalAlignment); }
void TTabrixCell::WriteFHorizontalAlignment(uint8_t Value) {
  WriteField(&TTabrixCellProperties::HorizontalAlignment, Value);
}
uint8_t TTabrixCell::ReadFTextLayout() const { return ReadField(&TTabrixCellProperties::TextLayout); }
void TTabrixCell::WriteFTextLayout(uint8_t Value) { WriteField(&TTabrixCellProperties::TextLayout, Value); }
uint8_t TTabrixCell::ReadFGraphicAlignment() const { return ReadField(&TTabrixCellProperties::GraphicAlignment); }
void TTabrixCell::WriteFGraphicAlignment(uint8_t Value) { WriteField(&TTabrixCellProperties::GraphicAlignment, Value); }
uint8_t TTabrixCell::ReadFGraphicLayout() const { return ReadField(&TTabrixCellProperties::GraphicLayout); }
void TTabrixCell::WriteFGraphicLayout(uint8_t Value) { WriteField(&TTabrixCellProperties::GraphicLayout, Value); }
bool TTabrixCell::ReadFFontUsed() const { return ReadField(&TTabrixCellProperties::FontUsed); }
void TTabrixCell::WriteFFontUsed(bool Value) { WriteField(&TTabrixCellProperties::FontUsed, Value); }
bool TTabrixCell::ReadFButtonPushed() const { return ReadField(&TTabrixCellProperties::ButtonPushed); }
void TTabrixCell::WriteFButtonPushed(bool Value) { WriteField(&TTabrixCellProperties::ButtonPushed, Value); }
bool TTabrixCell::ReadFError() const { return ReadField(&TTabrixCellProperties::Error); }
void TTabrixCell::WriteFError(bool Value) { WriteField(&TTabrixCellProperties::Error, Value); }
bool TTabrixCell::ReadFCalculated() const { return ReadField(&TTabrixCellProperties::Calculated); }
void TTabrixCell::WriteFCalculated(bool Value) { WriteField(&TTabrixCellProperties::Calculated, Value); }

void TTabrixCell::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TTabrixCell*>(Source);
  TTabrixDualCollectionItem::Assign(Source);
  if (other == nullptr) return;
  FValue = other->FValue;
  WriteFFormula(other->ReadFFormula());
  WriteFFormat(other->ReadFFormat());
  WriteFHint(other->ReadFHint());
  if (TFont* font = other->ReadFFont()) {
    GetFont()->Assign(font);
  } else if (ReadFFont() != nullptr) {
    WriteFFont(nullptr);
  }
  if (TPicture* picture = other->ReadFPicture()) {
    GetPicture()->Assign(picture);
  } else if (ReadFPicture() != nullptr) {
    WriteFPicture(nullptr);
  }
  if (TTabrixCellInnerBorder* border = other->ReadFInnerBorder()) {
    GetInnerBorder()->AssignRaw(*border);
  } else {
    FreeInnerBorder();
  }
  if (TTabrixCellOuterBorder* border = other->ReadFOuterBorder()) {
    GetOuterBorder()->AssignRaw(*border);
  } else {
    FreeOuterBorder();
  }
  WriteFObject(other->ReadFObject());
  WriteFTag(other->ReadFTag());
  WriteFColor(other->ReadFColor());
  WriteFButtonColor(other->ReadFButtonColor());
  WriteFSelectedColor(other->ReadFSelectedColor());
  WriteFSelectedFontColor(other->ReadFSelectedFontColor());
  WriteFMaxLength(other->ReadFMaxLength());
  WriteFReadOnly(other->ReadFReadOnly());
  WriteFEnabled(other->ReadFEnabled());
  WriteFWordWrap(other->ReadFWordWrap());
  WriteFCheckBox(other->ReadFCheckBox());
  WriteFCheckBoxAlignment(other->ReadFCheckBoxAlignment());
  WriteFCheckBoxChecked(other->ReadFCheckBoxChecked());
  WriteFButton(other->ReadFButton());
  WriteFHorizontalAlignment(other->ReadFHorizontalAlignment());
  WriteFTextLayout(other->ReadFTextLayout());
  WriteFGraphicAlignment(other->ReadFGraphicAlignment());
  WriteFGraphicLayout(other->ReadFGraphicLayout());
  WriteFFontUsed(other->ReadFFontUsed());
  WriteFButtonPushed(other->ReadFButtonPushed());
  WriteFError(other->ReadFError());
  WriteFCalculated(other->ReadFCalculated());
  WriteFCustomData(other->ReadFCustomData());
}

void TTabrixCell::Cleanup() {
  FValue = Unassigned;
  if (FRecord != 0) FreeOwnedObjects(false);
}

bool TTabrixCell::IsEmpty() const {
  if (!VarIsEmpty(FValue)) return false;
  return ReadFFormula().empty() && !HasGraphic();
}

bool TTabrixCell::HasGraphic() const { return GetGraphic() != nullptr; }

TGraphic* TTabrixCell::GetGraphic() const {
  const TPicture* picture = ReadFPicture();
  return picture ? picture->GetGraphic() : nullptr;
}

TPicture* TTabrixCell::GetPicture() {
  if (ReadFPicture() == nullptr) WriteFPicture(std::make_unique<TPicture>());
  return ReadFPicture();
}

WideString TTabrixCell::GetA1Name() const {
  const int headers = GetGrid()->GetSpreadsheetHeaders();
  if (IsHeadingCell()) return WideString();
  return ColumnNumberToLetters(GetID() + 1 - headers) + AnsiToWide(std::to_string(GetID2() + 1 - headers));
}

void TTabrixCell::SetAbsoluteCol(int Value) {
  TTabrix* grid = GetGrid();
  if (grid->IsLoading()) {
    SetID(Value);
    GetDualCollection()->PositionsSetOutside();
    return;
  }
  if (!grid->IsDesigning() || Value == GetID() || Value < 0 || Value >= grid->GetColCount()) return;
  if (!GetDualCollection()->DesignReposition(GetID(), GetID2(), Value, GetID2())) return;
  GetDualCollection()->CheckAllSpans(grid->GetColCount() - 1, grid->GetRowCount() - 1, TGridAxis::Col);
  grid->Invalidate();
}

void TTabrixCell::SetAbsoluteRow(int Value) {
  TTabrix* grid = GetGrid();
  if (grid->IsLoading()) {
    SetID2(Value);
    GetDualCollection()->PositionsSetOutside();
    return;
  }
  if (!grid->IsDesigning() || Value == GetID2() || Value < 0 || Value >= grid->GetRowCount()) return;
  if (!GetDualCollection()->DesignReposition(GetID(), GetID2(), GetID(), Value)) return;
  GetDualCollection()->CheckAllSpans(grid->GetColCount() - 1, grid->GetRowCount() - 1, TGridAxis::Row);
  grid->Invalidate();
}
