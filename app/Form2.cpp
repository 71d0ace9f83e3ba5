#include "app/Form2.h"

#include "platform/graphics/Font.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* Owner) : TForm(Owner) {
  SetName("Form2");
  SetBorderStyle(bsNone);
  SetCaption("Saving Data....Please Wait");
  SetPosition(poScreenCenter);
  TFont font;
  font.SetName("MS Sans Serif");
  font.SetSize(8);
  GetFont()->Assign(&font);
  SetClientWidth(529);
  SetClientHeight(240);

  Label1 = MakeOwned<TLabel>(this);
  Label1->SetName("Label1");
  Label1->SetParent(this);
  Label1->SetCaption("Saving Data... Please Wait");
  Label1->SetBounds(40, 80, 449, 20);
  ProgressBar1 = MakeOwned<TProgressBar>(this);
  ProgressBar1->SetName("ProgressBar1");
  ProgressBar1->SetParent(this);
  ProgressBar1->SetBounds(40, 112, 449, 20);
  ProgressBar1->SetMin(0);
  ProgressBar1->SetMax(510);
  ProgressBar1->SetStep(1);
}
