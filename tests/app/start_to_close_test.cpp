// The whole program on a real display, from start to close: a fresh program
// folder with a small daily price file, its own runtime and temporary
// folders; at the main window's first expose only that window is shown, its
// chart is grabbed from the screen, "Open Price History File" of the "File"
// menu loads the file, the chart is grabbed again, "Calculate" fills the
// table, the Charting Panel and the older "Astronomy (Composite)" window
// are opened from the main window (the composite's diagram and price panel
// grabbed too, and its term added to a Composite Box), and the exit is
// confirmed. Its own main: the program makes its own application
// object, and the display is the X server xvfb-run gives, not the offscreen platform.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "figures/ui/charting_panel.h"
#include "foundation/chart/point_formula.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "models/composite/ui/older_composite_box_window.h"
#include "models/composite/ui/older_composite_window.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "run_program.h"
#include "shell/main_chart_cursor.h"
#include "shell/run_options.h"
#include "shell/ui/main_window.h"
#include "shell/ui/window_registry.h"

#include "own_account.h"
#include "price_file_opening.h"
#include "wait_for.h"
#include "watchdog.h"
#include "window_waits.h"
#include "x_display.h"

namespace fs = std::filesystem;
using pendrel::test::WaitFor;

namespace {

int failures = 0;

void Check(bool condition, const std::string& what) {
  if (condition) return;
  ++failures;
  std::fprintf(stderr, "start_to_close: FAILED: %s\n", what.c_str());
}

// A wait's failure, when it ran out.
void CheckWait(const std::string& failure) {
  Check(failure.empty(), failure);
}

std::string PointText(const QPoint& p) {
  return std::to_string(p.x()) + "," + std::to_string(p.y());
}

// A paint box of a window as the screen shows it.
QImage Grab(QWidget& window, QWidget* box) {
  const QPoint at = box->mapTo(&window, QPoint(0, 0));
  QScreen* screen = window.screen();
  if (screen == nullptr) return {};
  return screen->grabWindow(window.winId(), at.x(), at.y(), box->width(), box->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage GrabChart(TForm1& window) {
  return Grab(window, window.PaintBoxM);
}

int ChangedPixels(const QImage& before, const QImage& after) {
  int changed = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) ++changed;
  return changed;
}

int Colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  return static_cast<int>(colours.size());
}

void DriveProgram(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  CheckWait(pendrel::test::WaitOnScreen(window, "the main window"));
  std::vector<std::string> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) shown.push_back(w->objectName().toStdString());
  Check(shown == std::vector<std::string>{"Form1"},
        "only the main window is shown at start, not " + std::to_string(shown.size()) + " windows");

