#pragma once
// A file that cannot be read to its end, as on a disk with a bad sector, for the length of a
// scope: once Bytes bytes have been read on this thread, each further read fails with "Input/output
// error". Reads on other threads go on as usual. The test program links ReadFaults.cpp, which
// takes the place of the C library's read for the whole program.
#include <cstddef>

class TReadFault {
 public:
  explicit TReadFault(std::size_t Bytes);
  ~TReadFault();
  TReadFault(const TReadFault&) = delete;
  TReadFault& operator=(const TReadFault&) = delete;
};
