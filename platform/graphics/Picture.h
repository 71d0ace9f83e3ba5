#pragma once
// A holder for one graphic of any class (bitmap, JPEG image, icon, metafile), or none.
#include <memory>

#include "platform/graphics/Graphic.h"

class TPicture : public TPersistent {
 public:
  TPicture();
  ~TPicture() override;
  AnsiString ClassName() const override { return "TPicture"; }
  // Copies another picture's graphic (a picture without one empties this one); a graphic is
  // taken as by SetGraphic.
  void Assign(TPersistent* Source) override;

  // Null when the picture holds nothing.
  TGraphic* GetGraphic() const { return FGraphic.get(); }
  // Holds a copy of Value (of its own class); null empties the picture.
  void SetGraphic(TGraphic* Value);
  // Holds Value itself from now on.
  void SetOwnedGraphic(std::unique_ptr<TGraphic> Value) { FGraphic = std::move(Value); }
  // The graphic's size; 0 without one.
  int GetWidth() const { return FGraphic ? FGraphic->GetWidth() : 0; }
  int GetHeight() const { return FGraphic ? FGraphic->GetHeight() : 0; }

 private:
  std::unique_ptr<TGraphic> FGraphic;
};
