#include "platform/office/ExcelShownText.h"

#include <algorithm>

#include "platform/system/DateTime.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextEncoding.h"

namespace {
bool IsGeneral(const WideString& Format) {
  AnsiString Lower = WideToAnsi(Format);
  for (char& C : Lower) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return Lower.empty() || Lower == "general";
}

// Excel's padding and colour codes have no place in a plain text; quoted literals stay as they are.
AnsiString PlainFormat(const WideString& Format) {
  AnsiString Text = WideToAnsi(PortableNumberFormat(Format)), Result;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '"' || Text[I] == '\'') {
      size_t Close = std::min(Text.find(Text[I], I + 1), Text.size() - 1);
      Result.append(Text, I, Close - I + 1);
      I = Close;
    } else if (Text[I] == '_' || Text[I] == '*') {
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
  for (const TErrorName& Name : ErrorNames)
    if (Name.Code == Code) return Name.Text;
  return WideString();
}

Variant ExcelErrorValue(const WideString& Text) {
  for (const TErrorName& Name : ErrorNames)
    if (Text == Name.Text) return Variant::FromError(Name.Code);
  return Variant::FromError(ErrorValueCode);
}

WideString QuoteEscapedLiterals(const WideString& NumberFormat) {
  WideString Result, Run;
  auto EndRun = [&] {
    if (!Run.empty()) Result += u'"' + Run + u'"';
    Run.clear();
  };
  bool Quoted = false;
  for (size_t I = 0; I < NumberFormat.size(); ++I) {
    const char16_t C = NumberFormat[I];
    if (!Quoted && C == u'\\') {
      if (I + 1 == NumberFormat.size()) break;
      const char16_t Escaped = NumberFormat[++I];
      // A double quote cannot stand inside double quotes: it gets single ones.
      if (Escaped == u'"') {
        EndRun();
        Result += u"'\"'";
      } else
        Run += Escaped;
      continue;
    }
    EndRun();
    if (C == u'"') Quoted = !Quoted;
    Result += C;
  }
  EndRun();
  return Result;
}

WideString PortableNumberFormat(const WideString& NumberFormat) {
  const WideString Format = QuoteEscapedLiterals(NumberFormat);
  WideString Result;
  size_t LastSection = WideString::npos;  // where the last section's ";" went in Result
  bool LastShowsText = false;
  for (size_t I = 0; I < Format.size(); ++I) {
    const char16_t C = Format[I];
    if (C == u'"' || C == u'\'') {
      const size_t Close = std::min(Format.find(C, I + 1), Format.size() - 1);
      Result.append(Format, I, Close - I + 1);
      I = Close;
    } else if (C == u'[' && I + 1 < Format.size() && Format[I + 1] == u'$') {
      // [$-409] names a locale only; [$€-407] shows its symbol.
      const size_t Close = std::min(Format.find(u']', I), Format.size());
      const WideString Symbol = Format.substr(I + 2, std::min(Format.find(u'-', I), Close) - I - 2);
      if (!Symbol.empty()) Result += u'"' + Symbol + u'"';
      I = Close;
    } else {
      if (C == u';') {
        LastSection = Result.size();
        LastShowsText = false;
      }
      if (C == u'@') LastShowsText = true;
      Result += C;
    }
  }
  // The section for texts never shows a number or a date.
  if (LastSection != WideString::npos && LastShowsText) Result.erase(LastSection);
  return Result;
}

bool IsExcelDateFormat(const WideString& NumberFormat) {
  const WideString Format = PortableNumberFormat(NumberFormat);
  bool DatePart = false;
  char16_t Quote = 0;
  for (size_t I = 0; I < Format.size(); ++I) {
    const char16_t C = Format[I];
    if (Quote) {
      if (C == Quote) Quote = 0;
      continue;
    }
    if (C == u'"' || C == u'\'') {
      Quote = C;
      continue;
    }
    // The first section decides.
    if (C == u';') break;
    if (C == u'[') {
      // Colours and conditions say nothing; elapsed hours, minutes or seconds ([h], [mm]) are a time.
      const size_t Close = std::min(Format.find(u']', I), Format.size());
      const WideString Code = Format.substr(I + 1, Close - I - 1);
      if (!Code.empty() && WideString(u"hHmMsS").find(Code[0]) != WideString::npos &&
          Code.find_first_not_of(Code[0]) == WideString::npos) {
        DatePart = true;
      }
      I = Close;
      continue;
    }
    if (C == u'0' || C == u'#' || C == u'?' || C == u'@') return false;
    char16_t L = C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C + 32) : C;
    if (L == u'd' || L == u'm' || L == u'y' || L == u'h' || L == u's') DatePart = true;
  }
  return DatePart;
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
  double Number = Value.AsDouble();
  if (IsGeneral(NumberFormat) || NumberFormat == u"@") return AnsiToWide(FloatToStr(Number));
  AnsiString Format = PlainFormat(NumberFormat);
  if (IsExcelDateFormat(NumberFormat)) return AnsiToWide(FormatDateTime(Format, Number < 60 ? Number + 1 : Number));
  if (!Format.empty() && Format.back() == '%') Number *= 100;
  return AnsiToWide(FormatFloat(Format, Number));
}
