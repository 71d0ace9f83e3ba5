#pragma once
// Finding grids by name: a formula names another grid by its component name, looked up among
// the components of the form that holds the formula's grid.
#include "platform/system/SysTypes.h"

class TComponent;
class TControl;

// The form the control sits on (through its parents), or null when it sits on none. Only its
// component list matters here, so it is handed out as a component.
TComponent* ParentFormOf(const TControl* Control);
// The component that Owner owns under Name, compared without regard to case; null when none.
TComponent* FindOwnedComponent(const TComponent* Owner, const AnsiString& Name);
