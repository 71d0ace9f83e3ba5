// Every test program runs inside one application object on the offscreen platform, as the program
// itself does: fonts, widgets and painting need it. Programs that test no widget run inside the
// painting's own application object, so that they need not link Qt's widgets.
#include <gtest/gtest.h>

#include <cstdlib>
#ifdef KP_TESTS_WITHOUT_WIDGETS
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#else
#include <QApplication>
using TTestApplication = QApplication;
#endif

#include "platform/system/FilePlaces.h"
#ifdef KP_INSTALL_FORMULA_ENGINE
#include "grid/formula/FormulaEngine.h"
#endif

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ProvideRuntimeFolder();
#ifdef KP_INSTALL_FORMULA_ENGINE
  InstallFormulaEngine();
#endif
  TTestApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
