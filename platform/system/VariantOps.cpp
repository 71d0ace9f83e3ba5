#include "platform/system/VariantOps.h"

#include <cmath>
#include <limits>

#include "platform/system/Exceptions.h"
#include "platform/system/FloatChecks.h"
#include "platform/system/TextEncoding.h"

namespace {

enum class TKind { Integer, Currency, Double, Date };

struct TNumber {
  TKind Kind = TKind::Integer;
  int64_t I = 0;  // integers, and currency scaled
  double D = 0;   // every kind, as a double
  bool Int64 = false;
};

[[noreturn]] void RaiseInvalidOp() { throw EVariantInvalidOpError("Invalid variant operation"); }

TNumber NumberOf(const Variant& V) {
  TNumber N;
  const uint16_t T = V.Type();
  if (T == varEmpty) return N;
  if (T == varBoolean || VarTypeIsInteger(T)) {
    N.I = T == varBoolean ? (V.RawInteger() ? -1 : 0) : V.RawInteger();
    N.D = static_cast<double>(N.I);
    N.Int64 = T == varInt64;
    return N;
  }
  if (T == varCurrency) {
    N.Kind = TKind::Currency;
    N.I = V.RawInteger();
    N.D = V.AsCurrency().ToDouble();
    return N;
  }
  N.Kind = T == varDate ? TKind::Date : TKind::Double;
  N.D = V.AsDouble();  // floats, or text read as a number; raises the cast error otherwise
  return N;
}

Variant IntegerResult(int64_t R, const TNumber& A, const TNumber& B) {
  if (!A.Int64 && !B.Int64 && R >= std::numeric_limits<int32_t>::min() && R <= std::numeric_limits<int32_t>::max())
    return Variant(static_cast<int>(R));
  return Variant(static_cast<long long>(R));
}

enum class TOp { Add, Subtract, Multiply };

double DoubleOp(TOp Op, double A, double B) {
  switch (Op) {
    case TOp::Add: return CheckedAdd(A, B);
    case TOp::Subtract: return CheckedSubtract(A, B);
    default: return CheckedMultiply(A, B);
  }
}

// Integer arithmetic with overflow detection.
bool IntegerOp(TOp Op, int64_t A, int64_t B, int64_t& R) {
  switch (Op) {
    case TOp::Add: return !__builtin_add_overflow(A, B, &R);
    case TOp::Subtract: return !__builtin_sub_overflow(A, B, &R);
    default: return !__builtin_mul_overflow(A, B, &R);
  }
}

// The commonest operands, 32-bit integers and doubles, computed as the general rules below would.
bool PlainArithmetic(TOp Op, const Variant& X, const Variant& Y, Variant& Result) {
  const uint16_t TX = X.Type();
  const uint16_t TY = Y.Type();
  if ((TX != varInteger && TX != varDouble) || (TY != varInteger && TY != varDouble)) return false;
  if (TX == varInteger && TY == varInteger) {
    int64_t R;
    IntegerOp(Op, X.RawInteger(), Y.RawInteger(), R);  // two 32-bit operands never overflow 64 bits
    Result = IntegerResult(R, TNumber{}, TNumber{});
    return true;
  }
  const double A = TX == varInteger ? static_cast<double>(X.RawInteger()) : X.RawDouble();
  const double B = TY == varInteger ? static_cast<double>(Y.RawInteger()) : Y.RawDouble();
  Result = Variant(DoubleOp(Op, A, B));
  return true;
}

Variant Arithmetic(TOp Op, const Variant& X, const Variant& Y) {
  if (Variant Result; PlainArithmetic(Op, X, Y, Result)) return Result;
  if (VarIsArray(X) || VarIsArray(Y)) RaiseInvalidOp();
  if (VarIsNull(X) || VarIsNull(Y)) return Variant::Null();
  const TNumber A = NumberOf(X), B = NumberOf(Y);
  int64_t R;
  if (A.Kind == TKind::Integer && B.Kind == TKind::Integer) {
    if (IntegerOp(Op, A.I, B.I, R)) return IntegerResult(R, A, B);
  } else if (A.Kind == TKind::Date || B.Kind == TKind::Date) {
    const bool BothDates = A.Kind == TKind::Date && B.Kind == TKind::Date;
    const double D = DoubleOp(Op, A.D, B.D);
    if (Op == TOp::Multiply || (BothDates && Op == TOp::Subtract)) return Variant(D);
    return VarFromDateTime(D);
  } else if (A.Kind != TKind::Double && B.Kind != TKind::Double) {
    // Currency with currency or integers; products of two amounts go through doubles.
    if (Op == TOp::Multiply && A.Kind == TKind::Currency && B.Kind == TKind::Currency) {
      const double D = DoubleOp(Op, A.D, B.D);
      if (CurrencyFitsDouble(D)) return Variant(Currency::FromDouble(D));
      return Variant(D);
    }
    auto Scaled = [&](const TNumber& N, int64_t& S) {
      return N.Kind == TKind::Currency || Op == TOp::Multiply ? (S = N.I, true)
                                                              : !__builtin_mul_overflow(N.I, Currency::Scale, &S);
    };
    int64_t SA, SB;
    if (Scaled(A, SA) && Scaled(B, SB) && IntegerOp(Op, SA, SB, R)) return Variant(Currency::FromScaled(R));
  }
  return Variant(DoubleOp(Op, A.D, B.D));
}

// Operands of the integer operations, or Null.
bool IntegerOperands(const Variant& X, const Variant& Y, int64_t& A, int64_t& B) {
  if (VarIsArray(X) || VarIsArray(Y)) RaiseInvalidOp();
  if (VarIsNull(X) || VarIsNull(Y)) return false;
  A = X.AsInt64();
  B = Y.AsInt64();
  if (B == 0) throw EDivByZero("Division by zero");
  return true;
}

Variant IntegerTypedResult(int64_t R, const Variant& X, const Variant& Y) {
  TNumber A, B;
  A.Int64 = X.Type() == varInt64;
  B.Int64 = Y.Type() == varInt64;
  return IntegerResult(R, A, B);
}

TVariantRelationship Relation(bool Less, bool Greater) {
  return Less ? vrLessThan : (Greater ? vrGreaterThan : vrEqual);
}

AnsiString TextBytes(const Variant& V) { return V.Type() == varOleStr ? WideToAnsi(V.RawWide()) : V.RawAnsi(); }

// What Empty stands for next to the other operand.
Variant ZeroLike(const Variant& Other) {
  if (Other.Type() == varOleStr) return Variant(WideString());
  if (Other.Type() == varString) return Variant(AnsiString());
  if (Other.Type() == varBoolean) return Variant(false);
  return Variant(0);
}

TVariantRelationship CompareNumbers(const Variant& X, const Variant& Y) {
  const TNumber A = NumberOf(X), B = NumberOf(Y);
  if (A.Kind == B.Kind && (A.Kind == TKind::Integer || A.Kind == TKind::Currency)) return Relation(A.I<B.I, A.I> B.I);
  if (std::isnan(A.D) || std::isnan(B.D)) return vrNotEqual;
  return Relation(A.D<B.D, A.D> B.D);
}

}  // namespace

