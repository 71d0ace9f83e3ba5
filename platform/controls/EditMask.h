#pragma once
// The mask text of a masked edit, as the class library writes it: the mask characters, then
// optionally ";" and whether the literals are kept in Text ("0" drops them), then ";" and the
// character that stands for a place not filled in yet (default "_").
//   L l  a letter (required, optional)      A a  a letter or digit
//   C c  any character                      0 9  a digit (required, optional)
//   #    a digit or a sign (optional)       > <  upper case, lower case from here; <> neither
//   :  / the time and date separators       \    the next character stands for itself
//   _    a blank                            !    accepted and ignored
// Any other character stands for itself.
#include <vector>

#include "platform/system/SysTypes.h"

class TEditMask {
 public:
  explicit TEditMask(const AnsiString& Mask);
  bool Empty() const { return FPlaces.empty(); }
  // The same mask in the notation of the window's line edit.
  WideString WindowMask() const { return FWindowMask; }
  bool GetSavesLiterals() const { return FSavesLiterals; }
  char16_t GetBlank() const { return FBlank; }
  // The place of the first required character that EditText lacks, -1 when nothing is missing.
  int FirstMissing(const WideString& EditText) const;
  // Text from the edit text: the places filled in (a blank as a space), the literals only when
  // the mask keeps them.
  WideString TextFrom(const WideString& EditText) const;
  // The edit text for a Text: Text itself when the mask keeps literals, else Text's characters
  // put in the places to fill, between the literals.
  WideString EditTextFrom(const WideString& Text) const;

 private:
  struct TPlace {
    bool Literal;
    bool Required;
    char16_t Char;  // the literal itself
  };
  void AddInput(char16_t WindowChar, bool Required);
  void AddLiteral(char16_t Char);
  std::vector<TPlace> FPlaces;
  WideString FWindowMask;
  bool FSavesLiterals = true;
  char16_t FBlank = u'_';
};
