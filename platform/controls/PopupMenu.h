#pragma once
// Menu items and the popup menu that shows them at the mouse.
#include <vector>

#include "platform/classes/Component.h"

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;
  AnsiString ClassName() const override { return "TMenuItem"; }

  const AnsiString& GetCaption() const { return FCaption; }
  void SetCaption(const AnsiString& Value) { FCaption = Value; }
  // A caption of "-" makes the item a separator line.
  bool IsLine() const { return FCaption == "-"; }
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }

  int GetCount() const { return static_cast<int>(FItems.size()); }
  TMenuItem* GetItems(int Index) const { return FItems.at(Index); }
  TMenuItem* GetParentItem() const { return FParentItem; }
  // Position among the parent's items; -1 without a parent.
  int GetMenuIndex() const;
  void Add(TMenuItem* Item);
  void Remove(TMenuItem* Item);

  virtual void Click();
  TNotifyEvent OnClick;

 private:
  AnsiString FCaption;
  bool FEnabled = true;
  TMenuItem* FParentItem = nullptr;
  std::vector<TMenuItem*> FItems;
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* AOwner);
  AnsiString ClassName() const override { return "TPopupMenu"; }
  TMenuItem* GetItems() const { return FItems; }
  // Shows the menu at a screen position and runs the chosen item's click.
  virtual void Popup(int X, int Y);
  TNotifyEvent OnPopup;

 private:
  TMenuItem* FItems;
};
