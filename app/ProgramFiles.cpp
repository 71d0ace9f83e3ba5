/*
 * Locates the program's data folder and keeps small records in one of two places. TKeptRecord
 * holds the path beside the program and the record's name; PathToRead compares the two copies'
 * write times, and Write tries beside the program first, then the settings folder, which it
 * creates. SettingsFolder reads the environment again on every call.
 */
#include "app/ProgramFiles.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/system/Exceptions.h"

namespace {

// The file's time of last writing; nothing when it is not there.
std::optional<std::filesystem::file_time_type> WrittenAt(const AnsiString& Path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(Path, error);
  // A directory, or any failure to read the time, counts as no file.
  if (error || !std::filesystem::is_regular_file(Path, error)) return std::nullopt;
  return time;
}

}  // namespace

AnsiString ProgramDataFolder(const AnsiString& ProgramFolder) {
  const AnsiString shared = ProgramFolder + "/../share/" + kProgramFileName;
  std::error_code error;
  // The shared folder wins only when the program folder lacks running.dbxx and the shared one
  // holds it; otherwise, even when neither holds it, the program folder is returned.
  if (!std::filesystem::exists(ProgramFolder + "/running.dbxx", error) &&
      std::filesystem::exists(shared + "/running.dbxx", error)) {
    // Example: "/usr/bin" gives "/usr/bin/../share/kestrava-pacevane", normalised to
    // "/usr/share/kestrava-pacevane".
    return std::filesystem::path(shared).lexically_normal().string();
  }
  return ProgramFolder;
}

TKeptRecord::TKeptRecord(const AnsiString& ProgramFolder, const char* Name)
    : FBesideProgram(ProgramFolder + "/" + Name), FName(Name) {}

AnsiString TKeptRecord::SettingsFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is to be ignored, as if it were not set.
  if (config != nullptr && config[0] == '/') return AnsiString(config) + "/" + kProgramFileName;
  const char* home = std::getenv("HOME");
  // An unset or relative HOME leaves no settings folder, so callers use the place beside the
  // program alone.
  if (home == nullptr || home[0] != '/') return "";
  return AnsiString(home) + "/.config/" + kProgramFileName;
}

AnsiString TKeptRecord::PathToRead() const {
  const AnsiString folder = SettingsFolder();
  if (folder.empty()) return FBesideProgram;
  const AnsiString inSettings = folder + "/" + FName;
  const auto besideWritten = WrittenAt(FBesideProgram);
  const auto settingsWritten = WrittenAt(inSettings);
  // Equal times pick the copy beside the program; the settings copy must be strictly newer.
  return settingsWritten && (!besideWritten || *settingsWritten > *besideWritten) ? inSettings : FBesideProgram;
}

AnsiString TKeptRecord::Write(const std::function<void(const AnsiString& Path)>& Save) const {
  AnsiString besideFailure;
  try {
    Save(FBesideProgram);
    return "";
  } catch (const EStreamError& error) {
    besideFailure = error.Message;
  }
  const AnsiString folder = SettingsFolder();
  if (folder.empty()) return besideFailure + "; the user has no home folder for the program's settings";
  std::error_code error;
  // Failure to create the folder is ignored here: the Save below then fails and reports it.
  std::filesystem::create_directories(folder, error);
  try {
    Save(folder + "/" + FName);
    return "";
  } catch (const EStreamError& failure) {
    // Only EStreamError is caught; both failures are reported, joined by "; ".
    return besideFailure + "; " + failure.Message;
  }
}
