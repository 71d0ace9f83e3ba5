// The grid-wide part of loading settings text: the format version, section "Grid", the print
// header and footer, and the column and row counts.
#include "grid/exchange/ini/TabrixSettingsReader.h"

#include <cmath>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCellMargins.h"
#include "grid/core/view/TabrixPrintSettings.h"
#include "grid/exchange/ini/SettingsLineBreaks.h"
#include "grid/exchange/ini/SettingsValueText.h"
#include "grid/exchange/ini/TabrixIniFile.h"
#include "grid/model/StoredFontStyles.h"
#include "platform/graphics/Font.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {
// The section that holds the grid-wide keys, including the "About" key the version comes from and
// the column and row counts.
const char* const kGrid = "Grid";

// A version's number is its decimal value in ten-thousandths: "3.43" gives 34300.
constexpr double kVersionScale = 10000;
// The default row height a text without the key had.
constexpr int kUnsavedDefaultRowHeight = 18;

// An enumeration value from its stored ordinal; ordinals the enumeration lacks give Fallback.
template <class E>
E Ordinal(int32_t Value, E Last, E Fallback) {
  // The range runs from 0 up to Last's ordinal, inclusive: with Last at ordinal 1, a stored 1
  // gives Last, while 2 or -1 give Fallback.
  return Value >= 0 && Value <= static_cast<int32_t>(Last) ? static_cast<E>(Value) : Fallback;
}
}  // namespace

// The version is taken from "About" during construction, so CountRefusal and every read step
// already see it. The placeholder is copied here, so an ExportTag that ReadGridKeys later takes
// from the text does not change how this text's line breaks decode. FSpreadsheetEnabled starts as
// the grid's value and is replaced by ReadGridKeys.
TTabrixSettingsReader::TTabrixSettingsReader(TTabrix* Grid, TTabrixIniFile* Ini, const AnsiString& Placeholder)
    : FGrid(Grid),
      FIni(Ini),
      FPlaceholderText(Placeholder),
      FPlaceholder(AnsiToWide(Placeholder)),
      FVersion(VersionOf(Ini->ReadString(kGrid, "About", AnsiString()))),
      FSpreadsheetEnabled(Grid->FSpreadsheetEnabled) {}

AnsiString TTabrixSettingsReader::Text(const AnsiString& Saved) const {
  return DecodeLineBreaks(Saved, FPlaceholderText, false);
}

// The saved bytes become wide text first, and the placeholder is then matched in its wide form.
WideString TTabrixSettingsReader::WideText(const AnsiString& Saved) const {
  return DecodeLineBreaks(AnsiToWide(Saved), FPlaceholder, false);
}

