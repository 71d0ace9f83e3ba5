#include "platform/office/ExcelShownText.h"

#include "platform/system/DateTime.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextEncoding.h"

namespace {
bool IsGeneral(const WideString& Format) {
  AnsiString Lower = WideToAnsi(Format);
  for (char& C : Lower) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return Lower.empty() || Lower == "general";
}

// Excel's padding and colour codes have no place in a plain text.
AnsiString PlainFormat(const WideString& Format) {
  AnsiString Text = WideToAnsi(Format), Result;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '_' || Text[I] == '*') {
      if (I + 1 < Text.size()) ++I;
      Result += ' ';
    } else if (Text[I] == '[') {
      size_t Close = Text.find(']', I);
      I = Close == AnsiString::npos ? Text.size() : Close;
    } else
      Result += Text[I];
  }
  return Result;
}
}  // namespace

bool IsExcelDateFormat(const WideString& NumberFormat) {
  bool Quoted = false, DatePart = false;
  for (char16_t C : NumberFormat) {
    if (C == u'"') Quoted = !Quoted;
    if (Quoted) continue;
    if (C == u'0' || C == u'#' || C == u'?' || C == u'@') return false;
    char16_t L = C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C + 32) : C;
    if (L == u'd' || L == u'm' || L == u'y' || L == u'h' || L == u's') DatePart = true;
  }
  return DatePart;
}

WideString ExcelShownText(const Variant& Value, const WideString& NumberFormat) {
  switch (Value.Type()) {
    case varEmpty:
    case varNull:
      return WideString();
    case varBoolean:
      return Value.AsBoolean() ? u"TRUE" : u"FALSE";
    case varOleStr:
    case varString:
      return Value.AsWideString();
    default:
      break;
  }
  double Number = Value.AsDouble();
  if (IsGeneral(NumberFormat) || NumberFormat == u"@") return AnsiToWide(FloatToStr(Number));
  AnsiString Format = PlainFormat(NumberFormat);
  if (IsExcelDateFormat(NumberFormat)) return AnsiToWide(FormatDateTime(Format, Number < 60 ? Number + 1 : Number));
  if (!Format.empty() && Format.back() == '%') Number *= 100;
  return AnsiToWide(FormatFloat(Format, Number));
}
