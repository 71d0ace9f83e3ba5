#pragma once
// A set of pages with a row of tabs above them; one page, the active one, shows at a time.
// A page runs OnShow each time it comes into view (its page becomes active while the window
// shows, or the window shows with it active) and OnHide when it leaves.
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

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

 protected:
  QWidget* CreateWidget() override;
  void DefaultHandler(TMessage& Message) override;
  virtual void DoShow();
  virtual void DoHide();

 private:
  TPageControl* FPageControl = nullptr;
  bool FWasShowing = false;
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
  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
};
