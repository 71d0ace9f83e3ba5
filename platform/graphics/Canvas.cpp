#include "platform/graphics/Canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>

#include "platform/graphics/Graphic.h"
#include "platform/graphics/QtCanvas.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/QtFont.h"
#include "platform/graphics/QtPaintTools.h"
#include "platform/system/TextEncoding.h"

namespace {
QPolygon ToQPolygon(const std::vector<TPoint>& Points) {
  QPolygon Result;
  Result.reserve(static_cast<qsizetype>(Points.size()));
  for (const TPoint& P : Points) Result.append(QPoint(P.X, P.Y));
  return Result;
}

// The image a painter draws on, when it draws on one.
QImage* PaintedImage(QPainter* Painter) {
  return Painter != nullptr ? dynamic_cast<QImage*>(Painter->device()) : nullptr;
}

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
}

void TCanvas::BrushChanged() { FBkMode = FBrush->GetStyle() == bsClear ? TRANSPARENT : OPAQUE; }

void TCanvas::BeginPaint(QPainter* Painter) {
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

int TCanvas::TextWidth(const AnsiString& Text) { return TextExtent(AnsiToWide(Text)).cx; }
int TCanvas::TextWidth(const WideString& Text) { return TextExtent(Text).cx; }
int TCanvas::TextHeight(const AnsiString& Text) { return TextExtent(AnsiToWide(Text)).cy; }
int TCanvas::TextHeight(const WideString& Text) { return TextExtent(Text).cy; }
TSize TCanvas::TextExtent(const AnsiString& Text) { return TextExtent(AnsiToWide(Text)); }

TSize TCanvas::TextExtent(const WideString& Text) {
  const QFontMetrics& Metrics = GetFontMetrics();
  return TSize{Metrics.horizontalAdvance(ToQString(Text)), Metrics.height()};
}

void TCanvas::PaintTextLine(int X, int Y, const QString& Text, int Underline) {
  QPainter* Painter = RequirePainter();
  if (Painter == nullptr) return;
  const QFontMetrics& Metrics = GetFontMetrics();
  Painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (FBkMode == OPAQUE) {
    Painter->fillRect(QRect(X, Y, Metrics.horizontalAdvance(Text), Metrics.height()), ToQColor(FBrush->GetColor()));
  }
  Painter->setFont(GetQFont());
  const QColor TextColor = ToQColor(FFont->GetColor());
  Painter->setPen(TextColor);
  const int Baseline = Y + Metrics.ascent();
  Painter->drawText(QPoint(X, Baseline), Text);
  if (Underline >= 0 && Underline < Text.size()) {
    const int Left = X + Metrics.horizontalAdvance(Text.left(Underline));
    const int Width = Metrics.horizontalAdvance(Text.at(Underline));
    Painter->fillRect(QRect(Left, Baseline + Metrics.underlinePos(), Width, Metrics.lineWidth()), TextColor);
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
  QPainter* Painter = RequirePainter();
  if (Painter == nullptr) return;
  Painter->save();
  Painter->setClipRect(ToQRect(Rect), Qt::IntersectClip);
  const int Mode = FBkMode;
  if (FBrush->GetStyle() != bsClear) FillRect(Rect);
  FBkMode = TRANSPARENT;
  PaintTextLine(X, Y, ToQString(Text));
  FBkMode = Mode;
  Painter->restore();
}

void TCanvas::FillRect(const TRect& Rect) {
  QPainter* Painter = RequirePainter();
  if (Painter == nullptr || FBrush->GetStyle() == bsClear) return;
  Painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  Painter->fillRect(ToQRect(Rect), ToQBrush(*FBrush));
}

void TCanvas::FrameRect(const TRect& Rect) {
  QPainter* Painter = RequirePainter();
  if (Painter == nullptr || IsRectEmpty(Rect)) return;
  Painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QColor Color = ToQColor(FBrush->GetColor());
  const QRect R = ToQRect(Rect);
  Painter->fillRect(QRect(R.left(), R.top(), R.width(), 1), Color);
  Painter->fillRect(QRect(R.left(), R.bottom(), R.width(), 1), Color);
  Painter->fillRect(QRect(R.left(), R.top(), 1, R.height()), Color);
  Painter->fillRect(QRect(R.right(), R.top(), 1, R.height()), Color);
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
  QPainter* Painter = RequirePainter();
  if (Painter == nullptr) return;
  PrepareShape(*Painter);
  Painter->drawRect(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  QPainter* Painter = RequirePainter();
  if (Painter == nullptr) return;
  PrepareShape(*Painter);
  Painter->drawEllipse(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
}

void TCanvas::LineTo(int X, int Y) {
  if (QPainter* Painter = RequirePainter()) {
    PrepareOutline(*Painter);
    Painter->drawLine(FPenPos.X, FPenPos.Y, X, Y);
  }
  FPenPos = TPoint{X, Y};
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  QPainter* Painter = RequirePainter();
  if (Painter == nullptr || Points.size() < 2) return;
  PrepareOutline(*Painter);
  Painter->drawPolyline(ToQPolygon(Points));
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  QPainter* Painter = RequirePainter();
  if (Painter == nullptr || Points.size() < 2) return;
  PrepareShape(*Painter);
  Painter->drawPolygon(ToQPolygon(Points), Qt::OddEvenFill);
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
  QPainter* Painter = RequirePainter();
  if (Painter == nullptr || IsRectEmpty(Rect)) return;
  // Every pixel of the frame at most once, so that a second call inverts it back.
  QPolygon Dots;
  auto AddDot = [&Dots](int X, int Y) {
    if ((X + Y) % 2 == 0) Dots.append(QPoint(X, Y));
  };
  const int Right = Rect.Right - 1;
  const int Bottom = Rect.Bottom - 1;
  for (int X = Rect.Left; X <= Right; ++X) {
    AddDot(X, Rect.Top);
    if (Bottom > Rect.Top) AddDot(X, Bottom);
  }
  for (int Y = Rect.Top + 1; Y < Bottom; ++Y) {
    AddDot(Rect.Left, Y);
    if (Right > Rect.Left) AddDot(Right, Y);
  }
  Painter->setCompositionMode(QPainter::CompositionMode_Difference);
  Painter->setPen(QPen(Qt::white, 1));
  Painter->drawPoints(Dots);
  Painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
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
  const QImage* SourceImage = PaintedImage(Source->RequirePainter());
  QPainter* Painter = RequirePainter();
  if (SourceImage == nullptr || Painter == nullptr) return;
  // A copy first, so that a canvas may copy a part of itself onto an overlapping place.
  const QImage Part = SourceImage->copy(ToQRect(SourceRect));
  Painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  Painter->drawImage(ToQRect(Dest), Part);
}

TColor TCanvas::GetPixels(int X, int Y) {
  const QImage* Image = PaintedImage(RequirePainter());
  if (Image == nullptr || !Image->valid(X, Y)) return CLR_INVALID;
  return FromQColor(QColor(Image->pixel(X, Y)));
}

void TCanvas::SetPixels(int X, int Y, TColor Color) {
  QPainter* Painter = RequirePainter();
  if (Painter == nullptr) return;
  Painter->setCompositionMode(QPainter::CompositionMode_Source);
  Painter->fillRect(QRect(X, Y, 1, 1), ToQColor(Color));
  Painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

TRect TCanvas::GetClipRect() {
  QPainter* Painter = RequirePainter();
  if (Painter == nullptr) return TRect{};
  return FromQRect(WholeClip(*Painter).boundingRect());
}

void TCanvas::ExcludeClipRect(const TRect& Rect) {
  QPainter* Painter = RequirePainter();
  if (Painter == nullptr || IsRectEmpty(Rect)) return;
  Painter->setClipRegion(WholeClip(*Painter).subtracted(QRegion(ToQRect(Rect))));
}

void TCanvas::IntersectClipRect(const TRect& Rect) {
  QPainter* Painter = RequirePainter();
  if (Painter == nullptr) return;
  Painter->setClipRegion(WholeClip(*Painter).intersected(QRegion(ToQRect(Rect))));
}

void TCanvas::SelectClipRect(const TRect& Rect) {
  if (QPainter* Painter = RequirePainter()) Painter->setClipRect(ToQRect(Rect));
}

void TCanvas::ResetClipRect() {
  if (QPainter* Painter = RequirePainter()) Painter->setClipping(false);
}

void TCanvas::SaveState() {
  QPainter* Painter = RequirePainter();
  if (Painter == nullptr) return;
  Painter->save();
  ++FSavedStates;
}

void TCanvas::RestoreState() {
  if (FPainter == nullptr || FSavedStates == 0) return;
  FPainter->restore();
  --FSavedStates;
}

namespace {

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
