#include "platform/system/Variant.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"
#include "platform/system/VariantTextParse.h"

namespace {

bool IsFloatKind(uint16_t T) { return T == varSingle || T == varDouble || T == varDate; }

[[noreturn]] void RaiseOverflow(uint16_t From, uint16_t To) {
  throw EVariantOverflowError("Overflow while converting variant of type (" + VarTypeName(From) + ") into type (" +
                              VarTypeName(To) + ")");
}

WideString TextOf(const Variant& V) { return V.Type() == varOleStr ? V.RawWide() : AnsiToWide(V.RawAnsi()); }

// Text to a number: the lenient automation reading, then the strict one.
bool TextToDouble(const Variant& V, double& Value) {
  const WideString Text = TextOf(V);
  return VarTextToDouble(Text, Value) || TryStrToFloat(Text, Value);
}

double ToDouble(const Variant& V, uint16_t Target) {
  const uint16_t T = V.Type();
  if (T == varEmpty) return 0;
  if (VarTypeIsInteger(T)) return static_cast<double>(V.RawInteger());
  if (T == varBoolean) return V.RawInteger() ? -1 : 0;
  if (IsFloatKind(T)) return V.RawDouble();
  if (T == varCurrency) return V.AsCurrency().ToDouble();
  double Value;
  if (VarIsStr(V) && TextToDouble(V, Value)) return Value;
  RaiseVarCastError(T, Target);
}

// Nearest integer, ties to even, within [Min, Max].
int64_t ToRoundedInteger(const Variant& V, uint16_t Target, int64_t Min, int64_t Max) {
  const uint16_t T = V.Type();
  if (VarTypeIsInteger(T) || T == varBoolean || T == varEmpty) {
    const int64_t I = T == varEmpty ? 0 : (T == varBoolean ? (V.RawInteger() ? -1 : 0) : V.RawInteger());
    if (I < Min || I > Max) RaiseOverflow(T, Target);
    return I;
  }
  if (T == varCurrency) {
    // Currency rounds on its exact decimal value.
    const int64_t Scaled = V.RawInteger();
    int64_t Whole = Scaled / Currency::Scale;
    const int64_t Rest = Scaled % Currency::Scale;
    if (Rest * 2 > Currency::Scale || (Rest * 2 == Currency::Scale && Whole % 2 != 0)) ++Whole;
    if (Rest * 2 < -Currency::Scale || (Rest * 2 == -Currency::Scale && Whole % 2 != 0)) --Whole;
    if (Whole < Min || Whole > Max) RaiseOverflow(T, Target);
    return Whole;
  }
  const double D = std::nearbyint(ToDouble(V, Target));
  // The bounds as doubles: Max + 1 is a power of two and exact.
  if (!(D >= static_cast<double>(Min) && D < static_cast<double>(Max) + 1.0)) RaiseOverflow(T, Target);
  return static_cast<int64_t>(D);
}

AnsiString DateVariantText(TDateTime Value) {
  int H, M, S, Ms;
  DecodeTime(Value, H, M, S, Ms);
  const bool Midnight = H == 0 && M == 0 && S == 0 && Ms == 0;
  if (std::trunc(Value) == 0) return FormatDateTime("tt", Value);
  return FormatDateTime(Midnight ? "ddddd" : "ddddd tt", Value);
}

}  // namespace

// Constant-initialised, so other files may use it during their own static initialisation.
constinit const Variant Unassigned;

Variant::Variant(bool Value) : FType(varBoolean) { Hold(int64_t{Value ? 1 : 0}); }
Variant::Variant(short Value) : FType(varSmallint) { Hold(int64_t{Value}); }
Variant::Variant(int Value) : FType(varInteger) { Hold(int64_t{Value}); }
Variant::Variant(long Value) : FType(varInt64) { Hold(int64_t{Value}); }
Variant::Variant(long long Value) : FType(varInt64) { Hold(static_cast<int64_t>(Value)); }
Variant::Variant(signed char Value) : FType(varShortInt) { Hold(int64_t{Value}); }
Variant::Variant(unsigned char Value) : FType(varByte) { Hold(int64_t{Value}); }
Variant::Variant(unsigned short Value) : FType(varWord) { Hold(int64_t{Value}); }
Variant::Variant(unsigned int Value) : FType(varLongWord) { Hold(int64_t{Value}); }
Variant::Variant(unsigned long Value) : FType(varInt64) { Hold(static_cast<int64_t>(Value)); }
Variant::Variant(float Value) : FType(varSingle) { Hold(double{Value}); }
Variant::Variant(double Value) : FType(varDouble) { Hold(Value); }
Variant::Variant(Currency Value) : FType(varCurrency) { Hold(Value.Scaled); }
Variant::Variant(const AnsiString& Value) : FType(varString) { Hold(Value); }
Variant::Variant(const WideString& Value) : FType(varOleStr) { Hold(Value); }
Variant::Variant(const char* Value) : FType(varString) { Hold(AnsiString(Value ? Value : "")); }
Variant::Variant(const char16_t* Value) : FType(varOleStr) { Hold(WideString(Value ? Value : u"")); }

