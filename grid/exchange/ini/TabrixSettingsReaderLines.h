#pragma once
// How the loader walks the three forms of per-item section: flag sections (only the keys count,
// converted strictly), number lists (taken apart by the lenient reader) and cell-keyed values.
// An entry for a column, row or cell that the grid does not have ("Grid index out of range") is
// left out, and the rest of the text loads: a hand edit that moves a section header puts the
// lines after it into the wrong section, and takes the column and row counts away from "Grid".
#include "grid/core/Tabrix.h"
#include "grid/exchange/ini/SettingsValueText.h"
#include "grid/exchange/ini/TabrixIniFile.h"
#include "grid/exchange/ini/TabrixSettingsReader.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TextConvert.h"

template <class Apply>
void LeavingOutEntriesBeyondTheGrid(Apply Entry) {
  try {
    Entry();
  } catch (const EInvalidGridOperation&) {
    // The entry names an item the grid does not have.
  }
}

template <class Apply>
void TTabrixSettingsReader::ForEachFlag(const AnsiString& Section, Apply Action) {
  FIni->ReadSection(Section, &FScratch);
  for (int i = 0; i < FScratch.GetCount(); ++i) {
    const int key = StrToInt(FScratch.Get(i));
    LeavingOutEntriesBeyondTheGrid([&] { Action(key); });
  }
}

template <class Apply>
void TTabrixSettingsReader::ForEachNumberLine(const AnsiString& Section, Apply Action) {
  const TIniSectionLines& lines = Lines(Section);
  for (int i = 0; i < lines.GetCount(); ++i) {
    TLenientNumberReader reader(lines.Line(i));
    const int32_t key = reader.Next();
    LeavingOutEntriesBeyondTheGrid([&] { Action(key, reader); });
  }
}

template <class Apply>
void TTabrixSettingsReader::ForEachCellLine(const AnsiString& Section, Apply Action) {
  ForEachNumberLine(Section, [&](int32_t col, TLenientNumberReader& reader) {
    const int32_t row = reader.Next();
    Action(Cell(col, row), reader);
  });
}
