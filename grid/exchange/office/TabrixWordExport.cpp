// The grid's visible cells to one Word table: the whole text goes in at once and becomes a table
// in one call; then the table and each column are formatted, then each cell with what differs
// from its column, and merged areas are merged last.
#include <cmath>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/exchange/office/ExportShowing.h"
#include "grid/exchange/office/OfficeConversions.h"
#include "grid/exchange/office/WordCellFormat.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixCellBorder.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/controls/MessageBox.h"
#include "platform/graphics/Font.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FilePlaces.h"
#include "platform/system/TextEncoding.h"

namespace {
// The narrowest column, in points, that the export gives Word.
constexpr int kNarrowestColumnPoints = 11;

// A tab inside a cell would end the cell when the text becomes a table: it travels as the symbol
// for a tab, which the text of a grid does not hold, and Word's replace-all turns it back.
constexpr char16_t kTabSymbol[] = u"\u2409";

// The value of the version text's leading digits: "11.0" is 11, text without digits 0.
int LeadingNumber(const AnsiString& Text) {
  int value = 0;
  for (char c : Text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool SameFont(const TFont* A, const TFont* B) {
  return A->GetName() == B->GetName() && A->GetSize() == B->GetSize() &&
         ColorToRGB(A->GetColor()) == ColorToRGB(B->GetColor()) && A->GetStyle() == B->GetStyle();
}

bool HasDrawnSide(const TTabrixCellInnerBorder* Border) {
  return Border &&
         (Border->GetWidthLeft() || Border->GetWidthTop() || Border->GetWidthRight() || Border->GetWidthBottom());
}

// Points rounded to the nearest whole number, halves to the even neighbour.
int WholePoints(int Pixels, int PixelsPerInch) {
  return static_cast<int>(std::nearbyint(static_cast<double>(Pixels) / PixelsPerInch * PointsPerInch));
}

struct TStopped {};

class TWordExport {
 public:
  TWordExport(TTabrix* AGrid, TWordDocument* ADoc) : G(AGrid), Doc(ADoc), Table(ADoc) {
    Hdr = G->GetSpreadsheetHeaders();
    Cols = G->GetColCount() - Hdr;
    Rows = G->GetRowCount() - Hdr;
    // Matches the number of Progress calls exactly: nine in Build, nine in each FormatColumn and
    // one per column in CellPass, so 3 columns give 39 steps.
    Total = 10 * Cols + 9;
    Dpi = CanvasPixelsPerInchX(G->GetCanvas());
  }

  void Build() {
    App = Doc->Application();
    // Only the leading digits count, so "11.0" gives 11; versions above 8 take RGB colours, older
    // ones a Word colour index.
    Version = LeadingNumber(App->GetVersion());
    WasVisible = App->GetVisible();
    // Word is hidden while the table is built and shown again in Finish or CloseUnsaved only if it
    // was visible here, so WasVisible must be read before any early exit can reach those.
    if (WasVisible) App->SetVisible(false);
    App->Options().CheckSpellingAsYouType = false;
    App->Options().CheckGrammarAsYouType = false;
    App->Options().Pagination = false;
    Progress();
    DocumentFont();
    Progress();
    // The text is written in one piece and converted in one call rather than filled cell by cell.
    WideString text = BuildWordTableText();
    Doc->Range().SetText(text);
    Progress();
    // Separator 1 splits cells at tabs; rows come from the line breaks, which is why cell text may
    // hold neither a tab nor a line break at this point.
    Table = Doc->Range().ConvertToTable(1, Rows, Cols);
    Progress();
    // Tags and tab symbols are turned back only after the conversion, so the restored paragraph
    // marks and tabs stay inside their cells; the search over Word is skipped when the built text
    // never held them.
    if (text.find(AnsiToWide(G->GetExportTag())) != WideString::npos) ReplaceAll(G->GetExportTag(), "^p");
    if (text.find(kTabSymbol) != WideString::npos) ReplaceAll(WideToAnsi(kTabSymbol), "^t");
    Progress();
    // Every column first gets the default width; FormatColumn then changes only columns that
    // differ from it.
    Table.Columns().SetWidth(Variant(WholePoints(G->GetDefaultColWidth(), Dpi)));
    Progress();
    SetShading(Table.Range().Shading(), G->GetColor());
    Progress();
    // Inside lines are removed only when the grid shows neither vertical nor horizontal lines; one
    // kind alone keeps them all.
    if (!G->GetOptions().Contains(tbxoVertLine) && !G->GetOptions().Contains(tbxoHorzLine))
      Table.Borders().SetInsideLineStyle(0);
    Progress();
    for (int i = 1; i <= Cols; ++i) FormatColumn(i);
    CellPass();
    MergePass();
    Progress();
    App->Selection().HomeKey(6, 0);
    App->SetActiveWindowViewType(1);
  }

  TTabrix* G;
  TWordDocument* Doc;
  TWordApplication* App = nullptr;
  TWordTable Table;
  // Hdr is subtracted from grid indexes and 1 added to get Word's 1-based table positions: with
  // Hdr 1, grid row 1 is Word row 1.
  int Hdr, Cols, Rows, Total, Dpi, Version = 0, Step = 0;
  bool WasVisible = false;

 private:
  // Each call advances the shared step; a handler that sets stop ends the whole build by throwing
  // TStopped, which DoExportToWord turns into closing the document unsaved.
  void Progress() {
    bool stop = false;
    G->ExportProgress(++Step, Total, stop);
    if (stop) throw TStopped();
  }

  // Every occurrence of the text in the document becomes the replacement (Word's "^p" paragraph
  // mark, "^t" tab).
  void ReplaceAll(const AnsiString& Text, const AnsiString& Replacement) {
    // Arguments in Word's order: match case on, forward, wrap 1 to go on past the end, no
    // formatting, replacement, and 2 to replace every match.
    Doc->Range().Find().Execute(Text, OleBool(true), OleBool(false), OleBool(false), OleBool(false), OleBool(false),
                                OleBool(true), Variant(1), OleBool(false), Replacement, Variant(2));
  }

  void SetShading(TWordShading Shading, TColor Color) {
    if (Version > 8)
      Shading.SetBackgroundPatternColor(ColorToRGB(Color));
    else
      Shading.SetBackgroundPatternColorIndex(ColorToWordColorIndex(Color));
  }

  void SetFontColor(TWordFont Font, TColor Color) {
    if (Version > 8)
      Font.SetColor(ColorToRGB(Color));
    else
      Font.SetColorIndex(ColorToWordColorIndex(Color));
  }

  void DocumentFont() {
    TFont* font = G->GetFont();
    TWordFont f = Doc->Range().Font();
    f.SetName(font->GetName());
    f.SetSize(static_cast<float>(font->GetSize()));
    SetFontColor(f, font->GetColor());
    TFontStyles style = font->GetStyle();
    if (style.Contains(fsBold)) f.SetBold(OleBool(true));
    if (style.Contains(fsItalic)) f.SetItalic(OleBool(true));
    if (style.Contains(fsUnderline)) f.SetUnderline(OleBool(true));
    if (style.Contains(fsStrikeOut)) f.SetStrikeThrough(OleBool(true));
  }

  WideString BuildWordTableText() {
    WideString text;
    WideString tag = AnsiToWide(G->GetExportTag());
    // Header rows and columns are left out, so the text has Rows lines of Cols cells each.
    for (int r = Hdr; r < G->GetRowCount(); ++r)
      for (int c = Hdr; c < G->GetColCount(); ++c) {
        TTabrixCell* cell = G->ReadCell(c, r);
        // Only the first position of a merged area carries its text; the other positions it covers
        // stay empty but still get a separator, keeping every line the same width.
        if (cell && cell->GetStartRow() == r && cell->GetStartCol() == c) {
          WideString own = cell->GetPlainText(), lines, encoded;
          // A line break inside a cell would start a new table row, so it travels as the export
          // tag and ReplaceAll turns it into a paragraph mark.
          WideStringReplace(own, u"\r\n", tag, lines, rfReplaceAll);
          WideStringReplace(lines, u"\t", kTabSymbol, encoded, rfReplaceAll);
          text += encoded;
        }
        // Tab between cells, line break after the last column: a row "a", "b" gives "a\tb\r\n".
        text += c != G->GetColCount() - 1 ? u"\t" : u"\r\n";
      }
    return text;
  }

  void FormatColumn(int I) {
    TTabrixColumn* column = G->GetCols(I - 1 + Hdr);
    TFont* font = column->CalcFont();
    TFont* gridFont = G->GetFont();
    TWordColumn wordColumn = Table.Columns().Item(I);
    if (column->GetWidth() != G->GetDefaultColWidth())
      wordColumn.SetWidth(Variant(std::max(kNarrowestColumnPoints, WholePoints(column->GetWidth(), Dpi))));
    Progress();
    if (column->GetTextLayout() != tlTop)
      wordColumn.Cells().SetVerticalAlignment(WordVerticalAlignment(column->GetTextLayout()));
    Progress();
    const int alignment = WordColumnAlignment(column);
    bool colourDiffers = ColorToRGB(column->GetColor()) != ColorToRGB(G->GetColor());
    // The column is selected only when something below will act on the selection; each later step
    // tests a condition that implies one of these three, so none touches a stale selection.
    if (alignment != 0 || !SameFont(font, gridFont) || colourDiffers) wordColumn.Select();
    Progress();
    TWordSelection& selection = App->Selection();
    if (alignment != 0) selection.Paragraphs().SetAlignment(alignment);
    Progress();
    if (font->GetName() != gridFont->GetName()) selection.Font().SetName(font->GetName());
    Progress();
    if (font->GetSize() != gridFont->GetSize()) selection.Font().SetSize(static_cast<float>(font->GetSize()));
    Progress();
    if (ColorToRGB(font->GetColor()) != ColorToRGB(gridFont->GetColor()))
      SetFontColor(selection.Font(), font->GetColor());
    Progress();
    TFontStyles own = font->GetStyle(), grid = gridFont->GetStyle();
    // Only styles that differ from the grid font are set, because the document font from
    // DocumentFont already carries the grid's styles.
    auto differs = [&](TFontStyle S) { return own.Contains(S) != grid.Contains(S); };
    if (differs(fsBold)) selection.Font().SetBold(OleBool(own.Contains(fsBold)));
    if (differs(fsItalic)) selection.Range().Font().SetItalic(OleBool(own.Contains(fsItalic)));
    if (differs(fsUnderline)) selection.Range().Font().SetUnderline(OleBool(own.Contains(fsUnderline)));
    if (differs(fsStrikeOut)) selection.Range().Font().SetStrikeThrough(OleBool(own.Contains(fsStrikeOut)));
    Progress();
    if (colourDiffers) SetShading(selection.Range().Shading(), column->GetColor());
    Progress();
  }

  void CellPass() {
    for (int c = Hdr; c < G->GetColCount(); ++c) {
      TTabrixColumn* column = G->GetCols(c);
      for (int r = Hdr; r < G->GetRowCount(); ++r) {
        TTabrixCell* cell = G->GetCells(c, r);
        // A start row of -1 marks a cell whose area is hidden, which has no place in the table.
        if (cell->GetStartRow() == -1) continue;
        const bool firstPosition = c == cell->GetStartCol() && r == cell->GetStartRow();
        // The Word row comes from the area's start row while the column is the current one, so
        // every cell of a merged area is formatted at the area's first row; firstPosition tells
        // FormatWordCell which call is the area's own cell.
        FormatWordCell(*Doc, Table, Version, cell->GetStartRow() + 1 - Hdr, c + 1 - Hdr, column, cell, firstPosition);
      }
      Progress();
    }
  }

  void MergePass() {
    struct TPair {
      TTabrixCell* Cell;
      TWordCell First, Last;
    };
    std::vector<TPair> pairs;
    // Every Word cell pair is looked up before any merge, so each address refers to the table
    // while it still has its full grid of cells.
    for (auto* item : G->GetUsedCells()->GetSpanList()) {
      auto* cell = static_cast<TTabrixCell*>(item);
      // With headers shown, an absolute row or column of 0 or less is a header cell, which the
      // table does not hold.
      if (Hdr && (cell->GetAbsoluteCol() <= 0 || cell->GetAbsoluteRow() <= 0)) continue;
      // An area whose rows or columns are all hidden is not in the table.
      if (cell->GetStartRow() == -1 || cell->GetStartCol() == -1) continue;
      // An area of one cell needs no merge.
      if (cell->GetStartRow() == cell->GetEndRow() && cell->GetStartCol() == cell->GetEndCol()) continue;
      pairs.push_back({cell, Table.Cell(cell->GetStartRow() + 1 - Hdr, cell->GetStartCol() + 1 - Hdr),
                       Table.Cell(cell->GetEndRow() + 1 - Hdr, cell->GetEndCol() + 1 - Hdr)});
    }
    for (TPair& p : pairs) {
      // The first cell's paragraph alignment is read before the merge and set again after it, so
      // the merged area keeps its alignment.
      int alignment = p.First.Range().Paragraphs().GetAlignment();
      p.First.Merge(p.Last);
      p.First.Range().Paragraphs().SetAlignment(alignment);
      // Outer borders are written after the merge so that they frame the whole merged cell.
      if (HasDrawnSide(p.Cell->ReadFOuterBorder())) SetWordCellBorders(p.First, p.Cell, Version);
    }
  }
};

void Finish(TWordExport& E, int Mode, const AnsiString& FileName, int Format) {
  // Mode 0 leaves the document open and shown, mode 1 saves it under a name resolved by
  // InProgramFolder and closes it, and any other mode copies the table and closes without saving.
  if (Mode == 0) {
    ShowExportedDocument([&] { E.App->SetVisible(true); });
    E.App->Activate();
  } else if (Mode == 1) {
    E.Doc->SaveAs(AnsiToWide(InProgramFolder(FileName)), Variant(Format));
    E.Doc->Close();
    if (E.WasVisible) E.App->SetVisible(true);
  } else {
    E.Table.Range().Copy();
    // The first argument 0 closes without saving, so the clipboard copy is the only result.
    E.Doc->Close(Variant(0), EmptyParam(), EmptyParam());
    if (E.WasVisible) E.App->SetVisible(true);
  }
}

void CloseUnsaved(TWordExport& E) {
  E.Doc->Close(Variant(0), EmptyParam(), EmptyParam());
  if (E.WasVisible) E.App->SetVisible(true);
}

bool RunExport(TTabrix* Grid, int Mode, const AnsiString& FileName, int Format) {
  // No export runs while the editor mode check reports true; the call then returns false.
  if (Grid->CheckEditorMode()) return false;
  bool result = Grid->DoExportToWord(Mode, FileName, Format);
  Grid->CheckAlwaysShowEditor();
  return result;
}
}  // namespace

bool TTabrix::ExportToWord() { return RunExport(this, 0, "", 0); }
bool TTabrix::ExportToWordFile(const AnsiString& FileName, int Format) { return RunExport(this, 1, FileName, Format); }
bool TTabrix::ExportToWordClipboard() { return RunExport(this, 2, "", 0); }

bool TTabrix::DoExportToWord(int Mode, const AnsiString& FileName, int Format) {
  TOleInitialization ole;
  std::shared_ptr<TWordDocument> doc;
  try {
    doc = std::dynamic_pointer_cast<TWordDocument>(CreateOleObject("Word.Document"));
    // A created object that is not a Word document is reported through the same message box as a
    // failure to create one.
    if (!doc) throw EOleError("The server is not a word processor");
  } catch (const Exception& e) {
    ShowMessage(e.Message);
    return false;
  }
  TWordExport e(this, doc.get());
  bool result = true;
  try {
    e.Build();
    Finish(e, Mode, FileName, Format);
  } catch (const TStopped&) {
    CloseUnsaved(e);
    result = false;
  } catch (const std::exception&) {
    result = false;
    try {
      // After any other failure the document is closed only if it is still open, and a failure
      // while closing is swallowed so that false is still returned.
      if (!doc->GetClosed()) CloseUnsaved(e);
    } catch (const std::exception&) {}
  }
  return result;
}
