// The grid's print operations: the whole grid, one page or a range on the printer, a preview of
// one page in an image, and several grids one below the other in one job.
#include "grid/core/Tabrix.h"
#include "grid/exchange/print/PrintSupport.h"
#include "grid/exchange/print/TabrixPageLayout.h"
#include "platform/controls/Image.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/Picture.h"
#include "platform/printers/Printer.h"

namespace {

// The common frame of the printer operations: the editor closed, the printer's device set up
// for the current printer, the layout run, the editor back.
int PrintOnPrinter(TTabrix& Grid, const TPrintRange& Range, int Page, TPrintJobPart Part, int Position,
                   long double Space) {
  if (!ValidPrintRange(Grid, Range) || Grid.CheckEditorMode()) return -1;
  TPrinter& printer = *Printer();
  if (!printer.GetPrinting()) printer.SetPrinterIndex(printer.GetPrinterIndex());
  const int result = Grid.DoPrint(printer.GetCanvas(), Page, Part, Position, Range.FromCol, Range.FromRow, Range.ToCol,
                                  Range.ToRow, Space);
  Grid.CheckAlwaysShowEditor();
  return result;
}

// The image keeps its width and takes the height of the printer's printable area at that width.
void ShowPreview(TImage* Image, TMetafile* Metafile, const TPrinter& Printer) {
  Image->SetAutoSize(false);
  Image->SetStretch(true);
  Image->SetAlign(alNone);
  // The printable area in hundredths of a millimetre.
  const long double width = Printer.GetPageWidth() * 2540.0L / Printer.GetPixelsPerInchX();
  const long double height = Printer.GetPageHeight() * 2540.0L / Printer.GetPixelsPerInchY();
  Image->SetHeight(RoundScaled(height / width * Image->GetWidth()));
  Image->GetPicture()->SetGraphic(Metafile);
  Image->PictureChanged();
}

}  // namespace

int TTabrix::Print() { return PrintOnPrinter(*this, DefaultPrintRange(*this), -1, pjWholeJob, 0, 0); }

int TTabrix::PrintPage(int Page) {
  if (Page < 0) return -1;
  return PrintOnPrinter(*this, DefaultPrintRange(*this), Page, pjWholeJob, 0, 0);
}

int TTabrix::PrintRange(int FromCol, int FromRow, int ToCol, int ToRow) {
  return PrintOnPrinter(*this, TPrintRange{FromCol, FromRow, ToCol, ToRow}, -1, pjWholeJob, 0, 0);
}

int TTabrix::BeginPrint() { return PrintOnPrinter(*this, DefaultPrintRange(*this), -1, pjFirstGrid, 0, 0); }

int TTabrix::ContinuePrint(int Position, long double Space) {
  return PrintOnPrinter(*this, DefaultPrintRange(*this), -1, pjNextGrid, Position, Space);
}

int TTabrix::EndPrint(int Position, long double Space) {
  return PrintOnPrinter(*this, DefaultPrintRange(*this), -1, pjLastGrid, Position, Space);
}

int TTabrix::PrintPreview(TImage* Image, int Page) {
  const TPrintRange range = DefaultPrintRange(*this);
  return PrintPreviewRange(range.FromCol, range.FromRow, range.ToCol, range.ToRow, Image, Page);
}

int TTabrix::PrintPreviewRange(int FromCol, int FromRow, int ToCol, int ToRow, TImage* Image, int Page) {
  if (!ValidPrintRange(*this, TPrintRange{FromCol, FromRow, ToCol, ToRow}) || CheckEditorMode()) return -1;
  TPrinter& printer = *Printer();
  if (!printer.GetPrinting()) printer.SetPrinterIndex(printer.GetPrinterIndex());
  TMetafile metafile;
  int pages;
  {
    // The recording is made for the printer: rich text comes out at the printer's resolution.
    TMetafileCanvas canvas(&metafile, printer.GetPixelsPerInchX(), printer.GetPixelsPerInchY());
    pages = DoPrint(&canvas, Page, pjWholeJob, 0, FromCol, FromRow, ToCol, ToRow, 0);
  }
  // The recording, complete now, measures the printer's page.
  metafile.SetWidth(printer.GetPageWidth());
  metafile.SetHeight(printer.GetPageHeight());
  if (Image != nullptr) ShowPreview(Image, &metafile, printer);
  CheckAlwaysShowEditor();
  return pages;
}

int TTabrix::DoPrint(TCanvas* Canvas, int Page, int Mode, int Position, int FromCol, int FromRow, int ToCol, int ToRow,
                     long double Space) {
  TTabrixPageLayout layout(*this, Canvas, Page, static_cast<TPrintJobPart>(Mode), Position, Space);
  return layout.Run(FromCol, FromRow, ToCol, ToRow);
}
