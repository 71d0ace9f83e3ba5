#pragma once
// The class library's base grid: a rectangle of columns and rows with fixed (heading) columns and
// rows at the top and left, per-column widths and per-row heights, a current cell and an anchor
// that span the selection, and a top-left cell that scrolls. It knows the geometry of cells on
// screen; what a cell shows is the derived grid's business (DrawCell).
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/GridAxis.h"
#include "platform/controls/Control.h"
#include "platform/graphics/Pen.h"
#include "platform/grids/GridLines.h"
#include "platform/system/Set.h"

struct TGridCoord {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// A cell's number along a direction: its column or its row.
inline int32_t& Along(TGridAxis Axis, TGridCoord& Coord) { return Axis == TGridAxis::Col ? Coord.X : Coord.Y; }
inline int32_t Along(TGridAxis Axis, const TGridCoord& Coord) { return Axis == TGridAxis::Col ? Coord.X : Coord.Y; }

// Inclusive cell numbers on every side.
struct TGridRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

enum TGridOption {
  goFixedVertLine,
  goFixedHorzLine,
  goVertLine,
  goHorzLine,
  goRangeSelect,
  goDrawFocusSelected,
  goRowSizing,
  goColSizing,
  goRowMoving,
  goColMoving,
  goEditing,
  goTabs,
  goRowSelect,
  goAlwaysShowEditor,
  goThumbTracking
};
using TGridOptions = Set<TGridOption, uint16_t>;

enum TGridDrawStateFlag { gdSelected, gdFocused, gdFixed };
using TGridDrawState = Set<TGridDrawStateFlag, uint8_t>;

enum TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

enum TGridScrollDirectionFlag { sdLeft, sdRight, sdUp, sdDown };
using TGridScrollDirection = Set<TGridScrollDirectionFlag, uint8_t>;

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TScrollBarKind { sbHorizontal, sbVertical };

// What a scroll bar holds: its range, the page it shows and the thumb position.
struct TScrollInfo {
  int Min = 0;
  int Max = 0;
  int Page = 0;
  int Pos = 0;
  int TrackPos = 0;
};

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;

// Raises EInvalidGridOperation("Grid index out of range"): the answer of a grid, and of whatever
// reads into one, to a column, row or cell number it does not hold.
[[noreturn]] void RaiseIndexOutOfRange();

class TGridScrollBars;

class TCustomGrid : public TCustomControl {
 public:
  explicit TCustomGrid(TComponent* AOwner);
  ~TCustomGrid() override;
  AnsiString ClassName() const override { return "TCustomGrid"; }

