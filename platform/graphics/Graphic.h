#pragma once
// A picture of any kind that a canvas can draw, at its own size or stretched into a rectangle.
#include "platform/classes/Persistent.h"
#include "platform/system/Geometry.h"

class TCanvas;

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

 protected:
  friend class TCanvas;
  // Paints the graphic scaled into Rect of the canvas.
  virtual void Draw(TCanvas* ACanvas, const TRect& Rect) = 0;

 private:
  bool FTransparent = false;
};
