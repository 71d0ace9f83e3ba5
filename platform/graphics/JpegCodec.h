#pragma once
// JPEG compression and decompression through libjpeg, for TJPEGImage.
#include <cstdint>
#include <vector>

#include "platform/system/SysTypes.h"

struct TJpegPixels {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgb;  // Width * Height * 3 bytes, rows top down
};

// Raise EInvalidGraphic "JPEG error: <libjpeg's message>" for bytes that are no JPEG image; a
// header declaring more pixels than the limits allow is refused before decoding (GraphicLimits.h).
TJpegPixels DecodeJpeg(const std::vector<uint8_t>& Data);
std::vector<uint8_t> EncodeJpeg(const TJpegPixels& Pixels, int Quality);
