#pragma once
// A text font as the class library describes one: face name, size in points (or height in
// pixels), style, colour, character set and pitch.
#include <cstdint>

#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObject.h"
#include "platform/system/Set.h"

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = Set<TFontStyle, uint8_t>;

enum TFontPitch { fpDefault, fpVariable, fpFixed };

using TFontCharset = uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset OEM_CHARSET = 255;

// Screen resolution the program assumes everywhere.
constexpr int ScreenPixelsPerInch = 96;
// Font sizes count points, 72 to the inch.
constexpr int PointsPerInch = 72;

class TFont : public TGraphicsObject {
 public:
  AnsiString ClassName() const override { return "TFont"; }
  // Copies every attribute of another font; OnChange fires once when anything differed.
  void Assign(TPersistent* Source) override;

  const AnsiString& GetName() const { return FName; }
  // An empty name is ignored, the font keeps its face.
  void SetName(const AnsiString& Value);
  // Points: -MulDiv(Height, PointsPerInch, PixelsPerInch). A positive height gives a negative size.
  int GetSize() const;
  void SetSize(int Value);
  // Pixels; negative values are the character height, positive ones the cell height.
  int GetHeight() const { return FHeight; }
  void SetHeight(int Value) { SetAttribute(FHeight, Value); }
  // Changing the resolution keeps the height, so the size in points follows.
  int GetPixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value);
  TFontStyles GetStyle() const { return FStyle; }
  void SetStyle(TFontStyles Value) { SetAttribute(FStyle, Value); }
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value) { SetAttribute(FColor, Value); }
  TFontCharset GetCharset() const { return FCharset; }
  void SetCharset(TFontCharset Value) { SetAttribute(FCharset, Value); }
  TFontPitch GetPitch() const { return FPitch; }
  void SetPitch(TFontPitch Value) { SetAttribute(FPitch, Value); }

  // Same face, height, style, colour, character set and pitch.
  bool Equals(const TFont& Other) const;

 private:
  AnsiString FName = "MS Sans Serif";
  static constexpr int kDefaultHeight = -11;  // 8 points at 96 dots per inch
  int FHeight = kDefaultHeight;
  int FPixelsPerInch = ScreenPixelsPerInch;
  TFontStyles FStyle;
  TColor FColor = clWindowText;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TFontPitch FPitch = fpDefault;
};
