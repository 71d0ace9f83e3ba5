// One repaint of a 1200 x 800 view of a filled grid at its top, middle and end, beside painting
// the same cell texts and grid lines straight onto an image of that size; for the benchmark grids'
// own data and for data of another shape (long numbers, names that are all different).
#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "bench/support/BenchGrid.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/QtFont.h"

namespace {

constexpr int kViewWidth = 1200;
constexpr int kViewHeight = 800;

// The grid of the benchmark's arguments: cells, position, shape (0 typical, 1 varied).
TTabrix& ViewedGrid(const benchmark::State& State) {
  const auto shape = static_cast<TBenchShape>(State.range(2));
  const char* kind = shape == TBenchShape::Varied ? "viewed varied" : "viewed";
  return KeptGrid(kind, static_cast<int>(State.range(0)), [shape](int Size) {
    std::unique_ptr<TTabrix> grid = MakeFilledGrid(Size, shape);
    grid->SetBounds(0, 0, kViewWidth, kViewHeight);
    return grid;
  });
}

// Position 0 is the top, 1 the middle, 2 the end of the grid.
void ScrollTo(TTabrix& Grid, int Position) {
  const int last = Grid.GetRowCount() - Grid.GetVisibleRowCount();
  Grid.SetTopRow(std::max(1, Position * last / 2));
}

void BM_RepaintView(benchmark::State& State) {
  TTabrix& grid = ViewedGrid(State);
  ScrollTo(grid, static_cast<int>(State.range(1)));
  QWidget* widget = grid.GetHandle();
  QImage image(widget->size(), QImage::Format_RGB32);
  for (auto _ : State) widget->render(&image);
  State.counters["top_row"] = grid.GetTopRow();
}

// The texts of the cells in view, painted left-aligned in the grid's font with the lines
// between them.
void BM_PaintTextsBaseline(benchmark::State& State) {
  TTabrix& grid = ViewedGrid(State);
  ScrollTo(grid, static_cast<int>(State.range(1)));
  std::vector<QString> texts;
  for (int row = grid.GetTopRow(); row < grid.GetTopRow() + grid.GetVisibleRowCount() + 1 && row < grid.GetRowCount();
       ++row) {
    for (int col = 1; col < grid.GetColCount(); ++col) {
      texts.push_back(QString::fromStdU16String(grid.GetCells(col, row)->GetPlainText()));
    }
  }
  const QFont font = ToQFont(*grid.GetFont());
  const int width = grid.GetDefaultColWidth();
  const int height = grid.GetDefaultRowHeight();
  const int perRow = grid.GetColCount() - 1;
  QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
  for (auto _ : State) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    painter.setFont(font);
    for (size_t i = 0; i < texts.size(); ++i) {
      const int x = static_cast<int>(i % perRow) * width;
      const int y = static_cast<int>(i / perRow) * height;
      painter.drawLine(x + width - 1, y, x + width - 1, y + height - 1);
      painter.drawLine(x, y + height - 1, x + width - 1, y + height - 1);
      painter.drawText(QRect(x + 2, y, width - 4, height - 1), Qt::AlignLeft | Qt::AlignTop, texts[i]);
    }
  }
}

}  // namespace

BENCHMARK(BM_RepaintView)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"cells", "position", "varied"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintTextsBaseline)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"cells", "position", "varied"})
    ->Unit(benchmark::kMillisecond);
