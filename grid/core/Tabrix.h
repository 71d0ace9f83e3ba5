#pragma once
// TTabrix, the spreadsheet grid control. It keeps its own model of columns, rows and cells in
// three ID-keyed stores, keyed by absolute number (hidden columns and rows counted), while every
// screen position and indexed property uses visible numbers.
// The class reads by topic: each heading holds that topic's public, then protected, then private
// members, its fields among them.
// Where the members are defined: one topic a file or a few, in the Tabrix<Topic>.cpp files of
// this folder and of its store/, lines/, view/, input/ and selection/ folders
// (lines/TabrixNumbering.cpp counts, sizes, hiding and cell access, input/TabrixMouse.cpp the
// press, TabrixDispatchers.cpp the event dispatchers, ...), DrawingHold.cpp redraw suppression,
// and Tabrix.cpp the rest: construction, messages, scaling, plain properties and the editor seam.
// Sections marked "defined in grid/..." live in that folder. The facts of each direction, columns
// and rows, are kept by a TTabrixLines object (TabrixLines.h) that the grid holds once for each.
// What its cells and lines ask of it, TTabrixFaceOwner (store/TabrixFaceOwner.h), it implements
// under each topic.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "grid/core/TabrixEvents.h"
#include "grid/core/TabrixOptions.h"
#include "grid/core/lines/TabrixLines.h"
#include "grid/core/store/TabrixFaceOwner.h"
#include "grid/model/FormulaSheet.h"
#include "grid/model/TabrixModelOwner.h"
#include "platform/classes/Alignment.h"
#include "platform/classes/GridAxis.h"
#include "platform/controls/FindOptions.h"
#include "platform/graphics/Colors.h"
#include "platform/grids/CustomGrid.h"
#include "platform/system/Variant.h"

// The selection colour each spreadsheet style starts with, and the grid line colour of a new grid.
constexpr TColor kExcelXPSelectionColor = RGB(182, 202, 234);
constexpr TColor kExcel2000SelectionColor = RGB(169, 178, 202);
constexpr TColor kDefaultGridLineColor = clSilver;

class TFont;
class TBitmap;
class TStrings;
class TRichEdit;
struct TFormatRange;
class TPopupMenu;
class TTabrixCell;
class TSharedTextLooks;
class TTabrixColumn;
class TTabrixRow;
class TTabrixCollection;
class TTabrixDualCollection;
class TTabrixSelection;
class TTabrixCellMargins;
class TTabrixPrintMargins;
class TTabrixPrintHeaderFooter;
class TTabrixPrintToFitOptions;
class TTabrixCellInnerBorder;
class TDrawingHold;
class TTabrixInplaceEdit;
struct TSortedBlock;
class TTabrixClipboardCells;
struct TTabrixEditingState;
struct TTabrixFocusState;
class TImage;
class TCanvas;

class TTabrix : public TCustomGrid, public TTabrixModelOwner, public TFormulaSheet, public TTabrixFaceOwner {
 public:
  explicit TTabrix(TComponent* AOwner);
  ~TTabrix() override;
  AnsiString ClassName() const override { return "TTabrix"; }

  // ------------------------------------------------------------ what the sheet model tells and asks
  // The cell shows the border's change (store/TabrixCellBorders.cpp).
  void CellBorderChanged(TTabrixStoredCell& Cell, const TTabrixCellInnerBorder& Border, bool Trailing,
                         bool WidthChanged) override;
  TColor CellGridLineColor(const TTabrixStoredCell& Cell, TCellSide Side) const override;
  // Repaints the grid.
  void StoreChangedWhileDesigning() override;
  TFormulaSheet* GetFormulaSheet() override { return this; }

  // ------------------------------------------------------------ stores and owned objects
 public:
  TTabrixDualCollection* GetUsedCells() const { return FUsedCells.get(); }
  TTabrixCollection* GetUsedColumns() const { return ColumnLines().GetStore(); }
  TTabrixCollection* GetUsedRows() const { return RowLines().GetStore(); }
  // The facts of the columns or of the rows: counts, sizes, hidden lines and numbering.
  TTabrixLines& Lines(TGridAxis Axis) { return FLines[static_cast<size_t>(Axis)]; }
  const TTabrixLines& Lines(TGridAxis Axis) const { return FLines[static_cast<size_t>(Axis)]; }
  TTabrixLines& ColumnLines() { return Lines(TGridAxis::Col); }
  const TTabrixLines& ColumnLines() const { return Lines(TGridAxis::Col); }
  TTabrixLines& RowLines() { return Lines(TGridAxis::Row); }
  const TTabrixLines& RowLines() const { return Lines(TGridAxis::Row); }
  TTabrixSelection* GetSelectionObject() const { return FSelection.get(); }
  // The multiple selection follows a line of the direction inserted, deleted or moved (visible
  // numbers); nothing happens without tbxoMultiSelect.
  void LineInsertedInSelection(TGridAxis Axis, int Visible) override;
  void LineDeletedInSelection(TGridAxis Axis, int Visible) override;
  void LineMovedInSelection(TGridAxis Axis, int From, int To) override;
  TTabrixCellMargins* GetCellMargins() const { return FCellMargins.get(); }
  TTabrixPrintMargins* GetPrintMargins() const { return FPrintMargins.get(); }
  TTabrixPrintHeaderFooter* GetPrintHeader() const { return FPrintHeader.get(); }
  TTabrixPrintHeaderFooter* GetPrintFooter() const { return FPrintFooter.get(); }
  TTabrixPrintToFitOptions* GetPrintToFitOptions() const { return FPrintToFitOptions.get(); }
  // The owned objects are never replaced; reading properties from a stream only fills them.
  void SetUsedCells(TTabrixDualCollection*) {}
  void SetUsedColumns(TTabrixCollection*) {}
  void SetUsedRows(TTabrixCollection*) {}
  void SetCellMargins(TTabrixCellMargins*) {}
  void SetPrintMargins(TTabrixPrintMargins*) {}
  void SetPrintHeader(TTabrixPrintHeaderFooter*) {}
  void SetPrintFooter(TTabrixPrintHeaderFooter*) {}
  void SetPrintToFitOptions(TTabrixPrintToFitOptions*) {}
  TTabrixInplaceEdit* GetInplaceEditor() const { return FInplaceEdit; }
  // The hidden rich edit that measures and draws rich-text cells; null at design time.
  TRichEdit* GetRichEdit() override;
  AnsiString GetAbout() const;
  void SetAbout(const AnsiString&) {}

  // Frees every column, row and cell setting; the counts stay. False when the editor stays open.
  bool Reset();
  bool ResetCells();

 private:
  friend class TTabrixCellMargins;
  void Construct();
  void CreateStores();
  void FreeStores();
  std::unique_ptr<TTabrixDualCollection> FUsedCells;
  std::array<TTabrixLines, 2> FLines{TTabrixLines(*this, TGridAxis::Col), TTabrixLines(*this, TGridAxis::Row)};
  std::unique_ptr<TTabrixSelection> FSelection;
  std::unique_ptr<TTabrixCellMargins> FCellMargins;
  std::unique_ptr<TTabrixPrintMargins> FPrintMargins;
  std::unique_ptr<TTabrixPrintHeaderFooter> FPrintHeader;
  std::unique_ptr<TTabrixPrintHeaderFooter> FPrintFooter;
  std::unique_ptr<TTabrixPrintToFitOptions> FPrintToFitOptions;
  TTabrixInplaceEdit* FInplaceEdit = nullptr;  // owned as a component
  TRichEdit* FRichEdit = nullptr;              // owned as a component

  // ------------------------------------------------------------ messages and base grid notifications
 protected:
  void WndProc(TMessage& Message) override;
  void VisibleChanging() override;
  void SizeChanged(int OldColCount, int OldRowCount) override;
  void ColWidthsChanged() override;
  void TopLeftChanged() override;

 private:
  void WMCommand(TMessage& Message);
  void CMShowingChanged(TMessage& Message);

