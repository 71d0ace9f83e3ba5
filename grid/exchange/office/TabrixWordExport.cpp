// The grid's visible cells to one Word table: the whole text goes in at once and becomes a table
// in one call; then the table and each column are formatted, then each cell with what differs
// from its column, and merged areas are merged last.
#include <cmath>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixCellBorder.h"
#include "grid/core/TabrixColumn.h"
#include "grid/core/TabrixDualCollection.h"
#include "grid/core/TabrixUtils.h"
#include "grid/exchange/office/OfficeConversions.h"
#include "grid/exchange/office/WordCellFormat.h"
#include "platform/controls/MessageBox.h"
#include "platform/graphics/Font.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FilePlaces.h"
#include "platform/system/TextEncoding.h"

namespace {
// The value of the version text's leading digits: "11.0" is 11, text without digits 0.
int LeadingNumber(const AnsiString& Text) {
  int Value = 0;
  for (char C : Text) {
    if (C < '0' || C > '9') break;
    Value = Value * 10 + (C - '0');
  }
  return Value;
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
  return static_cast<int>(std::nearbyint(static_cast<double>(Pixels) / PixelsPerInch * 72));
}

struct TStopped {};

class TWordExport {
 public:
  TWordExport(TTabrix* AGrid, TWordDocument* ADoc) : G(AGrid), Doc(ADoc), Table(ADoc) {
    Hdr = G->GetSpreadsheetHeaders();
    Cols = G->GetColCount() - Hdr;
    Rows = G->GetRowCount() - Hdr;
    Total = 10 * Cols + 9;
    Dpi = CanvasPixelsPerInchX(G->GetCanvas());
  }

