// The per-column, per-row and per-cell sections of the settings text: each property is its own
// section, keyed by absolute column ("3"), row ("12") or cell ("3 12"), written only when set.
#include <charconv>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/exchange/ini/SettingsValueText.h"
#include "grid/exchange/ini/TabrixIniFile.h"
#include "grid/exchange/ini/TabrixSettingsSections.h"
#include "grid/exchange/ini/TabrixSettingsWriter.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/classes/StringStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/system/TextConvert.h"

namespace {
// Joins twelve numbers with single blanks: the four widths, then the eight colours, with no
// leading blank because the first value goes into an empty text. The outer border is passed here
// too, so its type must convert to the inner one.
AnsiString BorderText(const TTabrixCellInnerBorder* B) {
  const int32_t values[] = {B->GetWidthLeft(),     B->GetWidthTop(),        B->GetWidthRight(),
                            B->GetWidthBottom(),   B->GetColorLeft(),       B->GetColorTop(),
                            B->GetColorRight(),    B->GetColorBottom(),     B->GetColorTopLeft(),
                            B->GetColorTopRight(), B->GetColorBottomLeft(), B->GetColorBottomRight()};
  AnsiString text;
  for (int32_t v : values) text += (text.empty() ? "" : " ") + IntToStr(v);
  return text;
}

// A cell's key: its absolute column, a blank and its absolute row ("3 12"), made at once, as a
// grid can hold a million of them.
AnsiString CellKey(int Col, int Row) {
  // Room for the longest 32-bit integer including its sign; the buffer holds two such numbers and
  // the blank between them.
  constexpr size_t kIntDigits = 11;  // "-2147483648"
  char text[2 * kIntDigits + 1];
  // The column goes into the first 11 bytes and the blank follows it directly, then the row fills
  // the rest. For Col 3 and Row 12 the result is "3 12". The text is built from a begin and end
  // pointer, so no terminating zero is needed.
  char* blank = std::to_chars(text, text + kIntDigits, Col).ptr;
  *blank = ' ';
  return AnsiString(text, std::to_chars(blank + 1, text + sizeof text, Row).ptr);
}

// The two parts of a column: its normal rows and its fixed rows.
struct TColumnPart {
  const char* Infix;  // "" or "FixedRows"
  bool Fixed;
};
// Normal-row part first, then fixed-row part; the infix is inserted after "Col." to make the
// section name.
constexpr TColumnPart kParts[] = {{"", false}, {"FixedRows", true}};
}  // namespace

// Writes only the attributes that differ from the grid font, each to its own section. The reader
// takes any missing attribute from the grid font, so nothing is lost.
void TTabrixSettingsWriter::WriteColumnFont(const AnsiString& Prefix, const AnsiString& Key, const TFont* Font) {
  const TFont* grid = FGrid->GetFont();
  if (Font->GetName() != grid->GetName()) WriteText(Prefix + "Name", Key, Font->GetName());
  if (Font->GetSize() != grid->GetSize()) FIni->WriteInteger(Prefix + "Size", Key, Font->GetSize());
  if (Font->GetCharset() != grid->GetCharset()) FIni->WriteInteger(Prefix + "Charset", Key, Font->GetCharset());
  if (Font->GetPitch() != grid->GetPitch()) FIni->WriteInteger(Prefix + "Pitch", Key, Font->GetPitch());
  if (Font->GetStyle() != grid->GetStyle()) FIni->WriteInteger(Prefix + "Style", Key, Font->GetStyle().ToMask());
  if (Font->GetColor() != grid->GetColor()) FIni->WriteInteger(Prefix + "Color", Key, Font->GetColor());
}

// Every column section is keyed by the column's absolute number in decimal.
void TTabrixSettingsWriter::WriteColumn(TTabrixColumn* C) {
  const AnsiString key = IntToStr(C->GetAbsoluteNumber());
  WriteColumnFrame(C, key);
  WriteColumnLook(C, key);
  WriteColumnAlignments(C, key);
  // Sections come out sorted by name, so the order the fields are written in never shows.
  for (const TColumnFlagSection& s : kColumnFlagSections) {
    for (const TColumnPart& p : kParts) {
      // A column is listed in a flag section when its part holds the section's Marked value; for
      // Enabled, that means when the part is disabled.
      if (C->Part(p.Fixed).*s.Field == s.Marked) WriteFlag(ColumnPartSection(s.Name, p.Fixed), key);
    }
  }
  // CustomData is written only when it holds a value.
  if (!VarIsEmpty(C->GetCustomData())) WriteTypedValue("Col.CustomData", key, C->GetCustomData());
}

