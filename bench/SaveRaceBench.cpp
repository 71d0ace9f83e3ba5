// Save Race of a full entry table (every runner row filled) into a real race file in a temporary folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

#include "app/EntryColumns.h"
#include "app/Form1.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/formula/FormulaEngine.h"
#include "platform/controls/Application.h"
#include "platform/controls/MessageBox.h"

// The folder, the window and the filled table are set up once, and only the save is timed.
static void BM_SaveRace(benchmark::State& State) {
  QTemporaryDir folder;
  const AnsiString path = folder.path().toStdString();
  // The template is copied into the same folder that the window is later made with.
  std::filesystem::copy_file(KP_RACE_TEMPLATE, path + "/running.dbxx");
  TApplication application;
  int failures = 0;
  // Any message box counts as a failure and answers IDOK at once, so a run never waits on a
  // dialog.
  MessageBoxHook = [&](const AnsiString&, const AnsiString&, uint32_t) { return ++failures, IDOK; };
  // Any open dialog is given race.db in the temporary folder and reports that it was accepted.
  TOpenDialog::ExecuteHook = [&](TOpenDialog* Dialog) { return Dialog->SetFileName(path + "/race.db"), true; };
  TForm1 window(nullptr, path);
  window.Button4Click(nullptr);
  // Each of columns 1 to 10 in rows 1 to kLastRunnerRow gets its own text, such as "r3c7" for row
  // 3, column 7.
  for (int row = 1; row <= kLastRunnerRow; ++row) {
    for (int col = 1; col <= 10; ++col) {
      window.Tabrix1->GetCells(col, row)->SetValue(Variant("r" + std::to_string(row) + "c" + std::to_string(col)));
    }
  }
  for (auto _ : State) window.Button1Click(nullptr);
  if (failures != 0) State.SkipWithError("the save reported a failure");
  // Both hooks capture locals by reference, so they are cleared before those locals go out of
  // scope.
  MessageBoxHook = nullptr;
  TOpenDialog::ExecuteHook = nullptr;
}
BENCHMARK(BM_SaveRace)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The last argument 0 keeps any platform already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  InstallFormulaEngine();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
