#pragma once
// A recorded picture: drawing commands replayed at any size (over Qt's recorded picture). Its
// stream form is the recording's own data. A TMetafileCanvas records into it.
#include <memory>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"

class QPicture;
class QPainter;

class TMetafile : public TGraphic {
 public:
  TMetafile();
  ~TMetafile() override;
  AnsiString ClassName() const override { return "TMetafile"; }
  // Copies another metafile; anything else raises EConvertError.
  void Assign(TPersistent* Source) override;

  // The frame the recording is replayed into, in pixels.
  int GetWidth() const override { return FWidth; }
  int GetHeight() const override { return FHeight; }
  void SetWidth(int Value) override;
  void SetHeight(int Value) override;
  // Bytes that are no recording raise EInvalidGraphic "Metafile is not valid".
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;

  // The Qt side: the recording itself.
  QPicture& GetPicture() { return *FPicture; }

 protected:
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;

 private:
  std::unique_ptr<QPicture> FPicture;
  int FWidth = 0;
  int FHeight = 0;
};

// Records what is drawn on it into the metafile; the recording is complete once the canvas is
// freed. The metafile's size does not change by drawing. A recording made for another device (a
// printer) is given that device's resolution, which the canvas then answers for.
class TMetafileCanvas : public TCanvas {
 public:
  explicit TMetafileCanvas(TMetafile* AMetafile, int ReferencePixelsPerInchX = 0, int ReferencePixelsPerInchY = 0);
  ~TMetafileCanvas() override;
  AnsiString ClassName() const override { return "TMetafileCanvas"; }
  int ReferencePixelsPerInch(bool Horizontal) const override { return Horizontal ? FReferenceX : FReferenceY; }

 protected:
  void CreateHandle() override;

 private:
  TMetafile* FMetafile;
  std::unique_ptr<QPainter> FPainter;
  int FReferenceX, FReferenceY;
};
