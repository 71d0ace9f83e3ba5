#include "platform/system/FileBytes.h"

#include <cerrno>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/Exceptions.h"

namespace {

class TReadDescriptor {
 public:
  explicit TReadDescriptor(const AnsiString& FileName) : FDescriptor(::open(FileName.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~TReadDescriptor() {
    if (FDescriptor >= 0) static_cast<void>(::close(FDescriptor));
  }
  TReadDescriptor(const TReadDescriptor&) = delete;
  TReadDescriptor& operator=(const TReadDescriptor&) = delete;
  int Get() const { return FDescriptor; }

 private:
  int FDescriptor;
};

// Reads up to Size bytes; fewer when the file was cut short while it was read. False on a read
// error, which must not pass for the end of the file.
bool ReadUpTo(int Descriptor, char* Bytes, std::size_t Size, std::size_t& Read) {
  Read = 0;
  while (Read < Size) {
    const ssize_t got = ::read(Descriptor, Bytes + Read, Size - Read);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    Read += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

TFileBytes::TFileBytes(const AnsiString& FileName) {
  const auto cannotOpen = [&FileName] { return EFOpenError("Cannot open file \"" + FileName + "\""); };
  const TReadDescriptor file(FileName);
  if (file.Get() < 0) throw cannotOpen();
  // Only a file has a length to read; a folder, device or pipe has none.
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) throw cannotOpen();
  if (status.st_size == 0) return;
  FPagesSize = static_cast<std::size_t>(status.st_size);
  void* pages = ::mmap(nullptr, FPagesSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  FPages = static_cast<char*>(pages);
  // A file cut short while it is read holds what was read.
  if (!ReadUpTo(file.Get(), FPages, FPagesSize, FSize)) {
    ::munmap(FPages, FPagesSize);
    throw cannotOpen();
  }
}

TFileBytes::~TFileBytes() {
  if (FPages != nullptr) ::munmap(FPages, FPagesSize);
}
