/*
 * Draws text, shapes, images and pixels through a QPainter handed to the canvas. BeginPaint sets
 * it and EndPaint undoes open SaveState calls and drops it. Each drawing call asks RequirePainter,
 * which lets a subclass open one through CreateHandle, and does nothing when none comes. The
 * QFont, metrics and widths are built lazily and cached until the font changes. The brush style
 * decides whether text gets an opaque background.
 */
#include "platform/graphics/Canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "platform/graphics/FontWidths.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/QtCanvas.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/QtFont.h"
#include "platform/graphics/QtPaintTools.h"
#include "platform/system/TextEncoding.h"

namespace {
QPolygon ToQPolygon(const std::vector<TPoint>& Points) {
  QPolygon result;
  result.reserve(static_cast<qsizetype>(Points.size()));
  for (const TPoint& p : Points) result.append(QPoint(p.X, p.Y));
  return result;
}

// The image a painter draws on, when it draws on one.
QImage* PaintedImage(QPainter* Painter) {
  // Pixel reads and copies work only when the painter's device is a QImage; for a widget or other
  // device this gives null.
  return Painter != nullptr ? dynamic_cast<QImage*>(Painter->device()) : nullptr;
}

// Without clipping, Qt's clip region is empty, so the whole device stands in for it; subtracting
// or intersecting then starts from the full area.
QRegion WholeClip(QPainter& Painter) {
  if (Painter.hasClipping()) return Painter.clipRegion();
  return QRegion(0, 0, Painter.device()->width(), Painter.device()->height());
}
}  // namespace

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FBrush(std::make_unique<TBrush>()), FPen(std::make_unique<TPen>()) {
  FFont->OnChange = [this](TObject*) { FontChanged(); };
  FBrush->OnChange = [this](TObject*) { BrushChanged(); };
}

TCanvas::~TCanvas() = default;

void TCanvas::FontChanged() {
  FMetrics.reset();
  FQFont.reset();
  // Only cleared, because it points at an entry returned by TFontWidths::For that this canvas does
  // not own.
  FFontWidths = nullptr;
  FLineMetrics.reset();
}

void TCanvas::BrushChanged() { FBkMode = FBrush->GetStyle() == bsClear ? TRANSPARENT : OPAQUE; }

void TCanvas::BeginPaint(QPainter* Painter) {
  // Ending the previous painter first restores any states saved on it, so the new painter never
  // inherits an unbalanced save count.
  EndPaint();
  FPainter = Painter;
}

void TCanvas::EndPaint() {
  if (FPainter == nullptr) return;
  for (; FSavedStates > 0; --FSavedStates) FPainter->restore();
  FPainter = nullptr;
}

QPainter* TCanvas::RequirePainter() {
  if (FPainter == nullptr) CreateHandle();
  return FPainter;
}

const QFont& TCanvas::GetQFont() {
  if (!FQFont) FQFont = std::make_unique<QFont>(ToQFont(*FFont));
  return *FQFont;
}

const QFontMetrics& TCanvas::GetFontMetrics() {
  if (!FMetrics) FMetrics = std::make_unique<QFontMetrics>(GetQFont());
  return *FMetrics;
}

const TFontWidths& TCanvas::GetFontWidths() {
  if (FFontWidths == nullptr) FFontWidths = &TFontWidths::For(GetQFont());
  return *FFontWidths;
}

// A line of text is as high as the class library measures it: the font's ascent plus its
// descent, each rounded up to whole pixels, at the font's size in points. The glyphs are drawn at
// that size rounded to whole pixels (10 points are 13 1/3 pixels, drawn at 13); of the two sizes
// the larger counts, so that they stay inside the line. 10-point Arial measures 13 + 3 = 16 pixels,
// 8-point text 10 + 3 = 13.
const TCanvas::TLineMetrics& TCanvas::GetLineMetrics() {
  if (FLineMetrics) return *FLineMetrics;
  const QFontMetricsF& exact = GetFontWidths().ExactMetrics();
  const double drawn = GetQFont().pixelSize();
  const double pointSized = static_cast<double>(FFont->GetSize()) * FFont->GetPixelsPerInch() / PointsPerInch;
  // For a 10-point font at 96 pixels per inch, pointSized is 10 * 96 / 72 = 13.33 and drawn is 13,
  // so scale is about 1.026. A QFont without a pixel size reports -1 and keeps scale 1, and scale
  // never drops below 1.
  const double scale = drawn > 0 ? std::max(1.0, pointSized / drawn) : 1.0;
  FLineMetrics = TLineMetrics{static_cast<int>(std::ceil(exact.ascent() * scale)),
                              static_cast<int>(std::ceil(exact.descent() * scale))};
  return *FLineMetrics;
}

