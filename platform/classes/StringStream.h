#pragma once
// A memory stream seen as 8-bit text: one made from a text reads that text's bytes, and what is
// written can be taken back as DataString.
#include "platform/classes/Stream.h"

class TStringStream : public TMemoryStream {
 public:
  explicit TStringStream(const AnsiString& AString = AnsiString());
  AnsiString ClassName() const override { return "TStringStream"; }

  AnsiString GetDataString() const;
  // Up to Count bytes from the position, as text.
  AnsiString ReadString(int32_t Count);
  void WriteString(const AnsiString& AString);
};
