/*
 * Implements the word processor's object model over a document that holds either plain text or one
 * table of cells made of paragraphs. Ranges, fonts, shading, borders and paragraph collections are
 * light views holding pointers into the document's cell data. Edits to a cell call CellChanged,
 * and replacing the table calls TableChanged, so that FPositions keeps each cell's character
 * start. Positions count every paragraph's length, one end mark per row and one final paragraph
 * after the table. Most calls first check that the document is open and raise a disconnected error
 * after Close.
 */
#include "platform/office/WordDocument.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/controls/Clipboard.h"
#include "platform/office/OleError.h"
#include "platform/system/TextEncoding.h"

namespace {
// Shared by every document: SetServerVersion changes what every application's GetVersion reports.
AnsiString& ServerVersion() {
  static AnsiString version = "16.0";
  return version;
}

// The code the server gives an index that names no member of a collection.
constexpr uint32_t kNoSuchMember = 0x800A1735u;
// A new table spreads its columns over the width of a page's text (points).
constexpr float kTextWidth = 451.0f;
// The size of a new document's font (points).
constexpr float kDocumentFontSize = 12;

[[noreturn]] void NoSuchMember() {
  throw EOleSysError("The requested member of the collection does not exist.", kNoSuchMember);
}

// The last part is always pushed, so the result is never empty. Example: "a\rb\r" split on "\r"
// gives "a", "b" and "".
std::vector<WideString> Split(const WideString& Text, const WideString& Separator) {
  std::vector<WideString> parts;
  size_t from = 0;
  for (size_t at; (at = Text.find(Separator, from)) != WideString::npos; from = at + Separator.size())
    parts.push_back(Text.substr(from, at - from));
  parts.push_back(Text.substr(from));
  return parts;
}

WideString ReplaceAll(const WideString& Text, const WideString& Pattern, const WideString& NewText) {
  std::vector<WideString> parts = Split(Text, Pattern);
  // front() is valid because Split always returns at least one part.
  WideString result = parts.front();
  for (size_t i = 1; i < parts.size(); ++i) result += NewText + parts[i];
  return result;
}

// A cell's text: paragraphs are separated by CR, Word's paragraph mark.
void SetCellText(TWordCellData& Cell, const WideString& Text) {
  Cell.Paragraphs.clear();
  // Empty text still yields one empty paragraph.
  for (const WideString& part : Split(Text, u"\r")) Cell.Paragraphs.push_back(TWordParagraph{part});
}

bool IsEmptyCell(const TWordCellData& Cell) {
  // A cell counts as empty only when every paragraph has no text and no check box.
  return std::all_of(Cell.Paragraphs.begin(), Cell.Paragraphs.end(),
                     [](auto& P) { return P.Text.empty() && !P.CheckBox; });
}

// What the word processor says of a command the document's state does not allow.
[[noreturn]] void RaiseNotAvailable() { RaiseOleError("This command is not available"); }

}  // namespace

// ---- shading, borders

void TWordShading::SetBackgroundPatternColor(int Value) {
  // Setting a colour drops any colour index on the same targets, and the index setter does the
  // reverse, so each target is left holding just one of the two.
  for (auto* c : FColors) *c = Value;
  for (auto* i : FIndexes) i->reset();
}

void TWordShading::SetBackgroundPatternColorIndex(int Value) {
  // Indexes from 0 to 16 are accepted.
  if (Value < 0 || Value > 16) RaiseOleError("Value out of range");
  for (auto* i : FIndexes) *i = Value;
  for (auto* c : FColors) c->reset();
}

void TWordBorder::SetLineWidth(int Value) {
  static const int widths[] = {2, 4, 6, 8, 12, 18, 24, 36, 48};
  // Any width outside this list raises and leaves the line unchanged.
  if (std::find(std::begin(widths), std::end(widths), Value) == std::end(widths)) RaiseOleError("Value out of range");
  FLine->LineWidth = Value;
}

TWordBorder TWordCellBorders::Item(int Index) {
  // Only these four negative indexes name a border of the cell; any other index raises
  // kNoSuchMember.
  switch (Index) {
    case -2: return TWordBorder(&FCell->Borders[0]);
    case -1: return TWordBorder(&FCell->Borders[1]);
    case -4: return TWordBorder(&FCell->Borders[2]);
    case -3: return TWordBorder(&FCell->Borders[3]);
    default: NoSuchMember();
  }
}

