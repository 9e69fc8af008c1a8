// Every command of the main window as a user meets it: the program starts
// as app/main starts it (the same start routine and registrations) on the
// offscreen platform, in a copy of the program folder the build leaves (its
// data files, and nothing else but a daily price history), loads the history
// through "Open Price History File" and calculates it. Then every item of
// the menu bar (sub-menus included), every button of the two tool bars and
// every item of the chart's pop-up menu is tried in turn, with every dialog
// answered Cancel (or No): an enabled command must open a window or a
// dialog, or change what the main window shows (its charts, its controls,
// its view, the files of the program folder, a document or program it hands
// to the desktop). A command that shows only a message has not reached what
// it names: it passes only when kMessages lists it with that message and
// why, and never when the message names a file the build ships. What it
// opened is closed before the next one.
//
// A command that is disabled where a user would try it, or that does
// nothing, must stand in kNotOffered with its reason, and the README's "Not
// supported" names the same commands. A command that dies is a failure
// until its window is built or it is listed; a listed command that now
// works is told in the output, so the list shrinks as the windows arrive.
//
// Its own main: the program makes its own application object. It runs once
// per process (no --gtest_repeat): a second run in the same process finds
// the chart menu's "View ZAR" dead: the strip's placement, a program-wide
// flag, stays where the first run left it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QCursor>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/time_zone_history.h"
#include "astrology/chart_data/internet_time.h"
#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "own_account.h"
#include "own_settings.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price_file_opening.h"
#include "run_program.h"
#include "shell/lbc_profile.h"
#include "shell/strategy_elements.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/solution_commands.h"
#include "watchdog.h"

namespace fs = std::filesystem;

namespace {

// The commands this build does not offer, by control name, each with why.
struct TNotOffered {
  const char* Control;
  const char* Reason;
};
const std::vector<TNotOffered> kNotOffered = {
    {"SupportingLine1", "Help's \"Supporting Line\": no support service is described"},
    {"OrderSoftware1", "Help's \"Order Software\": no ordering is described"},
    {"N125Size1",
     "\"125% Size\" copies a prepared size set, \"FormSize125.def\", whose sizes nothing gives, "
     "so none ships; without it the command does nothing"},
};

// The commands whose whole answer, in the folder the build leaves, is a
// message: the control, the message's beginning and why.
struct TMessageCommand {
  const char* Control;
  const char* Message;
  const char* Reason;
};
const std::vector<TMessageCommand> kMessages = {
    {"Close1", "Вы действительно выходите", "the exit asks first; the census answers No"},
    {"RectreateFastEphemersis1", "The fast ephemeris has been created!",
     "it rebuilds the fast ephemeris in place and says so when done"},
    {"SynchronizeyoucomputerwithInternet1", "No Internet connection!",
     "the census keeps off the network (a closed local port); this is the answer without one"},
    {"HelpOnline1", "No help address is set.",
     "the build sets no web address by default (PENDREL_WEB_ADDRESS); with one it opens it"},
};

// The command being tried, for the watchdog's message.
class TRunning {
 public:
  void Set(const std::string& what) {
    std::lock_guard lock(mutex_);
    what_ = what;
  }
  std::string Get() {
    std::lock_guard lock(mutex_);
    return what_;
  }

