/*
 * Swaps SQLite's default file layer for a shim that passes each call through to the real one, with
 * two changes: Open can force main databases read-only, and Write and Truncate charge any growth
 * of a file against one shared budget, FreeBytes, answering SQLITE_FULL once it would go below
 * zero. Delete gives the size of a removed file back to that budget. Each shim file is a
 * sqlite3_file header with the real layer's file placed directly after it in the same block. All
 * state lives in file-scope variables, so only one TLimitedDisk may exist at a time.
 */
#include "LimitedDisk.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <stdexcept>

namespace {

// The default file layer found when the object was built; while it is non-null, a TLimitedDisk is
// alive.
sqlite3_vfs* RealDisk = nullptr;
sqlite3_vfs Shim;
TLimitedDisk::TKind Kind = TLimitedDisk::dkFull;
// Bytes that all files opened through the shim may still grow by, taken together.
int64_t FreeBytes = 0;

// A file of the shim: the real file lies right behind it, in the space SQLite gives the shim's file.
struct TShimFile {
  sqlite3_file Base;
  // The real file starts right after this header, in the szOsFile bytes that SQLite allocates for
  // each file.
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

TShimFile* Shimmed(sqlite3_file* File) { return reinterpret_cast<TShimFile*>(File); }
sqlite3_file* Real(sqlite3_file* File) { return Shimmed(File)->Real(); }

sqlite3_int64 SizeOf(sqlite3_file* File) {
  sqlite3_int64 size = 0;
  Real(File)->pMethods->xFileSize(Real(File), &size);
  return size;
}

int Close(sqlite3_file* File) { return Real(File)->pMethods->xClose(Real(File)); }
int Read(sqlite3_file* File, void* Buffer, int Amount, sqlite3_int64 Offset) {
  return Real(File)->pMethods->xRead(Real(File), Buffer, Amount, Offset);
}
int Write(sqlite3_file* File, const void* Buffer, int Amount, sqlite3_int64 Offset) {
  // Only bytes past the current end cost room: a 4096-byte file written with 1024 bytes at offset
  // 4096 grows by 1024, while an overwrite inside the file gives zero or less and costs nothing. A
  // write that does not fit never reaches the real file.
  const sqlite3_int64 growth = Offset + Amount - SizeOf(File);
  if (growth > FreeBytes) return SQLITE_FULL;
  if (growth > 0) FreeBytes -= growth;
  return Real(File)->pMethods->xWrite(Real(File), Buffer, Amount, Offset);
}
int Truncate(sqlite3_file* File, sqlite3_int64 Size) {
  // Cutting a file makes growth negative, so subtracting it adds the freed bytes back to
  // FreeBytes.
  const sqlite3_int64 growth = Size - SizeOf(File);
  if (growth > FreeBytes) return SQLITE_FULL;
  FreeBytes -= growth;
  return Real(File)->pMethods->xTruncate(Real(File), Size);
}
int Sync(sqlite3_file* File, int Flags) { return Real(File)->pMethods->xSync(Real(File), Flags); }
int FileSize(sqlite3_file* File, sqlite3_int64* Size) { return Real(File)->pMethods->xFileSize(Real(File), Size); }
int Lock(sqlite3_file* File, int Level) { return Real(File)->pMethods->xLock(Real(File), Level); }
int Unlock(sqlite3_file* File, int Level) { return Real(File)->pMethods->xUnlock(Real(File), Level); }
int CheckReservedLock(sqlite3_file* File, int* Out) {
  return Real(File)->pMethods->xCheckReservedLock(Real(File), Out);
}
int FileControl(sqlite3_file* File, int Op, void* Arg) {
  return Real(File)->pMethods->xFileControl(Real(File), Op, Arg);
}
int SectorSize(sqlite3_file* File) { return Real(File)->pMethods->xSectorSize(Real(File)); }
int DeviceCharacteristics(sqlite3_file* File) { return Real(File)->pMethods->xDeviceCharacteristics(Real(File)); }

// Version 1: no shared memory, so no write-ahead log; race files use the rollback journal.
const sqlite3_io_methods ShimMethods = [] {
  sqlite3_io_methods methods{};
  methods.iVersion = 1;
  methods.xClose = Close;
  methods.xRead = Read;
  methods.xWrite = Write;
  methods.xTruncate = Truncate;
  methods.xSync = Sync;
  methods.xFileSize = FileSize;
  methods.xLock = Lock;
  methods.xUnlock = Unlock;
  methods.xCheckReservedLock = CheckReservedLock;
  methods.xFileControl = FileControl;
  methods.xSectorSize = SectorSize;
  methods.xDeviceCharacteristics = DeviceCharacteristics;
  return methods;
}();

int Open(sqlite3_vfs*, sqlite3_filename Name, sqlite3_file* File, int Flags, int* OutFlags) {
  // Only the main database is forced read-only; journals and temporary files open as asked.
  if (Kind == TLimitedDisk::dkReadOnly && (Flags & SQLITE_OPEN_MAIN_DB) != 0) {
    Flags = (Flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  TShimFile* shim = Shimmed(File);
  // Zeroing the block leaves both headers with null pMethods when the real open fails.
  std::memset(shim, 0, sizeof(TShimFile));
  const int result = RealDisk->xOpen(RealDisk, Name, shim->Real(), Flags, OutFlags);
  // Setting pMethods only when the real file opened keeps SQLite from calling the shim's Close on
  // a file that never opened.
  shim->Base.pMethods = shim->Real()->pMethods != nullptr ? &ShimMethods : nullptr;
  return result;
}

int Delete(sqlite3_vfs*, const char* Name, int SyncDir) {
  struct stat status {};
  // The size has to be read before the delete, because afterwards the file is gone; a file that
  // cannot be examined counts as zero.
  const int64_t size = stat(Name, &status) == 0 ? status.st_size : 0;
  const int result = RealDisk->xDelete(RealDisk, Name, SyncDir);
  // Room comes back only when the real delete succeeded.
  if (result == SQLITE_OK) FreeBytes += size;
  return result;
}

int Access(sqlite3_vfs*, const char* Name, int Flags, int* Out) {
  return RealDisk->xAccess(RealDisk, Name, Flags, Out);
}
int FullPathname(sqlite3_vfs*, const char* Name, int Size, char* Out) {
  return RealDisk->xFullPathname(RealDisk, Name, Size, Out);
}
int Randomness(sqlite3_vfs*, int Size, char* Out) { return RealDisk->xRandomness(RealDisk, Size, Out); }
int Sleep(sqlite3_vfs*, int Microseconds) { return RealDisk->xSleep(RealDisk, Microseconds); }
int CurrentTime(sqlite3_vfs*, double* Out) { return RealDisk->xCurrentTime(RealDisk, Out); }
int GetLastError(sqlite3_vfs*, int Size, char* Out) { return RealDisk->xGetLastError(RealDisk, Size, Out); }

}  // namespace

TLimitedDisk::TLimitedDisk(TKind AKind, int64_t AFreeBytes) {
  // The shim and its budget are globals, so a second object would overwrite the first one's saved
  // real layer.
  if (RealDisk != nullptr) throw std::logic_error("one limited disk at a time");
  RealDisk = sqlite3_vfs_find(nullptr);
  Kind = AKind;
  FreeBytes = AFreeBytes;
  Shim = sqlite3_vfs{};
  Shim.iVersion = 1;
  // Room for the shim's header followed by the real layer's own file.
  Shim.szOsFile = static_cast<int>(sizeof(TShimFile)) + RealDisk->szOsFile;
  Shim.mxPathname = RealDisk->mxPathname;
  Shim.zName = "limited-disk";
  Shim.xOpen = Open;
  Shim.xDelete = Delete;
  Shim.xAccess = Access;
  Shim.xFullPathname = FullPathname;
  Shim.xRandomness = Randomness;
  Shim.xSleep = Sleep;
  Shim.xCurrentTime = CurrentTime;
  Shim.xGetLastError = GetLastError;
  // Registering it as the default means every database opened from now on, by the program or by
  // the test, goes through the shim.
  sqlite3_vfs_register(&Shim, 1);
}

TLimitedDisk::~TLimitedDisk() {
  // The real layer is made the default again, and clearing RealDisk allows the next TLimitedDisk
  // to be built.
  sqlite3_vfs_unregister(&Shim);
  sqlite3_vfs_register(RealDisk, 1);
  RealDisk = nullptr;
}
