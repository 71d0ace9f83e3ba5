#pragma once
// The sheet's text helpers, shared by the grid, its formulas and its files: characters and case
// mapping, locale separators, A1 column letters and cell references, wide-string replacement and
// quoting.
#include <cstdint>

#include "platform/system/CharCase.h"
#include "platform/system/SysTypes.h"

// One character through the 8-bit code page; characters it cannot hold become '?'.
WideChar AnsiCharToWideChar(char C);
char WideCharToAnsiChar(WideChar W);
bool WideCharFitsAnsi(WideChar W);

void WideCharUpperBuff(WideChar* Buffer, size_t Length);
void WideCharLowerBuff(WideChar* Buffer, size_t Length);
WideString UpperCaseWide(const WideString& S);
WideString LowerCaseWide(const WideString& S);

WideChar WideDecimalSeparator();
WideChar WideThousandSeparator();
WideChar WideListSeparator();

// Column letters in bijective base 26: 1 is "A", 26 "Z", 27 "AA"; 0 or less gives "".
WideString ColumnNumberToLetters(int Number);
// The reverse for upper-case letters; "" gives 0.
int ColumnLettersToNumber(const WideString& Letters);
// Reads an A1 reference, skipping a sheet prefix up to "!" and the "$" marks. Lower-case letters
// count as upper-case ones. False, with nothing written, when the column or row lies beyond what
// a grid can hold; a row part that is not a decimal number raises EConvertError.
bool ParseA1Name(const WideString& Name, int& Col, int& Row);
// True for an optional sheet prefix, an optional "$", letters, an optional "$" and a row number
// that starts with a digit 1-9.
bool IsA1Name(const WideString& Name);

enum TWideReplaceFlag { rfReplaceAll = 1, rfIgnoreCase = 2 };
void WideStringReplace(const WideString& Text, const WideString& Pattern, const WideString& NewText, WideString& Result,
                       int Flags);

// The text in double quotes, with every double quote inside it doubled.
WideString QuoteText(const WideString& Text);
