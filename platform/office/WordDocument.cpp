#include "platform/office/WordDocument.h"

#include <QDir>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/controls/Clipboard.h"
#include "platform/office/OleError.h"
#include "platform/system/TextEncoding.h"

namespace {
AnsiString& ServerVersion() {
  static AnsiString Version = "16.0";
  return Version;
}

[[noreturn]] void NoSuchMember() {
  throw EOleSysError("The requested member of the collection does not exist.", 0x800A1735u);
}

std::vector<WideString> Split(const WideString& Text, const WideString& Separator) {
  std::vector<WideString> Parts;
  size_t From = 0;
  for (size_t At; (At = Text.find(Separator, From)) != WideString::npos; From = At + Separator.size())
    Parts.push_back(Text.substr(From, At - From));
  Parts.push_back(Text.substr(From));
  return Parts;
}

// A cell's text: paragraphs are separated by CR, Word's paragraph mark.
void SetCellText(TWordCellData& Cell, const WideString& Text) {
  Cell.Paragraphs.clear();
  for (const WideString& Part : Split(Text, u"\r")) Cell.Paragraphs.push_back(TWordParagraph{Part});
}

bool IsEmptyCell(const TWordCellData& Cell) {
  return std::all_of(Cell.Paragraphs.begin(), Cell.Paragraphs.end(),
                     [](auto& P) { return P.Text.empty() && !P.CheckBox; });
}
}  // namespace

// ---- shading, borders

void TWordShading::SetBackgroundPatternColor(int Value) {
  for (auto* C : FColors) *C = Value;
  for (auto* I : FIndexes) I->reset();
}

void TWordShading::SetBackgroundPatternColorIndex(int Value) {
  if (Value < 0 || Value > 16) RaiseOleError("Value out of range");
  for (auto* I : FIndexes) *I = Value;
  for (auto* C : FColors) C->reset();
}

void TWordBorder::SetLineWidth(int Value) {
  static const int Widths[] = {2, 4, 6, 8, 12, 18, 24, 36, 48};
  if (std::find(std::begin(Widths), std::end(Widths), Value) == std::end(Widths)) RaiseOleError("Value out of range");
  FLine->LineWidth = Value;
}

TWordBorder TWordCellBorders::Item(int Index) {
  switch (Index) {
    case -2: return TWordBorder(&FCell->Borders[0]);
    case -1: return TWordBorder(&FCell->Borders[1]);
    case -4: return TWordBorder(&FCell->Borders[2]);
    case -3: return TWordBorder(&FCell->Borders[3]);
    default: NoSuchMember();
  }
}

void TWordCellBorders::SetOutsideColor(int Value) {
  for (auto& Line : FCell->Borders) TWordBorder(&Line).SetColor(Value);
}

void TWordCellBorders::SetOutsideColorIndex(int Value) {
  for (auto& Line : FCell->Borders) TWordBorder(&Line).SetColorIndex(Value);
}

void TWordCellBorders::SetOutsideLineWidth(int Value) {
  for (auto& Line : FCell->Borders) TWordBorder(&Line).SetLineWidth(Value);
}

// ---- paragraphs

std::vector<TWordParagraph*> TWordParagraphs::Items() const {
  std::vector<TWordParagraph*> Result;
  for (auto* Cell : FCells)
    for (auto& P : Cell->Paragraphs) Result.push_back(&P);
  if (FPick == pkAll || Result.empty()) return Result;
  return {FPick == pkFirst ? Result.front() : Result.back()};
}

int TWordParagraphs::GetAlignment() const {
  auto List = Items();
  return List.empty() ? 0 : List.front()->Alignment;
}

void TWordParagraphs::SetAlignment(int Value) {
  for (auto* P : Items()) P->Alignment = Value;
}

// ---- find and replace

bool TWordFind::Execute(const AnsiString& FindText, const Variant&, const Variant&, const Variant&, const Variant&,
                        const Variant&, const Variant&, const Variant&, const Variant&, const AnsiString& ReplaceWith,
                        const Variant& Replace) {
  FDoc->CheckOpen();
  WideString Pattern = AnsiToWide(FindText);
  if (Pattern.empty()) return false;
  // "^p" in the replacement is a paragraph mark.
  std::vector<WideString> Pieces = Split(AnsiToWide(ReplaceWith), u"^p");
  bool Found = false;
  auto ReplaceIn = [&](std::vector<TWordParagraph>& Paragraphs) {
    std::vector<TWordParagraph> Result;
    for (const TWordParagraph& P : Paragraphs) {
      std::vector<WideString> Parts = Split(P.Text, Pattern);
      Found = Found || Parts.size() > 1;
      if (Replace.AsInteger() == 0 || Parts.size() == 1) {
        Result.push_back(P);
        continue;
      }
      TWordParagraph Current = P;
      Current.Text = Parts[0];
      for (size_t I = 1; I < Parts.size(); ++I) {
        Current.Text += Pieces[0];
        for (size_t K = 1; K < Pieces.size(); ++K) {
          Result.push_back(Current);
          Current = TWordParagraph{Pieces[K], P.Alignment};
        }
        Current.Text += Parts[I];
      }
      Result.push_back(Current);
    }
    Paragraphs = std::move(Result);
  };
  if (auto& Table = FDoc->Table())
    for (auto& Cell : Table->Cells) ReplaceIn(Cell.Paragraphs);
  return Found;
}

