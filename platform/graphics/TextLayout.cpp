#include "platform/graphics/TextLayout.h"

#include <algorithm>

#include "platform/graphics/DrawText.h"
#include "platform/graphics/FontWidths.h"

namespace {
const QString Ellipsis = QStringLiteral("...");
constexpr int TabStopChars = 8;
constexpr char16_t kLastLatin1 = 0xFF;

// A line of text before wrapping, with the prefix characters already taken out.
struct THardLine {
  QString Text;
  int Underline = -1;
};

THardLine StripPrefix(const QString& Line) {
  THardLine result;
  for (qsizetype i = 0; i < Line.size(); ++i) {
    if (Line[i] != u'&') {
      result.Text.append(Line[i]);
      continue;
    }
    if (++i >= Line.size()) break;  // a lone "&" at the end shows nothing
    if (Line[i] != u'&' && result.Underline < 0) result.Underline = static_cast<int>(result.Text.size());
    result.Text.append(Line[i]);
  }
  return result;
}

// Tabs become spaces up to the next stop; stops lie every eight average character widths.
QString ExpandTabs(const QString& Line, const TFontWidths& Font) {
  const QFontMetrics& metrics = Font.Metrics();
  const int stop = std::max(1, metrics.averageCharWidth() * TabStopChars);
  const int spaceWidth = std::max(1, metrics.horizontalAdvance(u' '));
  QString result;
  for (QChar c : Line) {
    if (c != u'\t') {
      result.append(c);
      continue;
    }
    const int width = Font.Width(result);
    const int next = (width / stop + 1) * stop;
    result.append(QString((next - width + spaceWidth - 1) / spaceWidth, u' '));
  }
  return result;
}

// Calls Visit with each hard line of Text: the pieces between CR LF, LF or CR.
template <class Visit>
void ForEachHardLine(QStringView Text, Visit VisitLine) {
  qsizetype start = 0;
  for (qsizetype i = 0; i < Text.size(); ++i) {
    if (Text[i] != u'\r' && Text[i] != u'\n') continue;
    VisitLine(Text.mid(start, i - start));
    if (Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  VisitLine(Text.mid(start));
}

std::vector<QString> SplitHardLines(const QString& Text, uint32_t Flags) {
  if (Flags & DT_SINGLELINE) {
    QString line = Text;
    line.remove(u'\r').remove(u'\n');
    return {line};
  }
  std::vector<QString> lines;
  ForEachHardLine(Text, [&](QStringView Line) { lines.push_back(Line.toString()); });
  return lines;
}

// The length of the piece without the blanks at its end.
qsizetype TrimmedLength(QStringView Line, qsizetype Start, qsizetype Length) {
  while (Length > 0 && Line[Start + Length - 1] == u' ') --Length;
  return Length;
}

// The width of the piece without the blanks at its end.
int TrimmedWidth(QStringView Line, qsizetype Start, qsizetype Length, const TLineWidths& Widths) {
  return Widths.Width(Start, TrimmedLength(Line, Start, Length));
}

// Shaping the first characters of a piece costs little more than shaping one.
constexpr qsizetype kFirstShapedProbe = 16;

// Length, or more, so that the beginning of Length characters from Start ends where a character
// and its marks end: a lone half of a surrogate pair, or a letter without its accent, is shaped
// unlike the piece it begins.
qsizetype WholeCharacters(QStringView Line, qsizetype Start, qsizetype Length) {
  while (Start + Length < Line.size() && (Line[Start + Length].isLowSurrogate() || Line[Start + Length].isMark())) {
    ++Length;
  }
  return Length;
}

// Whether the Length characters from Start fit Width; the first Known of them are known to fit.
// Shaping takes time in the length shaped, so a long piece of a shaped line is first measured in
// beginnings of doubling length and found too wide at the first beginning that is (a beginning of
// whole characters is no wider than the piece): a word of thousands of characters is shaped
// about as far as one line of it reaches, not to its end, for every line it wraps into.
bool PieceFits(QStringView Line, qsizetype Start, qsizetype Length, int Width, qsizetype Known,
               const TLineWidths& Widths) {
  if (Widths.IsShaped()) {
    for (qsizetype probe = WholeCharacters(Line, Start, std::max(2 * Known, kFirstShapedProbe)); probe < Length;
         probe = WholeCharacters(Line, Start, 2 * probe)) {
      if (Widths.Width(Start, probe) > Width) return false;
    }
  }
  return Widths.Width(Start, Length) <= Width;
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
  qsizetype fit = -1;
  qsizetype end = Start;
  while (end < Line.size()) {
    qsizetype next = end;
    while (next < Line.size() && Line[next] == u' ') ++next;
    next = WordEnds.EndFrom(next);
    if (!PieceFits(Line, Start, TrimmedLength(Line, Start, next - Start), Width, end - Start, Widths)) {
      if (fit >= 0) return fit;
      if (!BreakWords) return next;
      return Start + Widths.FittingLength(Start, next, Width);
    }
    fit = end = next;
  }
  return Line.size();
}

// Calls Piece(Start, End) for each line a non-empty hard line wraps into; the blanks between two
// pieces belong to neither.
template <class VisitPiece>
void ForEachWrappedPiece(QStringView Line, int Width, bool BreakWords, const TLineWidths& Widths, VisitPiece Piece) {
  TWordEnds wordEnds(Line);
  qsizetype start = 0;
  while (start < Line.size()) {
    const qsizetype end = WrapEnd(Line, start, Width, BreakWords, Widths, wordEnds);
    Piece(start, end);
    start = end;
    while (start < Line.size() && Line[start] == u' ') ++start;
  }
}

// The lines a text of one word on one line wraps into, from its characters' summed widths in two
// passes and no table of running totals: the usual cell, a number or a name, costs little. The
// pieces are those WrapEnd finds: the whole rest of the word when it fits, else the longest
// beginning that fits (at least one character). Enough as CountTextLines takes it. -1 when the
// text holds a blank or a line break, or the sums do not serve it.
int CountWordLines(QStringView Word, int Width, bool BreakWords, int Enough, const TFontWidths& Font) {
  if (!Font.IsSummable()) return -1;
  // Advances and pairs are summed apart, so that each character waits for one addition, not two;
  // the widths are whole 64ths of a pixel, so the order of adding changes no sum.
  double advances = 0;
  double pairs = 0;
  double widestAdvance = 0;
  double narrowestStep = 0;  // of a character with its pair before it, the first one alone
  for (qsizetype i = 0; i < Word.size(); ++i) {
    // Beyond Latin-1 the scripts of the letters decide whether the sums serve: TLineWidths knows.
    // Line breaks are no summable characters.
    if (Word[i] == u' ' || Word[i].unicode() > kLastLatin1 || !Font.IsSummableChar(Word[i])) return -1;
    const double advance = Font.Advance(Word[i]);
    const double pair = i > 0 ? Font.PairAdjustment(Word[i - 1], Word[i]) : 0;
    advances += advance;
    pairs += pair;
    widestAdvance = std::max(widestAdvance, advance);
    narrowestStep = std::min(narrowestStep, advance + pair);
  }
  const double total = advances + pairs;
  // An exact sum rounds to at most Width whole pixels (RoundedWidth) when it lies below this,
  // which a comparison tells without converting the sum.
  const double limit = Width + 0.5;
  if (total < limit || !BreakWords) return 1;
  // Each line but the last, with the pair that joins it to the next, reaches the limit less the
  // advance of the next line's first character, and no piece is narrower than nothing: N lines
  // take at least N - 1 such widths of the total.
  if (narrowestStep >= 0 && total < Enough * (limit - widestAdvance)) return Enough;
  int count = 0;
  // The summed width of the characters before start, with their pairs.
  double before = 0;
  for (qsizetype start = 0; start < Word.size(); ++count) {
    const double join = start > 0 ? Font.PairAdjustment(Word[start - 1], Word[start]) : 0;
    if (total - before - join < limit) return count + 1;
    double piece = Font.Advance(Word[start]);
    qsizetype end = start + 1;
    for (; end < Word.size(); ++end) {
      const double longer = piece + (Font.PairAdjustment(Word[end - 1], Word[end]) + Font.Advance(Word[end]));
      if (longer >= limit) break;
      piece = longer;
    }
    before += join + piece;
    start = end;
  }
  return count;
}

void WrapLine(std::vector<TTextLine>& Lines, const THardLine& Line, uint32_t Flags, int Width,
              const TFontWidths& Font) {
  const TLineWidths widths(Font, Line.Text);
  if (!(Flags & DT_WORDBREAK) || Line.Text.isEmpty()) {
    Lines.push_back(TTextLine{Line.Text, widths.Width(0, Line.Text.size()), Line.Underline});
    return;
  }
  ForEachWrappedPiece(Line.Text, Width, Flags & DT_EDITCONTROL, widths, [&](qsizetype Start, qsizetype End) {
    const int underline =
        Line.Underline >= Start && Line.Underline < End ? static_cast<int>(Line.Underline - Start) : -1;
    Lines.push_back(
        TTextLine{Line.Text.mid(Start, End - Start), TrimmedWidth(Line.Text, Start, End - Start, widths), underline});
  });
}

// The longest beginning of the line (Keep characters) that fits Width with Tail after it; 0 when
// none does.
qsizetype KeptBeforeTail(const TTextLine& Line, qsizetype Keep, const QString& Tail, int Width,
                         const TFontWidths& Font) {
  const TLineWidths widths(Font, Line.Text);
  while (Keep > 0 && widths.WidthWith(0, Keep, Tail) > Width) --Keep;
  return Keep;
}

// Cuts the end of the line so that it and "..." fit Width.
void EndEllipsis(TTextLine& Line, int Width, const TFontWidths& Font) {
  const qsizetype keep = KeptBeforeTail(Line, Line.Text.size(), Ellipsis, Width, Font);
  Line.Text = Line.Text.left(keep) + Ellipsis;
  Line.Width = Font.Width(Line.Text);
  if (Line.Underline >= keep) Line.Underline = -1;
}

// Keeps the last part of a path and as much of its beginning as fits: "C:\Races\...\2024.db".
void PathEllipsis(TTextLine& Line, int Width, const TFontWidths& Font) {
  const qsizetype separator = std::max(Line.Text.lastIndexOf(u'\\'), Line.Text.lastIndexOf(u'/'));
  if (separator < 0) {
    EndEllipsis(Line, Width, Font);
    return;
  }
  const QString last = Line.Text.mid(separator);
  const qsizetype keep = KeptBeforeTail(Line, separator, Ellipsis + last, Width, Font);
  Line.Text = Line.Text.left(keep) + Ellipsis + last;
  Line.Width = Font.Width(Line.Text);
  if (Line.Underline >= keep) Line.Underline = -1;
}

uint32_t EffectiveFlags(uint32_t Flags) {
  // One line, whatever else is asked.
  return Flags & DT_SINGLELINE ? Flags & ~(DT_WORDBREAK | DT_EDITCONTROL) : Flags;
}

// The edit-control behaviour keeps only the lines that fit whole (at least one); with an ellipsis
// flag the last line kept shows that more text follows.
void DropPartialLines(std::vector<TTextLine>& Lines, uint32_t Flags, const TTextBox& Box, const TFontWidths& Font) {
  const size_t whole = static_cast<size_t>(std::max(1, Box.Height / std::max(1, Box.LineHeight)));
  if (Lines.size() <= whole) return;
  Lines.resize(whole);
  if (Flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    EndEllipsis(Lines.back(), Box.Width, Font);
  }
}
}  // namespace

std::vector<TTextLine> LayoutText(const QString& Text, uint32_t Flags, const TTextBox& Box, const TFontWidths& Font,
                                  bool Measuring) {
  Flags = EffectiveFlags(Flags);
  std::vector<TTextLine> lines;
  for (const QString& hard : SplitHardLines(Text, Flags)) {
    THardLine line = Flags & DT_NOPREFIX ? THardLine{hard, -1} : StripPrefix(hard);
    if (Flags & DT_EXPANDTABS) line.Text = ExpandTabs(line.Text, Font);
    WrapLine(lines, line, Flags, Box.Width, Font);
  }
  if (Measuring) return lines;
  if ((Flags & DT_EDITCONTROL) && (Flags & DT_WORDBREAK)) {
    DropPartialLines(lines, Flags, Box, Font);
  }
  for (TTextLine& line : lines) {
    if (line.Width <= Box.Width) continue;
    if (Flags & DT_PATH_ELLIPSIS) {
      PathEllipsis(line, Box.Width, Font);
    } else if (Flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
      EndEllipsis(line, Box.Width, Font);
    }
  }
  return lines;
}

int CountTextLines(QStringView Text, uint32_t Flags, int Width, const TFontWidths& Font, int Enough) {
  Flags = EffectiveFlags(Flags);
  if (Flags & DT_SINGLELINE) return 1;
  // A short number is one line: it holds no line break and fits whole. A longer one wraps into no
  // more lines than its length allows.
  if (const int most = Font.MostNumberLines(Text, Width); most == 1 || (most > 0 && most <= Enough)) return most;
  const bool wrap = Flags & DT_WORDBREAK;
  // The usual cell, one word on one line, is counted without looking for breaks and blanks first.
  const int wordLines = wrap ? CountWordLines(Text, Width, Flags & DT_EDITCONTROL, Enough, Font) : -1;
  if (wordLines > 0) return wordLines;
  int count = 0;
  ForEachHardLine(Text, [&](QStringView Line) {
    if (!wrap || Line.isEmpty()) {
      ++count;
      return;
    }
    // A line of several may be one word; a text of one line is not, as counted above.
    if (Line.size() < Text.size()) {
      if (const int lines = CountWordLines(Line, Width, Flags & DT_EDITCONTROL, 0, Font); lines > 0) {
        count += lines;
        return;
      }
    }
    ForEachWrappedPiece(Line, Width, Flags & DT_EDITCONTROL, TLineWidths(Font, Line),
                        [&](qsizetype, qsizetype) { ++count; });
  });
  return count;
}
