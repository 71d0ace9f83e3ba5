#pragma once
// The tagged value type of the class library: cells, formula operands and Office exchange all
// carry their values in it. The type codes are the class library's, because settings text and
// the formula engine test them.
//
// Conversions follow the class library's rules:
// - Empty converts to "", 0 and False; Null refuses every conversion except VarToStr and
//   VarToWideStr, which give "".
// - A boolean converts to -1 (True) or 0 (False) as a number and to "True" or "False" as text.
// - Text converts to a number by the lenient (automation) reading first, then by the strict
//   reading; to a boolean it must read "True"/"False" (any case) or as a number.
// - Numbers convert to text through FloatToStr, currency through CurrToStr, dates through the
//   automation date text: the time is left out when it is midnight and the date when it is day 0.
// - A conversion that cannot be made raises EVariantTypeCastError
//   "Could not convert variant of type (Null) into type (Double)"; an integer out of range raises
//   EVariantOverflowError "Overflow while converting variant of type (Double) into type (Integer)".
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/system/Currency.h"
#include "platform/system/SysTypes.h"

enum : uint16_t {
  varEmpty = 0x0000,
  varNull = 0x0001,
  varSmallint = 0x0002,
  varInteger = 0x0003,
  varSingle = 0x0004,
  varDouble = 0x0005,
  varCurrency = 0x0006,
  varDate = 0x0007,
  varOleStr = 0x0008,
  varDispatch = 0x0009,
  varError = 0x000A,
  varBoolean = 0x000B,
  varVariant = 0x000C,
  varShortInt = 0x0010,
  varByte = 0x0011,
  varWord = 0x0012,
  varLongWord = 0x0013,
  varInt64 = 0x0014,
  varString = 0x0100,
  varTypeMask = 0x0FFF,
  varArray = 0x2000,
};

class Variant;
class TVariantText;

// The elements of a one-dimensional array and its lower bound.
struct TVarArrayData {
  int32_t LowBound = 0;
  std::vector<Variant> Items;
};

class Variant {
 public:
  Variant() noexcept = default;
  // Numbers copy in place; texts and arrays through their own copies.
  Variant(const Variant& Other) : FType(Other.FType) {
    if (Other.HoldsNumber()) {
      CopyNumber(Other);
    } else {
      CopyContents(Other);
    }
  }
  Variant(Variant&& Other) noexcept : FType(Other.FType) {
    if (Other.HoldsNumber()) {
      CopyNumber(Other);
    } else {
      MoveContents(Other);
    }
  }
  Variant& operator=(const Variant& Other) {
    if (!HoldsNumber() || !Other.HoldsNumber()) return AssignContents(Other);
    CopyNumber(Other);
    FType = Other.FType;
    return *this;
  }
  Variant& operator=(Variant&& Other) noexcept {
    if (!HoldsNumber() || !Other.HoldsNumber()) return MoveAssignContents(Other);
    CopyNumber(Other);
    FType = Other.FType;
    return *this;
  }
  ~Variant() {
    if (!HoldsNumber()) Release();
  }
  // Numbers are made inline: formulas and loaders make one for every value they touch.
  Variant(bool Value) : FType(varBoolean) { Hold(int64_t{Value ? 1 : 0}); }
  Variant(short Value) : FType(varSmallint) { Hold(int64_t{Value}); }
  Variant(int Value) : FType(varInteger) { Hold(int64_t{Value}); }
  Variant(long Value) : FType(varInt64) { Hold(int64_t{Value}); }
  Variant(long long Value) : FType(varInt64) { Hold(static_cast<int64_t>(Value)); }
  Variant(signed char Value) : FType(varShortInt) { Hold(int64_t{Value}); }
  Variant(unsigned char Value) : FType(varByte) { Hold(int64_t{Value}); }
  Variant(unsigned short Value) : FType(varWord) { Hold(int64_t{Value}); }
  Variant(unsigned int Value) : FType(varLongWord) { Hold(int64_t{Value}); }
  // Larger values wrap as the class library's do.
  Variant(unsigned long Value) : FType(varInt64) { Hold(static_cast<int64_t>(Value)); }
  Variant(float Value) : FType(varSingle) { Hold(double{Value}); }
  Variant(double Value) : FType(varDouble) { Hold(Value); }
  Variant(Currency Value) : FType(varCurrency) { Hold(Value.Scaled); }
  Variant(const AnsiString& Value);  // varString
  Variant(const WideString& Value);  // varOleStr
  Variant(const char* Value);        // varString
  Variant(const char16_t* Value);    // varOleStr

  static Variant Null();
  static Variant FromDateTime(TDateTime Value);
  static Variant FromError(uint32_t Code);

  // The full type word: the type code, with varArray added for arrays.
  uint16_t Type() const { return FType; }

  // Conversions by the rules above.
  AnsiString AsAnsiString() const;
  WideString AsWideString() const;
  // The same into Out, whose room is reused: a caller reading many values needs one buffer.
  void AsWideStringInto(WideString& Out) const;
  double AsDouble() const;
  int32_t AsInteger() const;
  int64_t AsInt64() const;
  bool AsBoolean() const;
  TDateTime AsDateTime() const;
  Currency AsCurrency() const;

