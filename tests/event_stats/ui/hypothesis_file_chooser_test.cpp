// 'Read Hypothesis Files': the rows of the "DYN" folder's files, the
// preview, the three ways of choosing, 'Clear', OK and Cancel, and the row
// remembered between runs.
#include "event_stats/ui/hypothesis_file_chooser.h"

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "events/definitions/event_ini.h"
#include "events/names/event_display_names.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/sound.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "shell/hypothesis_test.h"

namespace pendrel {
namespace {

using platform::FromQt;

TEventDef Aspect(int aspect) {
  TEventDef def;
  def.SetKind(2);
  def.CM = 1;
  auto& k = *def.Fields<2>();
  k.A1 = ObjectSet{0};
  k.A4 = ObjectSet{1};
  k.A2 = ObjectSet{aspect};
  return def;
}

// A user's click on the row.
void ClickRow(QListWidget& list, int row) {
  // A row out of view has its rectangle outside the viewport, where a click would miss it. Row
  // 1001 of a long list needs this scroll.
  list.scrollToItem(list.item(row));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualItemRect(list.item(row)).center());
}

std::vector<std::string> Rows(const QListWidget& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(FromQt(list.item(i)->text()));
  return rows;
}

class HypothesisChooserTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { std::filesystem::create_directories(ProgramFilePath("DYN")); }

  // A file of "DYN" with the header (none when empty) and events in these
  // sections.
  static void WriteFile(const std::string& name, const std::string& header,
                        const std::vector<int>& sections) {
    TSpecIniFile ini(ProgramFilePath("DYN") + name);
    if (!header.empty()) ini.WriteString("OPTIONS", "HEADER", header);
    ini.WriteString("OPTIONS", "COUNT", std::to_string(sections.size()));
    // The section number also picks the aspect, 1 + i % 5: section 0 gives 1, section 1 gives 2
    // and section 60 gives 1 again. COUNT is the number of sections, so {0, 1, 60} writes 3
    // although the last is named Event60.
    for (int i : sections)
      WriteEventToIni(Aspect(1 + i % 5), ini, "Event" + std::to_string(i), 1, "", 1e10, 1e10);
    ASSERT_TRUE(ini.UpdateFile());
  }

  // Runs the chooser; `drive` works the shown dialog and returns the
  // button to press (1 OK, 2 Cancel).
  bool Run(const std::function<int(RUR_S15&)>& drive, std::vector<std::string>& result) {
    // The answer has to be in place before the chooser is called, since it stands in for the user
    // at the modal dialog. The button is really clicked so that its handler runs, and the returned
    // code matches it. Any number but 1 cancels.
    dialogs_.AnswerModal([&](QWidget& w) {
      auto& d = static_cast<RUR_S15&>(w);
      d.show();
      const int button = drive(d);
      QTest::mouseClick(button == 1 ? d.BitBtn1 : d.BitBtn2, Qt::LeftButton);
      return button == 1 ? platform::mrOk : platform::mrCancel;
    });
    QWidget caller;
    QFont font("DejaVu Sans", 13);
    caller.setFont(font);
    // Set before the chooser runs, because `drive` compares the dialog's font with it while the
    // dialog is up.
    caller_font_ = font;
    return ChooseHypothesisFiles(&caller, result);
  }

  platform::TestDialogs dialogs_;
  QFont caller_font_;
};

