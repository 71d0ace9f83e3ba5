/*
 * Builds and runs the TTabrix grid control on top of TCustomGrid. The constructor sets default
 * fonts, colours, options and print settings, and creates the column, row and cell stores; Reset
 * and ResetCells rebuild those stores. While FUpdateCount is above zero, invalidating, updating,
 * painting, erasing and non-client painting are all skipped; drawing holds raise and lower that
 * count. ChangeScale rescales every stored size by M/D. Most changes first close the editor
 * through CheckEditorMode, give up if it stays open, and end with CheckAlwaysShowEditor.
 * CheckSelection keeps the current cell and the anchor inside the cells that may be selected.
 */
#include "grid/core/Tabrix.h"

#include <algorithm>
#include <utility>

#include "grid/core/DrawingHold.h"
#include "grid/core/input/TabrixEditingState.h"
#include "grid/core/input/TabrixFocusState.h"
#include "grid/core/input/TabrixInplaceEdit.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixLine.h"
#include "grid/core/lines/TabrixLines.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/store/TabrixCellMargins.h"
#include "grid/core/view/TabrixPrintSettings.h"
#include "grid/model/TabrixCellBorder.h"
#include "grid/model/TabrixCollection.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/RichEdit.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/system/MulDiv.h"
#include "platform/system/PlatformVersion.h"
#include "platform/system/ScopeGuards.h"

namespace {

// The base grid's options that the control keeps for itself: it draws every line on its own and
// drives thumb tracking through its own option.
constexpr TGridOptions kBaseOptionsCleared{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goThumbTracking};
// Sizing by mouse and tabbing stay the base grid's.
constexpr TGridOptions kBaseOptionsSet{goRowSizing, goColSizing, goTabs};

// The widest own grid line of a column or row: one more stands for the grid's.
constexpr int kWidestOwnGridLine = kGridsGridLineWidth - 1;
// The grid's grid line and the cell margins are held in 8 bits.
constexpr int kWidestGridLine = 255;
constexpr int kWidestCellMargin = 255;
// The floor keeps downscaling from reaching zero: size 1 at M 1, D 3 gives 0, which is raised to
// 1.
constexpr int kSmallestFontSize = 1;

// Scales by M/D through MulDiv and caps the result at Limit, with no lower bound. For example, a
// margin of 200 at 3/2 gives 300, which is capped at 255.
int ScaledUpTo(int Value, int M, int D, int Limit) { return std::min(Limit, MulDiv(Value, M, D)); }

// A column's or row's own grid line and the size it keeps while hidden.
void ScaleLine(TTabrixLine* L, int M, int D) {
  // Only lines with their own width are scaled. The cap sits one below kGridsGridLineWidth, so a
  // scaled width can never turn into the value that means following the grid.
  if (L->GetOwnGridLineWidth() != kGridsGridLineWidth) {
    L->SetOwnGridLineWidth(static_cast<uint8_t>(ScaledUpTo(L->GetOwnGridLineWidth(), M, D, kWidestOwnGridLine)));
  }
  // A hidden line's kept size is scaled as well, so it matches the other sizes once shown again.
  if (L->GetHidden()) L->SetKeptSize(ScaledUpTo(L->GetKeptSize(), M, D, kLargestLineSize));
}

// Calls Action with each column (Line TTabrixColumn) or row settings item of the store.
template <class Line, class Visit>
void ForEachLine(TTabrixCollection& Store, Visit Action) {
  // Each item is cast to Line, so the store passed must hold items of that type.
  for (int i = 0; i < Store.GetCount(); ++i) Action(static_cast<Line*>(Store.GetItem(i)));
}

// Columns and rows go back to the grid's grid line colours, or widths.
void ResetOwnGridLines(TTabrix& Grid, bool Colors, bool Widths) {
  // The generic lambda serves both columns and rows.
  auto reset = [Colors, Widths](auto* Line) {
    if (Colors) Line->ResetOwnGridLineColors();
    if (Widths) Line->SetOwnGridLineWidth(kGridsGridLineWidth);
  };
  ForEachLine<TTabrixColumn>(*Grid.GetUsedColumns(), reset);
  ForEachLine<TTabrixRow>(*Grid.GetUsedRows(), reset);
}

}  // namespace

