#pragma once
// The MIME encoder: standard base64 (letters, digits, "+" and "/"), "=" filling the last group,
// and no line breaks however long the text.
#include "platform/classes/Component.h"

class TIdEncoderMIME : public TComponent {
 public:
  explicit TIdEncoderMIME(TComponent* AOwner) : TComponent(AOwner) {}
  AnsiString ClassName() const override { return "TIdEncoderMIME"; }
  // The bytes of the text, encoded.
  AnsiString Encode(const AnsiString& Text) const;
  char GetFillChar() const { return FFillChar; }
  void SetFillChar(char Value) { FFillChar = Value; }

 private:
  char FFillChar = '=';
};
