// The workbench as a user meets it, on an X display of its own with a window
// manager when one is installed: a price history of 600 daily bars is
// loaded through the "File" menu and calculated; the upper tool bar's
// captions are checked for room; then the windows whose dialogs used to open
// behind them are opened through their menu items and their dialogs opened
// as a user opens them. Each dialog must be the active window, the topmost
// window at its centre and inside the screen. The criteria chooser's planet
// buttons must show the planets' symbols. Screenshots of every step are
// written to the working folder (the build folder) for a person to look at.
// Its own main: the program makes its own application object.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/ui/patterns/patterns_finder_window.h"
#include "analysis/ui/square_of_nine/square_window.h"
#include "analysis/ui/tools/event_correlation_window.h"
#include "analysis/ui/tools/support_resistance_window.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astrology/ui/chart_data/chart_data_dialog.h"
#include "astrology/ui/cycles/cycle_analyzer_window.h"
#include "astrology/ui/cycles/cycle_chart_view.h"
#include "astrology/ui/ephemeris/ephemeris_window.h"
#include "astrology/ui/objects/customize_objects_dialog.h"
#include "astrology/ui/search/multi_search_window.h"
#include "astrology/ui/tools/prediction_window.h"
#include "events/models/event_models.h"
#include "foundation/program/added_object_store.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/mask_edits.h"
#include "models/composite/newer/newer_composite.h"
#include "models/composite/ui/newer_composite_window.h"
#include "models/neural/ui/nn_model_window.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/workspace/input_generators.h"
#include "models/spectrum/cycle_extraction.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/market_dialogs.h"
#include "run_program.h"
#include "shell/notifications.h"
#include "shell/shell_entry_points.h"
#include "shell/strategy_elements.h"
#include "shell/ui/main_window.h"

#include "own_account.h"
#include "own_settings.h"
#include "price_file_opening.h"
#include "wait_for.h"
#include "watchdog.h"
#include "window_waits.h"
#include "x_display.h"

namespace fs = std::filesystem;
using pendrel::test::OnScreen;
using pendrel::test::Seen;
using pendrel::test::ServePosted;
using pendrel::test::WaitFor;

namespace {

int failures = 0;
int checks = 0;

void Check(bool condition, const std::string& what) {
  ++checks;
  if (condition) return;
  ++failures;
  std::fprintf(stderr, "workbench: FAILED: %s\n", what.c_str());
}

// The answers a step queues end with the step. An answer whose dialog did
// not come (a slow machine, a step gone wrong) would otherwise answer a later
// step's dialog; Done fails the step, naming the dialog, and withdraws them.
class TStepAnswers {
 public:
  explicit TStepAnswers(pendrel::platform::TestDialogs& dialogs)
      : dialogs_(dialogs), keep_(dialogs.Pending()) {}
  ~TStepAnswers() { Done("a dialog of the step"); }
  TStepAnswers(const TStepAnswers&) = delete;
  TStepAnswers& operator=(const TStepAnswers&) = delete;
  void Done(const std::string& what) {
    if (dialogs_.Pending() <= keep_) return;
    Check(false, what + " did not show within its step; its answer is withdrawn");
    dialogs_.DropQueued(keep_);
  }

 private:
  pendrel::platform::TestDialogs& dialogs_;
  std::size_t keep_;
};

void Screenshot(const std::string& name) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  screen->grabWindow(0).save(QString::fromStdString("workbench_" + name + ".png"));
}

// A wait's failure, when it ran out.
void CheckWait(const std::string& failure) {
  Check(failure.empty(), failure);
}

// Checks a state the program reaches on its own time (a posted message, a
// window system's answer): waited for, and failed with `what` when it does
// not come.
void CheckSoon(const std::string& what, const std::function<bool()>& state,
               const std::function<std::string()>& seen = {}) {
  CheckWait(WaitFor(what, state, seen));
}

// Waits until a window of the kind, opened by the step before, is on the
// screen; null (and the step failed) when none comes.
template <class T>
T* WaitShownOf(const std::string& what) {
  std::string failure;
  T* shown = pendrel::test::WaitForWindowOf<T>(what, failure);
  CheckWait(failure);
  return shown;
}

QWidget* WaitShownWithButton(const QString& text, const std::string& what);

// Closes a window and waits until it is gone from the screen.
void CloseAndWait(QWidget& window, const std::string& what) {
  window.close();
  CheckWait(pendrel::test::WaitGone(&window, what));
}

// Waits until the window is on the screen and drawn, for a screenshot.
void Drawn(QWidget& window, const std::string& what) {
  CheckWait(pendrel::test::WaitOnScreen(window, what));
  window.repaint();
}

