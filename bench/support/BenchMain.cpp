// Every benchmark program runs inside one QApplication on the offscreen platform, as the program
// itself does: fonts, widgets and painting need it.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <cstdlib>

#include "bench/support/BenchGrid.h"
#include "grid/formula/FormulaEngine.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  InstallFormulaEngine();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  ReleaseKeptGrids();
  benchmark::Shutdown();
  return 0;
}