 private:
  std::mutex mutex_;
  std::string what_ = "the start";
};

// Commands that hold the program until the user acts again: what the user
// does then (on the event loop's next turn, while the command waits), and
// whether what was seen then is the command's effect.
struct TWaitingCommand {
  const char* Control;
  std::function<bool(TForm1& window)> Answer;
};
const std::vector<TWaitingCommand>& WaitingCommands() {
  static const std::vector<TWaitingCommand> rows = {
      // "Pause" waits with its caption until it is pressed again.
      {"Pause1",
       [](TForm1& w) {
         const bool paused = w.windowTitle() == pendrel::platform::ToQt(pendrel::kPauseCaption);
         w.Pause1->trigger();
         return paused;
       }},
  };
  return rows;
}

// Commands that act in a state the user brings about first, beyond the
// one every command is tried in (TCensus::Prepare): what the user does
// before.
struct TPreparedCommand {
  const char* Control;
  std::function<void(TForm1& window)> Before;
};
const std::vector<TPreparedCommand>& PreparedCommands() {
  static const std::vector<TPreparedCommand> rows = {
      // Back from a viewed zone: one is chosen first.
      {"CurrenExchaneTimeZoe1",
       [](TForm1& w) {
         for (QAction* zone : w.PopupMenu11->actions())
           if (zone != w.CurrenExchaneTimeZoe1 && !zone->isSeparator()) {
             zone->trigger();
             break;
           }
       }},
      // Offered on the ZezudUvovuv page.
      {"ShowAllULEitems1", [](TForm1& w) { w.SelectPageListEntry(1); }},
      // They act on the open neural-net windows.
      {"NN_EnableNeuralNetBuySellSignals1", [](TForm1& w) { w.NeuralNet1->trigger(); }},
      {"NN_DisableNeuralNetBuySellSignals1", [](TForm1& w) { w.NeuralNet1->trigger(); }},
  };
  return rows;
}

// 400 weekdays of a daily history from 2003 on: a trend, two cycles and a
// little saw, enough for the windows that want 150 bars or more.
void WriteDailyHistory(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  int day = 0;
  for (int written = 0; written < 400; ++day) {
    const std::chrono::sys_days date =
        std::chrono::sys_days{std::chrono::year{2003} / 1 / 6} + std::chrono::days{day};
    const std::chrono::weekday weekday{date};
    if (weekday == std::chrono::Saturday || weekday == std::chrono::Sunday) continue;
    const std::chrono::year_month_day ymd{date};
    const double t = written;
    const double close =
        100 + 0.05 * t + 6 * std::sin(t / 9.0) + 3 * std::sin(t / 31.0) + ((written * 7) % 5) * 0.3;
    char line[128];
    std::snprintf(line, sizeof line, "%02u/%02u/%04d,%.2f,%.2f,%.2f,%.2f,%d\r\n",
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(ymd.year()), close - 0.5, close + 1.5, close - 1.5, close,
                  1000 + written);
    out << line;
    ++written;
  }
}

// What the user sees of the program: its windows, the dialogs it showed,
// what it handed the desktop, and the main window's own state.
struct TSnapshot {
  std::set<QWidget*> Windows;
  std::size_t Dialogs = 0;
  int Launches = 0;
  QByteArray MainState;
  bool operator==(const TSnapshot&) const = default;
};

void AddControlState(QObject* object, QByteArray& state) {
  for (QObject* child : object->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget != nullptr && widget->isWindow() && qobject_cast<QMenu*>(widget) == nullptr)
      continue;
    // The free memory changes on its own.
    if (child->objectName() == "Panel10" || child->objectName() == "Shape1") continue;
    state += child->objectName().toUtf8() + ':';
    if (widget != nullptr) state += widget->isHidden() ? 'h' : 'v';
    if (auto* button = qobject_cast<QAbstractButton*>(child))
      state += button->isChecked() ? 'c' : '-';
    if (auto* tabs = qobject_cast<QTabWidget*>(child))
      state += QByteArray::number(tabs->currentIndex());
    if (auto* combo = qobject_cast<QComboBox*>(child))
      state += QByteArray::number(combo->currentIndex());
    if (auto* spin = qobject_cast<QSpinBox*>(child)) state += QByteArray::number(spin->value());
    if (auto* edit = qobject_cast<QLineEdit*>(child)) state += edit->text().toUtf8();
    if (auto* label = qobject_cast<QLabel*>(child)) state += label->text().toUtf8();
    if (auto* action = qobject_cast<QAction*>(child)) {
      state += action->isChecked() ? 'c' : '-';
      state += action->isVisible() ? 'v' : 'h';
    }
    state += ';';
    AddControlState(child, state);
  }
}

QByteArray PictureHash(QWidget* box) {
  const QImage image = box->grab().toImage();
  return QCryptographicHash::hash(
      QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
      QCryptographicHash::Md5);
}

