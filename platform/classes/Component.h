#pragma once
// Components: objects with an owner that frees them, a name, a tag and a state that says whether
// they are being loaded, designed or destroyed.
#include <memory>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/system/Ownership.h"
#include "platform/system/Set.h"

enum TComponentStateFlag {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance
};
using TComponentState = Set<TComponentStateFlag, uint16_t>;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  // Frees every owned component, the last first, after telling the others it goes.
  ~TComponent() override;
  AnsiString ClassName() const override { return "TComponent"; }

  TComponent* GetOwner() const { return FOwner; }
  int GetComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* GetComponents(int Index) const { return FComponents.at(Index); }
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);

  TComponentState GetComponentState() const { return FComponentState; }
  bool IsLoading() const { return FComponentState.Contains(csLoading); }
  bool IsDesigning() const { return FComponentState.Contains(csDesigning); }
  bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
  // Loaders set the loading state, fill the properties and call Loaded at the end.
  void BeginLoading();
  virtual void Loaded();
  // Design time never happens in the program; the state exists so that its branches can be tested.
  void SetDesigning(bool Value);
  // Marks the component and everything it owns as being destroyed, before anything of it goes:
  // events that arrive meanwhile (a focus change as windows close) reach none of them.
  void Destroying();

  const AnsiString& GetName() const { return FName; }
  void SetName(const AnsiString& Value) { FName = Value; }
  intptr_t GetTag() const { return FTag; }
  void SetTag(intptr_t Value) { FTag = Value; }

  // The owned component with that name, compared without regard to case; null when none.
  TComponent* FindComponent(const AnsiString& AName) const;

  // Asks to be told (Notification with opRemove) when AComponent is destroyed.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

 protected:
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  TComponentState FComponentState;

 private:
  friend class TComponentGuard;
  void DestroyComponents();
  // Read by the guards handed out; false once destruction has begun. Made on first need.
  std::shared_ptr<bool> FAlive;
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  AnsiString FName;
  intptr_t FTag = 0;
};

// Tells whether a component is still there after running code that may free it (any event
// handler may free any control). A component counts as gone as soon as its destruction begins.
class TComponentGuard {
 public:
  explicit TComponentGuard(TComponent* Component);
  bool Exists() const { return *FAlive; }

 private:
  std::shared_ptr<const bool> FAlive;
};