QAbstractButton* Button(QWidget& window, const QString& text) {
  for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

QWidget* WaitShownWithButton(const QString& text, const std::string& what) {
  std::string failure;
  QWidget* shown = pendrel::test::WaitForWindow(
      what,
      [&text](QWidget& top) {
        for (QAbstractButton* b : top.findChildren<QAbstractButton*>())
          if (b->text() == text) return true;
        return false;
      },
      failure);
  CheckWait(failure);
  return shown;
}

std::string Title(const QWidget* w) {
  return w != nullptr ? "\"" + w->windowTitle().toStdString() + "\"" : std::string("none");
}

QAction* Action(QWidget& window, const char* name) {
  return window.findChild<QAction*>(name);
}

// What a user sees of a dialog: on the screen on its frame, active, on top
// at its centre, inside the screen's available area. `name` names the
// screenshot. A failure says where the dialog's frame was, in what area, and
// which windows were active and on top.
int LookAtDialog(QWidget& shown, const std::string& name,
                 const std::function<void(QWidget&)>& more = {}) {
  QWidget* dialog = shown.window();
  const QScreen* screen = dialog->screen();
  const auto frame = [dialog] { return pendrel::platform::WindowFrame(*dialog); };
  const auto active = [dialog] { return QApplication::activeWindow() == dialog; };
  const auto on_top = [&] { return QApplication::topLevelAt(frame().center()) == dialog; };
  const auto inside = [&] {
    return screen != nullptr && screen->availableGeometry().contains(frame());
  };
  const std::string what = name + " (\"" + dialog->windowTitle().toStdString() + "\")";
  const auto seen = [&] {
    return Seen(*dialog) + "; active: " + Title(QApplication::activeWindow()) +
           ", on top at its centre: " + Title(QApplication::topLevelAt(frame().center()));
  };
  const std::string late = WaitFor(
      what + " on the screen, active, on top and inside the available area",
      [&] { return OnScreen(*dialog) && active() && on_top() && inside(); }, seen);
  dialog->repaint();
  Screenshot(name);
  const std::string where = late.empty() ? std::string() : " (" + seen() + ")";
  Check(active(), what + " is the active window" + where);
  Check(on_top(), what + " is the topmost window at its centre" + where);
  Check(inside(), what + " lies on the screen" + where);
  if (more) more(*dialog);
  return pendrel::platform::mrCancel;
}

// A daily history of 600 bars: a 50-day cycle over a slow rise.
void WriteHistory(const fs::path& file) {
  std::ofstream out(file);
  int year = 2001, month = 1, day = 2;
  const int days_in[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int i = 0; i < 600; ++i) {
    const double close = 100 + 0.02 * i + 5 * std::sin(2 * M_PI * i / 50.0);
    char line[128];
    std::snprintf(line, sizeof line, "%02d/%02d/%04d,%.2f,%.2f,%.2f,%.2f,%d\r\n", month, day, year,
                  close - 0.3, close + 1, close - 1, close, 1000 + i);
    out << line;
    if (++day > days_in[month - 1]) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
}

// The history's exchange keeps one offset the year round, 5 hours west of
// Greenwich, set in the market dialog as a user sets it ("..." beside the
// layout: the zone history cleared, the offset given). Its daily bars then
// lie whole days apart in UT, on the per-bar table's even grid. Under a zone
// with summer time (the shipped default is New York's) a history from winter
// into summer is an hour short of whole days; the table's even grid shares
// that hour out over all its rows, bars ahead included, and its row of the
// last bar falls after that bar, where no bar is found.
void StateTheExchangeZone(TFF_Open& open, pendrel::platform::TestDialogs& dialogs) {
  bool asked = false;
  dialogs.AnswerModal([&asked](QWidget& w) {
    auto* market = dynamic_cast<RUR_Data*>(&w);
    asked = market != nullptr;
    if (market == nullptr) return static_cast<int>(pendrel::platform::mrCancel);
    market->BitBtn5->click();  // Clear
    market->GreenEdit->SetValue(5);
    market->RadioButton4->setChecked(true);  // W
    market->BitBtn1->click();
    return market->property("modalResult").toInt();
  });
  open.BitBtn12->click();
  Check(asked, "\"...\" beside the layout shows the market dialog");
}

void LoadAndCalculate(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  OpenDailyPriceFile(
      window, dialogs, "work.txt",
      [](bool offered) { Check(offered, "the price file is offered in TIME_SET"); },
      [&dialogs](TFF_Open& open) { StateTheExchangeZone(open, dialogs); });
  const pendrel::TTime_Set& history = window.BarTable().History();
  Check(history.BarCount() == 600, "the 600 bars are loaded");
  if (history.BarCount() == 600) {
    const double days = (history.LastBarTime - history.FirstBarTime) / pendrel::DayInCenturies;
    Check(std::fabs(days - 599) < 1e-6,
          "the bars lie 599 whole days apart in UT, not " + std::to_string(days));
  }
  Drawn(window, "the main window with the history");
  Screenshot("loaded");
  Check(window.GroupBox1->width() >= window.GroupBox1->minimumSizeHint().width(),
        "the box of \"Calculate\" shows its whole caption");
  window.BitBtn1->click();
  Check(window.BarTable().BarsFilled, "\"Calculate\" filled the table");
  ServePosted();
}

// Every caption of the buttons and boxes on `bar` has the room it needs,
// inside the bar and inside its window, and no two of them overlap.
void CheckCaptionsFit(QWidget& bar, const std::string& where) {
  const QRect window = bar.window()->rect();
  int shown = 0;
  const auto buttons = bar.findChildren<QAbstractButton*>();
  for (QAbstractButton* b : buttons) {
    if (!b->isVisible() || b->text().isEmpty()) continue;
    ++shown;
    const std::string what = where + "'s \"" + b->text().toStdString() + "\"";
    Check(b->width() >= b->sizeHint().width(), what + " is " + std::to_string(b->width()) +
                                                   " pixels wide, its caption needs " +
                                                   std::to_string(b->sizeHint().width()));
    Check(bar.rect().contains(b->geometry()), what + " lies inside the bar");
    const QRect in_window(b->mapTo(bar.window(), QPoint(0, 0)), b->size());
    Check(window.contains(in_window), what + " lies inside its window");
  }
  Check(shown > 0, where + " shows its buttons");
  for (int i = 0; i < buttons.size(); ++i)
    for (int j = i + 1; j < buttons.size(); ++j)
      if (buttons[i]->isVisible() && buttons[j]->isVisible())
        Check(!buttons[i]->geometry().intersects(buttons[j]->geometry()),
              where + ": \"" + buttons[i]->text().toStdString() + "\" and \"" +
                  buttons[j]->text().toStdString() + "\" do not overlap");
}

// Every caption of the upper tool bar has the room it needs.
void CheckToolBar(TForm1& window) {
  Screenshot("main_window");
  int shown = 0;
  for (QAbstractButton* b : window.Panel3->findChildren<QAbstractButton*>())
    shown += b->isVisible() && !b->text().isEmpty();
  Check(shown > 10, "the tool bar shows its buttons");
  CheckCaptionsFit(*window.Panel3, "the tool bar");
}

// The Options dialog while a Market Profile window (which stays on top)
// is open.
void OptionsOverMarketProfile(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  QAction* profile = Action(window, "MarketProfile1");
  Check(profile != nullptr && profile->isEnabled(), "\"Market Profile\" is offered");
  if (profile == nullptr) return;
  profile->trigger();
  std::string failure;
  pendrel::test::WaitForWindow(
      "the Market Profile window",
      [](QWidget& w) {
        if (w.windowTitle() == "Market Profile") return true;
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
          if (b->text() == "Market Profile") return true;
        return false;
      },
      failure);
  CheckWait(failure);
  TStepAnswers answers(dialogs);
  const auto looked = std::make_shared<bool>(false);
  dialogs.AnswerShown([looked](QWidget& w) {
    *looked = true;
    return LookAtDialog(w, "options_over_market_profile");
  });
  window.MTOptions1->trigger();
  answers.Done("the Options dialog");
  Check(*looked, "the Options dialog was shown");
}

int StrategyElementCount() {
  int n = 0;
  for (std::int32_t slot = 1; slot <= pendrel::kStrategySlots; ++slot)
    n += pendrel::StrategyElement(slot) != nullptr;
  return n;
}

void SpectrumCyclesWave(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  window.Timer1Timer();
  Check(window.Spectrum->isEnabled(), "\"Spectrum\" is offered");
  window.Spectrum->trigger();
  RUR_S29N1* analyzer = WaitShownOf<RUR_S29N1>("the Spectrum Analyzer");
  if (analyzer == nullptr) return;
  analyzer->ComboBox2->setCurrentIndex(1);  // "Depending on Period"
  if (analyzer->ListBox1->count() == 0) {
    analyzer->CycleTexts = {pendrel::CycleLineText(50, 100)};
    analyzer->RefreshCycleList();
  }
  for (int i = 0; i < analyzer->ListBox1->count(); ++i) analyzer->ListBox1->SetChecked(i, true);
  TStepAnswers answers(dialogs);
  const auto looked = std::make_shared<bool>(false);
  dialogs.AnswerShown([looked](QWidget& w) {
    *looked = true;
    LookAtDialog(w, "forecast_stock_memory");
    // One line of stock memory 3.
    if (auto* pages = w.findChild<QTabWidget*>("PageControl1")) pages->setCurrentIndex(0);
    return static_cast<int>(pendrel::platform::mrOk);
  });
  window.PaintBoxM->repaint();
  const QImage before = window.PaintBoxM->grab().toImage();
  const int elements_before = StrategyElementCount();
  analyzer->BitBtnWave->click();
  answers.Done("\"Forecast Stock Memory\"");
  Check(*looked, "\"Forecast Stock Memory\" was shown");
  CheckSoon(
      "the cycles wave as a model line on the main chart",
      [&] { return StrategyElementCount() == elements_before + 1; },
      [&] { return std::to_string(StrategyElementCount() - elements_before) + " lines added"; });
  window.PaintBoxM->repaint();
  Check(window.PaintBoxM->grab().toImage() != before, "the cycles wave changed the chart");
  Screenshot("cycles_wave");
  CloseAndWait(*analyzer, "the Spectrum Analyzer");
}

void NeuralNetDialogs(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  window.Timer1Timer();
  Check(window.NeuralNet1->isEnabled(), "\"Neural Net\" is offered");
  window.NeuralNet1->trigger();
  QWidget* net = WaitShownWithButton("Define Price Events", "the neural-net window");
  if (net == nullptr) return;
  TStepAnswers answers(dialogs);
  auto looked = std::make_shared<bool>(false);
  dialogs.AnswerShown([looked](QWidget& w) {
    *looked = true;
    return LookAtDialog(w, "define_price_events");
  });
  if (QAbstractButton* define = Button(*net, "Define Price Events")) define->click();
  answers.Done("\"Define Price Events\"");
  Check(*looked, "\"Define Price Events\" was shown");

  // "Step 2: Criteria": the criteria master, left with Cancel.
  looked = std::make_shared<bool>(false);
  dialogs.AnswerShown([looked](QWidget& w) {
    *looked = true;
    return LookAtDialog(w, "define_criteria");
  });
  QAbstractButton* criteria = Button(*net, "Define Criteria");
  Check(criteria != nullptr && criteria->isEnabled(), "\"Define Criteria\" is offered");
  if (criteria != nullptr) criteria->click();
  answers.Done("\"Define Criteria\"");
  Check(*looked, "\"Define Criteria\" was shown");

  // A relative oscillator forecast from autoregression inputs, trained, then
  // "Main Window": the net's line is drawn after the learning border.
  if (auto* model = dynamic_cast<TWWPD_NN*>(net); model != nullptr && model->Frame != nullptr) {
    TTPD_NN_Window& frame = *model->Frame;
    frame.Model->SetRelOscOutput(10);
    pendrel::TAutoregressionSettings ar;
    ar.Order = 6;
    ar.Indicators = {3, 6};  // Close, RSI
    pendrel::TEvList criteria;
    pendrel::GenerateAutoregression(ar, &criteria);
    frame.Model->SetCriteria(criteria);
    frame.Model->StepsWithoutSender = 300;
    frame.SpeedButton1Click(false);
    window.PaintBoxM->repaint();
    const QImage before = window.PaintBoxM->grab().toImage();
    frame.BitBtn1->click();
    ServePosted();
    const std::int32_t lbc = frame.Model->LbcIndex();
    const pendrel::TQoraDoubleList& line = frame.Model->Results[0]->NNAll;
    int after = 0;
    for (std::int32_t i = lbc + 1; i < line.Count(); ++i) after += line.Get(i) < 1e10;
    Check(after == ar.Order, "the net's line has its " + std::to_string(ar.Order) +
                                 " forecast bars after the border, not " + std::to_string(after));
    window.PaintBoxM->repaint();
    Check(window.PaintBoxM->grab().toImage() != before, "the net's line is drawn on the chart");
    Screenshot("neural_net_after_border");
  }
  CloseAndWait(*net, "the neural-net window");
}

void IntermarketFromFile(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  QAction* open = Action(window, "IntermarketAnalysis1");
  Check(open != nullptr && open->isEnabled(), "\"Intermarket Analysis\" is offered");
  if (open == nullptr) return;
  open->trigger();
  std::string failure;
  QWidget* intermarket = pendrel::test::WaitForWindow(
      "the intermarket window with \"Add Instrument\" > \"From File\"",
      [](QWidget& w) { return w.findChild<QAction*>("FromFile1") != nullptr; }, failure);
  CheckWait(failure);
  if (intermarket == nullptr) return;
  QAction* from_file = intermarket->findChild<QAction*>("FromFile1");
  TStepAnswers answers(dialogs);
  const auto looked = std::make_shared<bool>(false);
  dialogs.AnswerShown([looked](QWidget& w) {
    *looked = true;
    return LookAtDialog(w, "intermarket_from_file");
  });
  from_file->trigger();
  answers.Done("the file dialog of \"From File\"");
  Check(*looked, "the file dialog of \"From File\" was shown");
  CloseAndWait(*intermarket, "the intermarket window");
}

// The composite's result line over its price panel: "Profit=" and the rest
// of the buy/sell result.
void CompositeResultLine(TForm1& window) {
  QAction* open = Action(window, "AstronomyComposite1");
  Check(open != nullptr && open->isEnabled(), "\"Astronomy Composite\" is offered");
  if (open == nullptr) return;
  open->trigger();
  auto* composite = WaitShownOf<RUR_S22_NewNew>("the composite window");
  if (composite != nullptr) Drawn(*composite, "the composite window");
  Screenshot("composite");
  Check(composite != nullptr && composite->Model() != nullptr,
        "the composite window has its model");
  if (composite == nullptr || composite->Model() == nullptr) return;
  const std::string& line = composite->Model()->BuySellText;
  Check(line.rfind("Profit=", 0) == 0, "the composite shows its result line, not \"" + line + "\"");
  CloseAndWait(*composite, "the composite window");
}

// A Bradley model made new, as a user makes one: the model index's "Create
// New", the name prompt of the model's first term, then the criteria chooser
// of "Add List", its planet buttons showing the planets' symbols. Each one
// above its window.
void BradleyDialogs(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  QAction* open = Action(window, "BradleyBarometer1");
  Check(open != nullptr && open->isEnabled(), "\"Bradley Barometer\" is offered");
  if (open == nullptr) return;
  TStepAnswers answers(dialogs);
  const auto index_looked = std::make_shared<bool>(false);
  dialogs.AnswerShown([index_looked](QWidget& w) {
    *index_looked = true;
    LookAtDialog(w, "bradley_model_index");
    QAbstractButton* create = Button(w, "Create New");
    Check(create != nullptr && create->isEnabled(), "the model index offers \"Create New\"");
    if (create == nullptr) return static_cast<int>(pendrel::platform::mrCancel);
    create->click();
    return w.property("modalResult").toInt();
  });
  const auto name_looked = std::make_shared<bool>(false);
  dialogs.AnswerShown(
      [name_looked](QWidget& w) {
        *name_looked = true;
        LookAtDialog(w, "bradley_term_name", [](QWidget& prompt) {
          Check(prompt.windowTitle() == "Term", "the name prompt is titled \"Term\", not \"" +
                                                    prompt.windowTitle().toStdString() + "\"");
        });
        return static_cast<int>(pendrel::platform::mrOk);
      },
      "Term 1");
  open->trigger();
  ServePosted();
  answers.Done("the Bradley model index and its name prompt");
  Check(*index_looked, "the Bradley model index was shown");
  Check(*name_looked, "\"Create New\" asked for the name of the model's first term");
  QWidget* bradley = WaitShownWithButton("Add List", "the Bradley model editor");
  if (bradley == nullptr) return;
  const auto looked = std::make_shared<bool>(false);
  dialogs.AnswerShown([looked](QWidget& w) {
    *looked = true;
    return LookAtDialog(w, "choices_of_criteria", [](QWidget& chooser) {
      auto* planets = chooser.findChild<QPushButton*>("Asp_BitBtn1");
      Check(planets != nullptr, "the criteria chooser has its planet button");
      if (planets == nullptr) return;
      Check(planets->text().contains(QChar(0x2609)),
            "the planet button shows the Sun's symbol, not \"" +
                pendrel::platform::FromQt(planets->text()) + "\"");
    });
  });
  if (QAbstractButton* add = Button(*bradley, "Add List")) add->click();
  answers.Done("\"Choices of Criteria\"");
  Check(*looked, "\"Choices of Criteria\" was shown");

  // The model window's own bar, "Inverted" and "Turning" among its boxes.
  QWidget* model = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->findChild<QCheckBox*>("CheckBoxInverse") != nullptr) model = top;
  Check(model != nullptr, "the Bradley model window is shown");
  if (model == nullptr) return;
  model->raise();
  model->activateWindow();
  CheckSoon(
      "the Bradley model window in front",
      [model] { return QApplication::activeWindow() == model; },
      [model] { return Seen(*model) + ", active: " + Title(QApplication::activeWindow()); });
  Drawn(*model, "the Bradley model window");
  Screenshot("bradley_window");
  if (auto* bar = model->findChild<QWidget*>("Panel1")) CheckCaptionsFit(*bar, "Bradley's bar");
}

// The "Square of Nine" from "Tools": a cell of ring 4 hovered, its 90
// degree marks sent to the main chart as levels.
void SquareOfNine(TForm1& window) {
  QAction* open = Action(window, "SquareofNine1");
  Check(open != nullptr && open->isEnabled(), "\"Square of Nine\" is offered");
  if (open == nullptr) return;
  open->trigger();
  auto* square = WaitShownOf<TWWPD_Sq9>("the Square of Nine");
  if (square == nullptr) return;
  const pendrel::TSq9Cell& cell = square->Square.Cell(30);
  square->MouseMoveAt(cell.CellLeft + 2, cell.CellTop + 2);
  Check(square->Square.HoverRing == 4, "the hovered cell lies in ring 4");
  square->MarkAngle(2);
  square->AllMarkedToMain1Click();
  Check(square->Levels.size() == 4, "the four marks became levels");
  Drawn(*square, "the Square of Nine");
  Screenshot("square_of_nine");
  CloseAndWait(*square, "the Square of Nine");
}

// The "Support/Resistance Line Analyzer" from "Tools": the default level
// over the history, every path and their average.
void SupportResistanceAnalyzer(TForm1& window) {
  QAction* open = Action(window, "SupportResistanceLineAnalyzer1");
  Check(open != nullptr && open->isEnabled(), "\"Support/Resistance Line Analyzer\" is offered");
  if (open == nullptr) return;
  open->trigger();
  auto* analyzer = WaitShownOf<TWWPD_Sup_Res>("the support/resistance analyzer");
  if (analyzer == nullptr) return;
  analyzer->CheckBox1->setChecked(true);
  analyzer->BitBtn1->click();
  Check(!analyzer->Result.Paths.empty(), "the week's pivot gives paths");
  Drawn(*analyzer, "the support/resistance analyzer");
  Screenshot("support_resistance");
  CloseAndWait(*analyzer, "the support/resistance analyzer");
}

// The correlation of an event of the events page with the close, through
// its "Statistic" button: the event's value swings with the price cycle.
void EventCorrelation(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  const pendrel::TEventDef def;
  for (int i = 0; i < 2; ++i) window.ModelEvents.Add(def, false);
  window.RefreshZezudUvovuvLists();
  window.UleStripShown = 1;
  window.Timer1Timer();
  pendrel::TEventsWeightArray& values = window.BarTable().WeightArrays[1];
  const int bars = window.BarTable().BarCount();
  values.SetSize(bars);
  for (int b = 1; b <= bars; ++b)
    values.Values[static_cast<std::size_t>(b)] =
        static_cast<float>(std::floor(3 + 3 * std::sin(2 * M_PI * (b - 1) / 50.0)));
  window.ComboBox2->setCurrentIndex(1);
  auto* statistic = window.findChild<QPushButton*>("BitBtn16");
  Check(statistic != nullptr && statistic->isEnabled(), "\"Statistic\" is offered");
  if (statistic == nullptr) return;
  TStepAnswers answers(dialogs);
  const auto looked = std::make_shared<bool>(false);
  dialogs.AnswerShown([&window, looked](QWidget& w) {
    *looked = true;
    auto* correlation = dynamic_cast<TWWPD_Ev_Corr*>(&w);
    // The table runs on past the history, where the close has no value.
    Check(correlation != nullptr &&
              correlation->Result.Points.Count() == window.BarTable().History().BarCount(),
          "the correlation window has a point per bar of the history");
    if (correlation != nullptr) correlation->SpinEdit2->setValue(3);
    return LookAtDialog(w, "event_correlation");
  });
  statistic->click();
  answers.Done("the correlation window");
  Check(*looked, "the correlation window was shown");
}

// The shipped techniques as a user reaches them: "Techniques" on the tool
// bar lists them, and "Tools" > "Ephemeris" computes its table with the
// first of them.
void TechniquesAndEphemeris(TForm1& window) {
  auto* techniques = window.findChild<QAbstractButton*>("SpeedButton23");
  Check(techniques != nullptr && techniques->isEnabled(), "\"Techniques\" is offered");
  if (techniques == nullptr) return;
  techniques->click();
  auto* prediction = WaitShownOf<RUR_S33N>("the techniques window");
  if (prediction != nullptr) {
    Check(prediction->ComboBox1->count() >= 7,
          "the techniques window lists the shipped techniques, not " +
              std::to_string(prediction->ComboBox1->count()));
    Drawn(*prediction, "the techniques window");
    Screenshot("techniques");
    CloseAndWait(*prediction, "the techniques window");
  }
  QAction* open = Action(window, "Ephemeris1");
  Check(open != nullptr && open->isEnabled(), "\"Ephemeris\" is offered");
  if (open == nullptr) return;
  open->trigger();
  auto* ephemeris = WaitShownOf<TWW_EphemN>("the Ephemeris");
  if (ephemeris == nullptr) return;
  Check(ephemeris->ComboBox8->count() >= 7 && ephemeris->BitBtn3->isEnabled(),
        "the Ephemeris offers the shipped techniques and \"Пересчет\"");
  ephemeris->BitBtn3->click();
  CheckSoon("the table of \"Пересчет\"", [ephemeris] {
    return ephemeris->Ephemeris.Computed && ephemeris->StringGrid1->rowCount() > 1;
  });
  Drawn(*ephemeris, "the Ephemeris");
  Screenshot("ephemeris");
  CloseAndWait(*ephemeris, "the Ephemeris");
}

// The whole frame of a shown window lies inside its screen's available
// area, once the window manager has framed and placed it; a failure says
// where the frame was and what the area is.
void CheckFrameOnScreen(QWidget& window, const std::string& what) {
  const QScreen* screen = window.screen();
  const auto inside = [&] {
    return screen != nullptr &&
           screen->availableGeometry().contains(pendrel::platform::WindowFrame(window));
  };
  const std::string late = WaitFor(
      what + " on the screen with its whole frame", [&] { return OnScreen(window) && inside(); },
      [&] { return Seen(window); });
  Check(inside(), what + " keeps its frame on the screen (" + Seen(window) + ")" +
                      (late.empty() ? "" : "; " + late));
}

// Whether `above` is the window a user sees at its own centre, once the
// window manager has mapped and stacked it.
bool OnTopAtItsCentre(QWidget& above) {
  return WaitFor("the window on top",
                 [&] {
                   return QApplication::topLevelAt(
                              pendrel::platform::WindowFrame(above).center()) == &above;
                 })
      .empty();
}

// The slots that hold a strategy element, in slot order.
std::vector<std::int32_t> StrategySlots() {
  std::vector<std::int32_t> occupied;
  for (std::int32_t slot = 1; slot <= pendrel::kStrategySlots; ++slot)
    if (pendrel::StrategyElement(slot) != nullptr) occupied.push_back(slot);
  return occupied;
}

// The elements added since `before` was taken.
std::vector<std::int32_t> NewStrategySlots(const std::vector<std::int32_t>& before) {
  std::vector<std::int32_t> added;
  for (std::int32_t slot : StrategySlots())
    if (std::find(before.begin(), before.end(), slot) == before.end()) added.push_back(slot);
  return added;
}

// How many different present values the curve element holds over its bars.
int DistinctBarValues(const pendrel::TStrategyElement* element) {
  const auto* curve = dynamic_cast<const pendrel::TCurveElement*>(element);
  if (curve == nullptr) return 0;
  std::vector<double> seen;
  for (std::int32_t b = curve->BarValues.First(); b <= curve->BarValues.Last(); ++b) {
    const double v = curve->BarValues.GetValue(b);
    if (v >= 1e10 || std::find(seen.begin(), seen.end(), v) != seen.end()) continue;
    seen.push_back(v);
    if (seen.size() > 10) break;
  }
  return static_cast<int>(seen.size());
}

int PixelsOfColour(const QImage& image, pendrel::platform::TColor colour) {
  const QRgb wanted = qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                           static_cast<int>((colour >> 16) & 0xFF));
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) n += (rgb.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
  return n;
}

