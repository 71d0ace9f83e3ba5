// Loading the column and row sections of settings text into fresh settings objects.
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/exchange/ini/TabrixSettingsReaderLines.h"
#include "grid/exchange/ini/TabrixSettingsSections.h"
#include "grid/model/StoredFontStyles.h"
#include "platform/graphics/Font.h"
#include "platform/system/TextEncoding.h"

namespace {
// Maps a stored number onto an enumeration only when it lies between 0 and Last, both ends
// included, and returns Fallback otherwise. For example, -1 or any number above Last gives
// Fallback, so a hand-edited value can never put a value outside the enumeration into a field.
template <class E>
E OrdinalOf(int32_t Value, E Last, E Fallback) {
  return Value >= 0 && Value <= static_cast<int32_t>(Last) ? static_cast<E>(Value) : Fallback;
}

// The older alignment numbers: 1 right, 2 centre, anything else general.
TTabrixHorizontalAlignment OldTextAlignment(int32_t Value) {
  return Value == 1 ? haRight : Value == 2 ? haCenter : haGeneral;
}
}  // namespace

// Looks a column up by absolute index. Only indexes from 0 to GetAbsoluteColCount() - 1 reach
// GetAbsoluteCols; any other index raises. The per-entry wrapper around each ForEachFlag and
// ForEachNumberLine entry exists to catch that, so one bad key drops only its own entry.
TTabrixColumn* TTabrixSettingsReader::Column(int Absolute) {
  // Settings for a column the grid does not have are a fault of the text.
  if (Absolute < 0 || Absolute >= FGrid->GetAbsoluteColCount()) RaiseIndexOutOfRange();
  return FGrid->GetAbsoluteCols(Absolute);
}

template <class Store>
void TTabrixSettingsReader::ForEachColumnNumber(const AnsiString& Section, Store Action) {
  ForEachNumberLine(Section, [&](int c, TLenientNumberReader& r) { Action(Column(c), r.Next()); });
}

// Each step walks its own sections, and every entry in them is handled on its own, so a bad line
// in one section does not stop the others from loading. Normal-row fonts are read before fixed-row
// fonts.
void TTabrixSettingsReader::ReadColumnSections() {
  ReadColumnFrame();
  ReadColumnParts();
  ReadColumnAlignments();
  ReadColumnFonts(false);
  ReadColumnFonts(true);
}

void TTabrixSettingsReader::ReadColumnFrame() {
  // Being listed turns the behaviour off. The writer lists a column only when its movable,
  // resizable, tab-stop or sortable setting is off, so a column missing from a section keeps
  // whatever it already had.
  ForEachFlag("Col.Movable", [this](int c) { Column(c)->FMovable = false; });
  ForEachFlag("Col.Resizable", [this](int c) { Column(c)->FResizable = false; });
  ForEachFlag("Col.TabStop", [this](int c) { Column(c)->FTabStop = false; });
  ForEachFlag("Col.Sortable", [this](int c) { Column(c)->FSortable = false; });
  // Width keys are checked against GetColCount rather than the absolute count. The qualified call
  // goes straight to TCustomGrid::SetColWidths, which bypasses any override of it in the grid's
  // own class.
  ForEachNumberLine("Col.Width", [this](int c, TLenientNumberReader& r) {
    if (c < 0 || c >= FGrid->GetColCount()) RaiseIndexOutOfRange();
    FGrid->TCustomGrid::SetColWidths(c, r.Next());
  });
  // The casts keep only the low bits: a stored 70000 becomes 4464 as a 16-bit width, and a grid
  // line width of 300 becomes 44 as an 8-bit value.
  ForEachColumnNumber("Col.MinWidth", [](TTabrixColumn* c, int v) { c->FMinSize = static_cast<uint16_t>(v); });
  ForEachColumnNumber("Col.MaxWidth", [](TTabrixColumn* c, int v) { c->FMaxSize = static_cast<uint16_t>(v); });
  ForEachColumnNumber("Col.GridLineColor", [](TTabrixColumn* c, int v) { c->FGridLineColor = v; });
  ForEachColumnNumber("Col.GridLineWidth",
                      [](TTabrixColumn* c, int v) { c->FGridLineWidth = static_cast<uint8_t>(v); });
  // The typed value is everything on the line after the column key. When TypedValue yields
  // nothing, the column's CustomData is left as it was.
  ForEachNumberLine("Col.CustomData", [this](int c, TLenientNumberReader& r) {
    TTabrixColumn* column = Column(c);
    if (auto value = TypedValue(r.Rest(), false)) column->FCustomData = *value;
  });
}

