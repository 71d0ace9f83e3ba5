#pragma once
// A small picture kept in its icon file form; the pixels are decoded once for drawing. Its stream
// form is the icon file, written back byte for byte as it was read.
#include <memory>
#include <vector>

#include "platform/graphics/Graphic.h"

class QImage;

class TIcon : public TGraphic {
 public:
  TIcon();
  ~TIcon() override;
  AnsiString ClassName() const override { return "TIcon"; }
  // Copies another icon; anything else raises EConvertError.
  void Assign(TPersistent* Source) override;

  int GetWidth() const override;
  int GetHeight() const override;
  // An icon's size is its file's: raises EInvalidGraphic.
  void SetWidth(int Value) override;
  void SetHeight(int Value) override;
  // Bytes that are no icon file raise EInvalidGraphic "Icon image is not valid".
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;

 protected:
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;

 private:
  std::vector<char> FData;
  std::unique_ptr<QImage> FImage;
};