void TWordCellBorders::SetOutsideColor(int Value) {
  for (auto& line : FCell->Borders) TWordBorder(&line).SetColor(Value);
}

void TWordCellBorders::SetOutsideColorIndex(int Value) {
  for (auto& line : FCell->Borders) TWordBorder(&line).SetColorIndex(Value);
}

void TWordCellBorders::SetOutsideLineWidth(int Value) {
  // Each border checks the width itself, so an invalid width raises on the first border before any
  // border is changed.
  for (auto& line : FCell->Borders) TWordBorder(&line).SetLineWidth(Value);
}

// ---- paragraphs

std::vector<TWordParagraph*> TWordParagraphs::Items() const {
  // Gathers the paragraphs of every covered cell in order; FPick then narrows them to the first or
  // last of all of them, not the first or last of each cell.
  std::vector<TWordParagraph*> result;
  for (auto* cell : FCells)
    for (auto& p : cell->Paragraphs) result.push_back(&p);
  if (FPick == pkAll || result.empty()) return result;
  return {FPick == pkFirst ? result.front() : result.back()};
}

int TWordParagraphs::GetAlignment() const {
  auto list = Items();
  // Reports the first paragraph's alignment, or 0 when there are no paragraphs.
  return list.empty() ? 0 : list.front()->Alignment;
}

void TWordParagraphs::SetAlignment(int Value) {
  for (auto* p : Items()) p->Alignment = Value;
}

// ---- find and replace

bool TWordFind::Execute(const AnsiString& FindText, const Variant&, const Variant&, const Variant&, const Variant&,
                        const Variant&, const Variant&, const Variant&, const Variant&, const AnsiString& ReplaceWith,
                        const Variant& Replace) {
  FDoc->CheckOpen();
  WideString pattern = AnsiToWide(FindText);
  // An empty pattern finds nothing and changes nothing, and the positions are not rebuilt.
  if (pattern.empty()) return false;
  // "^p" in the replacement is a paragraph mark, "^t" a tab.
  std::vector<WideString> pieces = Split(ReplaceAll(AnsiToWide(ReplaceWith), u"^t", u"\t"), u"^p");
  bool found = false;
  auto replaceIn = [&](std::vector<TWordParagraph>& Paragraphs) {
    std::vector<TWordParagraph> result;
    for (const TWordParagraph& p : Paragraphs) {
      std::vector<WideString> parts = Split(p.Text, pattern);
      // found records any match even when Replace is 0, so Execute can search without replacing.
      found = found || parts.size() > 1;
      if (Replace.AsInteger() == 0 || parts.size() == 1) {
        result.push_back(p);
        continue;
      }
      // Example: replacing "x" with "a^pb" in "1x2" gives pieces "a" and "b" and produces the
      // paragraphs "1a" and "b2"; the new paragraph copies only the original's alignment.
      TWordParagraph current = p;
      current.Text = parts[0];
      for (size_t i = 1; i < parts.size(); ++i) {
        current.Text += pieces[0];
        for (size_t k = 1; k < pieces.size(); ++k) {
          result.push_back(current);
          current = TWordParagraph{pieces[k], p.Alignment};
        }
        current.Text += parts[i];
      }
      result.push_back(current);
    }
    Paragraphs = std::move(result);
  };
  if (auto& table = FDoc->Table())
    for (auto& cell : table->Cells) replaceIn(cell.Paragraphs);
  // Positions are rebuilt even when nothing was replaced or there is no table.
  FDoc->TableChanged();
  return found;
}

// ---- ranges

std::vector<TWordCellData*> TWordRange::CoveredCells() {
  // Picks cells by the kind of range: the whole story covers every cell, a cell list maps row and
  // column to cells, and a position range covers only the cell holding its start.
  std::vector<TWordCellData*> result;
  auto& table = FDoc->Table();
  if (!table) return result;
  if (FWhole) {
    for (auto& cell : table->Cells) result.push_back(&cell);
  } else if (!FCells.empty()) {
    for (auto [Row, Col] : FCells) result.push_back(&table->At(Row, Col));
  } else if (TWordCellData* cell = nullptr; FDoc->ParagraphAt(FStart, nullptr, &cell)) {
    result.push_back(cell);
  }
  return result;
}

