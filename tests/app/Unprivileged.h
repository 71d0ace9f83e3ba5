#pragma once
// For the length of a scope, a process with the privileges that no permission stops acts as the
// user "nobody", whom the modes of files and folders stop as they stop an organiser.
#include <gtest/gtest.h>
#include <unistd.h>

class TUnprivileged {
 public:
  TUnprivileged() {
    if (geteuid() == 0) {
      EXPECT_EQ(seteuid(kNobody), 0);
      FPrivileged = true;
    }
  }
  ~TUnprivileged() {
    if (FPrivileged) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }
  TUnprivileged(const TUnprivileged&) = delete;
  TUnprivileged& operator=(const TUnprivileged&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  bool FPrivileged = false;
};