void TTabrixSettingsReader::ReadColumnParts() {
  // Each of these loops runs twice: first for the normal-row part (section "Col.Color"), then for
  // the fixed-row part (section "Col.FixedRowsColor").
  for (bool fixed : {false, true}) {
    const AnsiString infix = fixed ? "FixedRows" : "";
    ForEachColumnNumber("Col." + infix + "Color", [fixed](TTabrixColumn* c, int v) { c->Part(fixed).Color = v; });
  }
  for (bool fixed : {false, true}) {
    const AnsiString infix = fixed ? "FixedRows" : "";
    ForEachColumnNumber("Col." + infix + "ButtonColor",
                        [fixed](TTabrixColumn* c, int v) { c->Part(fixed).ButtonColor = v; });
  }
  // The format is the rest of the line after the key, taken as wide text, so it may contain
  // blanks.
  for (bool fixed : {false, true}) {
    ForEachNumberLine(fixed ? "Col.FixedRowsFormat" : "Col.Format",
                      [&](int c, TLenientNumberReader& r) { Column(c)->Part(fixed).Format = WideText(r.Rest()); });
  }
  // Listing a column stores that section's Marked value in the field. For example,
  // "Col.FixedRowsEnabled" sets Enabled to false on the fixed-row part, while "Col.ReadOnly" sets
  // ReadOnly to true on the normal-row part.
  for (const TColumnFlagSection& s : kColumnFlagSections) {
    for (bool fixed : {false, true}) {
      ForEachFlag(ColumnPartSection(s.Name, fixed), [&](int c) { Column(c)->Part(fixed).*s.Field = s.Marked; });
    }
  }
  // The grid's word wrap is read once, before the loops. A listed column gets the opposite of it:
  // with grid word wrap on, a column listed in "Col.WordWrap" ends up with WordWrap false.
  const bool gridWordWrap = FGrid->GetWordWrap();
  for (bool fixed : {false, true}) {
    ForEachFlag(fixed ? "Col.FixedRowsWordWrap" : "Col.WordWrap",
                [&](int c) { Column(c)->Part(fixed).WordWrap = !gridWordWrap; });
  }
  // MaxLength is cut to 16 bits, like the minimum and maximum widths above.
  for (bool fixed : {false, true}) {
    ForEachColumnNumber(fixed ? "Col.FixedRowsMaxLength" : "Col.MaxLength",
                        [fixed](TTabrixColumn* c, int v) { c->Part(fixed).MaxLength = static_cast<uint16_t>(v); });
  }
}

void TTabrixSettingsReader::ReadColumnAlignments() {
  for (bool fixed : {false, true}) {
    // Texts older than version 3.43 keep the alignment under TextAlignment with the old numbering
    // handled by OldTextAlignment. Newer texts use HorizontalAlignment, where only the low byte
    // counts: 0x103 becomes 3 and is then range-checked by OrdinalOf.
    if (FVersion < kSettingsVersion3_43) {
      ForEachColumnNumber(fixed ? "Col.FixedRowsTextAlignment" : "Col.TextAlignment", [fixed](TTabrixColumn* c, int v) {
        c->Part(fixed).HorizontalAlignment = OldTextAlignment(v);
      });
    } else {
      ForEachColumnNumber(fixed ? "Col.FixedRowsHorizontalAlignment" : "Col.HorizontalAlignment",
                          [fixed](TTabrixColumn* c, int v) {
                            c->Part(fixed).HorizontalAlignment = OrdinalOf(v & 0xFF, haRight, haGeneral);
                          });
    }
  }
  // A graphic alignment out of range falls back to taLeftJustify, and both layouts below fall back
  // to tlTop.
  for (bool fixed : {false, true}) {
    ForEachColumnNumber(
        fixed ? "Col.FixedRowsGraphicAlignment" : "Col.GraphicAlignment",
        [fixed](TTabrixColumn* c, int v) { c->Part(fixed).GraphicAlignment = OrdinalOf(v, taCenter, taLeftJustify); });
  }
  for (bool fixed : {false, true}) {
    ForEachColumnNumber(fixed ? "Col.FixedRowsTextLayout" : "Col.TextLayout", [fixed](TTabrixColumn* c, int v) {
      c->Part(fixed).TextLayout = OrdinalOf(v, tlBottom, tlTop);
    });
  }
  for (bool fixed : {false, true}) {
    ForEachColumnNumber(fixed ? "Col.FixedRowsGraphicLayout" : "Col.GraphicLayout", [fixed](TTabrixColumn* c, int v) {
      c->Part(fixed).GraphicLayout = OrdinalOf(v, tlBottom, tlTop);
    });
  }
  for (bool fixed : {false, true}) {
    // Here the upper bound and the fallback are both taCenter, which is also the value the writer
    // leaves out, so an unreadable number ends up as that default.
    ForEachColumnNumber(
        fixed ? "Col.FixedRowsCheckBoxAlignment" : "Col.CheckBoxAlignment",
        [fixed](TTabrixColumn* c, int v) { c->Part(fixed).CheckBoxAlignment = OrdinalOf(v, taCenter, taCenter); });
  }
}

