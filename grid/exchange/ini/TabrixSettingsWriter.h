#pragma once
// Writes a grid's settings into an INI store, section by section, in the order the settings text
// keeps: the grid's own keys, the print header and footer, row heights and column widths, then
// one section per column, row and cell property.
#include "platform/system/SysTypes.h"

class TFont;
class Variant;
class TTabrix;
class TTabrixCell;
class TTabrixColumn;
class TTabrixIniFile;
class TTabrixRow;

class TTabrixSettingsWriter {
 public:
  TTabrixSettingsWriter(TTabrix* Grid, TTabrixIniFile* Ini);
  void WriteAll();

 private:
  void WriteGridKeys();
  void WritePrintBlocks();
  void WriteSizes();
  void WriteColumn(TTabrixColumn* Column);
  // The steps of a column: its width and behaviour, its fonts, colours and formats, and where
  // its contents sit.
  void WriteColumnFrame(TTabrixColumn* Column, const AnsiString& Key);
  void WriteColumnLook(TTabrixColumn* Column, const AnsiString& Key);
  void WriteColumnAlignments(TTabrixColumn* Column, const AnsiString& Key);
  void WriteColumnFont(const AnsiString& Prefix, const AnsiString& Key, const TFont* Font);
  void WriteRow(TTabrixRow* Row);
  void WriteCell(TTabrixCell* Cell);
  void WriteCellFont(TTabrixCell* Cell, const AnsiString& Key);
  void WriteCellPicture(TTabrixCell* Cell, const AnsiString& Key);
  void WriteFlag(const AnsiString& Section, const AnsiString& Key);
  void WriteFontBlock(const AnsiString& Section, const AnsiString& Prefix, const TFont* Font);
  void WriteTypedValue(const AnsiString& Section, const AnsiString& Key, const Variant& Value);
  // Texts are written with their line breaks as codes, so that none can start a line of its own.
  void WriteText(const AnsiString& Section, const AnsiString& Key, const AnsiString& Text);
  void WriteWideText(const AnsiString& Section, const AnsiString& Key, const WideString& Text);

  TTabrix* FGrid;
  TTabrixIniFile* FIni;
  AnsiString FTag;
  WideString FWideTag;
};
