#pragma once
// The lines of one section of an INI text, kept end to end in one buffer as a file holds them,
// each followed by CR LF. A grid's settings text runs to a million lines: one string a line costs
// more to make, keep and free than the lines themselves, and the buffer goes out to the file as it
// is.
#include <string_view>
#include <vector>

#include "platform/classes/Persistent.h"

class TIniSectionLines : public TObject {
 public:
  AnsiString ClassName() const override { return "TIniSectionLines"; }

  int GetCount() const { return static_cast<int>(FStarts.size()); }
  // The line without its CR LF, valid until the next line is added; Index must be valid.
  std::string_view Line(int Index) const;
  void Add(std::string_view Line);
  // Adds the line Name + "=" + Value.
  void Add(std::string_view Name, std::string_view Value);
  // The first line whose name part (the text before its first "=") equals Name without regard to
  // case; -1 when there is none.
  int IndexOfName(const AnsiString& Name) const;
  // Every line followed by CR LF.
  const AnsiString& Text() const { return FText; }

 private:
  AnsiString FText;
  std::vector<size_t> FStarts;
};
