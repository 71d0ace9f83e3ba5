#pragma once
// A race of the full entry table in a folder of its own on the disk, its window never shown:
// made by New Race and filled by the caller; the message boxes it raises are counted, and the
// file dialogs answer the race file in that folder.
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/Form1.h"
#include "platform/controls/Application.h"

struct TBenchRace {
  explicit TBenchRace(const std::function<void(TForm1&)>& Fill);
  ~TBenchRace();
  TBenchRace(const TBenchRace&) = delete;
  TBenchRace& operator=(const TBenchRace&) = delete;

  void GenerateReport();

  // On the disk, as a race file's folder is: the system's temporary folder may be memory, where
  // putting a page on the disk costs nothing.
  QTemporaryDir Folder;
  const AnsiString Path;
  TApplication Application;
  int Messages = 0;
  std::unique_ptr<TForm1> Window;
};
