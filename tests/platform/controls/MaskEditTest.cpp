// The masked edit: the class library's mask text read into the window's mask, typing through
// it, its two texts, and the refusal of incomplete input when the box is left.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/controls/EditMask.h"
#include "platform/controls/Form.h"
#include "platform/controls/MaskEdit.h"
#include "platform/system/TextEncoding.h"
#include "support/FocusedInput.h"

namespace {

// A mask in the class library's form together with what it must turn into: the window's mask,
// whether Text keeps the literals, and the blank character.
struct TMaskCase {
  const char* Mask;
  const char16_t* WindowMask;
  bool SavesLiterals;
  char16_t Blank;
};

TEST(EditMaskTest, ReadsTheMaskCharactersAndTheFieldsAfterIt) {
  // In the first row, '0' becomes '9' and the ';1;_' fields give literals kept and blank '_'. In
  // the second, '!' is dropped, '9' becomes '0', and '*' is the blank. H and h are escaped in the
  // window's mask. An escaped '0' stays escaped while an escaped 'L' loses its backslash. '_' in
  // the mask becomes a space. An empty mask keeps literals and blanks with '_'.
  const TMaskCase cases[] = {
      {"000-0000;1;_", u"999-9999;_", true, u'_'},
      {"!99/99/0000;0;*", u"00/00/9999;*", false, u'*'},
      {"(999) 000", u"(000) 999;_", true, u'_'},
      {">LL<ll", u">AA<aa;_", true, u'_'},
      {"<>Cc Aa", u"!Xx Nn;_", true, u'_'},
      {"\\0\\L#;0", u"\\0L#;_", false, u'_'},
      {"Hh:mm", u"\\H\\h:mm;_", true, u'_'},
      {"00_00", u"99 99;_", true, u'_'},
      {"", u"", true, u'_'},
  };
  for (const TMaskCase& c : cases) {
    const TEditMask mask(c.Mask);
    EXPECT_EQ(mask.WindowMask(), c.WindowMask) << c.Mask;
    EXPECT_EQ(mask.GetSavesLiterals(), c.SavesLiterals) << c.Mask;
    EXPECT_EQ(mask.GetBlank(), c.Blank) << c.Mask;
  }
}

TEST(EditMaskTest, TextDropsTheLiteralsOnlyWhenTheMaskSaysSo) {
  const TEditMask saved("000-0000;1;_");
  // TextFrom turns blanks into spaces and, since literals are saved, keeps the dash: '555-12__'
  // gives '555-12  '.
  EXPECT_EQ(saved.TextFrom(u"555-12__"), u"555-12  ");
  // FirstMissing gives the index of the first blank required place, 6 here, and -1 when none is
  // blank.
  EXPECT_EQ(saved.FirstMissing(u"555-12__"), 6);
  EXPECT_EQ(saved.FirstMissing(u"555-1234"), -1);
  const TEditMask dropped("000-0000;0;_");
  EXPECT_EQ(dropped.TextFrom(u"555-1234"), u"5551234");
  EXPECT_EQ(dropped.EditTextFrom(u"5551234"), u"555-1234");
  // EditTextFrom puts the literals back and pads the unfilled places with blanks: '55' becomes
  // '55_-____'.
  EXPECT_EQ(dropped.EditTextFrom(u"55"), u"55_-____");
  const TEditMask optional("999;1;_");
  EXPECT_EQ(optional.FirstMissing(u"___"), -1) << "optional places may stay blank";
}

class MaskEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.SetBounds(0, 0, 300, 120);
    Edit = MakeOwned<TMaskEdit>(&Form);
    Edit->SetParent(&Form);
    Edit->SetBounds(10, 10, 150, 24);
    ShowActiveForm(Form);
    Edit->SetFocus();
  }
  TForm Form{nullptr};
  TMaskEdit* Edit = nullptr;
};

TEST_F(MaskEditTest, TypingFillsThePlacesAndTheTextsFollow) {
  // With ';0;' the Text below is digits only, while EditText keeps the brackets, space and dash.
  Edit->SetEditMask("(999) 000-0000;0;_");
  EXPECT_EQ(Edit->GetEditText(), "(___) ___-____");
  EXPECT_FALSE(Edit->GetModified());
  KeyToFocus(Qt::Key_Home);
  // The 'x' is refused by a digit place and the caret does not move, so the ten digits fill the
  // ten places.
  TypeToFocus("555x1234567");
  EXPECT_EQ(Edit->GetEditText(), "(555) 123-4567") << "a letter has no place in a digit";
  EXPECT_EQ(Edit->GetText(), "5551234567");
  EXPECT_TRUE(Edit->GetModified());
  // Setting Text from code fills the places in order and clears Modified, unlike typing.
  Edit->SetText("0123");
  EXPECT_EQ(Edit->GetEditText(), "(012) 3__-____");
  EXPECT_FALSE(Edit->GetModified());
}

TEST_F(MaskEditTest, LeavingWithARequiredPlaceEmptyRaisesAndPutsTheCaretThere) {
  Edit->SetEditMask("000-0000;1;_");
  // With every place still blank, the exit passes without a throw.
  Edit->Perform(CM_EXIT, 0, 0);  // nothing typed: nothing to refuse
  KeyToFocus(Qt::Key_Home);
  TypeToFocus("55512");
  EXPECT_EQ(Edit->GetEditText(), "555-12__");
  EXPECT_EQ(Edit->GetText(), "555-12  ");
  int exits = 0;
  Edit->OnExit = [&](TObject*) { ++exits; };
  // Places 6 and 7 are required and blank, so CM_EXIT throws EMaskEditError before OnExit runs and
  // leaves the caret at 6, the first missing place.
  EXPECT_THROW(Edit->Perform(CM_EXIT, 0, 0), EMaskEditError);
  EXPECT_EQ(exits, 0) << "a refused exit is no exit";
  EXPECT_EQ(static_cast<QLineEdit*>(Edit->GetHandle())->cursorPosition(), 6);
  // Typing at the caret fills exactly the two missing places, after which the exit succeeds and
  // OnExit runs once.
  TypeToFocus("34");
  Edit->Perform(CM_EXIT, 0, 0);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(Edit->GetEditText(), "555-1234");
}

}  // namespace
