/*
 * Converts between the race-texts input and a list of texts, and moves such texts into and out of
 * a race file. kColumns is shared by all of these: a text's Field indexes it and its Row is the
 * idx. Reordering kColumns changes what every existing input means.
 */
#include "fuzz/support/RaceTextInput.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

#include "app/RaceDatabase.h"

namespace {

struct TTextColumn {
  const char* Table;
  const char* Column;
  int Rows;
};

const TTextColumn kColumns[] = {
    {"runners", "col_1", 501},      {"runners", "col_2", 501},      {"runners", "col_3", 501},
    {"runners", "col_4", 501},      {"runners", "col_5", 501},      {"runners", "col_6", 501},
    {"runners", "col_7", 501},      {"runners", "col_8", 501},      {"runners", "col_9", 501},
    {"runners", "col_10", 501},     {"html", "value", 2},           {"divisions", "sex", 32},
    {"divisions", "begin_age", 32}, {"divisions", "end_age", 32},   {"divisions", "label", 32},
    {"raceinfo", "do_race", 3},     {"raceinfo", "special_col", 3}, {"raceinfo", "race_title", 3}};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

// A row byte reaches every row of the small tables and the first 256 runners.
int RowOf(int Field, uint8_t Byte) {
  const int rows = kColumns[Field].Rows;
  // With divisions (32 rows), byte 40 gives row 1 + 40 % 32 = 9. With runners (501 rows), byte 40
  // gives row 41 and byte 255 gives row 256.
  return 1 + (rows <= 256 ? Byte % rows : Byte);
}

}  // namespace

std::vector<TRaceFileText> RaceFileTextsOf(const AnsiString& Input) {
  std::vector<TRaceFileText> texts;
  size_t at = 0;
  // Each record needs its two index bytes, so a lone trailing byte is dropped. The text runs to
  // the next zero byte or to the end. at then steps past that zero, so an unterminated last record
  // still counts.
  while (at + 2 <= Input.size()) {
    TRaceFileText text;
    text.Field = static_cast<uint8_t>(Input[at]) % kColumnCount;
    text.Row = RowOf(text.Field, static_cast<uint8_t>(Input[at + 1]));
    const size_t end = std::min(Input.find('\0', at + 2), Input.size());
    text.Text = Input.substr(at + 2, end - at - 2);
    texts.push_back(text);
    at = end + 1;
  }
  return texts;
}

AnsiString RaceFileTextsInput(const std::vector<TRaceFileText>& Texts) {
  AnsiString input;
  for (const TRaceFileText& text : Texts) {
    // A row byte names no row past 256.
    if (text.Row < 1 || text.Row > 256) continue;
    input += static_cast<char>(text.Field);
    // Row - 1 is a byte that RowOf maps back to Row. For divisions, Row 9 is written as 8, and
    // RowOf gives 1 + 8 % 32 = 9.
    input += static_cast<char>(text.Row - 1);
    input += text.Text;
    input += '\0';
  }
  return input;
}

void WriteRaceFileTexts(const AnsiString& RaceFile, const std::vector<TRaceFileText>& Texts) {
  TRaceDatabase database(RaceFile);
  // BEGIN and COMMIT put all the updates into one transaction. An UPDATE whose idx matches no row
  // changes nothing.
  database.Run("BEGIN");
  for (const TRaceFileText& text : Texts) {
    const TTextColumn& column = kColumns[text.Field];
    database.Run(AnsiString("UPDATE ") + column.Table + " SET " + column.Column + "=?1 WHERE idx=?2",
                 std::array<AnsiString, 2>{text.Text, std::to_string(text.Row)});
  }
  database.Run("COMMIT");
}

std::vector<TRaceFileText> ReadRaceFileTexts(const AnsiString& RaceFile) {
  std::vector<TRaceFileText> texts;
  TRaceDatabase database(RaceFile);
  for (int field = 0; field < kColumnCount; ++field) {
    database.Select(AnsiString("SELECT idx, ") + kColumns[field].Column + " FROM " + kColumns[field].Table,
                    [&](std::span<const AnsiString> Values) {
                      // A row with an empty idx or an empty text is skipped. Texts come back
                      // grouped column by column in kColumns order.
                      if (!Values[0].empty() && !Values[1].empty()) {
                        texts.push_back(TRaceFileText{field, std::atoi(Values[0].c_str()), Values[1]});
                      }
                    });
  }
  return texts;
}
