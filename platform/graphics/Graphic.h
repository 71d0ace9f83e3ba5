#pragma once
// A picture of any kind that a canvas can draw, at its own size or stretched into a rectangle.
#include "platform/classes/Persistent.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Geometry.h"

class TCanvas;
class TStream;

// Raised when bytes that should hold a picture do not form a valid one.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

class TGraphic : public TPersistent {
 public:
  AnsiString ClassName() const override { return "TGraphic"; }
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  virtual void SetWidth(int Value) = 0;
  virtual void SetHeight(int Value) = 0;
  bool GetEmpty() const { return GetWidth() <= 0 || GetHeight() <= 0; }
  // A transparent graphic leaves the background visible where it has its transparent colour.
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool Value) { FTransparent = Value; }
  // The graphic's file form (a bitmap file, a JPEG file ...), read from the stream's position to
  // its end; bytes that form no valid image raise EInvalidGraphic and leave the graphic as it was.
  virtual void LoadFromStream(TStream* Stream) = 0;
  virtual void SaveToStream(TStream* Stream) = 0;

 protected:
  friend class TCanvas;
  // Paints the graphic scaled into Rect of the canvas.
  virtual void Draw(TCanvas* ACanvas, const TRect& Rect) = 0;

 private:
  bool FTransparent = false;
};
