#pragma once
// Pools that keep memory for reuse (the grid's cell room, small text blocks) mark what they hold:
// under the address checker that memory stays unreadable until it is handed out again, so that a
// use after it was given back is still caught. Elsewhere marking does nothing.
#include <cstddef>

#include "platform/system/AddressChecker.h"

#if defined(KP_ADDRESS_CHECKED)
#include <sanitizer/asan_interface.h>
#endif

// Closed: kept by the pool; open: handed out, or about to go back to the system.
inline void MarkRoom(void* Room, std::size_t Bytes, bool Closed) {
#if defined(KP_ADDRESS_CHECKED)
  if (Closed) {
    __asan_poison_memory_region(Room, Bytes);
  } else {
    __asan_unpoison_memory_region(Room, Bytes);
  }
#else
  static_cast<void>(Room);
  static_cast<void>(Bytes);
  static_cast<void>(Closed);
#endif
}
