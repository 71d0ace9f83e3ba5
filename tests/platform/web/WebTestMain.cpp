// The browser tests run as the program does: the browser engine's settings are made before the
// Qt application starts, on the offscreen platform.
#include <gtest/gtest.h>
#include <QApplication>
#include <cstdlib>

#include "platform/system/FilePlaces.h"

#include "platform/web/WebBrowser.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ProvideRuntimeFolder();
  PrepareWebBrowserEnvironment();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