constexpr int kBars = 400;
constexpr char kProbe[] = "CensusProbe";

void LoadHistory(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  OpenDailyPriceFile(window, dialogs, "daily.txt", [](bool offered) { EXPECT_TRUE(offered); });
}

// The caption of a menu item as the user reads it.
std::string Caption(const QAction* action) {
  return action->text().remove('&').toStdString();
}

class TCensus {
 public:
  TCensus(TForm1& window, pendrel::platform::TestDialogs& dialogs, const fs::path& folder,
          TRunning& running)
      : window_(window), dialogs_(dialogs), folder_(folder), running_(running) {
    pendrel::platform::SetLaunchHookForTests(
        [this](const std::string&, const std::vector<std::string>&) {
          ++launches_;
          return true;
        });
  }
  ~TCensus() { pendrel::platform::SetLaunchHookForTests(nullptr); }

  // Control name: what was found ("dead", "disabled", "opened").
  std::map<std::string, std::string> Found;
  // Control name: its caption path, for the messages.
  std::map<std::string, std::string> Where;
  // Control name: every message it showed (UTF-8).
  std::map<std::string, std::vector<std::string>> Messages;
  // When set, only this control is tried (the probe of a missing file).
  std::string Only;

  // The state each command is tried in, as a user brings it about: the
  // history loaded and calculated on the "Solutions" page, a narrowed view
  // with the whole one to go back to, the LBC inside the history, one trend
  // line on the chart, and a ZezudUvovuv model of one event calculated and
  // kept as a strategy element. A command that undid some of it finds it
  // again.
  void Prepare() {
    const pendrel::TTime_Set& history = window_.BarTable().History();
    if (history.BarCount() != kBars) LoadHistory(window_, dialogs_);
    if (!window_.BarTable().BarsFilled) window_.BitBtn1->click();
    window_.SelectPageListEntry(0);
    if (pendrel::TPredictorProfile* profile = window_.LbcProfile();
        profile != nullptr && (profile->Lbc() >= history.LastBarTime)) {
      profile->SetLbcPercent(85);
      window_.ShowLbcStatus();
    }
    if (window_.IntervalStack.Count() == 0 ||
        (window_.ViewFirstSlot <= 1 && window_.ViewLastSlot >= window_.BarTable().BarCount()))
      window_.SpeedButton9->click();
    if (window_.UleStripShown == 0) {
      window_.ModelEvents.Clear();
      // Every Monday.
      pendrel::TEventDef event;
      event.SetKind(14);
      event.Fields<14>()->DAY1 = 0;
      event.Fields<14>()->DAY2 = pendrel::ObjectSet{1};
      event.VVal1 = 1;
      window_.ModelEvents.Add(event, false);
      window_.Edit1->setText("L1");
      window_.BitBtn7Click();
    }
    const auto& entries = pendrel::MainWindowHooks().StrategyEntryCount;
    if (entries && entries() <= 1) window_.AddULEModelToStrategy(0x0000FF, 1, "Census");
    if (history.Primitives().empty()) DrawTrendLine();
    window_.Timer1Timer();
    // The counts and the ZAR buttons follow the chart's paint.
    window_.PaintBoxM->repaint();
    QApplication::processEvents();
  }

