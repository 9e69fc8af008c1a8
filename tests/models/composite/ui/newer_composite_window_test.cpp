// The newer "Astronomy (Composite)" window on a small per-bar table, made
// the way the model windows' creation makes it: what creating and showing
// compute, the harmonic list, the recalculation switches, the options file,
// the close during a calculation, the 300 ms control states and the lines
// it draws on the main chart.
#include "models/composite/ui/newer_composite_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "composite_spectrum_check.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/chi_square.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "models/composite/composite_colors.h"
#include "models/composite/composite_settings.h"
#include "models/composite/newer/newer_composite.h"
#include "models/composite/smoothing_orbs.h"
#include "newer_window_fixture.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "python_oracle.h"
#include "shell/run_options.h"
#include "test_images.h"

namespace pendrel {
namespace {

using namespace test_older;

std::vector<double> Values(TDArray& a) {
  std::vector<double> v;
  for (std::int32_t i = a.First(); i <= a.Last(); ++i) v.push_back(a.GetValue(i));
  return v;
}

TEST_F(NewerWindowTest, CreatingComputesNothingAndTheShowRunsOneCalculation) {
  auto* made = new RUR_S22_NewNew;
  windows_.emplace_back(made);
  EXPECT_EQ(made->Dynamic(), nullptr);
  EXPECT_EQ(made->Model(), nullptr);
  EXPECT_EQ(made->windowTitle(), QString::fromUtf8(u8"Астрономия (Композит)"));
  EXPECT_EQ(made->CheckBox13->text(),
            QString::fromUtf8(u8"Исп. оба мидпойнта (чтобы исключить скачки на 180 гр)"));
  EXPECT_EQ(made->ComboBox5->itemText(6), QString::fromUtf8(u8"Мунданный"));
  // Items past the Russian rows keep their English text.
  EXPECT_EQ(made->ComboBox5->itemText(8), "Sidereal");
  EXPECT_EQ(made->ComboBox7->itemText(3), "Fundamentals");
  EXPECT_EQ(made->Label28->text(), "Probab=88.60%");
  EXPECT_EQ(made->NumInp8->Value(), 12);
  EXPECT_EQ(made->SpinEdit4->value(), 30);
  EXPECT_TRUE(made->ComboBox13->isHidden());
  EXPECT_TRUE(made->Label29->isHidden());
  // The caption of the default target replaces the design text.
  EXPECT_NE(made->Panel29->text(), QString::fromUtf8(u8"Закрыть"));

  RUR_S22_NewNew& w = Open();
  ASSERT_NE(w.Model(), nullptr);
  EXPECT_TRUE(w.Model()->TermComputable);
  EXPECT_FALSE(w.Calculating());
  EXPECT_FALSE(RunOptions().MainBusyFlag);
  const std::vector<double> curve = Values(w.Model()->CompositeCurve());
  EXPECT_TRUE(std::any_of(curve.begin(), curve.end(), [](double v) { return !IsMissing(v); }));
  // The show's lists and selections.
  ASSERT_EQ(w.ComboBox6->count(), kNewerHarmonicItems);
  EXPECT_EQ(w.ComboBox6->itemText(0), "1H");
  EXPECT_EQ(w.ComboBox6->itemText(99), "100H");
  EXPECT_EQ(w.ComboBox6->itemText(110), "1/12H");
  EXPECT_EQ(w.ComboBox6->itemText(kNewerManualHarmonic), "Manual 1");
  EXPECT_EQ(w.ComboBox6->currentIndex(), 0);
  EXPECT_EQ(w.ComboBox4->count(), 11);
  EXPECT_EQ(w.ComboBox4->currentIndex(), 0);
  EXPECT_EQ(w.ComboBox8->currentIndex(), kAutoAdjustTarget);
  EXPECT_EQ(w.ComboBox3->currentIndex(), kDependingOnPeriod);
  EXPECT_EQ(w.ComboBox10->currentIndex(), kIntervalB);
  EXPECT_EQ(w.Model()->BuySellFirstCell, w.Model()->LbcCell());
  EXPECT_EQ(w.ViewLastCell, table_.Positions());
  ObjectSet active;
  table_.GetActiveObjects(active);
  EXPECT_EQ(w.ComboBox1->count(), active.Count());
  std::size_t reported = 0;
  for (int object = 0; object <= 30; ++object)
    reported += (object <= 14 || object == 30) && active.Contains(object);
  EXPECT_EQ(static_cast<std::size_t>(w.ReportObjects.Count()), reported);
  // The lines: items 0 and 2, the window's colour at width 2 first.
  for (int item = 0; item < kNewerLineItems; ++item)
    EXPECT_EQ(w.CheckListBox1->Checked(item), item == kBoxLine || item == kCompositeLine) << item;
  EXPECT_EQ(w.LineColors[kBoxLine], w.LineColor());
  EXPECT_EQ(w.LineColors[kCompositeLine], kGreen);
  EXPECT_EQ(w.LineColors[kTargetLine], 0x804000u);
  EXPECT_EQ(w.LineWidths, (std::array<int, kNewerLineItems>{2, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(w.Shape1->BrushColor(), w.ServePanel()->Color);
  EXPECT_EQ(w.Label17->text().left(24), "Period for Sun harmonic=");

  // A second show leaves the curves and diagrams as they are.
  const TNewerCompositeModel* model = w.Model();
  w.ComboBox6->setCurrentIndex(5);
  w.hide();
  w.show();
  EXPECT_EQ(w.Model(), model);
  EXPECT_EQ(w.ComboBox6->currentIndex(), 5);

  // Without a verification share the correlation's interval is "C".
  Program().VerificationShare = 0;
  EXPECT_EQ(Open().ComboBox10->currentIndex(), kIntervalC);
}

TEST_F(NewerWindowTest, TheSavedDefaultsOfAccuracyAlignmentAndAlphaSurviveTheShow) {
  // The alpha is program-wide: the next tests find it as it was.
  struct KeepAlpha {
    double alpha = CompositeSettings().Alpha;
    ~KeepAlpha() { CompositeSettings().Alpha = alpha; }
  } keep;
  RUR_S22_NewNew& w = Open();
  w.ComboBox4->setCurrentIndex(3);
  w.ComboBox9->setCurrentIndex(1);
  w.NumInp3->SetValue(0.55);
  w.Save1Click();
  // Another run starts with the program's own alpha.
  CompositeSettings().Alpha = 0.2;

  RUR_S22_NewNew& other = Open();
  EXPECT_EQ(other.ComboBox4->currentIndex(), 3);
  EXPECT_EQ(other.ComboBox9->currentIndex(), 1);
  EXPECT_DOUBLE_EQ(other.NumInp3->Value(), 0.55);
  // The first calculation used them.
  ASSERT_NE(other.Model(), nullptr);
  EXPECT_EQ(other.Model()->Options.AccuracyItem, 3);
  EXPECT_EQ(other.Model()->Options.AlignmentItem, 1);
  EXPECT_DOUBLE_EQ(CompositeSettings().Alpha, 0.55);

  // Without saved defaults the show keeps its own values.
  std::filesystem::remove(RUR_S22_NewNew::DefaultOptionsPath());
  CompositeSettings().Alpha = 0.3;
  RUR_S22_NewNew& third = Open();
  EXPECT_EQ(third.ComboBox4->currentIndex(), 0);
  EXPECT_EQ(third.ComboBox9->currentIndex(), 0);
  EXPECT_DOUBLE_EQ(third.NumInp3->Value(), 0.3);
  EXPECT_DOUBLE_EQ(CompositeSettings().Alpha, 0.3);
}

// The target swings with a period of 16 pi (about 50.3) days; its
// spectrum, of the points up to the LBC, peaks there. Before any
// calculation there is nothing to show, and the window says so.
TEST_F(NewerWindowTest, SpectrumShowsTheTargetsCycle) {
  auto* unlinked = new RUR_S22_NewNew;
  windows_.emplace_back(unlinked);
  platform::TestDialogs dialogs;
  EXPECT_EQ(test::SpectrumPeakPeriod(*unlinked), 0);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].kind, platform::DialogKind::Message);

  RUR_S22_NewNew& w = Open();
  EXPECT_NEAR(test::SpectrumPeakPeriod(w), 16 * std::numbers::pi, 3);
}

TEST_F(NewerWindowTest, KindsWithoutHarmonicResetAndDisableTheListAtTheRecalculation) {
  RUR_S22_NewNew& w = Open();
  const struct {
    const char* name;
    int kind;
    bool harmonics;
  } cases[] = {{"Decl", 3, false}, {"Geo Lat", 4, false}, {"Helio Lat", 7, false}, {"Geo", 0, true},
               {"Helio", 2, true}, {"Phase", 5, true},    {"Sidereal", 8, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w.ComboBox6->setCurrentIndex(4);
    w.ComboBox5->setCurrentIndex(c.kind);
    EXPECT_EQ(w.ComboBox6->isEnabled(), c.harmonics);
    EXPECT_EQ(w.ComboBox6->currentIndex(), c.harmonics ? 4 : 0);
    EXPECT_EQ(w.Model()->Options.KindItem, c.kind);
    EXPECT_EQ(w.Model()->Harmonic, c.harmonics ? 5 : 1);
  }

  // No selection: harmonic 1.
  w.ComboBox5->setCurrentIndex(0);
  w.ComboBox6->setCurrentIndex(-1);
  w.ComboBox1Click();
  EXPECT_EQ(w.Model()->Harmonic, 1);

  // "Manual 1" takes the typed value once an OK button stores it.
  w.ComboBox6->setCurrentIndex(kNewerManualHarmonic);
  w.NumInp4->SetValue(0.5);
  w.ComboBox1Click();
  EXPECT_DOUBLE_EQ(w.Model()->Harmonic, 0.3);
  for (const char* ok : {"BitBtn2", "BitBtn13"}) {
    SCOPED_TRACE(ok);
    w.NumInp4->SetValue(std::string(ok) == "BitBtn2" ? 0.5 : 0.25);
    w.findChild<QPushButton*>(ok)->click();
    EXPECT_DOUBLE_EQ(CompositeSettings().ManualHarmonic, w.NumInp4->Value());
    EXPECT_DOUBLE_EQ(w.Model()->Harmonic, w.NumInp4->Value());
  }
}

TEST_F(NewerWindowTest, SpecialCasesEditsTheOrbTableAndRecalculates) {
  RUR_S22_NewNew& w = Open();
  EXPECT_DOUBLE_EQ(w.Model()->SmoothingOrb, 10);
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget&) {
    SmoothingOrbTable().SetPair(0, 0, 0, 25);
    return platform::mrOk;
  });
  w.BitBtn17->click();
  EXPECT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_DOUBLE_EQ(w.Model()->SmoothingOrb, 25);
}

TEST_F(NewerWindowTest, WithoutRedrawAutomaticallyAControlOnlyRepaints) {
  RUR_S22_NewNew& w = Open();
  const std::vector<double> before = Values(w.Model()->CompositeCurve());
  w.CheckBox2->setChecked(false);
  w.ComboBox5->setCurrentIndex(2);  // "Helio"
  w.CheckBox13->click();
  EXPECT_EQ(w.Model()->Options.KindItem, 0);
  EXPECT_EQ(Values(w.Model()->CompositeCurve()), before);
  // Checked again, the next control recalculates with what the controls say.
  w.CheckBox2->setChecked(true);
  w.BitBtn22->click();
  EXPECT_EQ(w.Model()->CoordinateKind, kTermHelio);
  EXPECT_NE(Values(w.Model()->CompositeCurve()), before);
}

TEST_F(NewerWindowTest, WithoutATableRecalculateDoesNothing) {
  auto* w = new RUR_S22_NewNew;
  windows_.emplace_back(w);
  w->Recalculate(true);
  w->SpeedButton1Click();
  EXPECT_EQ(w->Model(), nullptr);
  // The harmonic list is not touched either.
  w->ComboBox5->setCurrentIndex(3);
  EXPECT_TRUE(w->ComboBox6->isEnabled());
}

// The 28 distinct controls of "OPTIONS" and the target, each set away from
// its design value.
void SetAwayFromDefaults(RUR_S22_NewNew& w) {
  for (QCheckBox* box :
       {w.CheckBox7, w.CheckBox6, w.CheckBox10, w.CheckBox11, w.CheckBox9, w.CheckBox8,
        w.CheckBox17, w.CheckBox13, w.CheckBox3, w.CheckBox12, w.CheckBox1, w.CheckBox16})
    box->setChecked(!box->isChecked());
  w.ComboBox7->setCurrentIndex(2);
  w.ComboBox11->setCurrentIndex(1);
  w.ComboBox4->setCurrentIndex(7);
  w.ComboBox9->setCurrentIndex(1);
  w.SpinEdit2->setValue(7);
  w.SpinEdit3->setValue(44);
  w.SpinEdit4->setValue(12);
  w.NumInp8->SetValue(33.5);
  w.NumInp3->SetValue(0.35);
  w.NumInp2->SetValue(3.75);
  THEditMask* orbs[] = {w.HEditMask1, w.HEditMask2, w.HEditMask3,
                        w.HEditMask4, w.HEditMask5, w.HEditMask6};
  for (int k = 0; k < 6; ++k) orbs[k]->SetValue(20 + k + 0.3);  // 20°30' ...
  w.TargetSettings.SetStdField(1);
}

// Each control's state as a text, in the file's order.
std::vector<std::string> States(const RUR_S22_NewNew& w) {
  std::vector<std::string> states;
  for (QObject* c : w.OptionControls()) {
    std::string s = c->objectName().toStdString() + "=";
    if (auto* b = qobject_cast<QCheckBox*>(c)) s += b->isChecked() ? "1" : "0";
    if (auto* b = qobject_cast<QComboBox*>(c)) s += std::to_string(b->currentIndex());
    if (auto* b = qobject_cast<QSpinBox*>(c)) s += std::to_string(b->value());
    if (auto* b = qobject_cast<TNumInp*>(c)) s += std::to_string(b->Value());
    if (auto* b = qobject_cast<THEditMask*>(c)) s += std::to_string(b->Value());
    states.push_back(s);
  }
  return states;
}

TEST_F(NewerWindowTest, OptionsWrittenAndReadBackRestoreTheControlsAndTheTarget) {
  RUR_S22_NewNew& w = Open();
  const std::vector<std::string> design = States(w);
  const std::vector<QObject*> keys = w.OptionControls();
  EXPECT_EQ(std::set<QObject*>(keys.begin(), keys.end()).size(), 28u);
  EXPECT_EQ(keys.size(), 36u);
  SetAwayFromDefaults(w);
  const std::vector<std::string> changed = States(w);
  for (std::size_t k = 0; k < changed.size(); ++k) EXPECT_NE(changed[k], design[k]) << changed[k];
  const std::string file = ProgramFilePath("Ini") + "mine.in1";
  ASSERT_TRUE(w.SaveOptions(file));

  RUR_S22_NewNew& other = Open();
  other.LoadOptions(file);
  EXPECT_EQ(States(other), changed);
  EXPECT_TRUE(SameIndicatorSettings(other.TargetSettings, w.TargetSettings));
  EXPECT_TRUE(other.NumInp8->isEnabled());  // "Depending on Period" read

  // A key the file lacks keeps the control's state.
  {
    TSpecIniFile ini(file);
    ini.EraseSection("OPTIONS");
    ini.WriteInteger("OPTIONS", "SpinEdit2", 9);
  }
  RUR_S22_NewNew& third = Open();
  third.SpinEdit3->setValue(77);
  third.LoadOptions(file);
  EXPECT_EQ(third.SpinEdit3->value(), 77);
  EXPECT_EQ(third.SpinEdit2->value(), 9);

  // A missing file keeps every control, and the colours are read all the
  // same.
  {
    TSpecIniFile colours(ProgramFilePath("") + kCompositeColorsFile);
    colours.WriteInteger("COLORS", CompositeColorKey(0), 0x123456);
  }
  const std::vector<std::string> before_missing = States(third);
  CompositeColors()[0] = 0;
  third.LoadOptions(ProgramFilePath("Ini") + "missing.in1");
  EXPECT_EQ(States(third), before_missing);
  EXPECT_EQ(CompositeColors()[0], 0x123456u);
}

TEST_F(NewerWindowTest, DamagedOptionsKeepTheirControlsAndOutOfRangeNumbersAreClamped) {
  RUR_S22_NewNew& w = Open();
  const std::string file = ProgramFilePath("Ini") + "damaged.in1";
  std::filesystem::create_directories(ProgramFilePath("Ini"));
  {
    TSpecIniFile ini(file);
    ini.WriteString("OPTIONS", "NumInp8", "many");
    ini.WriteString("OPTIONS", "CheckBox9", "yes");
    ini.WriteString("OPTIONS", "ComboBox7", "17");
    ini.WriteString("OPTIONS", "NumInp3", "5");
    ini.WriteString("OPTIONS", "NumInp2", "-3");
    ini.WriteString("OPTIONS", "SpinEdit2", "1000");
    ini.WriteString("OPTIONS", "HEditMask1", "500");
    ini.WriteString("OPTIONS", "HEditMask4", "nan");
  }
  platform::TestDialogs dialogs;
  w.NumInp8->SetValue(40);
  w.CheckBox9->setChecked(false);
  w.ComboBox7->setCurrentIndex(1);
  w.LoadOptions(file);
  EXPECT_EQ(w.NumInp8->Value(), 40);
  EXPECT_FALSE(w.CheckBox9->isChecked());
  EXPECT_EQ(w.ComboBox7->currentIndex(), 1);
  EXPECT_EQ(w.NumInp3->Value(), 1);
  EXPECT_EQ(w.NumInp2->Value(), 1);
  EXPECT_EQ(w.SpinEdit2->value(), 300);
  EXPECT_DOUBLE_EQ(w.HEditMask1->RealValue(), 360);
  EXPECT_DOUBLE_EQ(w.HEditMask4->RealValue(), 60);
  // Reading asked nothing of the user.
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(NewerWindowTest, AReadOnlyOptionsFileIsRefusedWithAMessage) {
  RUR_S22_NewNew& w = Open();
  const std::string file = ProgramFilePath("Ini") + "kept.in1";
  ASSERT_TRUE(w.SaveOptions(file));
  std::ifstream in(file, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::permissions(
      file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  SetAwayFromDefaults(w);
  platform::TestDialogs dialogs;
  dialogs.Answer(platform::mrOk);
  EXPECT_FALSE(w.SaveOptions(file));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_NE(dialogs.Shown()[0].text.find("read only"), std::string::npos);
  std::ifstream again(file, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
}

TEST_F(NewerWindowTest, ACloseDuringACalculationIsRefusedAndSucceedsAfterIt) {
  RUR_S22_NewNew& w = Open();
  const QPointer<RUR_S22_NewNew> alive(&w);
  TNotices notices;
  w.Model()->Calculating = true;
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  ASSERT_NE(w.ServePanel(), nullptr);
  EXPECT_NE(w.Tag, kModelWindowClosingTag);

  w.Model()->Calculating = false;
  EXPECT_TRUE(w.close());
  // Marked before anything is freed; the projection then draws nothing.
  EXPECT_EQ(w.Tag, kModelWindowClosingTag);
  EXPECT_EQ(w.Model(), nullptr);
  EXPECT_EQ(w.ServePanel(), nullptr);
  EXPECT_EQ(Colours(Projection(w)), std::set<platform::TColor>{platform::clWhite});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  // Its end tells the main window to lay out its panels and repaint.
  EXPECT_TRUE(notices.HeardModel(kLayoutPanelsCode));
  EXPECT_TRUE(notices.HeardModel(kRepaintCode));
}

TEST_F(NewerWindowTest, TheTimerShowsTheControlsTheStateAllows) {
  RUR_S22_NewNew& w = Open();
  w.show();
  const struct {
    const char* name;
    int kind;
    bool zigzag, changes, fundamentals;
  } kinds[] = {{"None", 0, false, false, false},
               {"Turning Points", 1, true, false, false},
               {"Strong Up/Down", 2, false, true, false},
               {"Fundamentals", 3, false, false, true}};
  for (const auto& c : kinds) {
    SCOPED_TRACE(c.name);
    w.ComboBox7->setCurrentIndex(c.kind);
    w.Timer1Timer();
    EXPECT_EQ(w.BitBtn6->isVisible(), c.zigzag);
    EXPECT_EQ(w.Panel27->isVisible(), c.changes);
    EXPECT_EQ(w.BitBtn23->isVisible(), c.fundamentals);
    EXPECT_EQ(w.CheckBox10->isEnabled(), c.kind != 0);
    EXPECT_EQ(w.CheckBox11->isEnabled(), c.kind != 0);
  }
  EXPECT_EQ(w.SpeedButton4->isEnabled(), w.Model()->TermComputable);
  w.Model()->ZonesFound = true;
  w.Timer1Timer();
  EXPECT_TRUE(w.Panel11->isVisible());
  EXPECT_TRUE(w.Image4->isVisible());

  EXPECT_FALSE(w.BitBtn19->isEnabled());
  w.ListBox4->addItem("Orb=10 deg.");
  w.ListBox4->setCurrentRow(0);
  w.Timer1Timer();
  EXPECT_TRUE(w.BitBtn19->isEnabled());

  // The probability follows what is typed into the critical value while
  // the box is the active control; text that is no number changes nothing.
  w.Label28->setText("");
  w.NumInp2->setText("3");
  w.Timer1Timer();
  EXPECT_EQ(w.Label28->text(), "");
  w.NumInp2->setFocus();
  w.Timer1Timer();
  EXPECT_EQ(w.Label28->text(), "Probab=91.70%");
  w.NumInp2->setText("2.5");
  w.Timer1Timer();
  EXPECT_EQ(w.Label28->text(), "Probab=88.60%");
  w.NumInp2->setText("2.5x");
  w.Timer1Timer();
  EXPECT_EQ(w.Label28->text(), "Probab=88.60%");
}

// The probability shown is the table's, which the exact tail matches to the
// table's own precision at its points and to within its straight-line
// error between them. Reference: scipy.stats.chi2.sf (Debian python3-scipy).
TEST_F(NewerWindowTest, TheCriticalProbabilityFollowsTheChiSquareTail) {
  if (!test::PythonModulesPresent("scipy")) GTEST_SKIP() << "python3-scipy is missing";
  // Table points, then points between them with the neighbours that bound
  // them.
  const std::vector<std::array<double, 3>> points = {
      {0.1, 0.1, 0.1}, {0.5, 0.5, 0.5}, {1, 1, 1},      {2.5, 2.4, 2.6},   {4, 4, 4},
      {6.25, 6, 6.5},  {10, 10, 10},    {0.05, 0, 0.1}, {0.77, 0.7, 0.85}, {3.2, 3, 3.5},
      {8.1, 8, 8.5},   {11.5, 11, 12},  {16.5, 16, 17}, {24, 23, 25},      {25, 25, 25}};
  const std::string input = dir_.file("chi.txt");
  {
    std::ofstream out(input);
    out.precision(17);
    for (const auto& p : points) out << p[0] << ' ' << p[1] << ' ' << p[2] << '\n';
  }
  const auto answers = test::RunPythonOracle("chi_square_oracle.py", input, points.size());
  for (std::size_t k = 0; k < points.size(); ++k) {
    const double x = points[k][0];
    SCOPED_TRACE(x);
    ASSERT_EQ(answers[k].size(), 2u);
    const double exact = answers[k][0], straight = answers[k][1];
    // The table's probabilities carry about three significant digits.
    const double table_error = 1e-3;
    EXPECT_NEAR(1 - ChiSquareProbability(x), 1 - exact, std::fabs(straight - exact) + table_error);
  }
  RUR_S22_NewNew& w = Open();
  w.NumInp2->setFocus();
  w.NumInp2->setText("2.5");
  w.Timer1Timer();
  EXPECT_EQ(w.Label28->text(), "Probab=88.60%");
}

TEST_F(NewerWindowTest, TheProjectionDrawsTheCheckedLinesEachScaledToItsOwnExtremes) {
  RUR_S22_NewNew& w = Open();
  // Items 0 and 2 without a Box: the green composite alone, one pixel wide,
  // from the panel's bottom to its top.
  QImage image = Projection(w);
  EXPECT_EQ(Colours(image), (std::set<platform::TColor>{platform::clWhite, kGreen}));
  EXPECT_EQ(Rows(image, kGreen), (std::pair<int, int>{kPanel.Top, kPanel.Bottom}));
  int widest = 0;
  for (int x = 0; x < kWidth; ++x) {
    int run = 0;
    for (int y = 0; y < kHeight; ++y) run += test::At(image, x, y) == kGreen;
    widest = std::max(widest, run);
  }
  EXPECT_LT(widest, kPanel.Bottom - kPanel.Top);

  // The target line in its own colour, also scaled to the panel.
  w.CheckListBox1->SetChecked(kTargetLine, true);
  image = Projection(w);
  EXPECT_EQ(Rows(image, 0x804000), (std::pair<int, int>{kPanel.Top, kPanel.Bottom}));

  // Unchecked, a line is gone at the next paint.
  w.CheckListBox1->SetChecked(kCompositeLine, false);
  image = Projection(w);
  EXPECT_EQ(Rows(image, kGreen).first, -1);
  w.CheckListBox1->SetChecked(kTargetLine, false);
  EXPECT_EQ(Colours(Projection(w)), std::set<platform::TColor>{platform::clWhite});
  w.CheckListBox1->SetChecked(kCompositeLine, true);

  // A scrolled view: the line again spans the panel over the new range,
  // with other pixels than before.
  const QImage whole = Projection(w);
  first_slot_ = 40;
  last_slot_ = 90;
  image = Projection(w);
  EXPECT_EQ(Rows(image, kGreen), (std::pair<int, int>{kPanel.Top, kPanel.Bottom}));
  EXPECT_NE(image, whole);

  // By bars the bar curve is drawn over the bar range.
  image = Projection(w, true);
  EXPECT_EQ(Rows(image, kGreen), (std::pair<int, int>{kPanel.Top, kPanel.Bottom}));
}

TEST_F(NewerWindowTest, AViewPastTheCurveIsCutToItAndKeepsItsPlace) {
  RUR_S22_NewNew& w = Open();
  // The chart's range reaches past the table's cells on both sides: only
  // the cells that exist are read, at their place across the panel.
  first_slot_ = -table_.Positions();
  last_slot_ = 2 * table_.Positions();
  const QImage image = Projection(w);
  int left = kWidth, right = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (test::At(image, x, y) == kGreen) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  const int span = kPanel.Right - kPanel.Left;
  EXPECT_GE(left, kPanel.Left + span / 3 - 2);
  EXPECT_LE(right, kPanel.Left + 2 * span / 3 + 2);
  EXPECT_EQ(Rows(image, kGreen), (std::pair<int, int>{kPanel.Top, kPanel.Bottom}));
  // A range that misses the curve draws nothing.
  first_slot_ = table_.Positions() + 5;
  last_slot_ = table_.Positions() + 50;
  EXPECT_EQ(Colours(Projection(w)), std::set<platform::TColor>{platform::clWhite});
}

TEST_F(NewerWindowTest, TheServicePanelStartsSeparateAndReportsItsColour) {
  RUR_S22_NewNew& w = Open();
  TServePanel* panel = w.ServePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parentWidget(), &host_);
  EXPECT_EQ(panel->NameLabel->text(), w.windowTitle());
  EXPECT_TRUE(w.SeparatePanel());
  EXPECT_TRUE(w.ProjectionVisible());
  TNotices notices;
  panel->SeparatePanelButton->click();
  EXPECT_FALSE(w.SeparatePanel());
  EXPECT_TRUE(notices.HeardModel(kRepaintCode));
  panel->CheckBoxVisible->click();
  EXPECT_FALSE(w.ProjectionVisible());

  // The colour the renderer reads is the panel's, also after a change.
  EXPECT_EQ(w.LineColor(), panel->Color);
  panel->SetColor(0x00FF00);
  EXPECT_EQ(w.LineColor(), 0x00FF00u);

  // "Show Window" brings a minimised window back.
  w.showMinimized();
  w.ShowFromServePanel();
  EXPECT_FALSE(w.isMinimized());
}

}  // namespace
}  // namespace pendrel