TTabrix::TTabrix(TComponent* AOwner)
    : TCustomGrid(AOwner),
      FFocusState(std::make_unique<TTabrixFocusState>()),
      FEditing(std::make_unique<TTabrixEditingState>()) {
  Construct();
  // The grid joins the live list only after Construct has finished; the destructor leaves that
  // list first.
  ListAmongLiveGrids(true);
}

void TTabrix::Construct() {
  TFont arial;
  arial.SetName("Arial");
  arial.SetSize(10);
  GetFont()->Assign(&arial);
  SetShowHint(true);
  // For example, a grid line width of 1 gives a default row height of 17.
  TCustomGrid::SetDefaultRowHeight(TCustomGrid::GetGridLineWidth() + 16);
  // The initial size fits every column and row at their default sizes, plus 4 pixels each way.
  SetBounds(GetLeft(), GetTop(), TCustomGrid::GetColCount() * TCustomGrid::GetDefaultColWidth() + 4,
            TCustomGrid::GetRowCount() * TCustomGrid::GetDefaultRowHeight() + 4);
  RowLines().SetFixedRowCount(TCustomGrid::GetFixedRows());
  RowLines().SetAbsoluteFixedCount(GetFixedRows());
  ColumnLines().SetAbsoluteFixedCount(TCustomGrid::GetFixedCols());
  FSortIndicatorColor = clBtnFace;
  FButtonColor = clBtnFace;
  SetDefaultDrawing(false);
  FPreviousFont = std::make_unique<TFont>();
  FPreviousFont->Assign(GetFont());
  FExportTag = "TabrixTag";
  FWordWrap = true;
  FTabrixOptions = kDefaultTabrixOptions;
  // Removes the line-drawing and thumb-tracking options the control handles itself, and adds
  // sizing and tabbing.
  FOptions = FOptions - kBaseOptionsCleared + kBaseOptionsSet;
  FEditorOptions = kDefaultEditorOptions;
  FEditControlOptions = kDefaultEditControlOptions;
  FSpreadsheetOptions = kDefaultSpreadsheetOptions;
  FPrintOptions = kDefaultPrintOptions;
  // The editor starts out with the grid's own background and font colours.
  FEditColor = GetColor();
  FEditFontColor = GetFont()->GetColor();
  // A platform of version 5.1 or lower gets the XP selection colour and style; any later one gets
  // the 2000 ones.
  if (IsWindowsVersionOrLower(5, 1)) {
    FSelectionColor = kExcelXPSelectionColor;
    FSpreadsheetStyle = ssExcelXP;
  } else {
    FSelectionColor = kExcel2000SelectionColor;
    FSpreadsheetStyle = ssExcel2000;
  }
  FSelectionFontColor = clWindowText;
  FGridLineColor = kDefaultGridLineColor;
  FFixedGridLineColor = 0;
  FPrintHeader = std::make_unique<TTabrixPrintHeaderFooter>();
  // The header and footer take the grid's font as it is at construction.
  FPrintHeader->SetFont(GetFont());
  FPrintFooter = std::make_unique<TTabrixPrintHeaderFooter>();
  FPrintFooter->SetFont(GetFont());
  FPrintMargins = std::make_unique<TTabrixPrintMargins>();
  FPrintToFitOptions = std::make_unique<TTabrixPrintToFitOptions>();
  FCellMargins = std::make_unique<TTabrixCellMargins>(this);
  // The stores exist before the selection object is built.
  CreateStores();
  FSelection = std::make_unique<TTabrixSelection>(this, TCustomGrid::GetSelection());
  // At design time there is no in-place editor, so FInplaceEdit stays null; the editor methods
  // check for that.
  if (!IsDesigning()) {
    FInplaceEdit = MakeOwned<TTabrixInplaceEdit>(this);
    auto* menu = MakeOwned<TPopupMenu>(this);
    // The items' positions, 0 to 7, are what EditorPopupHandler switches on. The separators at 1
    // and 6 get no handler.
    for (const char* caption : {"Undo", "-", "Cu&t", "Copy", "Paste", "Delete", "-", "Select All"}) {
      auto* item = MakeOwned<TMenuItem>(menu);
      item->SetCaption(caption);
      if (!item->IsLine()) item->OnClick = [this](TObject* Sender) { EditorPopupHandler(Sender); };
      menu->GetItems()->Add(item);
    }
    FInplaceEdit->SetPopupMenu(menu);
  }
}

