#pragma once
// How the loader walks the three forms of per-item section: flag sections (only the keys count,
// converted strictly), number lists (taken apart by the lenient reader) and cell-keyed values.
#include "grid/core/Tabrix.h"
#include "grid/exchange/ini/SettingsValueText.h"
#include "grid/exchange/ini/TabrixIniFile.h"
#include "grid/exchange/ini/TabrixSettingsReader.h"
#include "platform/system/TextConvert.h"

template <class Apply>
void TTabrixSettingsReader::ForEachFlag(const AnsiString& Section, Apply Action) {
  FIni->ReadSection(Section, &FScratch);
  for (int i = 0; i < FScratch.GetCount(); ++i) Action(StrToInt(FScratch.Get(i)));
}

template <class Apply>
void TTabrixSettingsReader::ForEachNumberLine(const AnsiString& Section, Apply Action) {
  const TIniSectionLines& lines = Lines(Section);
  for (int i = 0; i < lines.GetCount(); ++i) {
    TLenientNumberReader reader(lines.Line(i));
    const int32_t key = reader.Next();
    Action(key, reader);
  }
}

template <class Apply>
void TTabrixSettingsReader::ForEachCellLine(const AnsiString& Section, Apply Action) {
  ForEachNumberLine(Section, [&](int32_t col, TLenientNumberReader& reader) {
    const int32_t row = reader.Next();
    Action(Cell(col, row), reader);
  });
}