  // The raw contents, for code that has already tested the type; asking for contents of another
  // kind raises std::bad_variant_access. Texts are stored compactly (VariantText.h) and read
  // through AsAnsiString/AsWideString, RawAnsiView or TextLength.
  int64_t RawInteger() const { return Held(THolds::Integer).Integer; }
  double RawDouble() const { return Held(THolds::Floating).Floating; }
  // The bytes of 8-bit text where they are stored, for code that reads many values without copies;
  // valid while the value holds the text.
  std::string_view RawAnsiView() const;
  // The characters of a text value: bytes of 8-bit text, UTF-16 units of wide text.
  std::size_t TextLength() const;
  uint32_t ErrorCode() const { return static_cast<uint32_t>(RawInteger()); }
  // Asks for the memory of a held text ahead of reading it: a caller walking many values in
  // another order than they were made hides the wait for each behind its work on earlier ones.
  void PrefetchText() const {
    if (FHolds == THolds::Ansi || FHolds == THolds::Wide) __builtin_prefetch(FData.Text);
  }

  // Array elements; an index outside the bounds raises EVariantError.
  const Variant& GetElement(int32_t Index) const;
  void PutElement(const Variant& Value, int32_t Index);
  const TVarArrayData& ArrayData() const;

 private:
  friend Variant VarArrayCreate(int32_t Low, int32_t High);
  friend Variant VarArrayOf(int32_t Low, std::vector<Variant> Items);
  friend void VarArrayRedim(Variant& A, int32_t High);
  friend bool VarSameRepresentation(const Variant& A, const Variant& B);
  TVarArrayData& MutableArray();

  // Integers, booleans, currency (scaled) and error codes as int64; floats and dates as double;
  // texts and arrays in a block of their own. Eight bytes beside the type word keep a grid's
  // million values small.
  enum class THolds : uint8_t { Nothing, Integer, Floating, Ansi, Wide, Array };
  union TData {
    constexpr TData() : Integer(0) {}
    int64_t Integer;
    double Floating;
    // Null for empty text.
    TVariantText* Text;
    // Arrays are shared by the copies of a value until one of them changes.
    std::shared_ptr<TVarArrayData>* Array;
  };
  bool HoldsNumber() const {
    return FHolds == THolds::Nothing || FHolds == THolds::Integer || FHolds == THolds::Floating;
  }
  void CopyNumber(const Variant& Other) {
    if (Other.FHolds == THolds::Floating) {
      FData.Floating = Other.FData.Floating;
    } else {
      FData.Integer = Other.FData.Integer;
    }
    FHolds = Other.FHolds;
  }
  const TData& Held(THolds Kind) const;
  TData& Held(THolds Kind);
  // Replace the contents (the type word stays as it is).
  void Hold(int64_t Value) {
    if (!HoldsNumber()) Release();
    FData.Integer = Value;
    FHolds = THolds::Integer;
  }
  void Hold(double Value) {
    if (!HoldsNumber()) Release();
    FData.Floating = Value;
    FHolds = THolds::Floating;
  }
  void Hold(THolds Kind, TVariantText* Text);
  void Hold(std::shared_ptr<TVarArrayData> Value);
  void Release();
  Variant& AssignContents(const Variant& Other);
  Variant& MoveAssignContents(Variant& Other) noexcept;
  void CopyContents(const Variant& Other);
  void MoveContents(Variant& Other) noexcept;

  TData FData;
  uint16_t FType = varEmpty;
  THolds FHolds = THolds::Nothing;
};

extern const Variant Unassigned;

inline uint16_t VarType(const Variant& V) { return V.Type(); }
inline Variant VarFromDateTime(TDateTime Value) { return Variant::FromDateTime(Value); }
inline Variant VarAsError(uint32_t Code) { return Variant::FromError(Code); }
inline TDateTime VarToDateTime(const Variant& V) { return V.AsDateTime(); }
// Null and Empty give empty text; everything else converts as AsAnsiString/AsWideString.
AnsiString VarToStr(const Variant& V);
WideString VarToWideStr(const Variant& V);

// Inline: formulas ask these of every operand and every cell they read.
inline bool VarIsEmpty(const Variant& V) { return V.Type() == varEmpty; }
inline bool VarIsNull(const Variant& V) { return V.Type() == varNull; }
inline bool VarIsArray(const Variant& V) { return (V.Type() & varArray) != 0; }
// Integer kinds, booleans, single, double and currency (dates are not numeric).
bool VarIsNumeric(const Variant& V);
inline bool VarIsStr(const Variant& V) { return V.Type() == varString || V.Type() == varOleStr; }
inline bool VarIsError(const Variant& V) { return V.Type() == varError; }

// True for the integer type codes: varSmallint, varInteger, varShortInt, varByte, varWord,
// varLongWord and varInt64.
bool VarTypeIsInteger(uint16_t Type);
// The class library's spelling of a type code ("Double", "String", "Array Variant" ...).
AnsiString VarTypeName(uint16_t Type);

// A one-dimensional array of Variants with the given bounds, every element Empty.
Variant VarArrayCreate(int32_t Low, int32_t High);
// A one-dimensional array of the given elements, the first at index Low.
Variant VarArrayOf(int32_t Low, std::vector<Variant> Items);
// Moves the upper bound, keeping the elements that remain and adding Empty ones.
void VarArrayRedim(Variant& A, int32_t High);
// Bounds of the one dimension; Dim must be 1 and A an array, else EVariantError.
int32_t VarArrayLowBound(const Variant& A, int Dim = 1);
int32_t VarArrayHighBound(const Variant& A, int Dim = 1);
int VarArrayDimCount(const Variant& A);

// Same type and same contents, without any conversion; NaN is never the same as anything.
bool VarSameRepresentation(const Variant& A, const Variant& B);

// Raises the class library's cast error for a conversion from one type to another.
[[noreturn]] void RaiseVarCastError(uint16_t From, uint16_t To);
