#pragma once
// The four tables of a race file and the columns the program reads and writes of each. The first
// column names the row: a runner's or a division's number, a race's number, "header" or "footer".
#include <vector>

struct TRaceTable {
  const char* Name;
  std::vector<const char*> Columns;
  // The first column holds a number, compared as a number: a column of no declared type that
  // holds 5 does not hold the text "5".
  bool NumberedRows;
};

inline const TRaceTable kRunnersTable{
    "runners",
    {"idx", "col_1", "col_2", "col_3", "col_4", "col_5", "col_6", "col_7", "col_8", "col_9", "col_10"},
    true};
inline const TRaceTable kHtmlTable{"html", {"name", "value"}, false};
inline const TRaceTable kDivisionsTable{"divisions", {"idx", "begin_age", "end_age", "label"}, true};
inline const TRaceTable kRaceInfoTable{"raceinfo", {"idx", "do_race", "special_col", "race_title"}, true};

// The race file's numbers of the "Divisions" page's rows, top to bottom: male rows 1-10, 21-25,
// 31 and female rows 11-20, 26-30, 32.
inline constexpr int kMaleDivisionNumbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21, 22, 23, 24, 25, 31};
inline constexpr int kFemaleDivisionNumbers[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 26, 27, 28, 29, 30, 32};