  // ------------------------------------------------------------ redraw suppression
 public:
  // Nests bulk changes: drawing stops at the outermost level and resumes once, with the rows
  // refitted, when the outermost EnableControls returns the counter to 0. Code of our own holds
  // drawing through a TDrawingHold, which ends also when the change raises.
  int DisableControls();
  void EnableControls();
  // Refits the rows now, as the end of the outermost hold does; inside a hold, its end does it.
  void RefitRows() override;
  void DisableRedraw();
  void EnableRedraw();
  int GetUpdateCount() const { return FUpdateCount; }
  void Invalidate() override;
  void Update() override;

 private:
  friend class TDrawingHold;
  int FUpdateCount = 0;
  bool FRefittingRows = false;

  // ------------------------------------------------------------ counts and numbering
 public:
  // The most columns, and the most rows, a grid holds.
  static constexpr int MaxLineCount = 0x7FFFFFD;
  int GetColCount() const { return TCustomGrid::GetColCount(); }
  void SetColCount(int Value);
  int GetRowCount() const { return TCustomGrid::GetRowCount(); }
  void SetRowCount(int Value);
  int GetFixedCols() const { return TCustomGrid::GetFixedCols(); }
  void SetFixedCols(int Value);
  int GetFixedRows() const { return RowLines().GetFixedCount(); }
  void SetFixedRows(int Value);
  int GetAbsoluteFixedCols() const { return ColumnLines().GetAbsoluteFixedCount(); }
  int GetAbsoluteFixedRows() const { return RowLines().GetAbsoluteFixedCount(); }
  int GetAbsoluteColCount() const;
  int GetAbsoluteRowCount() const;
  int GetHiddenColCount() const;
  int GetHiddenRowCount() const;
  int ColumnAbsoluteNumber(int Visible) const;
  int RowAbsoluteNumber(int Visible) const;
  int ColumnVisibleNumber(int Absolute) const;
  int RowVisibleNumber(int Absolute) const;
  int GetTopRow() const;
  // Ignored unless Value is a scrollable row.
  void SetTopRow(int Value);
  int GetVisibleRowCount() const;
  int GetRow() const { return TCustomGrid::GetRow(); }
  int GetCol() const { return TCustomGrid::GetCol(); }
  // Puts the current cell and the anchor on the first selectable cell.
  void Initialize() override;

  // ------------------------------------------------------------ column and row objects
 public:
  TTabrixColumn* ReadAbsoluteColumn(int Absolute) const;
  TTabrixRow* ReadAbsoluteRow(int Absolute) const;
  TTabrixColumn* ReadColumn(int Visible) const;
  TTabrixRow* ReadRow(int Visible) const;
  TTabrixColumn* GetAbsoluteCols(int Absolute);
  TTabrixRow* GetAbsoluteRows(int Absolute);
  TTabrixColumn* GetCols(int Visible);
  TTabrixRow* GetRows(int Visible);
  TTabrixColumn* GetHiddenCols(int Index) const;
  TTabrixRow* GetHiddenRows(int Index) const;

  // ------------------------------------------------------------ grid lines, widths and heights
 public:
  int ColumnGridLineWidth(int Visible) const;
  int RowGridLineWidth(int Visible) const;
  TColor GridLineColorRight(int ACol, int ARow) const;
  TColor GridLineColorBottom(int ACol, int ARow) const;
  int GetColWidths(int Visible) const;
  void SetColWidths(int Visible, uint16_t Value);
  int GetRowHeights(int Visible) const;
  void SetRowHeights(int Visible, int Value);
  uint16_t GetDefaultColWidth() const { return static_cast<uint16_t>(TCustomGrid::GetDefaultColWidth()); }
  void SetDefaultColWidth(uint16_t Value);
  uint16_t GetDefaultRowHeight() const { return static_cast<uint16_t>(TCustomGrid::GetDefaultRowHeight()); }
  void SetDefaultRowHeight(uint16_t Value);
  uint8_t GetGridLineWidth() const { return static_cast<uint8_t>(TCustomGrid::GetGridLineWidth()); }
  void SetGridLineWidth(uint8_t Value);
  // The pixel height of "A" in the grid's font: default row heights are built from it.
  int TextHeightOfA() override;

  // ---- scaling: the default and the individual column widths and row heights
 protected:
  void ChangeScale(int M, int D) override;

 private:
  void ScaleBaseSizes(int M, int D);
  bool FScaling = false;

  // ------------------------------------------------------------ hiding, showing, deleting
 public:
  bool HideColumn(int Visible);
  bool HideRow(int Visible);
  int ShowHiddenColumn(int Index);
  int ShowHiddenRow(int Index);
  bool DeleteColumn(int Visible);

  // When the sort column goes away, the sort moves to the next column that accepts it.
  void MoveSortColumnOff(int Visible);
  void RepaintSortHeading(int Column) override;

  // ---- columns and rows alike (the facts of each direction are its TTabrixLines)
 private:
  // The lines reach the base grid's members for their direction and the structure operations.
  friend class TTabrixLines;
  // Sets the base grid's count with the top-left handler suspended and its coordinates clamped.
  void SetBaseCount(TGridAxis Axis, int Value);
  // Sets the base grid's fixed count while keeping current cell, anchor and top-left as told.
  void SetBaseFixed(TGridAxis Axis, int Value);
  // The structure operations behind the column and row members.
  void SetLineSize(TGridAxis Axis, int Visible, int Value);
  void SetFixedLineCount(TGridAxis Axis, int Value);
  // The grid's fixed count becomes Fixed; the base grid keeps a row to scroll when every row is.
  void SetFixedBand(TGridAxis Axis, int Fixed);
  bool HideLine(TGridAxis Axis, int Visible);
  int ShowHiddenLine(TGridAxis Axis, int Index);
  bool InsertLine(TGridAxis Axis, int Visible);
  bool DeleteLine(TGridAxis Axis, int Visible);
  bool MoveLine(TGridAxis Axis, int From, int To);
  // Moves a base column (row) to the end and drops it; the current cell stays on its number.
  void DropBaseLine(TGridAxis Axis, int Visible);
  void DropBaseFixedColumn();

  // ------------------------------------------------------------ repainting
 public:
  void InvalidateCell(int ACol, int ARow) override;
  void InvalidateGridCell(int ACol, int ARow) override;
  void InvalidateGridRect(const TGridRect& Rect) override;
  // True when no cell of the row (column) holds anything.
  bool RowIsEmpty(int Visible) const override;
  bool ColumnIsEmpty(int Visible) const;
  bool CellIsEmpty(int ACol, int ARow) const;

