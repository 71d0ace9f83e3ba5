/*
 * Translates number formats both ways between Excel's language and the grid's. From the sheet,
 * ParseSheetNumberFormat splits a format into sections of tokens, each mapped through
 * DatePartToGrid or NumberPartToGrid, and Exact is cleared where the grid cannot show a value the
 * same way. To the sheet, IsDateTimeFormat picks TGridDateToExcel, which also expands the locale's
 * patterns, or GridNumberToExcel; both quote literal text through Literal.
 */
#include "grid/exchange/office/SheetFormats.h"

#include "grid/model/DateTimeFormat.h"
#include "platform/office/ExcelNumberFormat.h"
#include "platform/system/FormatLetters.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/TextEncoding.h"

namespace {
// Characters both languages show as they stand without quotes.
constexpr char16_t kPlainNumberLiterals[] = u" ()-+$/:!^&~{}<>=";
// '/' and ':' are absent here because the date code writes them bare as the locale's separators.
constexpr char16_t kPlainDateLiterals[] = u" ()-+,.";
// The class library's locale patterns nest at most twice.
constexpr int kDeepestLocalePattern = 2;

// Literal text as both languages read it: characters that need no quotes stay plain, the others
// go in double quotes (a double quote itself escaped).
WideString Literal(const WideString& Text, const char16_t* Plain) {
  // Characters needing quotes collect in quoted and go out as one quoted run: with the number set,
  // ab-c gives "ab"-"c".
  WideString out, quoted;
  auto flush = [&] {
    if (!quoted.empty()) out += u"\"" + quoted + u"\"";
    quoted.clear();
  };
  for (char16_t c : Text) {
    if (c == u'"') {
      flush();
      out += u"\\\"";
    } else if (c < 0x80 && WideString(Plain).find(c) != WideString::npos) {
      flush();
      out += c;
    } else {
      quoted += c;
    }
  }
  flush();
  return out;
}

WideString Repeated(char16_t C, int Count) { return WideString(static_cast<size_t>(Count), C); }

// ---------------------------------------------------------------- sheet to grid

WideString DatePartToGrid(const TSheetFormatToken& T, bool& Exact) {
  switch (T.Part) {
    case sfYear: return T.Count == 2 ? u"yy" : u"yyyy";
    case sfMonth:
      if (T.Count == 5) Exact = false;  // the first letter of the month's name
      return Repeated(u'm', std::min(T.Count, 4));
    case sfDay: return Repeated(u'd', T.Count);
    case sfHour: return Repeated(u'h', T.Count);
    // The grid writes minutes as n, leaving m for the month.
    case sfMinute: return Repeated(u'n', T.Count);
    case sfSecond: return Repeated(u's', T.Count);
    case sfElapsedHours: return u"[" + Repeated(u'h', T.Count) + u"]";
    case sfElapsedMinutes: return u"[" + Repeated(u'n', T.Count) + u"]";
    case sfElapsedSeconds: return u"[" + Repeated(u's', T.Count) + u"]";
    case sfSecondFraction: return u"." + Repeated(u'0', T.Count);
    case sfAmPm: return T.Text;
    case sfLiteral: {
      // The date and time separators are the locale's in both languages.
      WideString out, run;
      // A literal is split at '/' and ':', which stay bare; the literal " de/" gives a space, "de"
      // in quotes, then '/'.
      for (char16_t c : T.Text) {
        if (c == u'/' || c == u':') {
          out += Literal(run, kPlainDateLiterals) + c;
          run.clear();
        } else {
          run += c;
        }
      }
      return out + Literal(run, kPlainDateLiterals);
    }
    case sfFill: return u" ";
    case sfPoint: return u".";
    case sfComma: return u",";
    default: Exact = false; return WideString();
  }
}

WideString NumberPartToGrid(const TSheetFormatToken& T, int FillBlanks, bool& Exact) {
  switch (T.Part) {
    case sfDigit:
      if (T.Text == u"?") Exact = false;  // a blank where a digit is missing
      return T.Text == u"?" ? u"#" : T.Text;
    case sfPoint: return u".";
    case sfComma: return u",";
    case sfPercent: return u"%";
    case sfExponent: return T.Text;
    case sfLiteral: return Literal(T.Text, kPlainNumberLiterals);
    // FillBlanks of 3 gives three spaces; a negative count keeps the fill as '*' with its
    // character.
    case sfFill: return FillBlanks >= 0 ? WideString(static_cast<size_t>(FillBlanks), u' ') : u"*" + T.Text;
    default: Exact = false; return WideString();  // fractions, General within a section, dates
  }
}

// ---------------------------------------------------------------- grid to sheet

class TGridDateToExcel {
 public:
  // F is held by reference, so the format must outlive the object; each caller builds and converts
  // in one expression.
  explicit TGridDateToExcel(const WideString& AFormat, int ADepth = 0) : F(AFormat), Depth(ADepth) {}

  WideString Convert() {
    for (I = 0; I < F.size(); ++I) Part();
    return Out;
  }

 private:
  const WideString& F;
  int Depth;
  size_t I = 0;
  WideString Out;

  void Pattern(const AnsiString& Locale) {
    // A nested object converts the locale pattern one level deeper; past two levels nothing is
    // added, which ends recursion.
    if (Depth < kDeepestLocalePattern) Out += TGridDateToExcel(AnsiToWide(Locale), Depth + 1).Convert();
  }

