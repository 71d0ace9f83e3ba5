#pragma once
// The word-processing server as the exchange drives it: "Word.Document" makes a document whose
// Application, Range, Tables, Selection, Find and Cell members are typed C++ members named after
// their late-bound counterparts. The document's text becomes one table; SaveAs writes a .docx.
// Character positions count every character, each paragraph mark, each end-of-cell mark and each
// end-of-row mark as one, so Start/End and Range(p, p) place things inside cells as expected.
#include <memory>
#include <optional>
#include <vector>

#include "platform/office/OleAutomation.h"
#include "platform/office/WordCellPositions.h"

class TWordDocument;
class TWordApplication;

// Font attributes; an unset one is inherited from the document's font.
struct TWordFontData {
  std::optional<AnsiString> Name;
  std::optional<float> Size;
  std::optional<int> Color;       // red + 256 x green + 65536 x blue
  std::optional<int> ColorIndex;  // one of the 16 named colours, 0 automatic
  std::optional<bool> Bold, Italic, Underline, StrikeThrough;
};

// A picture in the text, kept with the bytes of its file; sizes in points.
struct TWordInlinePicture {
  size_t Offset = 0;  // characters of the paragraph's text before it
  std::string Bytes;
  float Width = 0, Height = 0;
};

struct TWordParagraph {
  TWordParagraph() = default;
  explicit TWordParagraph(WideString AText, int AAlignment = 0) : Text(std::move(AText)), Alignment(AAlignment) {}
  WideString Text;
  int Alignment = 0;             // 0 left, 1 centre, 2 right
  std::optional<bool> CheckBox;  // a check-box form field at the paragraph's start, and its value
  std::vector<TWordInlinePicture> Pictures;
  // Text, pictures, field and paragraph mark each count as characters.
  int Length() const { return static_cast<int>(Text.size() + Pictures.size()) + (CheckBox ? 1 : 0) + 1; }
};

struct TWordBorderLine {
  std::optional<int> Color, ColorIndex;
  int LineWidth = 0;  // eighths of a point; 0 none
};

struct TWordCellData {
  std::vector<TWordParagraph> Paragraphs{1};
  int VerticalAlignment = 0;  // 0 top, 1 centre, 3 bottom
  std::optional<int> BackgroundPatternColor, BackgroundPatternColorIndex;
  TWordFontData Font;
  TWordBorderLine Borders[4];  // left, top, right, bottom
  int ColSpan = 1, RowSpan = 1;
  bool MergedAway = false;  // covered by a merged cell to its left or above
};

struct TWordTableData {
  int Rows = 0, Cols = 0;
  std::vector<TWordCellData> Cells;  // row by row
  std::vector<float> ColumnWidths;   // points
  std::optional<int> BackgroundPatternColor, BackgroundPatternColorIndex;
  int InsideLineStyle = 1;  // 0: no lines between cells
  TWordCellData& At(int Row, int Col) { return Cells[(Row - 1) * Cols + (Col - 1)]; }
  const TWordCellData& At(int Row, int Col) const { return Cells[(Row - 1) * Cols + (Col - 1)]; }
};

// A set of table cells or the whole document, the target of Font, Shading and Paragraphs.
class TWordRange;

class TWordFont {
 public:
  explicit TWordFont(std::vector<TWordFontData*> Targets) : FTargets(std::move(Targets)) {}
  void SetName(const AnsiString& Value) {
    for (auto* f : FTargets) f->Name = Value;
  }
  void SetSize(float Value) {
    for (auto* f : FTargets) f->Size = Value;
  }
  void SetColor(int Value) {
    for (auto* f : FTargets) f->Color = Value, f->ColorIndex.reset();
  }
  void SetColorIndex(int Value) {
    for (auto* f : FTargets) f->ColorIndex = Value, f->Color.reset();
  }
  void SetBold(const Variant& Value) {
    for (auto* f : FTargets) f->Bold = Value.AsInteger() != 0;
  }
  void SetItalic(const Variant& Value) {
    for (auto* f : FTargets) f->Italic = Value.AsInteger() != 0;
  }
  void SetUnderline(const Variant& Value) {
    for (auto* f : FTargets) f->Underline = Value.AsInteger() != 0;
  }
  void SetStrikeThrough(const Variant& Value) {
    for (auto* f : FTargets) f->StrikeThrough = Value.AsInteger() != 0;
  }

