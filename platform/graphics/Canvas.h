#pragma once
// A drawing surface with its own font, brush and pen. It paints through a Qt painter bound to a
// widget, an image, a recorded picture or a printer page; without one it still measures text, and
// drawing calls do nothing. Coordinates are pixels; a rectangle's Right and Bottom lie outside.
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"
#include "platform/system/Geometry.h"

class QFont;
class QFontMetrics;
class TFontWidths;
class QPainter;
class QString;
class TGraphic;

// Text background modes: text cells are left alone, or filled with the brush colour.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// The colour read from a place that has none (outside the surface, or a surface without pixels).
constexpr TColor CLR_INVALID = -1;

class TCanvas : public TPersistent {
 public:
  TCanvas();
  ~TCanvas() override;
  AnsiString ClassName() const override { return "TCanvas"; }

  TFont* GetFont() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TBrush* GetBrush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  TPen* GetPen() const { return FPen.get(); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  TPoint GetPenPos() const { return FPenPos; }
  void SetPenPos(const TPoint& Value) { FPenPos = Value; }
  // Opaque text fills its cell with the brush colour; setting the brush resets the mode to
  // transparent for a clear brush and opaque otherwise.
  int GetBkMode() const { return FBkMode; }
  void SetBkMode(int Mode) { FBkMode = Mode; }

  // Text measuring in the canvas font; identical with and without a painter. Every line of text
  // is GetLineHeight() high, whatever its characters.
  int GetLineHeight();
  int TextWidth(const AnsiString& Text);
  int TextWidth(const WideString& Text);
  int TextHeight(const AnsiString& Text);
  int TextHeight(const WideString& Text);
  TSize TextExtent(const AnsiString& Text);
  TSize TextExtent(const WideString& Text);

  // Text with its top-left corner at (X, Y); the pen position moves to the end of the text.
  void TextOut(int X, int Y, const AnsiString& Text);
  void TextOut(int X, int Y, const WideString& Text);
  // Text at (X, Y) clipped to Rect; the rectangle is filled with the brush unless it is clear.
  void TextRect(const TRect& Rect, int X, int Y, const AnsiString& Text);
  void TextRect(const TRect& Rect, int X, int Y, const WideString& Text);

  void FillRect(const TRect& Rect);
  // A one-pixel frame in the brush colour.
  void FrameRect(const TRect& Rect);
  // Outlined with the pen, filled with the brush.
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void Ellipse(const TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  void MoveTo(int X, int Y) { FPenPos = TPoint{X, Y}; }
  // A line from the pen position that leaves out its end point, which becomes the pen position.
  void LineTo(int X, int Y);
  void Polyline(const std::vector<TPoint>& Points);
  // A closed outline filled with the brush (alternate filling).
  void Polygon(const std::vector<TPoint>& Points);
  // The dotted, inverting frame of a focused item: drawing it twice restores the surface.
  void DrawFocusRect(const TRect& Rect);

  void Draw(int X, int Y, TGraphic* Graphic);
  void StretchDraw(const TRect& Rect, TGraphic* Graphic);
  // Copies a part of another canvas (one with pixels) into Dest, scaled to fit.
  void CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect);
  // CLR_INVALID outside the surface or on a surface without pixels (a widget, a printer).
  TColor GetPixels(int X, int Y);
  void SetPixels(int X, int Y, TColor Color);

  // The bounding box of the clip region; the whole surface when nothing is clipped, and an
  // empty rectangle without a surface.
  TRect GetClipRect();
  void ExcludeClipRect(const TRect& Rect);
  void IntersectClipRect(const TRect& Rect);
  // Replaces the clip region with one rectangle.
  void SelectClipRect(const TRect& Rect);
  // Removes every clipping.
  void ResetClipRect();
  // Nested save and restore of the clip region and painter state; an unmatched restore is ignored.
  void SaveState();
  void RestoreState();

  // The resolution of the device the drawing is meant for when that is not the one painted on
  // (a recording made for a printer), horizontally or vertically; 0 when they are the same.
  virtual int ReferencePixelsPerInch(bool /*Horizontal*/) const { return 0; }

  // The Qt side (see QtCanvas.h): binds and unbinds the painter that does the drawing.
  void BeginPaint(QPainter* Painter);
  void EndPaint();
  bool HandleAllocated() const { return FPainter != nullptr; }
  // The bound painter, opened first by a canvas that paints its own surface; null when none.
  QPainter* RequirePainter();
  const QFont& GetQFont();
  // Text widths in the font, kept per font for the whole run.
  const TFontWidths& GetFontWidths();
  // Gives the bound painter the canvas font unless it has that font already: setting a font makes
  // the painter look up its device, which costs more than the text. Text drawn inside a saved
  // painter state selects it first, so that the font outlives the state's restore.
  void SelectFont();
  // One line of text with its top-left corner at (X, Y) in the font colour, with an opaque
  // background when the mode says so; Underline is the index of a character to underline, or -1.
  void PaintTextLine(int X, int Y, const QString& Text, int Underline = -1);

 protected:
  // A canvas that owns its surface (a bitmap's) opens its painter here on first need.
  virtual void CreateHandle() {}

 private:
  // A line of text: the room above the baseline and below it, in whole pixels.
  struct TLineMetrics {
    int Ascent = 0;
    int Descent = 0;
  };
  const TLineMetrics& GetLineMetrics();
  // Widths of the Qt side; heights come from GetLineMetrics.
  const QFontMetrics& GetFontMetrics();
  void FontChanged();
  void BrushChanged();
  void PrepareOutline(QPainter& Painter);
  void PrepareShape(QPainter& Painter);

  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TPen> FPen;
  TPoint FPenPos;
  int FBkMode = OPAQUE;
  QPainter* FPainter = nullptr;
  int FSavedStates = 0;
  std::unique_ptr<QFont> FQFont;
  std::unique_ptr<QFontMetrics> FMetrics;
  const TFontWidths* FFontWidths = nullptr;
  std::optional<TLineMetrics> FLineMetrics;
};

// The resolution of what the canvas paints on, or of the device it records for; 96 dots per inch
// (the screen's, which pixel sizes assume) when nothing is painting on it or there is no canvas.
int CanvasPixelsPerInchX(TCanvas* Canvas);
int CanvasPixelsPerInchY(TCanvas* Canvas);
