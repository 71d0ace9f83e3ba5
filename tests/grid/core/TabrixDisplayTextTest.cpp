/*
 * Checks the plain text a cell shows for a stored value under a format string. The cases cover
 * number, currency, date and elapsed-time formats, text formats with @, booleans, Null,
 * spreadsheet error values, a failed formula's message, column formats that differ between fixed
 * and normal rows, and the RTF source a cell reports. TTextFixture writes the format and then the
 * value on one cell, so each Show call lays the value out afresh under the format it is given.
 */
#include <gtest/gtest.h>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixValues.h"
#include "platform/system/DateTime.h"
#include "platform/system/TextEncoding.h"

namespace {

// Works on cell 1,1 of a grid with no owner. Each Show overwrites both the format and the value,
// so nothing carries over between calls.
struct TTextFixture {
  TTabrix Grid{nullptr};
  TTabrixCell* Cell = Grid.GetCells(1, 1);
  WideString Show(const Variant& Value, const WideString& Format = WideString()) {
    // The format goes in first, so the value that follows is laid out under it.
    Cell->WriteFFormat(Format);
    Cell->SetValue(Value);
    return Cell->GetPlainText();
  }
};

TEST(TabrixDisplayText, NumbersThroughTheirFormat) {
  TTextFixture f;
  EXPECT_EQ(f.Show(Variant(0.25), u"0%"), u"25%");
  EXPECT_EQ(f.Show(Variant(0.125), u"0.0%"), u"12.5%");
  EXPECT_EQ(f.Show(Variant(0.25), u"@"), u"0.25");
  EXPECT_EQ(f.Show(Variant(1234.5), u"#,##0.00"), u"1,234.50");
  EXPECT_EQ(f.Show(Variant(2.675), u"0.00"), u"2.68");  // rounds what the user sees, half away from zero
  EXPECT_EQ(f.Show(Variant(-2.5), u"0"), u"-3");
  // Sections split by ';' are positive, negative and zero. The negative section brings its own
  // parentheses, so -7 shows as (7) with no minus sign.
  EXPECT_EQ(f.Show(Variant(-7), u"0;(0)"), u"(7)");
  // A zero picks the third section, which is a quoted literal shown without its quotes.
  EXPECT_EQ(f.Show(Variant(0), u"0;(0);\"zero\""), u"zero");
  EXPECT_EQ(f.Show(Variant(short(12)), u"000"), u"012");
  EXPECT_EQ(f.Show(Variant(static_cast<unsigned char>(7)), u"0.0"), u"7.0");
  // 1 << 40 = 1099511627776 is shown whole, so a 64-bit integer keeps all its digits.
  EXPECT_EQ(f.Show(Variant(static_cast<long long>(1) << 40), u"0"), u"1099511627776");
  EXPECT_EQ(f.Show(Variant(1.5f), u"0.00"), u"1.50");
}

TEST(TabrixDisplayText, CurrencyAndDates) {
  TTextFixture f;
  // FromScaled takes ten-thousandths: 12345 is 1.2345, which shows as 1.23 under two decimals and
  // in full under @. Likewise 5000 is 0.5, which shows as 50%.
  EXPECT_EQ(f.Show(Variant(Currency::FromScaled(12345)), u"0.00"), u"1.23");
  EXPECT_EQ(f.Show(Variant(Currency::FromScaled(5000)), u"0%"), u"50%");
  EXPECT_EQ(f.Show(Variant(Currency::FromScaled(12345)), u"@"), u"1.2345");
  // Without a format: the locale's currency form with its symbol and decimals.
  EXPECT_EQ(f.Show(Variant(Currency::FromScaled(12345))), u"$1.23");
  const TDateTime date = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 0, 0);
  // In these formats mm is the month and nn is the minute, so 14:07 comes out as 14:07 and not as
  // the month.
  EXPECT_EQ(f.Show(VarFromDateTime(date), u"yyyy-mm-dd hh:nn"), u"2024-03-05 14:07");
  EXPECT_EQ(f.Show(VarFromDateTime(date), u"d mmm yy"), u"5 Mar 24");
  // Both @ and an empty format give the short date alone when the time part is midnight.
  EXPECT_EQ(f.Show(VarFromDateTime(EncodeDate(2024, 3, 5)), u"@"), u"3/5/2024");
  EXPECT_EQ(f.Show(VarFromDateTime(EncodeDate(2024, 3, 5))), u"3/5/2024");
}

