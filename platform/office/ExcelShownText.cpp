#include "platform/office/ExcelShownText.h"

#include <algorithm>

#include "platform/office/ExcelSheet.h"
#include "platform/system/DateTime.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextEncoding.h"

namespace {
bool IsGeneral(const WideString& Format) {
  AnsiString lower = WideToAnsi(Format);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.empty() || lower == "general";
}

// Excel's padding and colour codes have no place in a plain text; quoted literals stay as they are.
AnsiString PlainFormat(const WideString& Format) {
  AnsiString text = WideToAnsi(PortableNumberFormat(Format)), result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"' || text[i] == '\'') {
      size_t close = std::min(text.find(text[i], i + 1), text.size() - 1);
      result.append(text, i, close - i + 1);
      i = close;
    } else if (text[i] == '_' || text[i] == '*') {
      if (i + 1 < text.size()) ++i;
      result += ' ';
    } else if (text[i] == '[') {
      size_t close = text.find(']', i);
      i = close == AnsiString::npos ? text.size() : close;
    } else
      result += text[i];
  }
  return result;
}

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
  const WideString format = PortableNumberFormat(NumberFormat);
  bool datePart = false;
  char16_t quote = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char16_t c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
      continue;
    }
    // The first section decides.
    if (c == u';') break;
    if (c == u'[') {
      // Colours and conditions say nothing; elapsed hours, minutes or seconds ([h], [mm]) are a time.
      const size_t close = std::min(format.find(u']', i), format.size());
      const WideString code = format.substr(i + 1, close - i - 1);
      if (!code.empty() && WideString(u"hHmMsS").find(code[0]) != WideString::npos &&
          code.find_first_not_of(code[0]) == WideString::npos) {
        datePart = true;
      }
      i = close;
      continue;
    }
    if (c == u'0' || c == u'#' || c == u'?' || c == u'@') return false;
    char16_t l = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u's') datePart = true;
  }
  return datePart;
}

WideString ExcelShownText(const Variant& Value, const WideString& NumberFormat) {
  switch (Value.Type()) {
    case varEmpty:
    case varNull: return WideString();
    case varBoolean: return Value.AsBoolean() ? u"TRUE" : u"FALSE";
    case varOleStr:
    case varString: return Value.AsWideString();
    case varError: return ExcelErrorText(Value.ErrorCode());
    default: break;
  }
  double number = Value.AsDouble();
  if (IsGeneral(NumberFormat) || NumberFormat == u"@") return AnsiToWide(FloatToStr(number));
  AnsiString format = PlainFormat(NumberFormat);
  if (IsExcelDateFormat(NumberFormat))
    return AnsiToWide(FormatDateTime(format, number < xl::LeapDaySerial ? number + 1 : number));
  if (!format.empty() && format.back() == '%') number *= 100;
  return AnsiToWide(FormatFloat(format, number));
}
