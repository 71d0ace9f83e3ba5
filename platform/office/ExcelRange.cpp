#include "platform/office/ExcelRange.h"

#include <QClipboard>
#include <QGuiApplication>
#include <set>

#include "platform/office/ExcelAddress.h"
#include "platform/office/ExcelApplication.h"
#include "platform/office/ExcelShownText.h"
#include "platform/office/OleError.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"
#include "platform/system/VariantOps.h"

namespace {
// Areas walked position by position stay below this, so that a stray whole-sheet call fails
// instead of filling memory.
constexpr long long MaxWalkedPositions = 4'000'000;

bool SameAnswer(const Variant& A, const Variant& B) {
  if (A.Type() != B.Type()) return false;
  return A.Type() == varEmpty || A.Type() == varNull || A == B;
}

// Gathers answers; the first disagreement turns the result into Null.
struct TAnswer {
  Variant Value;
  bool Any = false;
  bool Mixed = false;
  void Add(const Variant& V) {
    if (Mixed) return;
    if (!Any) {
      Value = V;
      Any = true;
    } else if (!SameAnswer(Value, V)) {
      Mixed = true;
      Value = Variant::Null();
    }
  }
};

void CheckWalkable(const TExcelRange& R) {
  long long Count = static_cast<long long>(R.RowsCount()) * R.ColumnsCount();
  if (Count > MaxWalkedPositions) RaiseOleError("The range is too large for this operation");
}

// A date serial counts the non-existent 29 February 1900, so dates before March 1900 are one less.
double DateToSerial(double Date) { return Date < 61 ? Date - 1 : Date; }
Variant SheetDate(const Variant& Date) { return Variant::FromDateTime(DateToSerial(Date.AsDateTime())); }

Variant TextEntry(const WideString& Text, WideString& Formula) {
  if (!Text.empty() && Text[0] == u'\'') return Variant(Text.substr(1));
  if (!Text.empty() && Text[0] == u'=') {
    Formula = Text;
    return Variant();
  }
  double Number;
  if (!Text.empty() && TryStrToFloat(Text, Number)) return Variant(Number);
  return Text.empty() ? Variant() : Variant(Text);
}
}  // namespace

TExcelRange::TExcelRange(TExcelWorksheet* ASheet, int ARow1, int ACol1, int ARow2, int ACol2)
    : FSheet(ASheet), FRow1(ARow1), FCol1(ACol1), FRow2(ARow2), FCol2(ACol2) {
  if (FRow1 > FRow2) std::swap(FRow1, FRow2);
  if (FCol1 > FCol2) std::swap(FCol1, FCol2);
  if (FRow1 < 1 || FCol1 < 1 || FRow2 > xl::MaxRows || FCol2 > xl::MaxCols)
    RaiseOleError("The range lies outside the sheet");
}

TExcelSheetData& TExcelRange::Data() const { return FSheet->Data(); }

TExcelFont TExcelRange::Font() const { return TExcelFont(*this); }
TExcelInterior TExcelRange::Interior() const { return TExcelInterior(*this); }
TExcelBorders TExcelRange::Borders(int Index) const { return TExcelBorders(*this, Index); }

Variant TExcelRange::CollectStyle(const std::function<Variant(const TExcelStyle&)>& Read) const {
  TExcelSheetData& D = Data();
  TAnswer Answer;
  if (WholeColumns()) {
    if (WholeRows()) Answer.Add(Read(D.DefaultStyle));
    for (int C = FCol1; C <= FCol2 && !WholeRows(); ++C) {
      auto Column = D.Columns.find(C);
      Answer.Add(Read(Column != D.Columns.end() && Column->second.HasStyle ? Column->second.Style : D.DefaultStyle));
    }
    for (auto& [Key, Column] : D.Columns)
      if (WholeRows() && Column.HasStyle) Answer.Add(Read(Column.Style));
    for (auto& [Key, Cell] : D.Cells)
      if (Key.second >= FCol1 && Key.second <= FCol2) Answer.Add(Read(Cell.Style));
    return Answer.Value;
  }
  CheckWalkable(*this);
  for (int R = FRow1; R <= FRow2 && !Answer.Mixed; ++R)
    for (int C = FCol1; C <= FCol2 && !Answer.Mixed; ++C) Answer.Add(Read(D.EffectiveStyle(R, C)));
  return Answer.Value;
}

