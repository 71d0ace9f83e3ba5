/*
 * Parses a spreadsheet number-format string into up to four ";"-separated sections of tokens.
 * ParseSheetNumberFormat runs one TSectionReader per section. All readers share a single position
 * by reference, so each one starts after the previous ";". ReadOne sorts each character into
 * quoted text, escapes, bracket codes (elapsed time, currency, conditions), digit placeholders or
 * date letters, and merges adjacent literals. After a section ends, MinutesFromMonths turns some
 * months into minutes, and the TSheetFormatSection queries then inspect the finished tokens.
 */
#include "platform/office/ExcelNumberFormat.h"

#include <algorithm>
#include <cstdlib>

#include "platform/system/FormatLetters.h"
#include "platform/system/TextEncoding.h"

namespace {
// A part counts as date or time when its enum value lies between sfYear and sfAmPm, so this
// depends on the declaration order of TSheetFormatPart.
bool IsDatePart(TSheetFormatPart Part) { return Part >= sfYear && Part <= sfAmPm; }

class TSectionReader {
 public:
  TSectionReader(const WideString& Format, size_t& At) : F(Format), I(At) {}

  // Reads up to the section's ";" (which it passes) or the end.
  TSheetFormatSection Read() {
    for (; I < F.size(); ++I) {
      const char16_t c = F[I];
      // A ";" inside quotes never reaches this point, because ReadOne consumes the whole quoted
      // run.
      if (c == u';') {
        ++I;
        break;
      }
      ReadOne(c);
    }
    // This runs once the section is complete, so an "m" can be judged by what follows it, as in
    // "mm:ss".
    MinutesFromMonths();
    return std::move(S);
  }

 private:
  const WideString& F;
  size_t& I;
  TSheetFormatSection S;

  void Add(TSheetFormatPart Part, WideString Text = WideString(), int Count = 1) {
    S.Tokens.push_back({Part, std::move(Text), Count});
  }
  void Literal(const WideString& Text) {
    // Adjacent literal characters share one token: "a" then "b" give a single "ab".
    if (!S.Tokens.empty() && S.Tokens.back().Part == sfLiteral)
      S.Tokens.back().Text += Text;
    else
      Add(sfLiteral, Text);
  }
  bool AfterSeconds() const {
    // Only literals are stepped back over. In "ss.0" the seconds are found, so the result is true;
    // in "0.0" a digit comes first, so it is false.
    for (auto t = S.Tokens.rbegin(); t != S.Tokens.rend(); ++t) {
      if (t->Part == sfSecond || t->Part == sfElapsedSeconds) return true;
      if (t->Part != sfLiteral) return false;
    }
    return false;
  }

  void ReadOne(char16_t c) {
    const char16_t l = FormatLetterLower(c);
    if (c == u'"') {
      const size_t close = std::min(F.find(u'"', I + 1), F.size());
      Literal(F.substr(I + 1, close - I - 1));
      I = close;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      // A trailing backslash, underscore or asterisk with nothing after it is dropped.
      if (I + 1 >= F.size()) return;
      ++I;
      if (c == u'\\')
        Literal(WideString(1, F[I]));
      else if (c == u'_')
        Literal(u" ");  // as wide as the character: one blank in a text
      else
        Add(sfFill, WideString(1, F[I]));
    } else if (c == u'[') {
      Bracket();
    } else if (c == u'0' || c == u'#' || c == u'?') {
      // Each "0" after a seconds fraction lengthens it: "ss.00" ends with a fraction of count 2.
      if (c == u'0' && !S.Tokens.empty() && S.Tokens.back().Part == sfSecondFraction)
        ++S.Tokens.back().Count;
      else
        Add(sfDigit, WideString(1, c));
    } else if (c == u'.') {
      if (I + 1 < F.size() && F[I + 1] == u'0' && AfterSeconds())
        Add(sfSecondFraction, u".", 0);
      else
        Add(sfPoint);
    } else if (c == u',') {
      Add(sfComma);
    } else if (c == u'%') {
      Add(sfPercent);
    } else if (c == u'@') {
      Add(sfTextValue);
    } else if (l == u'e' && I + 1 < F.size() && (F[I + 1] == u'+' || F[I + 1] == u'-')) {
      // Only "E" or "e" followed by a sign is an exponent. A bare "e" falls through to the literal
      // case.
      Add(sfExponent, F.substr(I, 2));
      ++I;
    } else if (c == u'/' && !S.Tokens.empty() && S.Tokens.back().Part == sfDigit) {
      Add(sfFractionBar);
    } else if (StartsWithNoCase(F, I, u"general")) {
      Add(sfGeneral);
      I += 6;
    } else if (StartsWithNoCase(F, I, u"am/pm") || StartsWithNoCase(F, I, u"a/p")) {
      const size_t length = StartsWithNoCase(F, I, u"am/pm") ? 5 : 3;
      Add(sfAmPm, F.substr(I, length));
      I += length - 1;
    } else if (l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u's') {
      DateRun(l);
    } else {
      Literal(WideString(1, c));
    }
  }