TTabrix::~TTabrix() {
  ListAmongLiveGrids(false);
  // The stores are freed before the other owned objects.
  FreeStores();
  FPreviousFont.reset();
  FPrintToFitOptions.reset();
  FPrintMargins.reset();
  FPrintHeader.reset();
  FPrintFooter.reset();
  FCellMargins.reset();
  FSelection.reset();
}

void TTabrix::CreateStores() {
  ColumnLines().MakeStore();
  RowLines().MakeStore();
  // The cells come last, after the column and row stores.
  FUsedCells = std::make_unique<TTabrixDualCollection>(this, this, TTabrixCell::Factory());
}

void TTabrix::FreeStores() {
  FUsedCells.reset();
  ColumnLines().FreeStore();
  RowLines().FreeStore();
}

bool TTabrix::Reset() {
  // Returns false, changing nothing, when the editor cannot be closed. Otherwise every store is
  // rebuilt empty.
  if (CheckEditorMode()) return false;
  FreeStores();
  CreateStores();
  Invalidate();
  CheckAlwaysShowEditor();
  return true;
}

bool TTabrix::ResetCells() {
  // Only the cells are dropped; column and row settings stay.
  if (CheckEditorMode()) return false;
  FUsedCells.reset();
  FUsedCells = std::make_unique<TTabrixDualCollection>(this, this, TTabrixCell::Factory());
  Invalidate();
  CheckAlwaysShowEditor();
  return true;
}

TRichEdit* TTabrix::GetRichEdit() {
  if (IsDesigning()) return nullptr;
  // Created on first use, hidden and parented to the grid. At design time there is none.
  if (FRichEdit == nullptr) {
    FRichEdit = MakeOwned<TRichEdit>(this);
    FRichEdit->SetVisible(false);
    FRichEdit->SetParent(this);
  }
  return FRichEdit;
}

// The settings text takes its format version from the dotted number at the front.
AnsiString TTabrix::GetAbout() const { return "v3.4.3.11 Tabrix spreadsheet grid"; }

// ---------------------------------------------------------------- redraw suppression

void TTabrix::Invalidate() {
  // Skipped while a hold is on, before the handle exists and during loading. A hidden grid is
  // redrawn only at design time.
  if (FUpdateCount > 0 || !HandleAllocated() || IsLoading()) return;
  if (!GetVisible() && !IsDesigning()) return;
  TCustomGrid::Invalidate();
}

void TTabrix::StoreChangedWhileDesigning() { Invalidate(); }

void TTabrix::Update() {
  // No update while drawing is held back.
  if (FUpdateCount > 0) return;
  TCustomGrid::Update();
}

void TTabrix::Paint() {
  if (FUpdateCount > 0) return;
  // Every cell painted asks for the absolute numbers of its column and row, and of its
  // neighbours': the lines in view are numbered once for the whole paint.
  const TKeptVisibleRange columns(*ColumnLines().GetStore(), GetLeftCol(), GetVisibleColCount() + 1);
  const TKeptVisibleRange rows(*RowLines().GetStore(), TCustomGrid::GetTopRow(), GetVisibleRowCount() + 1);
  // Both numbered ranges last until the base paint returns, because they end with this scope.
  TCustomGrid::Paint();
}

// ---------------------------------------------------------------- messages

