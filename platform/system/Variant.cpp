#include "platform/system/Variant.h"

#include <cmath>
#include <limits>

#include "platform/system/DateTime.h"
#include "platform/system/DateVariantPattern.h"
#include "platform/system/Exceptions.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"
#include "platform/system/VariantText.h"
#include "platform/system/VariantTextParse.h"

namespace {

// varDate belongs here because TDateTime is a double held in the same raw storage.
bool IsFloatKind(uint16_t T) { return T == varSingle || T == varDouble || T == varDate; }

// A value that converts but does not fit raises this, not the type cast error.
[[noreturn]] void RaiseOverflow(uint16_t From, uint16_t To) {
  throw EVariantOverflowError("Overflow while converting variant of type (" + VarTypeName(From) + ") into type (" +
                              VarTypeName(To) + ")");
}

// Text to a number: the lenient automation reading, then the strict one.
bool TextToDouble(const Variant& V, double& Value) {
  const WideString text = V.AsWideString();
  // TryStrToFloat runs only when the automation reader refuses the text. It narrows the text to
  // UTF-8 and expects the locale decimal separator.
  return VarTextToDouble(text, Value) || TryStrToFloat(text, Value);
}

// Target only names the requested type in a raised error. Empty reads as 0 and True as -1. Null
// and any non-text type outside these cases raise a cast error.
double ToDouble(const Variant& V, uint16_t Target) {
  const uint16_t t = V.Type();
  if (t == varEmpty) return 0;
  if (VarTypeIsInteger(t)) return static_cast<double>(V.RawInteger());
  if (t == varBoolean) return V.RawInteger() ? -1 : 0;
  if (IsFloatKind(t)) return V.RawDouble();
  if (t == varCurrency) return V.AsCurrency().ToDouble();
  double value;
  if (VarIsStr(V) && TextToDouble(V, value)) return value;
  // This always throws, so control never leaves the function without a value.
  RaiseVarCastError(t, Target);
}

// Nearest integer, ties to even, within [Min, Max].
int64_t ToRoundedInteger(const Variant& V, uint16_t Target, int64_t Min, int64_t Max) {
  const uint16_t t = V.Type();
  if (VarTypeIsInteger(t) || t == varBoolean || t == varEmpty) {
    const int64_t i = t == varEmpty ? 0 : (t == varBoolean ? (V.RawInteger() ? -1 : 0) : V.RawInteger());
    if (i < Min || i > Max) RaiseOverflow(t, Target);
    return i;
  }
  if (t == varCurrency) {
    // Currency rounds on its exact decimal value.
    const int64_t scaled = V.RawInteger();
    int64_t whole = scaled / Currency::Scale;
    const int64_t rest = scaled % Currency::Scale;
    // C++ division truncates toward zero, so the remainder carries the sign of the value. 2.5 has
    // whole 2 and rest Scale/2 and stays 2, 3.5 becomes 4, and -2.5 keeps whole -2 and stays -2.
    if (rest * 2 > Currency::Scale || (rest * 2 == Currency::Scale && whole % 2 != 0)) ++whole;
    if (rest * 2 < -Currency::Scale || (rest * 2 == -Currency::Scale && whole % 2 != 0)) --whole;
    if (whole < Min || whole > Max) RaiseOverflow(t, Target);
    return whole;
  }
  // nearbyint uses the current rounding mode, which is ties-to-even by default.
  const double d = std::nearbyint(ToDouble(V, Target));
  // The bounds as doubles: Max + 1 is a power of two and exact.
  if (!(d >= static_cast<double>(Min) && d < static_cast<double>(Max) + 1.0)) RaiseOverflow(t, Target);
  return static_cast<int64_t>(d);
}

AnsiString DateVariantText(TDateTime Value) { return FormatDateTime(DateVariantPattern(Value), Value); }

}  // namespace