// ---- ranges

std::vector<TWordCellData*> TWordRange::CoveredCells() {
  std::vector<TWordCellData*> Result;
  auto& Table = FDoc->Table();
  if (!Table) return Result;
  if (FWhole) {
    for (auto& Cell : Table->Cells) Result.push_back(&Cell);
  } else if (!FCells.empty()) {
    for (auto [Row, Col] : FCells) Result.push_back(&Table->At(Row, Col));
  } else {
    for (int Row = 1; Row <= Table->Rows; ++Row)
      for (int Col = 1; Col <= Table->Cols; ++Col) {
        int Start = FDoc->CellStart(Row, Col);
        if (FStart >= Start && FStart < Start + FDoc->CellLength(Row, Col)) Result.push_back(&Table->At(Row, Col));
      }
  }
  return Result;
}

void TWordRange::SetText(const WideString& Value) {
  FDoc->CheckOpen();
  if (FWhole) {
    FDoc->Text() = Value;
    FDoc->Table().reset();
    return;
  }
  for (auto* Cell : CoveredCells()) SetCellText(*Cell, Value);
}

TWordFont TWordRange::Font() {
  FDoc->CheckOpen();
  if (FWhole) return TWordFont({&FDoc->DefaultFont()});
  std::vector<TWordFontData*> Fonts;
  for (auto* Cell : CoveredCells()) Fonts.push_back(&Cell->Font);
  return TWordFont(Fonts);
}

TWordShading TWordRange::Shading() {
  FDoc->CheckOpen();
  std::vector<std::optional<int>*> Colors, Indexes;
  for (auto* Cell : CoveredCells())
    Colors.push_back(&Cell->BackgroundPatternColor), Indexes.push_back(&Cell->BackgroundPatternColorIndex);
  return TWordShading(Colors, Indexes);
}

TWordParagraphs TWordRange::Paragraphs() {
  FDoc->CheckOpen();
  return TWordParagraphs(CoveredCells());
}

TWordTable TWordRange::ConvertToTable(int Separator, int Rows, int Cols) {
  FDoc->CheckOpen();
  if (Separator != 1 || Rows < 1 || Cols < 1 || !FWhole) RaiseOleError("The table could not be made");
  std::vector<WideString> Lines = Split(FDoc->Text(), u"\r\n");
  if (!Lines.empty() && Lines.back().empty()) Lines.pop_back();
  if (static_cast<int>(Lines.size()) != Rows) RaiseOleError("The number of rows does not match the text");
  TWordTableData Table;
  Table.Rows = Rows, Table.Cols = Cols;
  Table.Cells.resize(static_cast<size_t>(Rows) * Cols);
  Table.ColumnWidths.assign(Cols, 451.0f / Cols);
  for (int R = 1; R <= Rows; ++R) {
    std::vector<WideString> Fields = Split(Lines[R - 1], u"\t");
    // Surplus fields stay in the last cell, with their tabs.
    for (size_t F = Cols; F < Fields.size(); ++F) Fields[Cols - 1] += u"\t" + Fields[F];
    for (int C = 1; C <= Cols && C <= static_cast<int>(Fields.size()); ++C) SetCellText(Table.At(R, C), Fields[C - 1]);
  }
  FDoc->Text().clear();
  FDoc->Table() = std::move(Table);
  return TWordTable(FDoc);
}

int TWordRange::Start() const {
  if (FWhole) return 0;
  if (FCells.empty()) return FStart;
  return FDoc->CellStart(FCells.front().first, FCells.front().second);
}

int TWordRange::End() const {
  if (FWhole) return FDoc->StoryLength();
  if (FCells.empty()) return FEnd;
  auto [Row, Col] = FCells.back();
  return FDoc->CellStart(Row, Col) + FDoc->CellLength(Row, Col);
}

void TWordRange::InsertParagraphBefore() {
  auto Cells = CoveredCells();
  if (Cells.empty()) RaiseOleError("This command is not available");
  Cells.front()->Paragraphs.insert(Cells.front()->Paragraphs.begin(), TWordParagraph{});
}