 private:
  std::vector<TWordFontData*> FTargets;
};

class TWordShading {
 public:
  TWordShading(std::vector<std::optional<int>*> Colors, std::vector<std::optional<int>*> Indexes)
      : FColors(std::move(Colors)), FIndexes(std::move(Indexes)) {}
  void SetBackgroundPatternColor(int Value);
  void SetBackgroundPatternColorIndex(int Value);

 private:
  std::vector<std::optional<int>*> FColors, FIndexes;
};

// The paragraphs of some cells, looked up on every use so that paragraphs inserted later count.
class TWordParagraphs {
 public:
  enum TPick { pkAll, pkFirst, pkLast };
  explicit TWordParagraphs(std::vector<TWordCellData*> ACells, TPick APick = pkAll)
      : FCells(std::move(ACells)), FPick(APick) {}
  // The first paragraph's alignment, as a mixed selection reports its leading one.
  int GetAlignment() const;
  void SetAlignment(int Value);
  TWordParagraphs First() const { return TWordParagraphs(FCells, pkFirst); }
  TWordParagraphs Last() const { return TWordParagraphs(FCells, pkLast); }

 private:
  std::vector<TWordParagraph*> Items() const;
  std::vector<TWordCellData*> FCells;
  TPick FPick;
};

// Borders of one cell, by Word's side index: -1 top, -2 left, -3 bottom, -4 right.
class TWordBorder {
 public:
  explicit TWordBorder(TWordBorderLine* ALine) : FLine(ALine) {}
  void SetColor(int Value) { FLine->Color = Value, FLine->ColorIndex.reset(); }
  void SetColorIndex(int Value) { FLine->ColorIndex = Value, FLine->Color.reset(); }
  // A width that is not one of Word's line widths is rejected.
  void SetLineWidth(int Value);

 private:
  TWordBorderLine* FLine;
};

class TWordCellBorders {
 public:
  explicit TWordCellBorders(TWordCellData* ACell) : FCell(ACell) {}
  TWordBorder Item(int Index);
  void SetOutsideColor(int Value);
  void SetOutsideColorIndex(int Value);
  void SetOutsideLineWidth(int Value);

 private:
  TWordCellData* FCell;
};

class TWordTableBorders {
 public:
  explicit TWordTableBorders(TWordTableData* ATable) : FTable(ATable) {}
  void SetInsideLineStyle(int Value) { FTable->InsideLineStyle = Value; }

 private:
  TWordTableData* FTable;
};

// Find.Execute with Word's eleven leading arguments; replaces in every cell's text.
class TWordFind {
 public:
  explicit TWordFind(TWordDocument* ADoc) : FDoc(ADoc) {}
  bool Execute(const AnsiString& FindText, const Variant& MatchCase, const Variant& MatchWholeWord,
               const Variant& MatchWildcards, const Variant& MatchSoundsLike, const Variant& MatchAllWordForms,
               const Variant& Forward, const Variant& Wrap, const Variant& Format, const AnsiString& ReplaceWith,
               const Variant& Replace);

 private:
  TWordDocument* FDoc;
};

class TWordTable;

class TWordRange {
 public:
  // The whole document.
  explicit TWordRange(TWordDocument* ADoc) : FDoc(ADoc), FWhole(true) {}
  // Table cells, listed as (row, column) pairs.
  TWordRange(TWordDocument* ADoc, std::vector<std::pair<int, int>> ACells) : FDoc(ADoc), FCells(std::move(ACells)) {}
  // A span of character positions.
  TWordRange(TWordDocument* ADoc, int AStart, int AEnd) : FDoc(ADoc), FStart(AStart), FEnd(AEnd) {}

