#pragma once
// The settings object of one absolute column: width limits, behaviour flags, grid lines and the
// defaults its cells inherit, each twice: for the normal rows and for the fixed rows.
#include <memory>
#include <optional>
#include <vector>

#include "grid/core/lines/TabrixLine.h"
#include "grid/model/TabrixCellProperties.h"
#include "grid/model/TabrixCollection.h"
#include "platform/classes/Alignment.h"
#include "platform/graphics/Colors.h"
#include "platform/system/Variant.h"

class TTabrix;
class TDrawingHold;
class TTabrixCell;
class TFont;

// The defaults a column gives its cells. Every column holds one set for its cells in the normal
// rows and one for its cells in the fixed rows.
struct TTabrixColumnCellDefaults {
  std::unique_ptr<TFont> Font;          // own font; none = the grid's
  std::unique_ptr<TFont> PreviousFont;  // Font as last applied to the cells
  WideString Format;
  TColor Color = clDefault;
  TColor ButtonColor = clDefault;
  uint16_t MaxLength = 0;
  bool ReadOnly = false;
  bool Enabled = true;
  bool WordWrap = true;
  bool Button = false;
  bool CheckBox = false;
  bool CheckBoxChecked = false;
  bool FontStored = false;
  TTabrixHorizontalAlignment HorizontalAlignment = haGeneral;
  TTextLayout TextLayout = tlTop;
  TAlignment GraphicAlignment = taLeftJustify;
  TTextLayout GraphicLayout = tlTop;
  TAlignment CheckBoxAlignment = taCenter;
};

class TTabrixColumn : public TTabrixLine {
 public:
  explicit TTabrixColumn(TTabrixCollection* ACollection);
  ~TTabrixColumn() override;
  AnsiString ClassName() const override { return "TTabrixColumn"; }
  static TTabrixItemFactory Factory();
  void Assign(TPersistent* Source) override;

  TGridAxis GetAxis() const override { return TGridAxis::Col; }
  int GetWidth() const { return GetSize(); }
  // Widths are 16-bit: out-of-range requests are clamped, never wrapped.
  void SetWidth(int Value);
  int GetKeptWidth() const { return GetKeptSize(); }
  void SetKeptWidth(uint16_t Value) { SetKeptSize(Value); }
  uint16_t GetMinWidth() const { return GetMinSize(); }
  void SetMinWidth(uint16_t Value) { SetMinSize(Value); }
  uint16_t GetMaxWidth() const { return GetMaxSize(); }
  void SetMaxWidth(uint16_t Value) { SetMaxSize(Value); }
  bool GetTabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  bool GetSortable() const { return FSortable; }
  void SetSortable(bool Value);
  TColor GetFixedRowsGridLineColor() const { return GetFixedBandGridLineColor(); }
  void SetFixedRowsGridLineColor(TColor Value) { SetFixedBandGridLineColor(Value); }

  // The column letters in A1 names; empty for the heading column.
  AnsiString GetA1Name() const;
  // Repaints the column's cells below the heading row.
  void Invalidate() override;