TVariantRelationship VarCompareValue(const Variant& A, const Variant& B) {
  if (VarIsArray(A) || VarIsArray(B)) RaiseInvalidOp();
  if (VarIsNull(A) || VarIsNull(B)) return VarIsNull(A) && VarIsNull(B) ? vrEqual : vrNotEqual;
  if (VarIsError(A) || VarIsError(B))
    return VarIsError(A) && VarIsError(B) && A.ErrorCode() == B.ErrorCode() ? vrEqual : vrNotEqual;
  if (VarIsEmpty(A) && VarIsEmpty(B)) return vrEqual;
  if (VarIsEmpty(A)) return VarCompareValue(ZeroLike(B), B);
  if (VarIsEmpty(B)) return VarCompareValue(A, ZeroLike(A));
  if (VarIsStr(A) && VarIsStr(B)) {
    const int C = TextBytes(A).compare(TextBytes(B));
    return Relation(C<0, C> 0);
  }
  if (VarIsStr(A) && B.Type() == varBoolean) return CompareNumbers(Variant(A.AsBoolean()), B);
  if (VarIsStr(B) && A.Type() == varBoolean) return CompareNumbers(A, Variant(B.AsBoolean()));
  return CompareNumbers(A, B);
}

Variant VarAdd(const Variant& A, const Variant& B) {
  const bool TextA = VarIsStr(A) || VarIsEmpty(A), TextB = VarIsStr(B) || VarIsEmpty(B);
  if (TextA && TextB && (VarIsStr(A) || VarIsStr(B))) return VarConcat(A, B);
  return Arithmetic(TOp::Add, A, B);
}