Variant Variant::Null() {
  Variant V;
  V.FType = varNull;
  return V;
}

Variant Variant::FromDateTime(TDateTime Value) {
  Variant V(Value);
  V.FType = varDate;
  return V;
}

Variant Variant::FromError(uint32_t Code) {
  Variant V;
  V.FType = varError;
  V.Hold(int64_t{Code});
  return V;
}

AnsiString Variant::AsAnsiString() const {
  switch (FType) {
    case varEmpty: return "";
    case varBoolean: return RawInteger() ? "True" : "False";
    case varSingle: return FloatToStrF(RawDouble(), ffGeneral, 7, 0);
    case varDouble: return FloatToStr(RawDouble());
    case varCurrency: return CurrToStr(AsCurrency());
    case varDate: return DateVariantText(RawDouble());
    case varString: return RawAnsi();
    case varOleStr: return WideToAnsi(RawWide());
    default:
      if (VarTypeIsInteger(FType)) return IntToStr(RawInteger());
      RaiseVarCastError(FType, varString);
  }
}

WideString Variant::AsWideString() const {
  if (FType == varOleStr) return RawWide();
  if (FType == varNull) RaiseVarCastError(FType, varOleStr);
  try {
    return AnsiToWide(AsAnsiString());
  } catch (const EVariantTypeCastError&) {
    RaiseVarCastError(FType, varOleStr);
  }
}

double Variant::AsDouble() const { return ToDouble(*this, varDouble); }

