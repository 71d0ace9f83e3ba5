#include "grid/exchange/ini/SettingsValueText.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "grid/exchange/ini/SettingsLineBreaks.h"
#include "grid/model/TabrixErrorValueText.h"
#include "grid/model/TabrixValues.h"
#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr unsigned kHexDigitMask = 0xFu;

template <class T>
T CheckedInteger(const Variant& Value, uint16_t VarType) {
  const int64_t n = Value.AsInt64();
  if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) {
    throw EVariantOverflowError("Overflow while converting variant of type (" + VarTypeName(Value.Type()) +
                                ") into type (" + VarTypeName(VarType) + ")");
  }
  return static_cast<T>(n);
}

// A double by the fewest digits, from the class library's 15 on, that read back as the same
// value: 15 digits lose the last bits of some (0.1 + 0.2).
AnsiString DoubleText(double Value) {
  AnsiString text;
  for (int digits = std::numeric_limits<double>::digits10; digits <= std::numeric_limits<double>::max_digits10;
       ++digits) {
    text = FloatToStrF(Value, ffGeneral, digits, 0);
    double back = 0;
    if (TryStrToFloat(text, back) && back == Value) break;
  }
  return text;
}

// An error value's text: its spreadsheet name, or its code where it has none.
WideString ErrorText(uint32_t Code) {
  const WideString name = ErrorValueText(Code);
  return name.empty() ? AnsiToWide(std::to_string(Code)) : name;
}

// A date by its text where that reads back as the same date, else by its number, which does: the
// text holds whole seconds, so a time with fractions of a second (a chip time) goes as a number.
WideString DateText(const Variant& Value) {
  const WideString text = VarToWideStr(Value);
  try {
    if (VariantAsType(Variant(text), varDate).RawDouble() == Value.RawDouble()) return text;
  } catch (const Exception&) {
    // A text that does not read back as a date goes as the number, as one that reads back another.
  }
  return AnsiToWide(DoubleText(Value.RawDouble()));
}

// The value's text by the wide conversion.
WideString WideValueText(const Variant& Value) {
  if (uint32_t code = 0; VarIsError(Value, code)) return ErrorText(code);
  if (Value.Type() == varDouble) return AnsiToWide(DoubleText(Value.RawDouble()));
  if (Value.Type() == varDate) return DateText(Value);
  return VarToWideStr(Value);
}

// 8-bit text in UTF-8: text that is not UTF-8 already is Windows-1252, as its wide form reads it.
AnsiString Utf8Text(const AnsiString& Text) { return IsValidUtf8(Text) ? Text : WideToAnsi(AnsiToWide(Text)); }

// The UTF-8 of the value's wide text, made without the wide detour where the value is 8-bit text
// already: strings, doubles and whole numbers.
AnsiString Utf8ValueText(const Variant& Value) {
  if (Value.Type() == varString) return Utf8Text(Value.AsAnsiString());
  if (Value.Type() == varDouble) return Utf8Text(DoubleText(Value.RawDouble()));
  if (VarTypeIsInteger(Value.Type())) return Value.AsAnsiString();
  return WideToAnsi(WideValueText(Value));
}

// The type digits of a typed value text, strictly hexadecimal: anything but three digits goes to
// the strict conversion, which raises for what it refuses.
uint16_t TypeCode(std::string_view Digits) {
  unsigned code = 0;
  const char* const last = Digits.data() + Digits.size();
  const auto [end, error] = std::from_chars(Digits.data(), last, code, 16);
  if (Digits.size() == 3 && end == last && error == std::errc()) return static_cast<uint16_t>(code);
  return static_cast<uint16_t>(StrToInt("$" + AnsiString(Digits)));
}

// Whole numbers and most doubles as the writer writes them: a "-", digits, and for a double a
// point and digits. The lenient reading that the conversion goes through reads such a text as the
// number it spells (when the locale's point is "." and its currency sign holds none of these
// characters), so it is read at once; anything else takes the conversion.
bool ReadPlainNumber(const WideString& Text, uint16_t Type, Variant& Value) {
  if ((Type != varInteger && Type != varDouble) || FormatSettings.DecimalSeparator != '.') return false;
  if (FormatSettings.CurrencyString.find_first_of("0123456789.-") != AnsiString::npos) return false;
  std::string plain;
  size_t i = Text.size() > 0 && Text[0] == u'-' ? 1 : 0;
  const auto digitsFrom = [&](size_t From) {
    size_t end = From;
    while (end < Text.size() && Text[end] >= u'0' && Text[end] <= u'9') ++end;
    return end - From;
  };
  const size_t whole = digitsFrom(i);
  size_t fraction = 0;
  if (i + whole < Text.size() && Text[i + whole] == u'.' && Type == varDouble) fraction = digitsFrom(i + whole + 1) + 1;
  if (whole == 0 || i + whole + fraction != Text.size() || fraction == 1) return false;
  if (Type == varInteger && whole > 9) return false;
  for (char16_t c : Text) plain += static_cast<char>(c);
  double number = 0;
  if (!PlainTextToDouble(plain, number)) return false;
  Value = Type == varInteger ? Variant(static_cast<int>(number)) : Variant(number);
  return true;
}

