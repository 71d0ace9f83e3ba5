#include <gtest/gtest.h>

#include "FormatSettingsGuard.h"
#include "platform/system/DateTime.h"
#include "platform/system/VariantChangeType.h"
#include "platform/system/VariantTextParse.h"

namespace {

int ThisYear() {
  int Y, M, D;
  DecodeDate(Date(), Y, M, D);
  return Y;
}

}  // namespace

TEST(LenientNumber, ThousandsAnywhereSignsAndSymbols) {
  double V = 0;
  EXPECT_TRUE(VarTextToDouble(u"1,23", V));
  EXPECT_EQ(V, 123);
  EXPECT_TRUE(VarTextToDouble(u"1,234", V));
  EXPECT_EQ(V, 1234);
  EXPECT_TRUE(VarTextToDouble(u" -1,234.5 ", V));
  EXPECT_EQ(V, -1234.5);
  EXPECT_TRUE(VarTextToDouble(u"$5", V));
  EXPECT_EQ(V, 5);
  EXPECT_TRUE(VarTextToDouble(u"-$5", V));
  EXPECT_EQ(V, -5);
  EXPECT_TRUE(VarTextToDouble(u"$-5", V));
  EXPECT_EQ(V, -5);
  EXPECT_TRUE(VarTextToDouble(u"($5.25)", V));
  EXPECT_EQ(V, -5.25);
  EXPECT_TRUE(VarTextToDouble(u"5 $", V));
  EXPECT_EQ(V, 5);
  EXPECT_TRUE(VarTextToDouble(u"1e3", V));
  EXPECT_EQ(V, 1000);
  EXPECT_TRUE(VarTextToDouble(u".5", V));
  EXPECT_EQ(V, 0.5);
  for (const char16_t* Bad :
       {u"", u"abc", u"12a", u",5", u"1.2.3", u"1/5", u"22:10", u"$", u"(5", u"-(5)", u"1e", u"TRUE"})
    EXPECT_FALSE(VarTextToDouble(Bad, V)) << WideString(Bad).size();
}

TEST(LenientNumber, Currency) {
  Currency C;
  EXPECT_TRUE(VarTextToCurrency(u"$1,234.56789", C));
  EXPECT_EQ(C.Scaled, 12345679);
  EXPECT_FALSE(VarTextToCurrency(u"1e20", C));
  EXPECT_FALSE(VarTextToCurrency(u"five", C));
}

TEST(LenientDate, AcceptedSpellings) {
  const TDateTime Jan5 = EncodeDate(2020, 1, 5);
  TDateTime V = -1;
  EXPECT_TRUE(VarTextToDate(u"1/5/2020", V));
  EXPECT_EQ(V, Jan5);
  EXPECT_TRUE(VarTextToDate(u"Jan 5, 2020", V));
  EXPECT_EQ(V, Jan5);
  EXPECT_TRUE(VarTextToDate(u"january 5 2020", V));
  EXPECT_EQ(V, Jan5);
  EXPECT_TRUE(VarTextToDate(u"5-Jan-2020", V));
  EXPECT_EQ(V, Jan5);
  EXPECT_TRUE(VarTextToDate(u"5 January 2020", V));
  EXPECT_EQ(V, Jan5);
  EXPECT_TRUE(VarTextToDate(u"2020-01-05", V));
  EXPECT_EQ(V, Jan5);
  EXPECT_TRUE(VarTextToDate(u"1-5-20", V));
  EXPECT_EQ(V, Jan5);
  EXPECT_TRUE(VarTextToDate(u"22:10", V));
  EXPECT_EQ(V, EncodeTime(22, 10, 0, 0));
  EXPECT_TRUE(VarTextToDate(u"5 PM", V));
  EXPECT_EQ(V, EncodeTime(17, 0, 0, 0));
  EXPECT_TRUE(VarTextToDate(u"1/5/2020 10:10 PM", V));
  EXPECT_EQ(V, Jan5 + EncodeTime(22, 10, 0, 0));
  EXPECT_TRUE(VarTextToDate(u"Jan 5, 2020 22:10:30", V));
  EXPECT_EQ(V, Jan5 + EncodeTime(22, 10, 30, 0));
  EXPECT_TRUE(VarTextToDate(u"1/5", V));
  EXPECT_EQ(V, EncodeDate(ThisYear(), 1, 5));
  EXPECT_TRUE(VarTextToDate(u"Feb 3", V));
  EXPECT_EQ(V, EncodeDate(ThisYear(), 2, 3));
  EXPECT_TRUE(VarTextToDate(u"Mar 2021", V));
  EXPECT_EQ(V, EncodeDate(2021, 3, 1));
}

TEST(LenientDate, RefusedSpellings) {
  TDateTime V;
  for (const char16_t* Bad : {u"", u"123", u"1,234", u"1 234", u"1.5", u"abc", u"Foo 5, 2020", u"Sunday, Jan 5, 2020",
                              u"2/30/2020", u"32/1/2020", u"Jan Feb 5", u"25:00", u"1/5/2020 x", u"12345/1/1"})
    EXPECT_FALSE(VarTextToDate(Bad, V)) << WideString(Bad).size();
}

