// The display text of a cell: its value through its effective format.
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/DateTimeFormat.h"
#include "grid/model/TabrixErrorValueText.h"
#include "grid/model/TabrixValues.h"
#include "grid/model/ValueConversion.h"
#include "platform/system/DateTime.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextEncoding.h"

namespace {

bool IsNumberType(uint16_t Type) {
  return (Type >= varSmallint && Type <= varDouble) || (Type >= varShortInt && Type <= varInt64);
}

// A text format shows the text in place of every "@"; its double quotes only delimit labels.
WideString ApplyTextFormat(const WideString& Format, const WideString& Text) {
  if (Format.find(u'@') == WideString::npos) return Text;
  WideString result;
  for (char16_t c : Format) {
    if (c == u'"') continue;
    if (c == u'@') {
      result += Text;
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace

WideString TTabrixCell::GetFormat() const {
  WideString own = ReadFFormat();
  if (!own.empty()) return own;
  if (TTabrixColumn* column = ParentColumn()) return InFixedRow() ? column->GetFixedRowsFormat() : column->GetFormat();
  return WideString();
}

WideString TTabrixCell::GetPlainText() const {
  // An empty cell shows nothing in every format.
  return FValue.Type() == varEmpty ? WideString() : PlainTextIn(GetFormat());
}

WideString TTabrixCell::PlainTextIn(const WideString& Format) const {
  const uint16_t type = FValue.Type();
  if (type == varEmpty) return WideString();
  // A failed formula keeps its error message as the value.
  if (ReadFError()) return VarToWideStr(FValue);
  if (type == varNull) return u"Null";
  if (uint32_t code = 0; VarIsError(FValue, code)) return ErrorValueText(code);
  const WideString& format = Format;
  if (!format.empty()) {
    const bool asText = format == u"@";
    // A number under a date or time format is the date-time it counts, as a sheet shows it: a
    // difference of two times is a time.
    if (IsNumberType(type) && !asText && IsDateTimeFormat(format))
      return FormatDateTimeWithElapsed(format, FValue.AsDouble());
    if (IsNumberType(type)) return asText ? FValue.AsWideString() : FormatFloatWithPercent(format, FValue.AsDouble());
    if (type == varCurrency) return asText ? FValue.AsWideString() : FormatCurrWithPercent(format, FValue.AsCurrency());
    if (type == varDate) return asText ? FValue.AsWideString() : FormatDateTimeWithElapsed(format, FValue.AsDateTime());
    if (type == varOleStr || type == varString) {
      const bool rich = GetGrid()->GetRTFMode();
      return ApplyTextFormat(format,
                             rich ? GetGrid()->RichTextToPlainText(FValue.AsAnsiString()) : FValue.AsWideString());
    }
  }
  if (type == varBoolean) return FValue.AsBoolean() ? u"TRUE" : u"FALSE";
  if (type == varCurrency) {
    return AnsiToWide(CurrToStrF(FValue.AsCurrency(), ffCurrency, FormatSettings.CurrencyDecimals));
  }
  try {
    // In rich-text mode values hold RTF source; what shows is the text it carries.
    if (GetGrid()->GetRTFMode()) return GetGrid()->RichTextToPlainText(WideToAnsi(FValue.AsWideString()));
    return FValue.AsWideString();
  } catch (...) {
    return u"?";
  }
}

// A number or a text without a format, the usual cell, shows as its value reads.
bool TTabrixCell::ShowsAsItReads(const WideString& Format) const {
  const uint16_t type = FValue.Type();
  return Format.empty() && (IsNumberType(type) || type == varOleStr || type == varString) && !ReadFError() &&
         !GetGrid()->GetRTFMode();
}

bool TTabrixCell::ShowsNumberAsItReads(const WideString& Format) const {
  return IsNumberType(FValue.Type()) && ShowsAsItReads(Format);
}

void TTabrixCell::PlainTextInto(const WideString& Format, WideString& Text) const {
  if (ShowsAsItReads(Format)) {
    FValue.AsWideStringInto(Text);
  } else {
    Text = PlainTextIn(Format);
  }
}

AnsiString TTabrixCell::GetRTF() const {
  if (VarIsStr(FValue)) return FValue.AsAnsiString();
  return WideToAnsi(GetPlainText());
}
