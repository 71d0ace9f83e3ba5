#include "support/ReadFaults.h"

#include <algorithm>
#include <cerrno>

#include <sys/syscall.h>
#include <unistd.h>

namespace {
thread_local bool Armed = false;
thread_local std::size_t BytesLeft = 0;
}  // namespace

TReadFault::TReadFault(std::size_t Bytes) {
  BytesLeft = Bytes;
  Armed = true;
}

TReadFault::~TReadFault() { Armed = false; }

// Every read of the program, its libraries' included, comes here instead of to the C library.
extern "C" ssize_t read(int Descriptor, void* Buffer, size_t Count) {
  if (Armed) {
    if (BytesLeft == 0) {
      errno = EIO;
      return -1;
    }
    Count = std::min(Count, BytesLeft);
  }
  const auto got = static_cast<ssize_t>(syscall(SYS_read, Descriptor, Buffer, Count));
  if (Armed && got > 0) BytesLeft -= static_cast<std::size_t>(got);
  return got;
}