TEST(LenientBoolean, TrueFalseOrNumbers) {
  bool B = false;
  EXPECT_TRUE(VarTextToBoolean(u"true", B));
  EXPECT_TRUE(B);
  EXPECT_TRUE(VarTextToBoolean(u" FALSE ", B));
  EXPECT_FALSE(B);
  EXPECT_TRUE(VarTextToBoolean(u"-1", B));
  EXPECT_TRUE(B);
  EXPECT_TRUE(VarTextToBoolean(u"0", B));
  EXPECT_FALSE(B);
  EXPECT_FALSE(VarTextToBoolean(u"yes", B));
  EXPECT_FALSE(VarTextToBoolean(u"", B));
}

TEST(VariantChangeType, BetweenKinds) {
  Variant R;
  ASSERT_TRUE(VariantChangeTypeEx(R, Variant(u"12"), varDouble));
  EXPECT_EQ(VarType(R), varDouble);
  EXPECT_EQ(R.RawDouble(), 12);
  ASSERT_TRUE(VariantChangeTypeEx(R, Unassigned, varDouble));
  EXPECT_EQ(R.RawDouble(), 0);
  ASSERT_TRUE(VariantChangeTypeEx(R, Variant(true), varDouble));
  EXPECT_EQ(R.RawDouble(), -1);
  ASSERT_TRUE(VariantChangeTypeEx(R, Variant(2.5), varInteger));
  EXPECT_EQ(VarType(R), varInteger);
  EXPECT_EQ(R.RawInteger(), 2);
  ASSERT_TRUE(VariantChangeTypeEx(R, Variant("1,234"), varInteger));
  EXPECT_EQ(R.RawInteger(), 1234);
  ASSERT_TRUE(VariantChangeTypeEx(R, Variant(true), varOleStr));
  EXPECT_EQ(R.RawWide(), u"-1");
  ASSERT_TRUE(VariantChangeTypeEx(R, Variant(1.5), varOleStr));
  EXPECT_EQ(R.RawWide(), u"1.5");
  ASSERT_TRUE(VariantChangeTypeEx(R, Variant(u"Jan 5, 2020"), varDate));
  EXPECT_EQ(VarType(R), varDate);
  EXPECT_EQ(R.RawDouble(), EncodeDate(2020, 1, 5));
  ASSERT_TRUE(VariantChangeTypeEx(R, Variant(43831.0), varDate));
  EXPECT_EQ(R.RawDouble(), 43831);
  ASSERT_TRUE(VariantChangeTypeEx(R, Variant(u"True"), varBoolean));
  EXPECT_EQ(R.RawInteger(), 1);
  ASSERT_TRUE(VariantChangeTypeEx(R, Variant(u"$1.50"), varCurrency));
  EXPECT_EQ(R.RawInteger(), 15000);
  ASSERT_TRUE(VariantChangeTypeEx(R, Variant(int64_t{1} << 40), varInt64));
  EXPECT_EQ(R.RawInteger(), int64_t{1} << 40);
}

TEST(VariantChangeType, FailuresLeaveTheResultAlone) {
  Variant R(7);
  EXPECT_FALSE(VariantChangeTypeEx(R, Variant(u"abc"), varDouble));
  EXPECT_FALSE(VariantChangeTypeEx(R, Variant::Null(), varDouble));
  EXPECT_FALSE(VariantChangeTypeEx(R, Variant::Null(), varOleStr));
  EXPECT_FALSE(VariantChangeTypeEx(R, VarAsError(0x800A07DF), varDouble));
  EXPECT_FALSE(VariantChangeTypeEx(R, Variant(1e10), varInteger));
  EXPECT_FALSE(VariantChangeTypeEx(R, Variant(300), varByte));
  EXPECT_FALSE(VariantChangeTypeEx(R, Variant(u"123"), varDate));
  EXPECT_FALSE(VariantChangeTypeEx(R, Variant(u"x"), varBoolean));
  EXPECT_FALSE(VariantChangeTypeEx(R, Variant(1e300), varCurrency));
  EXPECT_FALSE(VariantChangeTypeEx(R, Variant(1e10), varDate));
  EXPECT_FALSE(VariantChangeTypeEx(R, VarArrayCreate(1, 1), varDouble));
  EXPECT_EQ(VarType(R), varInteger);
  EXPECT_EQ(R.RawInteger(), 7);
}

TEST(VariantChangeType, ReadsTheLocale) {
  FormatSettingsGuard Guard;
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = '.';
  Variant R;
  ASSERT_TRUE(VariantChangeTypeEx(R, Variant(u"1.234,5"), varDouble));
  EXPECT_EQ(R.RawDouble(), 1234.5);
}
