#pragma once
// The browser engine's view as the program shows it. A page that asks for a new window (a link
// with a target) gets a window of the program's own, which closes like any window and leaves the
// page that asked where it was; a link to an address that is not a local file (another site) goes
// to the desktop's browser.
#include <QWebEngineView>

class QWebEngineNewWindowRequest;

class TBrowserView : public QWebEngineView {
 public:
  explicit TBrowserView(QWidget* Parent);

 private:
  void OpenNewWindow(QWebEngineNewWindowRequest& Request);
};
