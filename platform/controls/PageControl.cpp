#include "platform/controls/PageControl.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "platform/controls/Application.h"
#include "platform/controls/DefaultSizes.h"
#include "platform/controls/Form.h"
#include "platform/controls/QtText.h"

namespace {

// The row of tabs. A left press on a tab asks the page control for its page, which it may refuse
// (the focus could not leave the page shown): the bar never changes its tab by itself on a press.
class TPageTabs : public QTabBar {
 public:
  explicit TPageTabs(QWidget* Parent) : QTabBar(Parent) {}
  std::function<void(int Index)> OnTabPressed;

 protected:
  void mousePressEvent(QMouseEvent* Event) override {
    const int index = Event->button() == Qt::LeftButton ? tabAt(Event->position().toPoint()) : -1;
    if (index < 0 || !OnTabPressed) {
      QTabBar::mousePressEvent(Event);
      return;
    }
    Event->accept();
    OnTabPressed(index);
  }
};

// The page control's window: the tab row at the top; the pages are placed below it.
class TPageControlWidget : public QWidget {
 public:
  TPageControlWidget() : Tabs(new TPageTabs(this)) {
    Tabs->setDrawBase(true);
    Tabs->setExpanding(false);
  }
  TPageTabs* Tabs;
};

QTabBar* TabsOf(QWidget* Widget) { return static_cast<TPageControlWidget*>(Widget)->Tabs; }

// The window controls directly on Parent in tab order: by TabOrder where one is set, else in the
// order they were placed.
// Whether the window that holds Widget is on the screen. While Qt shows a window it tells the
// window's children before it puts the window itself on the screen.
bool WindowIsOnScreen(QWidget* Widget) {
  const QWindow* window = Widget->window()->windowHandle();
  return window != nullptr && window->isVisible();
}

}  // namespace

// ---------------------------------------------------------------- TTabSheet

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) { SetVisible(false); }

TTabSheet::~TTabSheet() { SetPageControl(nullptr); }

QWidget* TTabSheet::CreateWidget() {
  auto* widget = MakeOwned<QWidget>();
  widget->setAutoFillBackground(true);
  return widget;
}

void TTabSheet::SetPageControl(TPageControl* Value) {
  if (Value == FPageControl) return;
  if (FPageControl != nullptr) FPageControl->RemovePage(this);
  FPageControl = Value;
  SetParent(Value);
  if (Value != nullptr) Value->InsertPage(this);
}

int TTabSheet::GetPageIndex() const {
  if (FPageControl == nullptr) return -1;
  const auto& pages = FPageControl->FPages;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

bool TTabSheet::SelectFirst() {
  // Going forward from no control: the first one inside the page that takes the focus from Tab.
  TWinControl* first = FindNextControl(nullptr, true, true, false);
  if (first == nullptr) return false;
  first->SetFocus();
  return true;
}

void TTabSheet::PageShowingChanged() {
  if (GetShowing() == FWasShowing) return;
  FWasShowing = GetShowing();
  if (!FWasShowing) {
    // A page that leaves before it was reported shown is not reported hidden either.
    if (FShowPending) {
      FShowPending = false;
    } else {
      DoHide();
    }
  } else if (WindowIsOnScreen(GetHandle())) {
    DoShow();
  } else {
    // What OnShow does (a message box, say) must come over the window, not before it: wait
    // until the window is on the screen.
    FShowPending = true;
    QTimer::singleShot(0, GetHandle(), [this] {
      if (!FShowPending) return;
      FShowPending = false;
      RunGuarded([this] { DoShow(); });
    });
  }
}

void TTabSheet::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case CM_SHOWINGCHANGED: PageShowingChanged(); break;
    case CM_TEXTCHANGED:
      if (FPageControl != nullptr) FPageControl->PageCaptionChanged(this);
      break;
    default: TWinControl::DefaultHandler(Message); break;
  }
}

void TTabSheet::DoShow() {
  if (OnShow) OnShow(this);
}

void TTabSheet::DoHide() {
  if (OnHide) OnHide(this);
}

// ---------------------------------------------------------------- TPageControl

TPageControl::TPageControl(TComponent* AOwner) : TStandardControl(AOwner) {
  SetBounds(0, 0, kDefaultPageControlSize.cx, kDefaultPageControlSize.cy);
  SetTabStop(true);
}

TPageControl::~TPageControl() {
  while (!FPages.empty()) FPages.back()->SetPageControl(nullptr);
}

