/*
 * Holds a bitmap's pixels in a QImage and gives it a canvas whose painter opens only when drawing
 * needs it. Every read, replacement or resize of the pixels first goes through ReleaseCanvas,
 * which ends the painter so its drawing is in the image and the image is free to change. The next
 * drawing call opens a new painter. Loading checks the size the data declares before decoding, and
 * transparent drawing clears each pixel of the key colour.
 */
#include "platform/graphics/Bitmap.h"

#include <algorithm>

#include <QImage>
#include <QPainter>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicLimits.h"
#include "platform/graphics/QtCanvas.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/QtGraphicSupport.h"

// The canvas of a bitmap: it paints on the bitmap's image with a painter of its own, opened on
// first need and closed whenever the bitmap itself needs the pixels.
class TBitmapCanvas : public TCanvas {
 public:
  explicit TBitmapCanvas(QImage& Image) : FImage(Image) {}
  // Painting ends before the painter is destroyed, since the base canvas holds a plain pointer to
  // it.
  ~TBitmapCanvas() override { Release(); }

  void Release() {
    EndPaint();
    FPainter.reset();
  }

 protected:
  void CreateHandle() override {
    // A null image, such as one of zero size, gets no painter, so RequirePainter returns null and
    // the drawing calls do nothing.
    if (FImage.isNull()) return;
    FPainter = std::make_unique<QPainter>(&FImage);
    BeginPaint(FPainter.get());
  }

 private:
  QImage& FImage;
  std::unique_ptr<QPainter> FPainter;
};

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()) {}

// The canvas ends its painter on the image, so it goes while the image still exists.
TBitmap::~TBitmap() { FCanvas.reset(); }

int TBitmap::GetWidth() const { return FImage->width(); }
int TBitmap::GetHeight() const { return FImage->height(); }

void TBitmap::ReleaseCanvas() const {
  if (FCanvas) FCanvas->Release();
}

TCanvas* TBitmap::GetCanvas() {
  if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(*FImage);
  return FCanvas.get();
}

const QImage& TBitmap::GetImage() const {
  ReleaseCanvas();
  return *FImage;
}

void TBitmap::SetImage(const QImage& Image) {
  ReleaseCanvas();
  *FImage = Image.convertToFormat(QImage::Format_RGB32);
}

void TBitmap::SetSize(int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == GetWidth() && AHeight == GetHeight()) return;
  ReleaseCanvas();
  QImage resized(AWidth, AHeight, QImage::Format_RGB32);
  // When Qt cannot make the image, as with a zero width or height, the bitmap becomes empty.
  if (resized.isNull()) {
    *FImage = QImage();
    return;
  }
  resized.fill(Qt::white);
  // Old pixels are drawn at the top-left corner, so growing keeps them and adds white, and
  // shrinking crops the right and bottom.
  if (!FImage->isNull()) {
    QPainter painter(&resized);
    painter.drawImage(0, 0, *FImage);
  }
  *FImage = std::move(resized);
}

TColor TBitmap::GetTransparentColor() const {
  if (FTransparentColor != clDefault) return FTransparentColor;
  const QImage& image = GetImage();
  if (image.isNull()) return clDefault;
  // Row 0 of a QImage is the top, so height - 1 gives the bottom-left pixel.
  return FromQColor(QColor(image.pixel(0, image.height() - 1)));
}

void TBitmap::Assign(TPersistent* Source) {
  auto* bitmap = dynamic_cast<TBitmap*>(Source);
  if (bitmap == nullptr) {
    TGraphic::Assign(Source);
    return;
  }
  if (bitmap == this) return;
  SetImage(bitmap->GetImage());
  FPixelFormat = bitmap->FPixelFormat;
  FTransparentColor = bitmap->FTransparentColor;
  SetTransparent(bitmap->GetTransparent());
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
  // A shallow copy: when the target is this bitmap's own canvas, its painter works on a fresh
  // copy of the pixels while this one is drawn from.
  QImage source = GetImage();
  if (GetTransparent()) {
    const QRgb key = ToQColor(GetTransparentColor()).rgb();
    // ARGB32 lets a pixel be fully transparent. RGB32 pixels keep alpha 255 after conversion, and
    // rgb() gives the key alpha 255 too, so equal colours compare equal.
    source = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(source.scanLine(y));
      for (int x = 0; x < source.width(); ++x) {
        if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
      }
    }
  }
  QPainter* painter = ACanvas->RequirePainter();
  if (painter == nullptr) return;
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter->drawImage(ToQRect(Rect), source);
}

void TBitmap::LoadFromStream(TStream* Stream) {
  const QByteArray bytes = ReadRestOfStream(Stream);
  const QSize declared = DeclaredImageSize(bytes, "BMP");
  // The size the data declares is checked before any decoding is attempted.
  CheckGraphicSize("Bitmap image", declared.width(), declared.height(), bytes.size(), BitmapPixelsPerByte);
  SetImage(DecodeImage(bytes, "BMP", "Bitmap image is not valid"));
}

void TBitmap::SaveToStream(TStream* Stream) { WriteBytesToStream(Stream, EncodeImage(GetImage(), "BMP")); }
