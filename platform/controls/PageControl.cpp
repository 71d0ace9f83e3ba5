#include "platform/controls/PageControl.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <algorithm>

#include "platform/controls/Application.h"
#include "platform/controls/QtText.h"

namespace {

// The page control's window: the tab row at the top; the pages are placed below it.
class TPageControlWidget : public QWidget {
 public:
  TPageControlWidget() : Tabs(new QTabBar(this)) {
    Tabs->setDrawBase(true);
    Tabs->setExpanding(false);
  }
  QTabBar* Tabs;
};

QTabBar* TabsOf(QWidget* Widget) { return static_cast<TPageControlWidget*>(Widget)->Tabs; }

}  // namespace

// ---------------------------------------------------------------- TTabSheet

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) { SetVisible(false); }

TTabSheet::~TTabSheet() { SetPageControl(nullptr); }

QWidget* TTabSheet::CreateWidget() {
  auto* widget = new QWidget();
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

void TTabSheet::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case CM_SHOWINGCHANGED:
      if (GetShowing() != FWasShowing) {
        FWasShowing = GetShowing();
        if (FWasShowing) {
          DoShow();
        } else {
          DoHide();
        }
      }
      break;
    case CM_TEXTCHANGED:
      if (FPageControl != nullptr) FPageControl->PageCaptionChanged(this);
      break;
    default:
      TWinControl::DefaultHandler(Message);
      break;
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
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
}

TPageControl::~TPageControl() {
  while (!FPages.empty()) FPages.back()->SetPageControl(nullptr);
}

QWidget* TPageControl::CreateStandardWidget() {
  auto* widget = new TPageControlWidget();
  for (TTabSheet* page : FPages) widget->Tabs->addTab(ToQt(page->GetCaption()));
  widget->Tabs->setCurrentIndex(GetActivePageIndex());
  QObject::connect(widget->Tabs, &QTabBar::currentChanged, widget, [this](int Index) {
    RunGuarded([&] {
      SetActivePageIndex(Index);
      if (OnChange) OnChange(this);
    });
  });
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

void TPageControl::SetActivePage(TTabSheet* Page) {
  if (Page == FActivePage || (Page != nullptr && Page->GetPageControl() != this)) return;
  TTabSheet* previous = FActivePage;
  FActivePage = Page;
  if (HandleAllocated()) {
    const QSignalBlocker quiet(TabsOf(GetHandle()));
    TabsOf(GetHandle())->setCurrentIndex(GetActivePageIndex());
  }
  if (previous != nullptr) previous->SetVisible(false);
  if (Page != nullptr) Page->SetVisible(true);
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