// 0.25 gives "tt", since a zero date part shows the time alone. 45000 (midnight) gives "ddddd",
// and 45000.5 gives "ddddd tt".
AnsiString DateVariantPattern(TDateTime Value) {
  int h, m, s, ms;
  DecodeTime(Value, h, m, s, ms);
  const bool midnight = h == 0 && m == 0 && s == 0 && ms == 0;
  if (std::trunc(Value) == 0) return "tt";
  return midnight ? "ddddd" : "ddddd tt";
}

// Constant-initialised, so other files may use it during their own static initialisation.
constinit const Variant Unassigned;

Variant::Variant(const AnsiString& Value) : FType(varString) { Hold(THolds::Ansi, TVariantText::Make(Value)); }
Variant::Variant(const WideString& Value) : FType(varOleStr) { Hold(THolds::Wide, TVariantText::Make(Value)); }
// A null pointer becomes empty text rather than being read.
Variant::Variant(const char* Value) : FType(varString) {
  Hold(THolds::Ansi, TVariantText::Make(std::string_view(Value ? Value : "")));
}
Variant::Variant(const char16_t* Value) : FType(varOleStr) {
  Hold(THolds::Wide, TVariantText::Make(std::u16string_view(Value ? Value : u"")));
}

Variant Variant::Null() {
  Variant v;
  v.FType = varNull;
  return v;
}

// The double constructor stores the value, and only the tag is changed to varDate.
Variant Variant::FromDateTime(TDateTime Value) {
  Variant v(Value);
  v.FType = varDate;
  return v;
}

Variant Variant::FromError(uint32_t Code) {
  Variant v;
  v.FType = varError;
  v.Hold(int64_t{Code});
  return v;
}

// A Null, and any type not listed and not an integer, falls to the default branch and raises a
// cast error. A Single is formatted with seven significant digits.
AnsiString Variant::AsAnsiString() const {
  switch (FType) {
    case varEmpty: return "";
    case varBoolean: return RawInteger() ? "True" : "False";
    case varSingle: return FloatToStrF(RawDouble(), ffGeneral, 7, 0);
    case varDouble: return FloatToStr(RawDouble());
    case varCurrency: return CurrToStr(AsCurrency());
    case varDate: return DateVariantText(RawDouble());
    case varString: return AnsiString(RawAnsiView());
    // Unpaired surrogates come out as U+FFFD.
    case varOleStr: return WideToAnsi(AsWideString());
    default:
      if (VarTypeIsInteger(FType)) return IntToStr(RawInteger());
      RaiseVarCastError(FType, varString);
  }
}

WideString Variant::AsWideString() const {
  WideString text;
  AsWideStringInto(text);
  return text;
}

// Text that is not ASCII is checked for valid UTF-8 and otherwise read as Windows-1252. Null is
// refused before AsAnsiString is called, and a cast error from there is raised again naming
// varOleStr as the target.
void Variant::AsWideStringInto(WideString& Out) const {
  if (FType == varOleStr) {
    TVariantText::UnitsInto(Held(THolds::Wide).Text, Out);
    return;
  }
  if (FType == varNull) RaiseVarCastError(FType, varOleStr);
  try {
    AnsiToWideInto(AsAnsiString(), Out);
  } catch (const EVariantTypeCastError&) {
    RaiseVarCastError(FType, varOleStr);
  }
}

double Variant::AsDouble() const { return ToDouble(*this, varDouble); }

