#pragma once
// One cell of the grid as the grid shows and changes it: the stored cell (TTabrixStoredCell, the
// model's: position, spans, value and raw attribute record) with the attributes in effect, which
// fall back on the cell's column and the grid, and with what a change repaints, refits and
// reports. Members are defined by topic: TabrixCell.cpp (life, copying, name and moves),
// TabrixCellAttributes.cpp (effective attributes and their setters), TabrixCellValue.cpp (value,
// formula, format), TabrixDisplayText.cpp (display text), TabrixCellMerge.cpp (spans,
// visibility, heights and repainting), TabrixCellPicture.cpp (pictures).
#include <cstdint>
#include <memory>
#include <new>

#include "grid/model/TabrixStoredCell.h"
#include "platform/classes/Alignment.h"

class TTabrix;
class TTabrixColumn;
class TTabrixRow;
class TGraphic;

class TTabrixCell : public TTabrixStoredCell {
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

  TTabrix* GetGrid() const;
  // Only loading and design time move a cell this way; at run time nothing happens.
  void SetAbsoluteCol(int Value);
  void SetAbsoluteRow(int Value);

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

  // Copies the picture; the column and row then fit it as SetGraphic says.
  void SetPicture(TPicture* Value);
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
  // The grid's answer when the model tells of a border's change (TTabrixModelOwner): repaints the
  // cell (an outer border: with the positions around it); a width change of the inner border fits
  // the picture again. Width changes while loading show nothing.
  void ShowBorderChange(const TTabrixCellInnerBorder& Border, bool Trailing, bool WidthChanged);
  // The grid-line colours around the cell's area, the grid's answers to the model.
  TColor GridLineColorLeft() const;
  TColor GridLineColorTop() const;
  TColor GridLineColorRight() const;
  TColor GridLineColorBottom() const;

  // In a fixed row or a fixed column (absolute numbers against the absolute fixed counts).
  bool GetFixed() const;
  // False when every column or every row the cell spans is hidden.
  bool GetVisible() const;

  // ------------------------------------------------------------ value, formula, format
  // The value a user or the program sets: it replaces the formula, and the cell is repainted, the
  // value event fires and the grid recalculates (while loading it is only stored). The second form
  // moves a value the caller gives up into the cell.
  void SetValue(const Variant& Value);
  void SetValue(Variant&& Value);
  // The value typed or pasted text gives this cell: the text as it stands under the format "@",
  // else converted as TextToVariant converts it; empty text empties the cell.
  Variant ValueFromText(const WideString& Text, int PreferredType, bool ApostropheAllowed) const;
  WideString GetFormula() const { return ReadFFormula(); }
  void SetFormula(const WideString& Value);
  // The own format when set, else the column's (fixed-rows twin in fixed rows), else empty.
  WideString GetFormat() const;
  void SetFormat(const WideString& Value);
  // Evaluates this cell's formula through the grid.
  bool Recalculate();

  // The value as the grid shows, copies, sorts and finds it.
  WideString GetPlainText() const;
  // The same when the caller knows the cell's format already.
  WideString PlainTextIn(const WideString& Format) const;
  // The same into Text, whose room is reused: fitting every row reads every cell's text.
  void PlainTextInto(const WideString& Format, WideString& Text) const;
  // Whether the value is a number that shows in Format just as it reads: one line of text.
  bool ShowsNumberAsItReads(const WideString& Format) const;
  // The 8-bit source of rich-text painting: a string value as it stands, else the plain text.
  AnsiString GetRTF() const;

  // ------------------------------------------------------------ merging, heights, repainting
  // Spans that would reach past the grid's last absolute column (row) are ignored.
  void SetAddCols(uint16_t Value);
  void SetAddRows(uint16_t Value);
  // Visible numbers of the first and last visible column and row the cell covers; -1 when all
  // of them are hidden.
  int GetStartCol() const;
  int GetEndCol() const;
  int GetStartRow() const;
  int GetEndRow() const;
  // The same along a direction: the first (Last: the last) visible line the cell covers.
  int FirstVisibleOf(TGridAxis Axis, bool Last) const;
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

  // Whether a change to the cell shows now: not while controls are disabled or the grid loads,
  // nor in a hidden line.
  bool ShouldRepaint() const;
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
  // What both forms of SetValue share.
  template <class TValue>
  void AssignValue(TValue&& Value);
  // The column object of the cell's column, when one exists (never made by a lookup).
  TTabrixColumn* ParentColumn() const;
  // In the fixed rows as the column settings count them (absolute fixed-row count).
  bool InFixedRow() const;
  // Whether the value, a number or a text, shows in Format just as it reads.
  bool ShowsAsItReads(const WideString& Format) const;
  // Row 0 or column 0 while the spreadsheet headings are on.
  bool IsHeadingCell() const;
  void FontChanged(TObject* Sender);
  // The span setters' common part.
  void SetSpan(TGridAxis Axis, uint16_t Value);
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
};