  // Tries one control: `reachable` (after Prepare) tells whether a user can
  // press it now, `trigger` presses it.
  void Try(const std::string& name, const std::string& where,
           const std::function<bool()>& reachable, const std::function<void()>& trigger) {
    if (!Only.empty() && name != Only) return;
    Where[name] = where;
    running_.Set(name + " (" + where + ")");
    Prepare();
    for (const TPreparedCommand& prepared : PreparedCommands())
      if (name == prepared.Control) prepared.Before(window_);
    if (!reachable()) {
      Found[name] = "disabled";
      CloseOpened({});
      return;
    }
    std::fprintf(stderr, "command census: %s (%s)\n", name.c_str(), where.c_str());
    dialogs_.ClearShown();
    const TSnapshot before = Snap();
    // A waiting command is answered once the event loop turns while it
    // waits. The answer is awaited before the command is judged, and its
    // timer ends with this call, so that it never lands on the next command.
    bool answered = false;
    bool waiting_answered = true;
    QTimer answer_timer;
    answer_timer.setSingleShot(true);
    for (const TWaitingCommand& waiting : WaitingCommands())
      if (name == waiting.Control) {
        waiting_answered = false;
        QObject::connect(&answer_timer, &QTimer::timeout, &window_,
                         [this, &answered, &waiting_answered, answer = waiting.Answer] {
                           answered = answer(window_);
                           waiting_answered = true;
                         });
        answer_timer.start(50);
      }
    trigger();
    if (!waiting_answered) {
      EXPECT_TRUE(QTest::qWaitFor([&waiting_answered] { return waiting_answered; }, 20000))
          << name << " was never answered while it waited";
    }
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const TSnapshot after = Snap();
    // What it reached: a window or a dialog other than a message box; a
    // message alone reached nothing.
    bool reached = false;
    for (QWidget* w : after.Windows) reached = reached || before.Windows.count(w) == 0;
    std::string message;
    bool messages_only = !dialogs_.Shown().empty();
    for (const pendrel::platform::ShownDialog& d : dialogs_.Shown()) {
      if (d.kind != pendrel::platform::DialogKind::Message) {
        messages_only = false;
        continue;
      }
      if (message.empty()) message = pendrel::platform::ToQt(d.text).toStdString();
      Messages[name].push_back(pendrel::platform::ToQt(d.text).toStdString());
    }
    if (after == before && !answered)
      Found[name] = "dead";
    else if (!reached && messages_only)
      Found[name] = "message: " + message;
    else
      Found[name] = "opened";
    CloseOpened(before);
  }

