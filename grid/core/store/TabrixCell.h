#pragma once
// One cell of the grid, keyed by absolute column (ID) and absolute row (ID2). A cell exists only
// once something was stored in it; a merged cell covers AddCols further columns and AddRows
// further rows. Everything beyond position, spans and value lives in an attribute record that
// exists only while some attribute is set. Members are defined by topic: TabrixCell.cpp (life,
// record and raw fields), TabrixCellAttributes.cpp (effective attributes and their setters),
// TabrixCellValue.cpp (value, formula, format), TabrixDisplayText.cpp (display text),
// TabrixCellMerge.cpp (spans, visibility, heights and repainting), TabrixCellPicture.cpp (pictures).
#include <cstdint>
#include <memory>
#include <new>

#include "grid/core/store/TabrixCellProperties.h"
#include "grid/core/store/TabrixCollectionItem.h"
#include "grid/core/store/TabrixDualCollection.h"
#include "platform/classes/Alignment.h"

class TTabrix;
class TTabrixColumn;
class TTabrixRow;
class TGraphic;

class TTabrixCell : public TTabrixDualCollectionItem {
 public:
  explicit TTabrixCell(TTabrixDualCollection* ACollection);
  // Frees the record and the objects it owns (the application's Object only under
  // tbxoFreeCellObjects).
  ~TTabrixCell() override;
  AnsiString ClassName() const override { return "TTabrixCell"; }
  static TTabrixDualItemFactory Factory();
  // Cells live in the room of their store (grids hold millions of them).
  static void* operator new(std::size_t Size, TTabrixDualCollection* Store);
  static void operator delete(void* Cell, TTabrixDualCollection* Store);
  static void operator delete(TTabrixCell* Cell, std::destroying_delete_t);
  // Copies position, spans, value and every raw attribute, so inheritance states survive.
  void Assign(TPersistent* Source) override;
  // How many cells have been freed so far, in any grid. Whoever holds cells across a call that
  // may free some (an event handler may reset or reload a grid, or delete its rows) tells by a
  // change whether those it holds may be gone.
  static uint64_t GetFreedCount() { return FFreedCount; }

  TTabrix* GetGrid() const { return GetTabrixCollection()->GetGrid(); }
  int GetAbsoluteCol() const { return GetID(); }
  int GetAbsoluteRow() const { return GetID2(); }
  // Only loading and design time move a cell this way; at run time nothing happens.
  void SetAbsoluteCol(int Value);
  void SetAbsoluteRow(int Value);

  // ------------------------------------------------------------ attribute record
  const TTabrixCellProperties* GetProperties() const { return Record(); }
  void CreateProperties();
  // Releases the record when every field is back at its not-set value.
  void CheckProperties();

  // Raw fields: readers give the not-set value without a record; writers of a not-set value
  // release the record when nothing else is set. The font, picture and borders are the cell's
  // own: their writers free the object they replace, so writing nullptr frees it. The
  // application's Object is only stored.
  Variant ReadFCustomData() const;
  void WriteFCustomData(const Variant& Value);
  const WideString& ReadFFormula() const;
  void WriteFFormula(const WideString& Value);
  // The formula services' scan of the formula, null until they make one; writing the formula
  // drops it, and a cell without a record keeps none.
  const std::shared_ptr<const TScannedFormula>& ReadFScannedFormula() const;
  void WriteFScannedFormula(std::shared_ptr<const TScannedFormula> Value);
  WideString ReadFFormat() const;
  void WriteFFormat(const WideString& Value);
  AnsiString ReadFHint() const;
  void WriteFHint(const AnsiString& Value);
  TFont* ReadFFont() const;
  void WriteFFont(std::unique_ptr<TFont> Value);
  TPicture* ReadFPicture() const;
  void WriteFPicture(std::unique_ptr<TPicture> Value);
  TTabrixCellInnerBorder* ReadFInnerBorder() const;
  void WriteFInnerBorder(std::unique_ptr<TTabrixCellInnerBorder> Value);
  TTabrixCellOuterBorder* ReadFOuterBorder() const;
  void WriteFOuterBorder(std::unique_ptr<TTabrixCellOuterBorder> Value);
  TObject* ReadFObject() const;
  void WriteFObject(TObject* Value);
  int32_t ReadFTag() const;
  void WriteFTag(int32_t Value);
  // Colours at this interface: clDefault for "not set", black as 0.
  TColor ReadFColor() const;
  void WriteFColor(TColor Value);
  TColor ReadFSelectedColor() const;
  void WriteFSelectedColor(TColor Value);
  TColor ReadFSelectedFontColor() const;
  void WriteFSelectedFontColor(TColor Value);
  TColor ReadFButtonColor() const;
  void WriteFButtonColor(TColor Value);
  // The stored forms: length + 1 and value + 1, 0 = inherit.
  uint16_t ReadFMaxLength() const;
  void WriteFMaxLength(uint16_t Value);
  uint8_t ReadFReadOnly() const;
  void WriteFReadOnly(uint8_t Value);
  uint8_t ReadFEnabled() const;
  void WriteFEnabled(uint8_t Value);
  uint8_t ReadFWordWrap() const;
  void WriteFWordWrap(uint8_t Value);
  uint8_t ReadFCheckBox() const;
  void WriteFCheckBox(uint8_t Value);
  uint8_t ReadFCheckBoxAlignment() const;
  void WriteFCheckBoxAlignment(uint8_t Value);
  uint8_t ReadFCheckBoxChecked() const;
  void WriteFCheckBoxChecked(uint8_t Value);
  uint8_t ReadFButton() const;
  void WriteFButton(uint8_t Value);
  uint8_t ReadFHorizontalAlignment() const;
  void WriteFHorizontalAlignment(uint8_t Value);
  uint8_t ReadFTextLayout() const;
  void WriteFTextLayout(uint8_t Value);
  uint8_t ReadFGraphicAlignment() const;
  void WriteFGraphicAlignment(uint8_t Value);
  uint8_t ReadFGraphicLayout() const;
  void WriteFGraphicLayout(uint8_t Value);
  bool ReadFFontUsed() const;
  void WriteFFontUsed(bool Value);
  bool ReadFButtonPushed() const;
  void WriteFButtonPushed(bool Value);
  bool ReadFError() const;
  void WriteFError(bool Value);
  bool ReadFCalculated() const;
  void WriteFCalculated(bool Value);

