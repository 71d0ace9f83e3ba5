/*
 * Rejects a picture's declared size before its pixels are allocated. The three-argument check
 * bounds each side and the area by MaxGraphicPixels; the five-argument one also bounds the area by
 * what the file's bytes can encode. A side of zero or less passes both.
 */
#include "platform/graphics/GraphicLimits.h"

#include <string>

#include "platform/graphics/Graphic.h"

namespace {
AnsiString SizeText(const char* Kind, int64_t Width, int64_t Height) {
  return AnsiString(Kind) + " of " + std::to_string(Width) + " x " + std::to_string(Height) + " pixels is too large";
}
}  // namespace

void CheckGraphicSize(const char* Kind, int64_t Width, int64_t Height) {
  if (Width <= 0 || Height <= 0) return;
  // Each side is tested first, so that the product cannot overflow.
  if (Width > MaxGraphicPixels || Height > MaxGraphicPixels || Width * Height > MaxGraphicPixels) {
    throw EInvalidGraphic(SizeText(Kind, Width, Height));
  }
}

void CheckGraphicSize(const char* Kind, int64_t Width, int64_t Height, int64_t Bytes, int64_t PixelsPerByte) {
  CheckGraphicSize(Kind, Width, Height);
  // For example, 100 bytes at BitmapPixelsPerByte (128) stand for at most 12800 pixels, so 200 x
  // 100 raises.
  if (Width > 0 && Height > 0 && Width * Height > Bytes * PixelsPerByte) {
    throw EInvalidGraphic(SizeText(Kind, Width, Height) + " for its " + std::to_string(Bytes) + " bytes");
  }
}