  void SetText(const WideString& Value);
  TWordFont Font();
  TWordShading Shading();
  TWordParagraphs Paragraphs();
  TWordFind Find() { return TWordFind(FDoc); }
  // Separator 1 is the tab; the text must hold exactly Rows lines of Cols fields.
  TWordTable ConvertToTable(int Separator, int Rows, int Cols);
  int Start() const;
  int End() const;
  void InsertParagraphBefore();
  void InsertParagraphAfter();
  // Puts the range's text, a tab between cells and CR LF after rows, on the clipboard.
  void Copy();
  const std::vector<std::pair<int, int>>& CellList() const { return FCells; }

 private:
  std::vector<TWordCellData*> CoveredCells();
  TWordDocument* FDoc;
  bool FWhole = false;
  std::vector<std::pair<int, int>> FCells;
  int FStart = 0, FEnd = 0;
};

class TWordCell {
 public:
  TWordCell(TWordDocument* ADoc, int ARow, int ACol) : FDoc(ADoc), FRow(ARow), FCol(ACol) {}
  TWordRange Range() const { return TWordRange(FDoc, {{FRow, FCol}}); }
  void SetVerticalAlignment(int Value);
  TWordCellBorders Borders();
  // Joins the rectangle from this cell to Other into one cell holding both texts.
  void Merge(const TWordCell& Other);

 private:
  TWordDocument* FDoc;
  int FRow, FCol;
};

// A column's Cells collection.
class TWordCells {
 public:
  explicit TWordCells(std::vector<TWordCellData*> ACells) : FCells(std::move(ACells)) {}
  void SetVerticalAlignment(int Value) {
    for (auto* c : FCells) c->VerticalAlignment = Value;
  }

 private:
  std::vector<TWordCellData*> FCells;
};

class TWordColumn {
 public:
  TWordColumn(TWordDocument* ADoc, int ACol) : FDoc(ADoc), FCol(ACol) {}
  void SetWidth(const Variant& Points);
  TWordCells Cells() const;
  // Makes the column the application's selection.
  void Select();

 private:
  TWordDocument* FDoc;
  int FCol;
};

class TWordColumns {
 public:
  explicit TWordColumns(TWordDocument* ADoc) : FDoc(ADoc) {}
  void SetWidth(const Variant& Points);
  TWordColumn Item(int Index);

 private:
  TWordDocument* FDoc;
};

class TWordTable {
 public:
  explicit TWordTable(TWordDocument* ADoc) : FDoc(ADoc) {}
  // Rows and columns outside the table raise, as Word rejects such a cell.
  TWordCell Cell(int Row, int Col);
  TWordColumns Columns() { return TWordColumns(FDoc); }
  TWordRange Range() const;
  TWordTableBorders Borders();

 private:
  TWordDocument* FDoc;
};

class TWordFormField {
 public:
  explicit TWordFormField(TWordParagraph* AParagraph) : FParagraph(AParagraph) {}
  void SetCheckBoxValue(bool Value) { FParagraph->CheckBox = Value; }

 private:
  TWordParagraph* FParagraph;
};

namespace wd {
// The form field type of a check box.
constexpr int FieldFormCheckBox = 71;
}  // namespace wd

class TWordFormFields {
 public:
  explicit TWordFormFields(TWordDocument* ADoc) : FDoc(ADoc) {}
  // Only a check box (wd::FieldFormCheckBox) is made; it goes before the paragraph that holds the
  // collapsed range.
  TWordFormField Add(const TWordRange& At, int Type);

 private:
  TWordDocument* FDoc;
};

class TWordInlineShape {
 public:
  explicit TWordInlineShape(TWordInlinePicture* APicture) : FPicture(APicture) {}
  void SetHeight(float Points) { FPicture->Height = Points; }
  void SetWidth(float Points) { FPicture->Width = Points; }

 private:
  TWordInlinePicture* FPicture;
};

class TWordInlineShapes {
 public:
  explicit TWordInlineShapes(TWordDocument* ADoc) : FDoc(ADoc) {}
  // Embeds the file's picture at the range's start (a cell range: its first paragraph's start);
  // a file that cannot be read raises. Only embedded, unlinked pictures are kept.
  TWordInlineShape AddPicture(const AnsiString& FileName, const Variant& LinkToFile, const Variant& SaveWithDocument,
                              const TWordRange& Range);

 private:
  TWordDocument* FDoc;
};

