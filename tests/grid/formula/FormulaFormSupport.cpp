/*
 * Builds a TForm behind a TWinControl pointer and adds named components that the form owns.
 */
#include "FormulaFormSupport.h"

#include "platform/controls/Form.h"

std::unique_ptr<TWinControl> MakeForm() { return std::make_unique<TForm>(nullptr); }

TComponent* AddComponent(TWinControl* Form, const char* Name) {
  auto* component = MakeOwned<TComponent>(Form);
  component->SetName(Name);
  return component;
}
