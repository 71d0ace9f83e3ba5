// The settings made before the browser engine starts, as the program makes them.
#include <gtest/gtest.h>

#include <QLoggingCategory>

TEST(WebEnvironmentTest, TheEnginesStartUpReportIsOffAndItsWarningsAndOtherInformationStayOn) {
  const QLoggingCategory engineContext("qt.webenginecontext");
  EXPECT_FALSE(engineContext.isInfoEnabled()) << "the engine's drawing settings and command line at its start";
  EXPECT_TRUE(engineContext.isWarningEnabled());
  EXPECT_TRUE(QLoggingCategory("qt.webengine.other").isInfoEnabled());
}