void TTabrix::WndProc(TMessage& Message) {
  // The messages listed here skip DispatchInputMessage. Every other message goes to it first, and
  // reaches the base grid only when it was not handled.
  switch (Message.Msg) {
    case WM_SIZE: WMSize(Message); break;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); break;
    case WM_NCPAINT: WMNCPaint(Message); break;
    case WM_COMMAND: WMCommand(Message); break;
    case CM_SHOWINGCHANGED: CMShowingChanged(Message); break;
    case CM_COLORCHANGED: CMColorChanged(Message); break;
    case CM_FONTCHANGED: CMFontChanged(Message); break;
    case WM_CHAR: WMChar(Message); break;
    case CM_HINTSHOW: CMHintShow(Message); break;
    default:
      if (!DispatchInputMessage(Message)) TCustomGrid::WndProc(Message);
      break;
  }
}

void TTabrix::WMSize(TMessage& Message) {
  // The base grid takes the new size first, so the scroll range is worked out from it.
  TCustomGrid::WndProc(Message);
  UpdateScrollRange();
}

void TTabrix::WMEraseBkgnd(TMessage& Message) {
  // FSkipErase swallows exactly one erase and reports it as handled. Clearing the flag lets the
  // next erase through.
  if (FSkipErase) {
    Message.Result = 1;
    FSkipErase = false;
    return;
  }
  // While a hold is on, the erase is dropped.
  if (FUpdateCount == 0) TCustomGrid::WndProc(Message);
}

void TTabrix::WMNCPaint(TMessage& Message) {
  // EnableRedraw sends WM_NCPAINT once the last hold ends, so nothing is lost by skipping it here.
  if (FUpdateCount > 0) return;
  TCustomGrid::WndProc(Message);
}

void TTabrix::WMCommand(TMessage& Message) {
  // The notification code is the high word of WParam. Only EN_CHANGE from the grid's own open
  // in-place edit copies its text into the current cell.
  const int code = static_cast<int>((Message.WParam >> 16) & 0xFFFF);
  if (FInplaceEdit != nullptr && FEditing->Open && code == static_cast<int>(EN_CHANGE) &&
      Message.LParam == reinterpret_cast<intptr_t>(FInplaceEdit)) {
    SetEditText(GetCol(), GetRow(), FInplaceEdit->GetText());
  }
}

void TTabrix::CMShowingChanged(TMessage& Message) {
  if (IsDesigning()) {
    TCustomGrid::WndProc(Message);
    if (GetShowing()) UpdateScrollRange();
    return;
  }
  // Showing turns redraw back on only when no hold is active. Hiding turns it off whether or not a
  // hold is on.
  if (GetShowing()) {
    DoShow();
    if (FUpdateCount == 0) Perform(WM_SETREDRAW, 1, 0);
    TCustomGrid::WndProc(Message);
    UpdateScrollRange();
    if (FUpdateCount == 0) Invalidate();
  } else {
    DoHide();
    TCustomGrid::WndProc(Message);
    Perform(WM_SETREDRAW, 0, 0);
  }
}

void TTabrix::VisibleChanging() {
  // The result is ignored: the grid hides even when the editor refuses to close.
  if (GetVisible()) CheckEditorMode();
}

void TTabrix::SizeChanged(int OldColCount, int OldRowCount) { TCustomGrid::SizeChanged(OldColCount, OldRowCount); }

void TTabrix::ColWidthsChanged() {
  TCustomGrid::ColWidthsChanged();
  UpdateScrollRange();
  // The open editor is placed again to follow the new column widths.
  if (FEditing->Open) ResolveCurrentEditor();
}

// ---------------------------------------------------------------- scaling

