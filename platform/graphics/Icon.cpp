#include "platform/graphics/Icon.h"

#include <QImage>
#include <algorithm>

#include "platform/classes/Stream.h"
#include "platform/graphics/GraphicLimits.h"
#include "platform/graphics/QtGraphicSupport.h"

namespace {
uint32_t ReadUnsigned(const QByteArray& Bytes, qsizetype At, int Size, bool BigEndian) {
  uint32_t value = 0;
  for (int i = 0; i < Size; ++i) {
    const qsizetype index = At + (BigEndian ? i : Size - 1 - i);
    value = (value << 8) | (index < Bytes.size() ? static_cast<uint8_t>(Bytes[index]) : 0u);
  }
  return value;
}

// Every picture of an icon file declares its size in its own header: a PNG file's or a bitmap's
// (whose height counts the mask too). Each is checked against the bytes its directory entry gives it.
void CheckIconEntrySizes(const QByteArray& Bytes) {
  constexpr int kDirectoryBytes = 6;
  constexpr int kEntryBytes = 16;
  // A PNG file's width and height stand in its header chunk, after the signature and the chunk's
  // length and type.
  constexpr int kPngWidthAt = 16;
  constexpr int kPngHeightAt = 20;
  const int count = static_cast<int>(ReadUnsigned(Bytes, 4, 2, false));
  for (int i = 0; i < count && kDirectoryBytes + (i + 1) * kEntryBytes <= Bytes.size(); ++i) {
    const qsizetype entry = kDirectoryBytes + i * kEntryBytes;
    const qsizetype offset = ReadUnsigned(Bytes, entry + 12, 4, false);
    const qsizetype length = std::clamp<qsizetype>(Bytes.size() - offset, 0, ReadUnsigned(Bytes, entry + 8, 4, false));
    if (Bytes.mid(offset, 4) == QByteArrayLiteral("\x89PNG")) {
      CheckGraphicSize("Icon image", ReadUnsigned(Bytes, offset + kPngWidthAt, 4, true),
                       ReadUnsigned(Bytes, offset + kPngHeightAt, 4, true), length, PngPixelsPerByte);
    } else {
      const auto height = static_cast<int32_t>(ReadUnsigned(Bytes, offset + 8, 4, false));
      CheckGraphicSize("Icon image", static_cast<int32_t>(ReadUnsigned(Bytes, offset + 4, 4, false)), height / 2,
                       length, BitmapPixelsPerByte);
    }
  }
}
}  // namespace

TIcon::TIcon() : FImage(std::make_unique<QImage>()) {}

TIcon::~TIcon() = default;

int TIcon::GetWidth() const { return FImage->width(); }
int TIcon::GetHeight() const { return FImage->height(); }

void TIcon::SetWidth(int) { throw EInvalidGraphic("Cannot change the size of an icon"); }
void TIcon::SetHeight(int) { throw EInvalidGraphic("Cannot change the size of an icon"); }

void TIcon::Assign(TPersistent* Source) {
  auto* icon = dynamic_cast<TIcon*>(Source);
  if (icon == nullptr) {
    TGraphic::Assign(Source);
    return;
  }
  if (icon == this) return;
  FData = icon->FData;
  *FImage = *icon->FImage;
  SetTransparent(icon->GetTransparent());
}

void TIcon::LoadFromStream(TStream* Stream) {
  const QByteArray bytes = ReadRestOfStream(Stream);
  CheckIconEntrySizes(bytes);
  *FImage = DecodeImage(bytes, "ICO", "Icon image is not valid");
  FData.assign(bytes.begin(), bytes.end());
}

void TIcon::SaveToStream(TStream* Stream) {
  if (!FData.empty()) Stream->WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& Rect) { DrawImageOnCanvas(ACanvas, Rect, *FImage); }
