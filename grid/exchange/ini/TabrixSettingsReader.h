#pragma once
// Applies a settings text held in an INI store to a grid whose column, row and cell settings have
// just been thrown away: grid keys, print blocks, counts, then the column, row and cell sections.
// Older texts are read by the format version taken from the "About" key. Most values go straight
// into fields: the grid repaints and recalculates once, after the whole load.
#include <memory>
#include <optional>
#include <string_view>

#include "grid/exchange/ini/SettingsVersions.h"
#include "platform/classes/StringList.h"
#include "platform/system/SysTypes.h"
#include "platform/system/Variant.h"

class TFont;
class TIniSectionLines;
class TTabrix;
class TTabrixCell;
class TTabrixColumn;
class TTabrixIniFile;

class TTabrixSettingsReader {
 public:
  // Placeholder: the grid's line-break tag as it was when the load began.
  TTabrixSettingsReader(TTabrix* Grid, TTabrixIniFile* Ini, const AnsiString& Placeholder);
  void ReadAll();
  // The message that refuses a text asking for more columns or rows than a grid holds; empty when
  // its counts fit.
  AnsiString CountRefusal();
  // The SpreadsheetEnabled value the text asks for, applied by the caller at the very end.
  bool GetSpreadsheetEnabled() const { return FSpreadsheetEnabled; }
  int64_t GetVersion() const { return FVersion; }

  // The format version of an "About" text: "v3.4.3.11 ..." gives 34300; empty text gives 0.
  static int64_t VersionOf(const AnsiString& About);

 private:
  // ---- the grid's own keys
  void ReadGridKeys();
  void ReadOptions();
  void ReadFont(const AnsiString& Section, TFont* Font, TFont* Defaults, bool CharsetFirst);
  void ReadPrintBlocks();
  void ReadColumnCount();
  void ReadRowCount();
  // The keys of the counts, by the text's version.
  const char* ColCountKey() const;
  const char* RowCountKey() const;
  // ---- columns and rows
  void ReadColumnSections();
  // The steps of the column sections: width and behaviour, the settings each part (normal and
  // fixed rows) keeps, and where the parts place their contents.
  void ReadColumnFrame();
  void ReadColumnParts();
  void ReadColumnAlignments();
  void ReadColumnFonts(bool FixedRows);
  void ReadRowSections();
  // ---- cells
  void ReadUnions();
  void ReadRowHeights();
  // True when the row's height changed.
  bool SetRowHeight(int Row, int Height);
  void ReadCellSections();
  void ReadOldCellTexts();
  void ReadGraphics();
  void ReadTextAlignment();
  void ReadStoredCellBytes();
  void ReadOldCheckBoxes();
  void ReadCellFonts();
  void ReadBorders();
  void ReadVisibility();

  // The lines of a section as the store holds them.
  const TIniSectionLines& Lines(const AnsiString& Section);
  // Each key of a flag section, converted strictly.
  template <class Apply>
  void ForEachFlag(const AnsiString& Section, Apply Action);
  // Each line of a number-list section: the key number and the reader on the rest.
  template <class Apply>
  void ForEachNumberLine(const AnsiString& Section, Apply Action);
  // Each line of a cell section: the cell and the text after the first "=".
  template <class Apply>
  void ForEachCellLine(const AnsiString& Section, Apply Action);
  // Each line of a column number section: the column and its number.
  template <class Store>
  void ForEachColumnNumber(const AnsiString& Section, Store Action);
  TTabrixColumn* Column(int Absolute);
  TTabrixCell* Cell(int Col, int Row);
  // A saved text with its line breaks back (SettingsLineBreaks.h); the wide one from UTF-8.
  AnsiString Text(const AnsiString& Saved) const;
  WideString WideText(const AnsiString& Saved) const;
  // A typed value text as its variant, or nothing when it does not convert: a bad value is left
  // out and the rest of the text still loads.
  std::optional<Variant> TypedValue(std::string_view Saved, bool KeepStrings) const;

  TTabrix* FGrid;
  TTabrixIniFile* FIni;
  AnsiString FPlaceholderText;
  WideString FPlaceholder;
  TStringList FScratch;
  int64_t FVersion = 0;
  bool FSpreadsheetEnabled = false;
};
