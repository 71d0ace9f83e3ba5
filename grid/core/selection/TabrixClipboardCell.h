#pragma once
// What the grid puts on the clipboard besides text: one TTabrixClipboardCell per copied cell,
// with every property of the cell as it was in effect, gathered under a TTabrixClipboardCells
// container that remembers the top-left corner of the copied area.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>

#include "grid/model/TabrixCellBorder.h"
#include "grid/model/TabrixCellProperties.h"
#include "platform/classes/Alignment.h"
#include "platform/classes/Component.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/system/Variant.h"

class TTabrixCell;

// The four sides of a border's widths, and the eight entries of its colours.
enum TClipboardBorderSide { cbsLeft, cbsTop, cbsRight, cbsBottom };
enum TClipboardBorderColor {
  cbcLeft,
  cbcTop,
  cbcRight,
  cbcBottom,
  cbcTopLeft,
  cbcTopRight,
  cbcBottomLeft,
  cbcBottomRight
};

struct TClipboardBorder {
  std::array<uint8_t, 4> Widths{};
  std::array<TColor, 8> Colors{kBorderColorNotSet, kBorderColorNotSet, kBorderColorNotSet, kBorderColorNotSet,
                               kBorderColorNotSet, kBorderColorNotSet, kBorderColorNotSet, kBorderColorNotSet};
  bool HasWidth() const { return Widths != std::array<uint8_t, 4>{}; }
  bool operator==(const TClipboardBorder&) const = default;
};

class TTabrixClipboardCell : public TComponent {
 public:
  explicit TTabrixClipboardCell(TComponent* AOwner);
  AnsiString ClassName() const override { return "TTabrixClipboardCell"; }

  int32_t GetAbsoluteCol() const { return FAbsoluteCol; }
  void SetAbsoluteCol(int32_t Value) { FAbsoluteCol = Value; }
  int32_t GetAbsoluteRow() const { return FAbsoluteRow; }
  void SetAbsoluteRow(int32_t Value) { FAbsoluteRow = Value; }
  uint16_t GetAddCols() const { return FAddCols; }
  void SetAddCols(uint16_t Value) { FAddCols = Value; }
  uint16_t GetAddRows() const { return FAddRows; }
  void SetAddRows(uint16_t Value) { FAddRows = Value; }
  TFont* GetFont() const { return FFont.get(); }
  // Copies the given font into the owned one.
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TPicture* GetPicture() const { return FPicture.get(); }
  // Copies the given picture's graphic into the owned picture.
  void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
  const Variant& GetValue() const { return FValue; }
  void SetValue(const Variant& Value) { FValue = Value; }
  const WideString& GetFormula() const { return FFormula; }
  void SetFormula(const WideString& Value) { FFormula = Value; }
  const WideString& GetFormat() const { return FFormat; }
  void SetFormat(const WideString& Value) { FFormat = Value; }
  const AnsiString& GetHint() const { return FHint; }
  void SetHint(const AnsiString& Value) { FHint = Value; }
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TColor GetButtonColor() const { return FButtonColor; }
  void SetButtonColor(TColor Value) { FButtonColor = Value; }
  TColor GetSelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor Value) { FSelectedColor = Value; }
  TColor GetSelectedFontColor() const { return FSelectedFontColor; }
  void SetSelectedFontColor(TColor Value) { FSelectedFontColor = Value; }
  TTabrixHorizontalAlignment GetHorizontalAlignment() const { return FHorizontalAlignment; }
  void SetHorizontalAlignment(TTabrixHorizontalAlignment Value) { FHorizontalAlignment = Value; }
  TTextLayout GetTextLayout() const { return FTextLayout; }
  void SetTextLayout(TTextLayout Value) { FTextLayout = Value; }
  TAlignment GetGraphicAlignment() const { return FGraphicAlignment; }
  void SetGraphicAlignment(TAlignment Value) { FGraphicAlignment = Value; }
  TTextLayout GetGraphicLayout() const { return FGraphicLayout; }
  void SetGraphicLayout(TTextLayout Value) { FGraphicLayout = Value; }
  uint16_t GetMaxLength() const { return FMaxLength; }
  void SetMaxLength(uint16_t Value) { FMaxLength = Value; }
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value) { FWordWrap = Value; }
  bool GetCheckBox() const { return FCheckBox; }
  void SetCheckBox(bool Value) { FCheckBox = Value; }
  bool GetCheckBoxChecked() const { return FCheckBoxChecked; }
  void SetCheckBoxChecked(bool Value) { FCheckBoxChecked = Value; }
  TAlignment GetCheckBoxAlignment() const { return FCheckBoxAlignment; }
  void SetCheckBoxAlignment(TAlignment Value) { FCheckBoxAlignment = Value; }
  bool GetButton() const { return FButton; }
  void SetButton(bool Value) { FButton = Value; }
  // InnerBorderWidthLeft ... InnerBorderColorBottomRight, and the same of the outer border.
  TClipboardBorder& InnerBorder() { return FInnerBorder; }
  const TClipboardBorder& InnerBorder() const { return FInnerBorder; }
  TClipboardBorder& OuterBorder() { return FOuterBorder; }
  const TClipboardBorder& OuterBorder() const { return FOuterBorder; }
  const Variant& GetCustomData() const { return FCustomData; }
  void SetCustomData(const Variant& Value) { FCustomData = Value; }

 private:
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TPicture> FPicture;
  Variant FValue;
  Variant FCustomData;
  WideString FFormula;
  WideString FFormat;
  AnsiString FHint;
  TClipboardBorder FInnerBorder;
  TClipboardBorder FOuterBorder;
  int32_t FAbsoluteCol = 0;
  int32_t FAbsoluteRow = 0;
  TColor FColor = clWindow;
  TColor FButtonColor = clDefault;
  TColor FSelectedColor = clDefault;
  TColor FSelectedFontColor = clDefault;
  TTabrixHorizontalAlignment FHorizontalAlignment = haGeneral;
  TTextLayout FTextLayout = tlTop;
  TAlignment FGraphicAlignment = taLeftJustify;
  TTextLayout FGraphicLayout = tlTop;
  uint16_t FMaxLength = 0;
  uint16_t FAddCols = 0;
  uint16_t FAddRows = 0;
  bool FEnabled = true;
  bool FReadOnly = false;
  bool FWordWrap = true;
  bool FCheckBox = false;
  bool FCheckBoxChecked = false;
  TAlignment FCheckBoxAlignment = taCenter;
  bool FButton = false;
};