 private:
  void WMEraseBkgnd(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  void InvalidateCellRect(int ACol, int ARow);
  bool FSkipErase = false;

  // ------------------------------------------------------------ cells
 public:
  TTabrixCell* ReadAbsoluteCell(int ACol, int ARow, int& Index) const;
  TTabrixCell* ReadAbsoluteCell(int ACol, int ARow) const;
  TTabrixCell* ReadCell(int ACol, int ARow) const;
  TTabrixCell* GetCells(int ACol, int ARow);
  TTabrixCell* GetAbsoluteCells(int ACol, int ARow);
  TObject* GetObjects(int ACol, int ARow) const;
  void SetObjects(int ACol, int ARow, TObject* Value);
  TRect CellRect(int ACol, int ARow) const;

  // ------------------------------------------------------------ properties of the control
 public:
  const AnsiString& GetExportTag() const { return FExportTag; }
  // Trimmed; a text that trims to nothing leaves the tag as it is (defined in grid/exchange).
  void SetExportTag(const AnsiString& Value);
  int GetSortColumn() const { return FSortColumn; }
  void SetSortColumn(int Value) override;
  bool GetSortDescending() const { return FSortDescending; }
  void SetSortDescending(bool Value);
  bool GetSortIndicator() const { return FSortIndicator; }
  void SetSortIndicator(bool Value);
  TColor GetSortIndicatorColor() const { return FSortIndicatorColor; }
  void SetSortIndicatorColor(TColor Value);
  bool GetSortOnClick() const { return FSortOnClick; }
  // Sorting on a single click implies sorting on a double click.
  void SetSortOnClick(bool Value);
  bool GetSortOnDblClick() const { return FSortOnDblClick; }
  void SetSortOnDblClick(bool Value);
  TColor GetGridLineColor() const { return FGridLineColor; }
  void SetGridLineColor(TColor Value);
  TColor GetFixedGridLineColor() const { return FFixedGridLineColor; }
  void SetFixedGridLineColor(TColor Value);
  TColor GetEditColor() const { return FEditColor; }
  void SetEditColor(TColor Value);
  TColor GetEditFontColor() const { return FEditFontColor; }
  void SetEditFontColor(TColor Value);
  TColor GetSelectionColor() const { return FSelectionColor; }
  // Cells go back to the grid's selection colour; the selected ones repaint.
  void SetSelectionColor(TColor Value);
  TColor GetSelectionFontColor() const { return FSelectionFontColor; }
  void SetSelectionFontColor(TColor Value);
  TColor GetButtonColor() const { return FButtonColor; }
  // Columns and cells go back to the grid's button colour.
  void SetButtonColor(TColor Value);
  TTabrixOptions GetOptions() const { return FTabrixOptions; }
  void SetOptions(TTabrixOptions Value);
  TTabrixPrintOptions GetPrintOptions() const { return FPrintOptions; }
  void SetPrintOptions(TTabrixPrintOptions Value) { FPrintOptions = Value; }
  TTabrixEditorOptions GetEditorOptions() const { return FEditorOptions; }
  void SetEditorOptions(TTabrixEditorOptions Value);
  TTabrixEditControlOptions GetEditControlOptions() const { return FEditControlOptions; }
  void SetEditControlOptions(TTabrixEditControlOptions Value) { FEditControlOptions = Value; }
  TTabrixTabOptions GetTabOptions() const { return FTabOptions; }
  void SetTabOptions(TTabrixTabOptions Value) { FTabOptions = Value; }
  TTabrixLoadedEvents GetLoadedEvents() const { return FLoadedEvents; }
  void SetLoadedEvents(TTabrixLoadedEvents Value) { FLoadedEvents = Value; }
  TTabrixSpreadsheetOptions GetSpreadsheetOptions() const { return FSpreadsheetOptions; }
  // Repaints what the changed options draw differently.
  void SetSpreadsheetOptions(TTabrixSpreadsheetOptions Value);
  TTabrixSpreadsheetStyle GetSpreadsheetStyle() const { return FSpreadsheetStyle; }
  // The style brings its own selection colour and the default options.
  void SetSpreadsheetStyle(TTabrixSpreadsheetStyle Value);
  bool GetWordWrap() const { return FWordWrap; }
  // Every column and cell takes the grid's word wrap again; the rows are refitted.
  void SetWordWrap(bool Value);
  // Fixed columns, fixed rows and their cells go back to the grid's fixed colour.
  void SetFixedColor(TColor Value);
  bool GetInplaceScrollBar() const { return FInplaceScrollBar; }
  void SetInplaceScrollBar(bool Value);
  bool GetHideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  // 1 when row 0 and column 0 are the spreadsheet headings, else 0: the first data column and row.
  int GetSpreadsheetHeaders() const { return FSpreadsheetHeaders ? 1 : 0; }
  bool GetSpreadsheetEnabled() const { return FSpreadsheetEnabled; }
  bool GetRTFMode() const { return FRTFMode; }
  void SetRTFMode(bool Value);

  // Text margins seen by painting and by the editor (its inset inside the cell).
  int DisplayShiftLeft() const override;
  int DisplayShiftRight() const override;
  int DisplayShiftTop() const override;
  int DisplayShiftBottom() const override;
  int EditorShiftLeft() const { return DisplayShiftLeft() - 1; }
  int EditorShiftRight() const { return DisplayShiftRight() - 2; }
  int EditorShiftTop() const { return DisplayShiftTop(); }
  int EditorShiftBottom() const { return DisplayShiftBottom(); }

  // The open in-place editor's selection; false when none is open.
  void SetEditorSelection(int Start, int Length);
  bool GetEditorSelection(int& Start, int& Length, WideString& Text) const;
  void EditorPopupHandler(TObject* Sender);

 private:
  AnsiString FExportTag;
  int FSortColumn = 0;
  TColor FGridLineColor = 0;
  TColor FFixedGridLineColor = 0;
  TColor FEditColor = 0;
  TColor FEditFontColor = 0;
  TColor FSelectionColor = 0;
  TColor FSelectionFontColor = 0;
  TColor FSortIndicatorColor = 0;
  TColor FButtonColor = 0;
  TTabrixOptions FTabrixOptions;
  TTabrixPrintOptions FPrintOptions;
  TTabrixEditorOptions FEditorOptions;
  TTabrixEditControlOptions FEditControlOptions;
  TTabrixTabOptions FTabOptions;
  TTabrixLoadedEvents FLoadedEvents;
  TTabrixSpreadsheetOptions FSpreadsheetOptions;
  TTabrixSpreadsheetStyle FSpreadsheetStyle = ssExcel2000;
  bool FWordWrap = true;
  bool FInplaceScrollBar = false;
  bool FSortDescending = false;
  bool FSortOnDblClick = false;
  bool FSortOnClick = false;
  bool FSortIndicator = false;
  bool FSpreadsheetHeaders = false;
  bool FSpreadsheetEnabled = false;
  bool FHideSelection = false;
  bool FRTFMode = false;

  // ------------------------------------------------------------ editor seam
 public:
  // Closes the editor; true when it stays open (its contents were refused).
  bool CheckEditorMode() override;
  // Reopens the editor when the grid always shows it.
  void CheckAlwaysShowEditor() override;
  void SetEditorMode(bool Value) override;
  // Clips the current cell, anchor and selection to the grid after counts changed.
  void CheckSelection() override;

  // ---- settings text (defined in grid/exchange)
 public:
  // The whole grid as INI text, written to the file or appended to the list; false when the
  // editor stays open.
  bool SaveToIniFile(const AnsiString& FileName);
  bool SaveToIniStrings(TStrings* Strings);
  bool DoSaveToIniFile(const AnsiString& FileName, TStrings* Strings);
  // Rebuilds the grid from INI text; false when the file is missing, no list is given or the
  // editor stays open. Errors while the settings are applied reach the caller after clean-up.
  bool LoadFromIniFile(const AnsiString& FileName);
  bool LoadFromIniStrings(TStrings* Strings);
  bool DoLoadFromIniFile(const AnsiString& FileName, TStrings* Strings);
  // One tab-separated line of display texts per visible row, headings left out.
  bool SaveToStrings(TStrings* Strings);
  // Paints every visible row and column into the bitmap, which takes the needed size.
  bool SaveToBitmap(TBitmap* Bitmap);
  // The loader stores most settings straight into their fields.
  friend class TTabrixSettingsReader;

  // ---- formula services (the formula engine's, reached through grid/model/FormulaServices.h)
 public:
  // Evaluates every formula cell; true when any value changed. Asking is the grid that asks on
  // behalf of its form, or null.
  bool Recalculate(TTabrix* Asking) override;
  // Evaluates one cell's formula into its value; true when the value changed.
  bool AnalyzeExpression(TTabrixCell* Cell, TTabrixCell* OnBehalfOf) override;
  // The engine tells the grid that a formula gave its cell a new value: the grid refits or
  // repaints the cell, unless its updates are suspended; during a pass, once at the pass's end.
  void FormulaResultChanged(TTabrixStoredCell& Cell) override;
  void HoldResultDisplay() override { ++FResultDisplayHolds; }
  // Fits each row whose results changed during the pass once, and repaints the changed cells of
  // the rows whose heights stayed.
  void ShowHeldResults() override;
  // Rewrites the references of every formula in the grid as TFormulaServices::ShiftReferences
  // does; the caller recalculates afterwards.
  void ShiftFormulas(int ColDelta, int RowDelta, int FirstRow, int FirstCol, bool KeepAbsolute) override;
  // The cell named in A1 form (counted after the headings), made when missing; a name outside
  // the grid raises EInvalidGridOperation.
  TTabrixCell* CellByName(const WideString& Name);
  // Clears the headings flag without the setter's work (hiding the last fixed column or row)
  // and moves every formula's references so that they keep naming the same cells.
  void ClearSpreadsheetHeadersFlag() override;
  // The grid as the engine's formula sheet.
  TTabrixDualCollection* SheetCells() const override { return GetUsedCells(); }
  int SheetHeadings() const override { return GetSpreadsheetHeaders(); }
  int SheetColCount() const override { return GetAbsoluteColCount(); }
  int SheetRowCount() const override { return GetAbsoluteRowCount(); }
  TTabrixStoredCell* SheetCellByName(const WideString& Name) override;
  TFormulaSheet* OtherSheet(const AnsiString& Name) override;
  bool HasRecalculateCellHandler() const override { return static_cast<bool>(OnRecalculateCell); }
  // OnRecalculateCell at the cell's first visible position.
  void RecalculateCellHandler(const TTabrixStoredCell& Cell, bool& DoCalculate, Variant& Value) override;
  void SheetRecalculated() override { Recalculated(); }
  // Each other grid of the form recalculates on this one's behalf.
  void RecalculateOtherSheets() override;
  // The grid joins (Alive) or leaves the list of the grids alive, among which a recalculation
  // finds the other grids of its form.
  void ListAmongLiveGrids(bool Alive);

 private:
  int FResultDisplayHolds = 0;
  // The visible positions of the cells whose results changed while the display was held.
  std::vector<TPoint> FHeldResults;

  // ---- spreadsheet switches
 public:
  void SetSpreadsheetEnabled(bool Value);
  void SetSpreadsheetHeaders(bool Value) override;
  // The spreadsheet switch without the setter's recalculation.
  void WriteFSpreadsheetEnabled(bool Value) { FSpreadsheetEnabled = Value; }

  // ---- merging
 public:
  // Merges the range (visible numbers) into its top-left cell, joining the texts of the
  // swallowed cells with the separators.
  void MergeRect(const TGridRect& Rect, bool ByRows, const WideString& RowSeparator, const WideString& ColSeparator);
  void MergeHoriz(int Col1, int Col2, int ARow, const WideString& Separator);
  void MergeVert(int ACol, int Row1, int Row2, const WideString& Separator);
  // Merges by absolute numbers without touching values, selection or formulas (loaders use it).
  void DoMergeAbsolute(int Left, int Top, int Bottom, int Right);

  // ---- structure changes
 public:
  // Insert a row (column) before the visible one, deleting one, moving one: the stores, the base
  // grid's sizes, the selection and every formula's references follow. False when refused (bad
  // index, the editor stays open, a move across the fixed boundary).
  bool InsertRow(int ARow);
  // Inserts after ARow when After is set; keeps the view; merges the new row with ARow in the
  // first MergeCols columns.
  bool InsertRowEx(int MergeCols, int ARow, bool After);
  bool InsertColumn(int ACol);
  bool DeleteRow(int ARow);
  bool MoveRow(int FromIndex, int ToIndex);
  bool MoveColumn(int FromIndex, int ToIndex);

 private:
  // Applies the grid's fixed rows to the base grid, which keeps at least one scrolling row.
  void ApplyBaseFixedRows();

  // ---- clipboard exchange
 public:
  // Copies every cell below and right of the headings; false while the editor stays open.
  bool CopyToClipboard();
  // Pastes the grid's cell component at the current cell, a block of text from the current
  // cell on, or anything else into the selection; true when something was pasted.
  bool PasteFromClipboard();
  // Fills the cells from tab-separated lines, one line per row below the headings, without
  // change events; false while the editor stays open or without lines.
  bool LoadFromStrings(TStrings* Lines);
  // Forgets the pressed and hinted cells before cells are freed.
  void ForgetCellPointers();

 private:
  // Makes the absolute position exist, adding columns and rows when the paste options allow;
  // false when it cannot.
  bool MakePasteTarget(long long ACol, long long ARow);
  bool PasteClipboardCells(TTabrixClipboardCells& Cells);
  bool PasteTextBlock(const WideString& Text);

  // ---- row fitting
 public:
  // Fits a row (with the rows of merged cells touching it) to what its cells need; a row only
  // grows with Increase and only shrinks with Decrease. True when the last height set changed.
  bool DoResizeRow(int ARow, bool Increase, bool Decrease);
  // Fits every row as DoResizeRow does, true when a height changed. Unless a handler could
  // change the cells' looks between two rows, the looks plain cells share are found once.
  bool RefitAllRows(bool Increase, bool Decrease);
  // Those shared looks while RefitAllRows keeps them, else null.
  TSharedTextLooks* GetSharedTextLooks() const { return FSharedTextLooks; }
  // Fits a row after its content changed, when an automatic row-height option is on.
  bool CheckedResizeRow(int ARow);
  // CheckedResizeRow of each of Rows (ascending, each once): whether each one's height changed.
  std::vector<bool> CheckedResizeRows(const std::vector<int>& Rows);

 private:
  TSharedTextLooks* FSharedTextLooks = nullptr;
  // Whether the heights of rows can be found in one walk through the cells: no merged cell spans
  // rows, and no handler of a row's new height can change the next rows' cells.
  bool FitsRowsInOneWalk() const;
  // The height each row needs, from one walk through the cells in the order they are kept; when
  // Wanted is given, only the cells of the rows it marks are measured.
  std::vector<int> NeededRowHeights(const std::vector<bool>* Wanted);

  // ---- automatic sizing
 public:
  // Fit rows to their cells: one row (false outside the grid), every row, or the listed rows
  // Rows[0..High] (row 0 and rows outside the grid are skipped). True when a height changed.
  bool AutoSizeRow(int ARow);
  bool AutoSizeRows();
  bool AutoSizeRowsEx(const int* Rows, int High);
  // Fits a column to its widest content; UserAction is the double click on its border, which
  // keeps to the column's width limits and reports through OnColumnResized.
  void DoAutoSizeColumn(int ACol, bool UserAction);
  // Fit columns (one, every one, or the listed Cols[0..High]); true when a width changed. The
  // width-changed events of a batch fire once it is done.
  bool AutoSizeColumn(int ACol);
  bool AutoSizeColumns();
  bool AutoSizeColumnsEx(const int* Cols, int High);

 private:
  // Fits the rows with redrawing suspended for the whole batch; true when a height changed.
  bool FitRows(const std::vector<int>& Rows);
  void WMSize(TMessage& Message);

  // ---- cell borders over a range
 public:
  // Spreadsheet border commands over a rectangle of visible cells (both ends included), made of
  // the cells' outer borders. True when at least one cell was processed; false, with nothing
  // changed, for a rectangle outside the grid or (with spreadsheet headings) on a heading.
  bool BorderInsideHorizontal(const TGridRect& Rect, TColor Color, uint8_t Width);
  bool BorderInsideVertical(const TGridRect& Rect, TColor Color, uint8_t Width);
  bool BorderInside(const TGridRect& Rect, TColor Color, uint8_t Width);
  // One edge of the rectangle; the join flags also close the corner at its first or last end.
  bool EdgeLeft(const TGridRect& Rect, TColor Color, uint8_t Width, bool JoinFirst, bool JoinLast);
  bool EdgeRight(const TGridRect& Rect, TColor Color, uint8_t Width, bool JoinFirst, bool JoinLast);
  bool EdgeTop(const TGridRect& Rect, TColor Color, uint8_t Width, bool JoinFirst, bool JoinLast);
  bool EdgeBottom(const TGridRect& Rect, TColor Color, uint8_t Width, bool JoinFirst, bool JoinLast);
  bool BorderAround(const TGridRect& Rect, TColor Color, uint8_t Width);
  bool BorderAll(const TGridRect& Rect, TColor Color, uint8_t Width);
  // Frees every outer border in the rectangle; true when one was there.
  bool UnBorderAll(const TGridRect& Rect);

  // ---- find and replace
 public:
  // Walk from the current cell (forward with frDown, else backward) to the next cell whose
  // display text holds FindText and make it current; the Replace forms also replace the text in
  // it (frReplace) or in every later match (frReplaceAll). Columns lists the visible columns to
  // search; {-1} means all. True when the last match examined was focused (and replaced). A
  // replace that changed any text recalculates the formulas once at the end.
  bool Find(const WideString& FindText, TFindOptions Options);
  bool FindEx(const WideString& FindText, TFindOptions Options, const std::vector<int>& Columns);
  bool FindAndReplace(const WideString& FindText, const WideString& ReplaceText, TFindOptions Options);
  bool FindAndReplaceEx(const WideString& FindText, const WideString& ReplaceText, TFindOptions Options,
                        const std::vector<int>& Columns);
  bool DoFindAndReplace(const WideString& FindText, const WideString& ReplaceText, TFindOptions Options,
                        const std::vector<int>& Columns);

  // ---- selection
 public:
  // Select the range (visible numbers, inclusive) as the only selection, or add it (Ex); false
  // when the range is not selectable or the editor is open.
  bool SetSelection(int ALeft, int ATop, int ARight, int ABottom);
  bool SetSelectionEx(int ALeft, int ATop, int ARight, int ABottom);
  void SelectAll();
  // True when Cell is the cell object at the current position.
  bool IsCurrentCell(const TTabrixCell* Cell) const override;
  // Sorts the cell store; then, as LoadedEvents ask, finds a current cell the application accepts
  // and fires a click.
  void Loaded() override;
  // Set while the settings loader fills the grid: it restores the current cell and the
  // selection itself, so the grid's own checks stand aside.
  bool GetLoadingSettings() const { return FLoadingSettings; }
  void SetLoadingSettings(bool Value) { FLoadingSettings = Value; }

 protected:
  bool DoSetSelection(int ALeft, int ATop, int ARight, int ABottom, bool Replace);

  // The base grid's fields, read and written without side effects.
  TGridCoord ReadFAnchor() const { return FAnchor; }
  void WriteFAnchor(const TGridCoord& Value) { FAnchor = Value; }
  TGridCoord ReadFCurrent() const { return FCurrent; }
  void WriteFCurrent(const TGridCoord& Value) { FCurrent = Value; }
  TGridCoord ReadFTopLeft() const { return FTopLeft; }
  void WriteFTopLeft(const TGridCoord& Value) { FTopLeft = Value; }

 private:
  bool FLoadingSettings = false;

  // ---- row sorting
 public:
  // Sorts the data rows by SortColumn, then recalculates the formulas; false when nothing was
  // done.
  bool Sort();
  // Negative when Cell1 sorts before Cell2: empty first, texts by bytes, numbers by value.
  int DefaultCompareCells(TTabrixCell* Cell1, TTabrixCell* Cell2);

 private:
  // The order of two sort-column cells: the handler's or the default one, descending when asked,
  // ties by their rows before the sort.
  int CompareSortCells(TTabrixCell* A, TTabrixCell* B);
  // The sort column's cell of every data row or merged block, giving rows without one an empty
  // cell and cutting merges from outside the column or the data rows back.
  std::vector<TTabrixCell*> SortColumnCells(int SortCol, int FirstDataRow);
  // Old absolute row -> new absolute row, blocks of merged rows kept together.
  std::vector<int> RowsInSortedOrder(const std::vector<TSortedBlock>& Sorted, int FirstDataRow) const;
  // Moves cells, row settings, row heights and the selection to their new rows.
  void MoveRowsTo(const std::vector<int>& NewRowOf, int FirstDataRow);

  // ---- painting
 public:
  // Pixel position of a column's left edge (a row's top edge); scrolled-away ones are negative.
  int GetX(int ACol) const;
  int GetY(int ARow) const;
  // The merged area of the cell on screen, less the grid lines at its right and bottom.
  TRect CellClientRect(TTabrixCell* Cell, int ACol, int ARow) const;
  bool CellIsButton(int ACol, int ARow) const;
  bool CellIsCheckBox(int ACol, int ARow) const;
  bool CellIsEnabled(int ACol, int ARow) const;
  bool Use2000Style() const { return GetSpreadsheetStyle() == ssExcel2000; }
  bool VisualizeSelection();
  // Whether a selected cell lies on that edge (corner) of a selection made of one rectangle.
  bool IsSimpleSelectionTop(int ACol, int ARow) const;
  bool IsSimpleSelectionBottom(int ACol, int ARow) const;
  bool IsSimpleSelectionLeft(int ACol, int ARow) const;
  bool IsSimpleSelectionRight(int ACol, int ARow) const;
  bool IsSimpleSelectionLeftTop(int ACol, int ARow) const;
  bool IsSimpleSelectionLeftBottom(int ACol, int ARow) const;
  bool IsSimpleSelectionRightBottom(int ACol, int ARow) const;
  bool IsSimpleSelectionRightTop(int ACol, int ARow) const;
  void DoExcludeClipRect(int ALeft, int ATop, int ARight, int ABottom);
  void DrawSortIndicator(const TRect& Rect);
  void DrawCommentIndicator(const TRect& Rect);

 protected:
  void Paint() override;
  void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;

 private:
  // The steps of painting one cell, in the order DrawCell takes them.
  struct TCellPaint;
  void KeepOutOfFixedBands(int ACol, int ARow);
  // What the cell is: its span, whether fixed or current, colours, button and check box.
  void ResolveCellLook(TCellPaint& P, int ACol, int ARow);
  // The client and content rectangles, and how a spreadsheet heading shows the selection.
  void PlaceCellAndHeading(TCellPaint& P, int ACol, int ARow, const TRect& ARect);
  void DrawGridLines(const TCellPaint& P, int ACol, int ARow, const TRect& ARect);
  void DrawStripBelowEditor(const TCellPaint& P);
  void SelectCellFontAndBrush(const TCellPaint& P, int ACol, int ARow);
  void PaintCellBackground(const TCellPaint& P);
  void DrawCellAsButton(const TCellPaint& P, const WideString& Text);
  // Text or heading name, heading frame, indicators, picture and check box.
  void DrawCellContent(const TCellPaint& P, int ACol, int ARow, TGridDrawState AState, const WideString& Text,
                       const AnsiString& RichText);
  void DrawHeadingName(const TCellPaint& P, int ACol, int ARow, bool Bold);
  void DrawCellPicture(const TCellPaint& P);
  void DrawCellCheckBox(const TCellPaint& P);
  void DrawCellText(TTabrixCell* Cell, const WideString& Text, const AnsiString& RichText, const TRect& ContentRect,
                    int EndRow, bool BoldHeading);
  void DrawHeadingFrame(int ACol, int ARow, const TRect& ClientRect, TGridDrawState AState, bool ExcelHeadings,
                        bool Highlight, bool Entire, bool Current, bool Focused);
  void DrawCellFrame(int ACol, int ARow, const TRect& ARect, bool Current, bool Button, TColor Color, bool Focused);

  // ---- painting borders
 private:
  // Paints the inner border inside ClientRect and takes the sides it painted off Content.
  void DrawInnerBorder(const TTabrixCellInnerBorder& Border, const TRect& ClientRect, TRect& Content);
  // Paints the cell's outer border at its right and bottom (the neighbours paint the rest).
  void DrawOwnOuterBorder(TTabrixCell* Cell, const TRect& ClientRect);
  // Paints the outer borders of the cells around the area that reach over it.
  void DrawNeighbourOuterBorders(TTabrixCell* Cell, int ARow, int StartCol, int EndCol, int StartRow, int EndRow);

  // ---- appearance changes
 private:
  void CMColorChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  // The font change that keeps the colour: default row height, column and cell fonts follow.
  void ApplyFontAttributeChange();
  void ApplyFontColorChange();
  std::unique_ptr<TFont> FPreviousFont;

  // ---- rich text
 public:
  // Draws rich text into Rect on the canvas through RichEdit, or a temporary one when none is given.
  void DrawRichText(TRichEdit* RichEdit, TCanvas* Canvas, const AnsiString& RichText, bool Enabled, bool WordWrap,
                    TAlignment Alignment, TFont* Font, TColor Color, const TRect& Rect);
  // The page of a canvas a rectangle covers, in twips.
  TFormatRange MakeFormatRange(TCanvas* Canvas, const TRect& Rect);
  // The height (width) the rich text needs in the font: Rect gives the width to wrap at.
  int MeasureRichTextHeight(TRichEdit* RichEdit, const AnsiString& RichText, TFont* Font, const TRect& Rect) override;
  int MeasureRichTextWidth(TRichEdit* RichEdit, const AnsiString& RichText, TFont* Font) override;
  // The text a rich-text value shows, as the hidden rich edit reads it.
  WideString RichTextToPlainText(const AnsiString& RichText) override;

  // ---- current cell, focus and scrolling
 public:
  // Make a cell current, replacing the selection with it (FocusCell) or adding it (FocusCellEx);
  // false when the cell cannot be focused or the editor stays open.
  bool FocusCell(int ACol, int ARow) override;
  bool FocusCellEx(int ACol, int ARow);
  void SetCol(int Value);
  void SetRow(int Value);
  // The common core of every focus move; ALeftCol/ATopRow -1 leave that scroll position alone.
  bool DoFocusCell(int ACol, int ARow, int ALeftCol, int ATopRow, bool MoveAnchor, bool Replace);
  // Moves the current cell without the enabled test and the permission events.
  void MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show, bool Replace);
  // Moves the far corner of a range.
  void MoveAnchor(const TGridCoord& NewAnchor);
  // The current cell is being disabled: the next cell in reading order that takes the focus
  // becomes current; when none does, there is no current cell and nothing is selected.
  void FocusPastCell(TTabrixCell* Cell) override;
  bool Focused() override;
  void SetFocus() override;
  void DoSetFocus();
  bool IsActiveControl();
  // Whether another control of the form has the keyboard focus (a handler sent it there).
  bool FocusSentElsewhere();
  // Hooks the owner form's close query so that an editor refusing to close keeps the form open.
  void DoCancelMode();
  void CloseQuery(TObject* Sender, bool& CanClose);

