#include "app/Form2.h"

#include "platform/graphics/Font.h"

TForm2* Form2 = nullptr;

namespace {

// The window as designed: a caption over a progress bar of the same width.
constexpr int kClientWidth = 529;
constexpr int kClientHeight = 240;
constexpr int kContentLeft = 40;
constexpr int kContentWidth = 449;
constexpr int kContentHeight = 20;
constexpr int kCaptionTop = 80;
constexpr int kBarTop = 112;
constexpr int kBarSteps = 510;
constexpr const char* kSaving = "Saving Data... Please Wait";

}  // namespace

TForm2::TForm2(TComponent* Owner) : TForm(Owner) {
  SetName("Form2");
  SetBorderStyle(bsNone);
  SetCaption("Saving Data....Please Wait");
  SetPosition(poScreenCenter);
  TFont font;
  font.SetName("MS Sans Serif");
  font.SetSize(8);
  GetFont()->Assign(&font);
  SetClientWidth(kClientWidth);
  SetClientHeight(kClientHeight);

  Label1 = MakeOwned<TLabel>(this);
  Label1->SetName("Label1");
  Label1->SetParent(this);
  Label1->SetCaption(kSaving);
  Label1->SetBounds(kContentLeft, kCaptionTop, kContentWidth, kContentHeight);
  ProgressBar1 = MakeOwned<TProgressBar>(this);
  ProgressBar1->SetName("ProgressBar1");
  ProgressBar1->SetParent(this);
  ProgressBar1->SetBounds(kContentLeft, kBarTop, kContentWidth, kContentHeight);
  ProgressBar1->SetMin(0);
  ProgressBar1->SetMax(kBarSteps);
  ProgressBar1->SetStep(1);
}

void TForm2::ShowSaving() {
  Label1->SetCaption(kSaving);
  ProgressBar1->SetPosition(0);
  // The save that follows lets no messages run: the window must be painted before it starts.
  ShowPainted();
}

void TForm2::ShowWaitingFor(const AnsiString& What) {
  Label1->SetCaption("Waiting for " + What + "...");
  ProgressBar1->SetPosition(0);
  ShowPainted();
}
