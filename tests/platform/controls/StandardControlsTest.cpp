// Forms and standard controls, headless.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileInfo>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <fstream>
#include <memory>

#include "platform/controls/Application.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/DialogOwner.h"
#include "platform/controls/Edit.h"
#include "platform/controls/FileDialogWidget.h"
#include "platform/controls/Form.h"
#include "platform/controls/Memo.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/MessageBoxWidget.h"
#include "platform/controls/OpenDialog.h"
#include "platform/controls/SaveDialog.h"
#include "support/Waiting.h"

TEST(StandardControlsTest, MemoTextAndLinesAgree) {
  TMemo memo(nullptr);
  // A lone LF splits lines just as CR LF does, and GetText writes CR LF between the three lines.
  memo.SetText("a\r\nb\nc");
  EXPECT_EQ(memo.GetLines()->GetCount(), 3);
  EXPECT_EQ(memo.GetText(), "a\r\nb\r\nc");
  memo.GetLines()->Add("d");
  // A line added through Lines brings its own CR LF, so the text now ends with one.
  EXPECT_EQ(memo.GetText(), "a\r\nb\r\nc\r\nd\r\n");
  memo.SetText("x\r\n\r\n");
  // 'x' followed by two CR LFs is two lines, 'x' and an empty one, and the text reads back
  // unchanged.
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
  // The repeated SetText changes nothing, so OnChange counts 1. SetChecked true, true, false
  // changes the state twice, so OnClick counts 2.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clicks, 2);
}

TEST(StandardControlsTest, CloseQueryCanKeepTheFormOpen) {
  TForm form(nullptr);
  // Setting CanClose to false makes Close leave the form visible, and clearing the handler lets
  // the next Close hide it.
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
  // The hook takes the place of the real box: it records caption and text and answers IDOK at
  // once, so nothing waits on a user.
  MessageBoxHook = [&](const AnsiString& Text, const AnsiString& Caption, uint32_t) {
    shown.push_back(Caption + ": " + Text);
    return IDOK;
  };
  RunGuarded([] { throw EConvertError("'x' is not a valid integer value"); });
  // A thrown value that is not an exception still reaches the box, with empty text under the
  // application's title.
  RunGuarded([] { throw 42; });
  ShowMessage("Hello");
  MessageBoxHook = nullptr;
  EXPECT_EQ(shown, (std::vector<AnsiString>{"Title: 'x' is not a valid integer value", "Title: ", "Title: Hello"}));
  // '|' separates a name from its patterns, ';' between patterns becomes a space, and filters are
  // joined with ';;'.
  EXPECT_EQ(DialogFilterToQt("Race Files|*.db|All|*.a;*.b"), "Race Files (*.db);;All (*.a *.b)");
}

TEST(StandardControlsTest, ABoxNamesItsButtonsInTheProgramsWordsAndAnswersAsTheStandardOnes) {
  struct TCase {
    uint32_t Flags;
    TMessageBoxButtonTexts Texts;
    std::vector<AnsiString> Buttons;
    Qt::Key Key;
    int Answer;
  };
  // An empty text keeps the button's standard name: Cancel in the first rows, and both buttons
  // when no texts are given.
  const TMessageBoxButtonTexts leaving{"Save Elsewhere...", "Close Without Saving", ""};
  const TMessageBoxButtonTexts staying{"Save Elsewhere...", "Not Now", ""};
  const TCase cases[] = {
      {MB_YESNOCANCEL, leaving, {"Save Elsewhere...", "Close Without Saving", "Cancel"}, Qt::Key_Return, IDYES},
      {MB_YESNOCANCEL, leaving, {"Save Elsewhere...", "Close Without Saving", "Cancel"}, Qt::Key_Escape, IDCANCEL},
      {MB_YESNO, staying, {"Save Elsewhere...", "Not Now"}, Qt::Key_Escape, IDNO},
      {MB_YESNO, {}, {"&Yes", "&No"}, Qt::Key_Enter, IDYES},
  };
  for (const TCase& c : cases) {
    const std::unique_ptr<QMessageBox> box =
        CreateMessageBox("The race could not be saved.", "Title", c.Flags | MB_ICONERROR, c.Texts, nullptr);
    std::vector<AnsiString> buttons;
    // Buttons are read in Yes, No, Cancel order, and those the flags did not create are skipped.
    for (const QMessageBox::StandardButton which : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
      if (const QAbstractButton* button = box->button(which)) buttons.push_back(button->text().toStdString());
    }
    EXPECT_EQ(buttons, c.Buttons);
    // The key is sent from a zero timer so it arrives once exec has started its own event loop;
    // sent before exec, no loop would be running to deliver it to the box.
    QTimer::singleShot(0, box.get(), [&] { QTest::keyClick(box.get(), c.Key); });
    // Return and Enter answer with the first button. Escape answers with Cancel when there is one
    // and with No otherwise.
    EXPECT_EQ(MessageBoxAnswer(box->exec()), c.Answer) << buttons[0] << " " << c.Key;
  }
}