// Runs once for each part. A column gets a font of its own only when at least one of its six
// attribute keys is present.
void TTabrixSettingsReader::ReadColumnFonts(bool FixedRows) {
  const AnsiString prefix = FixedRows ? "Col.FixedRowsFont." : "Col.Font.";
  const char* const attributes[] = {"Name", "Size", "Charset", "Pitch", "Style", "Color"};
  bool any = false;
  // When none of the six sections exists, the method returns before scanning any column.
  for (const char* a : attributes) any = any || FIni->SectionExists(prefix + a);
  if (!any) return;
  TFont* gridFont = FGrid->GetFont();
  // Walks column numbers 0 to GetColCount() - 1, using each number in decimal as the key looked up
  // in every attribute section.
  for (int c = 0; c < FGrid->GetColCount(); ++c) {
    const AnsiString key = IntToStr(c);
    bool named = false;
    for (const char* a : attributes) named = named || FIni->ValueExists(prefix + a, key);
    if (!named) continue;
    // The new font starts as a copy of the grid font, and each missing attribute falls back to the
    // grid's value. This fits the writer, which stores only the attributes that differ from the
    // grid font. A pitch out of range becomes fpDefault.
    auto font = std::make_unique<TFont>();
    font->Assign(gridFont);
    font->SetName(Text(FIni->ReadString(prefix + "Name", key, gridFont->GetName())));
    font->SetPitch(OrdinalOf(FIni->ReadInteger(prefix + "Pitch", key, gridFont->GetPitch()), fpFixed, fpDefault));
    font->SetCharset(static_cast<TFontCharset>(FIni->ReadInteger(prefix + "Charset", key, gridFont->GetCharset())));
    font->SetSize(FIni->ReadInteger(prefix + "Size", key, gridFont->GetSize()));
    font->SetStyle(StoredFontStyles(FIni->ReadInteger(prefix + "Style", key, gridFont->GetStyle().ToMask())));
    font->SetColor(FIni->ReadInteger(prefix + "Color", key, gridFont->GetColor()));
    TTabrixColumn* column = Column(c);
    TTabrixColumnCellDefaults& part = column->Part(FixedRows);
    // The font is moved into the part before the handler is attached and the previous font
    // refreshed, so both of those calls see the new font.
    part.FontStored = true;
    part.Font = std::move(font);
    column->AttachFontHandler(FixedRows);
    column->RefreshPreviousFont(FixedRows);
  }
}

void TTabrixSettingsReader::ReadRowSections() {
  // Looks a row up by absolute index with the same range rule as Column; an index outside the
  // absolute row count raises and only that entry is dropped.
  auto row = [this](int Absolute) {
    if (Absolute < 0 || Absolute >= FGrid->GetAbsoluteRowCount()) RaiseIndexOutOfRange();
    return FGrid->GetAbsoluteRows(Absolute);
  };
  ForEachFlag("Row.Movable", [&](int r) { row(r)->FMovable = false; });
  ForEachFlag("Row.Resizable", [&](int r) { row(r)->FResizable = false; });
  // Reads one number after each row key and hands it, with the resolved row, to the store lambda.
  auto number = [&](const char* Section, auto Store) {
    ForEachNumberLine(Section, [&](int r, TLenientNumberReader& reader) { Store(row(r), reader.Next()); });
  };
  number("Row.GridLineColor", [](TTabrixRow* r, int v) { r->FGridLineColor = v; });
  number("Row.GridLineWidth", [](TTabrixRow* r, int v) { r->FGridLineWidth = static_cast<uint8_t>(v); });
  number("Row.MinHeight", [](TTabrixRow* r, int v) { r->FMinSize = static_cast<uint16_t>(v); });
  number("Row.MaxHeight", [](TTabrixRow* r, int v) { r->FMaxSize = static_cast<uint16_t>(v); });
  ForEachNumberLine("Row.CustomData", [&](int r, TLenientNumberReader& reader) {
    TTabrixRow* item = row(r);
    if (auto value = TypedValue(reader.Rest(), false)) item->FCustomData = *value;
  });
  // Height keys are checked against GetRowCount, not the absolute count, and are applied through
  // the qualified TCustomGrid::SetRowHeights.
  ForEachNumberLine("Row.Height", [this](int r, TLenientNumberReader& reader) {
    if (r < 0 || r >= FGrid->GetRowCount()) RaiseIndexOutOfRange();
    FGrid->TCustomGrid::SetRowHeights(r, reader.Next());
  });
}