void TTabrix::ChangeScale(int M, int D) {
  // While loading or designing, only the base grid scales.
  if (IsLoading() || IsDesigning()) {
    TCustomGrid::ChangeScale(M, D);
    return;
  }
  if (M == D) return;
  // Nothing repaints during the rescale. FScaling is set only around the base grid's own scaling.
  const TDrawingHold noRepaint(*this, TDrawingHold::rsSilent);
  TScopedValue<bool> rescaling(FScaling, true);
  SetParentFont(false);
  TCustomGrid::ChangeScale(M, D);
  rescaling.Restore();
  for (int i = 0; i < FUsedCells->GetCount(); ++i) {
    auto* cell = static_cast<TTabrixCell*>(FUsedCells->GetItem(i));
    // Read accessors may return null, so only the borders and fonts a cell already has are scaled;
    // none are created.
    if (TTabrixCellInnerBorder* border = cell->ReadFInnerBorder()) border->ScaleWidths(M, D);
    if (TTabrixCellOuterBorder* border = cell->ReadFOuterBorder()) border->ScaleWidths(M, D);
    TFont* font = cell->ReadFFont();
    if (font == nullptr) continue;
    // Scaling is no change of the user's: a font that was only read stays unused.
    const TScopedValue<TNotifyEvent> detached(font->OnChange, nullptr);
    font->SetSize(std::max(kSmallestFontSize, MulDiv(font->GetSize(), M, D)));
  }
  ForEachLine<TTabrixColumn>(*GetUsedColumns(), [M, D](TTabrixColumn* Column) {
    Column->ScaleFonts(M, D);
    ScaleLine(Column, M, D);
  });
  ForEachLine<TTabrixRow>(*GetUsedRows(), [M, D](TTabrixRow* Row) { ScaleLine(Row, M, D); });
  TTabrixCellMargins& margins = *FCellMargins;
  // Each of the four margins is scaled and capped at 255.
  for (uint8_t* margin : {&margins.FLeft, &margins.FTop, &margins.FRight, &margins.FBottom}) {
    *margin = static_cast<uint8_t>(ScaledUpTo(*margin, M, D, kWidestCellMargin));
  }
  // The grid line width has the same 255 cap.
  TCustomGrid::SetGridLineWidth(ScaledUpTo(TCustomGrid::GetGridLineWidth(), M, D, kWidestGridLine));
  // Line sizes are scaled last.
  ScaleBaseSizes(M, D);
}

void TTabrix::ScaleBaseSizes(int M, int D) {
  // Empty for a direction whose lines all follow the default.
  auto scaledSizes = [M, D](const TTabrixLines& Lines) {
    std::vector<int> sizes;
    // HasOwnSizes false yields the empty list, so that direction keeps its default for every line.
    if (!Lines.HasOwnSizes()) return sizes;
    for (int i = 0; i < Lines.GetCount(); ++i) sizes.push_back(ScaledUpTo(Lines.BaseSize(i), M, D, kLargestLineSize));
    return sizes;
  };
  const std::vector<int> widths = scaledSizes(ColumnLines());
  const std::vector<int> heights = scaledSizes(RowLines());
  // A new default drops the individual sizes, so they are set again after it.
  TCustomGrid::SetDefaultRowHeight(ScaledUpTo(TCustomGrid::GetDefaultRowHeight(), M, D, kLargestLineSize));
  TCustomGrid::SetDefaultColWidth(ScaledUpTo(TCustomGrid::GetDefaultColWidth(), M, D, kLargestLineSize));
  // Indexes start at 0, so fixed lines are set again too.
  for (size_t c = 0; c < widths.size(); ++c) TCustomGrid::SetColWidths(static_cast<int>(c), widths[c]);
  for (size_t r = 0; r < heights.size(); ++r) TCustomGrid::SetRowHeights(static_cast<int>(r), heights[r]);
}

// ---------------------------------------------------------------- properties of the control

int TTabrix::TextHeightOfA() {
  // The canvas takes the grid's font before measuring, so the height matches the cells' text.
  GetCanvas()->GetFont()->Assign(GetFont());
  return GetCanvas()->TextHeight(u"A");
}

void TTabrix::SetDefaultColWidth(uint16_t Value) {
  // Refused while the editor stays open.
  if (CheckEditorMode()) return;
  TCustomGrid::SetDefaultColWidth(Value);
  CheckAlwaysShowEditor();
}

