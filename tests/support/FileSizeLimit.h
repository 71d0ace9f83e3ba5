#pragma once
// A disk that fills up part-way through a save, for the length of a scope: this process may not
// grow any file past Bytes. A write past the limit writes what fits and then fails with "File too
// large", as a write to a full disk writes what fits and fails with "No space left on device".
#include <csignal>

#include <sys/resource.h>

class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t Bytes) {
    getrlimit(RLIMIT_FSIZE, &FSaved);
    // The signal a write past the limit raises would end the process; ignored, the write fails.
    FSavedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = FSaved;
    limit.rlim_cur = Bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FSaved);
    static_cast<void>(std::signal(SIGXFSZ, FSavedSignal));
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit FSaved{};
  void (*FSavedSignal)(int) = SIG_DFL;
};
