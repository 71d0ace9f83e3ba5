// The race code's base64.
#include <gtest/gtest.h>

#include "platform/web/IdEncoderMIME.h"

TEST(IdEncoderMIMETest, EncodesStandardBase64WithFillAndNoLineBreaks) {
  TIdEncoderMIME encoder(nullptr);
  EXPECT_EQ(encoder.Encode(""), "");
  EXPECT_EQ(encoder.Encode("f"), "Zg==");
  EXPECT_EQ(encoder.Encode("fo"), "Zm8=");
  EXPECT_EQ(encoder.Encode("foo"), "Zm9v");
  EXPECT_EQ(encoder.Encode("foobar"), "Zm9vYmFy");
  // These bytes encode to '+' and '/', the two letters that differ among base64 alphabets.
  EXPECT_EQ(encoder.Encode("\xFB\xFF"), "+/8=");
  EXPECT_EQ(encoder.Encode(AnsiString("\0\r\n", 3)), "AA0K");
  const AnsiString longText(1000, 'x');
  const AnsiString code = encoder.Encode(longText);
  // 1000 bytes make 333 full groups of three plus one leftover byte, which gives 334 four-letter
  // blocks, 1336 letters in all, ending in "eA==".
  EXPECT_EQ(code.size(), 1336u);
  EXPECT_EQ(code.find_first_of("\r\n"), AnsiString::npos);
  EXPECT_EQ(code.substr(code.size() - 4), "eA==");
}
