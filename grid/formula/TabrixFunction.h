#pragma once
// One entry of the formula engine's function table: the name a formula calls, the arity kind
// that tells the evaluator how many arguments to read and how to hand them over, and the
// routine that computes the result.
#include <cstdint>
#include <variant>

#include "platform/system/SysTypes.h"
#include "platform/system/Variant.h"

// How many arguments a function takes and how its routine receives them. A kind of 0 to 4 is the
// count itself, and the arguments are passed one by one in written order; the negative kinds
// allow a range of counts and pass the arguments as one Variant array 1..count.
enum TArgumentKind : int32_t {
  akNoArguments = 0,
  akOne = 1,
  akTwo = 2,
  akThree = 3,
  akFour = 4,
  akOneOrMore = -1,
  akOneOrTwo = -2,
  akTwoOrThree = -3,  // a separator right before the closing parenthesis passes an Empty third
  akOneToThree = -4,
  akThreeOrFour = -5,
};

// Every routine receives its arguments as written and stores the function's value (possibly a
// spreadsheet error value) in Result; an exception it raises fails the formula with its message.
using TFunctionHandler0 = void (*)(Variant& Result);
using TFunctionHandler1 = void (*)(Variant& A1, Variant& Result);
using TFunctionHandler2 = void (*)(Variant& A1, Variant& A2, Variant& Result);
using TFunctionHandler3 = void (*)(Variant& A1, Variant& A2, Variant& A3, Variant& Result);
using TFunctionHandler4 = void (*)(Variant& A1, Variant& A2, Variant& A3, Variant& A4, Variant& Result);
// The argument array of the list kinds; wrapped so that its shape differs from kind 1's.
struct TFunctionHandlerList {
  void (*Routine)(Variant& Arguments, Variant& Result);
};

// The routine, of the shape that the arity kind demands.
using TTabrixFunctionHandler = std::variant<TFunctionHandler0, TFunctionHandler1, TFunctionHandler2, TFunctionHandler3,
                                            TFunctionHandler4, TFunctionHandlerList>;

struct TTabrixFunction {
  WideString Name;
  TArgumentKind ArgumentKind = akNoArguments;
  TTabrixFunctionHandler Handler;
};

// True when there is a routine and its shape is the one the kind passes arguments in.
bool HandlerFitsKind(const TTabrixFunctionHandler& Handler, TArgumentKind ArgumentKind);
