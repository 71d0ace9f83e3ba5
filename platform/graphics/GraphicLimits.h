#pragma once
// Limits on the size a picture's file form may declare. A picture is checked against them before
// its pixels are allocated, so that a few bytes claiming a huge picture cannot take the memory and
// time of one.
#include <cstdint>

// No picture is loaded with more pixels than this (8192 x 8192).
constexpr int64_t MaxGraphicPixels = int64_t{64} * 1024 * 1024;

// The most pixels one byte of a file form can stand for. A run in a compressed bitmap gives 255
// pixels for two bytes; every 8 x 8 block of a JPEG image costs at least a bit; deflate packs at
// most 1032 bytes into one, and one byte of a two-colour PNG image holds 8 pixels.
constexpr int64_t BitmapPixelsPerByte = 128;
constexpr int64_t JpegPixelsPerByte = 512;
constexpr int64_t PngPixelsPerByte = int64_t{8} * 1032;

// Raises EInvalidGraphic "<Kind> of W x H pixels is too large" beyond MaxGraphicPixels, and
// "... too large for its N bytes" when Bytes cannot hold that many pixels.
void CheckGraphicSize(const char* Kind, int64_t Width, int64_t Height);
void CheckGraphicSize(const char* Kind, int64_t Width, int64_t Height, int64_t Bytes, int64_t PixelsPerByte);
