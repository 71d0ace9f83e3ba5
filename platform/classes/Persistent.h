#pragma once
// The root of the class library's object model.
#include <functional>

#include "platform/system/SysTypes.h"

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
  // The class's name as the class library spells it ("TTabrixCell").
  virtual AnsiString ClassName() const { return "TObject"; }
};

// An object whose published state can be copied from another one.
class TPersistent : public TObject {
 public:
  AnsiString ClassName() const override { return "TPersistent"; }
  // Copies Source's state; raises EConvertError "Cannot assign a X to a Y" when the classes
  // do not know each other. A null source is named "nil".
  virtual void Assign(TPersistent* Source);

 protected:
  // Called by Assign on the source with the target, so either side may know how to copy.
  virtual void AssignTo(TPersistent* Dest);
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