class TTabrixClipboardCells : public TComponent {
 public:
  explicit TTabrixClipboardCells(TComponent* AOwner) : TComponent(AOwner) {}
  AnsiString ClassName() const override { return "TTabrixClipboardCells"; }
  int32_t GetMinCol() const { return FMinCol; }
  void SetMinCol(int32_t Value) { FMinCol = Value; }
  int32_t GetMinRow() const { return FMinRow; }
  void SetMinRow(int32_t Value) { FMinRow = Value; }
  // The children in creation order; AddCell makes one, owned by the container.
  int GetCellCount() const { return GetComponentCount(); }
  TTabrixClipboardCell* GetCell(int Index) const;
  TTabrixClipboardCell* AddCell();
  // A new child filled from the cell, with the minima kept.
  TTabrixClipboardCell* AddCopyOf(TTabrixCell* Cell);

 private:
  int32_t FMinCol = std::numeric_limits<int32_t>::max();
  int32_t FMinRow = std::numeric_limits<int32_t>::max();
};

// Fills Clip from the cell: position, spans and value as stored, the attributes in effect, and
// what only an attribute record holds when the cell has one.
void CellToClipboardCell(TTabrixCell* Cell, TTabrixClipboardCell* Clip);
// The other direction, through the cell's setters; merges again at the cell when Clip spanned.
void CellFromClipboardCell(TTabrixCell* Cell, TTabrixClipboardCell* Clip);
// The formula of a copied cell, adjusted for pasting into Target: every relative part moves by
// the distance from the copied position (absolute numbers) to the target's; "$" parts stay.
void AdjustClipboardFormula(const TTabrixClipboardCell* Clip, const TTabrixCell* Target, WideString& Result);
