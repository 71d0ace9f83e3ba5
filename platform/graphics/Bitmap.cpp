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
  ~TBitmapCanvas() override { Release(); }

  void Release() {
    EndPaint();
    FPainter.reset();
  }

 protected:
  void CreateHandle() override {
    if (FImage.isNull()) return;
    FPainter = std::make_unique<QPainter>(&FImage);
    BeginPaint(FPainter.get());
  }

 private:
  QImage& FImage;
  std::unique_ptr<QPainter> FPainter;
};

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()) {}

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
  QImage Resized(AWidth, AHeight, QImage::Format_RGB32);
  if (Resized.isNull()) {
    *FImage = QImage();
    return;
  }
  Resized.fill(Qt::white);
  if (!FImage->isNull()) {
    QPainter Painter(&Resized);
    Painter.drawImage(0, 0, *FImage);
  }
  *FImage = std::move(Resized);
}

TColor TBitmap::GetTransparentColor() const {
  if (FTransparentColor != clDefault) return FTransparentColor;
  const QImage& Image = GetImage();
  if (Image.isNull()) return clDefault;
  return FromQColor(QColor(Image.pixel(0, Image.height() - 1)));
}

void TBitmap::Assign(TPersistent* Source) {
  auto* Bitmap = dynamic_cast<TBitmap*>(Source);
  if (Bitmap == nullptr) {
    TGraphic::Assign(Source);
    return;
  }
  if (Bitmap == this) return;
  SetImage(Bitmap->GetImage());
  FPixelFormat = Bitmap->FPixelFormat;
  FTransparentColor = Bitmap->FTransparentColor;
  SetTransparent(Bitmap->GetTransparent());
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
  // A shallow copy: when the target is this bitmap's own canvas, its painter works on a fresh
  // copy of the pixels while this one is drawn from.
  QImage Source = GetImage();
  if (GetTransparent()) {
    const QRgb Key = ToQColor(GetTransparentColor()).rgb();
    Source = Source.convertToFormat(QImage::Format_ARGB32);
    for (int Y = 0; Y < Source.height(); ++Y) {
      auto* Line = reinterpret_cast<QRgb*>(Source.scanLine(Y));
      for (int X = 0; X < Source.width(); ++X) {
        if (Line[X] == Key) Line[X] = qRgba(0, 0, 0, 0);
      }
    }
  }
  QPainter* Painter = ACanvas->RequirePainter();
  if (Painter == nullptr) return;
  Painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  Painter->drawImage(ToQRect(Rect), Source);
}

void TBitmap::LoadFromStream(TStream* Stream) {
  const QByteArray bytes = ReadRestOfStream(Stream);
  const QSize declared = DeclaredImageSize(bytes, "BMP");
  CheckGraphicSize("Bitmap image", declared.width(), declared.height(), bytes.size(), BitmapPixelsPerByte);
  SetImage(DecodeImage(bytes, "BMP", "Bitmap image is not valid"));
}

void TBitmap::SaveToStream(TStream* Stream) { WriteBytesToStream(Stream, EncodeImage(GetImage(), "BMP")); }
