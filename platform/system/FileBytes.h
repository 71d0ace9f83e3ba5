#pragma once
// A whole file's bytes, read into memory pages of their own rather than the heap. A file read to
// be taken apart (a CSV file of millions of fields) is let go once it is read; held on the heap,
// it would leave a hole under everything allocated from its text that the allocator keeps, and
// the process would stay larger by the file's size. Its own pages go back to the system at once.
#include <cstddef>
#include <string_view>

#include "platform/system/SysTypes.h"

class TFileBytes {
 public:
  // Raises EFOpenError "Cannot open file "name"" when the file cannot be opened or read.
  explicit TFileBytes(const AnsiString& FileName);
  TFileBytes(const TFileBytes&) = delete;
  TFileBytes& operator=(const TFileBytes&) = delete;
  ~TFileBytes();

  // The bytes; valid while the object lives.
  std::string_view GetBytes() const { return {FPages, FSize}; }

 private:
  char* FPages = nullptr;
  std::size_t FPagesSize = 0;
  std::size_t FSize = 0;
};
