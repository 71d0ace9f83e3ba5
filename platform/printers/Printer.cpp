/*
 * TPrinter keeps a QPrinter made on first need by GetQPrinter and set up again by ConfigureDevice
 * after each change of printer, orientation or file. A QPainter exists only from BeginDoc to
 * EndDoc or Abort, and its presence is what GetPrinting reports. The canvas is bound to that
 * painter when a job opens and unbound and bound again around each NewPage. The global printer is
 * made on first use and, when a Qt application exists, released when that application goes.
 */
#include "platform/printers/Printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/classes/StringList.h"
#include "platform/graphics/Canvas.h"

namespace {

// A PDF page is drawn at this resolution, as a good office printer would print it.
constexpr int kPdfResolution = 600;

}  // namespace

// Draws only while the printer has a job open: the printer binds and unbinds its painter. It
// measures text at any time; drawing without a job raises.
class TPrinterCanvas : public TCanvas {
 public:
  AnsiString ClassName() const override { return "TPrinterCanvas"; }

 protected:
  // Reached when the canvas has no painter from the printer, which is how drawing outside a job
  // raises.
  void CreateHandle() override { throw EPrinter("Printing not in progress"); }
};

TPrinter::TPrinter()
    : FCanvas(std::make_unique<TPrinterCanvas>()),
      FFileName(QDir(QDir::tempPath()).filePath(QStringLiteral("print.pdf")).toStdString()) {
  const QStringList names = QPrinterInfo::availablePrinterNames();
  const QString preferred = QPrinterInfo::defaultPrinterName();
  // indexOf gives -1 when the default printer is not in the list, and max then picks the first
  // printer; with no printers the index stays -1, a PDF file.
  if (!names.isEmpty()) FPrinterIndex = std::max(0, static_cast<int>(names.indexOf(preferred)));
}

TPrinter::~TPrinter() {
  if (GetPrinting()) Abort();
}

QPrinter& TPrinter::GetQPrinter() const {
  if (!FDevice) {
    FDevice = std::make_unique<QPrinter>(QPrinter::HighResolution);
    ConfigureDevice();
  }
  return *FDevice;
}

void TPrinter::ConfigureDevice() const {
  // Settings changed before the device exists are only stored; they are applied when GetQPrinter
  // makes it.
  if (!FDevice) return;
  QPrinter& device = *FDevice;
  if (FPrinterIndex < 0) {
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(QString::fromStdString(FFileName));
    device.setResolution(kPdfResolution);
    // Setting the layout also sets portrait, so the orientation is applied last, after both
    // branches.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    device.setFullPage(true);
  } else {
    device.setOutputFormat(QPrinter::NativeFormat);
    device.setPrinterName(QString::fromStdString(GetPrinters()->Get(FPrinterIndex)));
    device.setFullPage(false);
  }
  device.setPageOrientation(FOrientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void TPrinter::CheckPrinting(bool Printing) const {
  if (GetPrinting() == Printing) return;
  throw EPrinter(Printing ? "Printing not in progress" : "Printing in progress");
}

void TPrinter::CheckNotPrinting() const { CheckPrinting(false); }

void TPrinter::BeginDoc() {
  CheckNotPrinting();
  QPrinter& device = GetQPrinter();
  ConfigureDevice();
  device.setDocName(QString::fromStdString(FTitle));
  auto painter = std::make_unique<QPainter>();
  // The painter stays local until it starts, so a failed start leaves GetPrinting false and no job
  // open.
  if (!painter->begin(&device)) {
    throw EPrinter(FPrinterIndex < 0 ? "Cannot create file \"" + FFileName + "\"" : "Printer selected is not valid");
  }
  FPainter = std::move(painter);
  FAborted = false;
  FPageNumber = 1;
  FCanvas->BeginPaint(FPainter.get());
}

void TPrinter::NewPage() {
  CheckPrinting(true);
  FCanvas->EndPaint();
  FDevice->newPage();
  ++FPageNumber;
  FCanvas->BeginPaint(FPainter.get());
}

void TPrinter::EndDoc() {
  CheckPrinting(true);
  FCanvas->EndPaint();
  // Ending the painter finishes the job (the PDF file is written); dropping it closes the job, and
  // the page number keeps its last value.
  FPainter->end();
  FPainter.reset();
}

void TPrinter::Abort() {
  if (!GetPrinting()) return;
  FCanvas->EndPaint();
  FPainter->end();
  FPainter.reset();
  FAborted = true;
  // Only the PDF file is removed; a job sent to a system printer is just ended.
  if (FPrinterIndex < 0) QFile::remove(QString::fromStdString(FFileName));
}

TCanvas* TPrinter::GetCanvas() const { return FCanvas.get(); }

int TPrinter::GetPageWidth() const {
  QPrinter& device = GetQPrinter();
  // For a PDF the paint rectangle is the whole sheet, since the margins are zero and the page is
  // full; on a system printer it leaves out the printer's margins.
  return device.pageLayout().paintRectPixels(device.resolution()).width();
}

int TPrinter::GetPageHeight() const {
  QPrinter& device = GetQPrinter();
  return device.pageLayout().paintRectPixels(device.resolution()).height();
}

int TPrinter::GetPixelsPerInchX() const { return GetQPrinter().resolution(); }
int TPrinter::GetPixelsPerInchY() const { return GetQPrinter().resolution(); }

TStrings* TPrinter::GetPrinters() const {
  if (!FPrinters) {
    FPrinters = std::make_unique<TStringList>();
    for (const QString& name : QPrinterInfo::availablePrinterNames()) FPrinters->Add(name.toStdString());
  }
  return FPrinters.get();
}

void TPrinter::SetPrinterIndex(int Value) {
  CheckNotPrinting();
  // -1 is accepted even when the system has printers, to print to a PDF file instead.
  if (Value < -1 || Value >= GetPrinters()->GetCount()) throw EPrinter("Printer selected is not valid");
  FPrinterIndex = Value;
  ConfigureDevice();
}

void TPrinter::SetOrientation(TPrinterOrientation Value) {
  CheckNotPrinting();
  FOrientation = Value;
  ConfigureDevice();
}

void TPrinter::SetFileName(const AnsiString& Value) {
  CheckNotPrinting();
  FFileName = Value;
  ConfigureDevice();
}

namespace {

std::unique_ptr<TPrinter> GlobalPrinter;

// The printer's device must go before the application object does.
void ReleaseGlobalPrinter() { GlobalPrinter.reset(); }

}  // namespace

TPrinter* Printer() {
  if (!GlobalPrinter) {
    GlobalPrinter = std::make_unique<TPrinter>();
    // The post routine runs when the application object is destroyed, so the device goes before
    // it.
    if (QCoreApplication::instance() != nullptr) qAddPostRoutine(ReleaseGlobalPrinter);
  }
  return GlobalPrinter.get();
}

TPrinter* SetPrinter(TPrinter* NewPrinter) {
  // Released before the reset, so the old printer is not deleted and passes to the caller.
  TPrinter* old = GlobalPrinter.release();
  GlobalPrinter.reset(NewPrinter);
  return old;
}