void TTabrixSettingsWriter::WriteColumnFrame(TTabrixColumn* C, const AnsiString& Key) {
  const uint16_t defaultWidth = FGrid->GetDefaultColWidth();
  if (!C->GetVisible()) WriteFlag("Col.Visible", Key);
  // A hidden column's width is written from its kept width, as long as that differs from the
  // default. Visible columns get their widths from WriteSizes.
  if (!C->GetVisible() && C->GetKeptWidth() != defaultWidth) FIni->WriteInteger("Col.Width", Key, C->GetKeptWidth());
  if (!C->GetMovable()) WriteFlag("Col.Movable", Key);
  if (!C->GetResizable()) WriteFlag("Col.Resizable", Key);
  // clDefault as a colour and 255 as a width mean the column has no line setting of its own, so
  // nothing is written.
  if (C->GetOwnGridLineColor() != clDefault) FIni->WriteInteger("Col.GridLineColor", Key, C->GetOwnGridLineColor());
  if (C->GetOwnGridLineWidth() != 255) FIni->WriteInteger("Col.GridLineWidth", Key, C->GetOwnGridLineWidth());
  if (!C->GetTabStop()) WriteFlag("Col.TabStop", Key);
  if (!C->GetSortable()) WriteFlag("Col.Sortable", Key);
  // 0 means no limit, so a limit is written only when it is non-zero.
  if (C->GetMaxWidth() != 0) FIni->WriteInteger("Col.MaxWidth", Key, C->GetMaxWidth());
  if (C->GetMinWidth() != 0) FIni->WriteInteger("Col.MinWidth", Key, C->GetMinWidth());
}

void TTabrixSettingsWriter::WriteColumnLook(TTabrixColumn* C, const AnsiString& Key) {
  // A font is written only when it is marked as stored and the column really holds one.
  if (C->IsFontStored() && C->ReadOwnFont(false)) WriteColumnFont("Col.Font.", Key, C->ReadOwnFont(false));
  if (C->IsFixedRowsFontStored() && C->ReadOwnFont(true)) {
    WriteColumnFont("Col.FixedRowsFont.", Key, C->ReadOwnFont(true));
  }
  if (C->IsColorStored()) FIni->WriteInteger("Col.Color", Key, C->GetColor());
  if (C->IsFixedRowsColorStored()) FIni->WriteInteger("Col.FixedRowsColor", Key, C->GetFixedRowsColor());
  if (C->IsButtonColorStored()) FIni->WriteInteger("Col.ButtonColor", Key, C->GetButtonColor());
  if (C->IsFixedRowsButtonColorStored())
    FIni->WriteInteger("Col.FixedRowsButtonColor", Key, C->GetFixedRowsButtonColor());
  if (C->GetMaxLength() != 0) FIni->WriteInteger("Col.MaxLength", Key, C->GetMaxLength());
  if (C->GetFixedRowsMaxLength() != 0) FIni->WriteInteger("Col.FixedRowsMaxLength", Key, C->GetFixedRowsMaxLength());
  // The flag alone carries the setting; the reader turns it into the opposite of the grid's word
  // wrap.
  if (C->IsWordWrapStored()) WriteFlag("Col.WordWrap", Key);
  if (C->IsFixedRowsWordWrapStored()) WriteFlag("Col.FixedRowsWordWrap", Key);
  // Formats go through the wide writer, so text that is not ANSI survives.
  if (!C->GetFormat().empty()) WriteWideText("Col.Format", Key, C->GetFormat());
  if (!C->GetFixedRowsFormat().empty()) WriteWideText("Col.FixedRowsFormat", Key, C->GetFixedRowsFormat());
}

