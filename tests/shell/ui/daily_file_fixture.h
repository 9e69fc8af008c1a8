#pragma once
// The main window with a daily price file in "TIME_SET" and the price-file
// window answered as the user would: the file picked and loaded, or the
// window left.
#include <QComboBox>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "main_window_fixture.h"
#include "price/ui/download_dialog.h"
#include "temp_dir.h"

namespace pendrel::test {

// Eight daily bars, MM/DD/YYYY, as a text price file.
inline constexpr char kEightDailyBars[] =
    "01/06/2003,10,12,9,11,100\r\n"
    "01/07/2003,11,13,10,12,110\r\n"
    "01/08/2003,12,14,11,13,120\r\n"
    "01/09/2003,13,15,12,14,130\r\n"
    "01/10/2003,14,16,13,15,140\r\n"
    "01/13/2003,15,17,14,16,150\r\n"
    "01/14/2003,16,18,15,17,160\r\n"
    "01/15/2003,17,19,16,18,170\r\n";

class DailyFileTest : public MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    std::filesystem::create_directories(ProgramFilePath("TIME_SET"));
    ASSERT_TRUE(WriteFileBytes(ProgramFilePath("TIME_SET") + "daily.txt", kEightDailyBars));
    Program().DownloadWithoutTZDialog = true;
    Program().StockDirectory.clear();
  }
  // The user picks daily.txt, loads it and leaves the dialog.
  void AnswerLoad() {
    dialogs_.AnswerModal([](QWidget& w) {
      auto& f = static_cast<TFF_Open&>(w);
      EXPECT_TRUE(f.SelectFile("daily.txt"));
      f.ComboBox1->setCurrentIndex(5);
      f.BitBtn1->click();
      f.BitBtn2->click();
      return platform::mrCancel;
    });
  }
  void AnswerLeave() {
    dialogs_.AnswerModal([](QWidget& w) {
      static_cast<TFF_Open&>(w).BitBtn2->click();
      return platform::mrCancel;
    });
  }
  int Shown(platform::DialogKind kind, const std::string& text = {}) const {
    int n = 0;
    for (const auto& d : dialogs_.Shown())
      if (d.kind == kind && (text.empty() || d.text == text)) ++n;
    return n;
  }
  using MainWindowTestBase::Shown;
};

}  // namespace pendrel::test
