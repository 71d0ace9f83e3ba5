#include "grid/core/TabrixUtils.h"

#include "platform/controls/Clipboard.h"
#include "platform/graphics/DrawText.h"

int DrawTextWide(TCanvas* Canvas, const WideString& Text, TRect& Rect, uint32_t Flags) {
  // This platform always has the wide call.
  return DrawText(Canvas, Text, Rect, Flags);
}

WideString GetClipboardWideText() { return Clipboard()->GetWideText(); }
