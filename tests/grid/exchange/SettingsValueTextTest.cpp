#include "grid/exchange/ini/SettingsValueText.h"

#include <gtest/gtest.h>

#include "grid/exchange/ini/SettingsLineBreaks.h"
#include "grid/model/TabrixErrorValueText.h"
#include "grid/model/TabrixValues.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"
#include "platform/system/VariantOps.h"

namespace {

// What the general conversion makes of the text: the value, or the message of its failure.
AnsiString Converted(const AnsiString& Text, uint16_t Type) {
  try {
    const Variant value = VariantAsType(Variant(AnsiToWide(Text)), Type);
    return VarTypeName(value.Type()) + ":" + VarToStr(value);
  } catch (const std::exception& e) {
    return e.what();
  }
}

AnsiString Read(const AnsiString& Text, uint16_t Type) {
  const AnsiString digits = IntToHex(Type, 3);
  try {
    const Variant value = TypedValueFromText(digits + Text, u"TabrixTag", true);
    return VarTypeName(value.Type()) + ":" + VarToStr(value);
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace

// Whole numbers and doubles read back exactly as the general conversion reads them, whatever
// their form and the locale's point.
TEST(SettingsValueText, NumbersReadAsTheConversionReadsThem) {
  const TFormatSettings saved = FormatSettings;
  const char* const texts[] = {"0",
                               "-0",
                               "007",
                               "123456789",
                               "2147483647",
                               "2147483648",
                               "-2147483648",
                               "1234567890123",
                               "12.5",
                               "-0.25",
                               "1.",
                               ".5",
                               "-",
                               "1e5",
                               "1,5",
                               "12.5.1",
                               "99999999999999999999.5",
                               " 3",
                               "3 ",
                               "+4",
                               "0.1000000000000000055511151231257827"};
  for (char point : {'.', ','}) {
    FormatSettings.DecimalSeparator = point;
    FormatSettings.ThousandSeparator = point == '.' ? ',' : '.';
    for (const char* text : texts) {
      for (uint16_t type : {uint16_t{varInteger}, uint16_t{varDouble}}) {
        EXPECT_EQ(Read(text, type), Converted(text, type)) << text << " as " << VarTypeName(type) << " with " << point;
      }
    }
  }
  FormatSettings = saved;
  // Numbers written come back the same.
  for (double value : {0.0, -1.5, 1234.56, 1e-300, 0.1 + 0.2}) {
    const Variant back = TypedValueFromText(TypedValueText(Variant(value), "TabrixTag"), u"TabrixTag", true);
    EXPECT_TRUE(VarSameRepresentation(back, Variant(value))) << value;
  }
}

// The typed value text is the UTF-8 of the value's wide text with its line breaks coded by the
// wide tag, whatever the value's type, its text (8-bit text that is UTF-8 and text that is not,
// wide text with unpaired surrogates) and the tag.
TEST(SettingsValueText, TypedValueTextIsTheUtf8OfTheCodedWideText) {
  const Variant values[] = {Variant(AnsiString("plain")),
                            Variant(AnsiString("a\r\nb\rc\nd\r\n")),
                            Variant(AnsiString("Z\xC3\xBCrich\r\n<1>")),
                            Variant(AnsiString("caf\xE9\r\n\x81")),
                            Variant(AnsiString("xTabrixTagyabab<>")),
                            Variant(WideString(u"w\u00e9\r\n\u00e9t")),
                            Variant(WideString(u"lone \xD800\r\n\xDC00 x\uFFFD")),
                            Variant(WideString(u"\U0001F600\r\n<")),
                            Variant(42),
                            Variant(static_cast<long long>(-7) << 40),
                            Variant(static_cast<unsigned char>(200)),
                            Variant(true),
                            Variant(2.5),
                            Variant(-1.5e-300),
                            Variant::FromDateTime(45356.5),
                            Variant(Currency::FromDouble(12.3456)),
                            Variant::Null(),
                            ErrorValue(kErrorNA)};
  const AnsiString tags[] = {"TabrixTag", "ab", "aba", "<", "\xC3\xA9t", "\x81"};
  for (const AnsiString& tag : tags) {
    for (const Variant& value : values) {
      uint32_t code = 0;
      const WideString wide = VarIsError(value, code) ? ErrorValueText(code) : VarToWideStr(value);
      const AnsiString digits = IntToHex(value.Type(), 3);
      EXPECT_EQ(TypedValueText(value, tag), digits + WideToAnsi(EncodeLineBreaks(wide, AnsiToWide(tag), true)))
          << tag << " " << WideToAnsi(wide);
    }
  }
}

TEST(SettingsValueText, DatesWrittenByTheirTextStillLoad) {
  // As a date that its text gives exactly is written, now and by earlier versions.
  EXPECT_EQ(Read("0:31:57", varDate), Converted("0:31:57", varDate));
  const Variant chip = TypedValueFromText("0070:31:57", u"TabrixTag", true);
  EXPECT_EQ(chip.Type(), varDate);
  EXPECT_NEAR(chip.RawDouble(), (31 * 60 + 57) / 86400.0, 1e-12);
  EXPECT_EQ(TypedValueText(chip, "TabrixTag"), "007" + VarToStr(chip));
}
