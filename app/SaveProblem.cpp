/*
 * Turns a failed save or read of the race file into messages the organiser can act on. CauseOf
 * first looks at the path itself, then at the primary result code in the low byte of the extended
 * code, and sorts the failure into one cause. WhatFailed and WhatToDo turn that cause into the
 * problem and the remedy, and DescribeSaveProblem joins them with what the file still holds.
 * DescribeReadProblem reuses the same wording for the in-use and damaged-file causes only.
 */
#include "app/SaveProblem.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "app/FilePaths.h"

namespace {

// What is wrong with the race file, as the organiser can see and mend it.
enum class TCause { Gone, Folder, ReadOnly, ReadOnlyFolder, Full, NotARaceFile, Incomplete, InUse, WriteFailed };

bool Writable(const AnsiString& Path) { return access(Path.c_str(), W_OK) == 0; }

TCause CauseOf(const TSaveProblem& Problem) {
  std::error_code error;
  // The error_code overload does not throw, so a path whose status cannot be read counts as gone,
  // like a missing one.
  const auto status = std::filesystem::status(Problem.Path, error);
  if (!std::filesystem::exists(status)) return TCause::Gone;
  if (std::filesystem::is_directory(status)) return TCause::Folder;
  // Masking with 0xFF takes the primary code from an extended one, so SQLITE_READONLY_DIRECTORY
  // lands in the SQLITE_READONLY case.
  switch (Problem.Code & 0xFF) {
    case SQLITE_READONLY: {
      // A file the user may write refused all the same lies in a folder that refuses its journal.
      const bool folder = Problem.Code == SQLITE_READONLY_DIRECTORY ||
                          (Writable(Problem.Path) && !Writable(ExtractFileDir(Problem.Path)));
      return folder ? TCause::ReadOnlyFolder : TCause::ReadOnly;
    }
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      // A file that cannot be written is read-only. A writable file in a folder that cannot be
      // written is a read-only folder. When both can be written, the cause stays a plain write
      // failure.
      if (!Writable(Problem.Path)) return TCause::ReadOnly;
      return Writable(ExtractFileDir(Problem.Path)) ? TCause::WriteFailed : TCause::ReadOnlyFolder;
    case SQLITE_FULL: return TCause::Full;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return TCause::NotARaceFile;
    // A table or column the statements name is not in the file.
    case SQLITE_ERROR: return TCause::Incomplete;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return TCause::InUse;
    default: return TCause::WriteFailed;
  }
}

AnsiString Quoted(const AnsiString& Text) { return "\"" + Text + "\""; }

AnsiString WhatFailed(TCause Cause, const TSaveProblem& Problem) {
  const AnsiString file = Quoted(Problem.Path);
  switch (Cause) {
    case TCause::Gone:
      return "The race file " + file +
             " is not there any more: it was moved, renamed or deleted, or its drive was "
             "removed.";
    case TCause::Folder: return "Where the race file " + file + " was, there is now a folder of that name.";
    case TCause::ReadOnly: return "The race file " + file + " is read-only: it cannot be written.";
    case TCause::ReadOnlyFolder:
      return "The folder " + Quoted(ExtractFileDir(Problem.Path)) + " is read-only: the race file " + file +
             " cannot be written there.";
    case TCause::Full: return "The drive that holds the race file " + file + " is full.";
    case TCause::NotARaceFile: return "The file " + file + " is not a race file, or it is damaged.";
    case TCause::Incomplete: return "The file " + file + " lacks part of a race file (" + Problem.LibraryMessage + ").";
    case TCause::InUse: return "The race file " + file + " is in use by another program.";
    // There is no text of its own here: this cause falls through to the general message, which
    // carries the library's message.
    case TCause::WriteFailed: break;
  }
  return "The race file " + file + " could not be written (" + Problem.LibraryMessage + ").";
}

AnsiString WhatToDo(TCause Cause) {
  switch (Cause) {
    case TCause::Gone: return "Put the file or its drive back and save again, or save the race to another file.";
    case TCause::ReadOnly:
    case TCause::ReadOnlyFolder: return "Make it writable and save again, or save the race to another file.";
    case TCause::Full:
      return "Make room on the drive and save again, or save the race to another file on another drive.";
    case TCause::InUse: return "Close the other program and save again, or save the race to another file.";
    default: return "Save the race to another file.";
  }
}

}  // namespace

AnsiString DescribeSaveProblem(const TSaveProblem& Problem) {
  const TCause cause = CauseOf(Problem);
  AnsiString kept;
  // Once part of the save reached the file, only that is said. When nothing did, the claim that
  // the old race remains is left out for a file that is gone or replaced by a folder.
  if (!Problem.NothingWritten) {
    kept = "The rest of the race was saved in the file.";
  } else if (cause == TCause::Gone || cause == TCause::Folder) {
    kept = "Nothing was saved.";
  } else {
    kept = "Nothing was saved: the file still holds the race as it was last saved.";
  }
  const AnsiString outcome =
      Problem.NothingWritten ? "The race could not be saved. " : "The race was not saved completely. ";
  return outcome + WhatFailed(cause, Problem) + "\n" + kept + " The race in this window is kept as it is.\n" +
         WhatToDo(cause);
}

bool HeldByAnotherProgram(int Code) { return (Code & 0xFF) == SQLITE_BUSY || (Code & 0xFF) == SQLITE_LOCKED; }

AnsiString DescribeReadProblem(const AnsiString& Path, int Code, const AnsiString& TryAgain) {
  // The library message is empty and NothingWritten is true; neither is used by the two causes
  // this function words.
  const TSaveProblem problem{Path, Code, "", true};
  switch (Code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return WhatFailed(TCause::InUse, problem) + " Close the other program and " + TryAgain + ".";
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return WhatFailed(TCause::NotARaceFile, problem);
    default: return "";
  }
}