  // The term inspector and the mirror list are made at start and kept; a
  // training window's 1369 makes its Auto Break Inspector.
  const QWidget* terms = pendrel::StartupWindow("NEU_INFOW");
  Check(terms != nullptr && terms->windowTitle() == "Vovuv Uzizazo Information",
        "the term inspector is made at start");
  const QWidget* mirrors = pendrel::StartupWindow("SS_Mirror");
  Check(mirrors != nullptr && mirrors->windowTitle() == "Mirror List",
        "the mirror list is made at start");
  pendrel::platform::SendUserMessage(&window, 1369, 0, 4711);
  QWidget* inspector = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == "Auto Break Inspector") inspector = w;
  Check(inspector != nullptr, "1369 shows an Auto Break Inspector");
  if (inspector != nullptr) inspector->close();

  window.PaintBoxM->repaint();
  const QImage empty = GrabChart(window);
  Check(!empty.isNull() && empty.width() > 100 && empty.height() > 100,
        "the chart is on the screen");

  // The user picks the file, asks for no market dialog, presses "Load" and
  // closes the dialog.
  Check(window.OpenProject1->isEnabled(), "\"Open Price History File\" is offered");
  OpenDailyPriceFile(window, dialogs, "daily.txt",
                     [](bool offered) { Check(offered, "the price file is offered in TIME_SET"); });
  Check(window.BarTable().History().BarCount() == 60, "the 60 bars are loaded");
  Check(window.PaintBoxM->isVisible(), "the chart is shown again");

  window.PaintBoxM->repaint();
  const QImage chart = GrabChart(window);
  bool drawn = chart.size() == empty.size() && !chart.isNull();
  Check(drawn, "the chart keeps its size");
  if (drawn) {
    const int all = chart.width() * chart.height();
    const bool coloured = Colours(chart) >= 3;
    const bool changed = ChangedPixels(empty, chart) * 100 >= all;
    Check(coloured, "at least three colours on the chart");
    Check(changed, "at least 1 % of the chart changed");
    drawn = coloured && changed;
  }
  if (!drawn) {
    // Kept beside the test for a look at what the screen showed.
    empty.save("start_to_close_before.png");
    chart.save("start_to_close_after.png");
  }

  // "Calculate" fills the per-bar table for the loaded bars. The box is
  // offered once the main window's rules see the history, at their next turn.
  CheckWait(WaitFor("\"Calculate\" offered",
                    [&] { return window.BitBtn1->isEnabled() && !window.GroupBox1->isHidden(); }));
  window.BitBtn1->click();
  Check(window.BarTable().BarsFilled, "\"Calculate\" filled the table");

  // The Charting Panel from its button shows next to the mouse pointer and
  // goes when hidden. The pointer is where the user left it once the
  // window system reports it there.
  const QPoint pointer = window.PaintBoxM->mapToGlobal(window.PaintBoxM->rect().center());
  QCursor::setPos(pointer);
  CheckWait(WaitFor(
      "the pointer at " + PointText(pointer), [&] { return QCursor::pos() == pointer; },
      [] { return "the pointer at " + PointText(QCursor::pos()); }));
  window.SpeedButtonChartPanel->click();
  QWidget* panel = window.ChartingPanel();
  Check(panel != nullptr && panel->isVisible(), "the Charting Panel is shown");
  if (panel != nullptr) {
    const auto near = [&] {
      return pendrel::platform::WindowFrame(*panel).adjusted(-40, -40, 40, 40).contains(pointer);
    };
    const std::string late = pendrel::test::WaitFor(
        "the Charting Panel placed next to the mouse pointer",
        [&] { return pendrel::test::OnScreen(*panel) && near(); },
        [&] { return pendrel::test::Seen(*panel) + ", pointer " + PointText(QCursor::pos()); });
    Check(near(), "the Charting Panel is next to the mouse pointer" +
                      (late.empty() ? std::string() : " (" + late + ")"));
    panel->hide();
    Check(!panel->isVisible(), "the Charting Panel is hidden again");
  }

  // "Tend Line": a drag across the chart, OK in the Charting Tool window,
  // and the line stands in the history and on the chart.
  window.PaintBoxM->repaint();
  const QImage without_line = GrabChart(window);
  auto* trend = window.findChild<QToolButton*>("SpeedButton31");
  Check(trend != nullptr && trend->isVisible(), "\"Tend Line\" is offered");
  if (trend != nullptr) {
    const QSize size = window.PaintBoxM->size();
    const QPoint from(size.width() * 3 / 10, size.height() * 6 / 10);
    const QPoint to(size.width() * 6 / 10, size.height() * 3 / 10);
    // The pointer reaches the chart first: the window system reports the
    // move later, and a late report must not fall into the drag.
    const double earlier = pendrel::MainChartCursor().Moment;
    QCursor::setPos(window.PaintBoxM->mapToGlobal(from));
    CheckWait(WaitFor("the chart's cursor following the pointer",
                      [&] { return pendrel::MainChartCursor().Moment != earlier; }));
    // The tools stay disabled while the window is busy (a loaded machine
    // can still be finishing the start's work): a user waits for them too.
    CheckWait(WaitFor("\"Tend Line\" offered", [&] { return trend->isEnabled(); }));
    trend->click();
    dialogs.Answer(pendrel::platform::mrOk);
    QTest::mouseMove(window.PaintBoxM, from);
    QTest::mousePress(window.PaintBoxM, Qt::LeftButton, {}, from);
    QTest::mouseMove(window.PaintBoxM, to);
    QTest::mouseRelease(window.PaintBoxM, Qt::LeftButton, {}, to);
    Check(window.BarTable().History().Primitives().size() == 1,
          "the trend line is in the price history");
    window.PaintBoxM->repaint();
    Check(ChangedPixels(without_line, GrabChart(window)) > 0, "the trend line is drawn");
  }

  // "Astronomy (Composite)" of the "Solutions" menu, with the older
  // generation chosen ("Version 1" of the Options dialog): the window is
  // shown with its target caption, and its diagram and price panel are
  // drawn on the screen.
  pendrel::RunOptions().CompositeModelVersion = 0;
  window.Timer1Timer();
  Check(window.AstronomyComposite1->isEnabled(), "\"Astronomy (Composite)\" is offered");
  window.AstronomyComposite1->trigger();
  const QPointer<RUR_S22_New> composite = pendrel::OlderCompositeWindow();
  Check(composite != nullptr && composite->isVisible(), "the composite window is shown");
  if (composite != nullptr) {
    // The window system exposes it on a later turn of the event loop.
    CheckWait(pendrel::test::WaitOnScreen(*composite, "the composite window"));
    Check(!composite->TargetCaptionText().empty(), "the composite window shows its target caption");
    for (QWidget* box : {static_cast<QWidget*>(composite->PaintBox1),
                         static_cast<QWidget*>(composite->PaintBox2)}) {
      box->repaint();
      const QImage picture = Grab(*composite, box);
      const std::string name = box->objectName().toStdString();
      Check(!picture.isNull() && Colours(picture) >= 3,
            "at least three colours in the composite window's " + name);
    }
    // "Add ONE Term to Composite Box" is offered once the calculation is
    // valid (at once, or when the window's timer enables it); one term
    // makes the Box and lists it.
    CheckWait(WaitFor("\"Add ONE Term to Composite Box\" offered",
                      [&] { return composite->SpeedButton4->isEnabled(); }));
    composite->SpeedButton4->click();
    CheckWait(WaitFor("the Composite Box shown", [&] {
      return composite->CompositeBox != nullptr && composite->CompositeBox->isVisible();
    }));
    if (composite->CompositeBox != nullptr)
      Check(composite->CompositeBox->Panel2->text() == "1 Terms",
            "the Composite Box lists \"1 Terms\"");
    composite->close();
    CheckWait(
        WaitFor("the composite window gone after its close", [&] { return composite.isNull(); }));
  }

  dialogs.Answer(pendrel::platform::mrYes);
  window.close();
}

