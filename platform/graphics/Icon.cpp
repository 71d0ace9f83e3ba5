#include "platform/graphics/Icon.h"

#include <QImage>

#include "platform/classes/Stream.h"
#include "platform/graphics/QtGraphicSupport.h"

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
  *FImage = DecodeImage(bytes, "ICO", "Icon image is not valid");
  FData.assign(bytes.begin(), bytes.end());
}

void TIcon::SaveToStream(TStream* Stream) {
  if (!FData.empty()) Stream->WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& Rect) { DrawImageOnCanvas(ACanvas, Rect, *FImage); }
