/*
 * Implements the text functions of formulas. Each function reads its arguments in order through
 * TextArgument or ReadNumber. The first failed read puts that argument's error into Result and
 * ends the call; otherwise Result gets the text or number computed. Positions and counts arrive as
 * doubles and pass through TruncatedCount before any indexing. Substring absorbs starts and
 * lengths that run past the text. Every function but FunctionT first sets Result to Unassigned, so
 * a failed read leaves only its error there.
 */
#include "grid/formula/functions/TextFunctions.h"

#include <algorithm>
#include <cmath>

#include "grid/formula/FunctionArguments.h"
#include "grid/formula/functions/ArgumentNumbers.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixValues.h"
#include "grid/model/ValueConversion.h"
#include "platform/system/TextEncoding.h"

namespace {

// Longer than any text a cell is meant to hold; REPT refuses to build more.
constexpr int64_t kMaxRepeatedLength = 1 << 20;
// Far beyond any text length, yet small enough that sums of two counts stay exact.
constexpr double kCountBound = 1e15;

// Reads an argument with TextArgument; on failure its error is the result.
bool ReadText(const Variant& Argument, Variant& Result, WideString& Text) {
  // Read into a local first, so that Result receives the value only when it is an error.
  Variant value;
  if (!TextArgument(Argument, value)) {
    Result = value;
    return false;
  }
  Text = VarToWideStr(value);
  return true;
}

// Arguments sit at elements 1 up to the high bound, so the high bound is their count.
int ArgumentCount(const Variant& Arguments) { return VarArrayHighBound(Arguments); }

WideString Substring(const WideString& Text, int64_t From, int64_t Count) {
  // A start at or past the end, or a count of zero or less, gives the empty text; a count past the
  // end is cut to the text, so Substring("abc", 1, 10) gives "bc".
  if (From >= static_cast<int64_t>(Text.size()) || Count <= 0) return WideString();
  return Text.substr(static_cast<size_t>(From),
                     static_cast<size_t>(std::min<int64_t>(Count, static_cast<int64_t>(Text.size()))));
}

// A character counts as a letter only when its upper and lower forms differ, so digits, marks and
// letters without case do not.
bool IsLetter(WideChar C) { return WideCharUpper(C) != WideCharLower(C); }

// The text with its instance-th occurrence of Old (counted left to right, occurrences never
// overlapping) replaced; no such occurrence leaves the text as it is.
WideString ReplaceInstance(const WideString& Text, const WideString& Old, const WideString& New, int64_t Instance) {
  // An empty Old would match everywhere, and an instance below 1 names none; both leave the text
  // unchanged.
  if (Old.empty() || Instance < 1) return Text;
  size_t from = 0;
  for (int64_t occurrence = 1;; ++occurrence) {
    const size_t at = Text.find(Old, from);
    if (at == WideString::npos) return Text;
    if (occurrence == Instance) return WideString(Text).replace(at, Old.size(), New);
    // Searching resumes after the whole match, so "aaaa" holds two occurrences of "aa", at 0 and
    // 2, not three.
    from = at + Old.size();
  }
}

}  // namespace

const char* BooleanText(bool Value) { return Value ? "TRUE" : "FALSE"; }

WideString FormulaValueText(const Variant& Value) {
  if (VarType(Value) == varBoolean) return AnsiToWide(BooleanText(Value.AsBoolean()));
  return VarToWideStr(Value);
}

bool TextArgument(const Variant& Argument, Variant& Value) {
  DerefArgument(Argument, Value);
  if (VarIsError(Value)) return false;
  if (VarType(Value) == varBoolean) {
    Value = Variant(AnsiString(BooleanText(Value.AsBoolean())));
  } else {
    Value = Variant(VarToWideStr(Value));
  }
  return true;
}