 protected:
  bool SelectCell(int ACol, int ARow) override;
  void TimedScroll(TGridScrollDirection Direction) override;
  void RowHeightsChanged() override;
  void DoEnter() override;
  void DoExit() override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  // Routes the focus, scroll-bar and mouse messages; false for any other message.
  bool DispatchInputMessage(TMessage& Message);

 private:
  // Holds drawing back for a move when no OnSelectCell handler can watch it, bringing the view up
  // to date first.
  void BeginQuietMove(std::optional<TDrawingHold>& Move);
  void ForgetArrowCourse();
  // Repaints after a move: the whole grid when the view scrolled, else the old and new current cell.
  void RepaintMovedCurrent(const TGridCoord& OldCurrent, const TGridCoord& OldTopLeft);
  void WMHScroll(TMessage& Message);
  void WMVScroll(TMessage& Message);
  void ScrollBarMessage(TMessage& Message, TScrollBarKind Kind);
  void WMSetFocus(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);
  void WMNCCalcSize(TMessage& Message);
  void RepaintMergedCurrentCell();
  bool FEnteredByMouse = false;
  // What focus and scrolling remember between messages (input/TabrixFocusState.h).
  std::unique_ptr<TTabrixFocusState> FFocusState;

  // ---- screen paging
 public:
  // The page (from 0) of a scrolling column when the columns are laid out in pages of the client
  // width less the fixed columns; Pos is its place in that page, First and Count the page's
  // first column and column count.
  int CanonicalPageOfColumn(int ACol, int& Pos, int& First, int& Count) const;
  int CanonicalPageOfRow(int ARow, int& Pos, int& First, int& Count) const;
  // Fractional numbers of pages; 1.7e+308 when the fixed cells leave no room.
  double HorzPages() const;
  double VertPages() const;
  bool IsLastHorzPage() const;
  bool IsLastVertPage() const;