void TTabrix::SetGridLineWidth(uint8_t Value) {
  // The width is stored even while loading; own line widths and the row height are left alone
  // then.
  TCustomGrid::SetGridLineWidth(Value);
  if (IsLoading()) return;
  ResetOwnGridLines(*this, false, true);
  // The row height is the top and bottom margins plus the line width plus the text height. For
  // example, 1 + 1 + 1 + 13 gives 16.
  SetDefaultRowHeight(
      static_cast<uint16_t>(FCellMargins->GetTop() + FCellMargins->GetBottom() + Value + TextHeightOfA()));
}

void TTabrix::SetGridLineColor(TColor Value) {
  // Stored even while loading; only afterwards are the lines' own colours reset.
  FGridLineColor = Value;
  if (IsLoading()) return;
  ResetOwnGridLines(*this, true, false);
  Invalidate();
}

void TTabrix::SetFixedGridLineColor(TColor Value) {
  if (Value == FFixedGridLineColor) return;
  FFixedGridLineColor = Value;
  Invalidate();
}

void TTabrix::SetEditColor(TColor Value) {
  if (Value == FEditColor) return;
  FEditColor = Value;
  if (!FEditing->Open) return;
  // An open custom editor is recoloured only with ecoUseEditColor set. The in-place edit always
  // follows.
  if (FEditing->CustomEditControl != nullptr) {
    if (FEditControlOptions.Contains(ecoUseEditColor)) FEditing->CustomEditControl->SetColor(Value);
  } else if (FInplaceEdit != nullptr) {
    FInplaceEdit->SetColor(Value);
    FInplaceEdit->Invalidate();
  }
}

void TTabrix::SetEditFontColor(TColor Value) {
  if (Value == FEditFontColor) return;
  FEditFontColor = Value;
  if (!FEditing->Open) return;
  if (FEditing->CustomEditControl != nullptr) {
    // Unlike the edit colour, the font colour goes to a custom editor with no option check.
    FEditing->CustomEditControl->GetFont()->SetColor(Value);
  } else if (FInplaceEdit != nullptr) {
    FInplaceEdit->GetFont()->SetColor(Value);
  }
}

void TTabrix::RepaintSortHeading(int Column) {
  // The sort heading is the last fixed row. With no fixed rows, row is -1 and nothing is
  // repainted.
  const int row = GetFixedRows() - 1;
  if (row < 0 || Column < 0 || Column >= GetColCount()) return;
  // A cell that exists invalidates itself; otherwise the cell's rectangle is invalidated.
  if (TTabrixCell* cell = ReadCell(Column, row)) {
    cell->Invalidate();
  } else {
    InvalidateCellRect(Column, row);
  }
}

void TTabrix::InvalidateCellRect(int ACol, int ARow) {
  // Skipped without a window handle or while a hold is on.
  if (!HandleAllocated() || FUpdateCount > 0) return;
  InvalidateRect(TCustomGrid::CellRect(ACol, ARow), false);
}

void TTabrix::SetSortIndicator(bool Value) {
  if (Value == FSortIndicator) return;
  FSortIndicator = Value;
  // Repaints only after loading and only when a heading row exists.
  if (!IsLoading() && GetFixedRows() > 0) RepaintSortHeading(FSortColumn);
}

void TTabrix::SetSortDescending(bool Value) {
  if (Value == FSortDescending) return;
  FSortDescending = Value;
  if (!IsLoading() && FSortIndicator && GetFixedRows() > 0) RepaintSortHeading(FSortColumn);
}

void TTabrix::SetSortIndicatorColor(TColor Value) {
  if (Value == FSortIndicatorColor) return;
  FSortIndicatorColor = Value;
  if (!IsLoading() && FSortIndicator && GetFixedRows() > 0) RepaintSortHeading(FSortColumn);
}

