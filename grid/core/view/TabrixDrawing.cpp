/*
 * Draws the small controls that sit inside cells onto a canvas: solid bars, push buttons with
 * centred captions, and check-box glyphs. DrawCellButton shrinks its rectangle by one pixel for
 * each ring it draws, then hands what is left to DrawButtonCaption, so the caption's placement
 * depends on the order of those rings. DrawCheckBoxGlyph centres a fixed-size glyph in the given
 * rectangle. When clipping, it draws the system frame control only inside a shrunken area and then
 * adds its own thin frame. These functions leave the canvas's pen, brush and font colours changed;
 * only the clipped check-box path puts its pen and brush back.
 */
#include "grid/core/view/TabrixDrawing.h"

#include "grid/core/TabrixUtils.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawFrameControl.h"
#include "platform/graphics/DrawText.h"

namespace {

void Line(TCanvas* Canvas, TColor Color, int X1, int Y1, int X2, int Y2) {
  Canvas->GetPen()->SetColor(Color);
  Canvas->MoveTo(X1, Y1);
  Canvas->LineTo(X2, Y2);
}

// The four edges of a raised frame: light on the left and top, dark on the right and bottom.
void RaisedEdges(TCanvas* Canvas, const TRect& R, TColor Light, TColor Dark) {
  Line(Canvas, Light, R.Left, R.Top, R.Left, R.Bottom - 1);
  Line(Canvas, Light, R.Left, R.Top, R.Right - 1, R.Top);
  // The dark edges run to Right and Bottom rather than Right - 1 and Bottom - 1, so they reach one
  // pixel further than the light ones and close the bottom-right corner.
  Line(Canvas, Dark, R.Left, R.Bottom - 1, R.Right, R.Bottom - 1);
  Line(Canvas, Dark, R.Right - 1, R.Top, R.Right - 1, R.Bottom);
}

}  // namespace

void FillBar(TCanvas* Canvas, const TRect& R, TColor Color) {
  if (IsRectEmpty(R)) return;
  Canvas->GetBrush()->SetColor(Color);
  Canvas->FillRect(R);
}

void DrawCellButton(TCanvas* Canvas, const WideString& Caption, TRect Rect, bool Frame, bool Focused, bool Enabled,
                    bool Pushed, TColor ButtonColor) {
  // Kept so the focus rectangle is measured from the outer edge, whatever the rings below used up:
  // a 40x20 button gets a 32x12 focus rectangle, 4 pixels in on each side.
  const TRect original = Rect;
  Canvas->GetPen()->SetWidth(1);
  if (Focused || Frame) {
    Canvas->GetPen()->SetColor(clWindowFrame);
    // The clear brush makes Rectangle draw only the outline, leaving the inside for the face drawn
    // next.
    Canvas->GetBrush()->SetStyle(bsClear);
    Canvas->Rectangle(Rect);
    InflateRect(Rect, -1, -1);
  }
  if (Pushed) {
    // A pushed button gets a single shadow-coloured ring filled with the button colour. The
    // caption area then shrinks and shifts one pixel right and down, so the text appears pressed
    // in.
    Canvas->GetPen()->SetColor(clBtnShadow);
    Canvas->GetBrush()->SetColor(ButtonColor);
    Canvas->Rectangle(Rect);
    InflateRect(Rect, -1, -1);
    OffsetRect(Rect, 1, 1);
  } else {
    // Unpushed: two rings, each taking one pixel, then the face fills what remains.
    RaisedEdges(Canvas, Rect, clBtnHighlight, clBlack);
    InflateRect(Rect, -1, -1);
    RaisedEdges(Canvas, Rect, cl3DLight, clBtnShadow);
    InflateRect(Rect, -1, -1);
    Canvas->GetBrush()->SetColor(ButtonColor);
    Canvas->FillRect(Rect);
  }
  DrawButtonCaption(Canvas, Caption, Rect, !Enabled);
  if (Focused) {
    TRect focus = original;
    InflateRect(focus, -4, -4);
    Canvas->GetPen()->SetColor(clWindowFrame);
    Canvas->GetBrush()->SetColor(ButtonColor);
    Canvas->DrawFocusRect(focus);
  }
}