// Only the platform's Exception becomes nothing here; any other exception leaves the reader and
// reaches the caller's clean-up.
std::optional<Variant> TTabrixSettingsReader::TypedValue(std::string_view Saved, bool KeepStrings) const {
  try {
    return TypedValueFromText(Saved, FPlaceholder, KeepStrings);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// The first character is skipped and at most five follow. A dot that ends those five is dropped,
// and a dot just before their last character is removed, joining that digit to the decimal part.
// "v2.33.1" gives "2.33." then "2.33", so 23300. "v3.21x" keeps "3.21x" and stops at the x, so
// 32100.
int64_t TTabrixSettingsReader::VersionOf(const AnsiString& About) {
  // A missing or one-character "About" gives 0, the version ReadOptions treats as the oldest text.
  if (About.size() < 2) return 0;
  AnsiString digits = About.substr(1, 5);
  if (!digits.empty() && digits.back() == '.') {
    digits.pop_back();
  } else if (digits.size() >= 2 && digits[digits.size() - 2] == '.') {
    digits.erase(digits.size() - 2, 1);
  }
  // The leading number as far as it reads, with "." as the decimal point whatever the locale.
  double value = 0;
  // This is zero while no point has been seen; after the point it holds the place value of the
  // next digit: 0.1, then 0.01.
  double scale = 0;
  for (char c : digits) {
    // Only the first dot is a decimal point; a second dot, like any other character, ends the
    // number.
    if (c == '.' && scale == 0) {
      scale = 1;
    } else if (c >= '0' && c <= '9') {
      if (scale != 0) scale /= 10;
      value = scale == 0 ? value * 10 + (c - '0') : value + (c - '0') * scale;
    } else {
      break;
    }
  }
  // The value is rounded, not truncated, because 3.43 times 10000 need not come out as exactly
  // 34300 in binary.
  return std::llround(value * kVersionScale);
}

const TIniSectionLines& TTabrixSettingsReader::Lines(const AnsiString& Section) { return FIni->SectionLines(Section); }

// Each count is set before the sections indexed by it, and both counts come before the merges,
// heights and cell sections, which address cells by absolute column and row.
void TTabrixSettingsReader::ReadAll() {
  ReadGridKeys();
  ReadPrintBlocks();
  ReadColumnCount();
  ReadColumnSections();
  ReadRowCount();
  ReadRowSections();
  ReadUnions();
  ReadRowHeights();
  ReadCellSections();
  ReadVisibility();
}

// A missing key falls back either to the grid's present value (double buffering, size, export tag,
// sort column, selection colour, spreadsheet style) or to a fixed default. So a text that lacks a
// key resets most properties rather than keeping them.
void TTabrixSettingsReader::ReadGridKeys() {
  TTabrix* g = FGrid;
  TTabrixIniFile* ini = FIni;
  g->SetDoubleBuffered(ini->ReadBool(kGrid, "DoubleBuffered", g->GetDoubleBuffered()));
  g->SetVisible(ini->ReadBool(kGrid, "Visible", true));
  const int width = ini->ReadInteger(kGrid, "Width", g->GetWidth());
  const int height = ini->ReadInteger(kGrid, "Height", g->GetHeight());
  // Only the size comes from the text; the position stays.
  g->SetBounds(g->GetLeft(), g->GetTop(), width, height);
  TSizeConstraints* constraints = g->GetConstraints();
  constraints->SetMaxHeight(ini->ReadInteger(kGrid, "Constraints.MaxHeight", 0));
  constraints->SetMaxWidth(ini->ReadInteger(kGrid, "Constraints.MaxWidth", 0));
  constraints->SetMinHeight(ini->ReadInteger(kGrid, "Constraints.MinHeight", 0));
  constraints->SetMinWidth(ini->ReadInteger(kGrid, "Constraints.MinWidth", 0));
  g->SetEnabled(ini->ReadBool(kGrid, "Enabled", true));
  g->SetTabStop(ini->ReadBool(kGrid, "TabStop", true));
  g->SetHint(Text(ini->ReadString(kGrid, "Hint", AnsiString())));
  g->SetShowHint(ini->ReadBool(kGrid, "ShowHint", false));
  g->SetTag(ini->ReadInteger(kGrid, "Tag", 0));
  // The cursor is cast as stored, with no range check, unlike the enumerations read through
  // Ordinal.
  g->SetCursor(static_cast<TCursor>(ini->ReadInteger(kGrid, "Cursor", 0)));
  g->SetDragMode(Ordinal(ini->ReadInteger(kGrid, "DragMode", 0), dmAutomatic, dmManual));
  g->SetDragCursor(static_cast<TCursor>(ini->ReadInteger(kGrid, "DragCursor", crDrag)));
  g->SetDragKind(Ordinal(ini->ReadInteger(kGrid, "DragKind", 0), dkDock, dkDrag));
  g->SetBorderStyle(Ordinal(ini->ReadInteger(kGrid, "BorderStyle", 1), bsSizeToolWin, bsSingle));
  g->SetCtl3D(ini->ReadBool(kGrid, "Ctl3D", true));
  // Any ordinal outside the enumeration also gives ssBoth.
  g->SetScrollBars(Ordinal(ini->ReadInteger(kGrid, "ScrollBars", 3), ssBoth, ssBoth));
  // The base grid's setters: the grid's own would derive the default row height again.
  g->TCustomGrid::SetDefaultColWidth(static_cast<uint16_t>(ini->ReadInteger(kGrid, "DefaultColWidth", 64)));
  g->TCustomGrid::SetDefaultRowHeight(
      static_cast<uint16_t>(ini->ReadInteger(kGrid, "DefaultRowHeight", kUnsavedDefaultRowHeight)));
  g->TCustomGrid::SetGridLineWidth(static_cast<uint8_t>(ini->ReadInteger(kGrid, "GridLineWidth", 1)));
  g->SetColor(ini->ReadInteger(kGrid, "Color", clWindow));
  g->TCustomGrid::SetFixedColor(ini->ReadInteger(kGrid, "FixedColor", clBtnFace));
  ReadOptions();
  g->FWordWrap = ini->ReadBool(kGrid, "WordWrap", true);
  g->FHideSelection = ini->ReadBool(kGrid, "HideSelection", false);
  g->FEditColor = ini->ReadInteger(kGrid, "EditColor", clWindow);
  g->FEditFontColor = ini->ReadInteger(kGrid, "EditFontColor", clWindowText);
  g->FGridLineColor = ini->ReadInteger(kGrid, "GridLineColor", kDefaultGridLineColor);
  g->FFixedGridLineColor = ini->ReadInteger(kGrid, "FixedGridLineColor", 0);
  // The tag is never empty: an empty or blank one in the text keeps the grid's.
  const AnsiString tag = Trim(ini->ReadString(kGrid, "ExportTag", g->FExportTag));
  if (!tag.empty()) g->FExportTag = tag;
  g->FSortDescending = ini->ReadBool(kGrid, "SortDescending", false);
  g->FSortIndicator = ini->ReadBool(kGrid, "SortIndicator", false);
  g->FSortOnDblClick = ini->ReadBool(kGrid, "SortOnDblClick", false);
  g->FSortOnClick = ini->ReadBool(kGrid, "SortOnClick", false);
  g->FInplaceScrollBar = ini->ReadBool(kGrid, "InplaceScrollBar", false);
  // This is stored in the reader rather than the grid, whose flag stays false for the whole read.
  FSpreadsheetEnabled = ini->ReadBool(kGrid, "SpreadsheetEnabled", false);
  // A text without a sort column keeps the grid's.
  g->FSortColumn = ini->ReadInteger(kGrid, "SortColumn", g->FSortColumn);
  // This defaults to the fixed colour just read from the text, so FixedColor must be read first.
  g->FSortIndicatorColor = ini->ReadInteger(kGrid, "SortIndicatorColor", g->GetFixedColor());
  g->FRTFMode = ini->ReadBool(kGrid, "RTFMode", false);
  g->FButtonColor = ini->ReadInteger(kGrid, "ButtonColor", clBtnFace);
  // Only the low byte is checked: a stored 257 becomes 1, and a byte beyond ssExcelXP keeps the
  // current style.
  g->FSpreadsheetStyle = Ordinal(ini->ReadInteger(kGrid, "SpreadsheetStyle", g->FSpreadsheetStyle) & 0xFF, ssExcelXP,
                                 g->FSpreadsheetStyle);
  g->FSpreadsheetHeaders = ini->ReadBool(kGrid, "SpreadsheetHeaders", false);
  g->FSelectionColor = ini->ReadInteger(kGrid, "SelectionColor", g->FSelectionColor);
  g->FSelectionFontColor = ini->ReadInteger(kGrid, "SelectionFontColor", clWindowText);
  // The cast keeps the low eight bits of the stored mask and drops the higher bits.
  g->FSpreadsheetOptions = TTabrixSpreadsheetOptions::FromMask(
      static_cast<uint8_t>(ini->ReadInteger(kGrid, "SpreadsheetOptions", kDefaultSpreadsheetOptions.ToMask())));
  TTabrixCellMargins* margins = g->GetCellMargins();
  // Margins go straight into the fields, bypassing any setter, and each is cut to eight bits: a
  // stored 300 becomes 44.
  margins->FLeft = static_cast<uint8_t>(ini->ReadInteger(kGrid, "CellMargins.Left", 2));
  margins->FTop = static_cast<uint8_t>(ini->ReadInteger(kGrid, "CellMargins.Top", 0));
  margins->FRight = static_cast<uint8_t>(ini->ReadInteger(kGrid, "CellMargins.Right", 4));
  margins->FBottom = static_cast<uint8_t>(ini->ReadInteger(kGrid, "CellMargins.Bottom", 0));
  // Texts before 3.21 kept one extra "BorderForText" value that is added to every side: Left 2
  // with a border of 3 becomes 5, and a sum past 255 wraps.
  if (FVersion < kSettingsVersion3_21) {
    const uint8_t border = static_cast<uint8_t>(ini->ReadInteger(kGrid, "BorderForText", 0));
    for (uint8_t* m : {&margins->FLeft, &margins->FTop, &margins->FRight, &margins->FBottom})
      *m = static_cast<uint8_t>(*m + border);
  }
  // The font is read into a copy so that every default comes from the grid's font as it was before
  // the section, not from values already taken from the text; the copy is then assigned once.
  TFont scratch;
  scratch.Assign(g->GetFont());
  ReadFont(kGrid, &scratch, g->GetFont(), false);
  g->GetFont()->Assign(&scratch);
  g->FPreviousFont->Assign(g->GetFont());
  // Margins that a setter would refuse (a pair reaching the whole page) are dropped.
  TTabrixPrintMargins printMargins;
  printMargins.SetLeft(ini->ReadFloat(kGrid, "PrintMargins.Left", 0.0));
  printMargins.SetTop(ini->ReadFloat(kGrid, "PrintMargins.Top", 0.0));
  printMargins.SetRight(ini->ReadFloat(kGrid, "PrintMargins.Right", 0.0));
  printMargins.SetBottom(ini->ReadFloat(kGrid, "PrintMargins.Bottom", 0.0));
  g->GetPrintMargins()->Assign(&printMargins);
}

void TTabrixSettingsReader::ReadOptions() {
  TTabrix* g = FGrid;
  TTabrixOptions options = TTabrixOptions::FromMask(
      static_cast<uint32_t>(FIni->ReadInteger(kGrid, "Options", static_cast<int32_t>(kDefaultTabrixOptions.ToMask()))));
  // A text with no version gets both automatic row-height options whatever its mask says. Being
  // older than 2.3, it also gets the matching editor options below.
  if (FVersion == 0) options.Include(tbxoAutoIncreaseRowHeights).Include(tbxoAutoDecreaseRowHeights);
  g->FTabrixOptions = options;
  // The base grid's options are replaced by this set, not merged with the grid's old ones: each of
  // the seven mapped flags is set or cleared from the grid's own option.
  TGridOptions inherited;
  const std::pair<TTabrixOption, TGridOption> mapping[] = {
      {tbxoRangeSelect, goRangeSelect},    {tbxoRowSelect, goRowSelect}, {tbxoColSizing, goColSizing},
      {tbxoRowSizing, goRowSizing},        {tbxoColMoving, goColMoving}, {tbxoRowMoving, goRowMoving},
      {tbxoThumbTracking, goThumbTracking}};
  for (const auto& [own, base] : mapping) inherited.Assign(base, options.Contains(own));
  g->FOptions = inherited;
  TTabrixEditorOptions editor = TTabrixEditorOptions::FromMask(
      static_cast<uint8_t>(FIni->ReadInteger(kGrid, "EditorOptions", kDefaultEditorOptions.ToMask())));
  // Texts before 2.3 kept the automatic height choices only in Options, so they are copied into
  // the editor options here.
  if (FVersion < kSettingsVersion2_3) {
    if (options.Contains(tbxoAutoIncreaseRowHeights)) editor.Include(eoAutoIncreaseRowHeight);
    if (options.Contains(tbxoAutoDecreaseRowHeights)) editor.Include(eoAutoDecreaseRowHeight);
  }
  g->FEditorOptions = editor;
  g->FEditControlOptions = TTabrixEditControlOptions::FromMask(
      static_cast<uint8_t>(FIni->ReadInteger(kGrid, "EditControlOptions", kDefaultEditControlOptions.ToMask())));
  g->FTabOptions = TTabrixTabOptions::FromMask(static_cast<uint8_t>(FIni->ReadInteger(kGrid, "TabOptions", 0)));
  g->FPrintOptions = TTabrixPrintOptions::FromMask(
      static_cast<uint16_t>(FIni->ReadInteger(kGrid, "PrintOptions", kDefaultPrintOptions.ToMask())));
  g->FLoadedEvents = TTabrixLoadedEvents::FromMask(static_cast<uint8_t>(FIni->ReadInteger(kGrid, "LoadedEvents", 0)));
}

// Every default is read from Defaults at the moment its key is read, so both callers pass a Font
// that is not Defaults itself.
void TTabrixSettingsReader::ReadFont(const AnsiString& Section, TFont* Font, TFont* Defaults, bool CharsetFirst) {
  Font->SetName(Text(FIni->ReadString(Section, "Font.Name", Defaults->GetName())));
  auto pitch = [&] {
    // An ordinal below zero or beyond fpFixed gives fpDefault.
    Font->SetPitch(Ordinal(FIni->ReadInteger(Section, "Font.Pitch", Defaults->GetPitch()), fpFixed, fpDefault));
  };
  auto charset = [&] {
    Font->SetCharset(static_cast<TFontCharset>(FIni->ReadInteger(Section, "Font.Charset", Defaults->GetCharset())));
  };
  // Print blocks read the charset before the pitch; the grid font reads the pitch first.
  if (CharsetFirst) {
    charset();
    pitch();
  } else {
    pitch();
    charset();
  }
  Font->SetSize(FIni->ReadInteger(Section, "Font.Size", Defaults->GetSize()));
  Font->SetStyle(StoredFontStyles(FIni->ReadInteger(Section, "Font.Style", Defaults->GetStyle().ToMask())));
  Font->SetColor(FIni->ReadInteger(Section, "Font.Color", Defaults->GetColor()));
}

void TTabrixSettingsReader::ReadPrintBlocks() {
  const struct {
    const char* Name;
    TTabrixPrintHeaderFooter* Block;
  } blocks[] = {{"PrintHeader", FGrid->GetPrintHeader()}, {"PrintFooter", FGrid->GetPrintFooter()}};
  for (const auto& b : blocks) {
    // A distance the block refuses (outside 0 up to 1) leaves it at none.
    b.Block->SetDistance(0.0);
    b.Block->SetDistance(FIni->ReadFloat(b.Name, "Distance", 0.0));
    // The defaults come from the grid font, which ReadGridKeys has already replaced with the
    // text's font; this is why ReadAll reads the grid keys first.
    ReadFont(b.Name, b.Block->GetFont(), FGrid->GetFont(), true);
    // As with the spreadsheet style, only the low byte counts, and an ordinal past taCenter gives
    // taLeftJustify.
    b.Block->SetAlignment(Ordinal(FIni->ReadInteger(b.Name, "Alignment", 0) & 0xFF, taCenter, taLeftJustify));
  }
  for (const auto& b : blocks) {
    TStringList* lines = b.Block->GetLines();
    FIni->ReadSectionValues(AnsiString(b.Name) + ".Lines", lines);
    // Line i starts with its key "i=", whatever the key really is.
    for (int i = 0; i < lines->GetCount(); ++i) {
      lines->Put(i, Text(lines->Get(i).substr(std::min(lines->Get(i).size(), IntToStr(i).size() + 1))));
    }
  }
}

// Columns use the absolute key from 2.3 on, but rows only from 3.1 on: a 3.0 text reads
// "AbsoluteColCount" but "RowCount".
const char* TTabrixSettingsReader::ColCountKey() const {
  return FVersion >= kSettingsVersion2_3 ? "AbsoluteColCount" : "ColCount";
}

const char* TTabrixSettingsReader::RowCountKey() const {
  return FVersion >= kSettingsVersion3_1 ? "AbsoluteRowCount" : "RowCount";
}

// This is called before the stores are freed, so a refused text leaves the grid untouched. A
// missing count reads as 0 and fits; only a count above MaxLineCount is refused, and MaxLineCount
// itself loads.
AnsiString TTabrixSettingsReader::CountRefusal() {
  const std::pair<const char*, const char*> counts[] = {{ColCountKey(), "columns"}, {RowCountKey(), "rows"}};
  for (const auto& [key, lines] : counts) {
    const int32_t asked = FIni->ReadInteger(kGrid, key, 0);
    if (asked > TTabrix::MaxLineCount)
      return "The settings text asks for " + IntToStr(asked) + " " + lines + ", more than the " +
             IntToStr(TTabrix::MaxLineCount) + " a grid holds: it is not loaded.";
  }
  return {};
}

void TTabrixSettingsReader::ReadColumnCount() {
  const bool current = FVersion >= kSettingsVersion2_3;
  // A missing count gives 5 lines, one of them fixed; the fixed key follows the same version rule
  // as the count.
  FGrid->SetColCount(FIni->ReadInteger(kGrid, ColCountKey(), 5));
  FGrid->SetFixedCols(FIni->ReadInteger(kGrid, current ? "AbsoluteFixedCols" : "FixedCols", 1));
}

void TTabrixSettingsReader::ReadRowCount() {
  const bool current = FVersion >= kSettingsVersion3_1;
  FGrid->SetRowCount(FIni->ReadInteger(kGrid, RowCountKey(), 5));
  FGrid->SetFixedRows(FIni->ReadInteger(kGrid, current ? "AbsoluteFixedRows" : "FixedRows", 1));
}
