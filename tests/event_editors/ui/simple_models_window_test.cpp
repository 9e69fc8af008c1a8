// The 'Simple Models' window as the main window opens it, its settings
// and its model file.
#include "event_editors/ui/simple_models_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>

#include "editor_test_defs.h"
#include "event_editors/ui/read_model_dialog.h"
#include "events/definitions/event_ini.h"
#include "events/models/formula_models.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "main_window_fixture.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "shell/style_export.h"
#include "shell/ui/style_dialogs.h"
#include "shell/ui/worksheet_kinds.h"

namespace pendrel {
namespace {

// Drives the Simple Models window through its real widgets. Each test shows the main window over a
// bar table, has it open a TMM_ULE1 by tool button or by message 1428, and then clicks, saves,
// loads or draws. The main window makes the model window itself, so Opened finds it by scanning
// the live windows, and TearDown deletes those left before the base class tears down. Modal
// dialogs are worked by handlers put into dialogs_ before the click that opens them. A second
// fixture builds on this one with filled bars, so that a model can be computed.
class SimpleModelsWindowTest : public test::MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    RegisterSimpleModelsWindow();
  }
  void TearDown() override {
    for (const auto& w : platform::LiveWindows())
      if (auto* model = qobject_cast<TMM_ULE1*>(w.data())) delete model;
    MainWindowTestBase::TearDown();
  }
  // The newest window.
  TMM_ULE1* Opened() const {
    TMM_ULE1* newest = nullptr;
    // There is no break: a later match replaces an earlier one, so with two model windows alive
    // the last in the list wins. The worksheet test needs this to tell the reopened window from
    // the first. The result is null when no model window is alive.
    for (const auto& w : platform::LiveWindows())
      if (auto* model = qobject_cast<TMM_ULE1*>(w.data())) newest = model;
    return newest;
  }
  platform::TestDialogs dialogs_;
};

TEST_F(SimpleModelsWindowTest, TheMenuOpensAnEmptyModelThatDrawsNothing) {
  TForm1& w = ShownWithTable(30);
  // The tool bar's 'Simple ZAR Model'.
  ASSERT_TRUE(w.SpeedButton56->isEnabled());
  w.SpeedButton56->click();
  TMM_ULE1* window = Opened();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Simple Models");
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(window->DescendantState, 1) << "the keep-open mark";
  EXPECT_EQ(window->Events.Count(), 0);
  EXPECT_FALSE(window->Computed());
  // Opacity is 305 minus the track bar position, over 255. Position 70 gives 235/255, about 0.92,
  // and position 50 gives 255/255, fully opaque. The tolerance of 0.01 is wider than one step of
  // 1/255.
  EXPECT_NEAR(window->windowOpacity(), (305 - 70) / 255.0, 0.01);
  window->TrackBar1->setValue(50);
  EXPECT_NEAR(window->windowOpacity(), 1.0, 0.01);
  ASSERT_NE(window->ServePanel(), nullptr);
  EXPECT_TRUE(window->SeparatePanel());

  QImage image(100, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the canvas before the image is compared.
    platform::TCanvas canvas(&image);
    window->DrawProjection(canvas, TRect{0, 0, 100, 60}, TRect{0, 0, 100, 60}, true, false);
  }
  QImage white(100, 60, QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_EQ(image, white);
  window->BitBtn1->click();
  EXPECT_FALSE(window->Computed());
  // 'Calculate' says why it computed nothing, in the window.
  EXPECT_FALSE(window->LabelHint->isHidden());
  EXPECT_TRUE(window->LabelHint->text().startsWith("Nothing to calculate: the model has no events"))
      << window->LabelHint->text().toStdString();
  // 1352 leaves the window open.
  platform::SendUserMessage(window, kModelDataInvalidMessage, 0, 0);
  // Released windows are freed first; otherwise Opened could still find one that was only waiting
  // to be deleted.
  test::FreeReleased();
  EXPECT_NE(Opened(), nullptr);
}

TEST_F(SimpleModelsWindowTest, TheEditorsEventOpensAsL1InItsColour) {
  TForm1& w = ShownWithTable(30);
  TEventDef def = test::Def<4>([](auto& f) { f.C4 = 5; });
  w.ModelEvents.Add(def, false);
  w.ModelEvents.Add(def, false);
  // The first parameter is the event's index in ModelEvents counted from 0, the second the line
  // colour. Index 1 takes the second event, yet the new model holds that event alone, so it is
  // named L1 there and not L2.
  platform::SendUserMessage(&w, 1428, 1, 0x00FF00);
  TMM_ULE1* window = Opened();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Events.Count(), 1);
  EXPECT_EQ(window->VEdit1->toPlainText(), "L1");
  EXPECT_EQ(window->LineColor(), 0x00FF00u);
  EXPECT_EQ(window->ListBox1->count(), 1);
}