int TCanvas::GetLineHeight() {
  const TLineMetrics& line = GetLineMetrics();
  return line.Ascent + line.Descent;
}

int TCanvas::TextWidth(const AnsiString& Text) { return TextExtent(AnsiToWide(Text)).cx; }
int TCanvas::TextWidth(const WideString& Text) { return TextExtent(Text).cx; }
int TCanvas::TextHeight(const AnsiString& Text) { return TextExtent(AnsiToWide(Text)).cy; }
int TCanvas::TextHeight(const WideString& Text) { return TextExtent(Text).cy; }
TSize TCanvas::TextExtent(const AnsiString& Text) { return TextExtent(AnsiToWide(Text)); }

TSize TCanvas::TextExtent(const WideString& Text) {
  // The width comes from the cached glyph widths; the height is always one line height, whatever
  // the text, even when it is empty.
  return TSize{GetFontWidths().Width(ToQString(Text)), GetLineHeight()};
}

void TCanvas::SelectFont() {
  QPainter* painter = RequirePainter();
  if (painter != nullptr && painter->font() != GetQFont()) painter->setFont(GetQFont());
}

void TCanvas::PaintTextLine(int X, int Y, const QString& Text, int Underline) {
  QPainter* painter = RequirePainter();
  if (painter == nullptr) return;
  const QFontMetrics& metrics = GetFontMetrics();
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The background covers the text's advance width and the full line height, in the brush colour.
  if (FBkMode == OPAQUE) {
    painter->fillRect(QRect(X, Y, metrics.horizontalAdvance(Text), GetLineHeight()), ToQColor(FBrush->GetColor()));
  }
  SelectFont();
  const QColor textColor = ToQColor(FFont->GetColor());
  painter->setPen(textColor);
  // Y is the top of the line; the text stands on the baseline one ascent below it.
  const int baseline = Y + GetLineMetrics().Ascent;
  painter->drawText(QPoint(X, baseline), Text);
  // Underline is a character index, and a negative or out-of-range one draws nothing. The bar
  // spans just that character, at the font's underline offset below the baseline.
  if (Underline >= 0 && Underline < Text.size()) {
    const int left = X + metrics.horizontalAdvance(Text.left(Underline));
    const int width = metrics.horizontalAdvance(Text.at(Underline));
    painter->fillRect(QRect(left, baseline + metrics.underlinePos(), width, metrics.lineWidth()), textColor);
  }
}

void TCanvas::TextOut(int X, int Y, const AnsiString& Text) { TextOut(X, Y, AnsiToWide(Text)); }

void TCanvas::TextOut(int X, int Y, const WideString& Text) {
  PaintTextLine(X, Y, ToQString(Text));
  MoveTo(X + TextWidth(Text), Y);
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const AnsiString& Text) {
  TextRect(Rect, X, Y, AnsiToWide(Text));
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const WideString& Text) {
  QPainter* painter = RequirePainter();
  if (painter == nullptr) return;
  painter->save();
  // The clip is narrowed only between save and restore, so the caller's clip comes back
  // afterwards.
  painter->setClipRect(ToQRect(Rect), Qt::IntersectClip);
  const int mode = FBkMode;
  if (FBrush->GetStyle() != bsClear) FillRect(Rect);
  // FillRect has already painted the whole rectangle, so the text is drawn transparent, and the
  // earlier mode is put back afterwards.
  FBkMode = TRANSPARENT;
  PaintTextLine(X, Y, ToQString(Text));
  FBkMode = mode;
  painter->restore();
}

