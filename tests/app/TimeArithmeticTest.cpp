// Finish times read as seconds and seconds written as times.
#include <gtest/gtest.h>

#include "app/TimeArithmetic.h"
#include "platform/system/Exceptions.h"

namespace {

// Returns the EConvertError message that TimeToSeconds raises, or a text naming the input when it
// raises none, so expectations can compare messages.
AnsiString ConversionMessage(const AnsiString& Time) {
  try {
    TimeToSeconds(Time);
  } catch (const EConvertError& e) {
    return e.Message;
  }
  return "no error for '" + Time + "'";
}

}  // namespace

TEST(TimeToSecondsTest, ReadsHoursMinutesAndSecondsWithoutRanges) {
  // No part has a range: "65:00" is 65*60 = 3900, the same as "1:05:00".
  EXPECT_EQ(TimeToSeconds("65:00"), 3900);
  EXPECT_EQ(TimeToSeconds("1:05:00"), 3900);
  // 75*60 + 80 = 4580, so seconds above 59 are simply added.
  EXPECT_EQ(TimeToSeconds("75:80"), 4580);
  EXPECT_EQ(TimeToSeconds("1:2:3"), 3723);
  EXPECT_EQ(TimeToSeconds("05:05:05"), 18305);
  EXPECT_EQ(TimeToSeconds("10:10:10"), 36610);
  // -1*60 + 30 = -30.
  EXPECT_EQ(TimeToSeconds("-1:30"), -30) << "a minus sign makes its part negative";
  EXPECT_EQ(TimeToSeconds(" 2:03"), 123) << "blanks before the digits are allowed";
}

TEST(TimeToSecondsTest, HugeHourPartsDoNotOverflow) {
  // The result is 64-bit, since 2147483647*3600 is far beyond 32 bits.
  EXPECT_EQ(TimeToSeconds("2147483647:59:59"), int64_t{2147483647} * 3600 + int64_t{59} * 60 + 59);
  EXPECT_EQ(TimeToSeconds("600000:00:00"), int64_t{2160000000});
  EXPECT_EQ(TimeToSeconds("-2147483648:00:00"), int64_t{-2147483648} * 3600);
}

TEST(TimeToSecondsTest, PartsThatAreNotIntegersRaiseTheConversionError) {
  EXPECT_EQ(ConversionMessage("65"), "'' is not a valid integer value") << "without a colon the minutes are empty";
  EXPECT_EQ(ConversionMessage(""), "'' is not a valid integer value");
  EXPECT_EQ(ConversionMessage("30:"), "'' is not a valid integer value");
  EXPECT_EQ(ConversionMessage("1::05"), "'' is not a valid integer value");
  // A trailing blank stays inside the part and is refused, although leading blanks are accepted.
  EXPECT_EQ(ConversionMessage("21:00 "), "'00 ' is not a valid integer value");
  EXPECT_EQ(ConversionMessage("21:00.5"), "'00.5' is not a valid integer value");
  // Splits into at most three parts, and the rest, "3:4", becomes the last part.
  EXPECT_EQ(ConversionMessage("1:2:3:4"), "'3:4' is not a valid integer value");
  EXPECT_EQ(ConversionMessage("DNF"), "'' is not a valid integer value");
  EXPECT_EQ(ConversionMessage("ab:10"), "'ab' is not a valid integer value");
  // An hour part just above the largest 32-bit value is refused, while 2147483647 itself is
  // accepted.
  EXPECT_EQ(ConversionMessage("99999999999:00:00"), "'99999999999' is not a valid integer value");
}

TEST(SecondsToTimeTest, WritesTwoDigitPartsAndUnlimitedHours) {
  // 3725 = 3600 + 2*60 + 5.
  EXPECT_EQ(SecondsToTime(3725), "01:02:05");
  EXPECT_EQ(SecondsToTime(0), "00:00:00");
  EXPECT_EQ(SecondsToTime(36610 + 18305), "15:15:15");
  EXPECT_EQ(SecondsToTime(3900), "01:05:00");
  EXPECT_EQ(SecondsToTime(359999), "99:59:59");
  // The hours grow past two digits without a limit.
  EXPECT_EQ(SecondsToTime(360000), "100:00:00");
  EXPECT_EQ(SecondsToTime(TimeToSeconds("2147483647:59:59")), "2147483647:59:59");
}
