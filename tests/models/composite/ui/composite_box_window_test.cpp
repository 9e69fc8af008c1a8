/*
 * Checks the Box window as a user meets it: opening by class name, the term list and its sum,
 * zooming and interval drags, term files, the report, and the glyphs of a term's panel. Window
 * tests share a fixture that links the Box to a table and a profile; they open the window
 * themselves and add two terms with known weights, so sums can be worked out by hand. Mouse drags
 * are turned from bars into pixels using the current view. Button states follow the window's
 * timer, which the tests tick directly before reading them.
 */
#include "models/composite/ui/composite_box_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../older_composite_fixture.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "models/composite/box/box_term.h"
#include "models/composite/ui/composite_box_drawing.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/indicators/indicator_settings.h"
#include "shell/state_rules/solution_defaults.h"

namespace pendrel {
namespace {

using platform::ToQt;

// A Box made by name with the hand-over of a table of 41 daily points whose
// closes form a triangle wave, shown with two terms.
class CompositeBoxWindowTest : public test_older::OlderCompositeTest {
 protected:
  void SetUp() override {
    Build(41, test_older::kDay, Triangle, SunAt(0, 1));
    table_.History().BuildTimeAxis(table_.LastMoment());
    profile_.SetLbcPercent(50);
    // The copy has to precede the registration, or TearDown would restore a registry that still
    // holds the Box classes.
    saved_registry_ = WindowRegistryState();
    RegisterCompositeBoxWindow();
  }
  void TearDown() override {
    // A test that deletes the window itself must set window_ to nullptr, as this deletes whatever
    // the pointer still holds.
    delete window_;
    WindowRegistryState() = saved_registry_;
  }

  // Rises from 100 at bar 1 to 110 at bar 11 and falls back to 100 at bar 21. The 41 bars hold
  // exactly two full waves.
  static double Triangle(std::int32_t i) { return 110 - std::abs((i - 1) % 20 - 10); }

  // Overwrites window_ without deleting the previous window, so a test that opens twice has to
  // delete the first one in between.
  RUR_S22NNN_SumNew3& Open() {
    TWindowHandOver hand_over;
    hand_over.Links.BarTable = &table_;
    hand_over.Links.Profile = &profile_;
    QWidget* made = CreateWindowOfClass("RUR_S22NNN_SumNew3", hand_over);
    window_ = dynamic_cast<RUR_S22NNN_SumNew3*>(made);
    EXPECT_NE(window_, nullptr);
    window_->show();
    return *window_;
  }
  void AddTerms() {
    // Same curve with weights 1 and 0.5: at bar 11 the sum is 110 * 1 + 110 * 0.5 = 165.
    for (double w : {1.0, 0.5}) {
      auto term = std::make_unique<TCompositeBoxTerm>(table_.Positions());
      for (std::int32_t i = 1; i <= table_.Positions(); ++i) term->Curve().SetValue(i, Triangle(i));
      term->W = w;
      term->Header = w == 1 ? "Sun - Moon" : "Mars - Venus";
      window_->Terms().push_back(std::move(term));
    }
    window_->RefreshTermList();
    // Terms added directly to the vector reach neither the list nor the sum until both are
    // rebuilt.
    window_->RecalculateSum();
  }
  // Drags across the sum panel from x1 to x2 in the middle row.
  void Drag(int x1, int x2) {
    QWidget* box = window_->PaintBox1;
    // The height does not matter to the bar chosen; the middle row just keeps the pointer well
    // inside the panel.
    const int y = box->height() / 2;
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(x1, y));
    QTest::mouseMove(box, QPoint(x2, y));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(x2, y));
  }
  // The first bar in view lies at x = 0 and the last at the full width. With view 1..41 and a
  // width of 400, bar 11 gives 10 * 400 / 40 = 100. The result depends on the current view, so it
  // has to be worked out again after a zoom.
  int XOfBar(std::int32_t bar) const {
    const TCompositeBoxModel& box = window_->Box();
    return static_cast<int>(
        std::lround(static_cast<double>(bar - box.ViewFirst) * window_->PaintBox1->width() /
                    (box.ViewLast - box.ViewFirst)));
  }

