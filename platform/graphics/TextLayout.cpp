#include "platform/graphics/TextLayout.h"

#include <algorithm>

#include "platform/graphics/DrawText.h"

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
QString ExpandTabs(const QString& Line, const QFontMetrics& Metrics) {
  const int Stop = std::max(1, Metrics.averageCharWidth() * TabStopChars);
  const int SpaceWidth = std::max(1, Metrics.horizontalAdvance(u' '));
  QString Result;
  for (QChar C : Line) {
    if (C != u'\t') {
      Result.append(C);
      continue;
    }
    const int Width = Metrics.horizontalAdvance(Result);
    const int Next = (Width / Stop + 1) * Stop;
    Result.append(QString((Next - Width + SpaceWidth - 1) / SpaceWidth, u' '));
  }
  return Result;
}

std::vector<QString> SplitHardLines(const QString& Text, uint32_t Flags) {
  if (Flags & DT_SINGLELINE) {
    QString Line = Text;
    Line.remove(u'\r').remove(u'\n');
    return {Line};
  }
  std::vector<QString> Lines;
  qsizetype Start = 0;
  for (qsizetype I = 0; I < Text.size(); ++I) {
    if (Text[I] != u'\r' && Text[I] != u'\n') continue;
    Lines.push_back(Text.mid(Start, I - Start));
    if (Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
    Start = I + 1;
  }
  Lines.push_back(Text.mid(Start));
  return Lines;
}

int TrimmedWidth(const QString& Text, const QFontMetrics& Metrics) {
  qsizetype End = Text.size();
  while (End > 0 && Text[End - 1] == u' ') --End;
  return Metrics.horizontalAdvance(Text.left(End));
}

// The end of the first piece of Line from Start that fits Width: whole words, or with the edit
// control behaviour as many characters of a too wide first word as fit (at least one).
qsizetype WrapEnd(const QString& Line, qsizetype Start, int Width, bool BreakWords, const QFontMetrics& Metrics) {
  qsizetype Fit = -1;
  qsizetype End = Start;
  while (End < Line.size()) {
    qsizetype Next = End;
    while (Next < Line.size() && Line[Next] == u' ') ++Next;
    while (Next < Line.size() && Line[Next] != u' ') ++Next;
    if (TrimmedWidth(Line.mid(Start, Next - Start), Metrics) > Width) {
      if (Fit >= 0) return Fit;
      if (!BreakWords) return Next;
      qsizetype Chars = 1;
      while (Start + Chars < Next && Metrics.horizontalAdvance(Line.mid(Start, Chars + 1)) <= Width) ++Chars;
      return Start + Chars;
    }
    Fit = End = Next;
  }
  return Line.size();
}

void WrapLine(std::vector<TTextLine>& Lines, const THardLine& Line, uint32_t Flags, int Width,
              const QFontMetrics& Metrics) {
  if (!(Flags & DT_WORDBREAK) || Line.Text.isEmpty()) {
    Lines.push_back(TTextLine{Line.Text, Metrics.horizontalAdvance(Line.Text), Line.Underline});
    return;
  }
  qsizetype Start = 0;
  while (Start < Line.Text.size()) {
    const qsizetype End = WrapEnd(Line.Text, Start, Width, Flags & DT_EDITCONTROL, Metrics);
    const QString Piece = Line.Text.mid(Start, End - Start);
    const int Underline = Line.Underline >= Start && Line.Underline < End ? static_cast<int>(Line.Underline - Start) : -1;
    Lines.push_back(TTextLine{Piece, TrimmedWidth(Piece, Metrics), Underline});
    Start = End;
    while (Start < Line.Text.size() && Line.Text[Start] == u' ') ++Start;
  }
}

// Cuts the end of the line so that it and "..." fit Width.
void EndEllipsis(TTextLine& Line, int Width, const QFontMetrics& Metrics) {
  qsizetype Keep = Line.Text.size();
  while (Keep > 0 && Metrics.horizontalAdvance(Line.Text.left(Keep) + Ellipsis) > Width) --Keep;
  Line.Text = Line.Text.left(Keep) + Ellipsis;
  Line.Width = Metrics.horizontalAdvance(Line.Text);
  if (Line.Underline >= Keep) Line.Underline = -1;
}

// Keeps the last part of a path and as much of its beginning as fits: "C:\Races\...\2024.db".
void PathEllipsis(TTextLine& Line, int Width, const QFontMetrics& Metrics) {
  const qsizetype Separator = std::max(Line.Text.lastIndexOf(u'\\'), Line.Text.lastIndexOf(u'/'));
  if (Separator < 0) {
    EndEllipsis(Line, Width, Metrics);
    return;
  }
  const QString Last = Line.Text.mid(Separator);
  qsizetype Keep = Separator;
  while (Keep > 0 && Metrics.horizontalAdvance(Line.Text.left(Keep) + Ellipsis + Last) > Width) --Keep;
  Line.Text = Line.Text.left(Keep) + Ellipsis + Last;
  Line.Width = Metrics.horizontalAdvance(Line.Text);
  if (Line.Underline >= Keep) Line.Underline = -1;
}

// The edit-control behaviour keeps only the lines that fit whole (at least one); with an ellipsis
// flag the last line kept shows that more text follows.
void DropPartialLines(std::vector<TTextLine>& Lines, uint32_t Flags, const TTextBox& Box, const QFontMetrics& Metrics) {
  const size_t Whole = static_cast<size_t>(std::max(1, Box.Height / std::max(1, Metrics.height())));
  if (Lines.size() <= Whole) return;
  Lines.resize(Whole);
  if (Flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    EndEllipsis(Lines.back(), Box.Width, Metrics);
  }
}
}  // namespace

std::vector<TTextLine> LayoutText(const QString& Text, uint32_t Flags, const TTextBox& Box,
                                  const QFontMetrics& Metrics, bool Measuring) {
  if (Flags & DT_SINGLELINE) Flags &= ~(DT_WORDBREAK | DT_EDITCONTROL);  // one line, whatever else is asked
  std::vector<TTextLine> Lines;
  for (const QString& Hard : SplitHardLines(Text, Flags)) {
    THardLine Line = Flags & DT_NOPREFIX ? THardLine{Hard, -1} : StripPrefix(Hard);
    if (Flags & DT_EXPANDTABS) Line.Text = ExpandTabs(Line.Text, Metrics);
    WrapLine(Lines, Line, Flags, Box.Width, Metrics);
  }
  if (Measuring) return Lines;
  if ((Flags & DT_EDITCONTROL) && (Flags & DT_WORDBREAK)) {
    DropPartialLines(Lines, Flags, Box, Metrics);
  }
  for (TTextLine& Line : Lines) {
    if (Line.Width <= Box.Width) continue;
    if (Flags & DT_PATH_ELLIPSIS) {
      PathEllipsis(Line, Box.Width, Metrics);
    } else if (Flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
      EndEllipsis(Line, Box.Width, Metrics);
    }
  }
  return Lines;
}