// A model line seen as a user sees it: one new element, named, whose bars
// hold more than one value, drawn in its colour on the main chart.
void CheckModelLineShows(TForm1& window, const std::vector<std::int32_t>& before,
                         const std::string& what) {
  const std::vector<std::int32_t> added = NewStrategySlots(before);
  Check(added.size() == 1,
        what + " adds one strategy element, not " + std::to_string(added.size()));
  if (added.size() != 1) return;
  const pendrel::TStrategyElement* element = pendrel::StrategyElement(added[0]);
  Check(element->Name.rfind("Cycle Model, SM=", 0) == 0,
        what + ": the line is named \"Cycle Model, SM=...\", not \"" + element->Name + "\"");
  const int distinct = DistinctBarValues(element);
  Check(distinct > 1, what + ": the line holds " + std::to_string(distinct) +
                          " distinct values, a flat line shows nothing");
  // Its pixels: the chart with the line less the chart without it (another
  // line of the same colour may lie under it).
  const pendrel::platform::TColor colour = element->Color;
  window.PaintBoxM->repaint();
  const QImage with_line = window.PaintBoxM->grab().toImage();
  pendrel::DeleteStrategyElement(added[0]);
  pendrel::BroadcastToForms(pendrel::kRepaintMessage, 0, 0);
  ServePosted();
  window.PaintBoxM->repaint();
  const QImage without_line = window.PaintBoxM->grab().toImage();
  const int drawn = PixelsOfColour(with_line, colour) - PixelsOfColour(without_line, colour);
  Check(drawn > 20,
        what + ": the line's colour covers " + std::to_string(drawn) + " pixels of the main chart");
}

