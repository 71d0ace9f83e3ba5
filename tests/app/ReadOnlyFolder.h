#pragma once
// A folder the program may not write in, holding a race file it may write, as an organiser who
// does not own the folder meets it. While an object lives the folder is read-only and the file
// and the program's folder writable for everyone; a process with the privileges that no
// permission stops acts meanwhile as a user without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "Unprivileged.h"

#include "platform/system/SysTypes.h"

class TReadOnlyFolder {
 public:
  TReadOnlyFolder(const AnsiString& RaceFile, const AnsiString& ProgramFolder)
      : FFolder(std::filesystem::path(RaceFile).parent_path()) {
    using std::filesystem::perms;
    const perms readWrite = perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                            perms::others_read | perms::others_write;
    std::filesystem::permissions(ProgramFolder, perms::all);
    for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder)) {
      if (entry.is_regular_file())
        std::filesystem::permissions(entry.path(), readWrite, std::filesystem::perm_options::add);
    }
    std::filesystem::permissions(RaceFile, readWrite, std::filesystem::perm_options::add);
    std::filesystem::permissions(FFolder, perms::owner_read | perms::owner_exec | perms::group_read |
                                              perms::group_exec | perms::others_read | perms::others_exec);
    FUser.emplace();
  }
  ~TReadOnlyFolder() {
    FUser.reset();
    std::filesystem::permissions(FFolder, std::filesystem::perms::owner_all);
  }
  TReadOnlyFolder(const TReadOnlyFolder&) = delete;
  TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

 private:
  std::filesystem::path FFolder;
  std::optional<TUnprivileged> FUser;
};
