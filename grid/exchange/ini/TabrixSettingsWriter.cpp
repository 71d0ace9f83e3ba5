// The grid-wide part of the settings text: section "Grid", the print header and footer, and the
// row heights and column widths that differ from the defaults.
#include "grid/exchange/ini/TabrixSettingsWriter.h"

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/store/TabrixCellMargins.h"
#include "grid/core/view/TabrixPrintSettings.h"
#include "grid/exchange/ini/SettingsLineBreaks.h"
#include "grid/exchange/ini/SettingsValueText.h"
#include "grid/exchange/ini/TabrixIniFile.h"
#include "grid/model/TabrixCollection.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Font.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {
// Name of the section that holds every grid-wide key.
const char* const kGrid = "Grid";
}  // namespace

// The export tag is read once and kept in both narrow and wide form, so every text in one run is
// encoded with the same tag. It is also the value WriteGridKeys stores under "ExportTag".
TTabrixSettingsWriter::TTabrixSettingsWriter(TTabrix* Grid, TTabrixIniFile* Ini)
    : FGrid(Grid), FIni(Ini), FTag(Grid->GetExportTag()), FWideTag(AnsiToWide(FTag)) {}

// Grid-wide keys come first, then print blocks and sizes. After that, only the items in the grid's
// used column, row and cell collections are written, one item at a time.
void TTabrixSettingsWriter::WriteAll() {
  WriteGridKeys();
  WritePrintBlocks();
  WriteSizes();
  TTabrixCollection* columns = FGrid->GetUsedColumns();
  for (int i = 0; i < columns->GetCount(); ++i) WriteColumn(static_cast<TTabrixColumn*>(columns->GetItem(i)));
  TTabrixCollection* rows = FGrid->GetUsedRows();
  for (int i = 0; i < rows->GetCount(); ++i) WriteRow(static_cast<TTabrixRow*>(rows->GetItem(i)));
  TTabrixDualCollection* cells = FGrid->GetUsedCells();
  for (int i = 0; i < cells->GetCount(); ++i) WriteCell(static_cast<TTabrixCell*>(cells->GetItem(i)));
}

// A flag is a key with an empty value; ForEachFlag in the reader looks only at the key names.
void TTabrixSettingsWriter::WriteFlag(const AnsiString& Section, const AnsiString& Key) {
  FIni->WriteString(Section, Key, AnsiString());
}

void TTabrixSettingsWriter::WriteTypedValue(const AnsiString& Section, const AnsiString& Key, const Variant& Value) {
  // The text is UTF-8 already, and the keys are numbers, which UTF-8 keeps as they are.
  FIni->WriteString(Section, Key, TypedValueText(Value, FTag));
}

// Line breaks in the text are turned into codes built from FTag before the value is stored.
void TTabrixSettingsWriter::WriteText(const AnsiString& Section, const AnsiString& Key, const AnsiString& Text) {
  FIni->WriteString(Section, Key, EncodeLineBreaks(Text, FTag, false));
}

// The wide counterpart of WriteText: it uses the wide tag and WriteWideString, so text that is not
// ANSI keeps its characters.
void TTabrixSettingsWriter::WriteWideText(const AnsiString& Section, const AnsiString& Key, const WideString& Text) {
  FIni->WriteWideString(Section, Key, EncodeLineBreaks(Text, FWideTag, false));
}

// Puts all six attributes into one section under Prefix, for example "Font.Size" in "Grid". Column
// and cell fonts instead spread each attribute over a section of its own.
void TTabrixSettingsWriter::WriteFontBlock(const AnsiString& Section, const AnsiString& Prefix, const TFont* Font) {
  FIni->WriteInteger(Section, Prefix + "Charset", Font->GetCharset());
  FIni->WriteInteger(Section, Prefix + "Color", Font->GetColor());
  WriteText(Section, Prefix + "Name", Font->GetName());
  FIni->WriteInteger(Section, Prefix + "Pitch", Font->GetPitch());
  FIni->WriteInteger(Section, Prefix + "Size", Font->GetSize());
  FIni->WriteInteger(Section, Prefix + "Style", Font->GetStyle().ToMask());
}

