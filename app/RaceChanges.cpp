/*
 * Compares three snapshots of a race, as kept, as now in the file and as in the window, part by
 * part, and lists the parts that changed in the file and that the window's version would
 * overwrite. Entry rows, divisions, the header, the footer and each race's information are each
 * compared through Same, with null standing for an absent part. The pieces are joined with "; ".
 */
#include "app/RaceChanges.h"

#include <span>
#include <vector>

#include "app/RaceTables.h"

namespace {

// How many rows a message names one by one before it counts the rest.
constexpr size_t kRowsNamed = 10;

// The part of a race at Key; null where the race lacks it.
template <typename TMap, typename TKey>
const typename TMap::mapped_type* Find(const TMap& Map, const TKey& Key) {
  const auto found = Map.find(Key);
  return found == Map.end() ? nullptr : &found->second;
}

template <typename T>
bool Same(const T* A, const T* B) {
  // Two absent parts are equal; an absent part never equals a present one.
  return A == nullptr || B == nullptr ? A == B : *A == *B;
}

// The file holds the part otherwise than when it was kept, and the window's part would replace
// what it holds now.
template <typename T>
bool ChangedElsewhere(const T* Kept, const T* Now, const T* Window) {
  // Example: kept "A", now "B", window "A" is reported; with window "B" saving changes nothing and
  // it is not.
  return !Same(Kept, Now) && !Same(Window, Now);
}

// The part, null where the race lacks it.
template <typename T>
const T* Held(const std::optional<T>& Part) {
  return Part ? &*Part : nullptr;
}

// "60", "60 and 61", "1, 2, 3 and 4", "1, 2, ... 10 and 5 more"
AnsiString ListOf(const std::vector<AnsiString>& Names) {
  AnsiString list;
  // Example: 12 names give the first ten joined by ", ", since the tenth is not the last, then "
  // and 2 more"; with exactly 10, the tenth follows " and ".
  const size_t named = Names.size() > kRowsNamed ? kRowsNamed : Names.size();
  for (size_t i = 0; i < named; ++i) {
    const bool last = i + 1 == Names.size();
    list += (i == 0 ? "" : last ? " and " : ", ") + Names[i];
  }
  if (named < Names.size()) list += " and " + std::to_string(Names.size() - named) + " more";
  return list;
}

void AddPart(AnsiString& Parts, const AnsiString& Part) {
  if (!Part.empty()) Parts += (Parts.empty() ? "" : "; ") + Part;
}

AnsiString ChangedRunners(const TRaceContents& Kept, const TRaceContents& Now, const TRaceContents& Window) {
  std::vector<AnsiString> rows;
  // Only rows the window holds are checked, so a row added in the file alone is not reported.
  for (const auto& [row, texts] : Window.Runners) {
    if (ChangedElsewhere(Find(Kept.Runners, row), Find(Now.Runners, row), &texts)) rows.push_back(std::to_string(row));
  }
  if (rows.empty()) return "";
  return (rows.size() == 1 ? "Entry row " : "Entry rows ") + ListOf(rows);
}

AnsiString ChangedDivisions(const TRaceContents& Kept, const TRaceContents& Now, const TRaceContents& Window) {
  std::vector<AnsiString> rows;
  const auto look = [&](const char* Sex, std::span<const int> Numbers) {
    for (size_t i = 0; i < Numbers.size(); ++i) {
      const int number = Numbers[i];
      if (ChangedElsewhere(Find(Kept.Divisions, number), Find(Now.Divisions, number), Find(Window.Divisions, number))) {
        // Rows are named by their 1-based position in the list of numbers, not by the division
        // number.
        rows.push_back(AnsiString(Sex) + " row " + std::to_string(i + 1));
      }
    }
  };
  look("Male", kMaleDivisionNumbers);
  look("Female", kFemaleDivisionNumbers);
  return rows.empty() ? AnsiString() : "Divisions: " + ListOf(rows);
}

AnsiString ChangedRaces(const TRaceContents& Kept, const TRaceContents& Now, const TRaceContents& Window) {
  constexpr const char* kRaceNames[kRaceCount] = {"5K", "10K", "15K"};
  std::vector<AnsiString> races;
  for (int race = 0; race < kRaceCount; ++race) {
    // Held turns a race the contents lack into null, so present and absent compare unequal.
    if (ChangedElsewhere(Held(Kept.Races[race]), Held(Now.Races[race]), Held(Window.Races[race]))) {
      races.push_back(kRaceNames[race]);
    }
  }
  return races.empty() ? AnsiString() : "Race Info: " + ListOf(races);
}

}  // namespace

AnsiString ChangesElsewhere(const TRaceContents& Kept, const TRaceContents& Now, const TRaceContents& Window) {
  AnsiString parts;
  AddPart(parts, ChangedRunners(Kept, Now, Window));
  if (ChangedElsewhere(Held(Kept.Header), Held(Now.Header), Held(Window.Header))) AddPart(parts, "the Header");
  if (ChangedElsewhere(Held(Kept.Footer), Held(Now.Footer), Held(Window.Footer))) AddPart(parts, "the Footer");
  AddPart(parts, ChangedDivisions(Kept, Now, Window));
  AddPart(parts, ChangedRaces(Kept, Now, Window));
  // The order is entry rows, header, footer, divisions, races; "" when nothing would be replaced.
  return parts;
}