TEST_F(SimpleModelsWindowTest, SettingsAndModelRoundTripAndAModelFileNamesTheWindow) {
  TForm1& w = ShownWithTable(30);
  w.SpeedButton56->click();
  TMM_ULE1* window = Opened();
  ASSERT_NE(window, nullptr);
  TEventsList events;
  events.Add(test::Def<4>([](auto& f) { f.C4 = 5; }), false);
  window->SetModel(&events, "L1*2");
  // All three bytes of each colour differ, so a swap of red and blue on the way through the file
  // would show.
  window->SetLineColor(0x112233);
  window->BackgroundColor = 0x445566;
  window->TrackBar2->setValue(40);
  const std::string model = dir_.file("Tide^Moon.lmd");
  const std::string settings = dir_.file("options.ini");
  ASSERT_TRUE(window->SaveSettings(model, settings));

  // This window and the third live on the stack and are gone when the test body ends, before
  // TearDown deletes the model windows it still finds.
  TMM_ULE1 other;
  other.LoadSettings(model, settings);
  EXPECT_EQ(other.Events.Count(), 1);
  EXPECT_EQ(other.Formula, "L1*2");
  EXPECT_EQ(other.LineColor(), 0x112233u);
  EXPECT_EQ(other.BackgroundColor, 0x445566u);
  EXPECT_EQ(other.TrackBar2->value(), 40);
  // Loading through LoadSettings leaves the default title even though the file is called
  // Tide^Moon. The window is named when the model is read through the dialog, further down.
  EXPECT_EQ(other.windowTitle(), "Simple Models");
  // Missing keys keep the values.
  TMM_ULE1 third;
  third.TrackBar2->setValue(77);
  third.LoadSettings(model, dir_.file("none.ini"));
  EXPECT_EQ(third.TrackBar2->value(), 77);

  // The read dialog is expected to offer this copy as row 0 of its list.
  std::filesystem::create_directories(dir_.file("DYN"));
  std::filesystem::copy_file(model, dir_.file("DYN/Tide^Moon.lmd"));
  // The last file read is program-wide state, so it is cleared here and again at the end to keep
  // one test from steering another.
  LastReadModelFile().clear();
  dialogs_.AnswerModal([](QWidget& d) {
    auto& dialog = static_cast<TDD_GetHypFile&>(d);
    dialog.PageControl1->setCurrentWidget(dialog.TabSheet1);
    dialog.ListBox1->setCurrentRow(0);
    // The timer's handler is called directly, so the test need not wait for the timer to fire.
    dialog.Timer1Timer();
    dialog.BitBtn1->click();
    return dialog.property("modalResult").toInt();
  });
  window->SpeedButton2->click();
  // The title is the part of the file name before the caret: Tide^Moon.lmd gives Tide.
  EXPECT_EQ(window->windowTitle(), "Tide");
  EXPECT_EQ(window->Formula, "L1*2");
  LastReadModelFile().clear();
}

