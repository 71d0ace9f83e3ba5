/*
 * Gives the cell's attribute record its constructor, its destructor and the test that decides
 * whether the record still carries anything.
 */
#include "grid/model/TabrixCellProperties.h"

#include "grid/model/TabrixCellBorder.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"

TTabrixCellProperties::TTabrixCellProperties() = default;
TTabrixCellProperties::~TTabrixCellProperties() = default;

// Each field is tested by the IsNotSetValue overload for its kind, so the arithmetic fields count
// as blank only at zero. Because of the stored encodings, a ReadOnly that is false is held as 1,
// and a black colour is held as clDefault; both therefore count as set.
bool TTabrixCellProperties::IsBlank() const {
  // Field by field: the record holds variants and strings, whose bytes say nothing.
  return IsNotSetValue(CustomData) && IsNotSetValue(Formula) && IsNotSetValue(Format) && IsNotSetValue(Hint) &&
         IsNotSetValue(Font) && IsNotSetValue(Picture) && IsNotSetValue(InnerBorder) && IsNotSetValue(OuterBorder) &&
         IsNotSetValue(Object) && IsNotSetValue(Tag) && IsNotSetValue(Color) && IsNotSetValue(SelectedColor) &&
         IsNotSetValue(SelectedFontColor) && IsNotSetValue(ButtonColor) && IsNotSetValue(MaxLength) &&
         IsNotSetValue(ReadOnly) && IsNotSetValue(Enabled) && IsNotSetValue(WordWrap) && IsNotSetValue(CheckBox) &&
         IsNotSetValue(CheckBoxAlignment) && IsNotSetValue(CheckBoxChecked) && IsNotSetValue(Button) &&
         IsNotSetValue(HorizontalAlignment) && IsNotSetValue(TextLayout) && IsNotSetValue(GraphicAlignment) &&
         IsNotSetValue(GraphicLayout) && IsNotSetValue(FontUsed) && IsNotSetValue(ButtonPushed) &&
         IsNotSetValue(Error) && IsNotSetValue(Calculated);
}
