#include "grid/exchange/ini/SettingsValueText.h"

#include <gtest/gtest.h>

#include "platform/system/FormatSettings.h"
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
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03X", Type);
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
  const char* const texts[] = {"0", "-0", "007", "123456789", "2147483647", "2147483648", "-2147483648", "1234567890123",
                               "12.5", "-0.25", "1.", ".5", "-", "1e5", "1,5", "12.5.1", "99999999999999999999.5",
                               " 3", "3 ", "+4", "0.1000000000000000055511151231257827"};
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
    const Variant back = TypedValueFromText(WideToAnsi(TypedValueText(Variant(value), u"TabrixTag")), u"TabrixTag", true);
    EXPECT_TRUE(VarSameRepresentation(back, Variant(value))) << value;
  }
}
