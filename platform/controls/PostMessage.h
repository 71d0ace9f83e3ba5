#pragma once
// Queued messages: a posted message runs after the handler that posts it has returned, once the
// event loop turns again. A message for a control that is gone by then is dropped.
#include "platform/controls/Control.h"

// WM_KEYDOWN arrives as a typed key does (the message, then KeyDown with the modifiers held at
// delivery); WM_CHAR as a typed character; anything else through Perform.
void PostMessage(TWinControl* Target, uint32_t Msg, intptr_t WParam, intptr_t LParam);
