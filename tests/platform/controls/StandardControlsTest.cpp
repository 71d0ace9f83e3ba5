// Forms and standard controls, headless.
#include <gtest/gtest.h>

#include "platform/controls/Application.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/Memo.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/OpenDialog.h"

TEST(StandardControlsTest, MemoTextAndLinesAgree) {
  TMemo memo(nullptr);
  memo.SetText("a\r\nb\nc");
  EXPECT_EQ(memo.GetLines()->GetCount(), 3);
  EXPECT_EQ(memo.GetText(), "a\r\nb\r\nc");
  memo.GetLines()->Add("d");
  EXPECT_EQ(memo.GetText(), "a\r\nb\r\nc\r\nd\r\n");
  memo.SetText("x\r\n\r\n");
  EXPECT_EQ(memo.GetLines()->GetCount(), 2);
  EXPECT_EQ(memo.GetText(), "x\r\n\r\n");
  memo.GetLines()->Clear();
  EXPECT_EQ(memo.GetText(), "");
  EXPECT_EQ(memo.GetLines()->Get(0), "") << "an empty memo reads its first line as empty";
  EXPECT_THROW(memo.GetLines()->Delete(0), EStringListError);
}

TEST(StandardControlsTest, ChangesFromCodeRunTheHandlersOnlyWhenSomethingChanged) {
  TEdit edit(nullptr);
  TCheckBox box(nullptr);
  int changes = 0;
  int clicks = 0;
  edit.OnChange = [&](TObject*) { ++changes; };
  box.OnClick = [&](TObject*) { ++clicks; };
  edit.SetText("a");
  edit.SetText("a");
  box.SetChecked(true);
  box.SetChecked(true);
  box.SetChecked(false);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clicks, 2);
}

TEST(StandardControlsTest, CloseQueryCanKeepTheFormOpen) {
  TForm form(nullptr);
  form.OnCloseQuery = [](TObject*, bool& CanClose) { CanClose = false; };
  form.Show();
  form.Close();
  EXPECT_TRUE(form.GetVisible());
  form.OnCloseQuery = nullptr;
  form.Close();
  EXPECT_FALSE(form.GetVisible());
}

TEST(StandardControlsTest, EscapingExceptionsAndMessagesGoThroughTheMessageBox) {
  TApplication application;
  application.SetTitle("Title");
  std::vector<AnsiString> shown;
  MessageBoxHook = [&](const AnsiString& Text, const AnsiString& Caption, uint32_t) {
    shown.push_back(Caption + ": " + Text);
    return IDOK;
  };
  RunGuarded([] { throw EConvertError("'x' is not a valid integer value"); });
  RunGuarded([] { throw 42; });
  ShowMessage("Hello");
  MessageBoxHook = nullptr;
  EXPECT_EQ(shown, (std::vector<AnsiString>{"Title: 'x' is not a valid integer value", "Title: ", "Title: Hello"}));
  EXPECT_EQ(DialogFilterToQt("Race Files|*.db|All|*.a;*.b"), "Race Files (*.db);;All (*.a *.b)");
}