void DrawButtonCaption(TCanvas* Canvas, const WideString& Caption, TRect Rect, bool Disabled) {
  if (Caption.empty()) return;
  Canvas->SetBkMode(TRANSPARENT);
  Canvas->GetBrush()->SetStyle(bsClear);
  uint32_t flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  // DT_VCENTER only works together with DT_SINGLELINE, so a caption with line breaks is measured
  // and its top is moved down by half the spare height. For example, a 40-high rectangle and
  // 30-high text move the top down by 5.
  if (Caption.find(u"\r\n") != WideString::npos) {
    TRect measured = Rect;
    DrawTextWide(Canvas, Caption, measured, DT_CALCRECT | DT_NOPREFIX | DT_NOCLIP);
    if (measured.Height() < Rect.Height()) Rect.Top += (Rect.Height() - measured.Height()) / 2;
    flags = DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  }
  if (Disabled) {
    // Disabled text is engraved: a highlight copy one pixel down-right, then the shadow-coloured
    // text over it. The font keeps the shadow colour afterwards.
    TRect shadow = Rect;
    OffsetRect(shadow, 1, 1);
    Canvas->GetFont()->SetColor(clBtnHighlight);
    DrawTextWide(Canvas, Caption, shadow, flags);
    Canvas->GetFont()->SetColor(clBtnShadow);
  }
  DrawTextWide(Canvas, Caption, Rect, flags);
}

void DrawCheckBoxGlyph(TCanvas* Canvas, const TRect& Rect, int State, bool Enabled, bool Clip, bool Pushed) {
  TRect glyph;
  // Integer division rounds the spare room down. A rectangle smaller than the glyph gives a
  // negative offset, so the glyph sticks out past both sides.
  glyph.Left = Rect.Left + (Rect.Width() - kCheckBoxGlyphWidth) / 2;
  glyph.Top = Rect.Top + (Rect.Height() - kCheckBoxGlyphHeight) / 2;
  glyph.Right = glyph.Left + kCheckBoxGlyphWidth;
  glyph.Bottom = glyph.Top + kCheckBoxGlyphHeight;
  uint32_t style = DFCS_BUTTONCHECK;
  if (State == 1)
    style |= DFCS_CHECKED;
  else if (State != 0)
    style |= DFCS_CHECKED | DFCS_BUTTON3STATE;
  if (!Enabled) style |= DFCS_INACTIVE;
  if (Pushed) style |= DFCS_PUSHED;
  if (!Clip) {
    // Unclipped drawing changes no pen or brush setting here, so nothing needs restoring.
    DrawFrameControl(Canvas, glyph, DFC_BUTTON, style);
    return;
  }
  // These are changed by the frame drawn below and put back at the end; SaveState and RestoreState
  // only bracket the clip region.
  const TColor penColor = Canvas->GetPen()->GetColor();
  const TBrushStyle brushStyle = Canvas->GetBrush()->GetStyle();
  const TColor brushColor = Canvas->GetBrush()->GetColor();
  TRect inner = glyph;
  // The system glyph is clipped to the area two pixels in, which drops its own border. A flat
  // one-pixel shadow-coloured frame is drawn one pixel in instead.
  InflateRect(inner, -2, -2);
  Canvas->SaveState();
  Canvas->IntersectClipRect(inner);
  DrawFrameControl(Canvas, glyph, DFC_BUTTON, style);
  Canvas->RestoreState();
  TRect frame = glyph;
  InflateRect(frame, -1, -1);
  Canvas->GetPen()->SetColor(clBtnShadow);
  Canvas->GetBrush()->SetStyle(bsClear);
  Canvas->Rectangle(frame);
  Canvas->GetPen()->SetColor(penColor);
  Canvas->GetBrush()->SetStyle(brushStyle);
  Canvas->GetBrush()->SetColor(brushColor);
}