class TWordOptions {
 public:
  bool CheckSpellingAsYouType = true, CheckGrammarAsYouType = true, Pagination = true;
};

class TWordSelection {
 public:
  explicit TWordSelection(TWordDocument* ADoc) : FDoc(ADoc), FRange(ADoc, 0, 0) {}
  TWordRange& Range() { return FRange; }
  TWordParagraphs Paragraphs() { return FRange.Paragraphs(); }
  TWordFont Font() { return FRange.Font(); }
  // Unit 6 is the whole story: the selection collapses to its start.
  void HomeKey(int Unit, int Extend);
  void Select(TWordRange Range) { FRange = std::move(Range); }

 private:
  TWordDocument* FDoc;
  TWordRange FRange;
};

class TWordApplication {
 public:
  explicit TWordApplication(TWordDocument* ADoc) : FDoc(ADoc) {}
  AnsiString GetVersion() const;
  bool GetVisible() const { return FVisible; }
  // Showing saves the document to a temporary .docx and opens it with the desktop's program;
  // when none opens it, the file goes again, the application stays hidden and EOleError says why.
  void SetVisible(bool Value);
  TWordOptions& Options() { return FOptions; }
  TWordSelection& Selection();
  // ActiveWindow.View.Type.
  void SetActiveWindowViewType(int Value) { FViewType = Value; }
  int GetActiveWindowViewType() const { return FViewType; }
  void Activate() {}

 private:
  TWordDocument* FDoc;
  TWordOptions FOptions;
  std::unique_ptr<TWordSelection> FSelection;
  int FViewType = 3;
  bool FVisible = false;
};

class TWordDocument : public TAutomationObject {
 public:
  TWordDocument();
  TWordApplication* Application() { return &FApplication; }
  TWordRange Range() { return TWordRange(this); }
  // Raises when a position lies outside the document.
  TWordRange Range(int Start, int End);
  TWordFormFields FormFields() { return TWordFormFields(this); }
  TWordInlineShapes InlineShapes() { return TWordInlineShapes(this); }
  // Writes the document as .docx: FileFormat not given or 0 (the default), 12 or 16 (the server's
  // codes of the .docx formats). Any other format raises EOleError, and nothing is written.
  void SaveAs(const WideString& FileName, const Variant& FileFormat = EmptyParam());
  // SaveChanges -1 writes the document again under the name it was saved as; 0 or not given
  // closes it as it is (the document the export saves has no changes since).
  void Close(const Variant& SaveChanges = EmptyParam(), const Variant& OriginalFormat = EmptyParam(),
             const Variant& RouteDocument = EmptyParam());
  bool GetClosed() const { return FClosed; }

  // The content: plain text until it is converted to a table.
  WideString& Text() { return FText; }
  const WideString& Text() const { return FText; }
  std::optional<TWordTableData>& Table() { return FTable; }
  TWordFontData& DefaultFont() { return FFont; }
  const TWordFontData& DefaultFont() const { return FFont; }
  const std::optional<TWordTableData>& Table() const { return FTable; }
  // Raises for a call on a closed document.
  void CheckOpen() const;
  // The table paragraph holding a character position, the number of its text characters before
  // that position and its cell; null outside the table.
  TWordParagraph* ParagraphAt(int Position, size_t* TextOffset = nullptr, TWordCellData** Cell = nullptr);
  // Every paragraph mark and end-of-cell mark counts, cells row by row, one mark per row end.
  int CellStart(int Row, int Col) const;
  int CellLength(int Row, int Col) const;
  int StoryLength() const;
  // What changes a cell's paragraphs, pictures or fields tells the document, which keeps the
  // cells' positions; a new table or a change to every cell is told as a whole.
  void CellChanged(const TWordCellData* Cell);
  void TableChanged();

  // The version text the server reports, so that older servers can be stood in for.
  static void SetServerVersion(const AnsiString& Version);

 private:
  TWordApplication FApplication;
  WideString FText;
  std::optional<TWordTableData> FTable;
  TWordCellPositions FPositions;
  TWordFontData FFont;
  AnsiString FFullName;
  bool FClosed = false;
};

void WriteDocxFile(const TWordDocument& Document, const AnsiString& FileName);
