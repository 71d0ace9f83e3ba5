/*
 * Translates Qt key codes into the window system's virtual key codes, and picks the character
 * message that fits a key press's modifiers.
 */
#include "platform/controls/KeyCodes.h"

#include <Qt>

#include "platform/controls/ControlInput.h"

uint16_t VirtualKeyFromQt(int QtKey) {
  switch (QtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: break;
  }
  // F1 to F12 run consecutively in both sets, so the offset carries over: F3 gives VK_F1 + 2.
  if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F12) return static_cast<uint16_t>(VK_F1 + (QtKey - Qt::Key_F1));
  if ((QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9) || (QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z)) {
    return static_cast<uint16_t>(QtKey);  // digits and letters share the window system's codes
  }
  // Any other key has no code here and gives 0.
  return 0;
}

uint32_t CharacterMessage(Qt::KeyboardModifiers Modifiers) {
  // Alt held together with Ctrl counts as an ordinary character, so only Alt without Ctrl gives
  // WM_SYSCHAR.
  const bool alt = Modifiers.testFlag(Qt::AltModifier) && !Modifiers.testFlag(Qt::ControlModifier);
  return alt ? WM_SYSCHAR : WM_CHAR;
}
