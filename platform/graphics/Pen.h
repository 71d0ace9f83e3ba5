#pragma once
// The outline of lines and shapes: colour, width, dash style and how it mixes with what is
// already on the surface.
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObject.h"

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// Pixel = f(Pen, Screen): the window system's sixteen mixes, in its order.
enum TPenMode {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};

class TPen : public TGraphicsObject {
 public:
  AnsiString ClassName() const override { return "TPen"; }
  void Assign(TPersistent* Source) override;

  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value) { SetAttribute(FColor, Value); }
  int GetWidth() const { return FWidth; }
  // Widths below 1 draw as 1.
  void SetWidth(int Value) { SetAttribute(FWidth, Value < 1 ? 1 : Value); }
  TPenStyle GetStyle() const { return FStyle; }
  void SetStyle(TPenStyle Value) { SetAttribute(FStyle, Value); }
  TPenMode GetMode() const { return FMode; }
  void SetMode(TPenMode Value) { SetAttribute(FMode, Value); }

 private:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
};