void DeleteNewStrategyElements(const std::vector<std::int32_t>& before) {
  for (std::int32_t slot : NewStrategySlots(before)) pendrel::DeleteStrategyElement(slot);
  pendrel::BroadcastToForms(pendrel::kRepaintMessage, 0, 0);
}

// "Spectrum", "Extract", "Create Cycles Wave", OK in "Forecast Stock
// Memory": the wave fitted to the close is a line on the main chart.
void CyclesWaveLineVaries(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  // The same wave made by an earlier step would lie under this one.
  DeleteNewStrategyElements({});
  window.Timer1Timer();
  window.Spectrum->trigger();
  RUR_S29N1* analyzer = WaitShownOf<RUR_S29N1>("the Spectrum Analyzer again");
  if (analyzer == nullptr) return;
  analyzer->ComboBox2->setCurrentIndex(1);  // "Depending on Period"
  if (analyzer->ListBox1->count() == 0) {
    analyzer->CycleTexts = {pendrel::CycleLineText(50, 100)};
    analyzer->RefreshCycleList();
  }
  for (int i = 0; i < analyzer->ListBox1->count(); ++i) analyzer->ListBox1->SetChecked(i, true);
  const std::size_t pending = dialogs.Pending();
  dialogs.AnswerModal([](QWidget& w) {
    if (auto* pages = w.findChild<QTabWidget*>("PageControl1")) pages->setCurrentIndex(0);
    return static_cast<int>(pendrel::platform::mrOk);
  });
  const std::vector<std::int32_t> before = StrategySlots();
  analyzer->BitBtnWave->click();
  Check(dialogs.Pending() == pending, "\"Forecast Stock Memory\" took its answer");
  ServePosted();
  CheckModelLineShows(window, before, "the menu's cycles wave");
  Screenshot("cycles_wave_line");
  DeleteNewStrategyElements(before);
  CloseAndWait(*analyzer, "the Spectrum Analyzer");
}

