/*
 * Converts between the picture harness's kind byte and TPictureKind, and wraps picture bytes in
 * grid settings text. PictureKindOf takes any byte modulo the five kinds, so 7 names Jpeg, as 2
 * does. PictureKindByte gives the byte from a graphic's class. PictureSettingsText makes the
 * kind's letters followed by HexBytes of the picture the value of cell "1 1" in the [Graphic]
 * section.
 */
#include "fuzz/support/PictureInput.h"

#include "grid/exchange/ini/SettingsValueText.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Metafile.h"

namespace {
constexpr uint8_t kKinds = 5;

AnsiString KindLetters(TPictureKind Kind) {
  switch (Kind) {
    case TPictureKind::Bitmap: return "B002FFFFFF";
    case TPictureKind::TransparentBitmap: return "B102FF00FF";
    case TPictureKind::Jpeg: return "J0";
    case TPictureKind::Icon: return "I";
    case TPictureKind::Metafile: return "M";
  }
  return AnsiString();
}
}  // namespace

TPictureKind PictureKindOf(uint8_t Byte) { return static_cast<TPictureKind>(Byte % kKinds); }

uint8_t PictureKindByte(TGraphic& Graphic) {
  // The bitmap's Transparent flag at the time of the call picks between the two bitmap kinds.
  if (auto* bitmap = dynamic_cast<TBitmap*>(&Graphic)) {
    return static_cast<uint8_t>(bitmap->GetTransparent() ? TPictureKind::TransparentBitmap : TPictureKind::Bitmap);
  }
  if (dynamic_cast<TJPEGImage*>(&Graphic) != nullptr) return static_cast<uint8_t>(TPictureKind::Jpeg);
  if (dynamic_cast<TIcon*>(&Graphic) != nullptr) return static_cast<uint8_t>(TPictureKind::Icon);
  // Any graphic that is not a bitmap, JPEG or icon is named a metafile.
  return static_cast<uint8_t>(TPictureKind::Metafile);
}

AnsiString PictureSettingsText(TPictureKind Kind, const AnsiString& Bytes) {
  return "[Grid]\r\nAbout=v3.4.3.11\r\nAbsoluteColCount=3\r\nAbsoluteRowCount=3\r\nDefaultColWidth=160\r\n"
         "DefaultRowHeight=120\r\n\r\n[Graphic]\r\n1 1=" +
         KindLetters(Kind) + HexBytes(Bytes) + "\r\n";
}