void TExcelRange::ApplyStyle(const std::function<void(TExcelStyle&)>& Change) const {
  TExcelSheetData& D = Data();
  if (WholeColumns() || WholeRows()) {
    if (WholeColumns() && WholeRows()) {
      Change(D.DefaultStyle);
      for (auto& [Key, Column] : D.Columns)
        if (Column.HasStyle) Change(Column.Style);
    } else if (WholeColumns()) {
      for (int C = FCol1; C <= FCol2; ++C) {
        TExcelColumnInfo& Column = D.Columns[C];
        if (!Column.HasStyle) Column.Style = D.DefaultStyle;
        Column.HasStyle = true;
        Change(Column.Style);
      }
    }
    for (auto& [Key, Cell] : D.Cells)
      if (Key.first >= FRow1 && Key.first <= FRow2 && Key.second >= FCol1 && Key.second <= FCol2) Change(Cell.Style);
    return;
  }
  CheckWalkable(*this);
  for (int R = FRow1; R <= FRow2; ++R)
    for (int C = FCol1; C <= FCol2; ++C) Change(D.CellAt(R, C).Style);
}

// ---- content

Variant TExcelRange::GetValue() const {
  auto ValueAt = [this](int R, int C) {
    const TExcelCell* Cell = Data().FindCell(R, C);
    return Cell ? Cell->Value : Variant();
  };
  if (FRow1 == FRow2 && FCol1 == FCol2) return ValueAt(FRow1, FCol1);
  CheckWalkable(*this);
  Variant Result = VarArrayCreate(0, RowsCount() * ColumnsCount() - 1);
  for (int R = FRow1; R <= FRow2; ++R)
    for (int C = FCol1; C <= FCol2; ++C) Result.PutElement(ValueAt(R, C), (R - FRow1) * ColumnsCount() + C - FCol1);
  return Result;
}

void TExcelRange::SetValue(const Variant& Value) {
  CheckWalkable(*this);
  for (int R = FRow1; R <= FRow2; ++R)
    for (int C = FCol1; C <= FCol2; ++C) {
      TExcelCell& Cell = Data().CellAt(R, C);
      Cell.Formula.clear();
      if (Value.Type() == varOleStr || Value.Type() == varString)
        Cell.Value = TextEntry(Value.AsWideString(), Cell.Formula);
      else if (Value.Type() == varDate) {
        Cell.Value = SheetDate(Value);
        if (Cell.Style.NumberFormat == u"General") Cell.Style.NumberFormat = u"m/d/yyyy";
      } else
        Cell.Value = Value;
    }
}

Variant TExcelRange::GetFormula() const {
  auto FormulaAt = [this](int R, int C) {
    const TExcelCell* Cell = Data().FindCell(R, C);
    if (!Cell) return Variant(WideString());
    if (!Cell->Formula.empty()) return Variant(Cell->Formula);
    if (Cell->Value.Type() == varError) return Variant(ExcelErrorText(Cell->Value.ErrorCode()));
    return Variant(VarIsEmpty(Cell->Value) ? WideString() : Cell->Value.AsWideString());
  };
  if (FRow1 == FRow2 && FCol1 == FCol2) return FormulaAt(FRow1, FCol1);
  CheckWalkable(*this);
  Variant Result = VarArrayCreate(0, RowsCount() * ColumnsCount() - 1);
  for (int R = FRow1; R <= FRow2; ++R)
    for (int C = FCol1; C <= FCol2; ++C) Result.PutElement(FormulaAt(R, C), (R - FRow1) * ColumnsCount() + C - FCol1);
  return Result;
}

void TExcelRange::SetFormula(const WideString& Value, const Variant& Result) {
  if (Value.empty() || Value[0] != u'=') return SetValue(Variant(Value));
  CheckWalkable(*this);
  for (int R = FRow1; R <= FRow2; ++R)
    for (int C = FCol1; C <= FCol2; ++C) {
      TExcelCell& Cell = Data().CellAt(R, C);
      Cell.Formula = Value;
      Cell.Value = Result.Type() == varDate ? SheetDate(Result) : Result;
    }
}

WideString TExcelRange::GetText() const {
  const TExcelCell* Cell = Data().FindCell(FRow1, FCol1);
  return Cell ? ExcelShownText(Cell->Value, Cell->Style.NumberFormat) : WideString();
}

