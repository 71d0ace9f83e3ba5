/*
 * Implements Variant arithmetic and comparison. NumberOf reduces each operand to a TNumber, which
 * is an integer, scaled currency, double or date and always carries a double copy. Arithmetic
 * picks the result kind from the two kinds, testing integer, then date, then currency. Doubles are
 * the fallback whenever an exact integer or currency result overflows. Integer and double pairs
 * take the PlainArithmetic shortcut first. VarCompareValue settles arrays, Null, error values,
 * Empty and texts itself, then compares the rest as numbers.
 */
#include "platform/system/VariantOps.h"

#include <cmath>
#include <limits>

#include "platform/system/Exceptions.h"
#include "platform/system/FloatChecks.h"
#include "platform/system/TextEncoding.h"

namespace {

// Booleans and Empty count as Integer; single, double and text count as Double.
enum class TKind { Integer, Currency, Double, Date };

struct TNumber {
  TKind Kind = TKind::Integer;
  int64_t I = 0;  // integers, and currency scaled
  double D = 0;   // every kind, as a double
  bool Int64 = false;
};

[[noreturn]] void RaiseInvalidOp() { throw EVariantInvalidOpError("Invalid variant operation"); }

// Callers settle Null before this; an error value reaches AsDouble, which raises the cast error.
TNumber NumberOf(const Variant& V) {
  TNumber n;
  const uint16_t t = V.Type();
  if (t == varEmpty) return n;
  if (t == varBoolean || VarTypeIsInteger(t)) {
    n.I = t == varBoolean ? (V.RawInteger() ? -1 : 0) : V.RawInteger();
    n.D = static_cast<double>(n.I);
    n.Int64 = t == varInt64;
    return n;
  }
  if (t == varCurrency) {
    n.Kind = TKind::Currency;
    n.I = V.RawInteger();
    n.D = V.AsCurrency().ToDouble();
    return n;
  }
  n.Kind = t == varDate ? TKind::Date : TKind::Double;
  n.D = V.AsDouble();  // floats, or text read as a number; raises the cast error otherwise
  return n;
}

// For example 2147483647 + 1 gives 2147483648, which no longer fits 32 bits and becomes Int64;
// with an Int64 operand even 1 + 1 stays Int64.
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
  const uint16_t tx = X.Type();
  const uint16_t ty = Y.Type();
  // Any other pair returns false so that Arithmetic applies the full rules.
  if ((tx != varInteger && tx != varDouble) || (ty != varInteger && ty != varDouble)) return false;
  if (tx == varInteger && ty == varInteger) {
    int64_t r;
    IntegerOp(Op, X.RawInteger(), Y.RawInteger(), r);  // two 32-bit operands never overflow 64 bits
    // Default TNumbers carry no Int64 flag, so 100000 * 100000 = 10^10 becomes Int64 and smaller
    // results stay Integer.
    Result = IntegerResult(r, TNumber{}, TNumber{});
    return true;
  }
  const double a = tx == varInteger ? static_cast<double>(X.RawInteger()) : X.RawDouble();
  const double b = ty == varInteger ? static_cast<double>(Y.RawInteger()) : Y.RawDouble();
  Result = Variant(DoubleOp(Op, a, b));
  return true;
}

Variant Arithmetic(TOp Op, const Variant& X, const Variant& Y) {
  if (Variant result; PlainArithmetic(Op, X, Y, result)) return result;
  // Arrays are tested before Null, so an array paired with Null raises rather than giving Null.
  if (VarIsArray(X) || VarIsArray(Y)) RaiseInvalidOp();
  if (VarIsNull(X) || VarIsNull(Y)) return Variant::Null();
  const TNumber a = NumberOf(X), b = NumberOf(Y);
  int64_t r;
  if (a.Kind == TKind::Integer && b.Kind == TKind::Integer) {
    // A 64-bit overflow falls through to the double result at the end.
    if (IntegerOp(Op, a.I, b.I, r)) return IntegerResult(r, a, b);
  } else if (a.Kind == TKind::Date || b.Kind == TKind::Date) {
    const bool bothDates = a.Kind == TKind::Date && b.Kind == TKind::Date;
    const double d = DoubleOp(Op, a.D, b.D);
    if (Op == TOp::Multiply || (bothDates && Op == TOp::Subtract)) return Variant(d);
    return VarFromDateTime(d);
  } else if (a.Kind != TKind::Double && b.Kind != TKind::Double) {
    // Currency with currency or integers; products of two amounts go through doubles.
    if (Op == TOp::Multiply && a.Kind == TKind::Currency && b.Kind == TKind::Currency) {
      // Multiplying two scaled values would apply the scale twice, hence the doubles; a product
      // beyond the currency range stays Double.
      const double d = DoubleOp(Op, a.D, b.D);
      if (CurrencyFitsDouble(d)) return Variant(Currency::FromDouble(d));
      return Variant(d);
    }
    // Brings an integer to the currency scale for sums and differences (3 becomes 3 *
    // Currency::Scale). In a product the one scaled factor already gives a scaled result. Answers
    // false on overflow.
    auto scaled = [&](const TNumber& N, int64_t& S) {
      return N.Kind == TKind::Currency || Op == TOp::Multiply ? (S = N.I, true)
                                                              : !__builtin_mul_overflow(N.I, Currency::Scale, &S);
    };
    int64_t sa, sb;
    // Any overflow in scaling or in the operation falls to the double result below.
    if (scaled(a, sa) && scaled(b, sb) && IntegerOp(Op, sa, sb, r)) return Variant(Currency::FromScaled(r));
  }
  return Variant(DoubleOp(Op, a.D, b.D));
}