  void Part() {
    const char16_t c = F[I];
    const char16_t l = FormatLetterLower(c);
    const size_t run = SameLetterRun(F, I);
    if (c == u'"' || c == u'\'') {
      const size_t close = std::min(F.find(c, I + 1), F.size());
      Out += Literal(F.substr(I + 1, close - I - 1), u"");
      I = std::min(close, F.size() - 1);
    } else if (c == u'[') {
      // An elapsed part: [n] counts minutes, which the sheet writes [m].
      const size_t close = std::min(F.find(u']', I), F.size() - 1);
      WideString unit = F.substr(I, close - I + 1);
      for (char16_t& u : unit)
        if (FormatLetterLower(u) == u'n') u = u'm';
      Out += unit;
      I = close;
    } else if (c == u'.' && I + 1 < F.size() && (F[I + 1] == u'0' || FormatLetterLower(F[I + 1]) == u'z')) {
      // Fractions of a second; milliseconds are three places.
      const size_t zeros = SameLetterRun(F, I + 1);
      Out += u"." + Repeated(u'0', FormatLetterLower(F[I + 1]) == u'z' ? 3 : static_cast<int>(zeros));
      I += zeros;
    } else if (StartsWithNoCase(F, I, u"am/pm") || StartsWithNoCase(F, I, u"a/p")) {
      const size_t length = StartsWithNoCase(F, I, u"am/pm") ? 5 : 3;
      Out += F.substr(I, length);
      I += length - 1;
    } else if (StartsWithNoCase(F, I, u"ampm")) {
      Out += u"AM/PM";
      I += 3;
    } else if (l == u'n') {
      // Grid minutes become m, at most two: "hh:nn" gives "hh:mm", which Excel reads as minutes
      // because they follow the hours.
      Out += Repeated(u'm', std::min<int>(static_cast<int>(run), 2));
      I += run - 1;
    } else if (l == u'd' && run >= 5) {
      // Five d's name the short date pattern, six or more the long one; this branch must come
      // before the plain d branch below.
      Pattern(run == 5 ? FormatSettings.ShortDateFormat : FormatSettings.LongDateFormat);
      I += run - 1;
    } else if (l == u't') {
      Pattern(run == 1 ? FormatSettings.ShortTimeFormat : FormatSettings.LongTimeFormat);
      I += run - 1;
    } else if (l == u'c') {
      // A c adds the short date pattern, a space and the long time pattern.
      Pattern(FormatSettings.ShortDateFormat);
      Out += u" ";
      Pattern(FormatSettings.LongTimeFormat);
    } else if (l == u'y') {
      Out += run <= 2 ? u"yy" : u"yyyy";
      I += run - 1;
    } else if (l == u'm' || l == u'd' || l == u'h' || l == u's') {
      Out += F.substr(I, run);
      I += run - 1;
    } else if (l == u'z') {
      I += run - 1;  // milliseconds without a point before them have no place in the sheet
    } else if (c == u'/' || c == u':') {
      Out += c;
    } else {
      // Any other character goes through Literal alone, as each such character does in
      // GridNumberToExcel.
      Out += Literal(WideString(1, c), kPlainDateLiterals);
    }
  }
};

WideString GridNumberToExcel(const WideString& F) {
  WideString out;
  for (size_t i = 0; i < F.size(); ++i) {
    const char16_t c = F[i];
    if (c == u'"' || c == u'\'') {
      const size_t close = std::min(F.find(c, i + 1), F.size());
      out += Literal(F.substr(i + 1, close - i - 1), u"");
      i = std::min(close, F.size() - 1);
    } else if (WideString(u"0#.,;%@").find(c) != WideString::npos) {
      out += c;
    } else if (FormatLetterLower(c) == u'e' && i + 1 < F.size() && (F[i + 1] == u'+' || F[i + 1] == u'-')) {
      out += F.substr(i, 2);
      ++i;
    } else {
      out += Literal(WideString(1, c), kPlainNumberLiterals);
    }
  }
  return out;
}
}  // namespace

WideString ExcelFormatToGrid(const WideString& Format, int FillBlanks, bool& Exact) {
  Exact = true;
  const std::vector<TSheetFormatSection> sections = ParseSheetNumberFormat(Format);
  if (sections.size() == 1 && sections[0].Tokens.size() == 1 && sections[0].Has(sfTextValue)) return u"@";
  WideString result;
  bool percent = false;
  for (size_t k = 0; k < sections.size(); ++k) {
    const TSheetFormatSection& section = sections[k];
    // The grid formats numbers only: a section for texts has no place in its format.
    if (section.Has(sfTextValue)) break;
    if (section.Condition != scNone) Exact = false;
    // A percent sign in any section counts: Excel's "0%;(0)" gives "0%;(0)", which ends in ')', so
    // Exact is cleared.
    percent = percent || section.Has(sfPercent);
    if (k > 0) result += u";";
    // A section for which ShowsTime holds and that has no digit placeholder maps through
    // DatePartToGrid, any other through NumberPartToGrid.
    const bool date = section.ShowsTime() && !section.Has(sfDigit);
    for (const TSheetFormatToken& t : section.Tokens)
      result += date ? DatePartToGrid(t, Exact) : NumberPartToGrid(t, FillBlanks, Exact);
  }
  // The grid multiplies by 100 only for a format that ends in its percent sign.
  if (percent && (result.empty() || result.back() != u'%')) Exact = false;
  return result;
}

bool ExcelFormatShowsDate(const WideString& Format) {
  const TSheetFormatSection first = ParseSheetNumberFormat(Format).front();
  return first.ShowsDate() && !first.Has(sfDigit);
}

WideString GridFormatToExcel(const WideString& Format) {
  return IsDateTimeFormat(Format) ? TGridDateToExcel(Format).Convert() : GridNumberToExcel(Format);
}

bool GridFormatShowsDate(const WideString& Format) {
  // The answer comes from the sheet's own parser on the converted format, so both directions judge
  // a date alike.
  return IsDateTimeFormat(Format) && ExcelFormatShowsDate(GridFormatToExcel(Format));
}