  // The application's object; not owned unless the grid frees cell objects.
  TObject* GetObject() const { return ReadFObject(); }
  void SetObject(TObject* Value) { WriteFObject(Value); }
  int32_t GetTag() const { return ReadFTag(); }
  void SetTag(int32_t Value) { WriteFTag(Value); }
  Variant GetCustomData() const { return ReadFCustomData(); }
  void SetCustomData(const Variant& Value) { WriteFCustomData(Value); }

  // Empties the cell for a cut: value, record and its owned objects go; spans stay.
  void Cleanup();
  // True when nothing is shown: no value, no formula and no picture with a graphic.
  bool IsEmpty() const;
  // "A1" style name; empty for a heading cell.
  WideString GetA1Name() const;

  // ------------------------------------------------------------ effective attributes
  TColor GetColor() const;
  void SetColor(TColor Value);
  bool IsColorStored() const { return ReadFColor() != clDefault; }
  TColor GetButtonColor() const;
  void SetButtonColor(TColor Value);
  bool IsButtonColorStored() const { return ReadFButtonColor() != clDefault; }
  TColor GetSelectedColor() const;
  void SetSelectedColor(TColor Value);
  bool IsSelectedColorStored() const { return ReadFSelectedColor() != clDefault; }
  TColor GetSelectedFontColor() const;
  void SetSelectedFontColor(TColor Value);
  bool IsSelectedFontColorStored() const { return ReadFSelectedFontColor() != clDefault; }
  uint16_t GetMaxLength() const;
  void SetMaxLength(uint16_t Value);
  bool IsMaxLengthStored() const { return ReadFMaxLength() != 0; }
  TTabrixHorizontalAlignment GetHorizontalAlignment() const;
  void SetHorizontalAlignment(TTabrixHorizontalAlignment Value);
  bool IsHorizontalAlignmentStored() const { return ReadFHorizontalAlignment() != 0; }
  // The alignment text is drawn with: haGeneral decides by the kind of value.
  TAlignment GetTextAlignment() const;
  void SetTextAlignment(TAlignment Value);
  TTextLayout GetTextLayout() const;
  void SetTextLayout(TTextLayout Value);
  bool IsTextLayoutStored() const { return ReadFTextLayout() != 0; }
  TAlignment GetGraphicAlignment() const;
  void SetGraphicAlignment(TAlignment Value);
  bool IsGraphicAlignmentStored() const { return ReadFGraphicAlignment() != 0; }
  TTextLayout GetGraphicLayout() const;
  void SetGraphicLayout(TTextLayout Value);
  bool IsGraphicLayoutStored() const { return ReadFGraphicLayout() != 0; }
  bool GetReadOnly() const;
  void SetReadOnly(bool Value);
  bool IsReadOnlyStored() const { return ReadFReadOnly() != 0; }
  bool GetEnabled() const;
  void SetEnabled(bool Value);
  bool IsEnabledStored() const { return ReadFEnabled() != 0; }
  bool GetWordWrap() const;
  void SetWordWrap(bool Value);
  bool IsWordWrapStored() const { return ReadFWordWrap() != 0; }
  bool GetCheckBox() const;
  void SetCheckBox(bool Value);
  bool IsCheckBoxStored() const { return ReadFCheckBox() != 0; }
  bool GetCheckBoxChecked() const;
  void SetCheckBoxChecked(bool Value);
  bool IsCheckBoxCheckedStored() const { return ReadFCheckBoxChecked() != 0; }
  TAlignment GetCheckBoxAlignment() const;
  void SetCheckBoxAlignment(TAlignment Value);
  bool IsCheckBoxAlignmentStored() const { return ReadFCheckBoxAlignment() != 0; }
  bool GetButton() const;
  void SetButton(bool Value);
  bool IsButtonStored() const { return ReadFButton() != 0; }

