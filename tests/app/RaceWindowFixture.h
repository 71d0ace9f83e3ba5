#pragma once
// A main window built headless over a program folder of its own in a temporary directory, with
// the template race file beside it and a settings folder of its own, message boxes and file
// dialogs answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "app/Form1.h"
#include "app/Form2.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/Application.h"
#include "platform/controls/MessageBox.h"

class RaceWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FFolder.isValid());
    Folder = FFolder.path().toStdString();
    std::filesystem::copy_file(KP_RACE_TEMPLATE, Folder + "/running.dbxx");
    // The user's settings folder, where the program keeps the records its own folder does not take.
    const char* settings = std::getenv("XDG_CONFIG_HOME");
    FSettingsBefore = settings != nullptr ? std::optional<std::string>(settings) : std::nullopt;
    Settings = Folder + "/settings";
    setenv("XDG_CONFIG_HOME", Settings.c_str(), 1);
    Messages.clear();
    MessageBoxHook = [this](const AnsiString& Text, const AnsiString&, uint32_t) {
      Messages.push_back(Text);
      return IDOK;
    };
    TOpenDialog::ExecuteHook = [this](TOpenDialog* Dialog) {
      if (DialogAnswer.empty()) return false;
      Dialog->SetFileName(DialogAnswer);
      return true;
    };
    Form2 = MakeOwned<TForm2>(&FApplication);
  }

  void TearDown() override {
    Window.reset();
    // The progress form goes with each test, not with the application that owns it.
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory)
    delete Form2;
    Form2 = nullptr;
    MessageBoxHook = nullptr;
    TOpenDialog::ExecuteHook = nullptr;
    if (FSettingsBefore) {
      setenv("XDG_CONFIG_HOME", FSettingsBefore->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }

  // Builds the main window, as the program's start does.
  TForm1& Open() {
    Window = std::make_unique<TForm1>(nullptr, Folder);
    return *Window;
  }

  AnsiString Path(const AnsiString& Name) const { return Folder + "/" + Name; }

  static AnsiString ReadFile(const AnsiString& Path) {
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void WriteFile(const AnsiString& Path, const AnsiString& Text) {
    std::ofstream(Path, std::ios::binary) << Text;
  }

  // Clicks the page's tab with the mouse.
  static void ClickTab(TForm1& W, const AnsiString& Caption) {
    auto* tabs = W.PageControl1->GetHandle()->findChild<QTabBar*>();
    for (int i = 0; i < tabs->count(); ++i) {
      if (tabs->tabText(i).toStdString() == Caption) {
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
        QApplication::processEvents();
        return;
      }
    }
    FAIL() << "no tab " << Caption;
  }

  AnsiString Cell(int ACol, int ARow) { return VarToStr(Window->Tabrix1->GetCells(ACol, ARow)->GetValue()); }
  void SetCell(int ACol, int ARow, const AnsiString& Text) {
    Window->Tabrix1->GetCells(ACol, ARow)->SetValue(Variant(Text));
  }

  AnsiString Folder;
  // $XDG_CONFIG_HOME while a test runs; the program's records go into its "kestrava-pacevane".
  AnsiString Settings;
  AnsiString DialogAnswer;
  std::vector<AnsiString> Messages;
  std::unique_ptr<TForm1> Window;

 private:
  QTemporaryDir FFolder;
  std::optional<std::string> FSettingsBefore;
  TApplication FApplication;
};
