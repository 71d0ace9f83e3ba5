/*
 * Tests Checked arithmetic wrappers that raise EZeroDivide, EInvalidOp or EOverflow wherever a
 * floating-point unit with those exceptions unmasked would trap. Ordinary results, underflow to
 * zero and infinities from infinite operands pass through. A last test covers the clock hook that
 * lets tests fix GetTickCount.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/system/Clock.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FloatChecks.h"

namespace {

// Returns the Message of an E raised by Action. Other exception types propagate. When nothing is
// raised, the marker text makes the comparison fail with a readable value.
template <class E, class F>
AnsiString Raised(F Action) {
  try {
    Action();
  } catch (const E& error) {
    return error.Message;
  }
  return "(nothing raised)";
}

}  // namespace

TEST(FloatChecks, RaiseWhatAnUnmaskedUnitWould) {
  EXPECT_EQ(Raised<EZeroDivide>([] { CheckedDivide(1, 0); }), "Floating point division by zero");
  // 1/0 is a division by zero, while 0/0 has no value and counts as invalid.
  EXPECT_EQ(Raised<EInvalidOp>([] { CheckedDivide(0, 0); }), "Invalid floating point operation");
  EXPECT_EQ(Raised<EInvalidOp>([] { CheckedSqrt(-1); }), "Invalid floating point operation");
  EXPECT_EQ(Raised<EInvalidOp>([] { CheckedLn(-1); }), "Invalid floating point operation");
  // log10(0) is minus infinity from a finite argument, so it counts as division by zero.
  EXPECT_EQ(Raised<EZeroDivide>([] { CheckedLog10(0); }), "Floating point division by zero");
  EXPECT_EQ(Raised<EOverflow>([] { CheckedExp(1000); }), "Floating point overflow");
  // 1e200 × 1e200 = 1e400, which is beyond the largest double of about 1.8e308.
  EXPECT_EQ(Raised<EOverflow>([] { CheckedMultiply(1e200, 1e200); }), "Floating point overflow");
  EXPECT_EQ(Raised<EInvalidOp>([] { CheckedSubtract(INFINITY, INFINITY); }), "Invalid floating point operation");
  // A negative base raised to a non-integer power such as 1/3 has no real result.
  EXPECT_EQ(Raised<EInvalidOp>([] { CheckedPower(-8, 1.0 / 3); }), "Invalid floating point operation");
  EXPECT_EQ(Raised<EZeroDivide>([] { CheckedPower(0, -1); }), "Floating point division by zero");
  EXPECT_EQ(Raised<EOverflow>([] { CheckedPower(10, 400); }), "Floating point overflow");
  // A NaN handed to CheckResult also raises.
  EXPECT_THROW(CheckResult(std::nan(""), 1), EInvalidOp);
}

TEST(FloatChecks, OrdinaryResultsPassThrough) {
  EXPECT_EQ(CheckedDivide(1, 4), 0.25);
  EXPECT_EQ(CheckedSqrt(9), 3);
  EXPECT_DOUBLE_EQ(CheckedLn(std::exp(2.0)), 2);
  EXPECT_EQ(CheckedLog10(1000), 3);
  // exp(-1000) underflows to 0 without raising.
  EXPECT_EQ(CheckedExp(-1000), 0);  // underflow stays masked
  EXPECT_EQ(CheckedPower(2, 10), 1024);
  EXPECT_EQ(CheckedPower(-2, 3), -8);
  // 0 to the power 0 is taken as 1.
  EXPECT_EQ(CheckedPower(0, 0), 1);
  EXPECT_EQ(CheckedPower(0, 2), 0);
  // An infinite result from an infinite operand is not an overflow.
  EXPECT_EQ(CheckedAdd(INFINITY, 1), INFINITY);  // no overflow from an infinite operand
}

TEST(Clock, TestsCanHoldTheTickCount) {
  // While a test value is set, GetTickCount returns it exactly, even a value lower than before.
  SetTestTickCount(1000);
  EXPECT_EQ(GetTickCount(), 1000u);
  SetTestTickCount(500);
  EXPECT_EQ(GetTickCount(), 500u);
  // nullopt gives back the real clock.
  SetTestTickCount(std::nullopt);
  const uint32_t before = GetTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // The unsigned difference stays correct across wraparound. 25 ms instead of 30 allows for coarse
  // clock ticks.
  EXPECT_GE(GetTickCount() - before, 25u);
}
