#pragma once
// A rejected automation call: the message and the result code the server reported.
#include <cstdint>

#include "platform/system/Exceptions.h"

// Result codes of rejected calls, with the window system's names.
constexpr uint32_t E_FAIL = 0x80004005u;
constexpr uint32_t DISP_E_BADINDEX = 0x8002000Bu;
constexpr uint32_t CO_E_CLASSSTRING = 0x800401F3u;
constexpr uint32_t RPC_E_DISCONNECTED = 0x80010108u;
// The code the office servers give every call their object model rejects.
constexpr uint32_t kObjectModelError = 0x800A03ECu;

class EOleSysError : public EOleError {
 public:
  EOleSysError(const AnsiString& Message, uint32_t Code) : EOleError(Message), ErrorCode(Code) {}
  uint32_t ErrorCode;
};

// A call the object model rejects.
[[noreturn]] inline void RaiseOleError(const AnsiString& Message) { throw EOleSysError(Message, kObjectModelError); }
