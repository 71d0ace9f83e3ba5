// Picture seeds, written by the picture classes themselves: bitmaps (plain and transparent), a
// JPEG compressed from a bitmap, a recorded metafile, and an icon file around a bitmap's pixels.
#include "fuzz/seeds/SeedWriter.h"
#include "fuzz/support/PictureInput.h"
#include "fuzz/support/SampleGrid.h"
#include "platform/classes/StringStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Metafile.h"

namespace {

AnsiString StreamOf(TGraphic& Graphic) {
  TStringStream stream;
  Graphic.SaveToStream(&stream);
  return stream.GetDataString();
}

void AddPicture(TSeedWriter& Seeds, const AnsiString& Name, TGraphic& Graphic) {
  Seeds.Add("picture_fuzzer", Name, AnsiString(1, static_cast<char>(PictureKindByte(Graphic))) + StreamOf(Graphic));
}

void PutLittleEndian(AnsiString& Bytes, size_t At, uint32_t Value, int Size) {
  for (int i = 0; i < Size; ++i) Bytes[At + i] = static_cast<char>(Value >> (8 * i));
}

uint32_t GetLittleEndian(const AnsiString& Bytes, size_t At) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(Bytes[At + i]);
  return value;
}

// An icon file holds one image: a directory entry, then the bitmap without its file header,
// twice as tall (the colour rows, then the rows of the transparency mask).
AnsiString IconFileOf(TBitmap& Bitmap) {
  const AnsiString bmp = StreamOf(Bitmap);
  constexpr size_t kFileHeader = 14;
  AnsiString image = bmp.substr(kFileHeader);
  PutLittleEndian(image, 8, GetLittleEndian(image, 8) * 2, 4);
  const int maskRowBytes = (Bitmap.GetWidth() + 31) / 32 * 4;
  image += AnsiString(static_cast<size_t>(maskRowBytes * Bitmap.GetHeight()), '\0');
  AnsiString icon(6 + 16, '\0');
  PutLittleEndian(icon, 2, 1, 2);  // an icon
  PutLittleEndian(icon, 4, 1, 2);  // one image
  icon[6] = static_cast<char>(Bitmap.GetWidth());
  icon[7] = static_cast<char>(Bitmap.GetHeight());
  PutLittleEndian(icon, 10, 1, 2);  // planes
  PutLittleEndian(icon, 12, GetLittleEndian(image, 14) & 0xFFFF, 2);
  PutLittleEndian(icon, 14, static_cast<uint32_t>(image.size()), 4);
  PutLittleEndian(icon, 18, 6 + 16, 4);
  return icon + image;
}

}  // namespace

void WritePictureSeeds(TSeedWriter& Seeds) {
  TBitmap bitmap;
  DrawSamplePicture(bitmap);
  AddPicture(Seeds, "bitmap", bitmap);
  TBitmap transparent;
  DrawSamplePicture(transparent);
  transparent.SetTransparent(true);
  transparent.SetTransparentColor(clYellow);
  AddPicture(Seeds, "transparent-bitmap", transparent);
  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  AddPicture(Seeds, "jpeg", jpeg);
  TMetafile metafile;
  metafile.SetWidth(40);
  metafile.SetHeight(30);
  {
    TMetafileCanvas canvas(&metafile);
    canvas.GetBrush()->SetColor(clLime);
    canvas.Rectangle(2, 2, 38, 28);
    canvas.TextOut(4, 4, AnsiString("Kestrel"));
    canvas.Draw(20, 10, &bitmap);
  }
  AddPicture(Seeds, "metafile", metafile);
  TIcon icon;
  TStringStream iconFile(IconFileOf(bitmap));
  icon.LoadFromStream(&iconFile);
  AddPicture(Seeds, "icon", icon);
}
