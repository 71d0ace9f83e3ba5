#pragma once
// A form to put grids on, made where the form's header does not meet the grid's.
#include <memory>

class TComponent;
class TWinControl;

std::unique_ptr<TWinControl> MakeForm();
// A plain component owned by the form under the name.
TComponent* AddComponent(TWinControl* Form, const char* Name);