  RUR_S22NNN_SumNew3* window_ = nullptr;
  TWindowRegistryState saved_registry_;
};

TEST_F(CompositeBoxWindowTest, OpensByNameWithItsTermsSumAndCaptions) {
  RUR_S22NNN_SumNew3& w = Open();
  EXPECT_EQ(w.windowTitle(), ToQt(platform::Cp1251(u8"Сумма композитов")));
  EXPECT_EQ(w.CheckBox1->text(), ToQt(platform::Cp1251(u8"Точки покупки/продажи")));
  EXPECT_EQ(w.CheckListBox1->font().family(), "QoraFont");
  EXPECT_EQ(w.SpinEdit1->maximum(), 200);
  EXPECT_EQ(w.SpinEdit2->value(), 20);
  EXPECT_EQ(w.ComboBox1->currentIndex(), kBoxIntervalC);
  EXPECT_FALSE(w.BitBtn17->isVisible());  // no internal-use argument
  EXPECT_EQ(w.Box().ViewLast, 41);
  // Before any drag, the profit interval begins at the LBC's bar.
  EXPECT_EQ(w.Box().ProfitFrom, profile_.LbcTableBar());

  AddTerms();
  ASSERT_EQ(w.CheckListBox1->count(), 2);
  // rfind with position 0 is a prefix test. The ORB value after the prefix is left open.
  EXPECT_EQ(w.CheckListBox1->ItemText(1).rfind("Mars - Venus W:0.5 ORB:", 0), 0u);
  EXPECT_TRUE(w.CheckListBox1->Checked(0));
  EXPECT_EQ(w.Panel2->text(), "2 Terms");
  EXPECT_NEAR(w.Box().Sum().GetValue(11), 165, 1e-9);
  // Unchecking a term takes it out of the sum.
  w.CheckListBox1->SetChecked(1, false);
  // 165 less the second term's 110 * 0.5 = 55 leaves 110. No explicit recalculation is needed
  // after the check mark changes.
  EXPECT_NEAR(w.Box().Sum().GetValue(11), 110, 1e-9);

  // Visibility and enabling are refreshed on the timer, so a tick is needed before they are read.
  w.TimerTick();
  EXPECT_TRUE(w.Panel5->isVisible());
  EXPECT_EQ(w.Label3->text(), "from 2 only");
  EXPECT_FALSE(w.BitBtn11->isEnabled());  // 20 is not below 2
  EXPECT_TRUE(w.BitBtn15->isVisible());
  EXPECT_FALSE(w.BitBtn1->isEnabled());  // no row current
  w.CheckListBox1->setCurrentRow(0);
  // The tick must come before the click below: a disabled button ignores the mouse, and the term
  // would stay.
  w.TimerTick();
  EXPECT_TRUE(w.BitBtn1->isEnabled());
  QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
  EXPECT_EQ(w.Terms().size(), 1u);

  QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
  EXPECT_TRUE(w.Terms().empty());
  // The caption follows the emptied list at once, whereas the panel and button checked below need
  // another tick.
  EXPECT_EQ(w.Panel3->text(), "not enough information");
  w.TimerTick();
  EXPECT_FALSE(w.Panel5->isVisible());
  EXPECT_FALSE(w.BitBtn15->isVisible());
}