int64_t TruncatedCount(double Value) {
  if (std::isnan(Value)) return 0;
  // Clamping before truncating keeps the cast to int64_t in range: 2.9 gives 2, -2.9 gives -2, and
  // 1e300 gives 1e15.
  return static_cast<int64_t>(std::trunc(std::clamp(Value, -kCountBound, kCountBound)));
}

void FunctionChar(Variant& Number, Variant& Result) {
  Result = Unassigned;
  double code = 0;
  if (!ReadNumber(Number, Result, code)) return;
  // Compared before truncation: 0.5 and 255.5 are refused.
  if (code < 1 || code > 255) {
    Result = ErrorValue(kErrorValue);
    return;
  }
  // The range check above leaves only the fraction to drop, so 65.7 gives byte 65; the byte is
  // read through the 8-bit code page, and the result is 8-bit text.
  const char byte = static_cast<char>(static_cast<unsigned char>(code));
  Result = Variant(WideToAnsi(WideString(1, AnsiCharToWideChar(byte))));
}

void FunctionClean(Variant& Text, Variant& Result) {
  Result = Unassigned;
  WideString text;
  if (!ReadText(Text, Result, text)) return;
  // Line feeds and carriage returns are kept: they break lines in a cell.
  std::erase_if(text, [](WideChar C) { return C < u' ' && C != u'\n' && C != u'\r'; });
  Result = Variant(text);
}

void FunctionCode(Variant& Text, Variant& Result) {
  Result = Unassigned;
  WideString text;
  if (!ReadText(Text, Result, text)) return;
  // Takes the first UTF-16 unit, so a boolean gives the code of T or F.
  Result = text.empty() ? ErrorValue(kErrorValue) : Variant(static_cast<int>(text[0]));
}

void FunctionConcatenate(Variant& Arguments, Variant& Result) {
  Result = Unassigned;
  WideString joined;
  for (int i = 1; i <= ArgumentCount(Arguments); ++i) {
    WideString text;
    // The first argument that fails ends the join with its error, and nothing joined so far is
    // kept.
    if (!ReadText(Arguments.GetElement(i), Result, text)) return;
    joined += text;
  }
  Result = Variant(joined);
}

void FunctionExact(Variant& Text1, Variant& Text2, Variant& Result) {
  Result = Unassigned;
  WideString first, second;
  if (!ReadText(Text1, Result, first) || !ReadText(Text2, Result, second)) return;
  // Both sides are compared as 8-bit text, unit for unit, so case counts.
  Result = Variant(WideToAnsi(first) == WideToAnsi(second));
}

void FunctionFind(Variant& Arguments, Variant& Result) {
  Result = Unassigned;
  WideString sought, within;
  if (!ReadText(Arguments.GetElement(1), Result, sought) || !ReadText(Arguments.GetElement(2), Result, within)) return;
  int64_t start = 1;
  if (ArgumentCount(Arguments) == 3) {
    Variant value;
    DerefArgument(Arguments.GetElement(3), value);
    if (VarIsError(value)) {
      Result = value;
      return;
    }
    start = value.AsInteger();
  }
  // The start must lie inside the searched text and the sought text must not be empty; otherwise
  // the result is #VALUE!.
  if (start <= 0 || start > static_cast<int64_t>(within.size()) || sought.empty()) {
    Result = ErrorValue(kErrorValue);
    return;
  }
  // The search is case-sensitive and starts from the 0-based start: FIND("b", "abcb", 3) searches
  // from index 2, finds index 3 and gives 4.
  const size_t at = within.find(sought, static_cast<size_t>(start - 1));
  Result = at == WideString::npos ? ErrorValue(kErrorValue) : Variant(static_cast<int>(at + 1));
}

void FunctionLeft(Variant& Arguments, Variant& Result) {
  Result = Unassigned;
  WideString text;
  double count = 1;
  if (!ReadText(Arguments.GetElement(1), Result, text)) return;
  if (ArgumentCount(Arguments) == 2 && !ReadNumber(Arguments.GetElement(2), Result, count)) return;
  // LEFT("abc", 2.7) truncates to 2 and gives "ab"; a count past the end gives the whole text.
  Result = count < 0 ? ErrorValue(kErrorValue) : Variant(Substring(text, 0, TruncatedCount(count)));
}