QWidget* TPageControl::CreateStandardWidget() {
  auto* widget = MakeOwned<TPageControlWidget>();
  for (TTabSheet* page : FPages) widget->Tabs->addTab(ToQt(page->GetCaption()));
  widget->Tabs->setCurrentIndex(GetActivePageIndex());
  // A press on a tab chooses it through the control; the arrow keys on the focused tab bar change
  // the tab directly.
  widget->Tabs->OnTabPressed = [this](int Index) { RunGuarded([&] { TabChosen(Index, true); }); };
  QObject::connect(widget->Tabs, &QTabBar::currentChanged, widget,
                   [this](int Index) { RunGuarded([&] { TabChosen(Index, false); }); });
  widget->Tabs->setGeometry(0, 0, GetWidth(), TabHeight);
  return widget;
}

void TPageControl::InsertPage(TTabSheet* Page) {
  FPages.push_back(Page);
  if (HandleAllocated()) {
    const QSignalBlocker quiet(TabsOf(GetHandle()));
    TabsOf(GetHandle())->addTab(ToQt(Page->GetCaption()));
  }
  PlacePages();
  if (FActivePage == nullptr) SetActivePage(Page);
}

void TPageControl::RemovePage(TTabSheet* Page) {
  const int index = Page->GetPageIndex();
  FPages.erase(FPages.begin() + index);
  if (HandleAllocated()) {
    const QSignalBlocker quiet(TabsOf(GetHandle()));
    TabsOf(GetHandle())->removeTab(index);
  }
  if (FActivePage == Page) {
    FActivePage = nullptr;
    if (!FPages.empty()) SetActivePage(FPages.front());
  }
}

void TPageControl::PageCaptionChanged(TTabSheet* Page) {
  if (HandleAllocated()) TabsOf(GetHandle())->setTabText(Page->GetPageIndex(), ToQt(Page->GetCaption()));
}

int TPageControl::GetActivePageIndex() const { return FActivePage != nullptr ? FActivePage->GetPageIndex() : -1; }

void TPageControl::SetActivePageIndex(int Index) {
  if (Index >= 0 && Index < GetPageCount()) SetActivePage(FPages[static_cast<size_t>(Index)]);
}

void TPageControl::SetActivePage(TTabSheet* Page) { ChangeActivePage(Page, false); }

void TPageControl::TabChosen(int Index, bool ByMouse) {
  if (Index < 0 || Index >= GetPageCount()) return;
  TTabSheet* before = FActivePage;
  ChangeActivePage(FPages[static_cast<size_t>(Index)], ByMouse);
  if (FActivePage != before && OnChange) OnChange(this);
}

void TPageControl::ShowActiveTab() {
  if (!HandleAllocated()) return;
  const QSignalBlocker quiet(TabsOf(GetHandle()));
  TabsOf(GetHandle())->setCurrentIndex(GetActivePageIndex());
}

bool TPageControl::LeavePage(TTabSheet* Page) {
  if (!HandleAllocated()) return true;
  TabsOf(GetHandle())->setFocus(Qt::OtherFocusReason);
  return !FocusIsWithin(Page);
}

void TPageControl::ChangeActivePage(TTabSheet* Page, bool TakeFocus) {
  if (Page != nullptr && Page->GetPageControl() != this) return;
  TTabSheet* previous = FActivePage;
  if (previous != nullptr && previous != Page && FocusIsWithin(previous)) {
    // The focus leaves the page for the tabs first: a control that will not be left (an editor
    // holding text it refuses) keeps its page in view.
    if (!LeavePage(previous)) {
      ShowActiveTab();
      return;
    }
    TakeFocus = true;
  }
  FActivePage = Page;
  ShowActiveTab();
  if (Page != nullptr) Page->SetVisible(true);
  // The focus moves before the old page hides, so that it never passes through a control
  // outside the pages. With no control to take it on the new page, the tabs take it.
  if (TakeFocus && Page != nullptr && Page->GetShowing() && !Page->SelectFirst() && HandleAllocated()) {
    TabsOf(GetHandle())->setFocus(Qt::MouseFocusReason);
  }
  if (previous != nullptr && previous != Page) previous->SetVisible(false);
}

void TPageControl::PlacePages() {
  const int height = std::max(0, GetHeight() - TabHeight);
  for (TTabSheet* page : FPages) page->SetBounds(0, TabHeight, GetWidth(), height);
}

void TPageControl::DefaultHandler(TMessage& Message) {
  TStandardControl::DefaultHandler(Message);
  if (Message.Msg != WM_SIZE) return;
  PlacePages();
  if (HandleAllocated()) TabsOf(GetHandle())->setGeometry(0, 0, GetWidth(), TabHeight);
}
