#pragma once
// The race-texts harness's input: records of one byte naming a table column, one byte naming the
// row, then the text up to a zero byte. Shared with the seed generator, with the writing of
// texts into a race file and their reading back.
#include <vector>

#include "platform/system/SysTypes.h"

struct TRaceFileText {
  int Field = 0;  // index into the columns that hold texts
  int Row = 1;    // the row's idx
  AnsiString Text;
};

std::vector<TRaceFileText> RaceFileTextsOf(const AnsiString& Input);
// The input naming the texts; texts of runners past row 256 are left out.
AnsiString RaceFileTextsInput(const std::vector<TRaceFileText>& Texts);

// Writes the texts into the race file's tables, each in its own statement as Save Race does.
void WriteRaceFileTexts(const AnsiString& RaceFile, const std::vector<TRaceFileText>& Texts);
// Every non-empty text of the race file's tables.
std::vector<TRaceFileText> ReadRaceFileTexts(const AnsiString& RaceFile);
