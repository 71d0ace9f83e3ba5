#include "platform/system/FileBytes.h"

#include <fstream>
#include <new>

#include <sys/mman.h>

#include "platform/system/Exceptions.h"

TFileBytes::TFileBytes(const AnsiString& FileName) {
  const auto cannotOpen = [&FileName] { return EFOpenError("Cannot open file \"" + FileName + "\""); };
  std::ifstream file(FileName, std::ios::binary | std::ios::ate);
  if (!file) throw cannotOpen();
  const std::streamoff size = file.tellg();
  if (size < 0) throw cannotOpen();
  if (size == 0) return;
  FPagesSize = static_cast<std::size_t>(size);
  void* pages = ::mmap(nullptr, FPagesSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  FPages = static_cast<char*>(pages);
  file.seekg(0);
  file.read(FPages, size);
  // A file cut short while it is read holds what was read.
  FSize = static_cast<std::size_t>(file.gcount());
}

TFileBytes::~TFileBytes() {
  if (FPages != nullptr) ::munmap(FPages, FPagesSize);
}