void TWordRange::InsertParagraphAfter() {
  auto Cells = CoveredCells();
  if (Cells.empty()) RaiseOleError("This command is not available");
  Cells.back()->Paragraphs.push_back(TWordParagraph{});
}

void TWordRange::Copy() {
  auto& Table = FDoc->Table();
  if (!Table) RaiseOleError("This command is not available");
  WideString Text;
  for (int R = 1; R <= Table->Rows; ++R)
    for (int C = 1; C <= Table->Cols; ++C) {
      const auto& Paragraphs = Table->At(R, C).Paragraphs;
      for (size_t P = 0; P < Paragraphs.size(); ++P) Text += (P ? u"\r" : u"") + Paragraphs[P].Text;
      Text += C < Table->Cols ? u"\t" : u"\r\n";
    }
  Clipboard()->SetAsText(WideToAnsi(Text));
}

// ---- cells, columns, table

void TWordCell::SetVerticalAlignment(int Value) { FDoc->Table()->At(FRow, FCol).VerticalAlignment = Value; }

TWordCellBorders TWordCell::Borders() { return TWordCellBorders(&FDoc->Table()->At(FRow, FCol)); }

void TWordCell::Merge(const TWordCell& Other) {
  TWordTableData& Table = *FDoc->Table();
  if (Other.FRow < FRow || Other.FCol < FCol) RaiseOleError("Cells could not be merged");
  for (int R = FRow; R <= Other.FRow; ++R)
    for (int C = FCol; C <= Other.FCol; ++C)
      if (Table.At(R, C).MergedAway ||
          ((R != FRow || C != FCol) && (Table.At(R, C).ColSpan > 1 || Table.At(R, C).RowSpan > 1)))
        RaiseOleError("Cells could not be merged");
  TWordCellData& First = Table.At(FRow, FCol);
  for (int R = FRow; R <= Other.FRow; ++R)
    for (int C = FCol; C <= Other.FCol; ++C) {
      if (R == FRow && C == FCol) continue;
      TWordCellData& Covered = Table.At(R, C);
      // Word keeps the text of every non-empty cell, each as paragraphs of the merged cell.
      if (!IsEmptyCell(Covered)) {
        if (IsEmptyCell(First)) First.Paragraphs.clear();
        First.Paragraphs.insert(First.Paragraphs.end(), Covered.Paragraphs.begin(), Covered.Paragraphs.end());
      }
      Covered.Paragraphs.assign(1, TWordParagraph{});
      Covered.MergedAway = true;
    }
  First.ColSpan = Other.FCol - FCol + 1;
  First.RowSpan = Other.FRow - FRow + 1;
}

void TWordColumn::SetWidth(const Variant& Points) {
  FDoc->Table()->ColumnWidths[FCol - 1] = static_cast<float>(Points.AsDouble());
}

TWordCells TWordColumn::Cells() const {
  std::vector<TWordCellData*> Cells;
  for (int R = 1; R <= FDoc->Table()->Rows; ++R) Cells.push_back(&FDoc->Table()->At(R, FCol));
  return TWordCells(Cells);
}

void TWordColumn::Select() {
  std::vector<std::pair<int, int>> Cells;
  for (int R = 1; R <= FDoc->Table()->Rows; ++R) Cells.emplace_back(R, FCol);
  FDoc->Application()->Selection().Select(TWordRange(FDoc, Cells));
}

void TWordColumns::SetWidth(const Variant& Points) {
  FDoc->CheckOpen();
  if (!FDoc->Table()) NoSuchMember();
  for (float& Width : FDoc->Table()->ColumnWidths) Width = static_cast<float>(Points.AsDouble());
}

TWordColumn TWordColumns::Item(int Index) {
  if (!FDoc->Table() || Index < 1 || Index > FDoc->Table()->Cols) NoSuchMember();
  return TWordColumn(FDoc, Index);
}

TWordCell TWordTable::Cell(int Row, int Col) {
  FDoc->CheckOpen();
  auto& Table = FDoc->Table();
  if (!Table || Row < 1 || Row > Table->Rows || Col < 1 || Col > Table->Cols || Table->At(Row, Col).MergedAway)
    NoSuchMember();
  return TWordCell(FDoc, Row, Col);
}

TWordRange TWordTable::Range() const {
  std::vector<std::pair<int, int>> Cells;
  for (int R = 1; R <= FDoc->Table()->Rows; ++R)
    for (int C = 1; C <= FDoc->Table()->Cols; ++C) Cells.emplace_back(R, C);
  return TWordRange(FDoc, Cells);
}

