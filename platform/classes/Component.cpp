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

// The owned components go last first, without telling the others: they go too, and any that must
// hear of one going asked for a free notification. Telling each of them would cost an owner of many
// (the clipboard's cells) time in the square of their number.
void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    FComponents.pop_back();
    last->FOwner = nullptr;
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
  // From the end: components are most often freed in the reverse order they were made.
  auto it = std::find(FComponents.rbegin(), FComponents.rend(), AComponent);
  if (it == FComponents.rend()) return;
  FComponents.erase(std::next(it).base());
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
