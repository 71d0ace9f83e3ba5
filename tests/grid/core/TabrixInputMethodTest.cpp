// Text from an input method, as a user of one types it into the grid.
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>

#include "EditorFixture.h"

namespace {

// What the window system's input method does with the focused widget: it asks whether the
// widget takes input-method text, shows the composition, then commits the text.
bool CommitThroughInputMethod(const QString& Text) {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return false;
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QApplication::sendEvent(focus, &query);
  if (!query.value(Qt::ImEnabled).toBool()) return false;
  QInputMethodEvent composing(Text, {});
  QApplication::sendEvent(focus, &composing);
  QInputMethodEvent commit;
  commit.setCommitString(Text);
  QApplication::sendEvent(QApplication::focusWidget(), &commit);
  QApplication::processEvents();
  return true;
}

TEST(TabrixInputMethod, CommittedTextOpensTheEditorAsATypedCharacterDoes) {
  TFocusedGrid f;
  f.Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"old")));
  ASSERT_TRUE(CommitThroughInputMethod(QStringLiteral("日"))) << "the grid takes input-method text";
  ASSERT_TRUE(f.Grid.GetEditorMode());
  EXPECT_EQ(f.EditorText(), u"日");
  ASSERT_TRUE(CommitThroughInputMethod(QStringLiteral("本"))) << "the open editor takes the next text";
  f.Key(Qt::Key_Return);
  EXPECT_EQ(VarToWideStr(f.ValueAt(1, 1)), u"日本");
}

TEST(TabrixInputMethod, TypedCharactersBeyondLatinOpenTheEditorToo) {
  TFocusedGrid f;
  // A euro key, as a keyboard with one reports it.
  QKeyEvent press(QEvent::KeyPress, 0x20AC, Qt::NoModifier, QStringLiteral("€"));
  QApplication::sendEvent(f.Grid.GetHandle(), &press);
  QApplication::processEvents();
  ASSERT_TRUE(f.Grid.GetEditorMode());
  EXPECT_EQ(f.EditorText(), u"€");
}

}  // namespace