  void DateRun(char16_t Letter) {
    const int count = static_cast<int>(SameLetterRun(F, I));
    I += count - 1;
    switch (Letter) {
      // "y" and "yy" give 2, and any longer run gives 4. Months are capped at 5, days at 4, and
      // hours and seconds at 2.
      case u'y': return Add(sfYear, WideString(), count <= 2 ? 2 : 4);
      case u'm': return Add(sfMonth, WideString(), std::min(count, 5));
      case u'd': return Add(sfDay, WideString(), std::min(count, 4));
      case u'h': return Add(sfHour, WideString(), std::min(count, 2));
      default: return Add(sfSecond, WideString(), std::min(count, 2));
    }
  }

  void Bracket() {
    const size_t close = F.find(u']', I);
    if (close == WideString::npos) {
      // Without a closing "]", the rest of the format is dropped and the section ends.
      I = F.size();
      return;
    }
    const WideString code = F.substr(I + 1, close - I - 1);
    I = close;
    if (code.empty()) return;
    const char16_t first = FormatLetterLower(code[0]);
    // "[hh]" becomes elapsed hours with count 2, while "[h:mm]" mixes letters and falls through.
    if (code.find_first_not_of(code[0]) == WideString::npos && (first == u'h' || first == u'm' || first == u's')) {
      const TSheetFormatPart part = first == u'h'   ? sfElapsedHours
                                    : first == u'm' ? sfElapsedMinutes
                                                    : sfElapsedSeconds;
      return Add(part, WideString(), static_cast<int>(code.size()));
    }
    if (code[0] == u'$') {
      // [$€-407] shows its symbol; [$-409] names a locale only.
      const WideString symbol =
          code.substr(1, code.find(u'-') == WideString::npos ? WideString::npos : code.find(u'-') - 1);
      if (!symbol.empty()) Literal(symbol);
      return;
    }
    if (code[0] == u'<' || code[0] == u'>' || code[0] == u'=') Condition(code);
    // Anything else names a colour.
  }

  void Condition(const WideString& Code) {
    static const struct {
      const char16_t* Text;
      TSheetCondition Condition;
    } operators[] = {{u"<=", scLessEqual}, {u">=", scGreaterEqual}, {u"<>", scNotEqual},
                     {u"<", scLess},       {u">", scGreater},       {u"=", scEqual}};
    for (const auto& op : operators) {
      const WideString text(op.Text);
      if (Code.compare(0, text.size(), text) != 0) continue;
      S.Condition = op.Condition;
      // Text that is not a number gives 0 from strtod.
      S.Operand = std::strtod(WideToAnsi(Code.substr(text.size())).c_str(), nullptr);
      return;
    }
  }

  // An "m" right after an hour or right before seconds counts minutes, not months.
  void MinutesFromMonths() {
    std::vector<TSheetFormatToken*> parts;
    for (TSheetFormatToken& t : S.Tokens)
      if (IsDatePart(t.Part) && t.Part != sfAmPm && t.Part != sfSecondFraction) parts.push_back(&t);
    for (size_t k = 0; k < parts.size(); ++k) {
      TSheetFormatToken& t = *parts[k];
      // A run of three or more m letters is a month name and is never turned into minutes.
      if (t.Part != sfMonth || t.Count > 2) continue;
      // Only date parts are neighbours here, so the literal ":" in "h:mm" does not stop the minute
      // from being found.
      const bool afterHour = k > 0 && (parts[k - 1]->Part == sfHour || parts[k - 1]->Part == sfElapsedHours);
      const bool beforeSeconds =
          k + 1 < parts.size() && (parts[k + 1]->Part == sfSecond || parts[k + 1]->Part == sfElapsedSeconds);
      if (afterHour || beforeSeconds) t.Part = sfMinute;
    }
  }
};
}  // namespace

bool TSheetFormatSection::Has(TSheetFormatPart Part) const {
  return std::any_of(Tokens.begin(), Tokens.end(), [Part](const TSheetFormatToken& T) { return T.Part == Part; });
}

bool TSheetFormatSection::ShowsDate() const { return Has(sfYear) || Has(sfMonth) || Has(sfDay); }

bool TSheetFormatSection::ShowsTime() const {
  return std::any_of(Tokens.begin(), Tokens.end(), [](const TSheetFormatToken& T) { return IsDatePart(T.Part); });
}

bool TSheetFormatSection::HasElapsed() const {
  return Has(sfElapsedHours) || Has(sfElapsedMinutes) || Has(sfElapsedSeconds);
}

std::vector<TSheetFormatSection> ParseSheetNumberFormat(const WideString& Format) {
  std::vector<TSheetFormatSection> sections;
  size_t at = 0;
  do {
    sections.push_back(TSectionReader(Format, at).Read());
  } while (at < Format.size() && sections.size() < 4);
  // An empty format yields one section holding General.
  if (Format.empty()) sections.front().Tokens.push_back({sfGeneral, WideString(), 1});
  // A format that ends in ";" has an empty section after it.
  if (!Format.empty() && Format.back() == u';' && sections.size() < 4) sections.emplace_back();
  return sections;
}