void TWordRange::SetText(const WideString& Value) {
  FDoc->CheckOpen();
  // Setting the whole story's text discards the table and turns the document back into plain text.
  if (FWhole) {
    FDoc->Text() = Value;
    FDoc->Table().reset();
    FDoc->TableChanged();
    return;
  }
  // Each covered cell gets the full text, split into paragraphs at each CR.
  for (auto* cell : CoveredCells()) {
    SetCellText(*cell, Value);
    FDoc->CellChanged(cell);
  }
}

TWordFont TWordRange::Font() {
  FDoc->CheckOpen();
  // The whole story edits the document's default font; otherwise the view spans the font of each
  // covered cell.
  if (FWhole) return TWordFont({&FDoc->DefaultFont()});
  std::vector<TWordFontData*> fonts;
  for (auto* cell : CoveredCells()) fonts.push_back(&cell->Font);
  return TWordFont(fonts);
}

TWordShading TWordRange::Shading() {
  FDoc->CheckOpen();
  std::vector<std::optional<int>*> colors, indexes;
  for (auto* cell : CoveredCells())
    colors.push_back(&cell->BackgroundPatternColor), indexes.push_back(&cell->BackgroundPatternColorIndex);
  return TWordShading(colors, indexes);
}

TWordParagraphs TWordRange::Paragraphs() {
  FDoc->CheckOpen();
  return TWordParagraphs(CoveredCells());
}

TWordTable TWordRange::ConvertToTable(int Separator, int Rows, int Cols) {
  FDoc->CheckOpen();
  // Only separator 1, which this code splits on tabs, is accepted, and only over the whole story.
  if (Separator != 1 || Rows < 1 || Cols < 1 || !FWhole) RaiseOleError("The table could not be made");
  std::vector<WideString> lines = Split(FDoc->Text(), u"\r\n");
  // A trailing CR LF leaves an empty last line, which is dropped. Example: "a\tb\r\nc\td\r\n"
  // gives two lines, so Rows must be exactly 2.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (static_cast<int>(lines.size()) != Rows) RaiseOleError("The number of rows does not match the text");
  TWordTableData table;
  table.Rows = Rows, table.Cols = Cols;
  table.Cells.resize(static_cast<size_t>(Rows) * Cols);
  // Columns start out equal: three columns get 451 / 3, about 150.3 points each.
  table.ColumnWidths.assign(Cols, kTextWidth / static_cast<float>(Cols));
  for (int r = 1; r <= Rows; ++r) {
    std::vector<WideString> fields = Split(lines[r - 1], u"\t");
    // Surplus fields stay in the last cell, with their tabs.
    for (size_t f = Cols; f < fields.size(); ++f) fields[Cols - 1] += u"\t" + fields[f];
    // A line with fewer fields leaves its remaining cells as constructed. Example with Cols 2:
    // "a\tb\tc" fills the cells with "a" and "b\tc".
    for (int c = 1; c <= Cols && c <= static_cast<int>(fields.size()); ++c) SetCellText(table.At(r, c), fields[c - 1]);
  }
  // The text is cleared before the table is installed, so the document holds either text or a
  // table.
  FDoc->Text().clear();
  FDoc->Table() = std::move(table);
  FDoc->TableChanged();
  return TWordTable(FDoc);
}

int TWordRange::Start() const {
  if (FWhole) return 0;
  if (FCells.empty()) return FStart;
  // A cell range starts at its first listed cell and End uses the last, so row-order lists span
  // from the top-left cell to the bottom-right one.
  return FDoc->CellStart(FCells.front().first, FCells.front().second);
}

int TWordRange::End() const {
  // The whole story ends after its final paragraph, matching StoryLength.
  if (FWhole) return FDoc->StoryLength();
  if (FCells.empty()) return FEnd;
  auto [Row, Col] = FCells.back();
  return FDoc->CellStart(Row, Col) + FDoc->CellLength(Row, Col);
}

void TWordRange::InsertParagraphBefore() {
  auto cells = CoveredCells();
  if (cells.empty()) RaiseNotAvailable();
  // Inserts only into the first covered cell, even when the range covers several.
  cells.front()->Paragraphs.insert(cells.front()->Paragraphs.begin(), TWordParagraph{});
  FDoc->CellChanged(cells.front());
}

void TWordRange::InsertParagraphAfter() {
  auto cells = CoveredCells();
  if (cells.empty()) RaiseNotAvailable();
  cells.back()->Paragraphs.push_back(TWordParagraph{});
  FDoc->CellChanged(cells.back());
}

