#pragma once
// A file replaced whole. The new bytes go to a temporary file in the same folder; Commit puts them
// on the disk and renames the temporary file over the old one, which the file system does in one
// step. Until then the old file stays as it was, so that a failed write, a full disk or a killed
// process leaves the old file or the complete new one, never a mix of the two or a file cut short.
// A replacement that is not committed removes its temporary file.
#include <cstdint>
#include <deque>
#include <string_view>

#include <sys/types.h>

#include "platform/system/SysTypes.h"

// Whether Commit waits until the new file is on the disk before it renames it.
enum class TReplacementFlush : uint8_t {
  // The file is whole also after a power cut.
  rfToDisk,
  // The rename alone keeps the file whole after a failure or a killed process, but a power cut
  // may leave it empty or cut short. Only for files that are made again from others at will,
  // where the wait, several milliseconds a file on a disk, costs more than the file is worth.
  rfRenameOnly,
};

// "<What> "<name>". <the system's reason>", as the file errors say it.
AnsiString FileErrorMessage(const char* What, const AnsiString& FileName, int Error);

class TFileReplacement {
 public:
  // Makes the temporary file, which gets the old file's owner and permissions when it replaces
  // one. A symbolic link stays and the file it points to is replaced; a device or pipe, which
  // holds no file to keep, is written in place. Raises EFCreateError "Cannot create file "<name>".
  // <reason>", also for a file the user may not write.
  explicit TFileReplacement(const AnsiString& FileName, TReplacementFlush Flush = TReplacementFlush::rfToDisk);
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  const AnsiString& GetFileName() const { return FFileName; }
  // Where a writer that opens files by name writes the new file.
  const AnsiString& GetTemporaryName() const { return FTemporaryName; }
  // Appends the bytes. Each failure from here on raises EWriteError "Cannot write file "<name>".
  // <reason>".
  void Write(std::string_view Bytes);
  // Ends the writing and, unless made with rfRenameOnly, puts the new file on the disk, so that
  // once renamed it is whole also after a power cut.
  void Flush();
  // Flushes the new file and renames it over the old one.
  void Commit();

 private:
  [[noreturn]] void RaiseWriteError(int Error) const;
  void CloseWriter();
  // Gives the new file the owner and permissions the old one had; false when it cannot.
  bool KeepsAttributes(int Descriptor) const;

  AnsiString FFileName;
  AnsiString FPath;  // the file replaced: FFileName, or the file a link there points to
  AnsiString FTemporaryName;
  int FDescriptor = -1;
  TReplacementFlush FFlush;
  bool FInPlace = false;
  bool FReplacesFile = false;
  uid_t FOwner = 0;
  gid_t FGroup = 0;
  mode_t FMode = 0;
  bool FFlushed = false;
  bool FCommitted = false;
};

// Files replaced together, such as pages that link to each other: none is renamed before every
// one is written, and on the disk unless the set is made with rfRenameOnly, so that a failure
// while they are written leaves all the old ones.
class TFileReplacementSet {
 public:
  explicit TFileReplacementSet(TReplacementFlush Flush = TReplacementFlush::rfToDisk) : FFlush(Flush) {}
  TFileReplacement& Add(const AnsiString& FileName) { return FFiles.emplace_back(FileName, FFlush); }
  void Commit();

 private:
  TReplacementFlush FFlush;
  std::deque<TFileReplacement> FFiles;
};