// Operands of the integer operations, or Null.
bool IntegerOperands(const Variant& X, const Variant& Y, int64_t& A, int64_t& B) {
  if (VarIsArray(X) || VarIsArray(Y)) RaiseInvalidOp();
  if (VarIsNull(X) || VarIsNull(Y)) return false;
  // Text reads as a number or raises the cast error.
  A = X.AsInt64();
  B = Y.AsInt64();
  // Checked after conversion, so any divisor that converts to 0 raises.
  if (B == 0) throw EDivByZero("Division by zero");
  return true;
}

Variant IntegerTypedResult(int64_t R, const Variant& X, const Variant& Y) {
  TNumber a, b;
  a.Int64 = X.Type() == varInt64;
  b.Int64 = Y.Type() == varInt64;
  return IntegerResult(R, a, b);
}

TVariantRelationship Relation(bool Less, bool Greater) {
  return Less ? vrLessThan : (Greater ? vrGreaterThan : vrEqual);
}

// What Empty stands for next to the other operand.
Variant ZeroLike(const Variant& Other) {
  if (Other.Type() == varOleStr) return Variant(WideString());
  if (Other.Type() == varString) return Variant(AnsiString());
  if (Other.Type() == varBoolean) return Variant(false);
  return Variant(0);
}

TVariantRelationship CompareNumbers(const Variant& X, const Variant& Y) {
  const TNumber a = NumberOf(X), b = NumberOf(Y);
  // Integers or currency of the same kind compare exactly: Int64 values 2^53 and 2^53 + 1 are
  // equal as doubles but not here. Mixed kinds compare as doubles.
  if (a.Kind == b.Kind && (a.Kind == TKind::Integer || a.Kind == TKind::Currency)) return Relation(a.I<b.I, a.I> b.I);
  // vrNotEqual makes ==, <, >, <= and >= false and != true.
  if (std::isnan(a.D) || std::isnan(b.D)) return vrNotEqual;
  return Relation(a.D<b.D, a.D> b.D);
}

}  // namespace

TVariantRelationship VarCompareValue(const Variant& A, const Variant& B) {
  if (VarIsArray(A) || VarIsArray(B)) RaiseInvalidOp();
  // The checks run in this order, so Null or an error against Empty or text is settled before
  // those rules.
  if (VarIsNull(A) || VarIsNull(B)) return VarIsNull(A) && VarIsNull(B) ? vrEqual : vrNotEqual;
  if (VarIsError(A) || VarIsError(B))
    return VarIsError(A) && VarIsError(B) && A.ErrorCode() == B.ErrorCode() ? vrEqual : vrNotEqual;
  if (VarIsEmpty(A) && VarIsEmpty(B)) return vrEqual;
  if (VarIsEmpty(A)) return VarCompareValue(ZeroLike(B), B);
  if (VarIsEmpty(B)) return VarCompareValue(A, ZeroLike(A));
  if (VarIsStr(A) && VarIsStr(B)) {
    // Wide texts become 8-bit text first; the sign of compare gives the relation.
    const int c = A.AsAnsiString().compare(B.AsAnsiString());
    return Relation(c<0, c> 0);
  }
  // The text is read as a boolean, then both compare as numbers: "True" against False is -1
  // against 0, so less.
  if (VarIsStr(A) && B.Type() == varBoolean) return CompareNumbers(Variant(A.AsBoolean()), B);
  if (VarIsStr(B) && A.Type() == varBoolean) return CompareNumbers(A, Variant(B.AsBoolean()));
  // Text against a number is read through AsDouble in NumberOf, which raises the cast error when
  // the reading fails.
  return CompareNumbers(A, B);
}

