/*
 * Assign hands the copy to the source's AssignTo, whose default raises EConvertError naming both
 * classes.
 */
#include "platform/classes/Persistent.h"

#include "platform/system/Exceptions.h"

void TPersistent::Assign(TPersistent* Source) {
  if (Source != nullptr) {
    Source->AssignTo(this);
  } else {
    AssignTo(nullptr);
  }
}

void TPersistent::AssignTo(TPersistent* Dest) {
  const AnsiString sourceName = ClassName();
  const AnsiString destName = Dest != nullptr ? Dest->ClassName() : "nil";
  throw EConvertError("Cannot assign a " + sourceName + " to a " + destName);
}
