#include "platform/web/WebBrowser.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>
#include <cstdlib>

#include "platform/controls/DefaultSizes.h"
#include "platform/controls/QtText.h"
#include "platform/web/BrowserView.h"

TWebBrowser::TWebBrowser(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, kDefaultWebBrowserSize.cx, kDefaultWebBrowserSize.cy);
  SetTabStop(true);
}

TWebBrowser::~TWebBrowser() = default;

QWidget* TWebBrowser::CreateWidget() {
  auto* pane = MakeOwned<QWidget>();
  pane->setAutoFillBackground(true);
  return pane;
}

void TWebBrowser::Navigate(const AnsiString& Url) {
  FLocation = Url;
  Load();
}

void TWebBrowser::Load() {
  if (FView == nullptr || FLocation.empty()) return;
  const QString location = ToQt(FLocation);
  const QUrl url = QFileInfo(location).isAbsolute() ? QUrl::fromLocalFile(location) : QUrl::fromUserInput(location);
  FView->load(url);
}

void TWebBrowser::CreateBrowser() {
  FView = MakeOwned<TBrowserView>(GetHandle());
  // The focus given to the pane goes to the page inside it.
  GetHandle()->setFocusProxy(FView);
  FView->setGeometry(0, 0, GetWidth(), GetHeight());
  FView->show();
  Load();
}

void TWebBrowser::DefaultHandler(TMessage& Message) {
  TWinControl::DefaultHandler(Message);
  if (Message.Msg == CM_SHOWINGCHANGED && FView == nullptr && GetShowing()) CreateBrowser();
  if (Message.Msg == WM_SIZE && FView != nullptr) FView->setGeometry(0, 0, GetWidth(), GetHeight());
}

void PrepareWebBrowserEnvironment() {
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  // The engine reports its drawing settings and command line as information when it starts: a
  // developer's view, not the organiser's, so it is off unless QT_LOGGING_RULES turns it on.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
  // The engine shares its drawing context with Qt's windows; this must be said before Qt starts.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
