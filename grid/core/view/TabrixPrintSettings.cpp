/*
 * Holds the copy rules and range checks for the print settings. Each Assign copies field by field
 * from a source of the same class and passes any other source to TPersistent::Assign. The distance
 * and margin setters drop out-of-range values rather than clamping them.
 */
#include "grid/core/view/TabrixPrintSettings.h"

#include "platform/classes/StringList.h"
#include "platform/graphics/Font.h"

TTabrixPrintHeaderFooter::TTabrixPrintHeaderFooter()
    : FLines(std::make_unique<TStringList>()), FFont(std::make_unique<TFont>()) {}

TTabrixPrintHeaderFooter::~TTabrixPrintHeaderFooter() = default;

void TTabrixPrintHeaderFooter::Assign(TPersistent* Source) {
  if (auto* other = dynamic_cast<TTabrixPrintHeaderFooter*>(Source)) {
    FAlignment = other->FAlignment;
    // Lines and font go through the setters, which copy contents into the objects this instance
    // owns.
    SetLines(other->GetLines());
    SetFont(other->GetFont());
    FDistance = other->FDistance;
    return;
  }
  TPersistent::Assign(Source);
}

void TTabrixPrintHeaderFooter::SetLines(TStringList* Value) { FLines->Assign(Value); }

void TTabrixPrintHeaderFooter::SetFont(TFont* Value) { FFont->Assign(Value); }

void TTabrixPrintHeaderFooter::SetDistance(double Value) {
  if (Value >= 0 && Value < 1) FDistance = Value;
}

void TTabrixPrintMargins::Assign(TPersistent* Source) {
  if (auto* other = dynamic_cast<TTabrixPrintMargins*>(Source)) {
    // Fields are copied directly, without the setters' checks, so the source's pairs carry over
    // exactly as they are.
    FLeft = other->FLeft;
    FTop = other->FTop;
    FRight = other->FRight;
    FBottom = other->FBottom;
    return;
  }
  TPersistent::Assign(Source);
}

void TTabrixPrintMargins::SetLeft(double Value) {
  // With FRight = 0.3, SetLeft(0.7) makes the pair total 1.0, which is not below 1, so it is
  // ignored. SetLeft(0.6) is accepted.
  if (Value >= 0 && FRight + Value < 1) FLeft = Value;
}

void TTabrixPrintMargins::SetRight(double Value) {
  if (Value >= 0 && FLeft + Value < 1) FRight = Value;
}

void TTabrixPrintMargins::SetTop(double Value) {
  if (Value >= 0 && FBottom + Value < 1) FTop = Value;
}

void TTabrixPrintMargins::SetBottom(double Value) {
  if (Value >= 0 && FTop + Value < 1) FBottom = Value;
}

void TTabrixPrintToFitOptions::Assign(TPersistent* Source) {
  if (auto* other = dynamic_cast<TTabrixPrintToFitOptions*>(Source)) {
    ShrinkToPagesWide = other->ShrinkToPagesWide;
    ShrinkToPagesTall = other->ShrinkToPagesTall;
    ExpandToPagesWide = other->ExpandToPagesWide;
    ExpandToPagesTall = other->ExpandToPagesTall;
    return;
  }
  TPersistent::Assign(Source);
}
