#pragma once
// Per-item sections of the settings text that the writer and the reader both walk: each section
// holds one field of a column's or a cell's, a line for each column or cell where it is set.
#include <cstdint>

#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/exchange/ini/SettingsVersions.h"
#include "platform/classes/Alignment.h"

// Flag sections of a column's two parts: "Col." + name for its normal rows, "Col.FixedRows" +
// name for its fixed rows. A column is listed when the part's field holds Marked.
struct TColumnFlagSection {
  const char* Name;
  bool TTabrixColumnCellDefaults::*Field;
  bool Marked;
};

inline constexpr TColumnFlagSection kColumnFlagSections[] = {
    {"ReadOnly", &TTabrixColumnCellDefaults::ReadOnly, true},
    {"Enabled", &TTabrixColumnCellDefaults::Enabled, false},
    {"CheckBox", &TTabrixColumnCellDefaults::CheckBox, true},
    {"CheckBoxChecked", &TTabrixColumnCellDefaults::CheckBoxChecked, true},
    {"Button", &TTabrixColumnCellDefaults::Button, true},
};

inline AnsiString ColumnPartSection(const char* Name, bool FixedRows) {
  return AnsiString(FixedRows ? "Col.FixedRows" : "Col.") + Name;
}

// Cell sections of a stored form (value + 1, 0 = not set). The reader keeps the number within 0 to
// Max; texts before version 2.3 held the plain value, one lower, where OldShift says so, and know
// nothing of the sections that only came with a later version (Since).
struct TCellByteSection {
  const char* Section;
  uint8_t (TTabrixCell::*Read)() const;
  void (TTabrixCell::*Write)(uint8_t);
  int Max;
  bool OldShift;
  int64_t Since;
};

inline constexpr TCellByteSection kCellByteSections[] = {
    {"Cell.TextLayout", &TTabrixCell::ReadFTextLayout, &TTabrixCell::WriteFTextLayout, tlBottom + 1, true, 0},
    {"Cell.GraphicAlignment", &TTabrixCell::ReadFGraphicAlignment, &TTabrixCell::WriteFGraphicAlignment, taCenter + 1,
     true, 0},
    {"Cell.GraphicLayout", &TTabrixCell::ReadFGraphicLayout, &TTabrixCell::WriteFGraphicLayout, tlBottom + 1, true, 0},
    {"Cell.ReadOnly", &TTabrixCell::ReadFReadOnly, &TTabrixCell::WriteFReadOnly, 2, true, 0},
    {"Cell.Enabled", &TTabrixCell::ReadFEnabled, &TTabrixCell::WriteFEnabled, 2, false, 0},
    {"Cell.WordWrap", &TTabrixCell::ReadFWordWrap, &TTabrixCell::WriteFWordWrap, 2, true, 0},
    {"Cell.CheckBox", &TTabrixCell::ReadFCheckBox, &TTabrixCell::WriteFCheckBox, 2, false, kSettingsVersion2_3},
    {"Cell.CheckBoxChecked", &TTabrixCell::ReadFCheckBoxChecked, &TTabrixCell::WriteFCheckBoxChecked, 2, false,
     kSettingsVersion2_3},
    {"Cell.CheckBoxAlignment", &TTabrixCell::ReadFCheckBoxAlignment, &TTabrixCell::WriteFCheckBoxAlignment,
     taCenter + 1, false, kSettingsVersion2_3},
};

// Cell colour sections (clDefault = not set). Texts before version 2.3 also held cell colours that
// only repeated the inherited one, which the reader passes over where OldRepeatsInherited says so.
struct TCellColorSection {
  const char* Section;
  TColor (TTabrixCell::*Read)() const;
  void (TTabrixCell::*Write)(TColor);
  bool OldRepeatsInherited;
};

inline constexpr TCellColorSection kCellColorSections[] = {
    {"Cell.Color", &TTabrixCell::ReadFColor, &TTabrixCell::WriteFColor, true},
    {"Cell.SelectedColor", &TTabrixCell::ReadFSelectedColor, &TTabrixCell::WriteFSelectedColor, false},
    {"Cell.SelectedFontColor", &TTabrixCell::ReadFSelectedFontColor, &TTabrixCell::WriteFSelectedFontColor, false},
    {"Cell.ButtonColor", &TTabrixCell::ReadFButtonColor, &TTabrixCell::WriteFButtonColor, false},
};
