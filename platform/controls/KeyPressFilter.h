#pragma once
// Hands the characters typed into a standard Qt widget to its control's KeyPress first, as the
// window system does before the control sees them; a key the handler set to 0 is swallowed.
#include <QObject>

#include "platform/controls/Control.h"

class TKeyPressFilter : public QObject {
 public:
  TKeyPressFilter(QObject* Parent, std::function<void(char16_t& Key)> OnKey)
      : QObject(Parent), FOnKey(std::move(OnKey)) {}

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  std::function<void(char16_t& Key)> FOnKey;
};
