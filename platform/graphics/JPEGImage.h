#pragma once
// A picture kept in its compressed JPEG form; the pixels are decoded once for drawing. Its stream
// form is the JPEG file itself, written back byte for byte as it was read.
#include <memory>
#include <vector>

#include "platform/graphics/Graphic.h"

class QImage;
class TBitmap;

class TJPEGImage : public TGraphic {
 public:
  TJPEGImage();
  ~TJPEGImage() override;
  AnsiString ClassName() const override { return "TJPEGImage"; }
  // Copies another JPEG image, or compresses a bitmap's pixels; anything else raises EConvertError.
  void Assign(TPersistent* Source) override;

  int GetWidth() const override;
  int GetHeight() const override;
  // A compressed picture cannot be resized: raises EInvalidGraphic.
  void SetWidth(int Value) override;
  void SetHeight(int Value) override;
  // Bytes that are no JPEG file raise EInvalidGraphic "JPEG error: <reason>".
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
  // 1..100; used when a bitmap is compressed.
  int GetCompressionQuality() const { return FCompressionQuality; }
  void SetCompressionQuality(int Value) { FCompressionQuality = Value; }

 protected:
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;

 private:
  std::vector<uint8_t> FData;
  std::unique_ptr<QImage> FImage;
  static constexpr int kDefaultCompressionQuality = 90;
  int FCompressionQuality = kDefaultCompressionQuality;
};