  void WalkMenu(QMenu* menu, std::vector<QPointer<QAction>> parents, const std::string& path) {
    // The items as they stand now; a command may add or remove some.
    std::vector<QPointer<QAction>> items;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) items.emplace_back(action);
    for (const QPointer<QAction>& action : items) {
      if (!action) continue;
      const std::string where = path + " > " + Caption(action);
      if (QMenu* sub = action->menu()) {
        std::vector<QPointer<QAction>> below = parents;
        below.emplace_back(action);
        WalkMenu(sub, below, where);
        continue;
      }
      std::string name = action->objectName().toStdString();
      if (name.empty()) name = where;
      // The exit comes last.
      if (name == "Close1") continue;
      const auto reachable = [action, parents] {
        // It and every menu above it shown and enabled.
        if (!action || !action->isVisible() || !action->isEnabled()) return false;
        for (const QPointer<QAction>& parent : parents)
          if (!parent || !parent->isVisible() || !parent->isEnabled()) return false;
        return true;
      };
      Try(name, where, reachable, [action] {
        if (action) action->trigger();
      });
    }
  }

  void WalkToolBar(QWidget* bar, const std::string& title) {
    std::vector<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* b : bar->findChildren<QAbstractButton*>())
      if (b->window() == bar->window()) buttons.emplace_back(b);
    for (const QPointer<QAbstractButton>& b : buttons) {
      if (!b) continue;
      const std::string name = b->objectName().toStdString();
      if (name.empty() || name.rfind("qt_", 0) == 0) continue;
      const std::string caption = (b->toolTip().isEmpty() ? b->text() : b->toolTip()).toStdString();
      Try(
          name, title + " > " + caption,
          [b, bar] { return b && b->isVisibleTo(bar) && b->isEnabled(); },
          [b] {
            if (b) b->click();
          });
    }
  }

  // The chart's menu, opened each time by a right click in the middle of
  // the chart.
  void WalkChartMenu() {
    std::vector<QPointer<QAction>> items;
    for (QAction* action : window_.PopupMenu8->actions())
      if (!action->isSeparator()) items.emplace_back(action);
    for (const QPointer<QAction>& action : items) {
      if (!action) continue;
      const std::string name = action->objectName().toStdString();
      Try(
          name, "chart menu > " + Caption(action),
          [this, action] {
            OpenChartMenu();
            return action && action->isVisible() && action->isEnabled() &&
                   window_.PopupMenu8->isVisible();
          },
          [action] {
            if (action) action->trigger();
          });
    }
  }

  // "Close" last: the exit question, answered No.
  void TryExit() {
    Try(
        "Close1", Caption(window_.File1->menuAction()) + " > " + Caption(window_.Close1),
        [this] { return window_.Close1->isEnabled(); }, [this] { window_.Close1->trigger(); });
  }

 private:
  // What the user sees of the program: its windows, the dialogs it
  // showed, what it handed the desktop, and the main window's own state.
  TSnapshot Snap() {
    TSnapshot s;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != &window_) s.Windows.insert(w);
    s.Dialogs = dialogs_.Shown().size();
    s.Launches = launches_;
    QByteArray& state = s.MainState;
    AddControlState(&window_, state);
    state += PictureHash(window_.PaintBoxM);
    state += PictureHash(window_.FlickerFreePaintBox1);
    for (std::int32_t v : {window_.ViewFirstSlot, window_.ViewLastSlot, window_.ViewFirstIndex,
                           window_.ViewLastIndex, static_cast<std::int32_t>(window_.ViewMode)})
      state += QByteArray::number(v) + ',';
    state += QByteArray::number(window_.ViewFirstMoment, 'g', 17) + ',' +
             QByteArray::number(window_.ViewLastMoment, 'g', 17) + ',';
    if (const pendrel::TPredictorProfile* profile = window_.LbcProfile())
      state += QByteArray::number(profile->Lbc(), 'g', 17);
    state += QByteArray::number(static_cast<int>(window_.windowState()));
    state += window_.windowTitle().toUtf8();
    state += QByteArray::number(
        static_cast<qulonglong>(window_.BarTable().History().Primitives().size()));
    state += QByteArray::number(pendrel::StrategyElementCount());
    const pendrel::TTime_Set& history = window_.BarTable().History();
    state += history.ViewZone != nullptr ? QByteArray::fromStdString(history.ViewZone->Place)
                                         : QByteArray("exchange zone");
    // What the command switched in the other open windows.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &window_ && w->isVisible())
        for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
          state += b->isChecked() ? 'c' : '-';
    const QPoint cursor = QCursor::pos();
    state += QByteArray::number(cursor.x()) + ',' + QByteArray::number(cursor.y());
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder_, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      state += QByteArray::fromStdString(it->path().string());
      if (it->is_regular_file(error))
        state += QByteArray::number(static_cast<qulonglong>(it->file_size(error)));
    }
    return s;
  }

  // Closes what the command opened and gives the main window back its
  // place.
  void CloseOpened(const TSnapshot& before) {
    for (int round = 0; round < 3; ++round) {
      bool closed = false;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &window_ || !w->isVisible() || before.Windows.count(w) != 0) continue;
        const QPointer<QWidget> guard = w;
        if (qobject_cast<QMenu*>(w) == nullptr) w->close();
        if (guard && guard->isVisible()) guard->hide();
        closed = true;
      }
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
      if (!closed) break;
    }
    if (window_.windowState() & Qt::WindowMinimized) window_.showMaximized();
    QApplication::processEvents();
  }

  // The trend line tool, its settings window answered OK, and a drag
  // across the chart.
  void DrawTrendLine() {
    auto* trend = window_.findChild<QToolButton*>("SpeedButton31");
    if (trend == nullptr || !trend->isEnabled()) return;
    trend->click();
    dialogs_.Answer(pendrel::platform::mrOk);
    const QSize size = window_.PaintBoxM->size();
    const QPoint from(size.width() * 3 / 10, size.height() * 6 / 10);
    const QPoint to(size.width() * 6 / 10, size.height() * 3 / 10);
    QTest::mouseMove(window_.PaintBoxM, from);
    QTest::mousePress(window_.PaintBoxM, Qt::LeftButton, {}, from);
    QTest::mouseMove(window_.PaintBoxM, to);
    QTest::mouseRelease(window_.PaintBoxM, Qt::LeftButton, {}, to);
    window_.ReleaseDrawingToolButtons();
  }

  void OpenChartMenu() {
    const QPoint middle = window_.PaintBoxM->rect().center();
    QTest::mouseMove(window_.PaintBoxM, middle);
    QTest::mousePress(window_.PaintBoxM, Qt::RightButton, {}, middle);
    QTest::mouseRelease(window_.PaintBoxM, Qt::RightButton, {}, middle);
    QApplication::processEvents();
  }

  TForm1& window_;
  pendrel::platform::TestDialogs& dialogs_;
  fs::path folder_;
  TRunning& running_;
  int launches_ = 0;
};