void TWordRange::Copy() {
  auto& table = FDoc->Table();
  // Copies the whole table whatever the range covers, and raises when there is no table.
  if (!table) RaiseNotAvailable();
  WideString text;
  // Cells are joined by tabs and rows end with CR LF, with CR between paragraphs inside a cell;
  // this is the layout ConvertToTable reads. Merged-away cells contribute empty text.
  for (int r = 1; r <= table->Rows; ++r)
    for (int c = 1; c <= table->Cols; ++c) {
      const auto& paragraphs = table->At(r, c).Paragraphs;
      for (size_t p = 0; p < paragraphs.size(); ++p) text += (p ? u"\r" : u"") + paragraphs[p].Text;
      text += c < table->Cols ? u"\t" : u"\r\n";
    }
  Clipboard()->SetAsText(WideToAnsi(text));
}

// ---- cells, columns, table

void TWordCell::SetVerticalAlignment(int Value) { FDoc->Table()->At(FRow, FCol).VerticalAlignment = Value; }

TWordCellBorders TWordCell::Borders() { return TWordCellBorders(&FDoc->Table()->At(FRow, FCol)); }

void TWordCell::Merge(const TWordCell& Other) {
  TWordTableData& table = *FDoc->Table();
  // Other must lie at or below and to the right of this cell.
  if (Other.FRow < FRow || Other.FCol < FCol) RaiseOleError("Cells could not be merged");
  // The whole rectangle is checked before anything changes, so a refused merge leaves the table
  // intact: no cell may already be merged away, and only the top-left cell may already span.
  for (int r = FRow; r <= Other.FRow; ++r)
    for (int c = FCol; c <= Other.FCol; ++c)
      if (table.At(r, c).MergedAway ||
          ((r != FRow || c != FCol) && (table.At(r, c).ColSpan > 1 || table.At(r, c).RowSpan > 1)))
        RaiseOleError("Cells could not be merged");
  TWordCellData& first = table.At(FRow, FCol);
  for (int r = FRow; r <= Other.FRow; ++r)
    for (int c = FCol; c <= Other.FCol; ++c) {
      if (r == FRow && c == FCol) continue;
      TWordCellData& covered = table.At(r, c);
      // Word keeps the text of every non-empty cell, each as paragraphs of the merged cell.
      if (!IsEmptyCell(covered)) {
        // An empty first cell's blank paragraph is dropped, so the merged text does not begin with
        // an empty paragraph.
        if (IsEmptyCell(first)) first.Paragraphs.clear();
        first.Paragraphs.insert(first.Paragraphs.end(), covered.Paragraphs.begin(), covered.Paragraphs.end());
      }
      // Covered cells keep one empty paragraph and are flagged, which makes TWordTable::Cell
      // refuse them.
      covered.Paragraphs.assign(1, TWordParagraph{});
      covered.MergedAway = true;
      FDoc->CellChanged(&covered);
    }
  // CellChanged reads only the paragraphs, so setting the spans afterwards leaves the positions
  // correct.
  FDoc->CellChanged(&first);
  // Example: merging (1,1) with (2,3) gives ColSpan 3 and RowSpan 2.
  first.ColSpan = Other.FCol - FCol + 1;
  first.RowSpan = Other.FRow - FRow + 1;
}

void TWordColumn::SetWidth(const Variant& Points) {
  // Points may be any Variant that converts to double; the width is stored as float.
  FDoc->Table()->ColumnWidths[FCol - 1] = static_cast<float>(Points.AsDouble());
}

TWordCells TWordColumn::Cells() const {
  std::vector<TWordCellData*> cells;
  // Cells merged away are included, each holding one empty paragraph.
  for (int r = 1; r <= FDoc->Table()->Rows; ++r) cells.push_back(&FDoc->Table()->At(r, FCol));
  return TWordCells(cells);
}

void TWordColumn::Select() {
  std::vector<std::pair<int, int>> cells;
  for (int r = 1; r <= FDoc->Table()->Rows; ++r) cells.emplace_back(r, FCol);
  // The selection becomes a cell-list range covering the column from top to bottom.
  FDoc->Application()->Selection().Select(TWordRange(FDoc, cells));
}

