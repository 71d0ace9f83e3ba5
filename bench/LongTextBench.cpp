// One cell of a column of the default width set to a long text with word wrap and automatic row
// height, beside measuring the same text once, wrapped to the same width, with the platform's text
// measuring. The text is words (kind 0) or one run of letters without a blank (kind 1).
#include <benchmark/benchmark.h>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Font.h"

namespace {

// Words of 1 to 10 letters, one blank apart, or the same letters without blanks; Variant
// alternates the first letter so that each setting is a change.
WideString LongText(int Length, bool Blanks, int Variant) {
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

void BM_SetLongText(benchmark::State& State) {
  const int length = static_cast<int>(State.range(0));
  const bool blanks = State.range(1) == 0;
  const WideString texts[] = {LongText(length, blanks, 0), LongText(length, blanks, 1)};
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(1, 1);
  int round = 0;
  for (auto _ : State) cell->SetValue(Variant(texts[++round % 2]));
  if (grid.GetRowHeights(1) <= grid.GetDefaultRowHeight()) State.SkipWithError("the row was not fitted");
  State.SetItemsProcessed(State.iterations() * length);
}

void BM_MeasureTextBaseline(benchmark::State& State) {
  const int length = static_cast<int>(State.range(0));
  const WideString text = LongText(length, State.range(1) == 0, 0);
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
    ->ArgsProduct({{400, 4000, 40000}, {0, 1}})
    ->ArgNames({"chars", "kind"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureTextBaseline)
    ->ArgsProduct({{400, 4000, 40000}, {0, 1}})
    ->ArgNames({"chars", "kind"})
    ->Unit(benchmark::kMillisecond);