Variant TExcelRange::GetNumberFormat() const {
  return CollectStyle([](const TExcelStyle& S) { return Variant(S.NumberFormat); });
}

void TExcelRange::SetNumberFormat(const WideString& Value) {
  ApplyStyle([&](TExcelStyle& S) { S.NumberFormat = Value; });
}

void TExcelRange::AddComment(const WideString& Text) {
  TExcelCell& Cell = Data().CellAt(FRow1, FCol1);
  if (Cell.HasComment) RaiseOleError("The cell already has a comment");
  Cell.HasComment = true;
  Cell.Comment = Text;
}

bool TExcelRange::GetComment(WideString& Text) const {
  const TExcelCell* Cell = Data().FindCell(FRow1, FCol1);
  if (!Cell || !Cell->HasComment) return false;
  Text = Cell->Comment;
  return true;
}

// ---- format

Variant TExcelRange::GetHorizontalAlignment() const {
  return CollectStyle([](const TExcelStyle& S) { return Variant(S.HorizontalAlignment); });
}
void TExcelRange::SetHorizontalAlignment(int Value) {
  ApplyStyle([&](TExcelStyle& S) { S.HorizontalAlignment = Value; });
}
Variant TExcelRange::GetVerticalAlignment() const {
  return CollectStyle([](const TExcelStyle& S) { return Variant(S.VerticalAlignment); });
}
void TExcelRange::SetVerticalAlignment(int Value) {
  ApplyStyle([&](TExcelStyle& S) { S.VerticalAlignment = Value; });
}
Variant TExcelRange::GetWrapText() const {
  return CollectStyle([](const TExcelStyle& S) { return Variant(S.WrapText); });
}
void TExcelRange::SetWrapText(bool Value) {
  ApplyStyle([&](TExcelStyle& S) { S.WrapText = Value; });
}
void TExcelRange::SetShrinkToFit(bool Value) {
  ApplyStyle([&](TExcelStyle& S) { S.ShrinkToFit = Value; });
}

void TExcelRange::BorderAround(const Variant& LineStyle, const Variant& Weight, const Variant&, const Variant& Color) {
  int Style = IsEmptyParam(LineStyle) ? xl::Continuous : LineStyle.AsInteger();
  int W = IsEmptyParam(Weight) ? xl::Thin : Weight.AsInteger();
  int Rgb = IsEmptyParam(Color) ? 0 : Color.AsInteger();
  for (int Index = 7; Index <= 10; ++Index) {
    TExcelBorders Edge = Borders(Index);
    Edge.SetLineStyle(Style);
    Edge.SetWeight(W);
    Edge.SetColor(Rgb);
  }
}

// ---- merging

Variant TExcelRange::GetMergeCells() const {
  TAnswer Answer;
  if (WholeColumns() || WholeRows()) {
    for (const TExcelArea& Area : Data().Merges)
      if (Area.Col2 >= FCol1 && Area.Col1 <= FCol2 && Area.Row2 >= FRow1 && Area.Row1 <= FRow2) return Variant::Null();
    return Variant(false);
  }
  CheckWalkable(*this);
  for (int R = FRow1; R <= FRow2 && !Answer.Mixed; ++R)
    for (int C = FCol1; C <= FCol2 && !Answer.Mixed; ++C) Answer.Add(Variant(Data().MergeAreaOf(R, C) != nullptr));
  return Answer.Value;
}

void TExcelRange::Merge(bool) {
  TExcelSheetData& D = Data();
  TExcelArea Area{FRow1, FCol1, FRow2, FCol2};
  std::erase_if(D.Merges, [&](const TExcelArea& A) {
    return A.Col2 >= Area.Col1 && A.Col1 <= Area.Col2 && A.Row2 >= Area.Row1 && A.Row1 <= Area.Row2;
  });
  if (FRow1 == FRow2 && FCol1 == FCol2) return;
  D.Merges.push_back(Area);
  // Only the top-left cell keeps its content.
  for (auto& [Key, Cell] : D.Cells)
    if (Area.Contains(Key.first, Key.second) && Key != std::make_pair(FRow1, FCol1)) {
      Cell.Value = Variant();
      Cell.Formula.clear();
    }
}