  // The font in effect: the cell's own, else its column's (fixed-rows twin in fixed rows), else
  // the grid's.
  TFont* CalcFont() const;
  // The own font, made on first read as a copy of the font in effect; reading alone does not
  // keep it.
  TFont* GetFont();
  void SetFont(TFont* Value);
  bool IsFontStored() const { return ReadFFontUsed(); }
  // Whether the own font is in use; an own font that was only read is dropped here.
  bool FontUsed();

  AnsiString GetHint() const { return ReadFHint(); }
  void SetHint(const AnsiString& Value);
  bool GetSelected() const;
  void SetSelected(bool Value);

  // Pictures: the cell's picture, made empty on first access; ReadFPicture only looks.
  TPicture* GetPicture();
  // Copies the picture; the column and row then fit it as SetGraphic says.
  void SetPicture(TPicture* Value);
  // The picture's graphic; null without a picture or graphic.
  TGraphic* GetGraphic() const;
  // Holds a copy of the graphic (null frees the picture) and repaints; without stretched images
  // a graphic wider than the covered columns widens the first of them and the row is refitted.
  void SetGraphic(TGraphic* Value);

  // ---- borders
  // The border objects, made on first access; ReadFInnerBorder/ReadFOuterBorder only look.
  TTabrixCellInnerBorder* GetInnerBorder();
  void SetInnerBorder(TTabrixCellInnerBorder*) {}
  TTabrixCellOuterBorder* GetOuterBorder();
  void SetOuterBorder(TTabrixCellOuterBorder*) {}
  // Frees the border objects and clears their fields.
  void FreeInnerBorder();
  void FreeOuterBorder();
  // The grid-line colours around the cell's area, which borders without a colour show.
  TColor GridLineColorLeft() const;
  TColor GridLineColorTop() const;
  TColor GridLineColorRight() const;
  TColor GridLineColorBottom() const;
  TColor GridLineColorTopLeft() const { return GridLineColorLeft(); }
  TColor GridLineColorBottomLeft() const { return GridLineColorLeft(); }
  TColor GridLineColorTopRight() const { return GridLineColorRight(); }
  TColor GridLineColorBottomRight() const { return GridLineColorRight(); }

  // In a fixed row or a fixed column (absolute numbers against the absolute fixed counts).
  bool GetFixed() const;
  // False when every column or every row the cell spans is hidden.
  bool GetVisible() const;

  // ------------------------------------------------------------ value, formula, format
  const Variant& GetValue() const { return FValue; }
  void SetValue(const Variant& Value);
  // SetValue of a value the caller gives up, moved into the cell instead of copied.
  void TakeValue(Variant&& Value);
  // Stores the value as it stands: no event, repaint or recalculation (clearing a selection).
  void WriteFValue(const Variant& Value) { FValue = Value; }
  WideString GetFormula() const { return ReadFFormula(); }
  void SetFormula(const WideString& Value);
  // The own format when set, else the column's (fixed-rows twin in fixed rows), else empty.
  WideString GetFormat() const;
  void SetFormat(const WideString& Value);
  // Evaluates this cell's formula through the grid.
  bool Recalculate();
  // ---- formula services: the stored value itself, written without the setter's side effects
  // (formula results, and the OnRecalculateCell handler through its CellValue argument).
  Variant& ValueField() { return FValue; }

  // The value as the grid shows, copies, sorts and finds it.
  WideString GetPlainText() const;
  // The same when the caller knows the cell's format already.
  WideString PlainTextIn(const WideString& Format) const;
  // The 8-bit source of rich-text painting: a string value as it stands, else the plain text.
  AnsiString GetRTF() const;

