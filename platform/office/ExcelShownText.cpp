#include "platform/office/ExcelShownText.h"

#include <algorithm>

#include "platform/office/ExcelNumberFormat.h"
#include "platform/office/ExcelSectionText.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextEncoding.h"

namespace {
// The seven error values a sheet knows, by code and text.
struct TErrorName {
  uint32_t Code;
  const char16_t* Text;
};
constexpr TErrorName ErrorNames[] = {{0x800A07D0, u"#NULL!"}, {0x800A07D7, u"#DIV/0!"}, {0x800A07DF, u"#VALUE!"},
                                     {0x800A07E7, u"#REF!"},  {0x800A07ED, u"#NAME?"},  {0x800A07F4, u"#NUM!"},
                                     {0x800A07FA, u"#N/A"}};
constexpr uint32_t ErrorValueCode = 0x800A07DF;
}  // namespace

WideString ExcelErrorText(uint32_t Code) {
  for (const TErrorName& name : ErrorNames)
    if (name.Code == Code) return name.Text;
  return WideString();
}

Variant ExcelErrorValue(const WideString& Text) {
  for (const TErrorName& name : ErrorNames)
    if (Text == name.Text) return Variant::FromError(name.Code);
  return Variant::FromError(ErrorValueCode);
}

WideString QuoteEscapedLiterals(const WideString& NumberFormat) {
  WideString result, run;
  auto endRun = [&] {
    if (!run.empty()) result += u'"' + run + u'"';
    run.clear();
  };
  bool quoted = false;
  for (size_t i = 0; i < NumberFormat.size(); ++i) {
    const char16_t c = NumberFormat[i];
    if (!quoted && c == u'\\') {
      if (i + 1 == NumberFormat.size()) break;
      const char16_t escaped = NumberFormat[++i];
      // A double quote cannot stand inside double quotes: it gets single ones.
      if (escaped == u'"') {
        endRun();
        result += u"'\"'";
      } else
        run += escaped;
      continue;
    }
    endRun();
    if (c == u'"') quoted = !quoted;
    result += c;
  }
  endRun();
  return result;
}

WideString PortableNumberFormat(const WideString& NumberFormat) {
  const WideString format = QuoteEscapedLiterals(NumberFormat);
  WideString result;
  size_t lastSection = WideString::npos;  // where the last section's ";" went in Result
  bool lastShowsText = false;
  for (size_t i = 0; i < format.size(); ++i) {
    const char16_t c = format[i];
    if (c == u'"' || c == u'\'') {
      const size_t close = std::min(format.find(c, i + 1), format.size() - 1);
      result.append(format, i, close - i + 1);
      i = close;
    } else if (c == u'[' && i + 1 < format.size() && format[i + 1] == u'$') {
      // [$-409] names a locale only; [$€-407] shows its symbol.
      const size_t close = std::min(format.find(u']', i), format.size());
      const WideString symbol = format.substr(i + 2, std::min(format.find(u'-', i), close) - i - 2);
      if (!symbol.empty()) result += u'"' + symbol + u'"';
      i = close;
    } else {
      if (c == u';') {
        lastSection = result.size();
        lastShowsText = false;
      }
      if (c == u'@') lastShowsText = true;
      result += c;
    }
  }
  // The section for texts never shows a number or a date.
  if (lastSection != WideString::npos && lastShowsText) result.erase(lastSection);
  return result;
}

bool IsExcelDateFormat(const WideString& NumberFormat) {
  const TSheetFormatSection first = ParseSheetNumberFormat(NumberFormat).front();
  return first.ShowsTime() && !first.Has(sfDigit) && !first.Has(sfGeneral);
}

namespace {
bool Meets(const TSheetFormatSection& Section, double Value) {
  switch (Section.Condition) {
    case scLess: return Value < Section.Operand;
    case scLessEqual: return Value <= Section.Operand;
    case scEqual: return Value == Section.Operand;
    case scNotEqual: return Value != Section.Operand;
    case scGreaterEqual: return Value >= Section.Operand;
    case scGreater: return Value > Section.Operand;
    default: return true;
  }
}

// The section a number shows in, and whether it writes the number's minus sign itself: with
// sections for positive, negative and zero values the negative one writes its own.
size_t SectionFor(const std::vector<TSheetFormatSection>& Sections, double Value, bool& Signed) {
  size_t numberSections = Sections.size();
  while (numberSections > 1 && Sections[numberSections - 1].Has(sfTextValue)) --numberSections;
  Signed = true;
  if (Sections[0].Condition != scNone) {
    if (Meets(Sections[0], Value)) return 0;
    if (numberSections > 1 && Meets(Sections[1], Value)) return 1;
    return numberSections > 2 ? 2 : 0;
  }
  if (Value < 0 && numberSections > 1) {
    Signed = false;
    return 1;
  }
  return Value == 0 && numberSections > 2 ? 2 : 0;
}

// A text under the format's section for texts ("@" standing for the text).
WideString TextInFormat(const std::vector<TSheetFormatSection>& Sections, const WideString& Text) {
  const TSheetFormatSection& last = Sections.back();
  if (!last.Has(sfTextValue)) return Text;
  WideString out;
  for (const TSheetFormatToken& t : last.Tokens)
    out += t.Part == sfTextValue ? Text : t.Part == sfLiteral ? t.Text : u"";
  return out;
}
}  // namespace

WideString ExcelShownText(const Variant& Value, const WideString& NumberFormat) {
  switch (Value.Type()) {
    case varEmpty:
    case varNull: return WideString();
    case varBoolean: return Value.AsBoolean() ? u"TRUE" : u"FALSE";
    case varError: return ExcelErrorText(Value.ErrorCode());
    default: break;
  }
  const std::vector<TSheetFormatSection> sections = ParseSheetNumberFormat(NumberFormat);
  if (Value.Type() == varOleStr || Value.Type() == varString) return TextInFormat(sections, Value.AsWideString());
  const double number = Value.AsDouble();
  bool isSigned = true;
  const TSheetFormatSection& section = sections[SectionFor(sections, number, isSigned)];
  // A number in a format for texts shows as the general format shows it.
  if (section.Has(sfTextValue)) return AnsiToWide(FloatToStr(number));
  if (section.ShowsTime() && !section.Has(sfDigit)) return SheetDateText(section, number, isSigned);
  return SheetNumberText(section, number, isSigned);
}
