#include <gtest/gtest.h>

#include "platform/system/Geometry.h"
#include "platform/system/TextEncoding.h"

namespace {

TEST(Geometry, RectangleOperations) {
  TRect r;
  EXPECT_TRUE(IntersectRect(r, Rect(0, 0, 10, 10), Rect(5, 5, 15, 15)));
  EXPECT_EQ(r, Rect(5, 5, 10, 10));
  EXPECT_FALSE(IntersectRect(r, Rect(0, 0, 5, 5), Rect(5, 0, 10, 5)));  // touching is not overlapping
  EXPECT_EQ(r, TRect{});
  EXPECT_TRUE(UnionRect(r, Rect(0, 0, 2, 2), Rect(5, 5, 6, 6)));
  EXPECT_EQ(r, Rect(0, 0, 6, 6));
  EXPECT_TRUE(UnionRect(r, TRect{}, Rect(1, 1, 2, 2)));
  EXPECT_EQ(r, Rect(1, 1, 2, 2));
  // Subtraction only happens when the result is a rectangle.
  EXPECT_TRUE(SubtractRect(r, Rect(0, 0, 10, 10), Rect(0, 0, 10, 4)));
  EXPECT_EQ(r, Rect(0, 4, 10, 10));
  EXPECT_TRUE(SubtractRect(r, Rect(0, 0, 10, 10), Rect(7, -5, 20, 20)));
  EXPECT_EQ(r, Rect(0, 0, 7, 10));
  EXPECT_TRUE(SubtractRect(r, Rect(0, 0, 10, 10), Rect(3, 3, 6, 6)));
  EXPECT_EQ(r, Rect(0, 0, 10, 10));
  EXPECT_FALSE(SubtractRect(r, Rect(0, 0, 10, 10), Rect(-1, -1, 11, 11)));
  EXPECT_TRUE(PtInRect(Rect(0, 0, 2, 2), Point(0, 0)));
  EXPECT_FALSE(PtInRect(Rect(0, 0, 2, 2), Point(2, 1)));
}

TEST(TextEncoding, Utf8RoundTripsAndOldBytesAreRead) {
  const AnsiString text = "Zoë 🏃 Müller";
  EXPECT_EQ(WideToAnsi(AnsiToWide(text)), text);
  EXPECT_EQ(AnsiToWide("\xF0\x9F\x8F\x83").size(), 2u);  // one surrogate pair
  // Windows-1252 bytes from older files are not lost.
  EXPECT_EQ(AnsiToWide("Zo\xEB \x80"), u"Zoë €");
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));      // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
  // Long runs of ASCII are passed a word at a time: a bad or good sequence anywhere among them, or
  // cut at the end, still counts.
  const AnsiString ascii(40, 'k');
  for (size_t at = 0; at <= ascii.size(); ++at) {
    const AnsiString before = ascii.substr(0, at);
    const AnsiString after = ascii.substr(at);
    EXPECT_FALSE(IsValidUtf8(before + "\xC0\x80" + after)) << at;
    EXPECT_FALSE(IsValidUtf8(before + "\xEB" + after)) << at;
    EXPECT_FALSE(IsValidUtf8(before + "\xF0\x9F\x8F")) << at;
    EXPECT_TRUE(IsValidUtf8(before + "\xF0\x9F\x8F\x83" + after)) << at;
    EXPECT_TRUE(IsValidUtf8(before + "\xC3\xAB" + after)) << at;
  }
  EXPECT_EQ(WideToAnsi(WideString(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