 protected:
  void UpdateScrollRange() override;

  // ---- mouse input
 public:
  // The cell under a client point; false when there is none.
  bool MouseToCell(int X, int Y, int& ACol, int& ARow) const;
  TGridCoord CalcCoordFromPoint(int X, int Y) const;
  // The column or row border under a client point that may be dragged (State normal when none).
  void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs) const;
  bool Sizing(int X, int Y) const;
  // The time (days) the left button went down for a drag that may scroll, move or pick; 0 once
  // a move has become visible.
  TDateTime GetMouseDownTime() const { return FMouseDownTime; }

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DrawSizingLine() override;
  void DrawMove() override;
  // The handlers of the inherited key, mouse and wheel events: whatever they raise is shown by
  // the application object, and the grid goes on with the key or the mouse action.
  void FireKeyDown(uint16_t& Key, TShiftState Shift);
  void FireMouseButton(const TMouseEvent& Handler, TMouseButton Button, TShiftState Shift, int X, int Y);
  // Whether the handler says it handled the wheel.
  bool FireMouseWheel(const TMouseWheelUpDownEvent& Handler, TShiftState Shift, TPoint MousePos);

 private:
  void WMTimer(TMessage& Message);
  void WMSetCursor(TMessage& Message);
  void CMDesignHitTest(TMessage& Message);
  void CMShowHintChanged(TMessage& Message);
  void SortClickAction();
  void StartGridTimer();
  void StopGridTimer();
  void StartLineMove(TGridAxis Axis, int Index);
  void FinishSizing(TGridAxis Axis);
  void FinishMove(TGridAxis Axis);
  // A press: what it landed on, then what it does.
  struct TMousePress;
  // Hands the press to an open editor (a reference pick, or closing the editor) and takes the
  // focus; false when the press ends there. The press learns the cell under the pointer.
  bool TakePressFocus(TMousePress& Press);
  void FindPressTarget(TMousePress& Press, TMouseButton Button) const;
  // A left press on a cell, past the borders and headings.
  void FindCellTarget(TMousePress& Press) const;
  void ActOnPress(const TMousePress& Press);
  // A press on a cell that may become current: it does, or the range reaches it.
  void SelectPressedCell(const TMousePress& Press);
  void ReleasePushedCell();
  void PushCell(int ACol, int ARow);
  // Puts the cell's name into the formula being typed; false when the press is no pick.
  bool PickReference(int ACol, int ARow, TShiftState Shift);
  TDateTime FMouseDownTime = 0;
  TTabrixCell* FPushedCell = nullptr;
  TTabrixCell* FHintCell = nullptr;
  TTabrixCell* FPickedCell = nullptr;
  int FSortClickColumn = 0;
  // Set when the view scrolled under a press, so that the pointer no longer names the pressed
  // cell; mouse moves leave the range alone until a timed scroll step clears it.
  bool FMovedUnderMouse = false;

  // ---- editing in place
 public:
  // Open when true; the grid's own notion, the base grid's flag is unused.
  bool GetEditorMode() const override;
  // The custom edit control of the open editor, null while the in-place editor is in use.
  TWinControl* GetCustomEditControl() const;
  // Lay the in-place editor over the current cell, focus it, and lay it again after scrolling.
  void PositionInplaceEditor();
  void FocusInplaceEditor();
  void ResolveInplaceEditor();
  // The same for a custom edit control.
  void PositionEditControl();
  void FocusEditControl();
  void ResolveEditControl();
  void ResolveCurrentEditor();
  // Put in front of the custom control's own message handler while it edits.
  void EditControlWndProc(TMessage& Message);
  WideString ReadFEditControlText() const;
  void WriteFEditControlText(const WideString& Value);
  // The text the open editor shows: the custom edit control's, else the in-place editor's (its
  // rich text in rich text mode); false, both left as they are, without an editor.
  bool ReadOpenEditorText(WideString& Text, AnsiString& RichText) const override;
  // The height of the in-place editor while it shows, else 0.
  int ShownEditorHeight() const;
  // The open editor of the (current) cell shows its new value instead of the painted cell.
  void ShowInOpenEditor(const TTabrixCell& Cell) override;

 private:
  friend class TTabrixInplaceEdit;
  void Resize() override;
  void OpenEditor();
  void OpenInplaceEditor(TTabrixCell* Cell, const WideString& Text, const AnsiString& RTF);
  void OpenEditControl(TTabrixCell* Cell, const WideString& Text);
  void LoadEditControl(const WideString& Text);
  void CloseInplaceEditor();
  void CloseEditControl();
  // The text the editor starts with for the cell (before OnGetEditText).
  WideString EditorStartTextOf(TTabrixCell* Cell) const;
  // Turns the edited text into the current cell's formula or value.
  void StoreEditedText(const WideString& Text, const AnsiString& RTF);
  // Sends CM_EXIT to the custom control; false (the editor stays) when the control refuses.
  bool ValidateEditControlExit();
  void FireEditControlValidateError(const AnsiString& Message);
  // Routes a key the custom control saw: true when it goes to the grid instead.
  bool EditControlKeyGoesToGrid(uint16_t Key);
  void EditControlChildKey(TMessage& Message);
  // Whether an editor is open and what an edit in place keeps from its opening to its close
  // (input/TabrixEditingState.h).
  std::unique_ptr<TTabrixEditingState> FEditing;

  // ---- keyboard input
 public:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;

 private:
  // The new current cell and anchor a key asks for, and the bounds they stay in.
  struct TKeyMove;
  void MoveByArrow(TKeyMove& Move, uint16_t Key, bool Anchor);
  void MoveWithCtrl(TKeyMove& Move, uint16_t& Key, TShiftState Shift);
  void MoveWithoutCtrl(TKeyMove& Move, uint16_t Key, TShiftState Shift);
  // The tab walk: the cell Tab (Shift+Tab) lands on; the current cell when none qualifies.
  TGridCoord TabTarget(bool Forward, const TKeyMove& Move);
  void TabOutOfGrid();
  void FinishKeyMove(const TKeyMove& Move, uint16_t Key, TShiftState Shift);
  void PushCellFromKeyboard();
  // Closes the editor at the grid's last row, as Down does there.
  void CloseEditorAtLastRow();

  // ---- character input, hints and grid properties
 public:
  // Opens the editor and hands it the typed character.
  void ShowEditorChar(char16_t Ch);
  // The column's TabStop (true without a settings object); bad indexes raise EInvalidGridOperation.
  bool GetTabStops(int ACol) const;
  void SetTabStops(int ACol, bool Value);
  int GetLeftCol() const { return TCustomGrid::GetLeftCol(); }
  // Ignored unless Value is a scrolling column.
  void SetLeftCol(int Value);
  // Brings the current cell into view without moving the anchor; false in the fixed area or
  // with whole-row selection.
  bool DoClampInView() override;
  bool ClampInView() { return DoClampInView(); }
  int GetTotalWidth() const;
  int GetTotalHeight() const;
  // Widens the last column to fill the client area, or fits it to the client's right edge when
  // only it is cut off; true when its width was set.
  bool AdjustRightHandColumn(bool Widen, bool Fit);

 private:
  void WMChar(TMessage& Message);
  void CMHintShow(TMessage& Message);

  // ------------------------------------------------------------ event dispatchers
 public:
  virtual void ButtonClicked(int ACol, int ARow);
  virtual void CellChanged(int ACol, int ARow, const WideString& OldText, WideString& NewText, bool& AllowExit);
  virtual void CellChangedEx(int ACol, int ARow, const Variant& OldValue, Variant& NewValue);
  virtual void CellExit(int ACol, int ARow);
  void CellFormulaSet(TTabrixCell* Cell) override;
  void CellValueSet(TTabrixCell* Cell) override;
  void CheckBoxChanged(int ACol, int ARow, bool Checked) override;
  bool ColumnDragDrop(int FromIndex, int ToIndex) override;
  void ColumnHidden(TTabrixColumn* AColumn) override;
  void ColumnMoved(int FromIndex, int ToIndex) override;
  void ColumnResized(int Index, int OldSize, int NewSize) override;
  bool ColumnStartDrag(int Index) override;
  void ColumnWidthChanged(int Index, int OldSize, int NewSize) override;
  virtual bool CompareCells(TTabrixCell* Cell1, TTabrixCell* Cell2, int& Result);
  virtual void DoHide();
  virtual void DoShow();
  virtual void DoShowHint(int ACol, int ARow, AnsiString& HintStr, bool& CanShow, THintInfo& HintInfo);
  virtual void GetDrawState(int ACol, int ARow, TGridDrawState& AState, TColor& AColor);
  virtual void GetEditText(int ACol, int ARow, WideString& Value);
  virtual void GetEditControl(int ACol, int ARow, TWinControl*& AControl);
  virtual void GetEditControlResult(int ACol, int ARow, TWinControl* AControl, WideString& AText);
  virtual void GetEditControlText(int ACol, int ARow, TWinControl* AControl, WideString& AText, bool& DoSetText);
  virtual void PrintPageBegin(int APage);
  virtual void PrintPageContinued(int APage);
  virtual void Recalculated();
  void ResizeRow(int ARow, int& NewHeight, bool& CanResize) override;
  bool RowDragDrop(int FromIndex, int ToIndex) override;
  void RowHeightChanged(int Index, int OldSize, int NewSize) override;
  void RowHidden(TTabrixRow* ARow) override;
  void RowMoved(int FromIndex, int ToIndex) override;
  void RowResized(int Index, int OldSize, int NewSize) override;
  bool RowStartDrag(int Index) override;
  virtual bool SelectRange(int ACol, int ARow);
  virtual void SetEditText(int ACol, int ARow, const WideString& Value);
  virtual bool StartSort();
  virtual void EndSort();
  virtual void StartCut();
  virtual void EndCut();
  virtual void StartCopy();
  virtual void EndCopy();
  virtual void StartPaste();
  virtual void EndPaste();
  virtual void CutCell(TTabrixCell* Cell, bool& Allow);
  virtual void CellCut(TTabrixCell* Cell);
  virtual void Paste(int ACol, int ARow, TTabrixClipboardCell* ACell, bool& CanPaste);
  virtual void PastePlainText(int ACol, int ARow, WideString& AText, bool& CanPaste);
  virtual void PasteGraphics(int ACol, int ARow, TGraphic* AGraphic, bool& CanPaste);
  virtual void ExportProgress(int FinishedSteps, int TotalSteps, bool& Stop);
  virtual void ImportProgress(int FinishedSteps, int TotalSteps, bool& Stop);

  // ------------------------------------------------------------ published events
 public:
  TTabrixNotifyEvent OnButtonClicked;
  TTabrixCellChangedEvent OnCellChanged;
  TTabrixCellChangedExEvent OnCellChangedEx;
  TTabrixNotifyEvent OnCellCleared;
  TTabrixCellNotifyEvent OnCellCut;
  TTabrixNotifyEvent OnCellDeselected;
  TTabrixNotifyEvent OnCellExit;
  TTabrixCellNotifyEvent OnCellFormulaSet;
  TTabrixCellNotifyEvent OnCellValueSet;
  TTabrixCheckBoxChangedEvent OnCheckBoxChanged;
  TTabrixClearCellEvent OnClearCell;
  TTabrixColRowDragDropEvent OnColumnDragDrop;
  TTabrixColumnNotifyEvent OnColumnHidden;
  TTabrixColRowResizedEvent OnColumnResized;
  TTabrixColRowStartDragEvent OnColumnStartDrag;
  TTabrixColRowResizedEvent OnColumnWidthChanged;
  TTabrixCompareCellsEvent OnCompareCells;
  TTabrixCellPermissionEvent OnCutCell;
  TTabrixDisplayTextEvent OnDisplayText;
  TTabrixEditControlValidateErrorEvent OnEditControlValidateError;
  TTabrixEditorSelectionChangedEvent OnEditorSelectionChanged;
  TTabrixExportImportProgressEvent OnExportProgress;
  TTabrixGetDrawStateEvent OnGetDrawState;
  TTabrixGetEditControlEvent OnGetEditControl;
  TTabrixGetEditControlResultEvent OnGetEditControlResult;
  TTabrixGetEditControlTextEvent OnGetEditControlText;
  TNotifyEvent OnHide;
  TTabrixExportImportProgressEvent OnImportProgress;
  TTabrixKeyPressExEvent OnKeyPressEx;
  TTabrixPasteEvent OnPaste;
  TTabrixPasteGraphicsEvent OnPasteGraphics;
  TTabrixPastePlainTextEvent OnPastePlainText;
  TTabrixPrintEvent OnPrintPageBegin;
  TTabrixPrintEvent OnPrintPageContinued;
  TTabrixRecalculateCellEvent OnRecalculateCell;
  TNotifyEvent OnRecalculated;
  TTabrixResizeRowEvent OnResizeRow;
  TTabrixColRowDragDropEvent OnRowDragDrop;
  TTabrixColRowResizedEvent OnRowHeightChanged;
  TTabrixRowNotifyEvent OnRowHidden;
  TTabrixColRowResizedEvent OnRowResized;
  TTabrixColRowStartDragEvent OnRowStartDrag;
  TSelectCellEvent OnSelectRange;
  TNotifyEvent OnShow;
  TTabrixShowHintEvent OnShowHint;
  TTabrixShowScrollBarsEvent OnShowScrollBars;
  TTabrixPermissionEvent OnStartSort;
  TNotifyEvent OnStartCut;
  TNotifyEvent OnStartCopy;
  TNotifyEvent OnStartPaste;
  TNotifyEvent OnEndSort;
  TNotifyEvent OnEndCut;
  TNotifyEvent OnEndCopy;
  TNotifyEvent OnEndPaste;
  TTabrixGetEditTextEvent OnGetEditText;
  TTabrixSetEditTextEvent OnSetEditText;

  // ---- Office exchange (defined in grid/exchange)
 public:
  // Excel: the whole grid to a new workbook, shown (0), saved (1) or copied (2); false when the
  // editor stays open, Excel cannot be started, a call fails or the progress handler stops.
  bool ExportToExcel();
  bool ExportToExcelClipboard();
  bool ExportToExcelFile(const AnsiString& FileName, unsigned FileFormat);
  bool DoExportToExcel(int Mode, const AnsiString& FileName, unsigned FileFormat);
  // Replaces the grid's content with one sheet of a workbook file: Sheet Null is the active
  // sheet, a string names it, anything else is its 1-based index.
  bool ImportFromExcelFile(const AnsiString& FileName, const Variant& Sheet, bool ImportBorders);
  // Word: the visible cells as one table, shown (0), saved with Word's format code (1) or copied
  // (2); false when the editor stays open, Word cannot be started, a call fails or the progress
  // handler stops.
  bool ExportToWord();
  bool ExportToWordFile(const AnsiString& FileName, int Format);
  bool ExportToWordClipboard();
  bool DoExportToWord(int Mode, const AnsiString& FileName, int Format);

  // ---- CSV text and printing (defined in grid/exchange)
 public:
  // Delimited text: Mode 0 is CSV (the locale's list separator), 1 tab-delimited. Loading puts
  // the first field at ACol, ARow after the headings and grows the grid; false when the file is
  // missing, an offset is negative or the editor stays open.
  bool LoadFromCSV(const AnsiString& FileName, int ACol, int ARow);
  bool LoadFromTabDelimited(const AnsiString& FileName, int ACol, int ARow);
  bool DoLoadFromASCII(int Mode, const AnsiString& FileName, int ACol, int ARow);
  // Writes every row and column after the headings, hidden ones too, as UTF-8 lines ending in
  // CR LF; false when the editor stays open. A file that cannot be written raises.
  bool SaveToCSV(const AnsiString& FileName);
  bool SaveToTabDelimited(const AnsiString& FileName);
  bool DoSaveToASCII(int Mode, const AnsiString& FileName);
  // Printing on the global printer: the sheet count of the job, or -1 when refused (bad range or
  // page, editor open). Page -1 prints every page, n >= 1 only the n-th page of the layout.
  int Print();
  int PrintPage(int Page);
  int PrintRange(int FromCol, int FromRow, int ToCol, int ToRow);
  // Lays the page out on a recording of the printer's page and shows it in Image (may be null);
  // the page count of the layout.
  int PrintPreview(TImage* Image, int Page);
  int PrintPreviewRange(int FromCol, int FromRow, int ToCol, int ToRow, TImage* Image, int Page);
  // Several grids in one job: BeginPrint on the first, ContinuePrint on each further one with the
  // position the previous call returned, EndPrint on the last (which gives the sheet count).
  int BeginPrint();
  int ContinuePrint(int Position, long double Space);
  int EndPrint(int Position, long double Space);
  // Mode 0 a whole job, 1 begins, 2 continues, 3 ends a job of several grids. Visible numbers.
  int DoPrint(TCanvas* Canvas, int Page, int Mode, int Position, int FromCol, int FromRow, int ToCol, int ToRow,
              long double Space);
  // Draws a range into a rectangle of the printer's current sheet (no pages, margins, header or
  // footer); Rect comes back reaching to the last cell drawn. False when nothing could be drawn.
  bool PrintAt(TRect& Rect, bool Shrink, bool Expand);
  bool PrintRangeAt(int FromCol, int FromRow, int ToCol, int ToRow, TRect& Rect, bool Shrink, bool Expand);
  bool DoPrintAt(TRect& Rect, bool Shrink, bool Expand, int FromCol, int FromRow, int ToCol, int ToRow);
  // The painters of one cell on paper; widths scale by ScaleX, heights and fonts by ScaleY.
  void PrintInnerBorder(TCanvas* Canvas, TRect& Rect, TTabrixCell* Cell, long double ScaleX, long double ScaleY);
  void PrintOuterBorder(TCanvas* Canvas, const TRect& Rect, TTabrixCell* Cell, long double ScaleX, long double ScaleY);
  void PrintText(TCanvas* Canvas, const TRect& Rect, TTabrixCell* Cell, long double ScaleX, long double ScaleY,
                 TColor Color);
  // The plain text of a cell inside its text rectangle on paper.
  void PrintPlainText(TCanvas* Canvas, TRect TextRect, TTabrixCell* Cell, const WideString& Text, long double ScaleY);
  void PrintGraphic(TCanvas* Canvas, const TRect& Rect, TGraphic* Graphic, TAlignment Alignment, TTextLayout Layout,
                    long double ScaleX, long double ScaleY);
  void PrintCheckBox(TCanvas* Canvas, const TRect& Rect, bool Checked, TAlignment Alignment, long double ScaleX,
                     long double ScaleY, TTabrixCell* Cell, TColor Color);
  void PrintButton(TCanvas* Canvas, const TRect& Rect, TTabrixCell* Cell, long double ScaleX, long double ScaleY);
  void PrintSpreadsheetHeading(TCanvas* Canvas, const TRect& Rect, int Col, int Row, TFont* Font, long double Scale);
  // The canvas takes the font at Scale times its height, made 2 pixels smaller; black with Black.
  void AssignScaledFont(TCanvas* Canvas, TFont* Font, bool Black, long double Scale);
  void FillRectColor(TCanvas* Canvas, const TRect& Rect, TColor Color);
};