  void Build() {
    App = Doc->Application();
    Version = LeadingNumber(App->GetVersion());
    WasVisible = App->GetVisible();
    if (WasVisible) App->SetVisible(false);
    App->Options().CheckSpellingAsYouType = false;
    App->Options().CheckGrammarAsYouType = false;
    App->Options().Pagination = false;
    Progress();
    DocumentFont();
    Progress();
    WideString Text = BuildWordTableText();
    Doc->Range().SetText(Text);
    Progress();
    Table = Doc->Range().ConvertToTable(1, Rows, Cols);
    Progress();
    WideString Tag = AnsiToWide(G->GetExportTag());
    if (Text.find(Tag) != WideString::npos)
      Doc->Range().Find().Execute(G->GetExportTag(), OleBool(true), OleBool(false), OleBool(false), OleBool(false),
                                  OleBool(false), OleBool(true), Variant(1), OleBool(false), "^p", Variant(2));
    Progress();
    Table.Columns().SetWidth(Variant(WholePoints(G->GetDefaultColWidth(), Dpi)));
    Progress();
    SetShading(Table.Range().Shading(), G->GetColor());
    Progress();
    if (!G->GetOptions().Contains(tbxoVertLine) && !G->GetOptions().Contains(tbxoHorzLine))
      Table.Borders().SetInsideLineStyle(0);
    Progress();
    for (int I = 1; I <= Cols; ++I) FormatColumn(I);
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
  int Hdr, Cols, Rows, Total, Dpi, Version = 0, Step = 0;
  bool WasVisible = false;

 private:
  void Progress() {
    bool Stop = false;
    G->ExportProgress(++Step, Total, Stop);
    if (Stop) throw TStopped();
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
    TFont* Font = G->GetFont();
    TWordFont F = Doc->Range().Font();
    F.SetName(Font->GetName());
    F.SetSize(static_cast<float>(Font->GetSize()));
    SetFontColor(F, Font->GetColor());
    TFontStyles Style = Font->GetStyle();
    if (Style.Contains(fsBold)) F.SetBold(OleBool(true));
    if (Style.Contains(fsItalic)) F.SetItalic(OleBool(true));
    if (Style.Contains(fsUnderline)) F.SetUnderline(OleBool(true));
    if (Style.Contains(fsStrikeOut)) F.SetStrikeThrough(OleBool(true));
  }

  WideString BuildWordTableText() {
    WideString Text;
    WideString Tag = AnsiToWide(G->GetExportTag());
    for (int R = Hdr; R < G->GetRowCount(); ++R)
      for (int C = Hdr; C < G->GetColCount(); ++C) {
        TTabrixCell* Cell = G->ReadCell(C, R);
        if (Cell && Cell->GetStartRow() == R && Cell->GetStartCol() == C) {
          WideString Own = Cell->GetPlainText(), Encoded;
          WideStringReplace(Own, u"\r\n", Tag, Encoded, rfReplaceAll);
          Text += Encoded;
        }
        Text += C != G->GetColCount() - 1 ? u"\t" : u"\r\n";
      }
    return Text;
  }

  void FormatColumn(int I) {
    TTabrixColumn* Column = G->GetCols(I - 1 + Hdr);
    TFont* Font = Column->CalcFont();
    TFont* GridFont = G->GetFont();
    TWordColumn WordColumn = Table.Columns().Item(I);
    if (Column->GetWidth() != G->GetDefaultColWidth())
      WordColumn.SetWidth(Variant(std::max(11, WholePoints(Column->GetWidth(), Dpi))));
    Progress();
    if (Column->GetTextLayout() != tlTop)
      WordColumn.Cells().SetVerticalAlignment(WordVerticalAlignment(Column->GetTextLayout()));
    Progress();
    const int Alignment = WordColumnAlignment(Column);
    bool ColourDiffers = ColorToRGB(Column->GetColor()) != ColorToRGB(G->GetColor());
    if (Alignment != 0 || !SameFont(Font, GridFont) || ColourDiffers) WordColumn.Select();
    Progress();
    TWordSelection& Selection = App->Selection();
    if (Alignment != 0) Selection.Paragraphs().SetAlignment(Alignment);
    Progress();
    if (Font->GetName() != GridFont->GetName()) Selection.Font().SetName(Font->GetName());
    Progress();
    if (Font->GetSize() != GridFont->GetSize()) Selection.Font().SetSize(static_cast<float>(Font->GetSize()));
    Progress();
    if (ColorToRGB(Font->GetColor()) != ColorToRGB(GridFont->GetColor()))
      SetFontColor(Selection.Font(), Font->GetColor());
    Progress();
    TFontStyles Own = Font->GetStyle(), Grid = GridFont->GetStyle();
    auto Differs = [&](TFontStyle S) { return Own.Contains(S) != Grid.Contains(S); };
    if (Differs(fsBold)) Selection.Font().SetBold(OleBool(Own.Contains(fsBold)));
    if (Differs(fsItalic)) Selection.Range().Font().SetItalic(OleBool(Own.Contains(fsItalic)));
    if (Differs(fsUnderline)) Selection.Range().Font().SetUnderline(OleBool(Own.Contains(fsUnderline)));
    if (Differs(fsStrikeOut)) Selection.Range().Font().SetStrikeThrough(OleBool(Own.Contains(fsStrikeOut)));
    Progress();
    if (ColourDiffers) SetShading(Selection.Range().Shading(), Column->GetColor());
    Progress();
  }

  void CellPass() {
    for (int C = Hdr; C < G->GetColCount(); ++C) {
      TTabrixColumn* Column = G->GetCols(C);
      for (int R = Hdr; R < G->GetRowCount(); ++R) {
        TTabrixCell* Cell = G->GetCells(C, R);
        if (Cell->GetStartRow() == -1) continue;
        const bool FirstPosition = C == Cell->GetStartCol() && R == Cell->GetStartRow();
        FormatWordCell(*Doc, Table, Version, Cell->GetStartRow() + 1 - Hdr, C + 1 - Hdr, Column, Cell, FirstPosition);
      }
      Progress();
    }
  }

  void MergePass() {
    struct TPair {
      TTabrixCell* Cell;
      TWordCell First, Last;
    };
    std::vector<TPair> Pairs;
    for (auto* Item : G->GetUsedCells()->GetSpanList()) {
      auto* Cell = static_cast<TTabrixCell*>(Item);
      if (Hdr && (Cell->GetAbsoluteCol() <= 0 || Cell->GetAbsoluteRow() <= 0)) continue;
      // An area whose rows or columns are all hidden is not in the table.
      if (Cell->GetStartRow() == -1 || Cell->GetStartCol() == -1) continue;
      if (Cell->GetStartRow() == Cell->GetEndRow() && Cell->GetStartCol() == Cell->GetEndCol()) continue;
      Pairs.push_back({Cell, Table.Cell(Cell->GetStartRow() + 1 - Hdr, Cell->GetStartCol() + 1 - Hdr),
                       Table.Cell(Cell->GetEndRow() + 1 - Hdr, Cell->GetEndCol() + 1 - Hdr)});
    }
    for (TPair& P : Pairs) {
      int Alignment = P.First.Range().Paragraphs().GetAlignment();
      P.First.Merge(P.Last);
      P.First.Range().Paragraphs().SetAlignment(Alignment);
      if (HasDrawnSide(P.Cell->ReadFOuterBorder())) SetWordCellBorders(P.First, P.Cell, Version);
    }
  }
};

void Finish(TWordExport& E, int Mode, const AnsiString& FileName, int Format) {
  if (Mode == 0) {
    E.App->SetVisible(true);
    E.App->Activate();
  } else if (Mode == 1) {
    E.Doc->SaveAs(AnsiToWide(InProgramFolder(FileName)), Variant(Format));
    E.Doc->Close();
    if (E.WasVisible) E.App->SetVisible(true);
  } else {
    E.Table.Range().Copy();
    E.Doc->Close(Variant(0), EmptyParam(), EmptyParam());
    if (E.WasVisible) E.App->SetVisible(true);
  }
}

void CloseUnsaved(TWordExport& E) {
  E.Doc->Close(Variant(0), EmptyParam(), EmptyParam());
  if (E.WasVisible) E.App->SetVisible(true);
}

bool RunExport(TTabrix* Grid, int Mode, const AnsiString& FileName, int Format) {
  if (Grid->CheckEditorMode()) return false;
  bool Result = Grid->DoExportToWord(Mode, FileName, Format);
  Grid->CheckAlwaysShowEditor();
  return Result;
}
}  // namespace

bool TTabrix::ExportToWord() { return RunExport(this, 0, "", 0); }
bool TTabrix::ExportToWordFile(const AnsiString& FileName, int Format) { return RunExport(this, 1, FileName, Format); }
bool TTabrix::ExportToWordClipboard() { return RunExport(this, 2, "", 0); }

bool TTabrix::DoExportToWord(int Mode, const AnsiString& FileName, int Format) {
  TOleInitialization Ole;
  std::shared_ptr<TWordDocument> Doc;
  try {
    Doc = std::dynamic_pointer_cast<TWordDocument>(CreateOleObject("Word.Document"));
    if (!Doc) throw EOleError("The server is not a word processor");
  } catch (const Exception& E) {
    ShowMessage(E.Message);
    return false;
  }
  TWordExport E(this, Doc.get());
  bool Result = true;
  try {
    E.Build();
    Finish(E, Mode, FileName, Format);
  } catch (const TStopped&) {
    CloseUnsaved(E);
    Result = false;
  } catch (const std::exception&) {
    Result = false;
    try {
      if (!Doc->GetClosed()) CloseUnsaved(E);
    } catch (const std::exception&) {}
  }
  return Result;
}
