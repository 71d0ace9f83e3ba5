#pragma once
// The seam between the graphic classes and Qt's image codecs and painter, for those classes only.
#include <QByteArray>
#include <QImage>

class TCanvas;
class TStream;
struct TRect;

// The bytes from the stream's position to its end.
QByteArray ReadRestOfStream(TStream* Stream);
void WriteBytesToStream(TStream* Stream, const QByteArray& Bytes);
// The size the header of a file form of the named Qt format declares, read without decoding the
// pixels; an empty size when there is no such header.
QSize DeclaredImageSize(const QByteArray& Bytes, const char* Format);
// Decodes a file form of the named Qt format; bytes that form no such image raise EInvalidGraphic
// with the message. No bytes at all give a null image: an empty graphic.
QImage DecodeImage(const QByteArray& Bytes, const char* Format, const char* InvalidMessage);
// The file form of the image in the named Qt format; a null image gives no bytes.
QByteArray EncodeImage(const QImage& Image, const char* Format);
// Paints the image scaled into Rect of the canvas; nothing without a painter.
void DrawImageOnCanvas(TCanvas* ACanvas, const TRect& Rect, const QImage& Image);