TEST_F(HypothesisChooserTest, EmptyFolderReturnsNothing) {
  // The stale entry shows that the chooser empties the list even when it returns false. OK is
  // pressed here, but with nothing chosen that counts as no result.
  std::vector<std::string> result{"stale"};
  EXPECT_FALSE(Run(
      [](RUR_S15& d) {
        EXPECT_EQ(d.windowTitle(), "Read Hypothesis Files");
        EXPECT_EQ(d.size(), QSize(627, 392));
        EXPECT_EQ(d.Label2->text(), QString::fromUtf8("Выбранные файлы"));
        EXPECT_EQ(d.BitBtn3->text(), QString::fromUtf8("Очистка"));
        EXPECT_EQ(d.GroupBox1->title(), "Preview");
        EXPECT_EQ(d.ListBox1->count(), 0);
        QTest::mouseClick(d.SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(d.ListBox2->count(), 0);
        return 1;
      },
      result));
  EXPECT_TRUE(result.empty());
}

TEST_F(HypothesisChooserTest, RowsPreviewAndChoice) {
  WriteFile("b.hyp", "Second", {0});
  WriteFile("A.HYP", "", {0, 1, 60});
  WriteFile("c.prd", "Predicted", {0});
  WriteFile("d.PRD", "", {});
  WriteFile("e.txt", "Other", {0});
  std::vector<std::string> result;
  const int beeps = platform::BeepCount();
  EXPECT_TRUE(Run(
      [&](RUR_S15& d) {
        // Extensions match in either case, and e.txt gets no row. A .hyp row shows the file name
        // with the header in brackets, a .prd row the header alone; a missing header reads
        // "Nonname".
        EXPECT_EQ(Rows(*d.ListBox1), (std::vector<std::string>{"A.HYP (Nonname)", "b.hyp (Second)",
                                                               "Predicted", "Nonname"}));
        EXPECT_EQ(d.font(), caller_font_);
        // The preview: the header, then the events of sections 0..50.
        ClickRow(*d.ListBox1, 0);
        EXPECT_EQ(FromQt(d.Label1->text()), "File : A.HYP");
        EXPECT_EQ(d.Memo1->count(), 3);
        // EXPECT lets the lambda go on, and ASSERT cannot be used in one that returns a value.
        // Leaving here avoids reading rows that do not exist.
        if (d.Memo1->count() != 3) return 2;
        EXPECT_EQ(FromQt(d.Memo1->item(0)->text()), "");
        EXPECT_EQ(FromQt(d.Memo1->item(1)->text()), EventDisplayName(Aspect(1), true, "MAXORB"));
        EXPECT_EQ(FromQt(d.Memo1->item(2)->text()), EventDisplayName(Aspect(2), true, "MAXORB"));
        EXPECT_EQ(d.Memo1->item(1)->font().family(), platform::kGlyphFontName);
        EXPECT_EQ(d.Memo1->item(1)->foreground().color(), QColor(255, 0, 0));
        EXPECT_EQ(d.Memo1->item(0)->foreground().color(), QColor(0, 0, 0));
        ClickRow(*d.ListBox1, 2);
        EXPECT_EQ(Rows(*d.Memo1), (std::vector<std::string>{
                                      "Predicted", EventDisplayName(Aspect(1), true, "MAXORB")}));

        // Row 3 by the button, row 1 by a double click, row 3 again by a
        // drag into the chosen list: listed once, in row order.
        d.ListBox1->setCurrentRow(3);
        QTest::mouseClick(d.SpeedButton1, Qt::LeftButton);
        d.ListBox1->setCurrentRow(1);
        const QRect r = d.ListBox1->visualItemRect(d.ListBox1->item(1));
        // The single click makes row 1 the pressed one first, as a double click by hand does.
        QTest::mouseClick(d.ListBox1->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(d.ListBox1->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(platform::BeepCount(), beeps + 1);
        d.ListBox1->setCurrentRow(3);
        QMimeData* mime = d.ListBox1->model()->mimeData({d.ListBox1->model()->index(3, 0)});
        // The event goes straight to the viewport and no drop follows: entering the list is enough
        // to add the row. Here row 3 is already in it, so nothing changes.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(d.ListBox2->viewport(), &enter);
        // sendEvent has handled the event by the time it returns, and the event does not own the
        // data.
        delete mime;
        EXPECT_EQ(Rows(*d.ListBox2), (std::vector<std::string>{"b.hyp (Second)", "Nonname"}));
        // Row 2 is current when OK is pressed, so it is the one remembered, although it was never
        // chosen.
        d.ListBox1->setCurrentRow(2);
        return 1;
      },
      result));
  // File names come back, not the captions: the row "Nonname" yields d.PRD.
  EXPECT_EQ(result, (std::vector<std::string>{"b.hyp", "d.PRD"}));
  EXPECT_EQ(HypothesisState().ChooserRow, 2);

  // The remembered row is selected again; 'Clear' and Cancel return none.
  EXPECT_FALSE(Run(
      [](RUR_S15& d) {
        EXPECT_EQ(d.ListBox1->currentRow(), 2);
        // The remembered row is already current, so the button adds it without a click in the
        // list.
        QTest::mouseClick(d.SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(d.ListBox2->count(), 1);
        QTest::mouseClick(d.BitBtn3, Qt::LeftButton);
        EXPECT_EQ(d.ListBox2->count(), 0);
        return 1;
      },
      result));
  EXPECT_TRUE(result.empty());
  EXPECT_FALSE(Run(
      [](RUR_S15& d) {
        QTest::mouseClick(d.SpeedButton1, Qt::LeftButton);
        return 2;
      },
      result));
  EXPECT_TRUE(result.empty());
}

TEST_F(HypothesisChooserTest, RowsAboveAThousandAreListedButNeverReturned) {
  for (int i = 0; i < 1002; ++i) {
    char name[16];
    // Four digits make the order by name equal the order by number, so row n is file number n.
    std::snprintf(name, sizeof name, "h%04d.hyp", i);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the chooser reads it.
    std::ofstream(ProgramFilePath("DYN") + name) << "[OPTIONS]\r\nHEADER=" << i << "\r\n";
  }
  std::vector<std::string> result;
  EXPECT_TRUE(Run(
      [](RUR_S15& d) {
        EXPECT_EQ(d.ListBox1->count(), 1002);
        // Row 1001 comes first: its preview works, but the button adds nothing. Row 1000 can still
        // be chosen; rows count from 0, so it is the 1001st file.
        for (int row : {1001, 1000}) {
          ClickRow(*d.ListBox1, row);
          EXPECT_EQ(FromQt(d.Label1->text()), "File : h" + std::to_string(row) + ".hyp");
          QTest::mouseClick(d.SpeedButton1, Qt::LeftButton);
        }
        EXPECT_EQ(Rows(*d.ListBox2), std::vector<std::string>{"h1000.hyp (1000)"});
        return 1;
      },
      result));
  EXPECT_EQ(result, std::vector<std::string>{"h1000.hyp"});
}

}  // namespace
}  // namespace pendrel