void TCanvas::FillRect(const TRect& Rect) {
  QPainter* painter = RequirePainter();
  if (painter == nullptr || FBrush->GetStyle() == bsClear) return;
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter->fillRect(ToQRect(Rect), ToQBrush(*FBrush));
}

void TCanvas::FrameRect(const TRect& Rect) {
  QPainter* painter = RequirePainter();
  if (painter == nullptr || IsRectEmpty(Rect)) return;
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QColor color = ToQColor(FBrush->GetColor());
  const QRect r = ToQRect(Rect);
  // Four one-pixel bands in the brush colour, drawn with fillRect so the pen's width and mode play
  // no part; a QRect's right() and bottom() are its last pixels.
  painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
  painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
  painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
  painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
}

void TCanvas::PrepareOutline(QPainter& Painter) {
  Painter.setCompositionMode(ToCompositionMode(FPen->GetMode()));
  Painter.setPen(ToQPen(*FPen));
  Painter.setBrush(Qt::NoBrush);
}

void TCanvas::PrepareShape(QPainter& Painter) {
  PrepareOutline(Painter);
  Painter.setBrush(ToQBrush(*FBrush));
}

// Qt's rectangle of a shape covers one pixel more than its width, the window system's does not.
void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  QPainter* painter = RequirePainter();
  if (painter == nullptr) return;
  PrepareShape(*painter);
  // With X1 = 0 and X2 = 10, Qt gets width 9, and its outline then covers pixels 0 to 9, the ten
  // the window system would.
  painter->drawRect(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  QPainter* painter = RequirePainter();
  if (painter == nullptr) return;
  PrepareShape(*painter);
  painter->drawEllipse(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
}

void TCanvas::LineTo(int X, int Y) {
  if (QPainter* painter = RequirePainter()) {
    PrepareOutline(*painter);
    painter->drawLine(FPenPos.X, FPenPos.Y, X, Y);
  }
  // The position moves even without a painter, so the next LineTo continues from it.
  FPenPos = TPoint{X, Y};
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  QPainter* painter = RequirePainter();
  if (painter == nullptr || Points.size() < 2) return;
  PrepareOutline(*painter);
  painter->drawPolyline(ToQPolygon(Points));
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  QPainter* painter = RequirePainter();
  if (painter == nullptr || Points.size() < 2) return;
  PrepareShape(*painter);
  painter->drawPolygon(ToQPolygon(Points), Qt::OddEvenFill);
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
  QPainter* painter = RequirePainter();
  if (painter == nullptr || IsRectEmpty(Rect)) return;
  // Every pixel of the frame at most once, so that a second call inverts it back.
  QPolygon dots;
  auto addDot = [&dots](int X, int Y) {
    // Only pixels whose X + Y is even are drawn, which gives the frame its dotted look.
    if ((X + Y) % 2 == 0) dots.append(QPoint(X, Y));
  };
  const int right = Rect.Right - 1;
  const int bottom = Rect.Bottom - 1;
  for (int x = Rect.Left; x <= right; ++x) {
    addDot(x, Rect.Top);
    if (bottom > Rect.Top) addDot(x, bottom);
  }
  // The side columns run strictly between the top and bottom rows. The second row or column is
  // skipped when the rectangle is one pixel high or wide, so no pixel is listed twice.
  for (int y = Rect.Top + 1; y < bottom; ++y) {
    addDot(Rect.Left, y);
    if (right > Rect.Left) addDot(right, y);
  }
  // Difference against white flips each dot's colour, and a second pass flips it back; the mode
  // returns to SourceOver afterwards.
  painter->setCompositionMode(QPainter::CompositionMode_Difference);
  painter->setPen(QPen(Qt::white, 1));
  painter->drawPoints(dots);
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
  if (Graphic == nullptr || Graphic->GetEmpty()) return;
  Graphic->Draw(this, TRect{X, Y, X + Graphic->GetWidth(), Y + Graphic->GetHeight()});
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (Graphic == nullptr || Graphic->GetEmpty()) return;
  Graphic->Draw(this, Rect);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect) {
  if (Source == nullptr) return;
  // Only a source canvas painting on an image can be copied from. The source's painter is asked
  // for first, and both painters must exist or nothing happens.
  const QImage* sourceImage = PaintedImage(Source->RequirePainter());
  QPainter* painter = RequirePainter();
  if (sourceImage == nullptr || painter == nullptr) return;
  // A copy first, so that a canvas may copy a part of itself onto an overlapping place.
  const QImage part = sourceImage->copy(ToQRect(SourceRect));
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter->drawImage(ToQRect(Dest), part);
}

TColor TCanvas::GetPixels(int X, int Y) {
  const QImage* image = PaintedImage(RequirePainter());
  // CLR_INVALID when the canvas is not on an image or the point lies outside it.
  if (image == nullptr || !image->valid(X, Y)) return CLR_INVALID;
  return FromQColor(QColor(image->pixel(X, Y)));
}

void TCanvas::SetPixels(int X, int Y, TColor Color) {
  QPainter* painter = RequirePainter();
  if (painter == nullptr) return;
  // Source mode replaces the pixel outright, alpha included, instead of blending over it.
  painter->setCompositionMode(QPainter::CompositionMode_Source);
  painter->fillRect(QRect(X, Y, 1, 1), ToQColor(Color));
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

TRect TCanvas::GetClipRect() {
  QPainter* painter = RequirePainter();
  if (painter == nullptr) return TRect{};
  return FromQRect(WholeClip(*painter).boundingRect());
}

void TCanvas::ExcludeClipRect(const TRect& Rect) {
  QPainter* painter = RequirePainter();
  if (painter == nullptr || IsRectEmpty(Rect)) return;
  // Cells exclude the same fixed bands again and again; what lies outside the clip already
  // leaves it as it is.
  const QRegion clip = WholeClip(*painter);
  if (!clip.intersects(ToQRect(Rect))) return;
  painter->setClipRegion(clip.subtracted(QRegion(ToQRect(Rect))));
}

void TCanvas::IntersectClipRect(const TRect& Rect) {
  QPainter* painter = RequirePainter();
  if (painter == nullptr) return;
  // With no clip, this leaves just the part of Rect that lies inside the device.
  painter->setClipRegion(WholeClip(*painter).intersected(QRegion(ToQRect(Rect))));
}

void TCanvas::SelectClipRect(const TRect& Rect) {
  if (QPainter* painter = RequirePainter()) painter->setClipRect(ToQRect(Rect));
}

void TCanvas::ResetClipRect() {
  if (QPainter* painter = RequirePainter()) painter->setClipping(false);
}

void TCanvas::SaveState() {
  QPainter* painter = RequirePainter();
  if (painter == nullptr) return;
  painter->save();
  ++FSavedStates;
}

void TCanvas::RestoreState() {
  // Calls without a painter, or restores beyond the saves made here, are ignored, so the count of
  // the painter's saves stays balanced.
  if (FPainter == nullptr || FSavedStates == 0) return;
  FPainter->restore();
  --FSavedStates;
}

namespace {

// Order of choice: a reference resolution the canvas reports, then the logical DPI of the painted
// device, else the screen value. A canvas without a handle is not made to open one.
int PixelsPerInch(TCanvas* Canvas, bool Horizontal) {
  if (Canvas == nullptr) return ScreenPixelsPerInch;
  if (const int reference = Canvas->ReferencePixelsPerInch(Horizontal)) return reference;
  if (!Canvas->HandleAllocated()) return ScreenPixelsPerInch;
  QPaintDevice* device = Canvas->RequirePainter()->device();
  const int dpi = device == nullptr ? 0 : (Horizontal ? device->logicalDpiX() : device->logicalDpiY());
  return dpi > 0 ? dpi : ScreenPixelsPerInch;
}

}  // namespace

int CanvasPixelsPerInchX(TCanvas* Canvas) { return PixelsPerInch(Canvas, true); }
int CanvasPixelsPerInchY(TCanvas* Canvas) { return PixelsPerInch(Canvas, false); }
