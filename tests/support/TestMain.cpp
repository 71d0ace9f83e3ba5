// Every test program runs inside one QApplication on the offscreen platform, as the program itself
// runs inside the application object: fonts, widgets and painting need it.
#include <gtest/gtest.h>
#include <QApplication>
#include <cstdlib>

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
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
