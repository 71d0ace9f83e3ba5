#include "platform/graphics/TextLayout.h"

#include <algorithm>

#include "platform/graphics/DrawText.h"
#include "platform/graphics/FontWidths.h"

namespace {
const QString Ellipsis = QStringLiteral("...");
constexpr int TabStopChars = 8;

// A line of text before wrapping, with the prefix characters already taken out.
struct THardLine {
  QString Text;
  int Underline = -1;
};

THardLine StripPrefix(const QString& Line) {
  THardLine Result;
  for (qsizetype I = 0; I < Line.size(); ++I) {
    if (Line[I] != u'&') {
      Result.Text.append(Line[I]);
      continue;
    }
    if (++I >= Line.size()) break;  // a lone "&" at the end shows nothing
    if (Line[I] != u'&' && Result.Underline < 0) Result.Underline = static_cast<int>(Result.Text.size());
    Result.Text.append(Line[I]);
  }
  return Result;
}

// Tabs become spaces up to the next stop; stops lie every eight average character widths.
QString ExpandTabs(const QString& Line, const TFontWidths& Font) {
  const QFontMetrics& Metrics = Font.Metrics();
  const int Stop = std::max(1, Metrics.averageCharWidth() * TabStopChars);
  const int SpaceWidth = std::max(1, Metrics.horizontalAdvance(u' '));
  QString Result;
  for (QChar C : Line) {
    if (C != u'\t') {
      Result.append(C);
      continue;
    }
    const int Width = Font.Width(Result);
    const int Next = (Width / Stop + 1) * Stop;
    Result.append(QString((Next - Width + SpaceWidth - 1) / SpaceWidth, u' '));
  }
  return Result;
}

// Calls Visit with each hard line of Text: the pieces between CR LF, LF or CR.
template <class Visit>
void ForEachHardLine(QStringView Text, Visit VisitLine) {
  qsizetype Start = 0;
  for (qsizetype I = 0; I < Text.size(); ++I) {
    if (Text[I] != u'\r' && Text[I] != u'\n') continue;
    VisitLine(Text.mid(Start, I - Start));
    if (Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
    Start = I + 1;
  }
  VisitLine(Text.mid(Start));
}

std::vector<QString> SplitHardLines(const QString& Text, uint32_t Flags) {
  if (Flags & DT_SINGLELINE) {
    QString Line = Text;
    Line.remove(u'\r').remove(u'\n');
    return {Line};
  }
  std::vector<QString> Lines;
  ForEachHardLine(Text, [&](QStringView Line) { Lines.push_back(Line.toString()); });
  return Lines;
}

// The width of the piece without the blanks at its end.
int TrimmedWidth(QStringView Line, qsizetype Start, qsizetype Length, const TLineWidths& Widths) {
  while (Length > 0 && Line[Start + Length - 1] == u' ') --Length;
  return Widths.Width(Start, Length);
}

// The ends of the words of a line. A word broken over several lines is scanned once: its end is
// remembered for the pieces that follow.
class TWordEnds {
 public:
  explicit TWordEnds(QStringView Line) : FLine(Line) {}
  // The end of the run of non-blanks that Position lies in.
  qsizetype EndFrom(qsizetype Position) {
    if (Position < FScannedFrom || Position >= FEnd) {
      FScannedFrom = FEnd = Position;
      while (FEnd < FLine.size() && FLine[FEnd] != u' ') ++FEnd;
    }
    return FEnd;
  }

 private:
  QStringView FLine;
  qsizetype FScannedFrom = 0;
  qsizetype FEnd = 0;
};

// The end of the first piece of Line from Start that fits Width: whole words, or with the edit
// control behaviour as many characters of a too wide first word as fit (at least one).
qsizetype WrapEnd(QStringView Line, qsizetype Start, int Width, bool BreakWords, const TLineWidths& Widths,
                  TWordEnds& WordEnds) {
  qsizetype Fit = -1;
  qsizetype End = Start;
  while (End < Line.size()) {
    qsizetype Next = End;
    while (Next < Line.size() && Line[Next] == u' ') ++Next;
    Next = WordEnds.EndFrom(Next);
    if (TrimmedWidth(Line, Start, Next - Start, Widths) > Width) {
      if (Fit >= 0) return Fit;
      if (!BreakWords) return Next;
      qsizetype Chars = 1;
      while (Start + Chars < Next && Widths.Width(Start, Chars + 1) <= Width) ++Chars;
      return Start + Chars;
    }
    Fit = End = Next;
  }
  return Line.size();
}

// Calls Piece(Start, End) for each line a non-empty hard line wraps into; the blanks between two
// pieces belong to neither.
template <class VisitPiece>
void ForEachWrappedPiece(QStringView Line, int Width, bool BreakWords, const TLineWidths& Widths, VisitPiece Piece) {
  TWordEnds wordEnds(Line);
  qsizetype Start = 0;
  while (Start < Line.size()) {
    const qsizetype End = WrapEnd(Line, Start, Width, BreakWords, Widths, wordEnds);
    Piece(Start, End);
    Start = End;
    while (Start < Line.size() && Line[Start] == u' ') ++Start;
  }
}

void WrapLine(std::vector<TTextLine>& Lines, const THardLine& Line, uint32_t Flags, int Width,
              const TFontWidths& Font) {
  const TLineWidths Widths(Font, Line.Text);
  if (!(Flags & DT_WORDBREAK) || Line.Text.isEmpty()) {
    Lines.push_back(TTextLine{Line.Text, Widths.Width(0, Line.Text.size()), Line.Underline});
    return;
  }
  ForEachWrappedPiece(Line.Text, Width, Flags & DT_EDITCONTROL, Widths, [&](qsizetype Start, qsizetype End) {
    const int Underline =
        Line.Underline >= Start && Line.Underline < End ? static_cast<int>(Line.Underline - Start) : -1;
    Lines.push_back(
        TTextLine{Line.Text.mid(Start, End - Start), TrimmedWidth(Line.Text, Start, End - Start, Widths), Underline});
  });
}

// The longest beginning of the line (Keep characters) that fits Width with Tail after it; 0 when
// none does.
qsizetype KeptBeforeTail(const TTextLine& Line, qsizetype Keep, const QString& Tail, int Width,
                         const TFontWidths& Font) {
  const TLineWidths Widths(Font, Line.Text);
  while (Keep > 0 && Widths.WidthWith(0, Keep, Tail) > Width) --Keep;
  return Keep;
}

// Cuts the end of the line so that it and "..." fit Width.
void EndEllipsis(TTextLine& Line, int Width, const TFontWidths& Font) {
  const qsizetype Keep = KeptBeforeTail(Line, Line.Text.size(), Ellipsis, Width, Font);
  Line.Text = Line.Text.left(Keep) + Ellipsis;
  Line.Width = Font.Width(Line.Text);
  if (Line.Underline >= Keep) Line.Underline = -1;
}

// Keeps the last part of a path and as much of its beginning as fits: "C:\Races\...\2024.db".
void PathEllipsis(TTextLine& Line, int Width, const TFontWidths& Font) {
  const qsizetype Separator = std::max(Line.Text.lastIndexOf(u'\\'), Line.Text.lastIndexOf(u'/'));
  if (Separator < 0) {
    EndEllipsis(Line, Width, Font);
    return;
  }
  const QString Last = Line.Text.mid(Separator);
  const qsizetype Keep = KeptBeforeTail(Line, Separator, Ellipsis + Last, Width, Font);
  Line.Text = Line.Text.left(Keep) + Ellipsis + Last;
  Line.Width = Font.Width(Line.Text);
  if (Line.Underline >= Keep) Line.Underline = -1;
}

uint32_t EffectiveFlags(uint32_t Flags) {
  // One line, whatever else is asked.
  return Flags & DT_SINGLELINE ? Flags & ~(DT_WORDBREAK | DT_EDITCONTROL) : Flags;
}

// The edit-control behaviour keeps only the lines that fit whole (at least one); with an ellipsis
// flag the last line kept shows that more text follows.
void DropPartialLines(std::vector<TTextLine>& Lines, uint32_t Flags, const TTextBox& Box, const TFontWidths& Font) {
  const size_t Whole = static_cast<size_t>(std::max(1, Box.Height / std::max(1, Font.Metrics().height())));
  if (Lines.size() <= Whole) return;
  Lines.resize(Whole);
  if (Flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    EndEllipsis(Lines.back(), Box.Width, Font);
  }
}
}  // namespace

std::vector<TTextLine> LayoutText(const QString& Text, uint32_t Flags, const TTextBox& Box, const TFontWidths& Font,
                                  bool Measuring) {
  Flags = EffectiveFlags(Flags);
  std::vector<TTextLine> Lines;
  for (const QString& Hard : SplitHardLines(Text, Flags)) {
    THardLine Line = Flags & DT_NOPREFIX ? THardLine{Hard, -1} : StripPrefix(Hard);
    if (Flags & DT_EXPANDTABS) Line.Text = ExpandTabs(Line.Text, Font);
    WrapLine(Lines, Line, Flags, Box.Width, Font);
  }
  if (Measuring) return Lines;
  if ((Flags & DT_EDITCONTROL) && (Flags & DT_WORDBREAK)) {
    DropPartialLines(Lines, Flags, Box, Font);
  }
  for (TTextLine& Line : Lines) {
    if (Line.Width <= Box.Width) continue;
    if (Flags & DT_PATH_ELLIPSIS) {
      PathEllipsis(Line, Box.Width, Font);
    } else if (Flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
      EndEllipsis(Line, Box.Width, Font);
    }
  }
  return Lines;
}

int CountTextLines(QStringView Text, uint32_t Flags, int Width, const TFontWidths& Font) {
  Flags = EffectiveFlags(Flags);
  if (Flags & DT_SINGLELINE) return 1;
  int Count = 0;
  ForEachHardLine(Text, [&](QStringView Line) {
    if (!(Flags & DT_WORDBREAK) || Line.isEmpty()) {
      ++Count;
      return;
    }
    ForEachWrappedPiece(Line, Width, Flags & DT_EDITCONTROL, TLineWidths(Font, Line),
                        [&](qsizetype, qsizetype) { ++Count; });
  });
  return Count;
}
