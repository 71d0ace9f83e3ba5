#pragma once
// The value forms of the grid's settings text that need more than a number: typed values (three
// hexadecimal digits of the variant type, then the value's text with its line breaks written by
// the tag, SettingsLineBreaks.h), picture bytes in hexadecimal, the lenient number reader of list
// sections, and the variant type change the loader uses.
#include <cstdint>
#include <string_view>

#include "platform/system/Variant.h"

// The typed value text of a variant, in UTF-8: "00B" + "True", "100" + text ... Every CR LF
// becomes Tag. An error value is written by its spreadsheet name ("00A#N/A"), or by its code
// without one; a double by as many digits as it needs to read back the same; a date by its text,
// or by its number where the text would not read back the same (fractions of a second); a date
// outside years 1 to 9999 as that double.
AnsiString TypedValueText(const Variant& Value, const AnsiString& Tag);

// Reads a typed value text back. The type digits must be hexadecimal (else EConvertError); the
// rest is text (UTF-8 in new texts; older 8-bit texts decode the same way here, where the 8-bit
// code page is UTF-8 with a Windows-1252 fall-back), with Tag turned back into CR LF, converted to
// the type (EVariantTypeCastError when it does not convert, an error name or code included). With
// KeepStrings the two string types stay wide strings.
Variant TypedValueFromText(std::string_view Text, const WideString& Tag, bool KeepStrings);

// Picture bytes as the settings text carries them: two upper-case hexadecimal digits a byte.
AnsiString HexBytes(const AnsiString& Bytes);

// The class library's change of a variant's type: raises when the value cannot take the type.
Variant VariantAsType(const Variant& Value, uint16_t VarType);

// Takes numbers off the front of a list line: blanks, an optional sign or "$" / "0x" prefix,
// then digits; the character that ends the number is consumed as a separator. A number that runs
// to the end of the line leaves the line as it is, so reading again gives it again.
class TLenientNumberReader {
 public:
  // Line must outlive the reader.
  explicit TLenientNumberReader(std::string_view Line) : FLine(Line) {}
  int32_t Next();
  // What is left of the line after the numbers read so far.
  AnsiString Rest() const { return AnsiString(FLine); }

 private:
  std::string_view FLine;
};
