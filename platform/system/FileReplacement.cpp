#include "platform/system/FileReplacement.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/Exceptions.h"

namespace {

// Read and write for everyone, less the process's umask, as a newly created file always is.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kAccessBits = 0777;
// Names already taken, by the temporary files of another process or of one killed earlier, are
// passed over; as many in a row means the folder is not what it seems.
constexpr int kNameAttempts = 100;

// A symbolic link names the file to replace; a link that leads nowhere is replaced itself.
AnsiString LinkTarget(const AnsiString& FileName) {
  struct stat link {};
  if (::lstat(FileName.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return FileName;
  const std::unique_ptr<char, decltype(&std::free)> target(::realpath(FileName.c_str(), nullptr), &std::free);
  return target ? AnsiString(target.get()) : FileName;
}

// Room left in a temporary name for a writer that makes a temporary file of its own beside it.
constexpr size_t kWritersRoom = 16;

// Hidden beside the file, named after it and the process. A long name is cut so that the
// temporary name stays within the file system's limit.
AnsiString TemporaryNameFor(const AnsiString& Path) {
  static std::atomic<unsigned> made{0};
  const size_t slash = Path.rfind('/');
  const size_t nameStart = slash == AnsiString::npos ? 0 : slash + 1;
  const AnsiString mark = "." + std::to_string(::getpid()) + "-" + std::to_string(made++) + ".tmp";
  const size_t room = NAME_MAX - 1 - mark.size() - kWritersRoom;
  return Path.substr(0, nameStart) + "." + Path.substr(nameStart, room) + mark;
}

// Puts the new file in the old one's place in one step. One left off the disk trades places with
// the old file, which is then removed, instead of being renamed over it: a file system that
// guards files replaced without a flush writes the new file out on such a rename, which takes
// about as long as the flush that was left out.
bool MoveIntoPlace(const AnsiString& From, const AnsiString& To, bool Exchange) {
  if (Exchange && ::renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_EXCHANGE) == 0) {
    static_cast<void>(::unlink(From.c_str()));
    return true;
  }
  // The old file is gone, or the file system cannot exchange files.
  return ::rename(From.c_str(), To.c_str()) == 0;
}

}  // namespace

AnsiString FileErrorMessage(const char* What, const AnsiString& FileName, int Error) {
  return AnsiString(What) + " \"" + FileName + "\". " + std::strerror(Error);
}

TFileReplacement::TFileReplacement(const AnsiString& FileName, TReplacementFlush Flush)
    : FFileName(FileName), FPath(LinkTarget(FileName)), FFlush(Flush) {
  const auto raise = [this](int Error) {
    throw EFCreateError(FileErrorMessage("Cannot create file", FFileName, Error));
  };
  struct stat old {};
  FReplacesFile = ::stat(FPath.c_str(), &old) == 0;
  if (FReplacesFile && !S_ISREG(old.st_mode)) {
    FInPlace = true;
    FTemporaryName = FPath;
    FDescriptor = ::open(FPath.c_str(), O_WRONLY | O_CLOEXEC);
    if (FDescriptor < 0) raise(errno);
    return;
  }
  if (FReplacesFile) {
    // A file the user may not write stays refused, as it would be if written in place.
    if (::access(FPath.c_str(), W_OK) != 0) raise(errno);
    FOwner = old.st_uid;
    FGroup = old.st_gid;
    FMode = old.st_mode & kPermissionBits;
  }
  for (int attempt = 1; FDescriptor < 0; ++attempt) {
    FTemporaryName = TemporaryNameFor(FPath);
    FDescriptor = ::open(FTemporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                         FReplacesFile ? FMode & kAccessBits : kNewFileMode);
    if (FDescriptor < 0 && (errno != EEXIST || attempt == kNameAttempts)) raise(errno);
  }
}

TFileReplacement::~TFileReplacement() {
  if (FDescriptor >= 0) static_cast<void>(::close(FDescriptor));
  if (!FCommitted && !FInPlace) static_cast<void>(::unlink(FTemporaryName.c_str()));
}

void TFileReplacement::RaiseWriteError(int Error) const {
  throw EWriteError(FileErrorMessage("Cannot write file", FFileName, Error));
}

void TFileReplacement::Write(std::string_view Bytes) {
  while (!Bytes.empty()) {
    const ssize_t written = ::write(FDescriptor, Bytes.data(), Bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      RaiseWriteError(errno);
    }
    Bytes.remove_prefix(static_cast<size_t>(written));
  }
}

void TFileReplacement::CloseWriter() {
  if (FDescriptor < 0) return;
  // A file system that writes late reports its failure here.
  if (::close(std::exchange(FDescriptor, -1)) != 0) RaiseWriteError(errno);
}

bool TFileReplacement::KeepsAttributes(int Descriptor) const {
  struct stat now {};
  if (::fstat(Descriptor, &now) != 0) return false;
  // Only a privileged process can hand a file to another owner; others keep the new file theirs.
  const bool otherOwner = now.st_uid != FOwner || now.st_gid != FGroup;
  if (otherOwner) static_cast<void>(::fchown(Descriptor, FOwner, FGroup));
  return (!otherOwner && (now.st_mode & kPermissionBits) == FMode) || ::fchmod(Descriptor, FMode) == 0;
}

void TFileReplacement::Flush() {
  if (FFlushed) return;
  CloseWriter();
  if (!FInPlace) {
    // Opened again by name: a writer that opens files by name may have put a file of its own there.
    const int descriptor = ::open(FTemporaryName.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) RaiseWriteError(errno);
    int error = 0;
    if (FReplacesFile && !KeepsAttributes(descriptor)) error = errno;
    if (error == 0 && FFlush == TReplacementFlush::rfToDisk && ::fsync(descriptor) != 0) error = errno;
    static_cast<void>(::close(descriptor));
    if (error != 0) RaiseWriteError(error);
  }
  FFlushed = true;
}

void TFileReplacement::Commit() {
  Flush();
  const bool exchange = FReplacesFile && FFlush == TReplacementFlush::rfRenameOnly;
  if (!FInPlace && !MoveIntoPlace(FTemporaryName, FPath, exchange)) RaiseWriteError(errno);
  FCommitted = true;
}

void TFileReplacementSet::Commit() {
  for (TFileReplacement& file : FFiles) file.Flush();
  for (TFileReplacement& file : FFiles) file.Commit();
}
