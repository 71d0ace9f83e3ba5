// libjpeg reports fatal errors through a callback that must not return; it jumps back to the
// call's setjmp point. The functions holding that point keep only plain locals, so the jump skips
// no destructor.
#include "platform/graphics/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "platform/graphics/Graphic.h"
#include "platform/graphics/GraphicLimits.h"
#include "platform/system/Ownership.h"

namespace {
struct TJpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

void ExitOnError(j_common_ptr Info) {
  auto* error = reinterpret_cast<TJpegError*>(Info->err);
  Info->err->format_message(Info, error->Message);
  std::longjmp(error->Jump, 1);
}

// Warnings (corrupt but readable data) are not failures.
void IgnoreMessage(j_common_ptr, int) {}

jpeg_error_mgr* InitError(TJpegError& Error) {
  jpeg_std_error(&Error.Manager);
  Error.Manager.error_exit = ExitOnError;
  Error.Manager.emit_message = IgnoreMessage;
  Error.Message[0] = '\0';
  return &Error.Manager;
}

// Adobe writes CMYK JPEGs inverted.
void CmykRowToRgb(const uint8_t* Cmyk, uint8_t* Rgb, int Width) {
  for (int x = 0; x < Width; ++x) {
    const int k = Cmyk[4 * x + 3];
    for (int c = 0; c < 3; ++c) Rgb[3 * x + c] = static_cast<uint8_t>(Cmyk[4 * x + c] * k / 255);
  }
}

// Fills Pixels (already sized by the caller once the header is known); false with Error.Message on failure.
// With HeaderOnly only the size the header declares is set.
bool RunDecode(const uint8_t* Data, size_t Size, bool HeaderOnly, TJpegPixels* Pixels, std::vector<uint8_t>* Row,
               TJpegError& Error) {
  jpeg_decompress_struct info;
  info.err = InitError(Error);
  if (setjmp(Error.Jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, const_cast<unsigned char*>(Data), static_cast<unsigned long>(Size));
  // A source held in memory never suspends, so anything but a header is a fault.
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    constexpr char kNoImage[] = "no image in the data";
    static_assert(sizeof kNoImage <= sizeof Error.Message);
    std::memcpy(Error.Message, kNoImage, sizeof kNoImage);
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (HeaderOnly) {
    Pixels->Width = static_cast<int>(info.image_width);
    Pixels->Height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return true;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  Pixels->Width = static_cast<int>(info.output_width);
  Pixels->Height = static_cast<int>(info.output_height);
  Pixels->Rgb.assign(static_cast<size_t>(Pixels->Width) * Pixels->Height * 3, 0);
  Row->assign(static_cast<size_t>(Pixels->Width) * info.output_components, 0);
  while (info.output_scanline < info.output_height) {
    uint8_t* target = Pixels->Rgb.data() + static_cast<size_t>(info.output_scanline) * Pixels->Width * 3;
    JSAMPROW rows[1] = {cmyk ? Row->data() : target};
    jpeg_read_scanlines(&info, rows, 1);
    if (cmyk) CmykRowToRgb(Row->data(), target, Pixels->Width);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool RunEncode(const TJpegPixels& Pixels, int Quality, unsigned char** Out, unsigned long* OutSize, TJpegError& Error) {
  jpeg_compress_struct info;
  info.err = InitError(Error);
  if (setjmp(Error.Jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, Out, OutSize);
  info.image_width = static_cast<JDIMENSION>(Pixels.Width);
  info.image_height = static_cast<JDIMENSION>(Pixels.Height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, Quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {const_cast<uint8_t*>(Pixels.Rgb.data()) +
                        static_cast<size_t>(info.next_scanline) * Pixels.Width * 3};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}
}  // namespace

TJpegPixels DecodeJpeg(const std::vector<uint8_t>& Data) {
  TJpegPixels pixels;
  std::vector<uint8_t> row;
  TJpegError error;
  // The size is checked before any pixel is allocated.
  bool ok = RunDecode(Data.data(), Data.size(), true, &pixels, &row, error);
  if (ok) {
    CheckGraphicSize("JPEG image", pixels.Width, pixels.Height, static_cast<int64_t>(Data.size()), JpegPixelsPerByte);
    ok = RunDecode(Data.data(), Data.size(), false, &pixels, &row, error);
  }
  if (!ok) {
    throw EInvalidGraphic(AnsiString("JPEG error: ") + error.Message);
  }
  return pixels;
}

std::vector<uint8_t> EncodeJpeg(const TJpegPixels& Pixels, int Quality) {
  if (Pixels.Width <= 0 || Pixels.Height <= 0) return {};
  gsl::owner<unsigned char*> out = nullptr;
  unsigned long size = 0;
  TJpegError error;
  const bool ok = RunEncode(Pixels, Quality, &out, &size, error);
  std::vector<uint8_t> bytes;
  if (ok) bytes.assign(out, out + size);
  std::free(out);
  if (!ok) throw EInvalidGraphic(AnsiString("JPEG error: ") + error.Message);
  return bytes;
}