TExcelRange TExcelRange::MergeArea() const {
  const TExcelArea* Area = Data().MergeAreaOf(FRow1, FCol1);
  return Area ? TExcelRange(FSheet, Area->Row1, Area->Col1, Area->Row2, Area->Col2)
              : TExcelRange(FSheet, FRow1, FCol1, FRow1, FCol1);
}

WideString TExcelRange::Address(bool RowAbsolute, bool ColumnAbsolute) const {
  auto Reference = [&](int R, int C) {
    WideString Text;
    if (!WholeRows() || WholeColumns()) Text += (ColumnAbsolute ? u"$" : u"") + ExcelColumnLetters(C);
    if (!WholeColumns()) Text += (RowAbsolute ? u"$" : u"") + AnsiToWide(std::to_string(R));
    return Text;
  };
  WideString First = Reference(FRow1, FCol1);
  if (FRow1 == FRow2 && FCol1 == FCol2) return First;
  return First + u":" + Reference(FRow2, FCol2);
}

// ---- sizes and places

Variant TExcelRange::GetColumnWidth() const {
  TAnswer Answer;
  for (int C = FCol1; C <= FCol2 && !Answer.Mixed; ++C)
    Answer.Add(Variant(Data().ColumnHidden(C) ? 0.0 : Data().ColumnWidthChars(C)));
  return Answer.Value;
}

void TExcelRange::SetColumnWidth(double Value) {
  if (Value < 0 || Value > xl::MaxColumnWidthChars) RaiseOleError("Unable to set the ColumnWidth property");
  for (int C = FCol1; C <= FCol2; ++C) Data().Columns[C].Width = Value;
}

double TExcelRange::GetWidth() const {
  double Sum = 0;
  for (int C = FCol1; C <= FCol2; ++C) Sum += Data().ShownColumnPoints(C);
  return Sum;
}

namespace {
// Hidden rows take no room.
double RowsHeight(const TExcelSheetData& D, int Row1, int Row2) {
  double Sum = (Row2 - Row1 + 1) * D.DefaultRowHeight;
  for (auto& [Row, Info] : D.Rows)
    if (Row >= Row1 && Row <= Row2) Sum += D.ShownRowPoints(Row) - D.DefaultRowHeight;
  return Sum;
}
}  // namespace

double TExcelRange::GetHeight() const { return RowsHeight(Data(), FRow1, FRow2); }

double TExcelRange::GetLeft() const { return Data().ColumnLeft(FCol1); }

double TExcelRange::GetTop() const { return Data().RowTop(FRow1); }

Variant TExcelRange::GetRowHeight() const {
  TAnswer Answer;
  int Explicit = 0;
  // A hidden row answers 0, as the server's does.
  for (auto& [Row, Info] : Data().Rows)
    if (Row >= FRow1 && Row <= FRow2 && (Info.Height >= 0 || Info.Hidden)) {
      Answer.Add(Variant(Data().ShownRowPoints(Row)));
      ++Explicit;
    }
  if (Explicit < RowsCount()) Answer.Add(Variant(Data().DefaultRowHeight));
  return Answer.Value;
}

void TExcelRange::SetRowHeight(double Value) {
  if (Value < 0 || Value > xl::MaxRowHeight) RaiseOleError("Unable to set the RowHeight property");
  TExcelSheetData& D = Data();
  if (FRow1 == 1 && FRow2 == xl::MaxRows) {
    D.DefaultRowHeight = Value;
    for (auto& [Row, Info] : D.Rows) Info.Height = -1;
    return;
  }
  CheckWalkable(TExcelRange(FSheet, FRow1, 1, FRow2, 1));
  for (int R = FRow1; R <= FRow2; ++R) D.Rows[R].Height = Value;
}

void TExcelRange::SetHidden(bool Value) {
  if (WholeColumns())
    for (int C = FCol1; C <= FCol2; ++C) Data().Columns[C].Hidden = Value;
  else if (WholeRows())
    for (int R = FRow1; R <= FRow2; ++R) Data().Rows[R].Hidden = Value;
  else
    RaiseOleError("Unable to set the Hidden property");
}

// ---- parts, structure, clipboard

TExcelRange TExcelRange::Columns(int Index) const {
  return TExcelRange(FSheet, FRow1, FCol1 + Index - 1, FRow2, FCol1 + Index - 1);
}
TExcelRange TExcelRange::Rows(int Index) const {
  return TExcelRange(FSheet, FRow1 + Index - 1, FCol1, FRow1 + Index - 1, FCol2);
}
TExcelRange TExcelRange::EntireRow() const { return TExcelRange(FSheet, FRow1, 1, FRow2, xl::MaxCols); }
TExcelRange TExcelRange::EntireColumn() const { return TExcelRange(FSheet, 1, FCol1, xl::MaxRows, FCol2); }