// One run of the census and what it found.
struct TCensusRun {
  // When set, the one control tried, and a file the build ships taken out
  // of the folder first (the probe that the census tells a missing file).
  std::string Only;
  std::string Removed;
  std::map<std::string, std::string> Found, Where;
  std::map<std::string, std::vector<std::string>> Messages;
  int Status = -1;
  // What the run wrote to its home folder: nothing, when the program keeps
  // to the settings folders the test gave it.
  std::string WrittenToHome;
};

void DriveCensus(TForm1& window, pendrel::platform::TestDialogs& dialogs, const fs::path& folder,
                 TRunning& running, TCensusRun& run) {
  LoadHistory(window, dialogs);
  EXPECT_EQ(window.BarTable().History().BarCount(), kBars);
  // The pause serves the event loop without waiting for the next event, so
  // that its answer comes at once.
  pendrel::PauseMessagePump() = [] { QCoreApplication::processEvents(); };
  // An item that does nothing, which the census must find dead.
  QAction* probe = window.Help1->addAction("Census Probe");
  probe->setObjectName(kProbe);
  {
    TCensus census(window, dialogs, folder, running);
    census.Only = run.Only;
    for (QAction* top : window.MainMenu1->actions())
      if (QMenu* menu = top->menu()) census.WalkMenu(menu, {top}, Caption(top));
    census.WalkToolBar(window.Panel3, "upper tool bar");
    census.WalkToolBar(window.Panel6, "second tool bar");
    census.WalkChartMenu();
    census.TryExit();
    run.Found = census.Found;
    run.Where = census.Where;
    run.Messages = census.Messages;
  }
  running.Set("the exit");
  dialogs.Answer(pendrel::platform::mrYes);
  window.close();
}

// The names of the files the build ships into the program folder.
std::vector<std::string> ShippedFileNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(PENDREL_SHIPPED_DIR))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  return names;
}

bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
  return QString::fromStdString(text).contains(QString::fromStdString(part), Qt::CaseInsensitive);
}

