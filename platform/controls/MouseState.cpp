/*
 * Reads the mouse buttons from Qt. It also shows a class library cursor over a control's window by
 * mapping the cursor's number to a Qt cursor shape.
 */
#include "platform/controls/MouseState.h"

#include <QGuiApplication>
#include <QWidget>

#include "platform/controls/Control.h"

// Qt's current button state, not one taken from an event.
bool IsLeftButtonDown() { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; }

namespace {

// crArrow and any number not listed give the plain arrow.
Qt::CursorShape ShapeOf(TCursor Cursor) {
  switch (Cursor) {
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    // Row borders are dragged up and down, column borders left and right.
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

void SetWindowCursor(TWinControl* Control, TCursor Cursor) {
  // With no window yet the cursor is dropped and not kept for when one is made.
  if (!Control->HandleAllocated()) return;
  QWidget* window = Control->GetHandle();
  // Unsetting lets the window show its parent's cursor again, rather than fixing an arrow on it.
  if (Cursor == crDefault) {
    window->unsetCursor();
  } else {
    window->setCursor(ShapeOf(Cursor));
  }
}
