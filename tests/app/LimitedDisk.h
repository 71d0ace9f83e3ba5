#pragma once
// A disk for SQLite with little room left, or one whose files cannot be written: while an object
// of this class lives, every database the program or the test opens goes through it. Writes that
// would grow the files beyond the room left fail as on a full disk; deleting or cutting a file
// gives its room back, as the real disk does when SQLite removes its journal.
#include <cstdint>

class TLimitedDisk {
 public:
  enum TKind { dkFull, dkReadOnly };
  // dkFull: FreeBytes is the room left. dkReadOnly: every database opens read-only, as a file
  // the system refuses to write.
  explicit TLimitedDisk(TKind Kind, int64_t FreeBytes = 0);
  ~TLimitedDisk();
  TLimitedDisk(const TLimitedDisk&) = delete;
  TLimitedDisk& operator=(const TLimitedDisk&) = delete;
};