Variant VarAdd(const Variant& A, const Variant& B) {
  // Empty joins only beside a text: Empty + Empty is arithmetic and gives Integer 0.
  const bool textA = VarIsStr(A) || VarIsEmpty(A), textB = VarIsStr(B) || VarIsEmpty(B);
  if (textA && textB && (VarIsStr(A) || VarIsStr(B))) return VarConcat(A, B);
  return Arithmetic(TOp::Add, A, B);
}

Variant VarSub(const Variant& A, const Variant& B) { return Arithmetic(TOp::Subtract, A, B); }
Variant VarMul(const Variant& A, const Variant& B) { return Arithmetic(TOp::Multiply, A, B); }

Variant VarDiv(const Variant& A, const Variant& B) {
  if (VarIsArray(A) || VarIsArray(B)) RaiseInvalidOp();
  if (VarIsNull(A) || VarIsNull(B)) return Variant::Null();
  // Always Double, even 6 / 3.
  return Variant(CheckedDivide(NumberOf(A).D, NumberOf(B).D));
}

Variant VarIntDiv(const Variant& X, const Variant& Y) {
  int64_t a, b;
  if (!IntegerOperands(X, Y, a, b)) return Variant::Null();
  // The one quotient that overflows 64 bits.
  if (a == std::numeric_limits<int64_t>::min() && b == -1) throw EIntOverflow("Integer overflow");
  // Truncates toward zero: -7 div 2 is -3.
  return IntegerTypedResult(a / b, X, Y);
}

Variant VarMod(const Variant& X, const Variant& Y) {
  int64_t a, b;
  if (!IntegerOperands(X, Y, a, b)) return Variant::Null();
  // -7 mod 2 is -1. Any remainder by -1 is 0, and answering it directly avoids the overflowing
  // INT64_MIN % -1.
  return IntegerTypedResult(b == -1 ? 0 : a % b, X, Y);
}

Variant VarNeg(const Variant& V) {
  if (VarIsArray(V)) RaiseInvalidOp();
  switch (V.Type()) {
    case varNull: return V;
    case varCurrency: {
      const int64_t s = V.RawInteger();
      // The negation of the smallest scaled value does not fit 64 bits, so the result is Double.
      if (s == std::numeric_limits<int64_t>::min()) return Variant(-V.AsDouble());
      return Variant(Currency::FromScaled(-s));
    }
    case varDate: return VarFromDateTime(-V.RawDouble());
    case varSingle: return Variant(static_cast<float>(-V.RawDouble()));
    // Other kinds go through 0 - V: True becomes Integer 1, Empty becomes Integer 0, and text
    // becomes its number negated as Double.
    default: return VarSub(Variant(0), V);
  }
}

Variant VarConcat(const Variant& A, const Variant& B) {
  if (VarIsArray(A) || VarIsArray(B)) RaiseInvalidOp();
  if (VarIsNull(A) || VarIsNull(B)) return Variant::Null();
  const bool wide = A.Type() == varOleStr || B.Type() == varOleStr;
  // VarToStr gives "" for Empty, so 8-bit "a" joined with Empty is "a"; two non-text operands join
  // as wide text.
  if (!wide && (A.Type() == varString || B.Type() == varString)) return Variant(VarToStr(A) + VarToStr(B));
  return Variant(VarToWideStr(A) + VarToWideStr(B));
}

// All six operators rest on VarCompareValue, so Null against Null is == and <= but neither < nor
// >.
bool operator==(const Variant& A, const Variant& B) { return VarCompareValue(A, B) == vrEqual; }
bool operator!=(const Variant& A, const Variant& B) { return VarCompareValue(A, B) != vrEqual; }
bool operator<(const Variant& A, const Variant& B) { return VarCompareValue(A, B) == vrLessThan; }
bool operator>(const Variant& A, const Variant& B) { return VarCompareValue(A, B) == vrGreaterThan; }
bool operator<=(const Variant& A, const Variant& B) {
  const TVariantRelationship r = VarCompareValue(A, B);
  return r == vrLessThan || r == vrEqual;
}
bool operator>=(const Variant& A, const Variant& B) {
  const TVariantRelationship r = VarCompareValue(A, B);
  return r == vrGreaterThan || r == vrEqual;
}
