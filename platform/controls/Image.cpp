/*
 * Holds an owned TPicture and paints its graphic, stretched over the client rectangle or at its
 * own size from the top-left corner; a missing or empty graphic paints nothing.
 */
#include "platform/controls/Image.h"

#include "platform/controls/DefaultSizes.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"

TImage::TImage(TComponent* AOwner) : TCustomControl(AOwner), FPicture(std::make_unique<TPicture>()) {
  SetBounds(GetLeft(), GetTop(), kDefaultImageSize.cx, kDefaultImageSize.cy);
}

TImage::~TImage() = default;

void TImage::SetPicture(TPicture* Value) {
  FPicture->Assign(Value);
  PictureChanged();
}

void TImage::PictureChanged() {
  TGraphic* graphic = FPicture->GetGraphic();
  if (FAutoSize && graphic != nullptr && !graphic->GetEmpty()) {
    SetBounds(GetLeft(), GetTop(), graphic->GetWidth(), graphic->GetHeight());
  }
  Invalidate();
}

// PictureChanged runs even when the value does not change, so turning AutoSize on fits the control
// to the current graphic at once.
void TImage::SetAutoSize(bool Value) {
  FAutoSize = Value;
  PictureChanged();
}

void TImage::SetStretch(bool Value) {
  if (Value == FStretch) return;
  FStretch = Value;
  Invalidate();
}

void TImage::Paint() {
  TGraphic* graphic = FPicture->GetGraphic();
  if (graphic == nullptr || graphic->GetEmpty()) return;
  if (FStretch) {
    GetCanvas()->StretchDraw(GetClientRect(), graphic);
  } else {
    GetCanvas()->Draw(0, 0, graphic);
  }
}
