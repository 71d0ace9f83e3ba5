#pragma once
// Where the entry grid keeps each runner's facts: one runner a row from row 1, one fact a column.
// The entry table lays these columns out; Store, Save Race, Open Race and the report read and
// write them. The grid's shapes and headings live here too, so that they follow the columns.
#include <cstddef>
#include <iterator>

// The row numbers, in the fixed column.
constexpr int kRowNumberColumn = 0;
// Typed by the user.
constexpr int kNameColumn = 1;
constexpr int kSexColumn = 2;
constexpr int kAgeColumn = 3;
constexpr int kSpecialColumn = 4;  // free use; its heading is the race's special column name
constexpr int kFiveKBibColumn = 5;
constexpr int kTenKBibColumn = 6;
// Filled by the report; the two race times also by Store.
constexpr int kAgeGroupColumn = 7;
constexpr int kFiveKTimeColumn = 8;
constexpr int kTenKTimeColumn = 9;
constexpr int kCombinedTimeColumn = 10;
// The report's sort keys: the times in seconds and the row's place in entry order.
constexpr int kFiveKSecondsColumn = 11;
constexpr int kTenKSecondsColumn = 12;
constexpr int kCombinedSecondsColumn = 13;
constexpr int kEntryOrderColumn = 14;

// The race file keeps columns 1 to kLastStoredColumn of every runner row, 1 to kLastRunnerRow;
// Store searches all of them and the report reads them all, so no runner the grid takes is lost.
constexpr int kLastStoredColumn = kCombinedTimeColumn;
constexpr int kLastRunnerRow = 509;

// The laid-out grid: the heading row and the runner rows, every column up to the last sort key.
constexpr int kEntryColumnCount = kEntryOrderColumn + 1;
constexpr int kEntryRowCount = kLastRunnerRow + 1;
// The grid as designed, before the first New Race or Open Race lays it out.
constexpr int kDesignedEntryColumnCount = 12;
constexpr int kDesignedEntryRowCount = 520;

// The headings of row 0, column by column from the row numbers; the first sort key's is an empty
// text, which the grid keeps as no value, and the columns after it have none.
struct TEntryHeading {
  int Column;
  const char* Text;
};
constexpr TEntryHeading kEntryHeadings[] = {
    {kRowNumberColumn, "#"},
    {kNameColumn, "NAME"},
    {kSexColumn, "SEX"},
    {kAgeColumn, "AGE"},
    {kSpecialColumn, "SPECIAL"},
    {kFiveKBibColumn, "5K BIB"},
    {kTenKBibColumn, "10K BIB"},
    {kAgeGroupColumn, "AGE GROUP"},
    {kFiveKTimeColumn, "5K TIME"},
    {kTenKTimeColumn, "10K TIME"},
    {kCombinedTimeColumn, "COMBINED TIME"},
    {kFiveKSecondsColumn, ""},
};

// The layout sets the headings as the columns arrive, so each must stand at its column's place.
constexpr bool HeadingsFollowTheColumns() {
  for (std::size_t i = 0; i < std::size(kEntryHeadings); ++i) {
    if (kEntryHeadings[i].Column != static_cast<int>(i)) return false;
  }
  return true;
}
static_assert(HeadingsFollowTheColumns());
