#pragma once
// The progress window shown while a race is saved: Save Race shows it, advances its bar and hides
// it, and while a save or a read waits for the race file the window says what it waits for.
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/ProgressBar.h"

class TForm2 : public TForm {
 public:
  explicit TForm2(TComponent* Owner);
  AnsiString ClassName() const override { return "TForm2"; }

  // Shows the window, painted at once, saying that the race is being saved, its bar at the start.
  void ShowSaving();
  // Shows, painted, that a save or a read of a race file waits for What ("another program to ...").
  void ShowWaitingFor(const AnsiString& What);

  TLabel* Label1;
  TProgressBar* ProgressBar1;
};

extern TForm2* Form2;
