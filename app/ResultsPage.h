#pragma once
// The table of a results page: its headings and what each listed runner's row shows under them.
#include <vector>

#include "platform/system/SysTypes.h"

// What a results column shows: the text of an entry-table column, or one of the page's counts.
constexpr int kPlaceField = -1;          // the runner's place on the page
constexpr int kDivisionPlaceField = -2;  // the runner's place among the same AGE GROUP text

struct TResultsColumn {
  AnsiString HeadingHtml;
  int Field;  // an entry-table column, kPlaceField or kDivisionPlaceField
};

struct TResultsLayout {
  AnsiString Title;
  std::vector<TResultsColumn> Columns;
  // A runner whose text in this column reads "DNF" is left off the page; -1 lists every runner.
  int NotFinishedColumn;
};
