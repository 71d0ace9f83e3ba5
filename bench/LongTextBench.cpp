// One cell of a column of the default width set to a long text with word wrap and automatic row
// height, beside measuring the same text once, wrapped to the same width, with the platform's text
// measuring. The text is words (kind 0), one run of letters without a blank (kind 1), or one run
// of Japanese letters and emoji without a blank (kind 2), which only shaping measures: its times
// beside kind 0's at the same length show that fitting it takes time in proportion to its length.
#include <benchmark/benchmark.h>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FontWidths.h"

namespace {

// Words of 1 to 10 letters, one blank apart, or the same letters without blanks; Variant
// alternates the first letter so that each setting is a change.
WideString LatinText(int Length, bool Blanks, int Variant) {
  WideString text;
  unsigned seed = 12345;
  while (static_cast<int>(text.size()) < Length) {
    seed = seed * 1103515245u + 12345u;
    const int word = 1 + static_cast<int>(seed >> 16) % 10;
    for (int i = 0; i < word; ++i) text += static_cast<char16_t>(u'a' + (seed >> (i + 3)) % 26);
    if (Blanks) text += u' ';
  }
  text.resize(Length);
  text[0] = Variant % 2 == 0 ? u'X' : u'Y';
  return text;
}

// Hiragana and katakana with a runner emoji (two UTF-16 units) every tenth character: Length
// units, or one more where an emoji ends the text.
WideString JapaneseText(int Length, int Variant) {
  static const char16_t kEmoji[] = u"\U0001F3C3";
  WideString text;
  while (static_cast<int>(text.size()) < Length) {
    const size_t n = text.size();
    if (n % 10 == 9) {
      text += kEmoji;
    } else {
      text += static_cast<char16_t>((n % 2 == 0 ? u'\u3042' : u'\u30A2') + n % 80);
    }
  }
  text[0] = Variant % 2 == 0 ? u'\u3042' : u'\u3044';
  return text;
}

WideString LongText(int Length, int Kind, int Variant) {
  return Kind == 2 ? JapaneseText(Length, Variant) : LatinText(Length, Kind == 0, Variant);
}

// The widths of the grid's font, as its cells measure text.
const TFontWidths& GridFontWidths(const TTabrix& Grid) {
  TBitmap bitmap;
  bitmap.GetCanvas()->GetFont()->Assign(Grid.GetFont());
  return bitmap.GetCanvas()->GetFontWidths();
}

void BM_SetLongText(benchmark::State& State) {
  const int length = static_cast<int>(State.range(0));
  const int kind = static_cast<int>(State.range(1));
  const WideString texts[] = {LongText(length, kind, 0), LongText(length, kind, 1)};
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(1, 1);
  const TFontWidths& widths = GridFontWidths(grid);
  const long long shapedBefore = widths.ShapedCharacters();
  int round = 0;
  for (auto _ : State) cell->SetValue(Variant(texts[++round % 2]));
  if (grid.GetRowHeights(1) <= grid.GetDefaultRowHeight()) State.SkipWithError("the row was not fitted");
  State.SetItemsProcessed(State.iterations() * length);
  // Characters measured by shaping for each character set: a few, whatever the length.
  State.counters["shaped_per_char"] =
      static_cast<double>(widths.ShapedCharacters() - shapedBefore) / static_cast<double>(State.iterations() * length);
}

void BM_MeasureTextBaseline(benchmark::State& State) {
  const int length = static_cast<int>(State.range(0));
  const WideString text = LongText(length, static_cast<int>(State.range(1)), 0);
  TTabrix grid(nullptr);
  // The room a cell of the default width leaves its text: the margins and the grid line go.
  const int width =
      grid.GetDefaultColWidth() - grid.DisplayShiftLeft() - grid.DisplayShiftRight() - grid.GetGridLineWidth();
  TBitmap bitmap;
  bitmap.SetSize(width, 100);
  bitmap.GetCanvas()->GetFont()->Assign(grid.GetFont());
  for (auto _ : State) {
    TRect rect{0, 0, width, 0};
    benchmark::DoNotOptimize(DrawText(bitmap.GetCanvas(), text, rect,
                                      DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_NOCLIP));
  }
  State.SetItemsProcessed(State.iterations() * length);
}

}  // namespace

BENCHMARK(BM_SetLongText)
    ->ArgsProduct({{400, 40000}, {0, 1}})
    ->ArgsProduct({{1000, 2000, 4000, 8000}, {0, 1, 2}})
    ->ArgNames({"chars", "kind"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureTextBaseline)
    ->ArgsProduct({{400, 40000}, {0, 1}})
    ->ArgsProduct({{1000, 2000, 4000, 8000}, {0, 1, 2}})
    ->ArgNames({"chars", "kind"})
    ->Unit(benchmark::kMillisecond);