TEST(TabrixDisplayText, ElapsedTimesAndFractionsOfSeconds) {
  TTextFixture f;
  const TDateTime chip = EncodeTime(0, 25, 31, 400), ultra = 1 + EncodeTime(3, 3, 4, 0);
  // chip is 25 min 31.4 s and ultra is one day plus 3:03:04, that is 27 hours or 1623 minutes. For
  // chip, [s] gives 25*60+31.4 = 1531.4, shown as 1531. 25:30.600 under [h]:nn:ss rounds up to
  // 0:25:31, whereas nn:ss on chip cuts 31.4 down to 31.
  const struct {
    TDateTime Value;
    const char16_t* Format;
    const char16_t* Shown;
  } cases[] = {
      {chip, u"nn:ss", u"25:31"},            // a time of day is cut to the second
      {chip, u"nn:ss.0", u"25:31.4"},        // tenths after the seconds
      {chip, u"h:nn:ss.00", u"0:25:31.40"},  //
      {ultra, u"[h]:nn:ss", u"27:03:04"},    // hours past the day
      {ultra, u"[nn]:ss", u"1623:04"},       // elapsed minutes
      {chip, u"[s]", u"1531"},               // elapsed seconds, rounded
      {EncodeTime(0, 25, 30, 600), u"[h]:nn:ss", u"0:25:31"},
      {-ultra, u"[h]:nn", u"-27:03"},
      {ultra, u"h:nn:ss", u"3:03:04"},  // the class library's own patterns as they were
  };
  for (const auto& c : cases) {
    EXPECT_EQ(f.Show(VarFromDateTime(c.Value), c.Format), c.Shown) << WideToAnsi(c.Format);
    // A number under a date or time format shows the date-time it counts, as a difference of
    // two times does.
    EXPECT_EQ(f.Show(Variant(c.Value), c.Format), c.Shown) << WideToAnsi(c.Format);
  }
  // Formats with other letters or digit placeholders stay number formats.
  EXPECT_EQ(f.Show(Variant(1.5), u"Yes;No"), u"Yes");
  // A quoted literal beside a 0 placeholder keeps this a number format, so 3.0 shows as 3 followed
  // by the literal.
  EXPECT_EQ(f.Show(Variant(3.0), u"0 \"days\""), u"3 days");
}

TEST(TabrixDisplayText, TextFormats) {
  TTextFixture f;
  // Each @ in a text format is replaced by the string, and quoted parts are copied without their
  // quotes.
  EXPECT_EQ(f.Show(Variant(u"Smith"), u"Name: @"), u"Name: Smith");
  EXPECT_EQ(f.Show(Variant(u"Smith"), u"\"Runner\" @ (@)"), u"Runner Smith (Smith)");
  // A number format applied to a string leaves the string as it is.
  EXPECT_EQ(f.Show(Variant("Smith"), u"0.00"), u"Smith");
  EXPECT_EQ(f.Show(Variant(u"Smith"), u"@"), u"Smith");
  EXPECT_EQ(f.Show(Variant(u"Smith")), u"Smith");
  EXPECT_EQ(f.Show(Variant(12.5)), u"12.5");
  EXPECT_EQ(f.Show(Variant(-3)), u"-3");
}

TEST(TabrixDisplayText, BooleansNullAndErrors) {
  TTextFixture f;
  // Booleans show as TRUE or FALSE and Null as the word Null, whatever number format is set.
  EXPECT_EQ(f.Show(Variant(true)), u"TRUE");
  EXPECT_EQ(f.Show(Variant(false), u"0.00"), u"FALSE");
  EXPECT_EQ(f.Show(Variant(true), u"@"), u"TRUE");
  EXPECT_EQ(f.Show(Variant::Null(), u"0.00"), u"Null");
  EXPECT_EQ(f.Show(ErrorValue(kErrorNull)), u"#NULL!");
  EXPECT_EQ(f.Show(ErrorValue(kErrorDiv0)), u"#DIV/0!");
  EXPECT_EQ(f.Show(ErrorValue(kErrorValue), u"0.00"), u"#VALUE!");
  EXPECT_EQ(f.Show(ErrorValue(kErrorRef)), u"#REF!");
  EXPECT_EQ(f.Show(ErrorValue(kErrorName)), u"#NAME?");
  EXPECT_EQ(f.Show(ErrorValue(kErrorNum)), u"#NUM!");
  EXPECT_EQ(f.Show(ErrorValue(kErrorNA)), u"#N/A");
  // An error code that is not one of the named spreadsheet errors shows as empty, like an empty
  // variant.
  EXPECT_EQ(f.Show(ErrorValue(0x800A0001)), u"");
  EXPECT_EQ(f.Show(Variant()), u"");
}

TEST(TabrixDisplayText, FailedFormulaShowsItsMessageWhateverTheFormat) {
  TTextFixture f;
  f.Cell->WriteFFormat(u"0.00");
  // The value carries the message and the error flag marks it as a failed formula, so the 0.00
  // format is passed over.
  f.Cell->StoreValue(Variant("Division by zero"));
  f.Cell->WriteFError(true);
  EXPECT_EQ(f.Cell->GetPlainText(), u"Division by zero");
}

// With one fixed row, row 0 takes the column's fixed-rows format and row 3 its normal format, so
// the same 2 shows two ways.
TEST(TabrixDisplayText, ColumnFormatsApplyByRowPart) {
  TTabrix grid(nullptr);
  grid.SetFixedRows(1);
  grid.GetCols(2)->SetFormat(u"0.0");
  grid.GetCols(2)->SetFixedRowsFormat(u"\"#\"0");
  TTabrixCell* normal = grid.GetCells(2, 3);
  TTabrixCell* heading = grid.GetCells(2, 0);
  normal->SetValue(Variant(2));
  heading->SetValue(Variant(2));
  EXPECT_EQ(normal->GetPlainText(), u"2.0");
  EXPECT_EQ(heading->GetPlainText(), u"#2");
}

// A string already in RTF form comes back unchanged as the RTF source. Any other value gives its
// formatted display text.
TEST(TabrixDisplayText, RtfSourceOfStringsAndOthers) {
  TTextFixture f;
  f.Show(Variant(u"{\\rtf1 x}"));
  EXPECT_EQ(f.Cell->GetRTF(), "{\\rtf1 x}");
  f.Show(Variant(0.5), u"0%");
  EXPECT_EQ(f.Cell->GetRTF(), "50%");
}

}  // namespace
