#include "platform/classes/Component.h"

#include <algorithm>

#include "platform/system/TextConvert.h"

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  FComponentState.Include(csDestroying);
  if (FAlive) *FAlive = false;
  // Tell everyone who asked, then forget them, so nobody keeps a dangling reference.
  while (!FFreeNotifies.empty()) {
    TComponent* other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    auto& back = other->FFreeNotifies;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

void TComponent::Destroying() {
  if (IsDestroying()) return;
  FComponentState.Include(csDestroying);
  if (FAlive) *FAlive = false;
  for (TComponent* owned : FComponents) owned->Destroying();
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    RemoveComponent(last);
    delete last;  // NOLINT(cppcoreguidelines-owning-memory): an owner frees the components it owns
  }
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  if (IsDesigning()) AComponent->SetDesigning(true);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (it == FComponents.end()) return;
  FComponents.erase(it);
  AComponent->FOwner = nullptr;
  for (TComponent* c : FComponents) c->Notification(AComponent, opRemove);
}

void TComponent::BeginLoading() { FComponentState.Include(csLoading); }

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::SetDesigning(bool Value) {
  FComponentState.Assign(csDesigning, Value);
  for (TComponent* c : FComponents) c->SetDesigning(Value);
}

TComponent* TComponent::FindComponent(const AnsiString& AName) const {
  if (AName.empty()) return nullptr;
  const AnsiString wanted = UpperCase(AName);
  for (TComponent* component : FComponents) {
    if (UpperCase(component->GetName()) == wanted) return component;
  }
  return nullptr;
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(AComponent);
    AComponent->FFreeNotifies.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  auto& mine = FFreeNotifies;
  mine.erase(std::remove(mine.begin(), mine.end(), AComponent), mine.end());
  auto& theirs = AComponent->FFreeNotifies;
  theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::Notification(TComponent*, TOperation) {}

TComponentGuard::TComponentGuard(TComponent* Component) {
  if (!Component->FAlive) Component->FAlive = std::make_shared<bool>(!Component->IsDestroying());
  FAlive = Component->FAlive;
}