// Two wave events on the events clipboard and the model-line message
// (line 1, no colour), as the analyzer sends them.
void WaveEventsBecomeAModelLine(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  pendrel::TEvList model;
  for (const double period : {50.0, 20.0}) {
    pendrel::TEventDef event;
    event.SetKind(41);
    event.VVal1 = 1;
    pendrel::TWaveRecord& wave = event.Fields<41>()->UWAVE;
    wave.Type = 2;  // by bar
    wave.Period = period;
    wave.Terms[0] = {1.0f, 0.5f, 1.0f};
    model.Add(event, "", 1.0, 1e10, 1e10, 1.0);
  }
  pendrel::CopyToEventsClipboard(model);
  const std::vector<std::int32_t> before = StrategySlots();
  const std::string kept_name = pendrel::ModelLineName();
  pendrel::ModelLineName() = "Cycle Model, SM=3";
  const std::size_t shown = dialogs.Shown().size();
  pendrel::platform::SendUserMessage(&window, 1378, 1, 0);
  pendrel::ModelLineName() = kept_name;
  ServePosted();
  Check(dialogs.Shown().size() == shown, "the wave model line shows no message");
  CheckModelLineShows(window, before, "two waves from the clipboard");
  DeleteNewStrategyElements(before);
}

// The neural net with the criteria as the criteria master leaves them (the
// plain cycle added), trained, then "Main Window": the lines run to the
// border plus the largest lag and stop there.
void NeuralLinesStopPastTheirInputs(TForm1& window) {
  window.Timer1Timer();
  window.NeuralNet1->trigger();
  auto* model = dynamic_cast<TWWPD_NN*>(
      WaitShownWithButton("Define Price Events", "the neural-net window again"));
  Check(model != nullptr && model->Frame != nullptr, "the neural-net window is shown again");
  if (model == nullptr || model->Frame == nullptr) return;
  CheckFrameOnScreen(*model, "the neural-net window");
  TTPD_NN_Window& frame = *model->Frame;
  frame.Model->SetRelOscOutput(10);
  pendrel::TAutoregressionSettings ar;
  ar.Order = 6;
  ar.Indicators = {3, 6};  // Close, RSI
  pendrel::TEvList criteria;
  pendrel::GenerateAutoregression(ar, &criteria);
  criteria.CheckCycleItems();
  frame.Model->SetCriteria(criteria);
  frame.Model->StepsWithoutSender = 300;
  frame.SpeedButton1Click(false);
  frame.BitBtn1->click();
  ServePosted();
  const std::int32_t lbc = frame.Model->LbcIndex();
  for (const bool nn : {true, false}) {
    const pendrel::TQoraDoubleList& line =
        nn ? frame.Model->Results[0]->NNAll : frame.Model->Results[0]->LinearAll;
    std::int32_t last = -1;
    for (std::int32_t i = 0; i < line.Count(); ++i)
      if (line.Get(i) < 1e10) last = i;
    Check(last == lbc + ar.Order, std::string(nn ? "the net's" : "the linear") +
                                      " line ends at the border plus " + std::to_string(ar.Order) +
                                      ", not " + std::to_string(last - lbc) + " bars past it");
  }
  CheckFrameOnScreen(*model, "the neural-net window after \"Main Window\"");
  window.PaintBoxM->repaint();
  Screenshot("neural_net_lines_stop");
  CloseAndWait(*model, "the neural-net window");
}

