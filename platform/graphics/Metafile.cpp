/*
 * Keeps a recorded QPicture with the pixel frame it is replayed into, and streams both as an
 * 8-byte frame followed by the QPicture data. Draw scales the recording from that frame to the
 * target rectangle. TMetafileCanvas opens a QPainter on the metafile's picture when its handle is
 * created and ends it in its destructor, which completes the recording.
 */
#include "platform/graphics/Metafile.h"

#include <QBuffer>
#include <QPainter>
#include <QPicture>

#include "platform/classes/Stream.h"
#include "platform/graphics/GraphicLimits.h"
#include "platform/graphics/QtCanvas.h"
#include "platform/graphics/QtGraphicSupport.h"

TMetafile::TMetafile() : FPicture(std::make_unique<QPicture>()) {}

TMetafile::~TMetafile() = default;

void TMetafile::SetWidth(int Value) { FWidth = std::max(Value, 0); }
void TMetafile::SetHeight(int Value) { FHeight = std::max(Value, 0); }

void TMetafile::Assign(TPersistent* Source) {
  auto* metafile = dynamic_cast<TMetafile*>(Source);
  if (metafile == nullptr) {
    TGraphic::Assign(Source);
    return;
  }
  if (metafile == this) return;
  *FPicture = *metafile->FPicture;
  FWidth = metafile->FWidth;
  FHeight = metafile->FHeight;
  SetTransparent(metafile->GetTransparent());
}

namespace {
// The stream form: the frame's width and height (32-bit, little-endian), then the recording.
constexpr int kFrameBytes = 8;

int32_t ReadInt32(const QByteArray& Bytes, int At) {
  uint32_t value = 0;
  // Reads byte At+3 first so byte At ends up lowest: bytes 0x10 0x00 0x00 0x00 give 16.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(Bytes[At + i]);
  return static_cast<int32_t>(value);
}

void AppendInt32(QByteArray& Bytes, int32_t Value) {
  for (int i = 0; i < 4; ++i) Bytes.append(static_cast<char>((static_cast<uint32_t>(Value) >> (8 * i)) & 0xFF));
}
}  // namespace

void TMetafile::LoadFromStream(TStream* Stream) {
  const QByteArray bytes = ReadRestOfStream(Stream);
  QPicture picture;
  int32_t width = 0;
  int32_t height = 0;
  if (!bytes.isEmpty()) {
    // Fewer than 8 bytes cannot hold the frame; -1 marks that case, and it is refused below along
    // with any negative size read from the data.
    width = bytes.size() >= kFrameBytes ? ReadInt32(bytes, 0) : -1;
    height = bytes.size() >= kFrameBytes ? ReadInt32(bytes, 4) : -1;
    QBuffer buffer;
    buffer.setData(bytes.mid(kFrameBytes));
    buffer.open(QIODevice::ReadOnly);
    if (width < 0 || height < 0) throw EInvalidGraphic("Metafile is not valid");
    // Drawn at its own size the frame becomes that many pixels.
    CheckGraphicSize("Metafile", width, height);
    if (!picture.load(&buffer)) throw EInvalidGraphic("Metafile is not valid");
  }
  *FPicture = picture;
  FWidth = std::max(width, 0);
  FHeight = std::max(height, 0);
}

void TMetafile::SaveToStream(TStream* Stream) {
  // An empty recording writes no bytes, which LoadFromStream reads back as an empty metafile.
  if (FPicture->isNull()) return;
  QByteArray bytes;
  AppendInt32(bytes, GetWidth());
  AppendInt32(bytes, GetHeight());
  bytes.append(FPicture->data(), static_cast<qsizetype>(FPicture->size()));
  WriteBytesToStream(Stream, bytes);
}

void TMetafile::Draw(TCanvas* ACanvas, const TRect& Rect) {
  QPainter* painter = ACanvas->RequirePainter();
  if (painter == nullptr || FWidth <= 0 || FHeight <= 0) return;
  painter->save();
  painter->translate(Rect.Left, Rect.Top);
  // Maps the frame onto Rect: a 100 x 50 frame drawn into a 200 x 200 rectangle scales by 2 across
  // and 4 down. Save and restore keep the caller's transform.
  painter->scale(static_cast<double>(Rect.Width()) / FWidth, static_cast<double>(Rect.Height()) / FHeight);
  FPicture->play(painter);
  painter->restore();
}

TMetafileCanvas::TMetafileCanvas(TMetafile* AMetafile, int ReferencePixelsPerInchX, int ReferencePixelsPerInchY)
    : FMetafile(AMetafile), FReferenceX(ReferencePixelsPerInchX), FReferenceY(ReferencePixelsPerInchY) {}

TMetafileCanvas::~TMetafileCanvas() {
  if (!FPainter) return;
  // Unbinds the painter from the canvas before ending it; ending it finishes the recording.
  EndPaint();
  FPainter->end();
}

void TMetafileCanvas::CreateHandle() {
  FPainter = std::make_unique<QPainter>(&FMetafile->GetPicture());
  BeginPaint(FPainter.get());
}
