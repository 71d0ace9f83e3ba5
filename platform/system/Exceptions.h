#pragma once
// The exception family of the class library. Every failure the program reports carries a Message
// that is shown to the user as it stands.
#include <exception>
#include <string>

#include "platform/system/SysTypes.h"

class Exception : public std::exception {
 public:
  explicit Exception(AnsiString AMessage) : Message(std::move(AMessage)) {}
  const char* what() const noexcept override { return Message.c_str(); }
  AnsiString Message;
};

// A declared class is named bare, never in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define KP_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {             \
   public:                               \
    using Base::Base;                    \
  };
// NOLINTEND(bugprone-macro-parentheses)

KP_DECLARE_EXCEPTION(EConvertError, Exception)
KP_DECLARE_EXCEPTION(EInvalidGridOperation, Exception)
KP_DECLARE_EXCEPTION(EListError, Exception)
KP_DECLARE_EXCEPTION(EStringListError, Exception)
KP_DECLARE_EXCEPTION(EInvalidOperation, Exception)
KP_DECLARE_EXCEPTION(EInvalidCast, Exception)
KP_DECLARE_EXCEPTION(EAbstractError, Exception)
KP_DECLARE_EXCEPTION(EOutOfMemory, Exception)
// Floating-point failures the class library's unmasked floating-point unit would raise.
KP_DECLARE_EXCEPTION(EMathError, Exception)
KP_DECLARE_EXCEPTION(EInvalidOp, EMathError)
KP_DECLARE_EXCEPTION(EZeroDivide, EMathError)
KP_DECLARE_EXCEPTION(EOverflow, EMathError)
KP_DECLARE_EXCEPTION(EUnderflow, EMathError)
KP_DECLARE_EXCEPTION(EIntError, Exception)
KP_DECLARE_EXCEPTION(EDivByZero, EIntError)
KP_DECLARE_EXCEPTION(ERangeError, EIntError)
KP_DECLARE_EXCEPTION(EIntOverflow, EIntError)
// Variant conversions and operations.
KP_DECLARE_EXCEPTION(EVariantError, Exception)
KP_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError)
KP_DECLARE_EXCEPTION(EVariantOverflowError, EVariantError)
KP_DECLARE_EXCEPTION(EVariantInvalidOpError, EVariantError)
// Files and streams.
KP_DECLARE_EXCEPTION(EInOutError, Exception)
KP_DECLARE_EXCEPTION(EStreamError, Exception)
KP_DECLARE_EXCEPTION(EFCreateError, EStreamError)
KP_DECLARE_EXCEPTION(EFOpenError, EStreamError)
KP_DECLARE_EXCEPTION(EReadError, EStreamError)
KP_DECLARE_EXCEPTION(EWriteError, EStreamError)
KP_DECLARE_EXCEPTION(EOleError, Exception)

#undef KP_DECLARE_EXCEPTION

// What a list says of an index outside it, for EListError and EStringListError alike.
inline AnsiString ListIndexOutOfBounds(int Index) { return "List index out of bounds (" + std::to_string(Index) + ")"; }
