#pragma once
// A set of pages with a row of tabs above them; one page, the active one, shows at a time.
// A page runs OnShow each time it comes into view (its page becomes active while the window
// shows, or the window shows with it active: then once the window is on the screen) and OnHide
// when it leaves. Choosing a tab with the mouse gives the keyboard focus to the page's first
// control, as does a change of page while the focus was on the page that leaves.
#include <vector>

#include "platform/controls/StandardControl.h"

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;
  AnsiString ClassName() const override { return "TTabSheet"; }
  TPageControl* GetPageControl() const { return FPageControl; }
  // Moves the sheet into a page control, as its last page.
  void SetPageControl(TPageControl* Value);
  int GetPageIndex() const;
  // Gives the keyboard focus to the first control on the page, in tab order, that takes it;
  // false when none does.
  bool SelectFirst();

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

 protected:
  QWidget* CreateWidget() override;
  void DefaultHandler(TMessage& Message) override;
  virtual void DoShow();
  virtual void DoHide();

 private:
  void PageShowingChanged();
  TPageControl* FPageControl = nullptr;
  bool FWasShowing = false;
  // OnShow waits for the window to reach the screen.
  bool FShowPending = false;
};

class TPageControl : public TStandardControl {
 public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;
  AnsiString ClassName() const override { return "TPageControl"; }

  int GetPageCount() const { return static_cast<int>(FPages.size()); }
  TTabSheet* GetPages(int Index) const { return FPages.at(Index); }
  TTabSheet* GetActivePage() const { return FActivePage; }
  // Shows the page (which must be one of this control's) and hides the one shown before.
  void SetActivePage(TTabSheet* Page);
  int GetActivePageIndex() const;
  void SetActivePageIndex(int Index);
  // Height of the row of tabs above the pages.
  static constexpr int TabHeight = 24;

  // After the user chose another page.
  TNotifyEvent OnChange;

 protected:
  QWidget* CreateStandardWidget() override;
  void DefaultHandler(TMessage& Message) override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void PageCaptionChanged(TTabSheet* Page);
  void PlacePages();
  // Shows the page; the focus follows onto it when TakeFocus is set or the focus was on the
  // page that leaves.
  void ChangeActivePage(TTabSheet* Page, bool TakeFocus);
  // Moves the focus from the page to the tabs; false when a control on the page would not be
  // left.
  bool LeavePage(TTabSheet* Page);
  // The tab row shows the active page's tab.
  void ShowActiveTab();
  void TabChosen(int Index, bool ByMouse);
  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
};
