#pragma once
// Puts a printer that writes a PDF file into a scratch folder in place of the global printer for
// the length of a test.
#include <memory>

#include "ScratchFolder.h"
#include "platform/printers/Printer.h"

class TPdfPrinterScope {
 public:
  TPdfPrinterScope() : FPrinter(std::make_unique<TPrinter>()) {
    FPrinter->SetPrinterIndex(-1);
    FPrinter->SetFileName(File());
    FPrevious = SetPrinter(FPrinter.get());
  }
  ~TPdfPrinterScope() { SetPrinter(FPrevious); }
  TPdfPrinterScope(const TPdfPrinterScope&) = delete;
  TPdfPrinterScope& operator=(const TPdfPrinterScope&) = delete;

  std::string File() const { return FFolder.File("job.pdf"); }
  TPrinter& Get() { return *FPrinter; }

 private:
  TScratchFolder FFolder;
  std::unique_ptr<TPrinter> FPrinter;
  TPrinter* FPrevious = nullptr;
};