void TTabrix::SetSortColumn(int Value) {
  // Stored without checks while loading.
  if (IsLoading()) {
    FSortColumn = Value;
    return;
  }
  if (Value == FSortColumn) return;
  // For example, with headings counted as 1 and 8 columns, only columns 1 to 7 are accepted; any
  // other value raises.
  if (Value < GetSpreadsheetHeaders() || Value > GetColCount() - 1) RaiseIndexOutOfRange();
  // A column without a settings item counts as sortable. A non-sortable one is ignored silently.
  if (TTabrixColumn* column = ReadColumn(Value); column != nullptr && !column->GetSortable()) return;
  const int old = FSortColumn;
  FSortColumn = Value;
  if (FSortIndicator && GetFixedRows() >= 1) {
    // Both the old and the new heading are repainted, so the indicator moves.
    RepaintSortHeading(old);
    RepaintSortHeading(Value);
  }
}

void TTabrix::SetInplaceScrollBar(bool Value) {
  if (Value == FInplaceScrollBar) return;
  FInplaceScrollBar = Value;
  // Only an open in-place editor takes the change; a custom editor does not.
  if (FEditing->Open && FEditing->CustomEditControl == nullptr && FInplaceEdit != nullptr) {
    FInplaceEdit->SetVerticalScrollBar(Value);
  }
}

void TTabrix::SetRTFMode(bool Value) {
  const bool changed = Value != FRTFMode;
  FRTFMode = Value;
  // The rows are refitted only when the mode changes and loading is over.
  if (changed && !IsLoading()) RefitRows();
}

void TTabrix::SetEditorOptions(TTabrixEditorOptions Value) {
  const TTabrixEditorOptions old = FEditorOptions;
  // The cursor at the end and everything selected never go together: the one just added wins.
  if (Value.Contains(eoCursorAtEnd) && !old.Contains(eoCursorAtEnd)) {
    Value.Exclude(eoSelectAll);
  } else if (Value.Contains(eoSelectAll)) {
    Value.Exclude(eoCursorAtEnd);
  }
  if (Value == old) return;
  FEditorOptions = Value;
}

// The display shifts are the cell margins.
int TTabrix::DisplayShiftLeft() const { return FCellMargins->GetLeft(); }
int TTabrix::DisplayShiftRight() const { return FCellMargins->GetRight(); }
int TTabrix::DisplayShiftTop() const { return FCellMargins->GetTop(); }
int TTabrix::DisplayShiftBottom() const { return FCellMargins->GetBottom(); }

void TTabrix::SetEditorSelection(int Start, int Length) {
  // Acts only when the in-place editor is open.
  if (!FEditing->Open || FEditing->CustomEditControl != nullptr || FInplaceEdit == nullptr) return;
  FInplaceEdit->SetSelStart(Start);
  FInplaceEdit->SetSelLength(Length);
}

bool TTabrix::GetEditorSelection(int& Start, int& Length, WideString& Text) const {
  // Returns false and leaves the outputs untouched unless the in-place editor is open.
  if (!FEditing->Open || FEditing->CustomEditControl != nullptr || FInplaceEdit == nullptr) return false;
  Start = FInplaceEdit->GetSelStart();
  Length = FInplaceEdit->GetSelLength();
  Text = FInplaceEdit->GetSelText();
  return true;
}

void TTabrix::EditorPopupHandler(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (item == nullptr || FInplaceEdit == nullptr) return;
  // These indexes follow the captions' order in Construct.
  switch (item->GetMenuIndex()) {
    case 0: FInplaceEdit->Perform(WM_UNDO, 0, 0); break;
    case 2: FInplaceEdit->Perform(WM_CUT, 0, 0); break;
    case 3: FInplaceEdit->Perform(WM_COPY, 0, 0); break;
    case 4: FInplaceEdit->PasteFromClipboard(); break;
    case 5: FInplaceEdit->Perform(WM_CLEAR, 0, 0); break;
    case 7: FInplaceEdit->Perform(EM_SETSEL, 0, -1); break;
    default: break;
  }
}

// ---------------------------------------------------------------- editor seam