TEST_F(CompositeBoxWindowTest, TargetComesFromTheSolutionsFileAndGoesBack) {
  // No file: the program's target.
  Open();
  TIndicatorSettings program = ReadSolutionsTarget();
  EXPECT_EQ(window_->Box().Target.Kind(), program.Kind());
  // Changed from the program's target, so that the values read back later can only come from the
  // file.
  window_->Box().Target.SetKind(0);
  window_->Box().Target.SetStdField(1);
  delete window_;
  // The delete above is what makes the window write its target. The pointer is cleared so that
  // TearDown does not delete it twice, even if an assertion ends the test early.
  window_ = nullptr;
  const std::string file = ProgramFilePath("Solutions") + kSolutionsTargetFile;
  ASSERT_TRUE(QFile::exists(ToQt(file)));
  // Starts from the default index, then takes over what the section holds.
  TIndicatorSettings written = DefaultPriceIndex();
  ReadIndicatorSettings(TSpecIniFile(file), kSolutionsTargetSection, written);
  TIndicatorSettings expected = DefaultPriceIndex();
  expected.SetKind(0);
  expected.SetStdField(1);
  EXPECT_EQ(written.Kind(), 0);
  EXPECT_EQ(written.StdField(), 1);
  // The second window finds the file and prefers it to the program's target used the first time.
  Open();
  EXPECT_EQ(window_->Box().Target.Kind(), 0);
  EXPECT_EQ(window_->Box().Target.StdField(), 1);
}

TEST_F(CompositeBoxWindowTest, MouseZoomsAndSetsTheProfitInterval) {
  RUR_S22NNN_SumNew3& w = Open();
  AddTerms();
  // A drag under two bars changes nothing.
  Drag(XOfBar(10), XOfBar(11));
  EXPECT_EQ(w.Box().ViewFirst, 1);
  EXPECT_EQ(w.Box().ViewLast, 41);
  Drag(XOfBar(30), XOfBar(5));
  // The drag ran from right to left, from bar 30 to bar 5, and its ends are put in order.
  EXPECT_EQ(w.Box().ViewFirst, 5);
  EXPECT_EQ(w.Box().ViewLast, 30);

  // "$" with the interval combo at "$": the drag's bars trade, and the
  // correlation is that of the "$" interval.
  w.ComboBox1->setCurrentIndex(kBoxIntervalProfit);
  // Switches what a drag means: from here on it sets the profit interval instead of the view.
  QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
  Drag(XOfBar(5), XOfBar(30));
  EXPECT_EQ(w.Box().ProfitFrom, 5);
  EXPECT_EQ(w.Box().ProfitTo, 30);
  EXPECT_EQ(w.Box().IntervalKind, kBoxIntervalProfit);
  // Both ends count: 30 - 5 + 1 = 26 bars.
  EXPECT_EQ(w.Box().PairCount, 26);
  EXPECT_EQ(w.Panel3->text().left(12), "Correlation=");
  EXPECT_FALSE(w.Box().ResultText.empty());
  EXPECT_EQ(w.Box().ViewFirst, 5);  // the view stays

  // Zoom buttons never leave fewer than five bars.
  for (int k = 0; k < 40; ++k) QTest::mouseClick(w.SpeedButton7, Qt::LeftButton);
  // Forty clicks are far more than it takes to reach the limit, so the view must stop shrinking by
  // itself.
  EXPECT_GE(w.Box().ViewLast - w.Box().ViewFirst + 1, 5);
  QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
  // The whole table is in view again: 41 - 1 = 40.
  EXPECT_EQ(w.Box().ViewLast - w.Box().ViewFirst, 40);

  // "Chart" up: the terms group alone.
  QTest::mouseClick(w.SpeedButton14, Qt::LeftButton);
  EXPECT_FALSE(w.GroupBox2->isVisible());
  EXPECT_EQ(w.height(), 380);
}

TEST_F(CompositeBoxWindowTest, TermListFilesThroughTheirDialogs) {
  RUR_S22NNN_SumNew3& w = Open();
  AddTerms();
  const std::string file = ProgramFilePath("DYN") + "two";
  ASSERT_TRUE(QDir().mkpath(ToQt(ProgramFilePath("DYN"))));
  platform::TestDialogs dialogs;
  dialogs.AnswerText(file);
  QTest::mouseClick(w.BitBtn7, Qt::LeftButton);
  // The name was given as "two" without an extension, and the save adds .cmss.
  ASSERT_TRUE(QFile::exists(ToQt(file + ".cmss")));
  QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
  dialogs.AnswerText(file + ".cmss");
  QTest::mouseClick(w.BitBtn5, Qt::LeftButton);
  // The list was emptied before loading, so both terms come from the file.
  ASSERT_EQ(w.Terms().size(), 2u);
  EXPECT_EQ(w.CheckListBox1->count(), 2);
  dialogs.AnswerText(file + ".cmss");
  QTest::mouseClick(w.BitBtn6, Qt::LeftButton);
  // The same file is added to the two terms already present, giving 2 + 2 = 4.
  EXPECT_EQ(w.Terms().size(), 4u);
  // A cancelled dialog changes nothing.
  dialogs.AnswerText("", platform::mrCancel);
  QTest::mouseClick(w.BitBtn5, Qt::LeftButton);
  EXPECT_EQ(w.Terms().size(), 4u);
  EXPECT_FALSE(w.ProgressBar1->isVisible());
}