void RunCensus(TCensusRun& run) {
  std::string pattern = (fs::temp_directory_path() / "pendrel-census-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  const fs::path folder = root / "program";
  const fs::path runtime = root / "runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  UseOwnSettingsFolders(root);
  // The program folder as the build leaves it, and the user's history.
  fs::copy(PENDREL_SHIPPED_DIR, folder, fs::copy_options::recursive);
  if (!run.Removed.empty()) {
    ASSERT_TRUE(fs::remove(folder / run.Removed)) << run.Removed;
  }
  fs::create_directories(folder / "TIME_SET");
  WriteDailyHistory(folder / "TIME_SET" / "daily.txt");
  pendrel::platform::SetProgramFolder(folder.string());

  TRunning running;
  {
    TTestWatchdog watchdog("command census", std::chrono::seconds(600),
                           [&running] { return running.Get(); });
    pendrel::platform::TestDialogs dialogs;
    // The clock command asks a time server: a closed port of this machine,
    // so that the census never reaches the network.
    pendrel::InternetTimeServer().Host = "127.0.0.1";
    pendrel::InternetTimeServer().Port = 9;
    TProgramServices services = BuiltInProgramServices();
    services.Started = [&](TForm1& window) { DriveCensus(window, dialogs, folder, running, run); };
    char name[] = "pendrel";
    char* argv[] = {name, nullptr};
    int argc = 1;
    run.Status = RunProgram(argc, argv, services);
  }
  run.WrittenToHome = WrittenToHome(root);
  std::error_code error;
  fs::remove_all(root, error);
}

// What the census found wrong, one line each.
std::vector<std::string> CensusFailures(TCensusRun& run) {
  std::vector<std::string> failures;
  std::map<std::string, std::string> listed, messages;
  for (const TNotOffered& n : kNotOffered) listed[n.Control] = n.Reason;
  for (const TMessageCommand& m : kMessages) messages[m.Control] = m.Message;
  const std::vector<std::string> shipped = ShippedFileNames();
  for (const auto& [name, what] : run.Found) {
    const std::string at = name + " (" + run.Where[name] + ")";
    // A message that names a file the build ships: the file is missing
    // from the folder a user gets, or the command looks in the wrong place.
    for (const std::string& text : run.Messages[name])
      for (const std::string& file : shipped)
        if (ContainsIgnoringCase(text, file))
          failures.push_back(at + " says \"" + text + "\", naming " + file +
                             ", which the build ships");
    // A listed command that works now is told, not failed: the windows
    // arrive from work landed apart from this list, and a command that
    // works is no fault of the program.
    if (listed.count(name) != 0) {
      if (what == "opened")
        std::fprintf(stderr,
                     "command census: %s works now: take it out of the list and the README\n",
                     name.c_str());
    } else if (what.rfind("message: ", 0) == 0) {
      const auto m = messages.find(name);
      if (m == messages.end() || what.compare(9, m->second.size(), m->second) != 0)
        failures.push_back(at + " shows only the " + what + ", and kMessages does not list it");
    } else if (what != "opened") {
      failures.push_back(at + " is " + what + " and not listed");
    }
  }
  if (run.Only.empty()) {
    for (const auto& [name, reason] : listed)
      if (run.Found.count(name) == 0)
        failures.push_back(name + " is listed but no longer in the window");
    for (const auto& [name, message] : messages)
      if (run.Found.count(name) == 0)
        failures.push_back(name + " is listed in kMessages but no longer in the window");
  }
  return failures;
}

TEST(CommandCensus, EveryCommandOfTheMainWindowOpensSomethingOrIsListed) {
  TCensusRun run;
  RunCensus(run);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Found[kProbe], "dead") << "the census tells a dead item";
  run.Found.erase(kProbe);
  for (const std::string& failure : CensusFailures(run)) ADD_FAILURE() << failure;
  EXPECT_EQ(run.WrittenToHome, "") << "the run wrote to the home folder";
  // The summary, for the README and the list.
  for (const auto& [name, what] : run.Found)
    if (what != "opened")
      std::fprintf(stderr, "command census: %-10s %s (%s)\n", what.c_str(), name.c_str(),
                   run.Where[name].c_str());
}

// The probe: with the technique file taken out of the folder, "Techniques"
// answers with a message naming it, and the census counts that a failure.
TEST(CommandCensus, AShippedFileMissingFromTheFolderFails) {
  TCensusRun run;
  run.Only = "SpeedButton23";
  run.Removed = "Qoradine.scn";
  RunCensus(run);
  EXPECT_EQ(run.Status, 0);
  ASSERT_EQ(run.Found.count("SpeedButton23"), 1u);
  EXPECT_EQ(run.Found["SpeedButton23"].rfind("message: ", 0), 0u) << run.Found["SpeedButton23"];
  const std::vector<std::string> failures = CensusFailures(run);
  ASSERT_FALSE(failures.empty());
  EXPECT_TRUE(ContainsIgnoringCase(failures.front(), "Qoradine.scn")) << failures.front();
}

}  // namespace

int main(int argc, char** argv) {
  // Off the user's account, like every test program.
  const pendrel::test::TOwnAccountFolders account;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (std::getenv("PENDREL_TEST_OWN_FONTCONFIG") == nullptr)
    setenv("FONTCONFIG_FILE", PENDREL_TEST_FONTCONFIG, 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
