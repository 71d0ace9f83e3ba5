#pragma once
// A picture held as pixels in memory, with a canvas that draws on them.
#include <memory>

#include "platform/graphics/Colors.h"
#include "platform/graphics/Graphic.h"

class QImage;
class TBitmapCanvas;

// Kept for callers that set it; every bitmap holds 32-bit pixels.
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

class TBitmap : public TGraphic {
 public:
  TBitmap();
  ~TBitmap() override;
  AnsiString ClassName() const override { return "TBitmap"; }
  // Copies another bitmap's pixels and settings; any other source raises EConvertError.
  void Assign(TPersistent* Source) override;

  int GetWidth() const override;
  int GetHeight() const override;
  // Resizing keeps the pixels that still fit; new ones are white.
  void SetWidth(int Value) override { SetSize(Value, GetHeight()); }
  void SetHeight(int Value) override { SetSize(GetWidth(), Value); }
  void SetSize(int AWidth, int AHeight);
  // The stream form is a bitmap file.
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
  TPixelFormat GetPixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat Value) { FPixelFormat = Value; }
  // The colour left out when the bitmap is drawn transparent: the one set, else (clDefault) the
  // colour of the bottom-left pixel.
  TColor GetTransparentColor() const;
  void SetTransparentColor(TColor Value) { FTransparentColor = Value; }

  // The canvas on the bitmap's pixels; it opens its painter on first drawing.
  TCanvas* GetCanvas();

  // The Qt side: the pixels, after whatever the canvas has drawn so far.
  const QImage& GetImage() const;
  void SetImage(const QImage& Image);

 protected:
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;

 private:
  // Closes the canvas's painter so that the pixels can be read, replaced or resized.
  void ReleaseCanvas() const;

  std::unique_ptr<QImage> FImage;
  std::unique_ptr<TBitmapCanvas> FCanvas;
  TPixelFormat FPixelFormat = pfDevice;
  TColor FTransparentColor = clDefault;
};
