#pragma once
// The progress window shown while a race is saved. It has no code of its own: Save Race sets,
// advances and hides it.
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/ProgressBar.h"

class TForm2 : public TForm {
 public:
  explicit TForm2(TComponent* Owner);
  AnsiString ClassName() const override { return "TForm2"; }

  TLabel* Label1;
  TProgressBar* ProgressBar1;
};

extern TForm2* Form2;