// Every grid-wide property is written, defaults included; only the sizes and the per-item sections
// leave unchanged values out.
void TTabrixSettingsWriter::WriteGridKeys() {
  TTabrix* g = FGrid;
  TTabrixIniFile* ini = FIni;
  ini->WriteString(kGrid, "About", g->GetAbout());
  ini->WriteInteger(kGrid, "Width", g->GetWidth());
  ini->WriteInteger(kGrid, "Height", g->GetHeight());
  ini->WriteInteger(kGrid, "ScrollBars", g->GetScrollBars());
  ini->WriteInteger(kGrid, "BorderStyle", g->GetBorderStyle());
  WriteText(kGrid, "Hint", g->GetHint());
  ini->WriteBool(kGrid, "ShowHint", g->GetShowHint());
  // The tag is narrowed to 32 bits, so only those bits survive in the text.
  ini->WriteInteger(kGrid, "Tag", static_cast<int32_t>(g->GetTag()));
  ini->WriteInteger(kGrid, "DragMode", g->GetDragMode());
  ini->WriteInteger(kGrid, "DragCursor", g->GetDragCursor());
  ini->WriteInteger(kGrid, "Cursor", g->GetCursor());
  ini->WriteBool(kGrid, "Enabled", g->GetEnabled());
  ini->WriteBool(kGrid, "Visible", g->GetVisible());
  ini->WriteBool(kGrid, "TabStop", g->GetTabStop());
  ini->WriteInteger(kGrid, "DragKind", g->GetDragKind());
  ini->WriteInteger(kGrid, "Constraints.MaxHeight", g->GetConstraints()->GetMaxHeight());
  ini->WriteInteger(kGrid, "Constraints.MaxWidth", g->GetConstraints()->GetMaxWidth());
  ini->WriteInteger(kGrid, "Constraints.MinHeight", g->GetConstraints()->GetMinHeight());
  ini->WriteInteger(kGrid, "Constraints.MinWidth", g->GetConstraints()->GetMinWidth());
  ini->WriteBool(kGrid, "DoubleBuffered", g->GetDoubleBuffered());
  ini->WriteInteger(kGrid, "DefaultColWidth", g->GetDefaultColWidth());
  ini->WriteInteger(kGrid, "DefaultRowHeight", g->GetDefaultRowHeight());
  ini->WriteInteger(kGrid, "GridLineWidth", g->GetGridLineWidth());
  ini->WriteInteger(kGrid, "AbsoluteColCount", g->GetAbsoluteColCount());
  ini->WriteInteger(kGrid, "AbsoluteRowCount", g->GetAbsoluteRowCount());
  ini->WriteInteger(kGrid, "AbsoluteFixedCols", g->GetAbsoluteFixedCols());
  ini->WriteInteger(kGrid, "AbsoluteFixedRows", g->GetAbsoluteFixedRows());
  ini->WriteBool(kGrid, "WordWrap", g->GetWordWrap());
  ini->WriteBool(kGrid, "Ctl3D", g->GetCtl3D());
  ini->WriteInteger(kGrid, "Color", g->GetColor());
  ini->WriteInteger(kGrid, "FixedColor", g->GetFixedColor());
  ini->WriteInteger(kGrid, "GridLineColor", g->GetGridLineColor());
  ini->WriteInteger(kGrid, "FixedGridLineColor", g->GetFixedGridLineColor());
  // The options set is written as its bit mask cast to a signed 32-bit number.
  ini->WriteInteger(kGrid, "Options", static_cast<int32_t>(g->GetOptions().ToMask()));
  ini->WriteInteger(kGrid, "TabOptions", g->GetTabOptions().ToMask());
  ini->WriteInteger(kGrid, "EditorOptions", g->GetEditorOptions().ToMask());
  ini->WriteInteger(kGrid, "EditControlOptions", g->GetEditControlOptions().ToMask());
  ini->WriteInteger(kGrid, "EditColor", g->GetEditColor());
  ini->WriteInteger(kGrid, "SelectionColor", g->GetSelectionColor());
  ini->WriteInteger(kGrid, "EditFontColor", g->GetEditFontColor());
  ini->WriteInteger(kGrid, "SelectionFontColor", g->GetSelectionFontColor());
  // The grid font written here is also the reference that column and cell fonts are compared with
  // when they are written.
  WriteFontBlock(kGrid, "Font.", g->GetFont());
  TTabrixPrintMargins* margins = g->GetPrintMargins();
  ini->WriteFloat(kGrid, "PrintMargins.Left", margins->GetLeft());
  ini->WriteFloat(kGrid, "PrintMargins.Top", margins->GetTop());
  ini->WriteFloat(kGrid, "PrintMargins.Right", margins->GetRight());
  ini->WriteFloat(kGrid, "PrintMargins.Bottom", margins->GetBottom());
  ini->WriteInteger(kGrid, "PrintOptions", g->GetPrintOptions().ToMask());
  // The same tag that the constructor cached for encoding texts is stored here alongside them.
  ini->WriteString(kGrid, "ExportTag", g->GetExportTag());
  ini->WriteInteger(kGrid, "SortColumn", g->GetSortColumn());
  ini->WriteBool(kGrid, "SortDescending", g->GetSortDescending());
  ini->WriteBool(kGrid, "SortIndicator", g->GetSortIndicator());
  ini->WriteBool(kGrid, "SortOnDblClick", g->GetSortOnDblClick());
  ini->WriteBool(kGrid, "SortOnClick", g->GetSortOnClick());
  ini->WriteBool(kGrid, "InplaceScrollBar", g->GetInplaceScrollBar());
  ini->WriteBool(kGrid, "SpreadsheetEnabled", g->GetSpreadsheetEnabled());
  // Any non-zero header setting is written as true.
  ini->WriteBool(kGrid, "SpreadsheetHeaders", g->GetSpreadsheetHeaders() != 0);
  ini->WriteBool(kGrid, "HideSelection", g->GetHideSelection());
  ini->WriteInteger(kGrid, "LoadedEvents", g->GetLoadedEvents().ToMask());
  ini->WriteInteger(kGrid, "SpreadsheetOptions", g->GetSpreadsheetOptions().ToMask());
  ini->WriteInteger(kGrid, "SortIndicatorColor", g->GetSortIndicatorColor());
  TTabrixCellMargins* cellMargins = g->GetCellMargins();
  ini->WriteInteger(kGrid, "CellMargins.Left", cellMargins->GetLeft());
  ini->WriteInteger(kGrid, "CellMargins.Top", cellMargins->GetTop());
  ini->WriteInteger(kGrid, "CellMargins.Right", cellMargins->GetRight());
  ini->WriteInteger(kGrid, "CellMargins.Bottom", cellMargins->GetBottom());
  ini->WriteBool(kGrid, "RTFMode", g->GetRTFMode());
  ini->WriteInteger(kGrid, "ButtonColor", g->GetButtonColor());
  ini->WriteInteger(kGrid, "SpreadsheetStyle", g->GetSpreadsheetStyle());
}

