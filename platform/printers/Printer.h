#pragma once
// The printer as the class library offers it: one global object that opens a print job, starts
// new sheets and ends the job, with a canvas that draws on the current sheet in the printer's own
// pixels. It prints on a printer of the system when one is chosen; without one (PrinterIndex -1,
// the choice whenever the system knows no printer) the job becomes a PDF file.
#include <memory>

#include "platform/classes/Persistent.h"
#include "platform/system/Exceptions.h"

class QPrinter;
class QPainter;
class TCanvas;
class TStrings;
class TPrinterCanvas;

class EPrinter : public Exception {
 public:
  using Exception::Exception;
};

enum TPrinterOrientation { poPortrait, poLandscape };

class TPrinter : public TObject {
 public:
  TPrinter();
  ~TPrinter() override;
  AnsiString ClassName() const override { return "TPrinter"; }

  // A job already open raises EPrinter "Printing in progress"; a device that refuses to start
  // raises EPrinter too.
  void BeginDoc();
  // Without an open job these raise EPrinter "Printing not in progress".
  void EndDoc();
  void NewPage();
  // Drops the open job (a PDF file is removed); nothing without one.
  void Abort();
  bool GetPrinting() const { return FPainter != nullptr; }
  bool GetAborted() const { return FAborted; }
  // The sheet being drawn, from 1; it stays on the last sheet after the job.
  int GetPageNumber() const { return FPageNumber; }

  // Draws on the current sheet while a job is open; otherwise it only measures, and drawing
  // raises EPrinter "Printing not in progress".
  TCanvas* GetCanvas() const;
  // The printable area in printer pixels, and the printer's resolution.
  int GetPageWidth() const;
  int GetPageHeight() const;
  int GetPixelsPerInchX() const;
  int GetPixelsPerInchY() const;

  // The system's printers by name; -1 means none (a PDF file). Other indexes raise EPrinter
  // "Printer selected is not valid". Settings cannot change while a job is open.
  TStrings* GetPrinters() const;
  int GetPrinterIndex() const { return FPrinterIndex; }
  void SetPrinterIndex(int Value);
  TPrinterOrientation GetOrientation() const { return FOrientation; }
  void SetOrientation(TPrinterOrientation Value);
  // The job's name in the printer queue (and the PDF file's title).
  const AnsiString& GetTitle() const { return FTitle; }
  void SetTitle(const AnsiString& Value) { FTitle = Value; }
  // The PDF file a job without a printer writes; by default "print.pdf" in the folder for
  // temporary files.
  const AnsiString& GetFileName() const { return FFileName; }
  void SetFileName(const AnsiString& Value);

  // The Qt side: the device, set up for the current choice of printer.
  QPrinter& GetQPrinter() const;

 private:
  void CheckPrinting(bool Printing) const;
  void CheckNotPrinting() const;
  void ConfigureDevice() const;

  mutable std::unique_ptr<QPrinter> FDevice;
  mutable std::unique_ptr<TStrings> FPrinters;
  std::unique_ptr<TPrinterCanvas> FCanvas;
  std::unique_ptr<QPainter> FPainter;
  AnsiString FTitle;
  AnsiString FFileName;
  int FPrinterIndex = -1;
  int FPageNumber = 0;
  TPrinterOrientation FOrientation = poPortrait;
  bool FAborted = false;
};

// The program's printer, made on first use.
TPrinter* Printer();
// Puts another printer in place of the global one (null: a new default one on next use) and
// gives back the one it replaced; the caller owns it.
TPrinter* SetPrinter(TPrinter* NewPrinter);