bool TTabrix::CheckEditorMode() {
  // Tries to close the editor and returns true when it stayed open. Callers treat true as a
  // refusal.
  if (FEditing->Open) SetEditorMode(false);
  return FEditing->Open;
}

void TTabrix::CheckAlwaysShowEditor() {
  // The editor reopens only when the option is set, loading and designing are over, it is not
  // already open, and the grid is visible, unheld, has a current row, a handle and focus.
  if (!FTabrixOptions.Contains(tbxoAlwaysShowEditor) || IsLoading() || IsDesigning() || FEditing->Open) return;
  if (!GetVisible() || FUpdateCount != 0 || GetRow() < 0) return;
  if (!HandleAllocated() || !Focused()) return;
  SetEditorMode(true);
}

void TTabrix::Initialize() {
  // Starts at the first selectable column and row.
  const int col = FTabrixOptions.Contains(tbxoSelectFixedCols) ? GetSpreadsheetHeaders() : GetFixedCols();
  const int row = FTabrixOptions.Contains(tbxoSelectFixedRows) ? GetSpreadsheetHeaders() : GetFixedRows();
  TGridCoord current{col, row};
  // When every row is fixed and fixed rows cannot be selected, there is no current cell.
  if (GetFixedRows() >= GetRowCount() && !FTabrixOptions.Contains(tbxoSelectFixedRows)) current = TGridCoord{-1, -1};
  FCurrent = current;
  FAnchor = current;
  // Row selection stretches the anchor to the last column.
  if (FTabrixOptions.Contains(tbxoRowSelect) && current.X >= 0) FAnchor.X = GetColCount() - 1;
  FSelection->Assign(TCustomGrid::GetSelection());
}

void TTabrix::CheckSelection() {
  // Skipped while settings load. A current column of -1 means there is no current cell yet.
  if (FLoadingSettings) return;
  if (GetCol() == -1) {
    Initialize();
    return;
  }
  // Clamps into the grid, then lifts the coordinate past fixed lines that cannot be selected. For
  // example, with 8 columns and 1 fixed column, X -3 becomes 0 and then 1.
  auto clampCoord = [this](TGridCoord& c) {
    c.X = std::clamp(c.X, 0, GetColCount() - 1);
    c.Y = std::clamp(c.Y, 0, GetRowCount() - 1);
    if (!FTabrixOptions.Contains(tbxoSelectFixedCols)) c.X = std::max(c.X, GetFixedCols());
    if (!FTabrixOptions.Contains(tbxoSelectFixedRows)) {
      // When all rows are fixed, the coordinate becomes (-1, -1).
      if (GetFixedRows() >= GetRowCount()) {
        c = TGridCoord{-1, -1};
        return;
      }
      c.Y = std::max(c.Y, GetFixedRows());
    }
  };
  clampCoord(FCurrent);
  clampCoord(FAnchor);
  // Row selection spans the whole row, from the first selectable column to the last one.
  if (FCurrent.Y >= 0 && FTabrixOptions.Contains(tbxoRowSelect)) {
    FCurrent.X = FTabrixOptions.Contains(tbxoSelectFixedCols) ? GetSpreadsheetHeaders() : GetFixedCols();
    FAnchor.X = GetColCount() - 1;
  }
  // Without range selection, the anchor follows the current cell.
  if (!FTabrixOptions.Contains(tbxoRangeSelect)) FAnchor = FCurrent;
  if (FCurrent.Y >= 0 && FTabrixOptions.Contains(tbxoMultiSelect)) {
    FSelection->Check();
    if (FTabrixOptions.Contains(tbxoRowSelect)) {
      // The end is passed as one past the larger column.
      FSelection->RowSelect(std::min(FCurrent.X, FAnchor.X), std::max(FCurrent.X, FAnchor.X) + 1);
    } else {
      FSelection->AddCoord(FCurrent.X, FCurrent.Y, false, false);
    }
  } else {
    // Without multi-selection, or with no current cell, the selection mirrors the base grid's.
    FSelection->Assign(TCustomGrid::GetSelection());
  }
}