// Alignments whose ordinal is 0 are left out, which matches the readers' fallbacks of haGeneral,
// taLeftJustify and tlTop.
void TTabrixSettingsWriter::WriteColumnAlignments(TTabrixColumn* C, const AnsiString& Key) {
  for (const TColumnPart& p : kParts) {
    const int value = p.Fixed ? C->GetFixedRowsHorizontalAlignment() : C->GetHorizontalAlignment();
    if (value != 0) FIni->WriteInteger(AnsiString("Col.") + p.Infix + "HorizontalAlignment", Key, value);
  }
  for (const TColumnPart& p : kParts) {
    const int value = p.Fixed ? C->GetFixedRowsTextLayout() : C->GetTextLayout();
    if (value != 0) FIni->WriteInteger(AnsiString("Col.") + p.Infix + "TextLayout", Key, value);
  }
  for (const TColumnPart& p : kParts) {
    const int value = p.Fixed ? C->GetFixedRowsGraphicAlignment() : C->GetGraphicAlignment();
    if (value != 0) FIni->WriteInteger(AnsiString("Col.") + p.Infix + "GraphicAlignment", Key, value);
  }
  for (const TColumnPart& p : kParts) {
    const int value = p.Fixed ? C->GetFixedRowsGraphicLayout() : C->GetGraphicLayout();
    if (value != 0) FIni->WriteInteger(AnsiString("Col.") + p.Infix + "GraphicLayout", Key, value);
  }
  for (const TColumnPart& p : kParts) {
    const int value = p.Fixed ? C->GetFixedRowsCheckBoxAlignment() : C->GetCheckBoxAlignment();
    // For check boxes the default left out is taCenter, not the first ordinal.
    if (value != taCenter) FIni->WriteInteger(AnsiString("Col.") + p.Infix + "CheckBoxAlignment", Key, value);
  }
}

// The row counterpart of the column sections, keyed by the row's absolute number.
void TTabrixSettingsWriter::WriteRow(TTabrixRow* R) {
  const AnsiString key = IntToStr(R->GetAbsoluteNumber());
  if (!R->GetVisible()) WriteFlag("Row.Visible", key);
  // A hidden row's height is written from its kept height; visible rows get their heights from
  // WriteSizes.
  if (!R->GetVisible() && R->GetKeptHeight() != FGrid->GetDefaultRowHeight()) {
    FIni->WriteInteger("Row.Height", key, R->GetKeptHeight());
  }
  if (!R->GetMovable()) WriteFlag("Row.Movable", key);
  if (!R->GetResizable()) WriteFlag("Row.Resizable", key);
  if (R->GetOwnGridLineColor() != clDefault) FIni->WriteInteger("Row.GridLineColor", key, R->GetOwnGridLineColor());
  if (R->GetOwnGridLineWidth() != 255) FIni->WriteInteger("Row.GridLineWidth", key, R->GetOwnGridLineWidth());
  if (R->GetMaxHeight() != 0) FIni->WriteInteger("Row.MaxHeight", key, R->GetMaxHeight());
  if (R->GetMinHeight() != 0) FIni->WriteInteger("Row.MinHeight", key, R->GetMinHeight());
  if (!VarIsEmpty(R->GetCustomData())) WriteTypedValue("Row.CustomData", key, R->GetCustomData());
}

void TTabrixSettingsWriter::WriteCellFont(TTabrixCell* Cell, const AnsiString& Key) {
  const TFont* font = Cell->ReadFFont();
  const TFont* reference = FGrid->GetFont();
  // The reference is the grid font unless the column has an object of its own. In that case it is
  // the column's normal-row font, or its fixed-row font for rows before AbsoluteFixedRows: with
  // one fixed row, row 0 is compared with the fixed-row font.
  if (TTabrixColumn* column = FGrid->ReadAbsoluteColumn(Cell->GetAbsoluteCol())) {
    reference =
        Cell->GetAbsoluteRow() >= FGrid->GetAbsoluteFixedRows() ? column->CalcFont() : column->CalcFixedRowsFont();
  }
  // Only attributes that differ from the reference are written, so a cell that matches its column
  // leaves no font lines.
  if (font->GetCharset() != reference->GetCharset()) FIni->WriteInteger("Cell.Font.Charset", Key, font->GetCharset());
  if (font->GetColor() != reference->GetColor()) FIni->WriteInteger("Cell.Font.Color", Key, font->GetColor());
  if (font->GetName() != reference->GetName()) WriteText("Cell.Font.Name", Key, font->GetName());
  if (font->GetPitch() != reference->GetPitch()) FIni->WriteInteger("Cell.Font.Pitch", Key, font->GetPitch());
  if (font->GetSize() != reference->GetSize()) FIni->WriteInteger("Cell.Font.Size", Key, font->GetSize());
  if (font->GetStyle() != reference->GetStyle()) FIni->WriteInteger("Cell.Font.Style", Key, font->GetStyle().ToMask());
}