  // ------------------------------------------------------------ cell defaults
  // Setting one makes it take effect in every cell of that part of the column: the cells' own
  // values of it return to "inherit". Colours fall back to the grid's.
  TColor GetColor() const;
  void SetColor(TColor Value) { DoSetColor(false, Value); }
  bool IsColorStored() const { return FNormal.Color != clDefault; }
  TColor GetFixedRowsColor() const;
  void SetFixedRowsColor(TColor Value) { DoSetColor(true, Value); }
  bool IsFixedRowsColorStored() const { return FFixed.Color != clDefault; }
  TColor GetButtonColor() const;
  void SetButtonColor(TColor Value) { DoSetButtonColor(false, Value); }
  bool IsButtonColorStored() const { return FNormal.ButtonColor != clDefault; }
  TColor GetFixedRowsButtonColor() const;
  void SetFixedRowsButtonColor(TColor Value) { DoSetButtonColor(true, Value); }
  bool IsFixedRowsButtonColorStored() const { return FFixed.ButtonColor != clDefault; }
  const WideString& GetFormat() const { return FNormal.Format; }
  void SetFormat(const WideString& Value) { DoSetFormat(false, Value); }
  const WideString& GetFixedRowsFormat() const { return FFixed.Format; }
  void SetFixedRowsFormat(const WideString& Value) { DoSetFormat(true, Value); }
  uint16_t GetMaxLength() const { return FNormal.MaxLength; }
  void SetMaxLength(uint16_t Value) { DoSetMaxLength(false, Value); }
  uint16_t GetFixedRowsMaxLength() const { return FFixed.MaxLength; }
  void SetFixedRowsMaxLength(uint16_t Value) { DoSetMaxLength(true, Value); }
  bool GetReadOnly() const { return FNormal.ReadOnly; }
  void SetReadOnly(bool Value) { DoSetReadOnly(false, Value); }
  bool GetFixedRowsReadOnly() const { return FFixed.ReadOnly; }
  void SetFixedRowsReadOnly(bool Value) { DoSetReadOnly(true, Value); }
  bool GetEnabled() const { return FNormal.Enabled; }
  void SetEnabled(bool Value) { DoSetEnabled(false, Value); }
  bool GetFixedRowsEnabled() const { return FFixed.Enabled; }
  void SetFixedRowsEnabled(bool Value) { DoSetEnabled(true, Value); }
  bool GetWordWrap() const { return FNormal.WordWrap; }
  void SetWordWrap(bool Value) { DoSetWordWrap(false, Value); }
  bool IsWordWrapStored() const;
  bool GetFixedRowsWordWrap() const { return FFixed.WordWrap; }
  void SetFixedRowsWordWrap(bool Value) { DoSetWordWrap(true, Value); }
  bool IsFixedRowsWordWrapStored() const;
  bool GetButton() const { return FNormal.Button; }
  void SetButton(bool Value) { DoSetButtonCheckbox(false, true, Value); }
  bool GetFixedRowsButton() const { return FFixed.Button; }
  void SetFixedRowsButton(bool Value) { DoSetButtonCheckbox(true, true, Value); }
  bool GetCheckBox() const { return FNormal.CheckBox; }
  void SetCheckBox(bool Value) { DoSetButtonCheckbox(false, false, Value); }
  bool GetFixedRowsCheckBox() const { return FFixed.CheckBox; }
  void SetFixedRowsCheckBox(bool Value) { DoSetButtonCheckbox(true, false, Value); }
  bool GetCheckBoxChecked() const { return FNormal.CheckBoxChecked; }
  void SetCheckBoxChecked(bool Value) { DoSetCheckBoxChecked(false, Value); }
  bool GetFixedRowsCheckBoxChecked() const { return FFixed.CheckBoxChecked; }
  void SetFixedRowsCheckBoxChecked(bool Value) { DoSetCheckBoxChecked(true, Value); }
  TTabrixHorizontalAlignment GetHorizontalAlignment() const { return FNormal.HorizontalAlignment; }
  void SetHorizontalAlignment(TTabrixHorizontalAlignment Value) { DoSetHorizontalAlignment(false, Value); }
  TTabrixHorizontalAlignment GetFixedRowsHorizontalAlignment() const { return FFixed.HorizontalAlignment; }
  void SetFixedRowsHorizontalAlignment(TTabrixHorizontalAlignment Value) { DoSetHorizontalAlignment(true, Value); }
  TTextLayout GetTextLayout() const { return FNormal.TextLayout; }
  void SetTextLayout(TTextLayout Value) { DoSetTextGraphicLayout(false, false, Value); }
  TTextLayout GetFixedRowsTextLayout() const { return FFixed.TextLayout; }
  void SetFixedRowsTextLayout(TTextLayout Value) { DoSetTextGraphicLayout(true, false, Value); }
  TAlignment GetGraphicAlignment() const { return FNormal.GraphicAlignment; }
  void SetGraphicAlignment(TAlignment Value) { DoSetGraphicAlignment(false, Value); }
  TAlignment GetFixedRowsGraphicAlignment() const { return FFixed.GraphicAlignment; }
  void SetFixedRowsGraphicAlignment(TAlignment Value) { DoSetGraphicAlignment(true, Value); }
  TTextLayout GetGraphicLayout() const { return FNormal.GraphicLayout; }
  void SetGraphicLayout(TTextLayout Value) { DoSetTextGraphicLayout(false, true, Value); }
  TTextLayout GetFixedRowsGraphicLayout() const { return FFixed.GraphicLayout; }
  void SetFixedRowsGraphicLayout(TTextLayout Value) { DoSetTextGraphicLayout(true, true, Value); }
  TAlignment GetCheckBoxAlignment() const { return FNormal.CheckBoxAlignment; }
  void SetCheckBoxAlignment(TAlignment Value) { DoSetCheckBoxAlignment(false, Value); }
  TAlignment GetFixedRowsCheckBoxAlignment() const { return FFixed.CheckBoxAlignment; }
  void SetFixedRowsCheckBoxAlignment(TAlignment Value) { DoSetCheckBoxAlignment(true, Value); }

