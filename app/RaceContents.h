#pragma once
// Everything Open Race takes from a race file. The file is read whole before the window changes,
// so a file that is no race file, or one whose reading fails halfway, leaves the window as it was.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/system/SysTypes.h"

// The races a race file describes: the 5K, the 10K and the combined 15K.
constexpr int kRaceCount = 3;

struct TRaceContents {
  struct TRace {
    bool DoRace;
    AnsiString SpecialName;
    AnsiString Title;
    bool operator==(const TRace&) const = default;
  };
  // Grid row -> the texts of the entry columns 1 to 10 (an SQL NULL reads as "").
  std::map<int, std::vector<AnsiString>> Runners;
  std::optional<AnsiString> Header;
  std::optional<AnsiString> Footer;
  // The division's number in the race file -> begin age, end age, label.
  std::map<int, std::array<AnsiString, 3>> Divisions;
  // The 5K, 10K and 15K; a race the file lacks keeps what the window shows.
  std::array<std::optional<TRace>, kRaceCount> Races;
};

class TRaceDatabase;

// Reads the four tables' rows of the open race file into Contents. Returns the name of the table
// whose reading failed, the database keeping the failure; "" when all were read.
AnsiString ReadRaceRows(TRaceDatabase& Database, TRaceContents& Contents);
// Reads the race file at Path after checking that it opens as SQLite and holds the four tables
// with their columns. Returns what went wrong, naming the file; empty when all was read. While
// another program holds the file, every moment of the short wait for it runs Waiting.
AnsiString ReadRaceFile(const AnsiString& Path, TRaceContents& Contents, const std::function<void()>& Waiting = {});
// Empty when the file at Path is a race file Open Race can read; its rows are then in Contents.
// Else, with NotARaceFile, why it is none ("file is not a database", "it has no table ...");
// without, the message saying why it could not be read, naming the file (another program holds
// it). Waiting as for ReadRaceFile.
AnsiString RaceFileFault(const AnsiString& Path, bool& NotARaceFile, TRaceContents& Contents,
                         const std::function<void()>& Waiting = {});
