#pragma once
// The system clipboard. It opens and closes in nested pairs; everything set between the outermost
// pair reaches the system clipboard at once, as one set of formats, and the first format set
// within a pair empties the clipboard. Setting a format while the clipboard is closed opens and
// closes it around that one call.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/system/SysTypes.h"

class QMimeData;
class TBitmap;
class TGraphic;

constexpr uint16_t CF_TEXT = 1;
constexpr uint16_t CF_BITMAP = 2;
constexpr uint16_t CF_METAFILEPICT = 3;
constexpr uint16_t CF_UNICODETEXT = 13;

// A private format under a name; the same name gives the same number (from 0xC000 on).
uint16_t RegisterClipboardFormat(const AnsiString& Name);

class TClipboard {
 public:
  TClipboard();
  ~TClipboard();
  void Open();
  void Close();
  void Clear();
  // Text formats are one on this platform: 8-bit and wide text are both there or both absent.
  // Metafiles are never there.
  bool HasFormat(uint16_t Format) const;
  AnsiString GetAsText() const;
  void SetAsText(const AnsiString& Value);
  WideString GetWideText() const;
  void SetWideText(const WideString& Value);
  // The bytes of a registered format; empty when it is absent.
  std::vector<uint8_t> GetBuffer(uint16_t Format) const;
  void SetBuffer(uint16_t Format, const std::vector<uint8_t>& Data);
  // The clipboard's image; false (Bitmap untouched) when it holds none.
  bool GetBitmap(TBitmap& Bitmap) const;
  // Puts the graphic on the clipboard as an image; a graphic that gives no image is left out.
  void SetGraphic(TGraphic& Graphic);

 private:
  // The formats about to be set, made (empty) by the first format set within a pair.
  QMimeData& Adding();
  const QMimeData* Source() const;
  std::unique_ptr<QMimeData> FPending;
  int FOpenCount = 0;
};

// The one clipboard of the program.
TClipboard* Clipboard();
