#pragma once
// Whether the program is built with the address checker (and its leak checker), under either
// compiler, and what the program asks of the checker.
#if defined(__SANITIZE_ADDRESS__)
#define KP_ADDRESS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KP_ADDRESS_CHECKED 1
#endif
#endif

#include <cstddef>

#if defined(KP_ADDRESS_CHECKED)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

// Memory pools (the grid's cells, short texts) poison the memory they keep for reuse: under the
// address checker it stays unreadable until it is allocated again, so that a use after free is
// still caught. Without the checker these do nothing.
inline void PoisonMemory(void* Region, std::size_t Bytes) {
#if defined(KP_ADDRESS_CHECKED)
  __asan_poison_memory_region(Region, Bytes);
#else
  static_cast<void>(Region);
  static_cast<void>(Bytes);
#endif
}

inline void UnpoisonMemory(void* Region, std::size_t Bytes) {
#if defined(KP_ADDRESS_CHECKED)
  __asan_unpoison_memory_region(Region, Bytes);
#else
  static_cast<void>(Region);
  static_cast<void>(Bytes);
#endif
}

// Looks for leaks now, once, instead of when the process ends. By then the libraries loaded at run
// time (the GL driver, D-Bus, plug-ins) are unloaded: a leak of theirs could no longer be told from
// one of the program's own, since the checker cannot name the code that made it. Ends the process
// with the checker's report when something leaked; does nothing without the checker.
inline void CheckForLeaksNow() {
#if defined(KP_ADDRESS_CHECKED)
  __lsan_do_leak_check();
#endif
}