  // ------------------------------------------------------------ merging, heights, repainting
  uint16_t GetAddCols() const { return GetSpan1(); }
  uint16_t GetAddRows() const { return GetSpan2(); }
  // Spans that would reach past the grid's last absolute column (row) are ignored.
  void SetAddCols(uint16_t Value);
  void SetAddRows(uint16_t Value);
  bool GetMerged() const { return GetSpan1() > 0 || GetSpan2() > 0; }
  // Visible numbers of the first and last visible column and row the cell covers; -1 when all
  // of them are hidden.
  int GetStartCol() const;
  int GetEndCol() const;
  int GetStartRow() const;
  int GetEndRow() const;
  // Settings objects of the first and last absolute column and row covered (made on demand).
  TTabrixColumn* GetStartingColumn() const;
  TTabrixColumn* GetEndingColumn() const;
  TTabrixRow* GetStartingRow() const;
  TTabrixRow* GetEndingRow() const;
  // Undoes a merge, refitting the rows it covered; false when not merged or the editor stays open.
  bool Split();
  // Only clears the spans; the caller repaints and refits.
  void Unmerge();
  // The pixel height the content needs.
  int CalcHeight(TTabrix* Grid);

  // Repaints the cell's area; nothing while controls are disabled or the cell is hidden.
  void Invalidate();
  // Refits the first visible row, repainting the cell when the height did not change.
  void ResizeOrInvalidate();
  // Repaints the ring of positions around the cell (an outer border reaches into them).
  void InvalidateAround();

  // ------------------------------------------------------------ clipboard operations of one cell
  // The cell as the grid's cell component, its text and (when it has one) its picture; true when
  // the clipboard took them.
  bool CopyToClipboard();
  // Copies, then empties the cell; false when the editor stays open, the cell (or the OnCutCell
  // handler) refuses, or the clipboard failed.
  bool CutToClipboard();
  // Takes the grid's cell component, else the clipboard's text, else its image; true when the
  // cell took it.
  bool PasteFromClipboard();
  // Stores pasted text when the cell and the OnPastePlainText handler allow it (the handler may
  // change the text): as text under the format "@", else converted to a value; no value event.
  bool DoPasteText(WideString& Text);
  // Stores a copy of a pasted graphic in place of value and formula when the cell and the
  // OnPasteGraphics handler allow it.
  bool DoPasteGraphic(TGraphic* Graphic);

 private:
  friend class TTabrixColumn;
  template <class T>
  T ReadField(T TTabrixCellProperties::*Field) const;
  template <class T>
  T* ReadOwnedField(std::unique_ptr<T> TTabrixCellProperties::*Field) const;
  template <class T>
  void WriteField(T TTabrixCellProperties::*Field, T Value);
  // What SetValue and TakeValue share.
  template <class TValue>
  void AssignValue(TValue&& Value);
  // The column object of the cell's column, when one exists (never made by a lookup).
  TTabrixColumn* ParentColumn() const;
  // In the fixed rows as the column settings count them (absolute fixed-row count).
  bool InFixedRow() const;
  // Row 0 or column 0 while the spreadsheet headings are on.
  bool IsHeadingCell() const;
  bool HasGraphic() const;
  // The open editor of this (current) cell shows the value instead of the painted cell.
  void ShowInOpenEditor();
  bool ShouldRepaint() const;
  void FontChanged(TObject* Sender);
  void FreeOwnedObjects(bool FreeObject);
  // The span setters' common part.
  void SetSpan(TGridAxis Axis, uint16_t Value);
  int FirstVisibleOf(TGridAxis Axis, bool Last) const;
  int AvailableTextWidth(TTabrix* Grid) const;
  // The height of text and picture together: stacked when one lies above the other, else the
  // taller of the two.
  int WithPictureHeight(int TextHeight) const;
  // The room the covered columns give a picture: less the last grid line and the inner border.
  int CoveredWidth() const;
  // The inner border that measuring takes room for: none while the editor hides it.
  const TTabrixCellInnerBorder* MeasuredInnerBorder(TTabrix* Grid) const;
  // The clipboard's image pasted into the cell.
  bool PasteBitmap();

  // The attribute record, null while none is kept.
  TTabrixCellProperties* Record() const { return FRecord == 0 ? nullptr : Records().At(FRecord); }
  TTabrixCellRecords& Records() const {
    return static_cast<TTabrixDualCollection*>(GetHomeCollection())->GetCellRecords();
  }

  // The record's number fills the room the value leaves after its type word: with the 4-byte keys
  // before them, a cell takes 40 bytes.
  [[no_unique_address]] Variant FValue;
  uint32_t FRecord = 0;
  inline static uint64_t FFreedCount = 0;
};