void TWordColumns::SetWidth(const Variant& Points) {
  FDoc->CheckOpen();
  if (!FDoc->Table()) NoSuchMember();
  for (float& width : FDoc->Table()->ColumnWidths) width = static_cast<float>(Points.AsDouble());
}

TWordColumn TWordColumns::Item(int Index) {
  // Columns are numbered from 1; without a table, no index is valid.
  if (!FDoc->Table() || Index < 1 || Index > FDoc->Table()->Cols) NoSuchMember();
  return TWordColumn(FDoc, Index);
}

TWordCell TWordTable::Cell(int Row, int Col) {
  FDoc->CheckOpen();
  auto& table = FDoc->Table();
  // A cell hidden by a merge is refused in the same way as an index out of range.
  if (!table || Row < 1 || Row > table->Rows || Col < 1 || Col > table->Cols || table->At(Row, Col).MergedAway)
    NoSuchMember();
  return TWordCell(FDoc, Row, Col);
}

TWordRange TWordTable::Range() const {
  std::vector<std::pair<int, int>> cells;
  for (int r = 1; r <= FDoc->Table()->Rows; ++r)
    for (int c = 1; c <= FDoc->Table()->Cols; ++c) cells.emplace_back(r, c);
  return TWordRange(FDoc, cells);
}

TWordTableBorders TWordTable::Borders() { return TWordTableBorders(&*FDoc->Table()); }

// ---- form fields, selection, application

TWordFormField TWordFormFields::Add(const TWordRange& At, int Type) {
  FDoc->CheckOpen();
  TWordCellData* cell = nullptr;
  // The field goes into the paragraph holding the range's start. Outside a table, or on a row's
  // end mark, ParagraphAt gives null and the command is refused.
  TWordParagraph* paragraph = FDoc->ParagraphAt(At.Start(), nullptr, &cell);
  if (Type != wd::FieldFormCheckBox || !paragraph) RaiseNotAvailable();
  paragraph->CheckBox = false;
  FDoc->CellChanged(cell);
  return TWordFormField(paragraph);
}

TWordInlineShape TWordInlineShapes::AddPicture(const AnsiString& FileName, const Variant&, const Variant&,
                                               const TWordRange& Range) {
  FDoc->CheckOpen();
  std::ifstream file(FileName, std::ios::binary);
  // Reads the whole file; a missing or empty file gives no bytes and raises.
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.empty()) RaiseOleError("The picture could not be read: " + FileName);
  size_t offset = 0;
  TWordCellData* cell = nullptr;
  TWordParagraph* paragraph = FDoc->ParagraphAt(Range.Start(), &offset, &cell);
  if (!paragraph) RaiseNotAvailable();
  // For a range made of cells, the picture goes at the start of its paragraph rather than at the
  // offset within it.
  if (!Range.CellList().empty()) offset = 0;
  paragraph->Pictures.push_back(TWordInlinePicture{offset, std::move(bytes)});
  FDoc->CellChanged(cell);
  return TWordInlineShape(&paragraph->Pictures.back());
}

// Moves the selection to an empty range at position 0; both arguments are ignored.
void TWordSelection::HomeKey(int, int) { FRange = TWordRange(FDoc, 0, 0); }

TWordSelection& TWordApplication::Selection() {
  // Created on first use and kept, so later calls return the same selection.
  if (!FSelection) FSelection = std::make_unique<TWordSelection>(FDoc);
  return *FSelection;
}

AnsiString TWordApplication::GetVersion() const { return ServerVersion(); }

void TWordApplication::SetVisible(bool Value) {
  // The document is shown only when Visible turns on; turning it off leaves an already shown file
  // alone.
  if (Value == FVisible) return;
  // An application that cannot show its document stays hidden.
  if (Value && !FDoc->GetClosed())
    ShowDocumentFile("Document", FDoc, ".docx", [&](const AnsiString& File) { WriteDocxFile(*FDoc, File); });
  // If ShowDocumentFile raises, FVisible keeps its old value.
  FVisible = Value;
}

// ---- document

TWordDocument::TWordDocument() : FApplication(this) {
  FFont.Name = "Times New Roman";
  FFont.Size = kDocumentFontSize;
}

void TWordDocument::SetServerVersion(const AnsiString& Version) { ServerVersion() = Version; }

void TWordDocument::CheckOpen() const {
  if (FClosed) throw EOleSysError("The object invoked has disconnected from its clients.", RPC_E_DISCONNECTED);
}