void TExcelRange::Delete() {
  TExcelSheetData& D = Data();
  bool ShiftLeft = WholeColumns() || (!WholeRows() && RowsCount() >= ColumnsCount());
  TExcelArea Area{FRow1, FCol1, FRow2, FCol2};
  std::map<std::pair<int, int>, TExcelCell> Moved;
  for (auto& [Key, Cell] : D.Cells) {
    auto [R, C] = Key;
    if (Area.Contains(R, C)) continue;
    if (ShiftLeft && R >= FRow1 && R <= FRow2 && C > FCol2) C -= ColumnsCount();
    if (!ShiftLeft && C >= FCol1 && C <= FCol2 && R > FRow2) R -= RowsCount();
    Moved.emplace(std::make_pair(R, C), std::move(Cell));
  }
  D.Cells = std::move(Moved);
  std::erase_if(D.Merges,
                [&](const TExcelArea& A) { return Area.Contains(A.Row1, A.Col1) && Area.Contains(A.Row2, A.Col2); });
  if (WholeColumns() && ShiftLeft) {
    std::map<int, TExcelColumnInfo> Columns;
    for (auto& [C, Info] : D.Columns)
      if (C < FCol1 || C > FCol2) Columns[C > FCol2 ? C - ColumnsCount() : C] = Info;
    D.Columns = std::move(Columns);
  } else if (WholeRows()) {
    std::map<int, TExcelRowInfo> Rows;
    for (auto& [R, Info] : D.Rows)
      if (R < FRow1 || R > FRow2) Rows[R > FRow2 ? R - RowsCount() : R] = Info;
    D.Rows = std::move(Rows);
  }
}

void TExcelRange::Select() {}

void TExcelRange::Copy() const {
  CheckWalkable(*this);
  QString Text;
  for (int R = FRow1; R <= FRow2; ++R) {
    for (int C = FCol1; C <= FCol2; ++C) {
      if (C > FCol1) Text += '\t';
      Text += QString::fromStdU16String(TExcelRange(FSheet, R, C, R, C).GetText());
    }
    Text += "\r\n";
  }
  if (QGuiApplication::instance()) QGuiApplication::clipboard()->setText(Text);
}

// ---- Font, Interior, Borders

TExcelFont::TExcelFont(const TExcelRange& ARange) : FRange(ARange) {}
Variant TExcelFont::GetName() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.FontName); });
}
void TExcelFont::SetName(const AnsiString& Value) {
  FRange.ApplyStyle([&](TExcelStyle& S) { S.FontName = Value; });
}
Variant TExcelFont::GetSize() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.FontSize); });
}
void TExcelFont::SetSize(double Value) {
  if (Value < 1 || Value > 409) RaiseOleError("Unable to set the Size property of the Font class");
  FRange.ApplyStyle([&](TExcelStyle& S) { S.FontSize = Value; });
}
Variant TExcelFont::GetColor() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.FontColor); });
}
void TExcelFont::SetColor(int Value) {
  FRange.ApplyStyle([&](TExcelStyle& S) { S.FontColor = Value & 0xFFFFFF; });
}
Variant TExcelFont::GetBold() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.Bold); });
}
void TExcelFont::SetBold(bool Value) {
  FRange.ApplyStyle([&](TExcelStyle& S) { S.Bold = Value; });
}
Variant TExcelFont::GetItalic() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.Italic); });
}
void TExcelFont::SetItalic(bool Value) {
  FRange.ApplyStyle([&](TExcelStyle& S) { S.Italic = Value; });
}
Variant TExcelFont::GetUnderline() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.Underline); });
}
void TExcelFont::SetUnderline(const Variant& Value) {
  int Style = Value.Type() == varBoolean ? (Value.AsBoolean() ? xl::UnderlineSingle : xl::None) : Value.AsInteger();
  FRange.ApplyStyle([&](TExcelStyle& S) { S.Underline = Style; });
}
Variant TExcelFont::GetStrikethrough() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.StrikeThrough); });
}
void TExcelFont::SetStrikethrough(bool Value) {
  FRange.ApplyStyle([&](TExcelStyle& S) { S.StrikeThrough = Value; });
}

