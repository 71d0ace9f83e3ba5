#pragma once
// A rejected automation call: the message and the result code the server reported.
#include <cstdint>

#include "platform/system/Exceptions.h"

class EOleSysError : public EOleError {
 public:
  EOleSysError(const AnsiString& Message, uint32_t Code) : EOleError(Message), ErrorCode(Code) {}
  uint32_t ErrorCode;
};

// The general failure code, for calls the object model rejects.
[[noreturn]] inline void RaiseOleError(const AnsiString& Message) { throw EOleSysError(Message, 0x800A03ECu); }