// Every file under `folder`, relative to it, with "/".
std::set<std::string> FilesUnder(const fs::path& folder) {
  std::set<std::string> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file()) files.insert(fs::relative(it->path(), folder).generic_string());
  return files;
}

std::string Joined(const std::set<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += " " + n;
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const pendrel::test::TOwnAccountFolders account;
  // "--window-manager": under openbox, which frames, places and stacks the
  // windows as a desktop does; else on the bare X server.
  std::unique_ptr<pendrel::test::TOpenbox> manager;
  if (argc > 1 && std::string(argv[1]) == "--window-manager") {
    manager = std::make_unique<pendrel::test::TOpenbox>();
    if (!manager->Ready()) {
      std::fprintf(stderr, "start_to_close: openbox did not start\n");
      return 2;
    }
    pendrel::test::ManagerFramesWindows() = true;
  }
  std::string pattern = (fs::temp_directory_path() / "pendrel-start-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "start_to_close: no temporary folder\n");
    return 2;
  }
  const fs::path root = pattern;
  const fs::path folder = root / "program";
  const fs::path runtime = root / "runtime";
  const fs::path temp = root / "temp";
  const fs::path config = root / "config";
  fs::create_directories(folder / "TIME_SET");
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  fs::create_directories(temp);
  fs::copy_file(fs::path(PENDREL_TEST_DATA_DIR) / "fixtures" / "daily.txt",
                folder / "TIME_SET" / "daily.txt");
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("TMPDIR", temp.c_str(), 1);
  // The system settings go to this user's configuration folder.
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  pendrel::platform::SetProgramFolder(folder.string());

  int status = -1;
  std::size_t left = 0;
  std::vector<pendrel::platform::ShownDialog> seen;
  {
    TTestWatchdog watchdog("start_to_close", std::chrono::seconds(120));
    pendrel::platform::TestDialogs dialogs;
    TProgramServices services = BuiltInProgramServices();
    services.Started = [&dialogs](TForm1& window) { DriveProgram(window, dialogs); };
    // The program sees no argument of the test's own.
    int program_argc = manager ? 1 : argc;
    status = RunProgram(program_argc, argv, services);
    left = dialogs.Pending();
    seen = dialogs.Shown();
  }
  Check(status == 0, "the program ends with status 0, not " + std::to_string(status));
  Check(left == 0, "no queued answer is left, " + std::to_string(left) + " are");
  // The empty program folder has no planetary time cache: the first start
  // offers to build it, and so does the load while it is still missing
  // (these runs answer without building it).
  Check(!seen.empty() && seen[0].caption == "TDDD_Metric_Create",
        "the first start builds the planetary time cache");
  std::erase_if(seen, [](const pendrel::platform::ShownDialog& d) {
    return d.caption == "TDDD_Metric_Create";
  });
  Check(seen.size() == 3 && seen[0].kind == pendrel::platform::DialogKind::Modal &&
            seen[1].kind == pendrel::platform::DialogKind::Modal &&
            seen[2].kind == pendrel::platform::DialogKind::Message,
        "besides it only the price-file window, the trend line's Charting Tool window and the "
        "exit question were shown, " +
            std::to_string(seen.size()) + " dialogs were");

  std::string formula;
  pendrel::platform::ReadFileBytes((folder / "Planetary_Picture.ini").string(), formula);
  Check(formula == std::string("\0\xFA\x01\xFB\x02\r\n", 7),
        "Planetary_Picture.ini holds the five codes of the built-in formula");

  // What the run leaves: the price file, the work folders' notes, the glyph
  // pictures made at the first show, the settings the price-file window and
  // the exit write (the smoothing orbs among them), and the data feed's
  // "real time is off" mark.
  const std::set<std::string> expected = {
      "BT/Info.txt",            // the work folders
      "Temp/Info.txt",          //
      "Work/Info.txt",          //
      "Glyphs10.lib",           // the glyph pictures
      "Ini/OpenDir.ini",        // the price-file window's folders
      "Ini/OpenDirF.ini",       //
      "DevivaViviz_v0.ini",     // the program options
      "Pendrel_ini1b_0.ini",    //
      "Ini/PD.ini",             // the last worksheet
      "Ini/Com_Sm_Orb_39.ini",  // the special smoothing orbs
      "Ini/2D_Stack.ini",       // the Charting Tool window's steps
      "PD_View1.ini",           // the view switches
      "Portfolio.pdl",          // the portfolio entries
      "PDNN_Advanced_Opt2007.ini",
      "Planetary_Picture.ini",
      "TraderOptions2_V10_39AV5.ini",  // the astrology option groups
      "Qoradine9_V10_39AV5.ini",       // and the wheel colours
      "Qoradine_39.or3",               // the aspect-orb table
      "CompositeIni.ini",              // the composite window's colours
      "FormSize.ini",                  // the Charting Panel's and the composite window's sizes
      "Temp/Hide.$$$",                 // real time is off
      "TIME_SET/daily.txt",
  };
  const std::set<std::string> left_files = FilesUnder(folder);
  Check(left_files == expected, "the program folder holds:" + Joined(left_files));
  const std::set<std::string> system_files = {"pendrel/Qora_System1_39V5.ini",
                                              "pendrel/Qora_Font_V10_39AV5.ini"};
  Check(FilesUnder(config) == system_files,
        "the configuration folder holds the system settings and glyph fonts:" +
            Joined(FilesUnder(config)));
  Check(FilesUnder(runtime).empty(),
        "the runtime folder is left empty:" + Joined(FilesUnder(runtime)));
  Check(FilesUnder(temp).empty(), "the temporary folder is left empty:" + Joined(FilesUnder(temp)));

  std::error_code error;
  fs::remove_all(root, error);
  if (failures == 0) std::printf("start_to_close: passed\n");
  return failures == 0 ? 0 : 1;
}
