/*
 * Keeps a private copy of any graphic it is given: it builds an empty graphic of the matching
 * class and assigns the source into it.
 */
#include "platform/graphics/Picture.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Metafile.h"

namespace {
// An empty graphic of the same class as Model.
std::unique_ptr<TGraphic> NewGraphicLike(const TGraphic* Model) {
  // dynamic_cast also matches subclasses, so a graphic derived from one of these four classes is
  // copied as that base class.
  if (dynamic_cast<const TBitmap*>(Model)) return std::make_unique<TBitmap>();
  if (dynamic_cast<const TJPEGImage*>(Model)) return std::make_unique<TJPEGImage>();
  if (dynamic_cast<const TIcon*>(Model)) return std::make_unique<TIcon>();
  if (dynamic_cast<const TMetafile*>(Model)) return std::make_unique<TMetafile>();
  throw EInvalidGraphic("Unknown picture format: " + Model->ClassName());
}
}  // namespace

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::SetGraphic(TGraphic* Value) {
  if (Value == FGraphic.get()) return;
  if (Value == nullptr) {
    FGraphic.reset();
    return;
  }
  std::unique_ptr<TGraphic> copy = NewGraphicLike(Value);
  copy->Assign(Value);
  // The old graphic is replaced only after Assign succeeded, so a copy that fails leaves it in
  // place.
  FGraphic = std::move(copy);
}

void TPicture::Assign(TPersistent* Source) {
  if (auto* picture = dynamic_cast<TPicture*>(Source)) {
    SetGraphic(picture->GetGraphic());
  } else if (auto* graphic = dynamic_cast<TGraphic*>(Source)) {
    SetGraphic(graphic);
  } else if (Source == nullptr) {
    FGraphic.reset();
  } else {
    TPersistent::Assign(Source);
  }
}
