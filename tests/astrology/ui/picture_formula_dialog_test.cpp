// The figure point's formula editor driven as a user would: its lists and
// captions, the term buttons, the moments through the chart-data dialog,
// the circle calculator and "GC", OK and Cancel; the program options
// dialog opens it (astrology_windows_test).
#include "astrology/ui/settings/picture_formula_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/point_formula.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/mask_edits.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel::test {
namespace {

using platform::Cp1251;
using platform::FromQt;

// Builds a formula from byte codes. Object 0 is the byte 0, which would end an ordinary string
// literal, so the characters are added one at a time.
std::string Bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

// The dialog is a member and its handlers are driven without a modal showing, apart from the last
// test, which goes through EditPlanetaryPictureFormula.
class PictureFormulaDialogTest : public ProgramStateTest {
 protected:
  void TearDown() override {
    // The hook is program-wide and a test's callback refers to that test's local variables, so it
    // must not outlive the test.
    ShellDialogs().EditChartData = nullptr;
    ProgramStateTest::TearDown();
  }
  TDD_Planetary_Picture dialog_;
};

TEST_F(PictureFormulaDialogTest, TheListsAndCaptionsAsCreated) {
  TDD_Planetary_Picture& d = dialog_;
  EXPECT_EQ(FromQt(d.windowTitle()), Cp1251(u8"Радакция Планетарных Фигур"));
  EXPECT_EQ(FromQt(d.BitBtn5->text()), Cp1251(u8"Очистка"));
  EXPECT_EQ(FromQt(d.Label2->text()),
            Cp1251(u8"Равномерное движение(начало цикла 1.1.2000 0:00GMT)"));
  EXPECT_EQ(FromQt(d.Label3->text()), Cp1251(u8"градус/год"));
  EXPECT_EQ(d.GroupBox1->title(), "Circle Calculator");
  EXPECT_EQ(d.GroupBox2->title(), "Special");
  EXPECT_EQ(d.BitBtn12->text(), "GC");
  EXPECT_EQ(d.BitBtn12->toolTip(), "Galactic Center");
  EXPECT_EQ(platform::GlyphCaption(d.Label1), ObjectGlyphs()[34] + "=");
  // Objects 0..39 but the house axes 15, 16 and the figure point itself.
  ASSERT_EQ(d.ObjectList.Count(), 37);
  EXPECT_EQ(d.ComboBox1->count(), 37);
  // Leaving out 15 and 16 shifts the list by two, so entry 15 is object 17. Leaving out 34 shifts
  // it by one more, so entry 32 is object 35.
  EXPECT_EQ(d.ObjectList.Get(15), 17);
  EXPECT_EQ(d.ObjectList.Get(32), 35);
  EXPECT_EQ(FromQt(d.ComboBox1->itemText(15)), ObjectGlyphs()[17]);
  EXPECT_EQ(d.ComboBox2->count(), 12);
  // The sign glyphs are numbered from 1, so list index 4 shows glyph 5.
  EXPECT_EQ(FromQt(d.ComboBox2->itemText(4)), SignGlyphs()[5]);
  EXPECT_DOUBLE_EQ(d.HEditMask2->Value(), 100);
  EXPECT_EQ(d.HEditMask2->EditMaskType(), TEditMaskType::LPlusMinus360);
  EXPECT_DOUBLE_EQ(d.HEditMask1->Value(), 1);
  EXPECT_DOUBLE_EQ(d.HEditMask3->Value(), 10);
  EXPECT_DOUBLE_EQ(d.HEditMask4->Value(), 30);
  // A missing value marks a moment not yet entered. Zero would not do, because it is a valid
  // moment, as the "GC" test shows.
  EXPECT_TRUE(IsMissing(d.T1));
  EXPECT_TRUE(IsMissing(d.T2));
  // No moments yet, and no chart-data dialog to enter them.
  EXPECT_FALSE(d.BitBtn11->isEnabled());
  EXPECT_FALSE(d.BitBtn9->isEnabled());
}

TEST_F(PictureFormulaDialogTest, TermButtonsBuildTheFormulaAndTheTimerShowsIt) {
  TDD_Planetary_Picture& d = dialog_;
  d.ComboBox1->setCurrentIndex(0);
  d.BitBtn4->click();
  // A leading positive term is written without a sign byte. Later terms carry one: 250 for plus,
  // 251 for minus.
  EXPECT_EQ(d.Formula, Bytes({0}));
  d.ComboBox1->setCurrentIndex(1);
  d.BitBtn3->click();
  EXPECT_EQ(d.Formula, Bytes({0, 251, 1}));
  d.Timer1Timer();
  EXPECT_EQ(platform::GlyphCaption(d.Edit1), ObjectGlyphs()[0] + "-" + ObjectGlyphs()[1]);

  d.BitBtn5->click();
  EXPECT_EQ(d.Formula, "");
  d.ComboBox2->setCurrentIndex(4);  // Leo
  d.HEditMask1->SetValue(15.30);
  d.BitBtn6->click();
  // Leo is index 4, so the position is 4 * 30 + 15.30 = 135.30. It is written with its sign and
  // five decimals between two 254 bytes, which mark a fixed position.
  EXPECT_EQ(d.Formula, Bytes({254, 250}) + "135.30000" + Bytes({254}));
  d.BitBtn5->click();
  d.BitBtn8->click();
  // The byte 253 encloses a term for uniform motion in the same way, and this button gives it a
  // minus.
  EXPECT_EQ(d.Formula, Bytes({253, 251}) + "100.00000" + Bytes({253}));
  for (int i = 0; i < 10; ++i) d.BitBtn7->click();
  // Such a term takes 12 bytes, three codes and nine characters, so eleven of them would need 132.
  // The formula stops at 50.
  EXPECT_EQ(d.Formula.size(), 50u);
}

TEST_F(PictureFormulaDialogTest, MomentsComeFromChartFiveAndACancelKeepsThem) {
  TDD_Planetary_Picture& d = dialog_;
  ProgramCharts()[2].BirthData.Year = 2010;
  ProgramCharts()[2].BirthData.TimeZone = 3;
  std::vector<std::string> captions;
  bool answer = true;
  int month = 4;
  // Stands in for the chart-data dialog: it changes the month in chart 5 and returns `answer`.
  // Captured variables let the test alter both between clicks.
  ShellDialogs().EditChartData = [&](int chart, const QFont&, const std::string& caption,
                                     int flags) {
    EXPECT_EQ(chart, 5);
    // Only the computer location is offered.
    EXPECT_EQ(flags, kChartDataComputerLocation);
    captions.push_back(caption);
    EXPECT_EQ(ProgramCharts()[5].ChartName, caption);
    // The first edit starts from chart 2's birth data.
    EXPECT_EQ(ProgramCharts()[5].BirthData.TimeZone, 3);
    ProgramCharts()[5].BirthData.Month = month;
    return answer;
  };
  // The hook was set after the dialog was created, so the timer handler has to run before the
  // moment buttons become available.
  d.Timer1Timer();
  ASSERT_TRUE(d.BitBtn9->isEnabled());
  d.BitBtn9->click();
  EXPECT_EQ(d.T1Data.Year, 2010);
  EXPECT_EQ(d.T1Data.Month, 4);
  // The moment is in universal time, so the time zone of 3 copied from chart 2 is taken into
  // account.
  EXPECT_DOUBLE_EQ(d.T1, ChartUTCenturies(d.T1Data));
  d.Timer1Timer();
  EXPECT_FALSE(d.BitBtn11->isEnabled());  // T2 not set yet

  // T2 at the same moment: "Calculate" stays off.
  d.BitBtn10->click();
  // Two equal moments leave no time over which a yearly motion could be worked out.
  EXPECT_EQ(d.T2, d.T1);
  d.Timer1Timer();
  EXPECT_FALSE(d.BitBtn11->isEnabled());

  month = 10;
  d.BitBtn10->click();
  d.Timer1Timer();
  EXPECT_TRUE(d.BitBtn11->isEnabled());
  const double t2 = d.T2;
  answer = false;
  month = 12;
  // Chart 5 already holds month 12 when the editor answers false. T2Data keeps 10, so chart 5 is
  // copied only after an accepted edit.
  d.BitBtn10->click();
  EXPECT_EQ(d.T2, t2);
  EXPECT_EQ(d.T2Data.Month, 10);
  EXPECT_EQ(captions, (std::vector<std::string>{"TMin", "TMax", "TMax", "TMax"}));
}

TEST_F(PictureFormulaDialogTest, GalacticCentreFillsBothMomentsAndWritesTheMovingPoint) {
  TDD_Planetary_Picture& d = dialog_;
  ProgramCharts()[2].BirthData.TimeZone = 0;
  // Starts from a formula with content, to show that "GC" replaces it and does not append.
  d.Formula = Bytes({0, 250, 1});
  d.BitBtn12->click();
  // Moments count centuries: 0.0 falls in 1899 and 1.0 in 2000.
  EXPECT_EQ(d.T1, 0.0);
  EXPECT_EQ(d.T2, 1.0);
  EXPECT_EQ(d.T1Data.Year, 1899);
  EXPECT_EQ(d.T2Data.Year, 2000);
  EXPECT_DOUBLE_EQ(d.HEditMask3->Value(), 265.2715);
  EXPECT_DOUBLE_EQ(d.HEditMask4->Value(), 266.5032);
  // The fields pack minutes and seconds after the point. From 265 deg 27' 15" to 266 deg 50' 32"
  // is 4997 seconds of arc; over 100 years that is about 50 seconds a year, written 0.0050.
  EXPECT_NEAR(d.HEditMask2->Value(), 0.0050, 1e-12);
  // 266 degrees lies in the ninth sign: 266 / 30 is 8 and a remainder.
  EXPECT_EQ(d.ComboBox2->currentIndex(), 8);  // Sagittarius
  EXPECT_EQ(d.Formula,
            Bytes({253, 250}) + "  0.00500" + Bytes({253, 254, 250}) + "266.50319" + Bytes({254}));
  d.Timer1Timer();
  EXPECT_TRUE(d.BitBtn11->isEnabled());
  std::string shown;
  FormulaToText(d.Formula, shown);
  EXPECT_EQ(platform::GlyphCaption(d.Edit1), shown);
}

TEST_F(PictureFormulaDialogTest, OkWritesTheProgramFormulaAndCancelLeavesIt) {
  // The editor starts from this program formula but works on its own copy, so the clearing and the
  // new term below must not reach it before OK.
  FigureFormula() = Bytes({0, 250, 1, 251, 2});
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Planetary_Picture&>(w);
    EXPECT_EQ(d.Formula, Bytes({0, 250, 1, 251, 2}));
    d.BitBtn5->click();
    d.BitBtn4->click();
    return platform::mrCancel;
  });
  EXPECT_FALSE(EditPlanetaryPictureFormula(QFont()));
  EXPECT_EQ(FigureFormula(), Bytes({0, 250, 1, 251, 2}));
  dialogs.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Planetary_Picture&>(w);
    d.BitBtn5->click();
    d.ComboBox1->setCurrentIndex(2);
    d.BitBtn4->click();
    // The real OK button is clicked and its result read back, so the test covers the button's
    // wiring as well as the copying of the formula.
    d.BitBtn1->click();
    return w.property("modalResult").toInt();
  });
  EXPECT_TRUE(EditPlanetaryPictureFormula(QFont()));
  EXPECT_EQ(FigureFormula(), Bytes({2}));
}

}  // namespace
}  // namespace pendrel::test
