/*
 * Unit tests for the grid's construction defaults, its in-place editor menu, nested suspension of
 * redrawing, and property setters that clamp, reject or reset related values. TRecordingTabrix
 * overrides WndProc to log the WM_SETREDRAW and WM_NCPAINT messages the grid sends to itself, so
 * redraw tests can count how often drawing is switched off and on. The other tests build grids
 * with a null owner and change one property. They then check that property and the values it
 * derives or resets: the default row height, column and row grid-line colours and widths, and
 * option sets that exclude each other. A local subclass exposes the protected ChangeScale so that
 * scaling limits can be checked.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/input/TabrixInplaceEdit.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/store/TabrixCellMargins.h"
#include "grid/core/view/TabrixPrintSettings.h"
#include "platform/classes/StringList.h"
#include "platform/controls/PopupMenu.h"
#include "platform/graphics/Font.h"
#include "platform/system/Exceptions.h"

namespace {

// Records the redraw messages the grid sends to itself.
class TRecordingTabrix : public TTabrix {
 public:
  using TTabrix::TTabrix;
  // Each entry holds the message id and its WParam in the order sent; for WM_SETREDRAW, WParam 0
  // switches drawing off and 1 switches it on.
  std::vector<std::pair<uint32_t, intptr_t>> Sent;

 protected:
  void WndProc(TMessage& Message) override {
    // Only the two redraw-related messages are logged, and every message is still passed on to the
    // grid.
    if (Message.Msg == WM_SETREDRAW || Message.Msg == WM_NCPAINT) Sent.emplace_back(Message.Msg, Message.WParam);
    TTabrix::WndProc(Message);
  }
};

TEST(TabrixConstruction, DefaultsAreExact) {
  TTabrix grid(nullptr);
  // The option sets are compared as whole bit masks, so changing any default flag changes these
  // numbers.
  EXPECT_EQ(grid.GetOptions().ToMask(), 244288735u);
  EXPECT_EQ(grid.GetEditorOptions().ToMask(), 223u);
  EXPECT_EQ(grid.GetEditControlOptions().ToMask(), 31u);
  EXPECT_EQ(grid.GetPrintOptions().ToMask(), 4084u);
  EXPECT_EQ(grid.GetSpreadsheetOptions().ToMask(), 95u);
  EXPECT_TRUE(grid.GetTabOptions().Empty());
  EXPECT_TRUE(grid.GetLoadedEvents().Empty());
  EXPECT_EQ(grid.GetDefaultRowHeight(), 17);
  EXPECT_EQ(grid.GetDefaultColWidth(), 64);
  // The default size fits five default columns and five default rows plus 4 pixels: 5 * 64 + 4 =
  // 324 wide and 5 * 17 + 4 = 89 high.
  EXPECT_EQ(grid.GetWidth(), 5 * 64 + 4);
  EXPECT_EQ(grid.GetHeight(), 5 * 17 + 4);
  EXPECT_EQ(grid.GetFixedRows(), 1);
  EXPECT_EQ(grid.GetAbsoluteFixedRows(), 1);
  EXPECT_EQ(grid.GetAbsoluteFixedCols(), 1);
  EXPECT_EQ(grid.GetSortIndicatorColor(), clBtnFace);
  EXPECT_EQ(grid.GetButtonColor(), clBtnFace);
  EXPECT_EQ(grid.GetExportTag(), "TabrixTag");
  EXPECT_TRUE(grid.GetWordWrap());
  EXPECT_EQ(grid.GetSelectionColor(), RGB(169, 178, 202));
  EXPECT_EQ(grid.GetSpreadsheetStyle(), ssExcel2000);
  EXPECT_EQ(grid.GetSelectionFontColor(), clWindowText);
  EXPECT_EQ(grid.GetGridLineColor(), 12632256);
  EXPECT_EQ(grid.GetFixedGridLineColor(), 0);
  EXPECT_EQ(grid.GetEditColor(), grid.GetColor());
  EXPECT_EQ(grid.GetFont()->GetName(), "Arial");
  EXPECT_EQ(grid.GetFont()->GetSize(), 10);
  EXPECT_TRUE(grid.GetShowHint());
  EXPECT_EQ(grid.GetPrintHeader()->GetFont()->GetName(), "Arial");
  EXPECT_EQ(grid.GetPrintMargins()->GetLeft(), 0);
  // The base grid draws no lines of its own and keeps sizing and tabs.
  const TGridOptions base = grid.TCustomGrid::GetOptions();
  EXPECT_FALSE(base.Contains(goVertLine) || base.Contains(goHorzLine) || base.Contains(goFixedVertLine) ||
               base.Contains(goFixedHorzLine) || base.Contains(goThumbTracking));
  EXPECT_TRUE(base.Contains(goRowSizing) && base.Contains(goColSizing) && base.Contains(goTabs));
  EXPECT_FALSE(grid.GetDefaultDrawing());
}

TEST(TabrixConstruction, PopupMenuOfTheEditorHasEightItems) {
  TTabrix grid(nullptr);
  ASSERT_NE(grid.GetInplaceEditor(), nullptr);
  TPopupMenu* menu = grid.GetInplaceEditor()->GetPopupMenu();
  ASSERT_NE(menu, nullptr);
  const char* expected[] = {"Undo", "-", "Cu&t", "Copy", "Paste", "Delete", "-", "Select All"};
  ASSERT_EQ(menu->GetItems()->GetCount(), 8);
  for (int i = 0; i < 8; ++i) {
    TMenuItem* item = menu->GetItems()->GetItems(i);
    EXPECT_EQ(item->GetCaption(), expected[i]);
    // Separators have no click handler, and every other item has one.
    EXPECT_EQ(static_cast<bool>(item->OnClick), !item->IsLine()) << i;
  }
}

TEST(TabrixConstruction, DesignTimeGridHasNoEditor) {
  TComponent form(nullptr);
  // With a designing owner, the grid creates neither the in-place editor nor the rich edit.
  form.SetDesigning(true);
  auto* grid = MakeOwned<TTabrix>(&form);
  EXPECT_EQ(grid->GetInplaceEditor(), nullptr);
  EXPECT_EQ(grid->GetRichEdit(), nullptr);
}

TEST(TabrixConstruction, PopupSelectAllAndDeleteActOnTheEditor) {
  TTabrix grid(nullptr);
  TTabrixInplaceEdit* editor = grid.GetInplaceEditor();
  editor->SetText(u"hello world");
  TMenuItem* items = editor->GetPopupMenu()->GetItems();
  // Items are picked by index in the menu order checked in the test above.
  items->GetItems(7)->Click();  // Select All
  EXPECT_EQ(editor->GetSelText(), u"hello world");
  items->GetItems(5)->Click();  // Delete
  EXPECT_EQ(editor->GetText(), u"");
}

TEST(TabrixRedraw, NestedDisableSendsRedrawOffAndOnOnce) {
  TRecordingTabrix grid(nullptr);
  grid.DisableControls();
  grid.DisableControls();
  grid.DisableControls();
  // Each DisableControls raises the update count, but only the first one sends redraw-off.
  EXPECT_EQ(grid.GetUpdateCount(), 3);
  grid.EnableControls();
  grid.EnableControls();
  grid.EnableControls();
  EXPECT_EQ(grid.GetUpdateCount(), 0);
  grid.EnableControls();  // one too many: nothing
  EXPECT_EQ(grid.GetUpdateCount(), 0);
  int offs = 0;
  int ons = 0;
  int ncpaints = 0;
  for (auto [msg, w] : grid.Sent) {
    if (msg == WM_SETREDRAW && w == 0) ++offs;
    if (msg == WM_SETREDRAW && w == 1) ++ons;
    if (msg == WM_NCPAINT) ++ncpaints;
  }
  // Only the first disable and the last enable send messages, and the last enable also sends one
  // WM_NCPAINT.
  EXPECT_EQ(offs, 1);
  EXPECT_EQ(ons, 1);
  EXPECT_EQ(ncpaints, 1);
}

TEST(TabrixRedraw, AHoldEndsOnlyItselfAlsoWhenTheChangeRaises) {
  // Every resumption mode must behave the same way when the held change throws.
  for (const TDrawingHold::TResumption how :
       {TDrawingHold::rsRefit, TDrawingHold::rsRepaintAll, TDrawingHold::rsQuiet, TDrawingHold::rsSilent}) {
    SCOPED_TRACE(how);
    TRecordingTabrix grid(nullptr);
    grid.DisableControls();
    // The hold raises the count from 1 to 2 when it is built and lowers it again while the
    // exception unwinds.
    EXPECT_THROW(
        {
          const TDrawingHold hold(grid, how);
          EXPECT_EQ(grid.GetUpdateCount(), 2);
          throw std::runtime_error("stop");
        },
        std::runtime_error);
    grid.RefitRows();
    EXPECT_EQ(grid.GetUpdateCount(), 1) << "the caller's own hold still stands";
    // Only this enable ends the outermost hold, so it sends the single redraw-on.
    grid.EnableControls();
    int ons = 0;
    for (auto [msg, w] : grid.Sent) ons += msg == WM_SETREDRAW && w == 1 ? 1 : 0;
    EXPECT_EQ(ons, 1) << "drawing comes back once, at the end of the outermost hold";
  }
}

TEST(TabrixRedraw, InvisibleGridSendsNoRedrawMessages) {
  TRecordingTabrix grid(nullptr);
  grid.SetVisible(false);
  // Hiding the grid may send messages of its own, so the log is cleared before the measured calls.
  grid.Sent.clear();
  grid.DisableControls();
  grid.EnableControls();
  EXPECT_TRUE(grid.Sent.empty());
}

TEST(TabrixProperties, SortColumnRules) {
  TTabrix grid(nullptr);
  grid.SetSortColumn(3);
  EXPECT_EQ(grid.GetSortColumn(), 3);
  grid.GetCols(2)->SetSortable(false);
  // A non-sortable column is refused without an exception, which leaves the sort on column 3.
  grid.SetSortColumn(2);
  EXPECT_EQ(grid.GetSortColumn(), 3);
  // ColCount is one past the last index, so it throws just as -1 does.
  EXPECT_THROW(grid.SetSortColumn(grid.GetColCount()), EInvalidGridOperation);
  try {
    grid.SetSortColumn(-1);
    FAIL();
  } catch (const EInvalidGridOperation& e) {
    EXPECT_EQ(e.Message, "Grid index out of range");
  }
  // Switching off the sort column's sortability moves the sort to its right.
  grid.GetCols(3)->SetSortable(false);
  EXPECT_EQ(grid.GetSortColumn(), 4);
}

TEST(TabrixProperties, GridLineWidthSetsDefaultRowHeightAndResetsOwnWidths) {
  TTabrix grid(nullptr);
  grid.GetCellMargins()->SetTop(1);
  grid.GetCellMargins()->SetBottom(1);
  grid.GetCols(1)->SetGridLineWidth(3);
  grid.GetRows(1)->SetGridLineWidth(4);
  // The text height is read before the width change and used to build the expected height.
  const int textHeight = grid.TextHeightOfA();
  grid.SetGridLineWidth(2);
  // The expected height adds the top margin 1, the bottom margin 1, the line width 2 and the text
  // height.
  EXPECT_EQ(grid.GetDefaultRowHeight(), 1 + 1 + 2 + textHeight);
  // An own width of 255 goes with column 1 now reporting the grid's width of 2.
  EXPECT_EQ(grid.GetCols(1)->GetOwnGridLineWidth(), 255);
  EXPECT_EQ(grid.GetRows(1)->GetOwnGridLineWidth(), 255);
  EXPECT_EQ(grid.ColumnGridLineWidth(1), 2);
}

TEST(TabrixProperties, GridLineColorResetsColumnAndRowColors) {
  TTabrix grid(nullptr);
  grid.GetCols(2)->SetGridLineColor(clRed);
  grid.GetRows(2)->SetFixedColumnsGridLineColor(clBlue);
  // Before the grid colour changes, the column's own red colours the line at the right of cell
  // 2,2.
  EXPECT_EQ(grid.GridLineColorRight(2, 2), clRed);
  grid.SetGridLineColor(clGreen);
  // Setting the grid colour overwrites the column's colour and sets the row's fixed-columns colour
  // back to the grid's fixed colour.
  EXPECT_EQ(grid.GetCols(2)->GetGridLineColor(), clGreen);
  EXPECT_EQ(grid.GetRows(2)->GetFixedColumnsGridLineColor(), grid.GetFixedGridLineColor());
  // Without objects: the normal colour for normal cells, the fixed colour for fixed ones.
  EXPECT_EQ(grid.GridLineColorBottom(3, 3), clGreen);
  EXPECT_EQ(grid.GridLineColorBottom(0, 3), grid.GetFixedGridLineColor());
}

// A column's own colours draw the grid line at its right, the fixed-band colour across the fixed
// rows; a row's draw the grid line below it, the fixed-band colour across the fixed columns.
TEST(TabrixProperties, LineObjectsColourTheirGridLineInAndOutOfTheFixedBand) {
  TTabrix grid(nullptr);
  grid.GetCols(2)->SetGridLineColor(clRed);
  grid.GetCols(2)->SetFixedRowsGridLineColor(clBlue);
  grid.GetRows(3)->SetGridLineColor(clGreen);
  grid.GetRows(3)->SetFixedColumnsGridLineColor(clYellow);
  struct TCase {
    // A pointer to one of the two const edge queries, so each case chooses which edge it checks.
    TColor (TTabrix::*Edge)(int, int) const;
    int Col;
    int Row;
    TColor Expected;
  };
  const TCase cases[] = {
      {&TTabrix::GridLineColorRight, 2, 3, clRed},
      {&TTabrix::GridLineColorRight, 2, 0, clBlue},
      {&TTabrix::GridLineColorBottom, 2, 3, clGreen},
      {&TTabrix::GridLineColorBottom, 0, 3, clYellow},
  };
  // The column and row are streamed into the failure message to tell the cases apart.
  for (const TCase& c : cases) EXPECT_EQ((grid.*c.Edge)(c.Col, c.Row), c.Expected) << c.Col << "," << c.Row;
}

TEST(TabrixProperties, CellMarginsDefaultsAndRowHeight) {
  TTabrix grid(nullptr);
  TTabrixCellMargins* m = grid.GetCellMargins();
  EXPECT_EQ(m->GetLeft(), 2);
  EXPECT_EQ(m->GetTop(), 0);
  EXPECT_EQ(m->GetRight(), 4);
  EXPECT_EQ(m->GetBottom(), 0);
  // With left margin 2 and right margin 4, the editor is shifted by 1 and 2.
  EXPECT_EQ(grid.EditorShiftLeft(), 1);
  EXPECT_EQ(grid.EditorShiftRight(), 2);
  m->SetTop(2);
  // The base leaves out the margins: a top of 2 adds 2, and a bottom of 3 then brings the total to
  // 5.
  const int before = grid.GetGridLineWidth() + grid.TextHeightOfA();
  EXPECT_EQ(grid.GetDefaultRowHeight(), before + 2);
  m->SetBottom(3);
  EXPECT_EQ(grid.GetDefaultRowHeight(), before + 5);
}

TEST(TabrixProperties, EditorOptionsKeepCursorAtEndAndSelectAllApart) {
  TTabrix grid(nullptr);
  // Starting from an empty set lets the next call add both options at once.
  grid.SetEditorOptions(TTabrixEditorOptions{});
  // Adding both at once keeps the cursor at the end and drops select-all.
  grid.SetEditorOptions(TTabrixEditorOptions{eoCursorAtEnd, eoSelectAll});
  EXPECT_TRUE(grid.GetEditorOptions().Contains(eoCursorAtEnd));
  EXPECT_FALSE(grid.GetEditorOptions().Contains(eoSelectAll));
  // Adding select-all to a set that has the cursor at the end keeps select-all.
  grid.SetEditorOptions(TTabrixEditorOptions{eoCursorAtEnd, eoSelectAll});
  grid.SetEditorOptions(TTabrixEditorOptions{eoCursorAtEnd, eoSelectAll, eoShowOnChar});
  // Starting from the cursor-at-end-only set left by the call above, adding both options plus
  // show-on-char still gives no select-all.
  EXPECT_FALSE(grid.GetEditorOptions().Contains(eoSelectAll));
  grid.SetEditorOptions(TTabrixEditorOptions{eoSelectAll});
  // Adding cursor-at-end to a set holding only select-all also ends with cursor-at-end and no
  // select-all.
  grid.SetEditorOptions(TTabrixEditorOptions{eoSelectAll, eoCursorAtEnd});
  EXPECT_TRUE(grid.GetEditorOptions().Contains(eoCursorAtEnd));
  EXPECT_FALSE(grid.GetEditorOptions().Contains(eoSelectAll));
}

TEST(TabrixProperties, OptionExclusions) {
  TTabrix grid(nullptr);
  TTabrixOptions options = grid.GetOptions();
  // Include returns the set, so the calls chain.
  options.Include(tbxoRowSelect).Include(tbxoAlwaysShowEditor);
  grid.SetOptions(options);
  EXPECT_TRUE(grid.GetOptions().Contains(tbxoRowSelect));
  // Row select switches off editing and always-show-editor, and reaches the base grid as
  // goRowSelect.
  EXPECT_FALSE(grid.GetOptions().Contains(tbxoEditing));
  EXPECT_FALSE(grid.GetOptions().Contains(tbxoAlwaysShowEditor));
  EXPECT_TRUE(grid.TCustomGrid::GetOptions().Contains(goRowSelect));

  TTabrix other(nullptr);
  other.SetOptions(other.GetOptions() + TTabrixOptions{tbxoColMoving});
  // Turning on fixed-row selection removes the column moving turned on one call earlier.
  other.SetOptions(other.GetOptions() + TTabrixOptions{tbxoSelectFixedRows});
  EXPECT_TRUE(other.GetOptions().Contains(tbxoSelectFixedRows));
  EXPECT_FALSE(other.GetOptions().Contains(tbxoColMoving));
}

TEST(TabrixReset, ResetKeepsCountsAndDropsSettings) {
  TTabrix grid(nullptr);
  grid.SetColCount(8);
  grid.SetRowCount(9);
  grid.GetCols(3)->SetMinWidth(90);
  grid.GetRows(2)->SetMinHeight(30);
  TObject marker;
  grid.SetObjects(4, 4, &marker);
  // Reset keeps the counts but drops the column and row objects and the cell objects.
  ASSERT_TRUE(grid.Reset());
  EXPECT_EQ(grid.GetColCount(), 8);
  EXPECT_EQ(grid.GetRowCount(), 9);
  EXPECT_EQ(grid.ReadColumn(3), nullptr);
  EXPECT_EQ(grid.ReadRow(2), nullptr);
  EXPECT_EQ(grid.GetObjects(4, 4), nullptr);
  grid.SetObjects(1, 1, &marker);
  // ResetCells drops the cell store, so reading cell 1,1 gives null again.
  ASSERT_TRUE(grid.ResetCells());
  EXPECT_EQ(grid.ReadCell(1, 1), nullptr);
}

TEST(TabrixScale, LimitsHoldWhileScaling) {
  class TScalable : public TTabrix {
   public:
    using TTabrix::TTabrix;
    void Scale(int M, int D) { ChangeScale(M, D); }
  };
  TScalable scaled(nullptr);
  scaled.GetCols(1)->SetGridLineWidth(200);
  scaled.GetRows(1)->SetGridLineWidth(200);
  scaled.GetCellMargins()->SetLeft(200);
  scaled.SetColWidths(2, 40000);
  // Doubling would give 400 for the line widths and the margin and 80000 for column 2. Instead the
  // line widths are clamped to 254, the margin to 255 and the width to 65535.
  scaled.Scale(2, 1);
  EXPECT_EQ(scaled.GetCols(1)->GetOwnGridLineWidth(), 254);
  EXPECT_EQ(scaled.GetRows(1)->GetOwnGridLineWidth(), 254);
  EXPECT_EQ(scaled.GetCellMargins()->GetLeft(), 255);
  EXPECT_EQ(scaled.GetColWidths(2), 65535);
  // Values within range simply double: 64 becomes 128.
  EXPECT_EQ(scaled.GetColWidths(1), 128);
  EXPECT_EQ(scaled.GetDefaultColWidth(), 128);
  // Scaling leaves no redraw hold behind.
  EXPECT_EQ(scaled.GetUpdateCount(), 0);
  // Dividing by 1000 would round the font size down to 0, but the size stays at least 1.
  scaled.Scale(1, 1000);
  EXPECT_GE(scaled.GetFont()->GetSize(), 1);
}

TEST(TabrixPrintSettings, RejectedValuesAreIgnored) {
  TTabrix grid(nullptr);
  TTabrixPrintMargins* margins = grid.GetPrintMargins();
  margins->SetRight(0.5);
  // With the right margin at 0.5, a left margin of 0.6 is refused and the left stays 0, and a
  // negative value is refused too.
  margins->SetLeft(0.6);
  EXPECT_EQ(margins->GetLeft(), 0);
  margins->SetLeft(-0.1);
  EXPECT_EQ(margins->GetLeft(), 0);
  margins->SetLeft(0.4);
  EXPECT_DOUBLE_EQ(margins->GetLeft(), 0.4);
  margins->SetTop(0.99);
  // With the top margin at 0.99, a bottom of 0.01 is refused as well.
  margins->SetBottom(0.01);
  EXPECT_EQ(margins->GetBottom(), 0);
  TTabrixPrintHeaderFooter* header = grid.GetPrintHeader();
  // A distance of 1 is refused and 0.25 is taken; a negative value then leaves 0.25 in place.
  header->SetDistance(1);
  EXPECT_EQ(header->GetDistance(), 0);
  header->SetDistance(0.25);
  EXPECT_DOUBLE_EQ(header->GetDistance(), 0.25);
  header->SetDistance(-0.5);
  EXPECT_DOUBLE_EQ(header->GetDistance(), 0.25);
  // Assigning a font copies attributes into the header's own font object.
  TFont* own = header->GetFont();
  TFont courier;
  courier.SetName("Courier New");
  courier.SetSize(14);
  header->SetFont(&courier);
  EXPECT_EQ(header->GetFont(), own);
  EXPECT_EQ(own->GetName(), "Courier New");
  EXPECT_EQ(own->GetSize(), 14);
  TStringList lines;
  lines.Add("Page");
  header->SetLines(&lines);
  EXPECT_EQ(header->GetLines()->GetCount(), 1);
  // SetLines copies the list into the header's own list and does not keep the pointer.
  EXPECT_NE(header->GetLines(), &lines);
}

}  // namespace
