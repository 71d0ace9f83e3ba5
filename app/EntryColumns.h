#pragma once
// Where the entry grid keeps each runner's facts: one runner a row from row 1, one fact a column.
// The entry table lays these columns out; Store, Save Race, Open Race and the report read and
// write them.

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