TWordTableBorders TWordTable::Borders() { return TWordTableBorders(&*FDoc->Table()); }

// ---- form fields, selection, application

TWordFormField TWordFormFields::Add(const TWordRange& At, int Type) {
  FDoc->CheckOpen();
  TWordParagraph* Paragraph = FDoc->ParagraphAt(At.Start());
  if (Type != 71 || !Paragraph) RaiseOleError("This command is not available");
  Paragraph->CheckBox = false;
  return TWordFormField(Paragraph);
}

TWordInlineShape TWordInlineShapes::AddPicture(const AnsiString& FileName, const Variant&, const Variant&,
                                               const TWordRange& Range) {
  FDoc->CheckOpen();
  std::ifstream File(FileName, std::ios::binary);
  std::string Bytes((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
  if (Bytes.empty()) RaiseOleError("The picture could not be read: " + FileName);
  size_t Offset = 0;
  TWordParagraph* Paragraph = FDoc->ParagraphAt(Range.Start(), &Offset);
  if (!Paragraph) RaiseOleError("This command is not available");
  if (!Range.CellList().empty()) Offset = 0;
  Paragraph->Pictures.push_back(TWordInlinePicture{Offset, std::move(Bytes)});
  return TWordInlineShape(&Paragraph->Pictures.back());
}

void TWordSelection::HomeKey(int, int) { FRange = TWordRange(FDoc, 0, 0); }

TWordSelection& TWordApplication::Selection() {
  if (!FSelection) FSelection = std::make_unique<TWordSelection>(FDoc);
  return *FSelection;
}

AnsiString TWordApplication::GetVersion() const { return ServerVersion(); }

void TWordApplication::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  if (!Value || FDoc->GetClosed()) return;
  AnsiString Shown =
      WideToAnsi(QDir::temp()
                     .filePath("Document" + QString::number(reinterpret_cast<quintptr>(FDoc), 16) + ".docx")
                     .toStdU16String());
  WriteDocxFile(*FDoc, Shown);
  OpenDocumentFile(Shown);
}

// ---- document

TWordDocument::TWordDocument() : FApplication(this) {
  FFont.Name = "Times New Roman";
  FFont.Size = 12;
}

void TWordDocument::SetServerVersion(const AnsiString& Version) { ServerVersion() = Version; }

void TWordDocument::CheckOpen() const {
  if (FClosed) throw EOleSysError("The object invoked has disconnected from its clients.", 0x80010108u);
}

TWordRange TWordDocument::Range(int Start, int End) {
  CheckOpen();
  if (Start < 0 || End < Start || End > StoryLength()) RaiseOleError("Value out of range");
  return TWordRange(this, Start, End);
}

int TWordDocument::CellLength(int Row, int Col) const {
  int Length = 0;
  for (auto& P : FTable->At(Row, Col).Paragraphs) Length += P.Length();
  return Length;
}

int TWordDocument::CellStart(int Row, int Col) const {
  int Position = 0;
  for (int R = 1; R <= FTable->Rows; ++R) {
    for (int C = 1; C <= FTable->Cols; ++C) {
      if (R == Row && C == Col) return Position;
      Position += CellLength(R, C);
    }
    ++Position;  // the end-of-row mark
  }
  return Position;
}

int TWordDocument::StoryLength() const {
  if (!FTable) return static_cast<int>(FText.size()) + 1;
  return CellStart(FTable->Rows + 1, 1) + 1;  // the paragraph after the table
}

TWordParagraph* TWordDocument::ParagraphAt(int Position, size_t* TextOffset) {
  if (!FTable) return nullptr;
  for (int R = 1; R <= FTable->Rows; ++R)
    for (int C = 1; C <= FTable->Cols; ++C) {
      int At = CellStart(R, C);
      for (auto& P : FTable->At(R, C).Paragraphs) {
        if (Position >= At && Position < At + P.Length()) {
          if (TextOffset) *TextOffset = std::clamp<size_t>(Position - At - (P.CheckBox ? 1 : 0), 0, P.Text.size());
          return &P;
        }
        At += P.Length();
      }
    }
  return nullptr;
}

void TWordDocument::SaveAs(const WideString& FileName, const Variant&) {
  CheckOpen();
  WriteDocxFile(*this, WideToAnsi(FileName));
  FFullName = WideToAnsi(FileName);
}

void TWordDocument::Close(const Variant& SaveChanges, const Variant&, const Variant&) {
  CheckOpen();
  bool Save = IsEmptyParam(SaveChanges) ? !FFullName.empty() : SaveChanges.AsInteger() != 0;
  if (Save && !FFullName.empty()) WriteDocxFile(*this, FFullName);
  FClosed = true;
}