  // Fonts: CalcFont is the own font when there is one, else the grid's; GetFont makes the own
  // font on first read as a copy of the grid's.
  TFont* CalcFont() const;
  TFont* CalcFixedRowsFont() const;
  TFont* GetFont() { return DoGetFont(false); }
  void SetFont(TFont* Value) { DoSetFont(false, Value); }
  bool IsFontStored() const { return FNormal.FontStored; }
  TFont* GetFixedRowsFont() { return DoGetFont(true); }
  void SetFixedRowsFont(TFont* Value) { DoSetFont(true, Value); }
  bool IsFixedRowsFontStored() const { return FFixed.FontStored; }
  // The own fonts as they stand (null when none), and their scaling by the grid.
  TFont* ReadOwnFont(bool FixedRows) const { return Part(FixedRows).Font.get(); }
  void ScaleFonts(int M, int D);
  // ---- the grid's font changed
  // Frees the own font of that part, which then follows the grid's font again.
  void FreeOwnFont(bool FixedRows);
  // Gives the own font of that part a colour without notifying the cells.
  void SetOwnFontColorQuietly(bool FixedRows, TColor Value);

  // The column's cells of one part, ordered by row: First..Last index into the returned list
  // (First 0, Last -1 when there are none).
  const TCollectionItems& MakeList(bool FixedRows, int& First, int& Last);
  // The grid's cell of this column in a visible (absolute) row, made on demand.
  TTabrixCell* GetCells(int Row);
  TTabrixCell* GetAbsoluteCells(int Row);

 private:
  // The settings loader stores the column's fields directly; the saver reads them the same way.
  friend class TTabrixSettingsReader;
  friend class TTabrixSettingsWriter;
  const TTabrixColumnCellDefaults& Part(bool FixedRows) const { return FixedRows ? FFixed : FNormal; }
  TTabrixColumnCellDefaults& Part(bool FixedRows) { return FixedRows ? FFixed : FNormal; }
  std::vector<TTabrixCell*> CellsOf(bool FixedRows);
  bool HoldsCurrentCell(const std::vector<TTabrixCell*>& Cells) const;
  bool Loading() const;
  void DoSetColor(bool FixedRows, TColor Value);
  void DoSetButtonColor(bool FixedRows, TColor Value);
  void DoSetHorizontalAlignment(bool FixedRows, TTabrixHorizontalAlignment Value);
  void DoSetGraphicAlignment(bool FixedRows, TAlignment Value);
  void DoSetCheckBoxAlignment(bool FixedRows, TAlignment Value);
  void DoSetTextGraphicLayout(bool FixedRows, bool Graphic, TTextLayout Value);
  void DoSetMaxLength(bool FixedRows, uint16_t Value);
  void DoSetReadOnly(bool FixedRows, bool Value);
  void DoSetEnabled(bool FixedRows, bool Value);
  void DoSetWordWrap(bool FixedRows, bool Value);
  void DoSetCheckBoxChecked(bool FixedRows, bool Value);
  void DoSetButtonCheckbox(bool FixedRows, bool Button, bool Value);
  void DoSetFormat(bool FixedRows, const WideString& Value);
  TFont* DoGetFont(bool FixedRows);
  void DoSetFont(bool FixedRows, TFont* Value);
  void DoFontChanged(bool FixedRows);
  void AttachFontHandler(bool FixedRows);
  void RefreshPreviousFont(bool FixedRows);
  // Holds the grid's drawing while the column is shown, for a change that spreads to its cells.
  void HoldDrawingWhileShown(std::optional<TDrawingHold>& Hold);

  TTabrixColumnCellDefaults FNormal;
  TTabrixColumnCellDefaults FFixed;
  bool FTabStop = true;
  bool FSortable = true;
};
