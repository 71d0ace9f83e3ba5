#pragma once
// The kinds of token the scanner delivers. tokenStart marks the scanning failure a scanned
// formula ends in; the operators follow each other in the order the scanner lists them.
#include <cstdint>

enum TTabrixToken : uint8_t {
  tokenStart,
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