void FunctionRight(Variant& Arguments, Variant& Result) {
  Result = Unassigned;
  WideString text;
  double count = 1;
  if (!ReadText(Arguments.GetElement(1), Result, text)) return;
  if (ArgumentCount(Arguments) == 2 && !ReadNumber(Arguments.GetElement(2), Result, count)) return;
  if (count < 0) {
    Result = ErrorValue(kErrorValue);
    return;
  }
  // RIGHT("abcde", 2) starts at 5 - 2 = 3 and gives "de"; a count past the length starts at 0 and
  // gives all of the text.
  const int64_t from = std::max<int64_t>(static_cast<int64_t>(text.size()) - TruncatedCount(count), 0);
  Result = Variant(Substring(text, from, static_cast<int64_t>(text.size())));
}

void FunctionLen(Variant& Text, Variant& Result) {
  Result = Unassigned;
  WideString text;
  // Counts UTF-16 units, so a character outside the basic plane counts 2.
  if (ReadText(Text, Result, text)) Result = Variant(static_cast<int>(text.size()));
}

void FunctionLower(Variant& Text, Variant& Result) {
  Result = Unassigned;
  WideString text;
  if (ReadText(Text, Result, text)) Result = Variant(LowerCaseWide(text));
}

void FunctionUpper(Variant& Text, Variant& Result) {
  Result = Unassigned;
  WideString text;
  if (ReadText(Text, Result, text)) Result = Variant(UpperCaseWide(text));
}

void FunctionMid(Variant& Text, Variant& Start, Variant& Count, Variant& Result) {
  Result = Unassigned;
  Variant text, start, count;
  DerefArgument(Text, text);
  DerefArgument(Start, start);
  DerefArgument(Count, count);
  // All three arguments are dereferenced first, so an error in the text wins over one in the start
  // or count.
  for (const Variant* value : {&text, &start, &count}) {
    if (VarIsError(*value)) {
      Result = *value;
      return;
    }
  }
  Variant first, length;
  // A value that cannot become a number, a start of zero or less, or a negative count gives
  // #VALUE!.
  if (!TryVariantChangeType(first, start, varDouble) || !TryVariantChangeType(length, count, varDouble) ||
      first.AsDouble() <= 0 || length.AsDouble() < 0) {
    Result = ErrorValue(kErrorValue);
    return;
  }
  // A start between 0 and 1 copies from the first character.
  const int64_t from = std::max<int64_t>(TruncatedCount(first.AsDouble()), 1) - 1;
  // MID("abcdef", 2.5, 3) truncates the start to 2, copies from index 1 and gives "bcd".
  Result = Variant(Substring(VarToWideStr(text), from, TruncatedCount(length.AsDouble())));
}

void FunctionProper(Variant& Text, Variant& Result) {
  Result = Unassigned;
  WideString text;
  if (!ReadText(Text, Result, text)) return;
  // Every character that is not a letter (digits and apostrophes too) begins a new word.
  bool insideWord = false;
  for (WideChar& c : text) {
    if (!IsLetter(c)) {
      insideWord = false;
      continue;
    }
    // "o'neil 2nd" becomes "O'Neil 2Nd".
    c = insideWord ? WideCharLower(c) : WideCharUpper(c);
    insideWord = true;
  }
  Result = Variant(text);
}

