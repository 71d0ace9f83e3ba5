#pragma once
// A cell's optional attribute record. Every field's not-set value means "inherit", so a record
// whose fields are all not set carries nothing and is released. Booleans and enumerations are
// stored as value + 1 (0 = inherit), MaxLength as length + 1, colours with clDefault and black
// swapped so that 0 means "not set"; the cell's ReadF/WriteF accessors are the only code that
// encodes and decodes them.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/graphics/Colors.h"
#include "platform/system/SysTypes.h"
#include "platform/system/Variant.h"

class TObject;
class TFont;
class TPicture;
class TTabrixCellInnerBorder;
class TTabrixCellOuterBorder;
class TScannedFormula;

// A cell's formula cut into tokens, perhaps shared by the cells whose formulas have the same shape
// elsewhere (filled down a column): the tokens' plain references then read as far from where they
// point as the cell's own formula lies from the formula scanned.
struct TFormulaScan {
  std::shared_ptr<const TScannedFormula> Scanned;
  int32_t ColShift = 0;
  int32_t RowShift = 0;
};

enum TTabrixHorizontalAlignment { haGeneral, haLeft, haCenter, haRight };

struct TTabrixCellProperties {
  // Defined where the owned objects' types are complete.
  TTabrixCellProperties();
  ~TTabrixCellProperties();

  Variant CustomData;
  WideString Formula;
  // The formula cut into tokens by its first evaluation; goes whenever the formula is written.
  TFormulaScan ScannedFormula;
  WideString Format;
  AnsiString Hint;
  std::unique_ptr<TFont> Font;
  std::unique_ptr<TPicture> Picture;
  std::unique_ptr<TTabrixCellInnerBorder> InnerBorder;
  std::unique_ptr<TTabrixCellOuterBorder> OuterBorder;
  TObject* Object = nullptr;  // the application's; freed only under tbxoFreeCellObjects
  int32_t Tag = 0;
  TColor Color = 0;
  TColor SelectedColor = 0;
  TColor SelectedFontColor = 0;
  TColor ButtonColor = 0;
  uint16_t MaxLength = 0;
  uint8_t ReadOnly = 0;
  uint8_t Enabled = 0;
  uint8_t WordWrap = 0;
  uint8_t CheckBox = 0;
  uint8_t CheckBoxAlignment = 0;
  uint8_t CheckBoxChecked = 0;
  uint8_t Button = 0;
  uint8_t HorizontalAlignment = 0;
  uint8_t TextLayout = 0;
  uint8_t GraphicAlignment = 0;
  uint8_t GraphicLayout = 0;
  bool FontUsed = false;
  bool ButtonPushed = false;
  bool Error = false;
  bool Calculated = false;

  // True when every field holds its not-set value.
  bool IsBlank() const;
};
using PTabrixCellProperties = TTabrixCellProperties*;

// The not-set test of each kind of field.
inline bool IsNotSetValue(const Variant& Value) { return VarIsEmpty(Value); }
inline bool IsNotSetValue(const WideString& Value) { return Value.empty(); }
inline bool IsNotSetValue(const AnsiString& Value) { return Value.empty(); }
template <class T>
bool IsNotSetValue(T* Value) {
  return Value == nullptr;
}
template <class T>
bool IsNotSetValue(const std::unique_ptr<T>& Value) {
  return Value == nullptr;
}
template <class T>
bool IsNotSetValue(T Value) requires std::is_arithmetic_v<T> {
  return Value == T{};
}

// The stored form of a colour and back: clDefault and black trade places, everything else stays.
constexpr TColor SwapDefaultAndBlack(TColor Value) {
  if (Value == clDefault) return 0;
  if (Value == 0) return clDefault;
  return Value;
}
