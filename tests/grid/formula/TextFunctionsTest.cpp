/*
 * Checks the worksheet text functions by evaluating formula strings on a FunctionTestGrid fixture.
 * Each test writes cell values with Put and checks the outcome as text, number, boolean or a
 * specific error code through Text, Number, Eval and IsError. Order matters inside a test: a cell
 * reads as empty until Put sets it, and later expectations see the new value.
 */
#include "FunctionTestGrid.h"

namespace {

using TextFunctions = FunctionTestGrid;

TEST_F(TextFunctions, CharCodeAndClean) {
  EXPECT_EQ(Text(u"CHAR(65)"), "A");
  EXPECT_EQ(Text(u"CHAR(65.9)"), "A");
  EXPECT_EQ(VarType(Eval(u"CHAR(66)")), varString);
  // Codes above 127 are characters of the 8-bit code page.
  EXPECT_EQ(Text(u"CHAR(165)"), "\u00A5");
  EXPECT_EQ(Text(u"CHAR(233)"), "\u00E9");
  // Fractions are truncated inside the accepted range (65.9 gives "A"), but 0.5 and 255.5 are
  // rejected rather than read as 0 or 255.
  EXPECT_TRUE(IsError(u"CHAR(0.5)", kErrorValue));
  EXPECT_TRUE(IsError(u"CHAR(255.5)", kErrorValue));
  EXPECT_TRUE(IsError(u"CHAR(\"x\")", kErrorValue));
  EXPECT_EQ(Number(u"CODE(\"Abc\")"), 65);
  // Non-text arguments are first turned into text: TRUE gives "TRUE", whose "T" is 84; 12 gives
  // "12", whose "1" is 49.
  EXPECT_EQ(Number(u"CODE(TRUE)"), 84);
  EXPECT_EQ(Number(u"CODE(12)"), 49);
  EXPECT_TRUE(IsError(u"CODE(\"\")", kErrorValue));
  // A1 has not been set yet, so it gives #VALUE!, the same as CODE("").
  EXPECT_TRUE(IsError(u"CODE(A1)", kErrorValue));
  // CHAR(9) and CHAR(1) are removed, while CHAR(10) and CHAR(13) are kept.
  EXPECT_EQ(Text(u"CLEAN(\"a\"&CHAR(10)&\"b\"&CHAR(9)&CHAR(13)&CHAR(1))"), "a\nb\r");
  Put(u"A1", ErrorValue(kErrorNA));
  EXPECT_TRUE(IsError(u"CLEAN(A1)", kErrorNA));
}

// A boolean reads as one text wherever a formula turns it into text.
TEST_F(TextFunctions, ABooleanIsOneText) {
  Put(u"A1", Variant(true));
  EXPECT_EQ(Text(u"TRUE&\"\""), "TRUE");
  EXPECT_EQ(Text(u"\"x\"&FALSE&A1"), "xFALSETRUE");
  EXPECT_EQ(Text(u"CONCATENATE(TRUE)"), "TRUE");
  EXPECT_EQ(Text(u"TEXT(TRUE,\"0\")"), "TRUE");
  // FALSE becomes "FALSE" before the search, so only its "A" is replaced.
  EXPECT_EQ(Text(u"SUBSTITUTE(FALSE,\"A\",\"a\")"), "FaLSE");
  EXPECT_EQ(Number(u"FIND(\"UE\",TRUE)"), 3);
  EXPECT_EQ(Text(u"PROPER(A1)"), "True");
}

TEST_F(TextFunctions, ConcatenateExactAndCase) {
  Put(u"A1", Variant(2.5));
  Put(u"A2", Variant(u"x"));
  // The unset B1 adds nothing, and 2.5 adds "2.5".
  EXPECT_EQ(Text(u"CONCATENATE(\"a\",1,TRUE,A1,B1)"), "a1TRUE2.5");
  EXPECT_TRUE(IsError(u"CONCATENATE(\"a\",A1:A2)", kErrorValue));
  EXPECT_FALSE(Eval(u"EXACT(\"a\",\"A\")").AsBoolean());
  EXPECT_TRUE(Eval(u"EXACT(1,\"1\")").AsBoolean());
  EXPECT_TRUE(Eval(u"EXACT(TRUE,\"TRUE\")").AsBoolean());
  EXPECT_EQ(Text(u"UPPER(\"abc \u00E9\")"), "ABC \u00C9");
  EXPECT_EQ(Text(u"LOWER(\"AbC \u00C9\")"), "abc \u00E9");
  EXPECT_EQ(Text(u"UPPER(\"abc\")&LOWER(TRUE)"), "ABCtrue");
  EXPECT_EQ(Number(u"LEN(\"abc\")"), 3);
  // LEN(A1) counts "2.5" as 3, the empty B1 as 0 and FALSE as 5, so the sum is 8.
  EXPECT_EQ(Number(u"LEN(A1)+LEN(B1)+LEN(FALSE)"), 8);
  EXPECT_TRUE(IsError(u"LEN(A1:A2)", kErrorValue));
}

TEST_F(TextFunctions, Find) {
  EXPECT_EQ(Number(u"FIND(\"b\",\"abcb\",3)"), 4);
  EXPECT_EQ(Number(u"FIND(\"b\",\"abcb\")"), 2);
  // A start of 1.5 is truncated to 1, so the first "b" at position 2 is found.
  EXPECT_EQ(Number(u"FIND(\"b\",\"abcb\",1.5)"), 2);
  EXPECT_TRUE(IsError(u"FIND(\"B\",\"abc\")", kErrorValue));
  EXPECT_TRUE(IsError(u"FIND(\"\",\"abc\")", kErrorValue));
  EXPECT_TRUE(IsError(u"FIND(\"a\",\"abc\",4)", kErrorValue));
  EXPECT_TRUE(IsError(u"FIND(\"a\",\"abc\",0)", kErrorValue));
  // An empty start argument is an error rather than the default 1.
  EXPECT_TRUE(IsError(u"FIND(\"a\",\"abc\",)", kErrorValue));
  // Both numbers are searched as text: "5" is at position 5 of "12345".
  EXPECT_EQ(Number(u"FIND(5,12345)"), 5);
  Put(u"A1", ErrorValue(kErrorRef));
  EXPECT_TRUE(IsError(u"FIND(A1,\"abc\")", kErrorRef));
  EXPECT_TRUE(IsError(u"FIND(\"a\",\"abc\",A1)", kErrorRef));
}

TEST_F(TextFunctions, LeftRightAndMid) {
  EXPECT_EQ(Text(u"LEFT(\"abc\")"), "a");
  EXPECT_EQ(Text(u"LEFT(\"abc\",10)"), "abc");
  // A count past the text's length is cut to the whole text, even at 1E20.
  EXPECT_EQ(Text(u"LEFT(\"abc\",1E20)"), "abc");
  EXPECT_EQ(Text(u"LEFT(\"abc\",0)"), "");
  EXPECT_TRUE(IsError(u"LEFT(\"abc\",-1)", kErrorValue));
  EXPECT_EQ(Text(u"RIGHT(\"abc\")"), "c");
  EXPECT_EQ(Text(u"RIGHT(\"abc\",2)"), "bc");
  EXPECT_EQ(Text(u"RIGHT(\"abc\",2.9)"), "bc");
  EXPECT_EQ(Text(u"RIGHT(\"abc\",10)"), "abc");
  EXPECT_TRUE(IsError(u"RIGHT(\"abc\",-0.5)", kErrorValue));
  EXPECT_EQ(Text(u"MID(\"abcdef\",3,2)"), "cd");
  EXPECT_EQ(Text(u"MID(\"abc\",5,2)"), "");
  EXPECT_EQ(Text(u"MID(\"abc\",2,1E20)"), "bc");
  // A start of 0.5 reads as 1, while a start of 0 below fails.
  EXPECT_EQ(Text(u"MID(\"abcdef\",0.5,2)"), "ab");
  EXPECT_TRUE(IsError(u"MID(\"abcdef\",0,2)", kErrorValue));
  EXPECT_TRUE(IsError(u"MID(\"abcdef\",1,-1)", kErrorValue));
  EXPECT_TRUE(IsError(u"MID(\"abcdef\",\"x\",1)", kErrorValue));
  EXPECT_TRUE(IsError(u"MID(\"abcdef\",TRUE,1)", kErrorValue));
  Put(u"A1", ErrorValue(kErrorNum));
  Put(u"A2", ErrorValue(kErrorNull));
  // The text is tested first, then the start, then the count.
  EXPECT_TRUE(IsError(u"MID(A2,A1,-1)", kErrorNull));
  EXPECT_TRUE(IsError(u"MID(\"abc\",A1,A2)", kErrorNum));
  // The count's #NULL! wins over the #VALUE! that start 0 would give, so error arguments are
  // checked before the start's range.
  EXPECT_TRUE(IsError(u"MID(\"abc\",0,A2)", kErrorNull));
}

TEST_F(TextFunctions, ReplaceReptAndSubstitute) {
  EXPECT_EQ(Text(u"REPLACE(\"abcdef\",2,3,\"X\")"), "aXef");
  // A start past the end appends the new text.
  EXPECT_EQ(Text(u"REPLACE(\"abc\",10,1,\"X\")"), "abcX");
  // A start below 1 keeps nothing before the new text; the rest begins at start + count.
  EXPECT_EQ(Text(u"REPLACE(\"abc\",0.5,1,\"X\")"), "Xabc");
  EXPECT_EQ(Text(u"REPLACE(\"abc\",0.5,2,\"X\")"), "Xbc");
  // A count of 0 inserts without removing anything, and the number 1 is inserted as "1".
  EXPECT_EQ(Text(u"REPLACE(\"abc\",2,0,1)"), "a1bc");
  EXPECT_TRUE(IsError(u"REPLACE(\"abcdef\",0,3,\"X\")", kErrorValue));
  EXPECT_TRUE(IsError(u"REPLACE(\"abcdef\",1,-1,\"X\")", kErrorValue));
  EXPECT_EQ(Text(u"REPT(\"ab\",3)"), "ababab");
  EXPECT_EQ(Text(u"REPT(\"ab\",2.9)"), "abab");
  // A negative count gives empty text, not an error.
  EXPECT_EQ(Text(u"REPT(\"ab\",-2)"), "");
  EXPECT_EQ(Text(u"REPT(\"\",1E20)"), "");
  // An empty text may be repeated 1E20 times, but 1E9 copies of "ab" give #VALUE!.
  EXPECT_TRUE(IsError(u"REPT(\"ab\",1E9)", kErrorValue));
  EXPECT_EQ(Text(u"SUBSTITUTE(\"a-b-c\",\"-\",\"+\")"), "a+b+c");
  EXPECT_EQ(Text(u"SUBSTITUTE(\"a-b-c\",\"-\",\"+\",2)"), "a-b+c");
  // Instance 0 and an instance past the last occurrence both leave the text unchanged.
  EXPECT_EQ(Text(u"SUBSTITUTE(\"a-b-c\",\"-\",\"+\",0)"), "a-b-c");
  EXPECT_EQ(Text(u"SUBSTITUTE(\"a-b-c\",\"-\",\"+\",5)"), "a-b-c");
  EXPECT_EQ(Text(u"SUBSTITUTE(\"a-b-c\",\"\",\"+\")"), "a-b-c");
  // Inserted text is never searched again, and occurrences do not overlap.
  EXPECT_EQ(Text(u"SUBSTITUTE(\"aaa\",\"a\",\"aa\")"), "aaaaaa");
  // In "aaaa" the non-overlapping matches of "aa" start at 1 and 3, so instance 2 replaces the
  // tail and instance 3 finds nothing.
  EXPECT_EQ(Text(u"SUBSTITUTE(\"aaaa\",\"aa\",\"b\",2)"), "aab");
  EXPECT_EQ(Text(u"SUBSTITUTE(\"aaaa\",\"aa\",\"b\",3)"), "aaaa");
  EXPECT_EQ(Text(u"SUBSTITUTE(\"Aa\",\"a\",\"x\")"), "Ax");
}

TEST_F(TextFunctions, ProperTrimAndT) {
  EXPECT_EQ(Text(u"PROPER(\"hello WORLD-wide\")"), "Hello World-Wide");
  // A letter is capitalized after any non-letter, so "2nd" becomes "2Nd" and "o'neil" becomes
  // "O'Neil".
  EXPECT_EQ(Text(u"PROPER(\"2nd o'neil\")"), "2Nd O'Neil");
  EXPECT_EQ(Text(u"TRIM(\"  a   b  \")"), "a b");
  // Only spaces are trimmed; the tab stays in the result.
  EXPECT_EQ(Text(u"TRIM(\" a\"&CHAR(9)&\" \")"), "a\t");
  EXPECT_EQ(Text(u"TRIM(\"   \")"), "");
  EXPECT_EQ(Text(u"T(\"abc\")"), "abc");
  EXPECT_EQ(Text(u"T(1)&T(TRUE)&T(A1)"), "");
  Put(u"A1", ErrorValue(kErrorDiv0));
  EXPECT_TRUE(IsError(u"T(A1)", kErrorDiv0));
  EXPECT_TRUE(IsError(u"TRIM(A1)", kErrorDiv0));
  EXPECT_TRUE(IsError(u"PROPER(A1)", kErrorDiv0));
  EXPECT_TRUE(IsError(u"SUBSTITUTE(\"a\",A1,\"b\")", kErrorDiv0));
}

}  // namespace
