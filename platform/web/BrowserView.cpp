/*
 * Gives the program's web view a page that sends clicked links to non-local addresses to the
 * desktop browser and lets local files load in the engine. New-window requests are split the same
 * way: a non-local address goes to the desktop browser, and a local file opens in a new
 * TBrowserView window owned by this view.
 */
#include "platform/web/BrowserView.h"

#include <QDesktopServices>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>

#include "platform/system/Ownership.h"

namespace {

// Where a new window opens when the page does not say.
constexpr int kNewWindowWidth = 900;
constexpr int kNewWindowHeight = 700;

class TBrowserPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& Url, NavigationType Type, bool IsMainFrame) override {
    // Only clicked links are diverted; typed, reloaded or scripted navigation, and any local file,
    // load as usual.
    if (Type != NavigationTypeLinkClicked || Url.isLocalFile()) {
      return QWebEnginePage::acceptNavigationRequest(Url, Type, IsMainFrame);
    }
    QDesktopServices::openUrl(Url);
    // Returning false cancels the navigation, so the page stays where it was.
    return false;
  }
};

}  // namespace

TBrowserView::TBrowserView(QWidget* Parent) : QWebEngineView(Parent) {
  setPage(MakeOwned<TBrowserPage>(this));
  connect(page(), &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& Request) { OpenNewWindow(Request); });
}

void TBrowserView::OpenNewWindow(QWebEngineNewWindowRequest& Request) {
  if (!Request.requestedUrl().isLocalFile()) {
    QDesktopServices::openUrl(Request.requestedUrl());
    return;
  }
  // The window belongs to this view, so it goes when the view goes; closing it frees it.
  auto* window = MakeOwned<TBrowserView>(this);
  // The Qt::Window flag turns the child widget into a window of its own instead of placing it
  // inside this view.
  window->setWindowFlags(Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  connect(window, &QWebEngineView::titleChanged, window, &QWidget::setWindowTitle);
  const QRect asked = Request.requestedGeometry();
  // A width or height the page leaves at zero or below falls back to the defaults.
  window->resize(asked.width() > 0 ? asked.width() : kNewWindowWidth,
                 asked.height() > 0 ? asked.height() : kNewWindowHeight);
  // openIn loads the requested content into the new window's page rather than into this one.
  Request.openIn(window->page());
  window->show();
}