TExcelInterior::TExcelInterior(const TExcelRange& ARange) : FRange(ARange) {}
Variant TExcelInterior::GetColor() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.FillColor < 0 ? 0xFFFFFF : S.FillColor); });
}
void TExcelInterior::SetColor(int Value) {
  FRange.ApplyStyle([&](TExcelStyle& S) { S.FillColor = Value & 0xFFFFFF; });
}
Variant TExcelInterior::GetColorIndex() const {
  return FRange.CollectStyle([](const TExcelStyle& S) { return Variant(S.FillColor < 0 ? xl::None : 1); });
}

TExcelBorders::TExcelBorders(const TExcelRange& ARange, int AIndex) : FRange(ARange), FIndex(AIndex) {
  if (FIndex != 0 && (FIndex < 7 || FIndex > 12)) RaiseOleError("Unable to get the Item property of the Borders class");
}

namespace {
struct TEdgePart {
  int Row1, Col1, Row2, Col2;
  TExcelEdge Edge;
};

// The cells and sides a border index stands for; inside lines touch both neighbours.
std::vector<TEdgePart> EdgeParts(const TExcelRange& R, int Index) {
  int R1 = R.Row1(), C1 = R.Col1(), R2 = R.Row2(), C2 = R.Col2();
  switch (Index) {
    case 7: return {{R1, C1, R2, C1, xeLeft}};
    case 8: return {{R1, C1, R1, C2, xeTop}};
    case 9: return {{R2, C1, R2, C2, xeBottom}};
    case 10: return {{R1, C2, R2, C2, xeRight}};
    case 11:
      if (C1 == C2) return {};
      return {{R1, C1, R2, C2 - 1, xeRight}, {R1, C1 + 1, R2, C2, xeLeft}};
    case 12:
      if (R1 == R2) return {};
      return {{R1, C1, R2 - 1, C2, xeBottom}, {R1 + 1, C1, R2, C2, xeTop}};
    default:
      return {{R1, C1, R2, C2, xeLeft}, {R1, C1, R2, C2, xeTop}, {R1, C1, R2, C2, xeBottom}, {R1, C1, R2, C2, xeRight}};
  }
}
}  // namespace

Variant TExcelBorders::Get(const std::function<Variant(const TExcelBorderLine&)>& Read) const {
  TAnswer Answer;
  for (const TEdgePart& Part : EdgeParts(FRange, FIndex)) {
    TExcelRange Area(FRange.GetSheet(), Part.Row1, Part.Col1, Part.Row2, Part.Col2);
    Answer.Add(Area.CollectStyle([&](const TExcelStyle& S) { return Read(S.Borders[Part.Edge]); }));
  }
  return Answer.Any ? Answer.Value : Read(TExcelBorderLine());
}

void TExcelBorders::Put(const std::function<void(TExcelBorderLine&)>& Change) const {
  for (const TEdgePart& Part : EdgeParts(FRange, FIndex)) {
    TExcelRange Area(FRange.GetSheet(), Part.Row1, Part.Col1, Part.Row2, Part.Col2);
    Area.ApplyStyle([&](TExcelStyle& S) { Change(S.Borders[Part.Edge]); });
  }
}

Variant TExcelBorders::GetLineStyle() const {
  return Get([](const TExcelBorderLine& L) { return Variant(L.Drawn() ? L.LineStyle : xl::None); });
}
void TExcelBorders::SetLineStyle(int Value) {
  Put([&](TExcelBorderLine& L) { L.LineStyle = Value; });
}
Variant TExcelBorders::GetWeight() const {
  return Get([](const TExcelBorderLine& L) { return Variant(L.Weight); });
}
void TExcelBorders::SetWeight(int Value) {
  Put([&](TExcelBorderLine& L) {
    L.Weight = Value;
    if (!L.Drawn()) L.LineStyle = xl::Continuous;
  });
}
Variant TExcelBorders::GetColor() const {
  return Get([](const TExcelBorderLine& L) { return Variant(L.Color); });
}
void TExcelBorders::SetColor(int Value) {
  Put([&](TExcelBorderLine& L) {
    L.Color = Value & 0xFFFFFF;
    if (L.LineStyle == 0) L.LineStyle = xl::Continuous;
  });
}