void FunctionReplace(Variant& OldText, Variant& Start, Variant& Count, Variant& NewText, Variant& Result) {
  Result = Unassigned;
  WideString old, replacement;
  double start = 0, count = 0;
  // Arguments are read and checked in order, so a non-positive start is reported before the count
  // is read.
  if (!ReadText(OldText, Result, old) || !ReadNumber(Start, Result, start)) return;
  if (start <= 0) {
    Result = ErrorValue(kErrorValue);
    return;
  }
  if (!ReadNumber(Count, Result, count)) return;
  if (count < 0) {
    Result = ErrorValue(kErrorValue);
    return;
  }
  if (!ReadText(NewText, Result, replacement)) return;
  const int64_t first = TruncatedCount(start);
  const int64_t length = static_cast<int64_t>(old.size());
  // Index where the kept tail begins: REPLACE("abcdef", 2, 3, "X") keeps "a", resumes at index 2 +
  // 3 - 1 = 4 and gives "aXef".
  const int64_t rest = std::max<int64_t>(first + TruncatedCount(count), 1) - 1;
  Result = Variant(Substring(old, 0, first - 1) + replacement + Substring(old, rest, length));
}

void FunctionRept(Variant& Text, Variant& Count, Variant& Result) {
  Result = Unassigned;
  WideString text;
  double count = 0;
  if (!ReadText(Text, Result, text) || !ReadNumber(Count, Result, count)) return;
  const int64_t times = std::max<int64_t>(TruncatedCount(count), 0);
  // Dividing the bound by the length, instead of multiplying, cannot overflow; a four-unit text
  // may repeat at most 262144 times. An empty text skips the test, since its repetition is always
  // empty.
  if (!text.empty() && times > kMaxRepeatedLength / static_cast<int64_t>(text.size())) {
    Result = ErrorValue(kErrorValue);
    return;
  }
  WideString repeated;
  // After the test the product is at most the bound; for an empty text it is 0 whatever the count.
  repeated.reserve(static_cast<size_t>(times) * text.size());
  for (int64_t i = 0; i < times && !text.empty(); ++i) repeated += text;
  Result = Variant(repeated);
}

void FunctionSubstitute(Variant& Arguments, Variant& Result) {
  Result = Unassigned;
  WideString text, old, replacement;
  if (!ReadText(Arguments.GetElement(1), Result, text) || !ReadText(Arguments.GetElement(2), Result, old) ||
      !ReadText(Arguments.GetElement(3), Result, replacement))
    return;
  Variant instance;
  // Without a fourth argument the instance stays Empty, and every occurrence is replaced.
  if (ArgumentCount(Arguments) == 4) DerefArgument(Arguments.GetElement(4), instance);
  if (VarIsError(instance)) {
    Result = instance;
    return;
  }
  WideString substituted;
  if (VarIsEmpty(instance)) {
    WideStringReplace(text, old, replacement, substituted, rfReplaceAll);
  } else {
    // An instance that truncates below 1, or past the last occurrence, leaves the text unchanged.
    substituted = ReplaceInstance(text, old, replacement, TruncatedCount(instance.AsDouble()));
  }
  Result = Variant(substituted);
}

void FunctionT(Variant& Value, Variant& Result) {
  // The dereferenced value goes straight into Result, so a text or error value is passed on as it
  // is; anything else becomes the empty 8-bit text.
  DerefArgument(Value, Result);
  if (!VarIsStr(Result) && !VarIsError(Result)) Result = Variant(AnsiString());
}

void FunctionTrim(Variant& Text, Variant& Result) {
  Result = Unassigned;
  WideString text;
  if (!ReadText(Text, Result, text)) return;
  // Only the space character: tabs and other blanks stay where they are.
  WideString trimmed;
  for (WideChar c : text) {
    // A space is skipped at the start and after another space, so runs collapse to one: "  a   b
    // " builds "a b ".
    if (c == u' ' && (trimmed.empty() || trimmed.back() == u' ')) continue;
    trimmed += c;
  }
  // Runs collapse, so at most one trailing space is left to drop.
  if (!trimmed.empty() && trimmed.back() == u' ') trimmed.pop_back();
  Result = Variant(trimmed);
}