Variant VarSub(const Variant& A, const Variant& B) { return Arithmetic(TOp::Subtract, A, B); }
Variant VarMul(const Variant& A, const Variant& B) { return Arithmetic(TOp::Multiply, A, B); }

Variant VarDiv(const Variant& A, const Variant& B) {
  if (VarIsArray(A) || VarIsArray(B)) RaiseInvalidOp();
  if (VarIsNull(A) || VarIsNull(B)) return Variant::Null();
  return Variant(CheckedDivide(NumberOf(A).D, NumberOf(B).D));
}

Variant VarIntDiv(const Variant& X, const Variant& Y) {
  int64_t A, B;
  if (!IntegerOperands(X, Y, A, B)) return Variant::Null();
  if (A == std::numeric_limits<int64_t>::min() && B == -1) throw EIntOverflow("Integer overflow");
  return IntegerTypedResult(A / B, X, Y);
}

Variant VarMod(const Variant& X, const Variant& Y) {
  int64_t A, B;
  if (!IntegerOperands(X, Y, A, B)) return Variant::Null();
  return IntegerTypedResult(B == -1 ? 0 : A % B, X, Y);
}

Variant VarNeg(const Variant& V) {
  if (VarIsArray(V)) RaiseInvalidOp();
  switch (V.Type()) {
    case varNull: return V;
    case varCurrency: {
      const int64_t S = V.RawInteger();
      if (S == std::numeric_limits<int64_t>::min()) return Variant(-V.AsDouble());
      return Variant(Currency::FromScaled(-S));
    }
    case varDate: return VarFromDateTime(-V.RawDouble());
    case varSingle: return Variant(static_cast<float>(-V.RawDouble()));
    default: return VarSub(Variant(0), V);
  }
}

Variant VarConcat(const Variant& A, const Variant& B) {
  if (VarIsArray(A) || VarIsArray(B)) RaiseInvalidOp();
  if (VarIsNull(A) || VarIsNull(B)) return Variant::Null();
  const bool Wide = A.Type() == varOleStr || B.Type() == varOleStr;
  if (!Wide && (A.Type() == varString || B.Type() == varString)) return Variant(VarToStr(A) + VarToStr(B));
  return Variant(VarToWideStr(A) + VarToWideStr(B));
}

bool operator==(const Variant& A, const Variant& B) { return VarCompareValue(A, B) == vrEqual; }
bool operator!=(const Variant& A, const Variant& B) { return VarCompareValue(A, B) != vrEqual; }
bool operator<(const Variant& A, const Variant& B) { return VarCompareValue(A, B) == vrLessThan; }
bool operator>(const Variant& A, const Variant& B) { return VarCompareValue(A, B) == vrGreaterThan; }
bool operator<=(const Variant& A, const Variant& B) {
  const TVariantRelationship R = VarCompareValue(A, B);
  return R == vrLessThan || R == vrEqual;
}
bool operator>=(const Variant& A, const Variant& B) {
  const TVariantRelationship R = VarCompareValue(A, B);
  return R == vrGreaterThan || R == vrEqual;
}
