#pragma once
// A hint window: a small borderless window above everything that shows a text in the info
// colours. The frame is painted as the non-client part, the text inside the border width.
#include <algorithm>

#include "platform/controls/Control.h"
#include "platform/controls/HintInfo.h"

class THintWindow : public TCustomControl {
 public:
  explicit THintWindow(TComponent* AOwner);
  AnsiString ClassName() const override { return "THintWindow"; }

  // Shows the hint text in Rect (screen coordinates).
  virtual void ActivateHint(const TRect& Rect, const AnsiString& AHint);
  // Hides the window.
  void ReleaseHandle();
  // The window rectangle (at 0, 0) the hint text needs, lines broken at MaxWidth.
  virtual TRect CalcHintRect(int MaxWidth, const AnsiString& AHint, void* AData);

  int GetBorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  // Whether the window slides or fades in; a window that appears at once has it off.
  bool GetAnimate() const { return FAnimate; }
  void SetAnimate(bool Value) { FAnimate = Value; }

  TPoint ClientAreaOffset() const override { return TPoint{FBorderWidth, FBorderWidth}; }
  int GetClientWidth() const override { return std::max(0, GetWidth() - 2 * FBorderWidth); }
  int GetClientHeight() const override { return std::max(0, GetHeight() - 2 * FBorderWidth); }

 protected:
  QWidget* CreateWidget() override;
  void WndProc(TMessage& Message) override;
  void Paint() override;
  // Paints the frame (everything outside the client area) on the window's canvas.
  virtual void NCPaint(TCanvas* DC);

 private:
  int FBorderWidth = 0;
  bool FAnimate = true;
};

// The hint window class of T, for THintInfo::HintWindowClass.
template <class T>
THintWindow* NewHintWindow(TComponent* AOwner) {
  return MakeOwned<T>(AOwner);
}
