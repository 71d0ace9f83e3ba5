#pragma once
// A control that shows a picture: at its own size in the top-left corner, or stretched over the
// whole control.
#include <memory>

#include "platform/controls/Control.h"

class TPicture;

class TImage : public TCustomControl {
 public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;
  AnsiString ClassName() const override { return "TImage"; }

  // Changing the picture's graphic in place needs a PictureChanged afterwards.
  TPicture* GetPicture() const { return FPicture.get(); }
  // Takes a copy of the picture.
  void SetPicture(TPicture* Value);
  void PictureChanged();
  // With AutoSize the control takes the size of the graphic whenever the picture changes.
  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool GetStretch() const { return FStretch; }
  void SetStretch(bool Value);

 protected:
  void Paint() override;

 private:
  std::unique_ptr<TPicture> FPicture;
  bool FAutoSize = false;
  bool FStretch = false;
};
