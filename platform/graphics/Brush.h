#pragma once
// The fill of rectangles, shapes and text backgrounds.
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObject.h"

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TGraphicsObject {
 public:
  AnsiString ClassName() const override { return "TBrush"; }
  void Assign(TPersistent* Source) override;

  TColor GetColor() const { return FColor; }
  // Giving a clear brush a colour makes it solid again.
  void SetColor(TColor Value);
  TBrushStyle GetStyle() const { return FStyle; }
  void SetStyle(TBrushStyle Value) { SetAttribute(FStyle, Value); }

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};
