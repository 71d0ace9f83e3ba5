/*
 * Walks a control's parent chain to its form, and looks up a component by name among those an
 * owner holds.
 */
#include "grid/formula/FormLookup.h"

#include "platform/controls/Form.h"
#include "platform/system/TextConvert.h"

TComponent* ParentFormOf(const TControl* Control) {
  // Only the parents are tested, never the control itself; a null control gives null.
  for (TWinControl* parent = Control ? Control->GetParent() : nullptr; parent; parent = parent->GetParent()) {
    if (auto* form = dynamic_cast<TForm*>(parent)) return form;
  }
  return nullptr;
}

TComponent* FindOwnedComponent(const TComponent* Owner, const AnsiString& Name) {
  if (!Owner || Name.empty()) return nullptr;
  // The first component in the owner's order whose upper-cased name matches wins.
  const AnsiString wanted = UpperCase(Name);
  for (int i = 0; i < Owner->GetComponentCount(); ++i) {
    TComponent* component = Owner->GetComponents(i);
    if (UpperCase(component->GetName()) == wanted) return component;
  }
  return nullptr;
}