// The line button offers the background colour of the separate panel with
// the line colour, width and caption, and takes back what the dialog gives.
TEST_F(SimpleModelsWindowTest, TheLineStyleDialogOffersTheBackgroundColour) {
  TForm1& w = ShownWithTable(30);
  w.SpeedButton56->click();
  TMM_ULE1* window = Opened();
  ASSERT_NE(window, nullptr);
  window->BackgroundColor = 0xFFFFFF;
  constexpr int kCell = 10;
  // Both flags start as the opposite of what is expected, so the test also fails if the handler
  // never runs.
  bool background_shown = false, style_shown = true;
  dialogs_.AnswerModal([&](QWidget& d) {
    auto& dialog = static_cast<TDD_Line_Style&>(d);
    // isVisible is true only when the parents are shown too, so the dialog is shown before its
    // controls are asked.
    dialog.show();
    background_shown = dialog.Panel2->isVisible();
    style_shown = dialog.ComboBox1->isVisible();
    dialog.DrawGrid2->SetSelected(kCell);
    dialog.Edit1->setText("Tide");
    dialog.BitBtn1->click();
    return dialog.property("modalResult").toInt();
  });
  window->SpeedButton1->click();
  EXPECT_TRUE(background_shown);
  EXPECT_FALSE(style_shown);
  EXPECT_EQ(window->BackgroundColor, StylePaletteColor(kCell));
  EXPECT_EQ(window->windowTitle(), "Tide");
}

TEST_F(SimpleModelsWindowTest, AModelWithAnEmptySlotKeepsEveryEventInItsSlot) {
  TForm1& w = ShownWithTable(30);
  w.SpeedButton56->click();
  TMM_ULE1* window = Opened();
  ASSERT_NE(window, nullptr);
  // A model file whose second event is gone: the formula still names the
  // third event L3.
  const std::string file = dir_.file("gap.lmd");
  {
    TSpecIniFile ini(file);
    ini.WriteString("OPTIONS", "FORMULA", "L1*L3");
    ini.WriteInteger("OPTIONS", "VERSION_ULE_FILE", 2);
    // Sections count from 0 and labels from 1: Event0 is L1 and Event2 is L3. Event1 is never
    // written, which makes the gap.
    ASSERT_TRUE(WriteEventToIni(test::Def<4>([](auto& f) { f.C4 = 5; }), ini, "Event0", 1.0, "L1",
                                kNoEventValue, kNoEventValue));
    ASSERT_TRUE(WriteEventToIni(test::Def<4>([](auto& f) { f.C4 = 9; }), ini, "Event2", 1.0, "L3",
                                kNoEventValue, kNoEventValue));
    ASSERT_TRUE(ini.UpdateFile());
  }
  TEventsList events;
  std::string formula;
  ASSERT_TRUE(events.LoadFromFile(file, formula));
  window->SetModel(&events, formula);
  // Count gives the occupied slots, not the highest index plus one. Here it is 2 while slot 2 is
  // in use, so a loop from 0 to Count - 1 would miss L3; Occupied has to be asked.
  ASSERT_EQ(window->Events.Count(), 2);
  EXPECT_TRUE(window->Events.Occupied(0));
  EXPECT_FALSE(window->Events.Occupied(1));
  ASSERT_TRUE(window->Events.Occupied(2));
  TEventDef third;
  window->Events.GetEvent(2, third);
  EXPECT_EQ(third.Fields<4>()->C4, 9);
  // The colour follows the slot, so the third event takes entry 2 although it is the second one
  // present.
  EXPECT_EQ(third.C, static_cast<decltype(third.C)>(EventColors[2]));
  EXPECT_EQ(window->Formula, "L1*L3");
  // The list box has no row for the empty slot, so row 1 stands for slot 2. Row numbers and slot
  // numbers must not be mixed.
  ASSERT_EQ(window->ListBox1->count(), 2);
  EXPECT_TRUE(window->ListBox1->item(1)->text().startsWith("L3"));
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

// The Moon north of the equator, over 60 filled daily bars.
class ComputedSimpleModelTest : public SimpleModelsWindowTest {
 protected:
  // The bars are filled before the message is sent, because the tests expect the window to be
  // computed as soon as it opens. The check is an EXPECT, since a gtest ASSERT cannot be used in a
  // function that returns a value. The caller must test the result for null.
  TMM_ULE1* OpenOnTheMoon(TForm1& w) {
    TFindDynamic& table = w.BarTable();
    table.SetActiveObjects(false, false);
    EXPECT_TRUE(table.FillBars(false, false));
    w.ModelEvents.Add(test::Def<4>(
                          [](auto& f) {
                            f.C0 = 1;
                            f.C1 = ObjectSet{1};
                            f.C3 = 5;  // declination
                            f.C4 = 0;
                            f.C5 = 30;
                          },
                          0),
                      false);
    platform::SendUserMessage(&w, 1428, 0, 0x0000FF);
    return Opened();
  }
};

TEST_F(ComputedSimpleModelTest, OpenedOnAnEventItIsComputedAndDrawn) {
  TForm1& w = ShownWithTable(60);
  TMM_ULE1* window = OpenOnTheMoon(w);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Computed());
  EXPECT_TRUE(window->LabelHint->isHidden());
  const auto& own = window->Results().Series[0];
  float high = 0;
  // Bars count from 1, so element 0 is left out. Sixty daily bars cover more than two circuits of
  // the Moon, so its declination is bound to enter the range from 0 to 30.
  for (int b = 1; b <= 60; ++b) high = std::max(high, own.Values[static_cast<std::size_t>(b)]);
  EXPECT_EQ(high, 1.0f) << "the Moon passes through the range";

  QImage image(100, 60, QImage::Format_RGB32);
  // The image starts black, so a white pixel can only come from the drawing.
  image.fill(Qt::black);
  {
    platform::TCanvas canvas(&image);
    window->DrawProjection(canvas, TRect{0, 0, 100, 60}, TRect{0, 0, 100, 60}, true, false);
  }
  // The separate panel is filled with the white background.
  EXPECT_EQ(image.pixelColor(50, 2), QColor(Qt::white));

  // 'Max Lag' 0 swaps in the linear formula and leaves the lags.
  window->ComboBox2->setCurrentIndex(0);
  window->BitBtn1->click();
  // The text is copied because the button pressed below computes the model again, and the copy is
  // then compared with the editor.
  const std::string linear = window->Results().LinearFormula;
  EXPECT_EQ(linear.rfind("+0.", 0), 0u) << linear;
  EXPECT_EQ(linear.substr(linear.size() - 3), "*L1");
  window->SpinEdit1->setValue(0);
  window->SpeedButton3->click();
  EXPECT_EQ(window->VEdit1->toPlainText().toStdString(), linear);
  EXPECT_TRUE(window->Computed());
  TEventDef def;
  window->Events.GetEvent(0, def);
  EXPECT_EQ(def.Lag, 0);
  // 1352 drops the curve and keeps the window.
  platform::SendUserMessage(window, kModelDataInvalidMessage, 0, 0);
  EXPECT_FALSE(window->Computed());
}