  // The columns or the rows: their count, fixed count and sizes.
  const TGridLines& GridLines(TGridAxis Axis) const { return FGridLines[static_cast<size_t>(Axis)]; }
  int GetColCount() const { return GridLines(TGridAxis::Col).GetCount(); }
  void SetColCount(int Value) { SetLineCount(TGridAxis::Col, Value); }
  int GetRowCount() const { return GridLines(TGridAxis::Row).GetCount(); }
  void SetRowCount(int Value) { SetLineCount(TGridAxis::Row, Value); }
  int GetFixedCols() const { return GridLines(TGridAxis::Col).GetFixedCount(); }
  void SetFixedCols(int Value) { SetFixedLineCount(TGridAxis::Col, Value); }
  int GetFixedRows() const { return GridLines(TGridAxis::Row).GetFixedCount(); }
  void SetFixedRows(int Value) { SetFixedLineCount(TGridAxis::Row, Value); }
  // Widths and heights lie in 0 .. MaxCellExtent: larger or negative sizes are clamped.
  static constexpr int MaxCellExtent = TGridLines::MaxSize;
  int GetDefaultColWidth() const { return GridLines(TGridAxis::Col).GetDefaultSize(); }
  void SetDefaultColWidth(int Value) { SetDefaultLineSize(TGridAxis::Col, Value); }
  int GetDefaultRowHeight() const { return GridLines(TGridAxis::Row).GetDefaultSize(); }
  void SetDefaultRowHeight(int Value) { SetDefaultLineSize(TGridAxis::Row, Value); }
  int GetColWidths(int Index) const { return GridLines(TGridAxis::Col).GetSize(Index); }
  void SetColWidths(int Index, int Value) { SetLineSize(TGridAxis::Col, Index, Value); }
  int GetRowHeights(int Index) const { return GridLines(TGridAxis::Row).GetSize(Index); }
  void SetRowHeights(int Index, int Value) { SetLineSize(TGridAxis::Row, Index, Value); }
  // True while every column (row) has the default size: the base keeps no size array then.
  bool HasColWidthArray() const { return GridLines(TGridAxis::Col).HasOwnSizes(); }
  bool HasRowHeightArray() const { return GridLines(TGridAxis::Row).HasOwnSizes(); }
  int GetGridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int Value);
  TGridOptions GetOptions() const { return FOptions; }
  void SetOptions(TGridOptions Value);
  TColor GetFixedColor() const { return FFixedColor; }
  void SetFixedColor(TColor Value);
  bool GetDefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool Value) { FDefaultDrawing = Value; }
  TScrollStyle GetScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);

  int GetCol() const { return FCurrent.X; }
  void SetCol(int Value);
  int GetRow() const { return FCurrent.Y; }
  void SetRow(int Value);
  int GetLeftCol() const { return FTopLeft.X; }
  void SetLeftCol(int Value) { ScrollTo(TGridAxis::Col, Value); }
  int GetTopRow() const { return FTopLeft.Y; }
  void SetTopRow(int Value) { ScrollTo(TGridAxis::Row, Value); }
  // The first scrolling line of a direction in the view, and the scroll that makes Value first.
  int FirstInView(TGridAxis Axis) const { return Along(Axis, FTopLeft); }
  void ScrollTo(TGridAxis Axis, int Value);
  // Scrollable columns (rows) fully shown from the left column (top row), at least one.
  int GetVisibleColCount() const;
  int GetVisibleRowCount() const;
  // The range between the anchor and the current cell (whole rows with row select).
  TGridRect GetSelection() const;
  void SetSelection(const TGridRect& Value);
  bool GetEditorMode() const { return FEditorMode; }

  // Pixel rectangle of a range of cells on screen, clipped to what is visible; empty when nothing
  // of it is visible. The grid line after the last cell is not part of it.
  TRect BoxRect(int ALeft, int ATop, int ARight, int ABottom) const;
  TRect CellRect(int ACol, int ARow) const { return BoxRect(ACol, ARow, ACol, ARow); }
  // The cell under a client point; -1 parts where there is none.
  TGridCoord MouseCoord(int X, int Y) const;
  void MouseToCell(int X, int Y, int& ACol, int& ARow) const;

  TPoint ClientAreaOffset() const override;
  int GetClientWidth() const override;
  int GetClientHeight() const override;
  TScrollInfo GetScrollInfo(TScrollBarKind Kind) const { return FScrollInfo[Kind]; }
  void SetScrollInfo(TScrollBarKind Kind, const TScrollInfo& Info);
  // ---- scroll bars and drag feedback
  // Whether the window shows that scroll bar now; a shown bar is not part of the client area.
  bool IsScrollBarShown(TScrollBarKind Kind) const { return Kind == sbHorizontal ? FHorzBarShown : FVertBarShown; }
  // Shows or hides a bar as the window style's bit does; meant for the answer to WM_NCCALCSIZE,
  // which the grid sends whenever the bars it shows change (and once for the window's first frame).
  void SetScrollBarShown(TScrollBarKind Kind, bool Value);
  TGridState GetGridState() const { return FGridState; }

  TSelectCellEvent OnSelectCell;
  TMovedEvent OnColumnMoved;
  TMovedEvent OnRowMoved;
  TNotifyEvent OnTopLeftChanged;

 protected:
  void WndProc(TMessage& Message) override;
  void Paint() override;
  // The sunken frame around the cells.
  void PaintFrame();
  virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
  virtual bool SelectCell(int ACol, int ARow);
  virtual void ColumnMoved(int FromIndex, int ToIndex);
  virtual void RowMoved(int FromIndex, int ToIndex);
  virtual void ColWidthsChanged();
  virtual void RowHeightsChanged();
  virtual void SizeChanged(int OldColCount, int OldRowCount);
  virtual void TopLeftChanged();
  // One step of scrolling while a range is dragged outside the cells: the anchor moves one cell
  // in each direction of the set, into view.
  virtual void TimedScroll(TGridScrollDirection Direction);
  virtual void UpdateScrollRange();

  void MoveColumn(int FromIndex, int ToIndex);
  void MoveRow(int FromIndex, int ToIndex);
  // The setters of the faces above, for either direction.
  void SetLineCount(TGridAxis Axis, int Value);
  void SetFixedLineCount(TGridAxis Axis, int Value);
  void SetDefaultLineSize(TGridAxis Axis, int Value);
  void SetLineSize(TGridAxis Axis, int Index, int Value);
  // The same moves without the moved notification, for grids that hide and show columns.
  void ShiftLine(TGridAxis Axis, int FromIndex, int ToIndex);
  // The columns or the rows changed without the notifications of the setters above.
  TGridLines& MutableGridLines(TGridAxis Axis) { return FGridLines[static_cast<size_t>(Axis)]; }
  // Makes (ACol, ARow) current when SelectCell allows it; MoveAnchor collapses the range onto it.
  void MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show);
  void MoveAnchorTo(const TGridCoord& NewAnchor);
  void MoveTopLeft(int ALeft, int ATop);
  void ClampInView(const TGridCoord& Coord);
  // The top-left cell furthest down and right that still fills the view.
  TGridCoord CalcMaxTopLeft() const;
  void InvalidateBaseCell(int ACol, int ARow);
  void InvalidateGrid();
  void InvalidateCellRange(const TGridRect& R);
  void HandleScrollMessage(TScrollBarKind Kind, int Code, int Position);
  // ---- scroll bars and drag feedback
  void CreateWnd() override;
  // The grid's own following of the pointer while a border is dragged (the sizing line moves)
  // or a column or row is visibly moved (the move position follows the cell under it).
  void TrackMouse(int X, int Y);
  void MouseMove(TShiftState Shift, int X, int Y) override;
  // One tick of the drag timer: a range dragged beyond the scrolling cells scrolls towards the
  // pointer (TimedScroll); a visible move scrolls and follows the pointer.
  void TimerScroll();
  // The feedback lines of a sizing and a move drag; drawing one twice erases it.
  virtual void DrawSizingLine() {}
  virtual void DrawMove() {}
  // Draws (or, when the same line is shown, erases) a line that inverts what is under it.
  void XorLine(const TPoint& From, const TPoint& To, int Width, TPenStyle Style, TColor Color);
  // Pointer position of the last mouse message, in client coordinates.
  TPoint FLastMousePos;

  // The state the derived grid drives directly.
  TGridCoord FAnchor;
  TGridCoord FCurrent;
  TGridCoord FTopLeft;
  TGridState FGridState = gsNormal;
  int FSizingIndex = 0;
  int FSizingPos = 0;
  int FSizingOfs = 0;
  int FMoveIndex = 0;
  int FMovePos = 0;
  TGridCoord FHitTest;
  TGridOptions FOptions;
  bool FEditorMode = false;
  // While set, TopLeftChanged is not called (the counts are being changed).
  bool FSuspendTopLeftChanged = false;

 private:
  // The lines of one direction as the view lays them out: the fixed ones, then the scrolling ones
  // from the first scrolled, within the client extent. Sums of their sizes run in 64 bits: many
  // fixed or large cells pass the range of int.
  struct TDrawnLines {
    int FixedCount;
    int FirstScrollable;
    int Count;
    int Extent;
    std::function<int(int)> Size;
  };
  // The lines as they lie with the given first scrolled column (row); the current one by default.
  TDrawnLines DrawnColumns() const { return DrawnColumns(FTopLeft.X); }
  TDrawnLines DrawnColumns(int FirstScrollable) const;
  TDrawnLines DrawnRows() const { return DrawnRows(FTopLeft.Y); }
  TDrawnLines DrawnRows(int FirstScrollable) const;
  // Line widths between cells: none where the options draw no lines.
  int VertLineWidth() const;
  int HorzLineWidth() const;
  static int FullyVisibleCount(const TDrawnLines& Lines);
  // Scrollable cells fully shown from the first scrolled one, at least one.
  static int VisibleCount(TDrawnLines Lines, int LineWidth);
  static bool DrawnRange(const TDrawnLines& Lines, int LineWidth, int First, int Last, int& Min, int& Max);
  static int DrawnCellAt(const TDrawnLines& Lines, int LineWidth, int Pos);
  // ColWidthsChanged or RowHeightsChanged.
  void LineSizesChanged(TGridAxis Axis);
  void ChangeSize(int NewColCount, int NewRowCount);
  void ClampCoords();

  static constexpr int kInitialCount = 5;
  static constexpr int kInitialColWidth = 64;
  static constexpr int kInitialRowHeight = 24;
  std::array<TGridLines, 2> FGridLines{TGridLines(kInitialCount, 1, kInitialColWidth),
                                       TGridLines(kInitialCount, 1, kInitialRowHeight)};
  int FGridLineWidth = 1;
  TColor FFixedColor = clBtnFace;
  bool FDefaultDrawing = true;
  TScrollStyle FScrollBars = ssBoth;
  TBorderStyle FBorderStyle = bsSingle;
  TScrollInfo FScrollInfo[2];
  // ---- scroll bars and drag feedback
  struct TXorLine {
    TPoint From;
    TPoint To;
    int Width;
    TPenStyle Style;
    TColor Color;
  };
  // Shows or hides the bars as the style and the cells need; true when either changed.
  bool UpdateScrollBarVisibility();
  void SyncScrollBarWidgets();
  void PaintXorLines();
  // Pixel edges of the scrolling area: where the fixed cells end and the last fully shown cell ends.
  int64_t FixedBoundary(const TDrawnLines& Lines, int LineWidth) const;
  int64_t FullVisibleBoundary(const TDrawnLines& Lines, int LineWidth) const;
  // Where the cells drawn end (the last one may be cut off by the client area).
  int DrawnBoundary(const TDrawnLines& Lines, int LineWidth) const;
  std::unique_ptr<TGridScrollBars> FScrollBarWidgets;
  bool FHorzBarShown = false;
  bool FVertBarShown = false;
  bool FFrameCalculated = false;
  std::vector<TXorLine> FXorLines;
};
