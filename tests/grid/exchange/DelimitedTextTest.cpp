/*
 * Checks the delimited-text reader and writer against worked examples. ScanDelimitedText reports
 * each field to a callback with its column and row, and the Scan helper collects these in order.
 * DelimitedExtent is checked in both its byte and wide forms, which must agree with each other and
 * with the number of fields Scan reports. DelimitedField decides which fields need quotes.
 * DelimitedSeparator picks the separator from the global format settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "grid/exchange/text/DelimitedText.h"
#include "platform/system/FormatSettings.h"

namespace {

using TField = std::tuple<int, int, WideString>;

// Each field becomes one (column, row, text) tuple in the order the callback reports it.
std::vector<TField> Scan(const WideString& Text, WideChar Separator = u',') {
  std::vector<TField> fields;
  ScanDelimitedText(Text, Separator,
                    [&](int Col, int Row, const WideString& Field) { fields.emplace_back(Col, Row, Field); });
  return fields;
}

TEST(DelimitedTextScan, QuotingRules) {
  // Quoting may start in the middle of a field; the quotes themselves are not kept.
  EXPECT_EQ(Scan(u"ab\"c,d\"e"), (std::vector<TField>{{0, 0, u"abc,de"}}));
  // A doubled quote inside quotes is one quote.
  EXPECT_EQ(Scan(u"\"a\"\"b\",x"), (std::vector<TField>{{0, 0, u"a\"b"}, {1, 0, u"x"}}));
  // A line break inside quotes becomes CR LF, whatever break the file used.
  EXPECT_EQ(Scan(u"\"l1\r\nl2\"\r\nz"), (std::vector<TField>{{0, 0, u"l1\r\nl2"}, {0, 1, u"z"}}));
  EXPECT_EQ(Scan(u"\"l1\nl2\""), (std::vector<TField>{{0, 0, u"l1\r\nl2"}}));
  // Carriage returns are dropped everywhere, also alone.
  EXPECT_EQ(Scan(u"a\rb"), (std::vector<TField>{{0, 0, u"ab"}}));
  // A quote left open runs to the end of the text.
  EXPECT_EQ(Scan(u"\"open,\nstill"), (std::vector<TField>{{0, 0, u"open,\r\nstill"}}));
}

// A line break at the very end opens no new record. In "\n\r" the CR is dropped, so it counts as
// one final break.
TEST(DelimitedTextScan, RecordsAndEmptyFields) {
  const std::vector<TField> twoFields{{0, 0, u"x"}, {1, 0, u"y"}};
  EXPECT_EQ(Scan(u"x,y"), twoFields);
  EXPECT_EQ(Scan(u"x,y\r\n"), twoFields);
  EXPECT_EQ(Scan(u"x,y\n\r"), twoFields);
  EXPECT_TRUE(Scan(u"").empty());
  EXPECT_TRUE(Scan(u"\r\r").empty());
  // The blank second line is a record holding one empty field at column 0, and the trailing comma
  // adds an empty field at column 1 of row 2.
  EXPECT_EQ(Scan(u",\n\nb,"), (std::vector<TField>{{0, 0, u""}, {1, 0, u""}, {0, 1, u""}, {0, 2, u"b"}, {1, 2, u""}}));
  // Only the chosen separator splits.
  EXPECT_EQ(Scan(u"1;2,3", u';'), (std::vector<TField>{{0, 0, u"1"}, {1, 0, u"2,3"}}));
  EXPECT_EQ(Scan(u"a\tb,c", u'\t'), (std::vector<TField>{{0, 0, u"a"}, {1, 0, u"b,c"}}));
}

TEST(DelimitedTextScan, ExtentIsTheWidestRecordTheLastRowAndTheFieldCount) {
  const struct {
    const char* Text;
    int LastCol;
    int LastRow;
    std::size_t Fields;
  } cases[] = {
      {"", -1, -1, 0},          {"\r\r", -1, -1, 0},         {"x", 0, 0, 1},       {"x,y\r\n", 1, 0, 2},
      {"a\nb,c,d\ne", 2, 2, 5}, {"\"1,2\n3\",4\n", 1, 0, 2}, {"a,b\n\n", 1, 1, 3}, {"a,b\n\r", 1, 0, 2},
      {",,\r\n,", 2, 1, 5},     {"a\r,b\r\n\r\n", 1, 1, 3},
  };
  // "a,b\n\n" ends at row 1 because only the last break is trailing: the blank line between the
  // breaks is a record of one empty field, so the total is 3.
  for (const auto& c : cases) {
    const TDelimitedExtent bytes = DelimitedExtent(std::string_view(c.Text), ',');
    EXPECT_EQ(bytes.LastCol, c.LastCol) << c.Text;
    EXPECT_EQ(bytes.LastRow, c.LastRow) << c.Text;
    EXPECT_EQ(bytes.Fields, c.Fields) << c.Text;
    // The wide text is widened byte by byte from the same case text.
    const WideString wide(c.Text, c.Text + std::char_traits<char>::length(c.Text));
    const TDelimitedExtent text = DelimitedExtent(wide, u',');
    EXPECT_EQ(text.LastCol, c.LastCol) << c.Text;
    EXPECT_EQ(text.LastRow, c.LastRow) << c.Text;
    EXPECT_EQ(text.Fields, c.Fields) << c.Text;
    EXPECT_EQ(Scan(wide).size(), c.Fields) << c.Text;
  }
}

// Quotes are added only for a quote, a line break or the chosen separator. Inside quotes a CR LF
// is written as a lone LF.
TEST(DelimitedTextField, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(DelimitedField(u"plain text", u','), u"plain text");
  EXPECT_EQ(DelimitedField(u"", u','), u"");
  EXPECT_EQ(DelimitedField(u"a\"b", u','), u"\"a\"\"b\"");
  EXPECT_EQ(DelimitedField(u"l1\r\nl2", u','), u"\"l1\nl2\"");
  EXPECT_EQ(DelimitedField(u"1;5", u';'), u"\"1;5\"");
  EXPECT_EQ(DelimitedField(u"1,5", u';'), u"1,5");
  EXPECT_EQ(DelimitedField(u"1,5", u'\t'), u"1,5");
  EXPECT_EQ(DelimitedField(u"a\tb", u'\t'), u"\"a\tb\"");
  // A lone carriage return needs no quotes.
  EXPECT_EQ(DelimitedField(u"a\rb", u','), u"a\rb");
}

// The global setting is saved and restored, because other tests read it. A zero list separator
// makes CSV fall back to a comma.
TEST(DelimitedTextSeparator, ListSeparatorForCsvTabOtherwise) {
  const char saved = FormatSettings.ListSeparator;
  FormatSettings.ListSeparator = ';';
  EXPECT_EQ(DelimitedSeparator(kDelimitedCSV), u';');
  EXPECT_EQ(DelimitedSeparator(kDelimitedTab), u'\t');
  FormatSettings.ListSeparator = '\0';
  EXPECT_EQ(DelimitedSeparator(kDelimitedCSV), u',');
  FormatSettings.ListSeparator = saved;
}

}  // namespace
