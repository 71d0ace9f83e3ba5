// The program's entry: the application object, the main window, the progress window and the
// message loop until the main window closes.
#include "app/Form1.h"
#include "app/Form2.h"
#include "grid/formula/FormulaEngine.h"
#include "platform/controls/Application.h"
#include "platform/system/AddressChecker.h"
#include "platform/web/WebBrowser.h"

int main(int argc, char** argv) {
  InstallFormulaEngine();
  PrepareWebBrowserEnvironment();
  {
    TApplication application(argc, argv);
    try {
      Application->Initialize();
      Application->SetTitle(kProgramName);
      Application->CreateForm(Form1);
      Application->CreateForm(Form2);
      Application->Run();
    } catch (...) {
      Application->HandleException();
    }
  }
  // Whatever the application and its forms did not free is lost now.
  CheckForLeaksNow();
  return 0;
}