// The windows that used to open or grow past the screen's edges.
void WindowsStayOnScreen(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  window.Timer1Timer();
  TStepAnswers answers(dialogs);
  auto looked = std::make_shared<bool>(false);
  dialogs.AnswerShown([looked](QWidget& w) {
    *looked = true;
    return LookAtDialog(w, "download_price_history");
  });
  window.OpenProject1->trigger();
  answers.Done("\"Download Price History\"");
  Check(*looked, "\"Download Price History\" was shown");
  ServePosted();

  QAction* finder = Action(window, "PricePatternsFinder1");
  Check(finder != nullptr && finder->isEnabled(), "\"Price Patterns Finder\" is offered");
  if (finder == nullptr) return;
  finder->trigger();
  auto* patterns = WaitShownOf<TTPD_W_Analogy>("the Price Patterns Finder");
  if (patterns == nullptr) return;
  CheckFrameOnScreen(*patterns, "the Price Patterns Finder");
  if (auto* calculate = patterns->findChild<QPushButton*>("BitBtn1")) calculate->click();
  ServePosted();
  CheckFrameOnScreen(*patterns, "the Price Patterns Finder after \"Calculate\"");
  Drawn(*patterns, "the Price Patterns Finder");
  Screenshot("patterns_finder");
  CloseAndWait(*patterns, "the Price Patterns Finder");
}

// Windows that show what another window chooses stay above it.
void ChoosersStayAboveTheirWindows(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  QAction* ephemeris = Action(window, "Ephemeris1");
  Check(ephemeris != nullptr && ephemeris->isEnabled(), "\"Ephemeris\" is offered");
  if (ephemeris != nullptr) {
    ephemeris->trigger();
    auto* ephem = WaitShownOf<TWW_EphemN>("the Ephemeris window");
    if (ephem != nullptr) {
      TStepAnswers answers(dialogs);
      auto looked = std::make_shared<bool>(false);
      dialogs.AnswerShown([looked](QWidget& w) {
        *looked = true;
        return LookAtDialog(w, "ephemeris_transit_objects");
      });
      // As a user presses it: the window manager need not make the window
      // that stays on top active first.
      QTest::mouseClick(ephem->BitBtn1, Qt::LeftButton);
      answers.Done("the transit objects' chooser");
      Check(*looked, "the transit objects' chooser was shown");
      CloseAndWait(*ephem, "the Ephemeris window");
    }
  }

  QAction* analyzer_item = Action(window, "CycleAnalyzer1");
  Check(analyzer_item != nullptr && analyzer_item->isEnabled(),
        "the Dornavel & Pellisar analyzer is offered");
  if (analyzer_item == nullptr) return;
  analyzer_item->trigger();
  auto* analyzer = WaitShownOf<TCIR_WW>("the Dornavel & Pellisar analyzer");
  if (analyzer == nullptr) return;
  CheckFrameOnScreen(*analyzer, "the analyzer");
  if (auto* charts = analyzer->findChild<QPushButton*>("BitBtn5")) charts->click();
  auto* view = WaitShownOf<TCIR_Chart>("\"Cycle Chart\"");
  if (view != nullptr) {
    CheckFrameOnScreen(*view, "\"Cycle Chart\"");
    Check(OnTopAtItsCentre(*view), "\"Cycle Chart\" opens in front");
    // A click in the analyzer's chart list brings the analyzer forward: the
    // window manager keeps the view above it as the analyzer's own window.
    const QWindow* handle = view->windowHandle();
    Check(handle != nullptr && handle->transientParent() == analyzer->windowHandle(),
          "\"Cycle Chart\" belongs to the analyzer, so it stays above it");
    Drawn(*view, "\"Cycle Chart\"");
    Screenshot("cycle_chart");
  }
  CloseAndWait(*analyzer, "the Dornavel & Pellisar analyzer");
}