TEST_F(ComputedSimpleModelTest, AWorksheetKeepsTheWindowsModelAndSettings) {
  TForm1& w = ShownWithTable(60);
  TMM_ULE1* window = OpenOnTheMoon(w);
  ASSERT_NE(window, nullptr);
  // The formula is typed and no Calculate follows, yet the reopened window must show it: the text
  // is saved as it stands.
  window->VEdit1->setPlainText("L1*3");
  window->TrackBar2->setValue(60);
  const TWorksheetKind* kind = WorksheetKind("SIMPLE_ULE_");
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->ClassName, "TMM_ULE1");
  ASSERT_EQ(kind->Parts.size(), 2u);
  EXPECT_EQ(kind->Parts[1].Prefix, "OPT_SIMPLE_ULE_");
  // There is one file for each of the kind's two parts, in the order of Parts: the model first,
  // then the settings.
  const std::vector<std::string> files = {dir_.file("Ini/Temp.$$$"), dir_.file("Ini/Temp1.$$$")};
  std::filesystem::create_directories(dir_.file("Ini"));
  ASSERT_TRUE(kind->Write(*window, files));
  TWorksheetOpening opening;
  EXPECT_TRUE(kind->Create(w, files, opening).empty());
  TMM_ULE1* reopened = Opened();
  ASSERT_NE(reopened, window);
  EXPECT_EQ(reopened->Formula, "L1*3");
  EXPECT_EQ(reopened->TrackBar2->value(), 60);
  EXPECT_EQ(reopened->Events.Count(), 1);
  EXPECT_TRUE(reopened->Computed());
}

}  // namespace
}  // namespace pendrel