TEST(StandardControlsTest, FileDialogsShowEveryColumnOfTheirFilesWhole) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // A long name and a size over 36 KB give the name and size columns wide text to fit.
  const AnsiString race = folder.path().toStdString() + "/spring-club-championship-2024.db";
  std::ofstream(race, std::ios::binary) << std::string(36 * 1024 + 100, 'x');
  // Both kinds of dialog are checked, since TSaveDialog is used here through a TOpenDialog
  // pointer.
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    std::unique_ptr<TOpenDialog> choice =
        save ? std::make_unique<TSaveDialog>(nullptr) : std::make_unique<TOpenDialog>(nullptr);
    choice->SetTitle("Race Files");
    choice->SetFilter("Race Files|*.db");
    choice->SetInitialDir(folder.path().toStdString());
    const std::unique_ptr<QFileDialog> dialog = CreateFileDialog(*choice, nullptr);
    auto* files = dialog->findChild<QTreeView*>();
    ASSERT_NE(files, nullptr);
    // directoryLoaded is sent once for each folder read. The wait below looks for the one naming
    // the chosen folder, comparing canonical paths so that links or differing forms of the same
    // path still match.
    QSignalSpy foldersRead(files->model(), SIGNAL(directoryLoaded(QString)));
    dialog->show();
    // The folders above it are read first, each with a signal of its own.
    const QString wanted = QFileInfo(folder.path()).canonicalFilePath();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return std::any_of(foldersRead.begin(), foldersRead.end(), [&](const QList<QVariant>& Read) {
            return QFileInfo(Read[0].toString()).canonicalFilePath() == wanted;
          });
        },
        kPatienceMs));
    // The file written above is the only row in the folder.
    ASSERT_EQ(files->model()->rowCount(files->rootIndex()), 1);
    // Name, size, type and date all in view, each column as wide as its widest text: fitting a
    // column to its contents makes it no wider.
    EXPECT_LE(files->header()->length(), files->viewport()->width());
    // If fitting a column to its contents made it wider, the dialog had shown that column cut
    // short.
    for (int column = 0; column < files->header()->count(); ++column) {
      const int shown = files->columnWidth(column);
      files->resizeColumnToContents(column);
      EXPECT_GE(shown, files->columnWidth(column)) << "column " << column;
    }
  }
}

TEST(StandardControlsTest, AFileDialogStandsCentredOverTheMainFormWhileNoWindowIsActive) {
  TApplication application;
  TForm* main = nullptr;
  application.CreateForm(main);
  main->SetBounds(60, 40, 640, 480);
  main->Show();
  QApplication::processEvents();
  // A progress window came and went: until the window system hands the activation back, no
  // window is active.
  QApplication::setActiveWindow(nullptr);
  // With no window active, DialogOwnerWindow must fall back to the main form's handle.
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  ASSERT_EQ(DialogOwnerWindow(), main->GetHandle());

  TSaveDialog choice(nullptr);
  choice.SetTitle("Save Race To Another File");
  const std::unique_ptr<QFileDialog> dialog = CreateFileDialog(choice, DialogOwnerWindow());
  dialog->show();
  QApplication::processEvents();
  const QPoint mainCentre = main->GetHandle()->frameGeometry().center();
  const QPoint dialogCentre = dialog->frameGeometry().center();
  // Centred means the two frame centres lie within 2 pixels of each other, measured as the
  // Manhattan distance.
  EXPECT_LE((mainCentre - dialogCentre).manhattanLength(), 2)
      << "main window centred at " << mainCentre.x() << "," << mainCentre.y() << ", dialog at " << dialogCentre.x()
      << "," << dialogCentre.y();
}

TEST(StandardControlsTest, AFormShownPaintedIsPaintedBeforeShowPaintedReturns) {
  // The paints a window received.
  class TPaints : public QObject {
   public:
    int Count = 0;

   protected:
    // Returning false lets every paint still reach the window; the filter only counts.
    bool eventFilter(QObject*, QEvent* Event) override {
      if (Event->type() == QEvent::Paint) ++Count;
      return false;
    }
  };
  for (const bool painted : {false, true}) {
    SCOPED_TRACE(painted ? "ShowPainted" : "Show");
    TForm progress(nullptr);
    progress.SetBounds(100, 100, 300, 120);
    TPaints paints;
    // The filter is installed before the form is shown, so its first paint is counted.
    progress.GetHandle()->installEventFilter(&paints);
    if (painted) {
      progress.ShowPainted();
    } else {
      progress.Show();
    }
    // Right after Show no paint has arrived yet, while right after ShowPainted at least one has.
    EXPECT_EQ(paints.Count > 0, painted) << "a window shown is painted once messages run";
    progress.Hide();
  }
}
