#pragma once
// A web browser pane. Navigate may be called at any time; the browser engine itself starts only
// when the pane first comes into view, so windows that are never shown never start it. Links
// that ask for a new window open in a window of the program's own (BrowserView.h).
#include "platform/controls/Control.h"

class TBrowserView;

class TWebBrowser : public TWinControl {
 public:
  explicit TWebBrowser(TComponent* AOwner);
  ~TWebBrowser() override;
  AnsiString ClassName() const override { return "TWebBrowser"; }

  // Shows the page at the address: a local file path or a URL.
  void Navigate(const AnsiString& Url);
  // The address last navigated to, as given.
  const AnsiString& GetLocationURL() const { return FLocation; }
  bool IsBrowserCreated() const { return FView != nullptr; }

 protected:
  QWidget* CreateWidget() override;
  void DefaultHandler(TMessage& Message) override;

 private:
  void CreateBrowser();
  void Load();
  AnsiString FLocation;
  TBrowserView* FView = nullptr;
};

// Settings the browser engine reads once, before the Qt application starts: call first in the
// program's entry. Switches the engine's sandbox off when the program runs as root, where the
// sandbox cannot start.
void PrepareWebBrowserEnvironment();
