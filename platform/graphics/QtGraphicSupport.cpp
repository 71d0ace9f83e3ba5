/*
 * Small helpers that link streams, byte arrays, Qt's image codecs and the canvas painter for the
 * graphic classes.
 */
#include "platform/graphics/QtGraphicSupport.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "platform/classes/Stream.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/QtCanvas.h"

QByteArray ReadRestOfStream(TStream* Stream) {
  // Counts from the current position: a 100-byte stream at position 40 gives 60 bytes, and a
  // position at or past the end gives none.
  const int64_t left = Stream->GetSize() - Stream->GetPosition();
  QByteArray bytes;
  if (left <= 0) return bytes;
  bytes.resize(static_cast<qsizetype>(left));
  Stream->ReadBuffer(bytes.data(), left);
  return bytes;
}

void WriteBytesToStream(TStream* Stream, const QByteArray& Bytes) {
  Stream->WriteBuffer(Bytes.constData(), Bytes.size());
}

QSize DeclaredImageSize(const QByteArray& Bytes, const char* Format) {
  QBuffer buffer;
  buffer.setData(Bytes);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader(&buffer, Format).size();
}

QImage DecodeImage(const QByteArray& Bytes, const char* Format, const char* InvalidMessage) {
  if (Bytes.isEmpty()) return QImage();
  QImage image;
  if (!image.loadFromData(Bytes, Format) || image.isNull()) throw EInvalidGraphic(InvalidMessage);
  return image;
}

QByteArray EncodeImage(const QImage& Image, const char* Format) {
  QByteArray bytes;
  if (Image.isNull()) return bytes;
  // The buffer writes straight into bytes, so the array holds the encoded file once save succeeds.
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !Image.save(&buffer, Format)) {
    throw EInvalidGraphic(AnsiString("The picture could not be written as ") + Format);
  }
  return bytes;
}

void DrawImageOnCanvas(TCanvas* ACanvas, const TRect& Rect, const QImage& Image) {
  QPainter* painter = ACanvas->RequirePainter();
  // A null image draws nothing, as does a canvas without a painter; otherwise drawImage scales the
  // image to fill Rect exactly.
  if (painter == nullptr || Image.isNull()) return;
  painter->drawImage(ToQRect(Rect), Image);
}