// Where each shown control of the main window's two tool bars stands.
std::map<QString, QRect> ToolBarPlaces(TForm1& window) {
  std::map<QString, QRect> places;
  for (QWidget* bar : {window.Panel3, window.Panel6})
    for (QWidget* w : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->isVisible() && !w->objectName().isEmpty())
        places[w->objectName()] = QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
  return places;
}

// The main window's rules and counts brought up to date, as its timer and
// its next paint bring them.
void RefreshMainWindow(TForm1& window) {
  window.Timer1Timer();
  window.PaintBoxM->repaint();
  ServePosted();
}

// Every control shown both before and after stands where it stood.
void CheckToolBarsStayPut(TForm1& window, const std::map<QString, QRect>& before,
                          const std::string& what) {
  const std::map<QString, QRect> after = ToolBarPlaces(window);
  int moved = 0;
  std::string example;
  for (const auto& [name, place] : before) {
    const auto now = after.find(name);
    if (now == after.end() || now->second == place) continue;
    if (moved++ == 0) {
      char text[160];
      std::snprintf(text, sizeof text, "\"%s\" from %d,%d to %d,%d", name.toUtf8().constData(),
                    place.x(), place.y(), now->second.x(), now->second.y());
      example = text;
    }
  }
  Check(moved == 0, what + ": " + std::to_string(moved) + " tool bar controls moved, " + example);
}

// A calculated table with a model line on the strategy, whose count then
// shows on the tool bar.
void CalculatedWithAModelLine(TForm1& window) {
  if (!window.BarTable().BarsFilled) {
    window.BitBtn1->click();
    // "Calculate" closes the solutions; what it sends is served first.
    RefreshMainWindow(window);
  }
  pendrel::TEvList model;
  pendrel::TEventDef event;
  event.SetKind(41);
  event.VVal1 = 1;
  pendrel::TWaveRecord& wave = event.Fields<41>()->UWAVE;
  wave.Type = 2;  // by bar
  wave.Period = 40;
  wave.Terms[0] = {1.0f, 0.5f, 1.0f};
  model.Add(event, "", 1.0, 1e10, 1e10, 1.0);
  pendrel::CopyToEventsClipboard(model);
  pendrel::platform::SendUserMessage(&window, 1378, 1, 0);
  RefreshMainWindow(window);
  Check(window.BarTable().BarsFilled && StrategyElementCount() > 0,
        "the table is calculated and the strategy holds a line before the edit");
}

// The chart-data dialog as a user answers it: another day, then "Ввод".
int AnotherDayAndEnter(QWidget& w, const std::shared_ptr<bool>& seen) {
  auto* dialog = dynamic_cast<TDATA_DLG*>(&w);
  *seen = dialog != nullptr;
  if (dialog == nullptr) return pendrel::platform::mrCancel;
  dialog->DayEdit->setValue(dialog->DayEdit->value() % 28 + 1);
  dialog->BitBtnOk->click();
  return dialog->Result();
}

// The menus a calculated table offers, as the user sees them.
bool CalculatedMenusOffered(TForm1& window) {
  return window.Solutions1->menuAction()->isEnabled() && window.Advanced1 != nullptr &&
         window.Advanced1->menuAction()->isEnabled() && window.GroupBox1->isHidden();
}