void TTabrixSettingsWriter::WriteCellPicture(TTabrixCell* Cell, const AnsiString& Key) {
  TGraphic* graphic = Cell->ReadFPicture()->GetGraphic();
  const AnsiString className = graphic->ClassName();
  // The value starts with one character of the graphic's class name, or '?' when the name has at
  // most one character.
  AnsiString text(1, className.size() > 1 ? className[1] : '?');
  // Only the graphic types marked "B" or "J" get a transparency digit, 1 or 0.
  if (text == "B" || text == "J") text += graphic->GetTransparent() ? "1" : "0";
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) {
    // A bitmap adds its transparent colour as 8 hex digits, with bit 0x02000000 set.
    text += IntToHex(static_cast<uint32_t>(bitmap->GetTransparentColor()) | 0x02000000u, 8);
  }
  TStringStream stream;
  graphic->SaveToStream(&stream);
  // The graphic's saved bytes follow as hex, all on the same line after the prefix.
  FIni->WriteString("Graphic", Key, text + HexBytes(stream.GetDataString()));
}

void TTabrixSettingsWriter::WriteCell(TTabrixCell* Cell) {
  const int col = Cell->GetAbsoluteCol();
  const int row = Cell->GetAbsoluteRow();
  // The cell key is its absolute column, a blank and its absolute row.
  const AnsiString key = CellKey(col, row);
  // A merged cell stores the column and row where its span ends. For example, cell "3 12" with 2
  // added columns and 1 added row writes "5 13".
  if (Cell->GetMerged())
    FIni->WriteString("Unions", key, IntToStr(col + Cell->GetAddCols()) + " " + IntToStr(row + Cell->GetAddRows()));
  const WideString& formula = Cell->ReadFFormula();
  if (!formula.empty()) WriteWideText("Formula", key, formula);
  // A formula takes the place of the value, so a cell with a formula never writes "Value".
  if (formula.empty() && !VarIsEmpty(Cell->GetValue())) WriteTypedValue("Value", key, Cell->GetValue());
  // Everything below lives in the attribute record, which most cells do not have.
  if (!Cell->GetProperties()) return;
  if (!VarIsEmpty(Cell->ReadFCustomData())) WriteTypedValue("Cell.CustomData", key, Cell->ReadFCustomData());
  if (!Cell->ReadFFormat().empty()) WriteWideText("Cell.Format", key, Cell->ReadFFormat());
  if (!Cell->ReadFHint().empty()) WriteText("Hint", key, Cell->ReadFHint());
  // Sections come out sorted by name, so the order the fields are written in never shows.
  for (const TCellColorSection& s : kCellColorSections) {
    // clDefault means the cell has no colour of its own, so those entries are skipped.
    const TColor value = (Cell->*s.Read)();
    if (value != clDefault) FIni->WriteInteger(s.Section, key, value);
  }
  // A font is written only when the cell marks it as used and actually holds one.
  if (Cell->ReadFFontUsed() && Cell->ReadFFont()) WriteCellFont(Cell, key);
  const struct {
    const char* Section;
    int Value;
  } stored[] = {{"Cell.HorizontalAlignment", Cell->ReadFHorizontalAlignment()},
                {"Cell.MaxLength", Cell->ReadFMaxLength()},
                {"Cell.Button", Cell->ReadFButton()}};
  // Zero means not set for these three fields.
  for (const auto& s : stored) {
    if (s.Value != 0) FIni->WriteInteger(s.Section, key, s.Value);
  }
  for (const TCellByteSection& s : kCellByteSections) {
    // These fields are stored as value + 1, so 0 means not set and is skipped; every other number
    // is written as it is.
    if (const int value = (Cell->*s.Read)()) FIni->WriteInteger(s.Section, key, value);
  }
  // A picture is written only when it holds a graphic.
  if (Cell->ReadFPicture() && Cell->ReadFPicture()->GetGraphic()) WriteCellPicture(Cell, key);
  // Each border is written as its twelve numbers, only when the cell holds that border.
  if (const TTabrixCellInnerBorder* inner = Cell->ReadFInnerBorder())
    FIni->WriteString("InnerBorders", key, BorderText(inner));
  if (const TTabrixCellOuterBorder* outer = Cell->ReadFOuterBorder())
    FIni->WriteString("OuterBorders", key, BorderText(outer));
}
