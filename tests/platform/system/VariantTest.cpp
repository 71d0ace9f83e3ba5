/*
 * Checks the Variant value type from the outside: the type code each constructor yields, the kind
 * predicates, and conversions to text, numbers, booleans and dates. It also covers one-dimensional
 * arrays and copy, move and assignment across every kind of contents. The As... methods convert
 * and throw an Exception with a fixed message on failure. The Raw... accessors read the stored
 * contents directly and throw std::bad_variant_access for any other kind. MessageOf turns a thrown
 * Exception into its message so that the message text itself can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <variant>
#include <vector>

#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TextEncoding.h"
#include "platform/system/Variant.h"

namespace {

// Runs Action and returns the Message of the Exception it throws. The placeholder text returned
// when nothing is thrown makes an EXPECT_EQ on the message show that nothing was raised. Only
// Exception is caught here.
template <class F>
AnsiString MessageOf(F Action) {
  try {
    Action();
  } catch (const Exception& e) {
    return e.Message;
  }
  return "(nothing raised)";
}

}  // namespace

// Pins the numeric type code of each kind. Narrow and wide texts get different codes, and a
// char16_t literal gets the same code as a WideString.
TEST(Variant, TypeCodes) {
  EXPECT_EQ(VarType(Unassigned), 0);
  EXPECT_EQ(VarType(Variant::Null()), 1);
  EXPECT_EQ(VarType(Variant(short{1})), 2);
  EXPECT_EQ(VarType(Variant(1)), 3);
  EXPECT_EQ(VarType(Variant(1.5f)), 4);
  EXPECT_EQ(VarType(Variant(1.5)), 5);
  EXPECT_EQ(VarType(Variant(Currency::FromScaled(1))), 6);
  EXPECT_EQ(VarType(VarFromDateTime(1)), 7);
  EXPECT_EQ(VarType(Variant(u"a")), 8);
  EXPECT_EQ(VarType(Variant(WideString(u"a"))), 8);
  // An error keeps its full unsigned 32-bit code, as the last check in this test reads back.
  EXPECT_EQ(VarType(VarAsError(0x800A07DF)), 10);
  EXPECT_EQ(VarType(Variant(true)), 11);
  EXPECT_EQ(VarType(Variant(static_cast<signed char>(1))), 16);
  EXPECT_EQ(VarType(Variant(static_cast<unsigned char>(1))), 17);
  EXPECT_EQ(VarType(Variant(static_cast<unsigned short>(1))), 18);
  EXPECT_EQ(VarType(Variant(1u)), 19);
  EXPECT_EQ(VarType(Variant(int64_t{1})), 20);
  EXPECT_EQ(VarType(Variant("a")), 0x100);
  EXPECT_EQ(VarType(Variant(AnsiString("a"))), 0x100);
  // An array made by VarArrayCreate reports this code, which VarTypeName names "Array Variant".
  EXPECT_EQ(VarType(VarArrayCreate(1, 2)), 0x200C);
  EXPECT_EQ(VarAsError(0x800A07DF).ErrorCode(), 0x800A07DFu);
}

// Boolean and Currency count as numeric, while a date and a string of digits do not.
TEST(Variant, Predicates) {
  EXPECT_TRUE(VarIsEmpty(Unassigned));
  EXPECT_TRUE(VarIsNull(Variant::Null()));
  EXPECT_TRUE(VarIsNumeric(Variant(true)));
  EXPECT_TRUE(VarIsNumeric(Variant(Currency{})));
  EXPECT_FALSE(VarIsNumeric(VarFromDateTime(1)));
  EXPECT_FALSE(VarIsNumeric(Variant("1")));
  EXPECT_TRUE(VarIsStr(Variant(u"x")));
  EXPECT_TRUE(VarIsStr(Variant("x")));
  EXPECT_TRUE(VarIsArray(VarArrayCreate(0, 0)));
  EXPECT_TRUE(VarIsError(VarAsError(1)));
}

// Only the listed integer codes qualify; floating, currency, date and boolean codes do not, and
// adding the array flag to an integer code makes it a non-integer type.
TEST(Variant, IntegerTypeCodes) {
  for (const uint16_t type : {varSmallint, varInteger, varShortInt, varByte, varWord, varLongWord, varInt64}) {
    EXPECT_TRUE(VarTypeIsInteger(type)) << type;
  }
  for (const uint16_t type : {varEmpty, varNull, varSingle, varDouble, varCurrency, varDate, varOleStr, varDispatch,
                              varError, varBoolean, varVariant, varString}) {
    EXPECT_FALSE(VarTypeIsInteger(type)) << type;
  }
  EXPECT_FALSE(VarTypeIsInteger(varArray | varInteger)) << "an array of integers";
}

// VarToStr and VarToWideStr turn Null and Empty into empty text, whereas AsAnsiString on Null
// throws, so these are the lenient ways to get text.
TEST(Variant, ToText) {
  EXPECT_EQ(VarToStr(Variant::Null()), "");
  EXPECT_EQ(VarToStr(Unassigned), "");
  EXPECT_EQ(VarToWideStr(Variant::Null()), u"");
  EXPECT_EQ(Variant(true).AsAnsiString(), "True");
  EXPECT_EQ(Variant(false).AsWideString(), u"False");
  EXPECT_EQ(Variant(-12).AsAnsiString(), "-12");
  // Doubles print with 15 significant digits, so one third shows fifteen 3s; a float prints as
  // 0.1, without the digits its widening to double would add.
  EXPECT_EQ(Variant(1.0 / 3).AsAnsiString(), "0.333333333333333");
  EXPECT_EQ(Variant(0.1f).AsAnsiString(), "0.1");
  // Currency holds ten-thousandths: 15000 scaled is 15000 / 10000 = 1.5, printed with no trailing
  // zeros.
  EXPECT_EQ(Variant(Currency::FromScaled(15000)).AsAnsiString(), "1.5");
  EXPECT_EQ(Variant(u"\u00e9").AsAnsiString(), "\xc3\xa9");
  EXPECT_EQ(Variant("\xc3\xa9").AsWideString(), u"\u00e9");
  // A date with no time part prints only the date, a time on day zero prints only the time, and
  // times use a 12-hour clock, so 22:10 shows as 10:10:00 PM.
  const TDateTime day = EncodeDate(2020, 1, 5);
  EXPECT_EQ(VarFromDateTime(day).AsAnsiString(), "1/5/2020");
  EXPECT_EQ(VarFromDateTime(day + EncodeTime(22, 10, 0, 0)).AsAnsiString(), "1/5/2020 10:10:00 PM");
  EXPECT_EQ(VarFromDateTime(EncodeTime(22, 10, 0, 0)).AsAnsiString(), "10:10:00 PM");
  EXPECT_EQ(MessageOf([] { Variant::Null().AsAnsiString(); }),
            "Could not convert variant of type (Null) into type (String)");
  // The target named in the message follows the method: String for AsAnsiString, OleStr for
  // AsWideString.
  EXPECT_EQ(MessageOf([] { VarAsError(0x800A07DF).AsWideString(); }),
            "Could not convert variant of type (Error) into type (OleStr)");
}

// True converts to -1. Strings are read leniently, so thousands separators, surrounding spaces and
// a dollar sign are dropped.
TEST(Variant, ToNumbers) {
  EXPECT_EQ(Unassigned.AsDouble(), 0);
  EXPECT_EQ(Variant(true).AsDouble(), -1);
  EXPECT_EQ(Variant(true).AsInteger(), -1);
  EXPECT_EQ(Variant("1,234").AsDouble(), 1234);
  EXPECT_EQ(Variant(u" 12.5 ").AsDouble(), 12.5);
  EXPECT_EQ(Variant("$5").AsDouble(), 5);
  // A half rounds to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Text rounds
  // the same way ("7.5" gives 8), and so does Currency, where 25000 is 2.5 and gives 2 and -35000
  // is -3.5 and gives -4.
  EXPECT_EQ(Variant(2.5).AsInteger(), 2);
  EXPECT_EQ(Variant(3.5).AsInteger(), 4);
  EXPECT_EQ(Variant(-2.5).AsInteger(), -2);
  EXPECT_EQ(Variant("7.5").AsInteger(), 8);
  EXPECT_EQ(Variant(Currency::FromScaled(25000)).AsInteger(), 2);
  EXPECT_EQ(Variant(Currency::FromScaled(-35000)).AsInteger(), -4);
  EXPECT_EQ(Variant(int64_t{1} << 40).AsInt64(), int64_t{1} << 40);
  // 1.5 becomes 15000 ten-thousandths; "$1,234.50" becomes 1234.5 × 10000 = 12345000.
  EXPECT_EQ(Variant(1.5).AsCurrency().Scaled, 15000);
  EXPECT_EQ(Variant("$1,234.50").AsCurrency().Scaled, 12345000);
  EXPECT_EQ(MessageOf([] { Variant::Null().AsDouble(); }),
            "Could not convert variant of type (Null) into type (Double)");
  EXPECT_EQ(MessageOf([] { Variant("abc").AsDouble(); }),
            "Could not convert variant of type (String) into type (Double)");
  EXPECT_EQ(MessageOf([] { Variant(u"abc").AsInteger(); }),
            "Could not convert variant of type (OleStr) into type (Integer)");
  // A value of a convertible kind but out of range raises EVariantOverflowError with its own
  // message, not a type-cast error: 1e10 and 2^40 exceed an Integer, though 2^40 fits an Int64,
  // and NaN has no Int64 value.
  EXPECT_EQ(MessageOf([] { Variant(1e10).AsInteger(); }),
            "Overflow while converting variant of type (Double) into type (Integer)");
  EXPECT_THROW(Variant(int64_t{1} << 40).AsInteger(), EVariantOverflowError);
  EXPECT_THROW(Variant(std::nan("")).AsInt64(), EVariantOverflowError);
  // Errors and arrays have no numeric value at all, so they raise EVariantTypeCastError.
  EXPECT_THROW(VarAsError(1).AsDouble(), EVariantTypeCastError);
  EXPECT_THROW(VarArrayCreate(1, 1).AsDouble(), EVariantTypeCastError);
}

// Text is read as a boolean by its word in any case or by its number, nonzero being true; Empty
// and 0.0 are false.
TEST(Variant, ToBooleanAndDate) {
  EXPECT_TRUE(Variant("TRUE").AsBoolean());
  EXPECT_FALSE(Variant(u"false").AsBoolean());
  EXPECT_TRUE(Variant("2").AsBoolean());
  EXPECT_FALSE(Variant(0.0).AsBoolean());
  EXPECT_FALSE(Unassigned.AsBoolean());
  EXPECT_EQ(MessageOf([] { Variant("x").AsBoolean(); }),
            "Could not convert variant of type (String) into type (Boolean)");
  // Text dates go through the lenient date reader, while a number is taken unchanged as a day
  // count.
  EXPECT_EQ(Variant("1/5/2020").AsDateTime(), EncodeDate(2020, 1, 5));
  EXPECT_EQ(Variant("Jan 5, 2020").AsDateTime(), EncodeDate(2020, 1, 5));
  EXPECT_EQ(Variant(43831).AsDateTime(), 43831);
  EXPECT_EQ(MessageOf([] { Variant("soon").AsDateTime(); }),
            "Could not convert variant of type (String) into type (Date)");
}

// Arrays copy by value: changing the original after the copy leaves the copy's element at 5.
TEST(Variant, ArraysAreValues) {
  Variant a = VarArrayCreate(1, 3);
  EXPECT_EQ(VarArrayLowBound(a), 1);
  EXPECT_EQ(VarArrayHighBound(a), 3);
  EXPECT_EQ(VarArrayDimCount(a), 1);
  EXPECT_TRUE(VarIsEmpty(a.GetElement(2)));
  a.PutElement(Variant(5), 2);
  const Variant copy = a;
  a.PutElement(Variant("x"), 2);
  EXPECT_EQ(copy.GetElement(2).RawInteger(), 5);
  EXPECT_EQ(a.GetElement(2).RawAnsiView(), "x");
  // Indexes outside the bounds 1..3 throw EVariantError.
  EXPECT_THROW(a.GetElement(0), EVariantError);
  EXPECT_THROW(a.GetElement(4), EVariantError);
  // Redimensioning to a new high bound keeps the existing elements and adds Empty ones.
  VarArrayRedim(a, 4);
  EXPECT_EQ(VarArrayHighBound(a), 4);
  EXPECT_EQ(a.GetElement(2).RawAnsiView(), "x");
  EXPECT_TRUE(VarIsEmpty(a.GetElement(4)));
  // A high bound one below the low bound makes an empty array, while bounds 3..1 throw.
  EXPECT_EQ(VarArrayHighBound(VarArrayCreate(1, 0)), 0);
  EXPECT_THROW(VarArrayCreate(3, 1), EVariantError);
  EXPECT_THROW(VarArrayLowBound(Variant(1)), EVariantError);
  EXPECT_EQ(VarTypeName(VarType(a)), "Array Variant");
}

// Every kind is assigned over every kind, 10 × 10 pairs, so each change of contents goes through
// copy assignment, move assignment and move construction. This includes long texts, arrays and
// errors. For arrays only the type code is compared.
TEST(Variant, CopiesAndAssignmentsKeepEveryKindOfContents) {
  const std::vector<Variant> kinds = {Variant(),
                                      Variant::Null(),
                                      Variant(-7),
                                      Variant(2.5),
                                      Variant(Currency::FromDouble(1.25)),
                                      Variant(AnsiString(40, 'a')),
                                      Variant(WideString(40, u'w')),
                                      Variant(u"short"),
                                      VarArrayCreate(0, 2),
                                      Variant::FromError(2007)};
  for (const Variant& source : kinds) {
    for (const Variant& target : kinds) {
      Variant copied = target;
      copied = source;
      EXPECT_TRUE(VarSameRepresentation(copied, source) || VarIsArray(source));
      EXPECT_EQ(copied.Type(), source.Type());
      Variant moved = target;
      Variant from = source;
      moved = std::move(from);
      EXPECT_EQ(moved.Type(), source.Type());
      EXPECT_TRUE(VarSameRepresentation(moved, source) || VarIsArray(source));
      Variant constructed(std::move(moved));
      EXPECT_EQ(constructed.Type(), source.Type());
    }
  }
  // Self-assignment through a reference must leave the text readable.
  Variant self(AnsiString("kept"));
  const Variant& alias = self;
  self = alias;
  EXPECT_EQ(self.RawAnsiView(), "kept");
  // Contents of another kind are refused, as the type says they are not there.
  EXPECT_THROW(Variant(2.5).RawInteger(), std::bad_variant_access);
  EXPECT_THROW(static_cast<void>(Variant(1).RawAnsiView()), std::bad_variant_access);
  EXPECT_THROW(static_cast<void>(Variant().RawDouble()), std::bad_variant_access);
  // This check fixes the size of Variant at 16 bytes.
  EXPECT_EQ(sizeof(Variant), 16u);
}

// Wide text whose units all fit a byte is stored a byte a unit; every other text as it came.
TEST(Variant, TextsComeBackAsTheyWereStored) {
  // The list covers empty text, plain text, accented text that fits a byte per unit, a unit just
  // above a byte, a wide character in the middle, and an embedded NUL kept by giving the length.
  // Each must keep type varOleStr and its unit count, whatever storage it gets.
  const std::vector<WideString> wideTexts = {u"",       u"Karomi Lunvado", u"Zo\u00eb",           u"\u00ff\u00fe",
                                             u"\u0100", u"a\u65e5b",       WideString(u"a\0b", 3)};
  for (const WideString& text : wideTexts) {
    const Variant value(text);
    const Variant copy = value;
    EXPECT_EQ(value.AsWideString(), text);
    EXPECT_EQ(VarType(value), varOleStr);
    EXPECT_EQ(copy.AsWideString(), text);
    EXPECT_EQ(value.TextLength(), text.size());
    EXPECT_TRUE(VarSameRepresentation(copy, value));
    EXPECT_EQ(value.AsAnsiString(), WideToAnsi(text));
  }
  // Texts that differ in one unit are never the same representation, whether both fit a byte or
  // only one does.
  EXPECT_FALSE(VarSameRepresentation(Variant(u"\u00e9"), Variant(u"e")));
  EXPECT_FALSE(VarSameRepresentation(Variant(u"\u00e9"), Variant(u"\u0100")));
  // Narrow text is kept byte for byte, including bytes that are not readable text and an embedded
  // NUL, and it survives a move.
  const std::vector<AnsiString> ansiTexts = {"", "Club Tsemiva", "Zo\xc3\xab", "\xe9t\xe9", AnsiString("a\0b", 3)};
  for (const AnsiString& text : ansiTexts) {
    Variant value(text);
    EXPECT_EQ(value.RawAnsiView(), text);
    EXPECT_EQ(value.AsAnsiString(), text);
    EXPECT_EQ(value.TextLength(), text.size());
    Variant moved(std::move(value));
    EXPECT_EQ(moved.RawAnsiView(), text);
  }
  // TextLength and RawAnsiView read stored text directly, so a number throws, and so does wide
  // text even when it is short.
  EXPECT_THROW(static_cast<void>(Variant(1).TextLength()), std::bad_variant_access);
  EXPECT_THROW(static_cast<void>(Variant(u"wide").RawAnsiView()), std::bad_variant_access);
}

// Same representation needs the same type code and the same contents: 5 and 5.0 differ, narrow and
// wide "a" differ, and a NaN never matches, not even another NaN.
TEST(Variant, SameRepresentation) {
  EXPECT_TRUE(VarSameRepresentation(Variant(5), Variant(5)));
  EXPECT_FALSE(VarSameRepresentation(Variant(5), Variant(5.0)));
  EXPECT_FALSE(VarSameRepresentation(Variant(std::nan("")), Variant(std::nan(""))));
  EXPECT_TRUE(VarSameRepresentation(Variant("a"), Variant("a")));
  EXPECT_FALSE(VarSameRepresentation(Variant("a"), Variant(u"a")));
  EXPECT_TRUE(VarSameRepresentation(Variant::Null(), Variant::Null()));
  EXPECT_FALSE(VarSameRepresentation(VarAsError(1), VarAsError(2)));
  // Arrays compare element by element: two fresh 1..2 arrays match until an element of one is set.
  Variant a = VarArrayCreate(1, 2), b = VarArrayCreate(1, 2);
  EXPECT_TRUE(VarSameRepresentation(a, b));
  b.PutElement(Variant(1), 1);
  EXPECT_FALSE(VarSameRepresentation(a, b));
}