TWordRange TWordDocument::Range(int Start, int End) {
  CheckOpen();
  // Valid positions run from 0 up to and including StoryLength.
  if (Start < 0 || End < Start || End > StoryLength()) RaiseOleError("Value out of range");
  return TWordRange(this, Start, End);
}

int TWordDocument::CellLength(int Row, int Col) const {
  int length = 0;
  for (auto& p : FTable->At(Row, Col).Paragraphs) length += p.Length();
  return length;
}

int TWordDocument::CellStart(int Row, int Col) const {
  // The cell index is row by row: row 2, column 1 of a three-column table is slot 3. Clamping to
  // Count makes an index past the last cell give the sum of all slots.
  return FPositions.Start(std::min((Row - 1) * FTable->Cols + Col - 1, FPositions.Count()));
}

int TWordDocument::StoryLength() const {
  // Plain text counts one extra character for its final paragraph mark, so "abc" has length 4.
  if (!FTable) return static_cast<int>(FText.size()) + 1;
  return FPositions.Start(FPositions.Count()) + 1;  // the paragraph after the table
}

void TWordDocument::CellChanged(const TWordCellData* Cell) {
  // Cell must point into FTable->Cells, because its offset in that array gives the index.
  const int index = static_cast<int>(Cell - FTable->Cells.data());
  const int row = index / FTable->Cols + 1, col = index % FTable->Cols + 1;
  // The last cell of a row also holds the row's end mark.
  FPositions.SetSlot(index, CellLength(row, col) + (col == FTable->Cols ? 1 : 0));
}

void TWordDocument::TableChanged() {
  // Sets every cell's slot again from scratch, so this costs more than a single CellChanged.
  FPositions.Reset(FTable ? static_cast<int>(FTable->Cells.size()) : 0);
  if (FTable)
    for (const TWordCellData& cell : FTable->Cells) CellChanged(&cell);
}

TWordParagraph* TWordDocument::ParagraphAt(int Position, size_t* TextOffset, TWordCellData** Cell) {
  if (!FTable) return nullptr;
  const int index = FPositions.CellAt(Position);
  // Positions before the table, or at or past its end, have no cell.
  if (index < 0) return nullptr;
  TWordCellData& cell = FTable->Cells[index];
  int at = FPositions.Start(index);
  for (auto& p : cell.Paragraphs) {
    // Example: paragraphs of lengths 3 and 2 in a cell starting at 10 cover 10 to 12 and 13 to 14,
    // so Position 13 picks the second paragraph.
    if (Position < at + p.Length()) {
      // The offset is clamped into the text, so a position on the paragraph mark or on a check box
      // maps to the end or the start of the text.
      if (TextOffset) *TextOffset = std::clamp<size_t>(Position - at - (p.CheckBox ? 1 : 0), 0, p.Text.size());
      if (Cell) *Cell = &cell;
      return &p;
    }
    at += p.Length();
  }
  return nullptr;  // the row's end mark
}

void TWordDocument::SaveAs(const WideString& FileName, const Variant& FileFormat) {
  CheckOpen();
  // Only these three format codes are accepted, and all of them are written as .docx.
  constexpr int kDefaultFormat = 0, kXmlDocument = 12, kDocumentDefault = 16;
  // An omitted FileFormat uses the default format.
  const int format = IsEmptyParam(FileFormat) ? kDefaultFormat : FileFormat.AsInteger();
  if (format != kDefaultFormat && format != kXmlDocument && format != kDocumentDefault)
    RaiseOleError("The save format " + std::to_string(format) + " cannot be written: documents are written as .docx");
  WriteDocxFile(*this, WideToAnsi(FileName));
  // The name is recorded only after writing succeeds, so a failed save keeps the old name for
  // Close.
  FFullName = WideToAnsi(FileName);
}

void TWordDocument::Close(const Variant& SaveChanges, const Variant&, const Variant&) {
  CheckOpen();
  // Saves on close only when SaveChanges is given and non-zero and the document already has a name
  // from SaveAs; otherwise the changes are dropped.
  if (!IsEmptyParam(SaveChanges) && SaveChanges.AsInteger() != 0 && !FFullName.empty()) WriteDocxFile(*this, FFullName);
  // From here on, CheckOpen raises RPC_E_DISCONNECTED for every call that checks it.
  FClosed = true;
}
