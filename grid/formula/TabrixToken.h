#pragma once
// The scanner's states and the kinds of token it delivers. The order is fixed: the first six
// values are states the scanner passes through, the rest are the token kinds of formula text.
#include <cstdint>

enum TTabrixToken : uint8_t {
  tokenStart,
  tokenInIdent,
  tokenInNum,
  tokenInString,
  tokenInSign,
  tokenInExp,
  tokenEol,
  tokenNum,
  tokenString,
  tokenIdent,
  tokenLeftPar,
  tokenRightPar,
  tokenListSeparator,
  tokenColon,
  tokenPlus,
  tokenMinus,
  tokenTimes,
  tokenDiv,
  tokenPower,
  tokenAnd,
  tokenEquality,
  tokenLessThan,
  tokenGreaterThan,
  tokenGreaterThanOrEqualTo,
  tokenLessThanOrEqualTo,
  tokenInequality
};
