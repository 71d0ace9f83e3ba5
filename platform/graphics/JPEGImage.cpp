/*
 * Holds a JPEG picture twice: as its compressed bytes, which are saved back unchanged, and as a
 * decoded QImage used for drawing. Loading runs the bytes through DecodeJpeg and PixelsToImage.
 * Assigning a bitmap runs its pixels the other way, through ImageToPixels and EncodeJpeg.
 */
#include "platform/graphics/JPEGImage.h"

#include <algorithm>

#include <QImage>

#include "platform/classes/Stream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegCodec.h"
#include "platform/graphics/QtGraphicSupport.h"

namespace {
QImage PixelsToImage(const TJpegPixels& Pixels) {
  QImage image(Pixels.Width, Pixels.Height, QImage::Format_RGB888);
  for (int y = 0; y < Pixels.Height; ++y) {
    // Copied one row at a time because QImage pads each scan line to a multiple of four bytes: a
    // 5-pixel row holds 15 bytes of colour but takes 16.
    std::copy_n(Pixels.Rgb.data() + static_cast<size_t>(y) * Pixels.Width * 3, Pixels.Width * 3, image.scanLine(y));
  }
  return image;
}

TJpegPixels ImageToPixels(const QImage& Image) {
  // Converting first gives every source format 3 bytes per pixel, the layout TJpegPixels::Rgb
  // expects.
  const QImage rgb = Image.convertToFormat(QImage::Format_RGB888);
  TJpegPixels pixels;
  pixels.Width = rgb.width();
  pixels.Height = rgb.height();
  pixels.Rgb.resize(static_cast<size_t>(pixels.Width) * pixels.Height * 3);
  for (int y = 0; y < pixels.Height; ++y) {
    std::copy_n(rgb.constScanLine(y), pixels.Width * 3, pixels.Rgb.data() + static_cast<size_t>(y) * pixels.Width * 3);
  }
  return pixels;
}
}  // namespace

TJPEGImage::TJPEGImage() : FImage(std::make_unique<QImage>()) {}

TJPEGImage::~TJPEGImage() = default;

int TJPEGImage::GetWidth() const { return FImage->width(); }
int TJPEGImage::GetHeight() const { return FImage->height(); }

void TJPEGImage::SetWidth(int) { throw EInvalidGraphic("Cannot change the size of a JPEG image"); }
void TJPEGImage::SetHeight(int) { throw EInvalidGraphic("Cannot change the size of a JPEG image"); }

void TJPEGImage::Assign(TPersistent* Source) {
  if (auto* jpeg = dynamic_cast<TJPEGImage*>(Source)) {
    if (jpeg == this) return;
    FData = jpeg->FData;
    *FImage = *jpeg->FImage;
    FCompressionQuality = jpeg->FCompressionQuality;
    SetTransparent(jpeg->GetTransparent());
    return;
  }
  if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
    // The bitmap is compressed and then decoded again, so what is drawn shows the same loss a
    // saved file has. An empty bitmap encodes to no bytes and gives a null image.
    FData = EncodeJpeg(ImageToPixels(bitmap->GetImage()), FCompressionQuality);
    *FImage = FData.empty() ? QImage() : PixelsToImage(DecodeJpeg(FData));
    return;
  }
  TGraphic::Assign(Source);
}

void TJPEGImage::LoadFromStream(TStream* Stream) {
  const QByteArray bytes = ReadRestOfStream(Stream);
  std::vector<uint8_t> data(bytes.begin(), bytes.end());
  // No bytes at all is an empty picture, as an empty one saves.
  const QImage image = data.empty() ? QImage() : PixelsToImage(DecodeJpeg(data));
  // Members change only after decoding succeeded, so a stream that raises EInvalidGraphic leaves
  // the previous picture in place.
  FData = std::move(data);
  *FImage = image;
}

void TJPEGImage::SaveToStream(TStream* Stream) {
  if (!FData.empty()) Stream->WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
}

void TJPEGImage::Draw(TCanvas* ACanvas, const TRect& Rect) { DrawImageOnCanvas(ACanvas, Rect, *FImage); }