// A new first trade date, through the tool bar's "1st" and the "File"
// menu's item: the table is to be calculated again, the "Calculate" box
// says why, and the tool bars stay as they were.
void FirstTradeDateSaysWhy(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  const std::vector<std::pair<std::string, std::function<void()>>> ways{
      {"\"1st\"", [&window] { QTest::mouseClick(window.SpeedButton4, Qt::LeftButton); }},
      {"\"Время первых сделок\"", [&window] { window.FirstTradeData1->trigger(); }}};
  for (const auto& [name, press] : ways) {
    CalculatedWithAModelLine(window);
    const std::map<QString, QRect> before = ToolBarPlaces(window);
    TStepAnswers answers(dialogs);
    // Model windows an earlier step left open are closed first, on the
    // question the command asks then.
    const QWidget* panels = window.ScrollBoxM1->widget();
    if (panels != nullptr && !panels->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
      dialogs.Answer(pendrel::platform::mrYes);
    const auto seen = std::make_shared<bool>(false);
    dialogs.AnswerModal([seen](QWidget& w) { return AnotherDayAndEnter(w, seen); });
    press();
    answers.Done(name + "'s chart-data dialog");
    Check(*seen, name + " shows the chart-data dialog");
    RefreshMainWindow(window);
    Check(!window.BarTable().BarsFilled, name + ": a new first trade date needs the table anew");
    Check(!window.GroupBox1->isHidden(), name + ": the \"Calculate\" box is back");
    Check(!window.LabelCalculateReason->isHidden() &&
              window.LabelCalculateReason->text().contains("first trade date"),
          name + ": the \"Calculate\" box says the first trade date changed, not \"" +
              window.LabelCalculateReason->text().toStdString() + "\"");
    CheckToolBarsStayPut(window, before, name + " with a new date");
    Screenshot("first_trade_date_reason");
  }
  window.BitBtn1->click();
  RefreshMainWindow(window);
  Check(window.LabelCalculateReason->isHidden(), "\"Calculate\" takes the reason line away");
}

// Multi-Search's "+" edits a chart of its own list: the table stays.
void MultiSearchAddKeepsTheTable(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  CalculatedWithAModelLine(window);
  QAction* item = Action(window, "MultiSearch1");
  Check(item != nullptr && item->isEnabled(), "\"Multi-Search\" is offered");
  if (item == nullptr) return;
  item->trigger();
  auto* search = WaitShownOf<TS_ListSearch>("the Multi Search window");
  if (search == nullptr) return;
  const std::map<QString, QRect> before = ToolBarPlaces(window);
  {
    TStepAnswers answers(dialogs);
    const auto seen = std::make_shared<bool>(false);
    dialogs.AnswerModal([seen](QWidget& w) { return AnotherDayAndEnter(w, seen); });
    QTest::mouseClick(search->BitBtnPLus, Qt::LeftButton);
    answers.Done("the chart-data dialog of Multi-Search's \"+\"");
    Check(*seen, "Multi-Search's \"+\" shows the chart-data dialog");
  }
  RefreshMainWindow(window);
  Check(window.BarTable().BarsFilled && CalculatedMenusOffered(window),
        "after Multi-Search's \"+\" the table stays calculated and its menus offered");
  CheckToolBarsStayPut(window, before, "Multi-Search's \"+\"");
  CloseAndWait(*search, "the Multi Search window");
}

// "Options", "Customize Objects", "Add", "Выйти": the table is to be
// calculated again with the new objects; the box says why and the tool bars
// stay as they were, though the line on the strategy goes.
void CustomizeObjectsSaysWhy(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  CalculatedWithAModelLine(window);
  const std::map<QString, QRect> before = ToolBarPlaces(window);
  const std::int32_t objects = pendrel::NewObjectCount();
  {
    TStepAnswers answers(dialogs);
    const auto seen = std::make_shared<bool>(false);
    dialogs.AnswerShown([seen](QWidget& w) {
      auto* dialog = dynamic_cast<TW_Add_NewObj*>(&w);
      *seen = dialog != nullptr;
      if (dialog == nullptr) return static_cast<int>(pendrel::platform::mrCancel);
      dialog->BitBtnAddPlanet->click();
      dialog->BitBtnClose->click();
      return static_cast<int>(pendrel::platform::mrCancel);
    });
    window.CustomizeObjects1->trigger();
    answers.Done("\"Customize Objects\"");
    Check(*seen, "\"Customize Objects\" is shown");
  }
  Check(pendrel::NewObjectCount() == objects + 1, "\"Add\" added an object");
  // Later steps calculate without the question about added objects.
  pendrel::ClearNewObjects();
  RefreshMainWindow(window);
  Check(!window.BarTable().BarsFilled, "\"Customize Objects\" leaves the table to be calculated");
  Check(!window.GroupBox1->isHidden(), "after \"Customize Objects\" the \"Calculate\" box is back");
  Check(!window.LabelCalculateReason->isHidden() &&
            window.LabelCalculateReason->text().contains("added objects"),
        "the \"Calculate\" box says the added objects were edited, not \"" +
            window.LabelCalculateReason->text().toStdString() + "\"");
  CheckToolBarsStayPut(window, before, "\"Customize Objects\"");
  Screenshot("customize_objects_reason");
  window.BitBtn1->click();
  RefreshMainWindow(window);
}

// The tool bars end where the chart begins: no bar and none of its controls
// reaches over the chart, and the controls that float on the chart (the
// margin and zone buttons, the read-outs) lie wholly on it, neither over a
// tool bar nor cut at the chart's edge.
void ToolBarsStandAboveTheChart(TForm1& window) {
  RefreshMainWindow(window);
  const auto in_window = [&window](const QWidget& w) {
    return QRect(w.mapTo(&window, QPoint(0, 0)), w.size());
  };
  const auto text = [](const QRect& r) {
    char line[64];
    std::snprintf(line, sizeof line, " (%d,%d %dx%d)", r.x(), r.y(), r.width(), r.height());
    return std::string(line);
  };
  const QRect chart = in_window(*window.PaintBoxM);
  for (QWidget* bar : {window.Panel3, window.Panel6}) {
    const QRect rect = in_window(*bar);
    const std::string name = bar->objectName().toStdString();
    Check(!rect.intersects(chart),
          "tool bar " + name + text(rect) + " ends above the chart" + text(chart));
    for (QWidget* w : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->isVisible())
        Check(rect.contains(in_window(*w)), name + "'s " + w->objectName().toStdString() +
                                                text(in_window(*w)) + " lies inside its bar");
  }
  for (QWidget* w :
       std::initializer_list<QWidget*>{window.SpinButton1, window.SpinButton2, window.BitBtn19,
                                       window.StaticTextPricePointer, window.StaticTextDataPointer})
    if (w->isVisible() && !w->size().isEmpty())
      Check(chart.contains(in_window(*w)), w->objectName().toStdString() + text(in_window(*w)) +
                                               " lies on the chart" + text(chart));
  Screenshot("tool_bars_and_chart");
}

void DriveProgram(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  CheckWait(pendrel::test::WaitOnScreen(window, "the main window"));
  LoadAndCalculate(window, dialogs);
  CheckToolBar(window);
  OptionsOverMarketProfile(window, dialogs);
  SpectrumCyclesWave(window, dialogs);
  NeuralNetDialogs(window, dialogs);
  IntermarketFromFile(window, dialogs);
  CompositeResultLine(window);
  BradleyDialogs(window, dialogs);
  SquareOfNine(window);
  SupportResistanceAnalyzer(window);
  EventCorrelation(window, dialogs);
  TechniquesAndEphemeris(window);
  CyclesWaveLineVaries(window, dialogs);
  WaveEventsBecomeAModelLine(window, dialogs);
  NeuralLinesStopPastTheirInputs(window);
  WindowsStayOnScreen(window, dialogs);
  ChoosersStayAboveTheirWindows(window, dialogs);
  ToolBarsStandAboveTheChart(window);
  FirstTradeDateSaysWhy(window, dialogs);
  MultiSearchAddKeepsTheTable(window, dialogs);
  CustomizeObjectsSaysWhy(window, dialogs);
  dialogs.Answer(pendrel::platform::mrYes);
  window.close();
}

}  // namespace

int main(int argc, char** argv) {
  const pendrel::test::TOwnAccountFolders account;
  std::string pattern = (fs::temp_directory_path() / "pendrel-workbench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "workbench: no temporary folder\n");
    return 2;
  }
  const fs::path root = pattern;
  const fs::path folder = root / "program";
  // The program folder as the build leaves it.
  fs::copy(PENDREL_SHIPPED_DIR, folder, fs::copy_options::recursive);
  fs::create_directories(folder / "TIME_SET");
  fs::create_directories(root / "runtime");
  fs::permissions(root / "runtime", fs::perms::owner_all);
  WriteHistory(folder / "TIME_SET" / "work.txt");
  setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
  UseOwnSettingsFolders(root);
  pendrel::platform::SetProgramFolder(folder.string());

  // A window manager keeps stay-on-top windows above the others and places
  // dialogs by their owners: with none, every window simply goes on top.
  auto manager = std::make_unique<pendrel::test::TOpenbox>();
  pendrel::test::ManagerFramesWindows() = manager->Ready();
  if (!manager->Ready())
    std::fprintf(stderr,
                 "workbench: no window manager (openbox); stacking is the X server's alone\n");

  int status = -1;
  {
    TTestWatchdog watchdog("workbench", std::chrono::seconds(240));
    pendrel::platform::TestDialogs dialogs;
    TProgramServices services = BuiltInProgramServices();
    services.Started = [&dialogs](TForm1& window) { DriveProgram(window, dialogs); };
    status = RunProgram(argc, argv, services);
  }
  manager.reset();
  Check(status == 0, "the program ends with status 0, not " + std::to_string(status));
  const std::string home = WrittenToHome(root);
  Check(home.empty(), "the run wrote nothing to the home folder, not:\n" + home);
  std::error_code error;
  fs::remove_all(root, error);
  std::printf("workbench: %d passed, %d failed\n", checks - failures, failures);
  return failures == 0 ? 0 : 1;
}
