#pragma once
// Where the program's own files lie: the template race file and the help page it came with, and
// the records it keeps for itself between runs ("last_race.txt", "results_site.txt").
#include <functional>

#include "platform/system/SysTypes.h"

// The program's file name, and the name of its folders among an installation's shared files and
// in the user's settings.
constexpr const char* kProgramFileName = "kestrava-pacevane";

// The folder of "running.dbxx" and "help.html": beside the program, as in the build folder, or
// where an installation puts them for a program in PREFIX/bin: PREFIX/share/kestrava-pacevane.
AnsiString ProgramDataFolder(const AnsiString& ProgramFolder);

// A record of the program's own: beside the program while its folder takes files, as in the build
// folder; otherwise in the user's settings folder ($XDG_CONFIG_HOME/kestrava-pacevane, by default
// ~/.config/kestrava-pacevane), as for an installed program whose folder its user may not write.
// It is read from where it was written last.
class TKeptRecord {
 public:
  TKeptRecord(const AnsiString& ProgramFolder, const char* Name);

  // The record written last: the newer of the two places' files; beside the program when
  // neither place holds one.
  AnsiString PathToRead() const;
  // Writes the record through Save, which writes the file at the path it is given and raises
  // EStreamError when it cannot: beside the program, or else in the settings folder. Returns why
  // it could be written in neither place; "" when it was written.
  AnsiString Write(const std::function<void(const AnsiString& Path)>& Save) const;

 private:
  // The folder in the user's settings; "" when the user has no home folder to hold it.
  static AnsiString SettingsFolder();

  AnsiString FBesideProgram;
  AnsiString FName;
};