Variant ErrorFromText(const WideString& Text) {
  for (uint32_t code : {kErrorNull, kErrorDiv0, kErrorValue, kErrorRef, kErrorName, kErrorNum, kErrorNA}) {
    if (Text == ErrorValueText(code)) return ErrorValue(code);
  }
  int64_t code = 0;
  if (!TryStrToInt64(WideToAnsi(Text), code) || code < 0 || code > UINT32_MAX) RaiseVarCastError(varOleStr, varError);
  return ErrorValue(static_cast<uint32_t>(code));
}
}  // namespace

AnsiString TypedValueText(const Variant& Value, const AnsiString& Tag) {
  // A date beyond years 1 to 9999 has no date text that reads back: it goes as its number.
  if (Value.Type() == varDate && !IsWithinCalendar(Value.RawDouble()))
    return TypedValueText(Variant(Value.RawDouble()), Tag);
  // The type code in three upper-case hexadecimal digits.
  const unsigned type = static_cast<unsigned>(Value.Type()) & 0xFFFu;
  AnsiString text{kHexDigits[type >> 8], kHexDigits[(type >> 4) & kHexDigitMask], kHexDigits[type & kHexDigitMask]};
  if (!IsAsciiText(Tag)) return text + WideToAnsi(EncodeLineBreaks(WideValueText(Value), AnsiToWide(Tag), true));
  // An ASCII tag and the codes meet only ASCII characters, which UTF-8 keeps byte for byte, so
  // coding the UTF-8 gives the UTF-8 of the coded wide text.
  const AnsiString value = Utf8ValueText(Value);
  if (NeedsNoLineBreakCodes(value, Tag)) return text + value;
  return text + EncodeLineBreaks(value, Tag, true);
}

Variant TypedValueFromText(std::string_view Text, const WideString& Tag, bool KeepStrings) {
  const uint16_t type = TypeCode(Text.substr(0, 3));
  const WideString value = DecodeLineBreaks(AnsiToWide(Text.substr(std::min<size_t>(Text.size(), 3))), Tag, true);
  if (KeepStrings && (type == varOleStr || type == varString)) return Variant(value);
  if (type == varError) return ErrorFromText(value);
  if (Variant number; ReadPlainNumber(value, type, number)) return number;
  // A date that its text would not give exactly is written as its number.
  if (double number = 0; type == varDate && TryStrToFloat(WideToAnsi(value), number)) return VarFromDateTime(number);
  return VariantAsType(Variant(value), type);
}

Variant VariantAsType(const Variant& Value, uint16_t VarType) {
  switch (VarType) {
    case varEmpty: return Unassigned;
    case varNull: return Variant::Null();
    case varSmallint: return Variant(CheckedInteger<int16_t>(Value, VarType));
    case varInteger: return Variant(Value.AsInteger());
    case varSingle: return Variant(static_cast<float>(Value.AsDouble()));
    case varDouble: return Variant(Value.AsDouble());
    case varCurrency: return Variant(Value.AsCurrency());
    case varDate: return VarFromDateTime(Value.AsDateTime());
    case varOleStr: return Variant(Value.AsWideString());
    case varBoolean: return Variant(Value.AsBoolean());
    case varShortInt: return Variant(CheckedInteger<int8_t>(Value, VarType));
    case varByte: return Variant(CheckedInteger<uint8_t>(Value, VarType));
    case varWord: return Variant(CheckedInteger<uint16_t>(Value, VarType));
    case varLongWord: return Variant(CheckedInteger<uint32_t>(Value, VarType));
    case varInt64: return Variant(static_cast<long long>(Value.AsInt64()));
    case varString: return Variant(Value.AsAnsiString());
    default: RaiseVarCastError(Value.Type(), VarType);
  }
}

int32_t TLenientNumberReader::Next() {
  size_t i = 0;
  while (i < FLine.size() && FLine[i] == ' ') ++i;
  bool negative = false;
  int base = 10;
  if (i < FLine.size() && (FLine[i] == '-' || FLine[i] == '+')) {
    negative = FLine[i] == '-';
    ++i;
  }
  if (i < FLine.size() && FLine[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < FLine.size() && FLine[i] == '0' && (FLine[i + 1] == 'x' || FLine[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  uint32_t value = 0;
  for (; i < FLine.size(); ++i) {
    const char c = FLine[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) break;
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  if (i == FLine.size()) return static_cast<int32_t>(negative ? 0u - value : value);
  FLine.remove_prefix(i + 1);
  // A number ended by a separator comes back without its sign, as the class library's reading
  // that this text was first written for did; keys are never negative.
  return static_cast<int32_t>(value);
}

AnsiString HexBytes(const AnsiString& Bytes) {
  AnsiString text;
  text.reserve(Bytes.size() * 2);
  for (unsigned char b : Bytes) {
    text += kHexDigits[b >> 4];
    text += kHexDigits[b & kHexDigitMask];
  }
  return text;
}
