#pragma once
// The common base of fonts, brushes and pens: a persistent object that tells its owner (a canvas,
// a control) through OnChange whenever one of its attributes really changes.
#include "platform/classes/Persistent.h"

class TGraphicsObject : public TPersistent {
 public:
  AnsiString ClassName() const override { return "TGraphicsObject"; }
  TNotifyEvent OnChange;

 protected:
  virtual void Changed() {
    if (OnChange) OnChange(this);
  }
  // Stores the value and reports the change; an equal value is no change.
  template <class T>
  void SetAttribute(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
  }
};
