#pragma once
// The window in which the grid shows a cell comment: a fixed-size box with a pointer line from
// its top-left corner and a two-pixel shadow.
#include "platform/controls/HintWindow.h"

class TTabrixHintWindow : public THintWindow {
 public:
  explicit TTabrixHintWindow(TComponent* AOwner);
  AnsiString ClassName() const override { return "TTabrixHintWindow"; }

  // Always (0, 0, 159, 101): the box does not grow with the comment; long ones are cut.
  TRect CalcHintRect(int, const AnsiString&, void*) override { return CalcCommentRect(); }
  static TRect CalcCommentRect();
  // Draws the pointer, the box and its shadow with the canvas's current pen.
  void PaintCommentFrame(TCanvas* DC);

 protected:
  void Paint() override;
  void NCPaint(TCanvas* DC) override;
};