// The narrowing cast is exact because ToRoundedInteger already kept the value within the int32
// range.
int32_t Variant::AsInteger() const {
  return static_cast<int32_t>(
      ToRoundedInteger(*this, varInteger, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t Variant::AsInt64() const {
  return ToRoundedInteger(*this, varInt64, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

// For text, the boolean words are tried first, then any number, which is true when non-zero, so
// "0.0" is false. Null and other non-numeric types raise a cast error.
bool Variant::AsBoolean() const {
  if (FType == varEmpty) return false;
  if (VarIsStr(*this)) {
    bool value;
    double number;
    if (VarTextToBoolean(AsWideString(), value)) return value;
    if (TryStrToFloat(AsWideString(), number)) return number != 0;
    RaiseVarCastError(FType, varBoolean);
  }
  if (FType == varBoolean || VarTypeIsInteger(FType) || FType == varCurrency) return RawInteger() != 0;
  if (IsFloatKind(FType)) return RawDouble() != 0;
  RaiseVarCastError(FType, varBoolean);
}

TDateTime Variant::AsDateTime() const {
  if (VarIsStr(*this)) {
    TDateTime value;
    const WideString text = AsWideString();
    if (VarTextToDate(text, value) || TryStrToDateTime(WideToAnsi(text), value)) return value;
    RaiseVarCastError(FType, varDate);
  }
  return ToDouble(*this, varDate);
}

Currency Variant::AsCurrency() const {
  if (FType == varCurrency) return Currency::FromScaled(RawInteger());
  if (VarTypeIsInteger(FType)) {
    const int64_t i = RawInteger();
    // The bounds are checked before multiplying, so i * Scale cannot overflow int64.
    if (i > std::numeric_limits<int64_t>::max() / Currency::Scale ||
        i < std::numeric_limits<int64_t>::min() / Currency::Scale)
      RaiseOverflow(FType, varCurrency);
    return Currency::FromScaled(i * Currency::Scale);
  }
  if (VarIsStr(*this)) {
    Currency value;
    // If the currency reader refuses the text, it falls through to the double path.
    if (VarTextToCurrency(AsWideString(), value)) return value;
  }
  const double d = ToDouble(*this, varCurrency);
  if (!CurrencyFitsDouble(d)) RaiseOverflow(FType, varCurrency);
  return Currency::FromDouble(d);
}

// Array holds a pointer to the shared pointer, which is why two dereferences are needed.
const TVarArrayData& Variant::ArrayData() const {
  if (!VarIsArray(*this)) throw EVariantError("Variant is not an array");
  return **Held(THolds::Array).Array;
}

// This does not check that the Variant is an array. Both of its callers check first, through
// GetElement or ArrayData.
TVarArrayData& Variant::MutableArray() {
  auto& data = *Held(THolds::Array).Array;
  // Arrays are values: a shared copy is split off before it changes.
  if (data.use_count() > 1) data = std::make_shared<TVarArrayData>(*data);
  return *data;
}

const Variant& Variant::GetElement(int32_t Index) const {
  const TVarArrayData& a = ArrayData();
  // The offset is computed in 64 bits so that Index minus LowBound cannot overflow. With LowBound
  // 1 and three items, Index 3 gives offset 2, and Index 4 is refused.
  const int64_t offset = int64_t{Index} - a.LowBound;
  if (offset < 0 || offset >= static_cast<int64_t>(a.Items.size()))
    throw EVariantError("Variant or safe array index out of bounds");
  return a.Items[offset];
}

void Variant::PutElement(const Variant& Value, int32_t Index) {
  // The check also comes before MutableArray, so a bad index throws without splitting off a copy.
  GetElement(Index);  // checks the index
  TVarArrayData& a = MutableArray();
  a.Items[int64_t{Index} - a.LowBound] = Value;
}

// Null gives empty text here, where AsAnsiString would raise a cast error.
AnsiString VarToStr(const Variant& V) { return V.Type() == varNull ? "" : V.AsAnsiString(); }

WideString VarToWideStr(const Variant& V) { return V.Type() == varNull ? WideString() : V.AsWideString(); }

bool VarTypeIsInteger(uint16_t Type) {
  switch (Type) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64: return true;
    default: return false;
  }
}

bool VarIsNumeric(const Variant& V) {
  const uint16_t t = V.Type();
  return VarTypeIsInteger(t) || t == varBoolean || t == varSingle || t == varDouble || t == varCurrency;
}

AnsiString VarTypeName(uint16_t Type) {
  static const char* const kNames[] = {"Empty",   "Null",   "Smallint", "Integer", "Single",  "Double",   "Currency",
                                       "Date",    "OleStr", "Dispatch", "Error",   "Boolean", "Variant",  "Unknown",
                                       "Decimal", "$0F",    "ShortInt", "Byte",    "Word",    "LongWord", "Int64"};
  // The varArray flag adds a prefix, and the remaining code picks the name. Codes outside the
  // table, other than varString, are shown as four hex digits after "$".
  AnsiString prefix = (Type & varArray) ? "Array " : "";
  const uint16_t code = Type & varTypeMask;
  if (code < sizeof kNames / sizeof kNames[0]) return prefix + kNames[code];
  if (code == varString) return prefix + "String";
  return prefix + "$" + IntToHex(code, 4);
}

Variant VarArrayCreate(int32_t Low, int32_t High) {
  // High equal to Low - 1 is allowed and gives an empty array. Low 0 and High 9 give ten default
  // Variants.
  if (int64_t{High} < int64_t{Low} - 1) throw EVariantError("Error creating variant or safe array");
  return VarArrayOf(Low, std::vector<Variant>(static_cast<size_t>(int64_t{High} - Low + 1)));
}

Variant VarArrayOf(int32_t Low, std::vector<Variant> Items) {
  Variant v;
  v.FType = varArray | varVariant;
  auto data = std::make_shared<TVarArrayData>();
  data->LowBound = Low;
  data->Items = std::move(Items);
  v.Hold(std::move(data));
  return v;
}

// LowBound is kept, and only the end grows with default Variants or shrinks. The const data
// reference is used for the check alone, before MutableArray may replace the shared data.
void VarArrayRedim(Variant& A, int32_t High) {
  const TVarArrayData& data = A.ArrayData();
  if (int64_t{High} < int64_t{data.LowBound} - 1) throw EVariantError("Error creating variant or safe array");
  TVarArrayData& mutableArray = A.MutableArray();
  mutableArray.Items.resize(static_cast<size_t>(int64_t{High} - mutableArray.LowBound + 1));
}

int32_t VarArrayLowBound(const Variant& A, int Dim) {
  if (Dim != 1) throw EVariantError("Variant or safe array index out of bounds");
  return A.ArrayData().LowBound;
}

int32_t VarArrayHighBound(const Variant& A, int Dim) {
  if (Dim != 1) throw EVariantError("Variant or safe array index out of bounds");
  const TVarArrayData& data = A.ArrayData();
  // The bound is summed in 64 bits before narrowing, so an empty array starting at Low gives Low -
  // 1.
  return static_cast<int32_t>(data.LowBound + static_cast<int64_t>(data.Items.size()) - 1);
}

int VarArrayDimCount(const Variant& A) { return VarIsArray(A) ? 1 : 0; }

// This compares type and raw storage, not converted values, so Integer 1 and Double 1.0 differ.
// Floats compare with ==, so a NaN never matches itself and 0.0 matches -0.0. Arrays compare
// bounds and then each item recursively.
bool VarSameRepresentation(const Variant& A, const Variant& B) {
  const uint16_t t = A.Type();
  if (t != B.Type()) return false;
  if (VarIsArray(A)) {
    const TVarArrayData& x = A.ArrayData();
    const TVarArrayData& y = B.ArrayData();
    if (x.LowBound != y.LowBound || x.Items.size() != y.Items.size()) return false;
    for (size_t i = 0; i < x.Items.size(); ++i)
      if (!VarSameRepresentation(x.Items[i], y.Items[i])) return false;
    return true;
  }
  if (t == varEmpty || t == varNull) return true;
  if (IsFloatKind(t)) return A.RawDouble() == B.RawDouble();
  if (VarIsStr(A)) return TVariantText::Same(A.FData.Text, B.FData.Text);
  return A.RawInteger() == B.RawInteger();
}

void RaiseVarCastError(uint16_t From, uint16_t To) {
  throw EVariantTypeCastError("Could not convert variant of type (" + VarTypeName(From) + ") into type (" +
                              VarTypeName(To) + ")");
}