int32_t Variant::AsInteger() const {
  return static_cast<int32_t>(
      ToRoundedInteger(*this, varInteger, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t Variant::AsInt64() const {
  return ToRoundedInteger(*this, varInt64, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

bool Variant::AsBoolean() const {
  if (FType == varEmpty) return false;
  if (VarIsStr(*this)) {
    bool Value;
    double Number;
    if (VarTextToBoolean(TextOf(*this), Value)) return Value;
    if (TryStrToFloat(TextOf(*this), Number)) return Number != 0;
    RaiseVarCastError(FType, varBoolean);
  }
  if (FType == varBoolean || VarTypeIsInteger(FType) || FType == varCurrency) return RawInteger() != 0;
  if (IsFloatKind(FType)) return RawDouble() != 0;
  RaiseVarCastError(FType, varBoolean);
}

TDateTime Variant::AsDateTime() const {
  if (VarIsStr(*this)) {
    TDateTime Value;
    const WideString Text = TextOf(*this);
    if (VarTextToDate(Text, Value) || TryStrToDateTime(WideToAnsi(Text), Value)) return Value;
    RaiseVarCastError(FType, varDate);
  }
  return ToDouble(*this, varDate);
}

Currency Variant::AsCurrency() const {
  if (FType == varCurrency) return Currency::FromScaled(RawInteger());
  if (VarTypeIsInteger(FType)) {
    const int64_t I = RawInteger();
    if (I > std::numeric_limits<int64_t>::max() / Currency::Scale ||
        I < std::numeric_limits<int64_t>::min() / Currency::Scale)
      RaiseOverflow(FType, varCurrency);
    return Currency::FromScaled(I * Currency::Scale);
  }
  if (VarIsStr(*this)) {
    Currency Value;
    if (VarTextToCurrency(TextOf(*this), Value)) return Value;
  }
  const double D = ToDouble(*this, varCurrency);
  if (!CurrencyFitsDouble(D)) RaiseOverflow(FType, varCurrency);
  return Currency::FromDouble(D);
}

const TVarArrayData& Variant::ArrayData() const {
  if (!VarIsArray(*this)) throw EVariantError("Variant is not an array");
  return *Held(THolds::Array).Array;
}

TVarArrayData& Variant::MutableArray() {
  auto& Data = Held(THolds::Array).Array;
  // Arrays are values: a shared copy is split off before it changes.
  if (Data.use_count() > 1) Data = std::make_shared<TVarArrayData>(*Data);
  return *Data;
}

const Variant& Variant::GetElement(int32_t Index) const {
  const TVarArrayData& A = ArrayData();
  const int64_t Offset = int64_t{Index} - A.LowBound;
  if (Offset < 0 || Offset >= static_cast<int64_t>(A.Items.size()))
    throw EVariantError("Variant or safe array index out of bounds");
  return A.Items[Offset];
}

void Variant::PutElement(const Variant& Value, int32_t Index) {
  GetElement(Index);  // checks the index
  TVarArrayData& A = MutableArray();
  A.Items[int64_t{Index} - A.LowBound] = Value;
}

AnsiString VarToStr(const Variant& V) { return V.Type() == varNull ? "" : V.AsAnsiString(); }

WideString VarToWideStr(const Variant& V) { return V.Type() == varNull ? WideString() : V.AsWideString(); }

bool VarIsEmpty(const Variant& V) { return V.Type() == varEmpty; }
bool VarIsNull(const Variant& V) { return V.Type() == varNull; }
bool VarIsArray(const Variant& V) { return (V.Type() & varArray) != 0; }
bool VarIsStr(const Variant& V) { return V.Type() == varString || V.Type() == varOleStr; }
bool VarIsError(const Variant& V) { return V.Type() == varError; }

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
  const uint16_t T = V.Type();
  return VarTypeIsInteger(T) || T == varBoolean || T == varSingle || T == varDouble || T == varCurrency;
}

AnsiString VarTypeName(uint16_t Type) {
  static const char* const kNames[] = {"Empty",   "Null",   "Smallint", "Integer", "Single",  "Double",   "Currency",
                                       "Date",    "OleStr", "Dispatch", "Error",   "Boolean", "Variant",  "Unknown",
                                       "Decimal", "$0F",    "ShortInt", "Byte",    "Word",    "LongWord", "Int64"};
  AnsiString Prefix = (Type & varArray) ? "Array " : "";
  const uint16_t Code = Type & varTypeMask;
  if (Code < sizeof kNames / sizeof kNames[0]) return Prefix + kNames[Code];
  if (Code == varString) return Prefix + "String";
  char Hex[8];
  std::snprintf(Hex, sizeof Hex, "$%04X", Code);
  return Prefix + Hex;
}

Variant VarArrayCreate(int32_t Low, int32_t High) {
  if (int64_t{High} < int64_t{Low} - 1) throw EVariantError("Error creating variant or safe array");
  return VarArrayOf(Low, std::vector<Variant>(static_cast<size_t>(int64_t{High} - Low + 1)));
}

Variant VarArrayOf(int32_t Low, std::vector<Variant> Items) {
  Variant V;
  V.FType = varArray | varVariant;
  auto Data = std::make_shared<TVarArrayData>();
  Data->LowBound = Low;
  Data->Items = std::move(Items);
  V.Hold(std::move(Data));
  return V;
}

void VarArrayRedim(Variant& A, int32_t High) {
  const TVarArrayData& Data = A.ArrayData();
  if (int64_t{High} < int64_t{Data.LowBound} - 1) throw EVariantError("Error creating variant or safe array");
  TVarArrayData& Mutable = A.MutableArray();
  Mutable.Items.resize(static_cast<size_t>(int64_t{High} - Mutable.LowBound + 1));
}

int32_t VarArrayLowBound(const Variant& A, int Dim) {
  if (Dim != 1) throw EVariantError("Variant or safe array index out of bounds");
  return A.ArrayData().LowBound;
}

int32_t VarArrayHighBound(const Variant& A, int Dim) {
  if (Dim != 1) throw EVariantError("Variant or safe array index out of bounds");
  const TVarArrayData& Data = A.ArrayData();
  return static_cast<int32_t>(Data.LowBound + static_cast<int64_t>(Data.Items.size()) - 1);
}

int VarArrayDimCount(const Variant& A) { return VarIsArray(A) ? 1 : 0; }

bool VarSameRepresentation(const Variant& A, const Variant& B) {
  const uint16_t T = A.Type();
  if (T != B.Type()) return false;
  if (VarIsArray(A)) {
    const TVarArrayData& X = A.ArrayData();
    const TVarArrayData& Y = B.ArrayData();
    if (X.LowBound != Y.LowBound || X.Items.size() != Y.Items.size()) return false;
    for (size_t i = 0; i < X.Items.size(); ++i)
      if (!VarSameRepresentation(X.Items[i], Y.Items[i])) return false;
    return true;
  }
  if (T == varEmpty || T == varNull) return true;
  if (IsFloatKind(T)) return A.RawDouble() == B.RawDouble();
  if (T == varString) return A.RawAnsi() == B.RawAnsi();
  if (T == varOleStr) return A.RawWide() == B.RawWide();
  return A.RawInteger() == B.RawInteger();
}

void RaiseVarCastError(uint16_t From, uint16_t To) {
  throw EVariantTypeCastError("Could not convert variant of type (" + VarTypeName(From) + ") into type (" +
                              VarTypeName(To) + ")");
}
