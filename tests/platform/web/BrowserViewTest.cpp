// The browser pane on a shown window, clicked as a person clicks: a link that asks for a new
// window opens in a window of the program's own; a link to another site goes to the desktop's
// browser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>
#include <fstream>

#include "platform/controls/Form.h"
#include "platform/web/WebBrowser.h"
#include "support/Waiting.h"

namespace {

constexpr int kLinkHeight = 100;

// Stands in for the desktop's browser: records the addresses handed to it.
class TDesktopBrowser : public QObject {
  Q_OBJECT

 public:
  TDesktopBrowser() {
    for (const char* scheme : {"http", "https"}) QDesktopServices::setUrlHandler(scheme, this, "openUrl");
  }
  ~TDesktopBrowser() override {
    for (const char* scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
  }
  QList<QUrl> Opened;

 public slots:
  void openUrl(const QUrl& Url) { Opened.append(Url); }
};

// A page of links stacked one below the other, each a block kLinkHeight pixels high.
class BrowserLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FFolder.isValid());
    Write("index.html",
          "<html><head><title>Index</title><style>body{margin:0} a{display:block;height:100px}</style></head><body>"
          "<a href='page.html' target='_blank'>new window</a>"
          "<a href='https://results.example/' target='_blank'>other site, new window</a>"
          "<a href='http://results.example/list'>other site</a>"
          "</body></html>");
    Write("page.html", "<html><head><title>Results Page</title></head><body>results</body></html>");
    Form.SetBounds(0, 0, 500, 400);
    Browser = MakeOwned<TWebBrowser>(&Form);
    Browser->SetParent(&Form);
    Browser->SetAlign(alClient);
    Browser->Navigate(FFolder.filePath("index.html").toStdString());
    Form.Show();
    Form.GetHandle()->activateWindow();
    ASSERT_TRUE(WaitForActiveWindow(Form.GetHandle()));
    View = Form.GetHandle()->findChild<QWebEngineView*>();
    ASSERT_NE(View, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return View->title() == "Index" && View->focusProxy() != nullptr; }, kPatienceMs));
  }

  void Write(const char* Name, const char* Text) { std::ofstream(FFolder.filePath(Name).toStdString()) << Text; }
  // A real click on the link in the given place, into the widget the engine draws the page in.
  void ClickLink(int Index) {
    QTest::mouseClick(View->focusProxy(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(50, Index * kLinkHeight + kLinkHeight / 2));
  }
  // The browser windows shown besides the pane's own view.
  QList<QWebEngineView*> OtherWindows() {
    QList<QWebEngineView*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* view = qobject_cast<QWebEngineView*>(widget);
      if (view != nullptr && view != View && view->isVisible()) found.append(view);
    }
    return found;
  }

  TDesktopBrowser Desktop;
  TForm Form{nullptr};
  TWebBrowser* Browser = nullptr;
  QWebEngineView* View = nullptr;

 private:
  QTemporaryDir FFolder;
};

TEST_F(BrowserLinksTest, ALinkAskingForANewWindowOpensTheLocalPageInAWindowOfTheProgram) {
  ClickLink(0);
  // The window is titled after the page it shows.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return OtherWindows().size() == 1 && OtherWindows()[0]->windowTitle() == "Results Page"; }, kPatienceMs));
  QPointer<QWebEngineView> window = OtherWindows()[0];
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(window->url().fileName().toStdString(), "page.html");
  // The page with the link stays where it was.
  EXPECT_EQ(View->url().fileName().toStdString(), "index.html");
  EXPECT_TRUE(Desktop.Opened.isEmpty());
  // Closing the window, as its frame's button does, frees it.
  window->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, kPatienceMs));
}

TEST_F(BrowserLinksTest, LinksToAnotherSiteGoToTheDesktopsBrowser) {
  ClickLink(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Desktop.Opened.size() == 1; }, kPatienceMs));
  EXPECT_EQ(Desktop.Opened[0], QUrl("https://results.example/"));
  ClickLink(2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Desktop.Opened.size() == 2; }, kPatienceMs));
  EXPECT_EQ(Desktop.Opened[1], QUrl("http://results.example/list"));
  QTest::qWait(200);
  EXPECT_TRUE(OtherWindows().isEmpty());
  EXPECT_EQ(View->url().fileName().toStdString(), "index.html") << "the pane keeps the race's page";
}

}  // namespace

#include "BrowserViewTest.moc"