// Handles the header and the footer in three passes: first all text lines, then fonts and
// alignment, then distances.
void TTabrixSettingsWriter::WritePrintBlocks() {
  const struct {
    const char* Name;
    TTabrixPrintHeaderFooter* Block;
  } blocks[] = {{"PrintHeader", FGrid->GetPrintHeader()}, {"PrintFooter", FGrid->GetPrintFooter()}};
  for (const auto& b : blocks) {
    TStringList* lines = b.Block->GetLines();
    // Each line goes into a section such as "PrintHeader.Lines", keyed by its index from 0, with
    // its line breaks encoded.
    for (int i = 0; i < lines->GetCount(); ++i) WriteText(AnsiString(b.Name) + ".Lines", IntToStr(i), lines->Get(i));
  }
  for (const auto& b : blocks) {
    WriteFontBlock(b.Name, "Font.", b.Block->GetFont());
    FIni->WriteInteger(b.Name, "Alignment", b.Block->GetAlignment());
  }
  for (const auto& b : blocks) FIni->WriteFloat(b.Name, "Distance", b.Block->GetDistance());
}

// Only sizes that differ from the defaults are written. The loops run over GetRowCount and
// GetColCount, but each key is turned into the absolute row or column number.
void TTabrixSettingsWriter::WriteSizes() {
  for (int row = 0; row < FGrid->GetRowCount(); ++row) {
    const int height = FGrid->GetRowHeights(row);
    if (height != FGrid->GetDefaultRowHeight()) {
      FIni->WriteInteger("RowHeights", IntToStr(FGrid->RowAbsoluteNumber(row)), height);
    }
  }
  for (int col = 0; col < FGrid->GetColCount(); ++col) {
    const int width = FGrid->GetColWidths(col);
    if (width != FGrid->GetDefaultColWidth()) {
      FIni->WriteInteger("Col.Width", IntToStr(FGrid->ColumnAbsoluteNumber(col)), width);
    }
  }
}