TEST_F(CompositeBoxWindowTest, ReportWritesThePageAndPicturesAtThePanelSize) {
  RUR_S22NNN_SumNew3& w = Open();
  AddTerms();
  const std::string folder = ProgramFilePath("Temp");
  ASSERT_TRUE(QDir().mkpath(ToQt(folder)));
  {
    // A cancelled save dialog writes nothing.
    platform::TestDialogs dialogs;
    dialogs.AnswerText("", platform::mrCancel);
    w.ReportClick();
    // Has to be checked before the report below is written, since that fills the same folder.
    EXPECT_TRUE(QDir(ToQt(folder)).entryList(QDir::Files).isEmpty());
  }
  ASSERT_TRUE(w.WriteReport(folder + "My Box.htm"));
  QFile page(ToQt(folder + "My Box.htm"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QByteArray html = page.readAll();
  // Picture names come from the page name in lower case without the space and the dot: "My
  // Box.htm" becomes "myboxhtm", followed by _sum or the term's index from 0.
  EXPECT_TRUE(html.contains("src=\"myboxhtm_sum.jpg\""));
  EXPECT_TRUE(html.contains("src=\"myboxhtm_1.jpg\""));
  EXPECT_TRUE(html.contains("Summary Influence of 2 Composits"));
  for (const char* name : {"myboxhtm_sum.jpg", "myboxhtm_0.jpg", "myboxhtm_1.jpg"}) {
    SCOPED_TRACE(name);
    const QImage picture(ToQt(folder + name));
    // QImage is null when the file is absent or cannot be decoded, so this covers both.
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), w.PaintBox1->size());
  }

  // A picture that cannot be written is named to the user.
  platform::TestDialogs dialogs;
  platform::SetFailRenameForTests(true);
  // An EXPECT lets the test go on after a failure, so the switch below is turned off again. Left
  // on, it would make renames in later tests fail as well.
  EXPECT_FALSE(w.WriteReport(folder + "Again.htm"));
  platform::SetFailRenameForTests(false);
  // A single message is shown for the whole report, and it names the sum picture.
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_NE(dialogs.Shown()[0].text.find("againhtm_sum.jpg"), std::string::npos);
}

TEST(BoxTermPanel, AspectMarkersShowTheAspectTablesGlyphs) {
  InitNameTables();
  TCompositeBoxTerm term(10);
  term.Kind = kFixedPeriodBoxTerm;
  QImage image(400, 300, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  std::vector<std::string> glyphs;
  // The hook sees each text drawn on the canvas together with its font. Keeping only the glyph
  // font leaves out ordinary labels, and the string_view is copied because it need not outlive the
  // call.
  canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec& font) {
    if (font.name == platform::kGlyphFontName) glyphs.emplace_back(text);
  };
  DrawBoxTermPanel(&term, canvas, TRect{0, 0, 400, 300}, false);
  // Opposition (5), the sextiles (2), the squares (3) and the trines (4).
  const auto& a = AspectGlyphs();
  // Seven markers in drawing order: one opposition, then pairs of sextiles, squares and trines, 1
  // + 2 + 2 + 2. Comparing with the table itself keeps the test valid if a glyph's character
  // changes.
  EXPECT_EQ(glyphs, (std::vector<std::string>{a[5], a[2], a[2], a[3], a[3], a[4], a[4]}));
}

}  // namespace
}  // namespace pendrel
