/*
 * Paints and measures a rich edit's document on a canvas. RenderRichEditRange turns the range's
 * twip rectangle into device pixels and lays the document out in screen pixels at the width that
 * rectangle has on screen. It then scales the painter so the text comes out at its size in inches.
 * Render, RichEditTextHeight and RichEditTextWidth each set the document's text width, so each
 * leaves it laid out for the last width it used.
 */
#include "platform/controls/RichTextRender.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/QtCanvas.h"
#include "platform/graphics/QtColor.h"

namespace {

// Rounds toward zero, and the product is taken in 64 bits so that large twip values times the
// resolution cannot overflow an int. Example: 720 twips at 600 pixels per inch gives 720 * 600 /
// 1440 = 300 pixels.
int TwipsToPixels(int Twips, int PixelsPerInch) {
  return static_cast<int>(static_cast<long long>(Twips) * PixelsPerInch / TwipsPerInch);
}

// Lays the document out for a width; a control without word wrap lays out one line per paragraph.
void LayOut(TRichEdit* Edit, QTextDocument& Document, int Width) {
  // A width of -1 gives the document no wrapping width, so lines break only at paragraph ends.
  Document.setTextWidth(Edit->GetWordWrap() && Width > 0 ? Width : -1);
}

}  // namespace

void SetRichEditAlignment(TRichEdit* Edit, TAlignment Alignment) {
  if (Alignment == taLeftJustify) return;
  QTextCursor cursor(&Edit->GetDocument());
  cursor.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setAlignment(Alignment == taCenter ? Qt::AlignHCenter : Qt::AlignRight);
  cursor.mergeBlockFormat(format);
}

void RenderRichEditRange(TRichEdit* Edit, const TFormatRange& Range) {
  TCanvas* canvas = Range.Canvas;
  if (canvas == nullptr) return;
  QPainter* painter = canvas->RequirePainter();
  if (painter == nullptr) return;
  const int dpiX = CanvasPixelsPerInchX(canvas);
  const int dpiY = CanvasPixelsPerInchY(canvas);
  const TRect r{TwipsToPixels(Range.Rect.Left, dpiX), TwipsToPixels(Range.Rect.Top, dpiY),
                TwipsToPixels(Range.Rect.Right, dpiX), TwipsToPixels(Range.Rect.Bottom, dpiY)};
  if (r.Width() <= 0 || r.Height() <= 0) return;
  // The text is laid out in screen pixels, which a finer device (a printer) multiplies, so that
  // it comes out at its size in inches.
  const qreal scaleX = static_cast<qreal>(dpiX) / ScreenPixelsPerInch;
  const qreal scaleY = static_cast<qreal>(dpiY) / ScreenPixelsPerInch;
  // Example: on a device with twice the screen's pixels per inch, scaleX is 2, so a rectangle 1000
  // device pixels wide lays the text out 500 wide.
  const qreal width = r.Width() / scaleX, height = r.Height() / scaleY;
  QTextDocument& document = Edit->GetDocument();
  LayOut(Edit, document, static_cast<int>(width));
  QAbstractTextDocumentLayout::PaintContext context;
  const TColor textColor = Edit->GetEnabled() ? Edit->GetFont()->GetColor() : clGrayText;
  context.palette.setColor(QPalette::Text, ToQColor(textColor));
  context.clip = QRectF(0, 0, width, height);
  // Saving first keeps the clip, offset and scale from reaching later drawing on the canvas.
  painter->save();
  painter->setClipRect(ToQRect(r), Qt::IntersectClip);
  painter->translate(r.Left, r.Top);
  painter->scale(scaleX, scaleY);
  document.documentLayout()->draw(painter, context);
  painter->restore();
}

int RichEditTextHeight(TRichEdit* Edit, int Width) {
  QTextDocument& document = Edit->GetDocument();
  LayOut(Edit, document, Width);
  return static_cast<int>(std::ceil(document.documentLayout()->documentSize().height()));
}

int RichEditTextWidth(TRichEdit* Edit) {
  QTextDocument& document = Edit->GetDocument();
  document.setTextWidth(-1);
  return static_cast<int>(std::ceil(document.idealWidth()));
}
