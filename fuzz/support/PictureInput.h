#pragma once
// The picture harness's input: one byte naming the kind of picture, then the picture's file
// bytes. Shared with the seed generator.
#include <cstdint>

#include "platform/system/SysTypes.h"

class TGraphic;

enum class TPictureKind : uint8_t { Bitmap, TransparentBitmap, Jpeg, Icon, Metafile };

TPictureKind PictureKindOf(uint8_t Byte);
// The byte that names the graphic's kind.
uint8_t PictureKindByte(TGraphic& Graphic);
// Settings text of a small grid whose cell (1, 1) holds the picture, written as the grid writes
// pictures: the kind's letters, then the bytes in hexadecimal.
AnsiString PictureSettingsText(TPictureKind Kind, const AnsiString& Bytes);
