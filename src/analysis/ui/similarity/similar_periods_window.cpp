/*
 * Searches a price model for periods similar to the latest bars and projects the matches on the
 * chart. The controls are the source of the settings: TakeSettings copies them into the finder,
 * Search runs it and lists its rows, and DrawProjection paints the result. The finder exists only
 * after TakeHandOver, and the first show completes its setup. Searches and back tests run the
 * event queue while they work, so messages and clicks can arrive in the middle; Idle(),
 * back_testing_ and finder_->Busy keep these from starting a second run. During a back test the
 * settings belong to the test, and closing waits until it returns.
 */
#include "analysis/ui/similarity/similar_periods_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "analysis/similarity/similarity_back_test.h"
#include "analysis/ui/similarity/feed_refresh.h"
#include "analysis/ui/similarity/similarity_report_window.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/named_controls.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/source/data_source.h"
#include "price/ui/download_dialog.h"
#include "shell/lbc_profile.h"
#include "shell/notifications.h"
#include "shell/ui/style_dialogs.h"

namespace platform = pendrel::platform;
using pendrel::TSimilarityFinder;

namespace {

constexpr char kOptions[] = "OPTIONS";
constexpr int kNewBarsMessage = 1389;
// The shift for searches the window starts itself; a back test takes its shift from SpinEdit6
// instead.
constexpr double kOwnShiftDays = 3;
// Bars that must remain once the compared order is taken off the history: with order 50, self
// similarity needs at least 55 bars.
constexpr std::int32_t kSelfSimilarityLeast = 5;

// The window's progress bar as the search's gauge: the event queue runs
// whenever the search reports.
class TBarGauge : public pendrel::TProgressGaugeRef {
 public:
  explicit TBarGauge(QProgressBar* bar) : bar_(bar) {}
  void SetVisible(bool visible) override {
    if (bar_) bar_->setVisible(visible);
  }
  void SetProgress(std::int32_t percent) override {
    if (bar_) bar_->setValue(percent);
    // Keeps the window alive during a long search, at the price that other handlers can run before
    // the search returns.
    pendrel::ProcessPendingMessages();
  }

 private:
  // Becomes null if the bar is destroyed while the event queue runs, and later progress reports
  // then do nothing.
  QPointer<QProgressBar> bar_;
};

QToolButton* HintButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  QToolButton* button = pendrel::NewSpeedButton(parent, name, text);
  button->setToolTip(hint);
  return button;
}

// Sets the starting index before the page builders connect their slots, so building a page
// triggers no search or repaint.
QComboBox* Choice(QWidget* parent, const char* name, const QStringList& items, int index) {
  QComboBox* box = pendrel::NewNamedCombo(parent, name, items);
  box->setCurrentIndex(index);
  return box;
}

std::string DateText(const pendrel::TTime_Set& history, double moment) {
  std::string text;
  history.FormatTime(1, false, moment, false, text);
  return text;
}

// The part of a file's name before its first ".".
std::string NameBeforeDot(const std::string& file) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  // "Models/gold.v2.pt1" becomes "gold", cut to kNameMax if longer.
  std::string name = file.substr(file.find_last_of('/') + 1);
  if (const std::size_t dot = name.find('.'); dot != std::string::npos) name.erase(dot);
  return pendrel::LeftShort(name, TMM_Simalarity1::kNameMax);
}

double PickerMoment(const QDateEdit& picker) {
  const QDate d = picker.date();
  return pendrel::DateToCenturies(d.year(), d.month(), d.day(), 0);
}

}  // namespace

// The five pages come before the first TimerTick, because the tick sets buttons on the model,
// filter and back-test pages. There is no finder yet at this point, so the tick has to cope with a
// null finder_.
TMM_Simalarity1::TMM_Simalarity1(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("MM_Simalarity1");
  setWindowTitle("Similar Periods Finder");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(420, 460);
  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  outer->addWidget(PageControl1);
  const auto page = [this](const char* name, const char* caption) {
    auto* w = new QWidget(PageControl1);
    w->setObjectName(name);
    PageControl1->addTab(w, caption);
    return w;
  };
  BuildModelPage(page("TabSheet1", "Model"));
  BuildViewPage(page("TabSheet2", "View"));
  BuildAlgorithmPage(page("TabSheet3", "Algorithm"));
  BuildFilterPage(page("TabSheet4", "Filter"));
  BuildBackTestPage(page("TabSheet5", "Back Testing"));

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kTimerMs);
  connect(Timer1, &QTimer::timeout, this, [this] { TimerTick(); });
  Timer1->start();
  TimerTick();
}

TMM_Simalarity1::~TMM_Simalarity1() {
  Timer1->stop();
  // The base's destructor repaints the chart: nothing is drawn from here on.
  if (finder_ != nullptr) finder_->Results.Clear();
}

void TMM_Simalarity1::BuildModelPage(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  Shape1 = new TShape(page);
  Shape1->setObjectName("Shape1");
  Shape1->SetShapeKind(TShape::Kind::RoundSquare);
  Shape1->setFixedSize(18, 18);
  SpeedButtonColor = HintButton(page, "SpeedButtonColor", "...", "Color, width");
  SpeedButtonOpen = HintButton(page, "SpeedButtonOpen", "Open", "Open similarity model");
  SpeedButtonSelf = HintButton(page, "SpeedButtonSelf", "Self", "Self similarity");
  SpeedButtonCreate = HintButton(page, "SpeedButtonCreate", "New", "Create similarity model");
  auto* menu = new QMenu(SpeedButtonCreate);
  menu->setObjectName("CreateMenu");
  FromFile1 = menu->addAction("From File");
  FromFile1->setObjectName("FromFile1");
  FromPDWorksheet1 = menu->addAction("From PD Worksheet");
  FromPDWorksheet1->setObjectName("FromPDWorksheet1");
  SpeedButtonCreate->setMenu(menu);
  // A click on the button opens the menu itself, so the button has no clicked slot and the work
  // hangs on the two actions.
  SpeedButtonCreate->setPopupMode(QToolButton::InstantPopup);
  SpeedButtonRefresh = HintButton(page, "SpeedButtonRefresh", "Refresh", "Refresh");
  SpeedButtonSave = HintButton(page, "SpeedButtonSave", "Save", "Save as default");
  for (QWidget* w :
       {static_cast<QWidget*>(Shape1), static_cast<QWidget*>(SpeedButtonColor),
        static_cast<QWidget*>(SpeedButtonOpen), static_cast<QWidget*>(SpeedButtonSelf),
        static_cast<QWidget*>(SpeedButtonCreate), static_cast<QWidget*>(SpeedButtonRefresh),
        static_cast<QWidget*>(SpeedButtonSave)})
    buttons->addWidget(w);
  buttons->addStretch();

  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  SpinEdit1 = pendrel::NamedSpin(page, "SpinEdit1", pendrel::TSimilaritySettings::kOrderMin,
                                 pendrel::TSimilaritySettings::kOrderMax, 50);
  grid->addWidget(new QLabel("Compare last (order)", page), 0, 0);
  grid->addWidget(SpinEdit1, 0, 1);
  grid->addWidget(new QLabel("bars", page), 0, 2);
  CheckBox1 = pendrel::NewNamedCheck(page, "CheckBox1", "Auto refresh");
  CheckBox1->setChecked(true);
  grid->addWidget(CheckBox1, 1, 0);
  ComboBox2 = Choice(page, "ComboBox2", {"Last bar", "LBC"}, 0);
  grid->addWidget(new QLabel("Adjust", page), 1, 1);
  grid->addWidget(ComboBox2, 1, 2);
  ComboBox3 = Choice(page, "ComboBox3", {"Best line", "Committee"}, 0);
  SpinEdit3 = pendrel::NamedSpin(page, "SpinEdit3", pendrel::TSimilaritySettings::kCommitteeMin,
                                 pendrel::TSimilaritySettings::kCommitteeMax, 25);
  // Matches the starting view, "Best line"; the slot of ComboBox3 shows the size box when the view
  // becomes "Committee".
  SpinEdit3->hide();
  grid->addWidget(new QLabel("View", page), 2, 0);
  grid->addWidget(ComboBox3, 2, 1);
  grid->addWidget(SpinEdit3, 2, 2);
  ListBox1 = new QListWidget(page);
  ListBox1->setObjectName("ListBox1");
  layout->addWidget(ListBox1, 1);
  ProgressBar1 = new QProgressBar(page);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->hide();
  layout->addWidget(ProgressBar1);

  connect(SpeedButtonColor, &QToolButton::clicked, this, [this] { EditStyle(); });
  connect(SpeedButtonOpen, &QToolButton::clicked, this, [this] { OpenModelFile(); });
  connect(SpeedButtonSelf, &QToolButton::clicked, this, [this] { SelfSimilarity(); });
  connect(FromFile1, &QAction::triggered, this, [this] { CreateFromFile(); });
  connect(FromPDWorksheet1, &QAction::triggered, this, [this] { CreateFromWorksheet(); });
  connect(SpeedButtonRefresh, &QToolButton::clicked, this, [this] { Refresh(); });
  connect(SpeedButtonSave, &QToolButton::clicked, this,
          [this] { SaveSettings(pendrel::SimilarityDefaultSettingsFile()); });
  // Switching to the committee view computes the committee from what the finder already holds,
  // without a new search. The settings are taken first so that the size in SpinEdit3 counts.
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this](int view) {
    SpinEdit3->setVisible(view == 1);
    if (view == 1 && Idle()) {
      TakeSettings();
      finder_->ComputeCommittee(-1);
    }
    RepaintChart();
  });
  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { RepaintChart(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    // A back test uses the finder for its own searches, so a row picked meanwhile must not change
    // the finder's selection.
    if (finder_ != nullptr && !back_testing_) finder_->SelectedRow = row;
    RepaintChart();
  });
}

void TMM_Simalarity1::BuildViewPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  TrackBar2 = new QSlider(Qt::Horizontal, page);
  TrackBar2->setObjectName("TrackBar2");
  // The value is the panel height in percent that PanelHeightPercent returns, so the panel can be
  // set up to two and a half times its normal height.
  TrackBar2->setRange(10, 250);
  TrackBar2->setValue(100);
  grid->addWidget(new QLabel("Height", page), 0, 0);
  grid->addWidget(TrackBar2, 0, 1);
  CheckBox2 = pendrel::NewNamedCheck(page, "CheckBox2", "CD");
  grid->addWidget(CheckBox2, 0, 2);
  ComboBox4 =
      Choice(page, "ComboBox4",
             {"Committee + Averaged line", "Averaged committee line only", "Committee only"}, 0);
  grid->addWidget(new QLabel("Committee", page), 1, 0);
  grid->addWidget(ComboBox4, 1, 1, 1, 2);
  SpinEdit4 = pendrel::NamedSpin(page, "SpinEdit4", pendrel::TSimilaritySettings::kHorizonMin,
                                 pendrel::TSimilaritySettings::kHorizonMax, 300);
  grid->addWidget(new QLabel("Bars after LBC", page), 2, 0);
  grid->addWidget(SpinEdit4, 2, 1);
  Panel1 = new QLabel(page);
  Panel1->setObjectName("Panel1");
  grid->addWidget(Panel1, 3, 0, 1, 3);
  grid->setRowStretch(4, 1);
  // These controls affect drawing alone, so a repaint is enough. DrawProjection reads them afresh
  // at each paint.
  connect(TrackBar2, &QSlider::valueChanged, this, [this] { RepaintChart(); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { RepaintChart(); });
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { RepaintChart(); });
}

void TMM_Simalarity1::BuildAlgorithmPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  ComboBox1 = Choice(page, "ComboBox1", {"Compare price", "Compare oscillator"}, 0);
  grid->addWidget(ComboBox1, 0, 0, 1, 2);
  PeriodLabel = new QLabel("Period=", page);
  SpinEdit2 = pendrel::NamedSpin(page, "SpinEdit2", pendrel::TSimilaritySettings::kPeriodMin,
                                 pendrel::TSimilaritySettings::kPeriodMax, 100);
  PeriodLabel->hide();
  SpinEdit2->hide();
  grid->addWidget(PeriodLabel, 1, 0);
  grid->addWidget(SpinEdit2, 1, 1);
  grid->addWidget(new QLabel("Models", page), 2, 0);
  CheckBox3 = pendrel::NewNamedCheck(page, "CheckBox3", "Trend");
  CheckBox3->setChecked(true);
  CheckBox4 = pendrel::NewNamedCheck(page, "CheckBox4", "Anti Trend (Inverted)");
  grid->addWidget(CheckBox3, 3, 0);
  grid->addWidget(CheckBox4, 3, 1);
  grid->setRowStretch(4, 1);
  // The period has a meaning for the oscillator method alone. A change here shows or hides the box
  // and starts no search; the listed rows stay as they are until the next one.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int method) {
    PeriodLabel->setVisible(method == 1);
    SpinEdit2->setVisible(method == 1);
  });
}

void TMM_Simalarity1::BuildFilterPage(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  // The entries must stay in the order of the tabs of PageControl2, because the same index selects
  // the filter kind and its page: entry 3, "The same HOURS", goes with the tab "Hours".
  ComboBox5 = Choice(page, "ComboBox5",
                     {"No filter", "The same DAY OF WEEK", "The same MONTH", "The same HOURS",
                      "Specific HOURS", "Interval"},
                     0);
  layout->addWidget(ComboBox5);
  PageControl2 = new QTabWidget(page);
  PageControl2->setObjectName("PageControl2");
  layout->addWidget(PageControl2, 1);
  // These three kinds have no parameters. Their empty pages hold places 0 to 2, so that the hours
  // page lands on index 3.
  for (const char* caption : {"No filter", "Day of week", "Month"})
    PageControl2->addTab(new QWidget(PageControl2), caption);
  auto* hours = new QWidget(PageControl2);
  auto* hours_layout = new QVBoxLayout(hours);
  ComboBox7 = Choice(hours, "ComboBox7", {"1 hour", "2 hours", "3 hours", "4 hours", "6 hours"}, 0);
  hours_layout->addWidget(ComboBox7);
  hours_layout->addStretch();
  PageControl2->addTab(hours, "Hours");
  auto* specific = new QWidget(PageControl2);
  auto* specific_grid = new QGridLayout(specific);
  HEditMask1 = new THEditMask(specific);
  HEditMask1->setObjectName("HEditMask1");
  HEditMask1->SetEditMaskType(TEditMaskType::H24);
  HEditMask1->SetValue(9);
  HEditMask2 = new THEditMask(specific);
  HEditMask2->setObjectName("HEditMask2");
  HEditMask2->SetEditMaskType(TEditMaskType::H24);
  HEditMask2->SetValue(12);
  ComboBox6 = Choice(specific, "ComboBox6", {"Use these hours", "Exclude these hours"}, 0);
  specific_grid->addWidget(new QLabel("Min (0,,24 military time)", specific), 0, 0);
  specific_grid->addWidget(HEditMask1, 0, 1);
  specific_grid->addWidget(new QLabel("Max", specific), 1, 0);
  specific_grid->addWidget(HEditMask2, 1, 1);
  specific_grid->addWidget(ComboBox6, 2, 0, 1, 2);
  PageControl2->addTab(specific, "Specific Hour");
  auto* interval = new QWidget(PageControl2);
  auto* interval_grid = new QGridLayout(interval);
  DateTimePicker1 = new QDateEdit(QDate::currentDate(), interval);
  DateTimePicker1->setObjectName("DateTimePicker1");
  DateTimePicker2 = new QDateEdit(QDate::currentDate(), interval);
  DateTimePicker2->setObjectName("DateTimePicker2");
  interval_grid->addWidget(new QLabel("Since", interval), 0, 0);
  interval_grid->addWidget(DateTimePicker1, 0, 1);
  interval_grid->addWidget(new QLabel("till", interval), 1, 0);
  interval_grid->addWidget(DateTimePicker2, 1, 1);
  PageControl2->addTab(interval, "Interval");
  BitBtnFilterOK = pendrel::NewNamedButton(page, "BitBtnFilterOK", "OK");
  layout->addWidget(BitBtnFilterOK);
  // The pages follow the filter kind; their tabs choose nothing.
  connect(ComboBox5, &QComboBox::currentIndexChanged, PageControl2, &QTabWidget::setCurrentIndex);
  // With the combo at 2, a click on tab 4 reports 4, which differs, so the page is set back to 2.
  // That change reports 2, which matches, and the exchange ends there.
  connect(PageControl2, &QTabWidget::currentChanged, this, [this](int index) {
    if (index != ComboBox5->currentIndex())
      PageControl2->setCurrentIndex(ComboBox5->currentIndex());
  });
  connect(BitBtnFilterOK, &QPushButton::clicked, this, [this] { ApplyFilterAndRefresh(); });
}

void TMM_Simalarity1::BuildBackTestPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  // The limits keep the share between 1 and 99 percent, so neither none nor the whole of the bars
  // can be asked for.
  SpinEdit5 = pendrel::NamedSpin(page, "SpinEdit5", 1, 99, 50);
  grid->addWidget(new QLabel("Use last", page), 0, 0);
  grid->addWidget(SpinEdit5, 0, 1);
  grid->addWidget(new QLabel("% bars to vary LBC", page), 0, 2);
  BitBtnRun = pendrel::NewNamedButton(page, "BitBtnRun", "Run");
  BitBtnBreak = pendrel::NewNamedButton(page, "BitBtnBreak", "Break");
  BitBtnBreak->hide();
  grid->addWidget(BitBtnRun, 1, 0);
  grid->addWidget(BitBtnBreak, 1, 1);
  grid->addWidget(new QLabel("Optimize", page), 2, 0);
  Edit1 = pendrel::NewNamedEdit(page, "Edit1");
  // The optimisation fields hold lists of whole numbers separated by spaces. RunBackTest passes
  // the text to the test and also parses these three to size the report.
  Edit1->setText("10 15 20 30 50 100");
  Edit2 = pendrel::NewNamedEdit(page, "Edit2");
  Edit2->setText("1 2 5 10 15 20 30 50");
  Edit3 = pendrel::NewNamedEdit(page, "Edit3");
  Edit3->setText("3 5 10 15 25");
  Edit4 = pendrel::NewNamedEdit(page, "Edit4");
  grid->addWidget(new QLabel("Order", page), 3, 0);
  grid->addWidget(Edit1, 3, 1, 1, 2);
  grid->addWidget(new QLabel("Forecast", page), 4, 0);
  grid->addWidget(Edit2, 4, 1, 1, 2);
  grid->addWidget(new QLabel("N Committee", page), 5, 0);
  grid->addWidget(Edit3, 5, 1);
  grid->addWidget(Edit4, 5, 2);
  SpinEdit6 = pendrel::NamedSpin(page, "SpinEdit6", 1, 300, 3);
  grid->addWidget(new QLabel("Left LBC shift (d)", page), 6, 0);
  grid->addWidget(SpinEdit6, 6, 1);
  grid->setRowStretch(7, 1);
  connect(BitBtnRun, &QPushButton::clicked, this, [this] { RunBackTest(); });
  // The button just raises the flag. The run reads it through its Break hook, so it ends when the
  // test next asks and not at the click.
  connect(BitBtnBreak, &QPushButton::clicked, this, [this] { BreakFlag = true; });
}

// ---- the model-window protocol

void TMM_Simalarity1::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  SetLinks(hand_over.Links);
  // Without a bar table no finder is made. The window can then still be shown, which is why
  // showEvent, TakeSettings, TimerTick and DrawProjection test finder_ for null.
  if (hand_over.Links.BarTable == nullptr) return;
  finder_ = std::make_unique<TSimilarityFinder>(hand_over.Links.BarTable->History(),
                                                hand_over.Links.Profile, pendrel::ProgramRandom());
  finder_->Progress = nullptr;
}

void TMM_Simalarity1::CreateServePanel() {
  // The base call comes first because ServePanel() is asked for its result on the next line; the
  // panel may still be missing, hence the test.
  TPredictorForm::CreateServePanel();
  if (TServePanel* panel = ServePanel()) panel->SeparatePanelButton->setChecked(true);
}

int TMM_Simalarity1::PanelHeightPercent() const {
  return TrackBar2->value();
}

void TMM_Simalarity1::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  // A show without a finder does not count as the first one, so the setup is made up for at a
  // later show. Further shows must not repeat it, as that would replace the user's settings with
  // the defaults.
  if (shown_once_ || finder_ == nullptr) return;
  shown_once_ = true;
  // One class per slot of the time axis, not per bar, with each slot in class 1 to begin with.
  finder_->MainClasses.assign(static_cast<std::size_t>(finder_->History().TimeAxis.Count()), 1);
  // A window that comes from a worksheet keeps the settings it already has; the defaults would
  // overwrite them.
  if (!FromWorksheet) {
    const std::string file = pendrel::SimilarityDefaultSettingsFile();
    // Keys the file lacks keep the controls' own values.
    LoadSettings(file);
    // LoadSettings also reads the model's name. Here the file serves for the control values alone,
    // and the empty name keeps Refresh disabled until a model is opened.
    ModelName.clear();
  }
  finder_->ResetLines();
  Shape1->SetBrushColor(LineColor());
}

bool TMM_Simalarity1::ModelWindowMessage(std::intptr_t, std::intptr_t) {
  // Every code: an LBC that moved brings a fresh search. The window stays
  // on the close-all request (101); 1352 closes it.
  if (!Idle() || Tag == kModelWindowClosingTag) return true;
  // Searches when "LBC" is chosen, auto refresh is on and the LBC is not where the last search
  // ended. If LastEnd is 800 and the LBC is still bar 800, the message changes nothing. The Busy
  // test matters because a running search lets messages through.
  if (ComboBox2->currentIndex() == 1 && CheckBox1->isChecked() && !finder_->Busy &&
      Links().Profile != nullptr && Links().Profile->LbcBarIndex() != finder_->LastEnd) {
    Search(kOwnShiftDays);
    RepaintChart();
  }
  return true;
}

bool TMM_Simalarity1::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kModelDataInvalidMessage && back_testing_) {
    // The run ends after its current search; the window goes once it has
    // returned.
    close_pending_ = true;
    return true;
  }
  if (message == kNewBarsMessage) {
    if (!Idle()) return true;
    const bool last_bar = ComboBox2->currentIndex() == 0;
    // In "Last bar" mode an unchanged bar count means that the last search is still current:
    // LastEnd 1000 with 1000 bars returns here. In "LBC" mode the message goes on to renew the
    // classes and lines but starts no search.
    if (last_bar && (finder_->History().BarCount() == finder_->LastEnd || finder_->Busy))
      return true;
    // The axis grew: the classes follow it before anything reads them.
    TakeSettings();
    finder_->ApplyFilter();
    finder_->ResetLines();
    if (last_bar && CheckBox1->isChecked()) {
      Search(kOwnShiftDays);
      RepaintChart();
    }
    return true;
  }
  return TPredictorForm::UserMessage(message, arg1, arg2);
}

void TMM_Simalarity1::closeEvent(QCloseEvent* event) {
  // The test is still running further down the call stack and uses this window's members, so the
  // window refuses to close until RunBackTest has returned.
  if (back_testing_) {
    event->ignore();
    return;
  }
  TPredictorForm::closeEvent(event);
}

void TMM_Simalarity1::DrawProjection(platform::TCanvas& canvas, const pendrel::TRect& panel,
                                     const pendrel::TRect&, bool, bool bar_view) {
  if (finder_ == nullptr || Tag == kModelWindowClosingTag) return;
  const TModelWindowLinks& links = Links();
  pendrel::TSimilarityView view;
  // The links are optional pointers into the chart's state. Where one is null, the view keeps its
  // own default for that value.
  if (links.ViewFirstIndex != nullptr) view.FirstSlot = *links.ViewFirstIndex;
  if (links.ViewLastIndex != nullptr) view.LastSlot = *links.ViewLastIndex;
  if (links.ViewFirstMoment != nullptr) view.LeftMoment = *links.ViewFirstMoment;
  if (links.ViewLastMoment != nullptr) view.RightMoment = *links.ViewLastMoment;
  view.ChartMode = bar_view ? 1 : 0;
  view.SeparatePanel = SeparatePanel();
  view.BackTesting = back_testing_;
  view.LineColor = LineColor();
  view.PenWidth = PenWidth;
  view.CommitteeColor = CommitteeColor;
  view.CommitteeDrawing = ComboBox4->currentIndex();
  view.ShowDirection = CheckBox2->isChecked();
  // Taking the settings at paint time lets a changed control show without a search. During a back
  // test the values in the finder are those under test and are drawn as they are.
  if (!back_testing_) TakeSettings();
  SelectedSpan = pendrel::DrawSimilarityProjection(canvas, panel, view, *finder_);
}

// ---- settings

std::vector<QObject*> TMM_Simalarity1::StoredControls() const {
  // Saving and loading share this list, so a control added here is covered by both. The end
  // choice, the horizon, the two dates and the share and shift of the back test are not in it and
  // keep their built-in start values.
  return {SpinEdit1, CheckBox1, ComboBox1,  SpinEdit2,  TrackBar2, ComboBox3,
          SpinEdit3, ComboBox4, Edit1,      Edit2,      Edit3,     CheckBox3,
          CheckBox4, ComboBox5, HEditMask1, HEditMask2, ComboBox6, ComboBox7};
}

void TMM_Simalarity1::SaveSettings(const std::string& file) {
  // The settings folder may not exist yet. Creating one that is already there is not an error.
  std::filesystem::create_directories(
      std::filesystem::path(platform::NativePath(file)).parent_path());
  pendrel::TSpecIniFile ini(file);
  ini.WriteControls(kOptions, StoredControls());
  // The colour is stored through a signed integer, so a value with the top bit set appears
  // negative in the file: 0xFFFFFFFF is written as -1. The cast in LoadSettings turns it back.
  ini.WriteInteger(kOptions, "NNColor_AvCommittee", static_cast<std::int32_t>(CommitteeColor));
  ini.WriteString(kOptions, "MODEL", ModelName);
  if (!ini.UpdateFile()) platform::ShowMessage("The settings could not be saved to " + file);
}

bool TMM_Simalarity1::SaveSettings(const std::string& file, const std::string&) {
  SaveSettings(file);
  return true;
}

void TMM_Simalarity1::LoadSettings(const std::string& file) {
  pendrel::TSpecIniFile ini(file);
  ini.ReadControls(kOptions, StoredControls());
  // The present colour serves as the default, so a file without this key leaves it unchanged. The
  // model's name, in contrast, becomes empty when its key is missing.
  CommitteeColor = static_cast<std::uint32_t>(
      ini.ReadInteger(kOptions, "NNColor_AvCommittee", static_cast<std::int32_t>(CommitteeColor)));
  ModelName = ini.ReadString(kOptions, "MODEL", "");
  // A combo box emits no change signal when it is set to the index it already has, so the size box
  // and the filter page are brought in line here directly.
  SpinEdit3->setVisible(ComboBox3->currentIndex() == 1);
  PageControl2->setCurrentIndex(ComboBox5->currentIndex());
}

void TMM_Simalarity1::LoadSettings(const std::string& file_name, const std::string&) {
  LoadSettings(file_name);
}

// Loading settings brings back just the model's name. This opens the model behind that name and
// then searches with it.
void TMM_Simalarity1::ClickCalculate() {
  OpenModel(ModelName);
  Refresh();
}

// ---- searching

void TMM_Simalarity1::TakeSettings() {
  // While a test runs, the settings hold the combination it is trying, and copying the controls
  // over them would spoil the run.
  if (finder_ == nullptr || back_testing_) return;
  pendrel::TSimilaritySettings& s = finder_->Settings;
  s.Order = SpinEdit1->value();
  s.Method = ComboBox1->currentIndex();
  s.Period = SpinEdit2->value();
  // The order is trend first, inverted second; both may be on, or neither.
  s.Kinds = {CheckBox3->isChecked(), CheckBox4->isChecked()};
  s.CommitteeSize = SpinEdit3->value();
  s.View = ComboBox3->currentIndex();
  s.EndChoice = ComboBox2->currentIndex();
  s.Horizon = SpinEdit4->value();
  s.FilterKind = ComboBox5->currentIndex();
  s.HoursBucket = ComboBox7->currentIndex();
  s.MinHours = HEditMask1->RealValue();
  s.MaxHours = HEditMask2->RealValue();
  s.HoursChoice = ComboBox6->currentIndex();
  s.IntervalSince = PickerMoment(*DateTimePicker1);
  s.IntervalTill = PickerMoment(*DateTimePicker2);
}

void TMM_Simalarity1::ApplyFilter() {
  // The finder filters by its own settings, so the controls have to be copied before it is called.
  TakeSettings();
  finder_->ApplyFilter();
}

void TMM_Simalarity1::Search(double shift_days) {
  TakeSettings();
  TBarGauge gauge(ProgressBar1);
  // The gauge lives on this function's stack. The finder's pointer to it is therefore cleared
  // again before the function returns, or a later search would report to a dead object.
  finder_->Progress = &gauge;
  finder_->FindSimilarPeriods(finder_->KeyFilterClass(), -1, shift_days);
  finder_->Progress = nullptr;
  ShowRows();
  pendrel::ProcessPendingMessages();
}

void TMM_Simalarity1::ShowRows() {
  // Clearing the list would report row -1 to the slot of ListBox1, which would store it as
  // SelectedRow before the last line here has read it. The blocker holds the signals back until
  // the list is complete.
  const QSignalBlocker quiet(ListBox1);
  ListBox1->clear();
  for (const std::string& row : finder_->Rows) ListBox1->addItem(platform::ToQt(row));
  ListBox1->setCurrentRow(finder_->SelectedRow);
}

void TMM_Simalarity1::Refresh() {
  if (!Idle()) return;
  Search(kOwnShiftDays);
  RepaintChart();
}

void TMM_Simalarity1::ApplyFilterAndRefresh() {
  if (!Idle()) return;
  // Search copies the settings but does not rebuild the filter classes, so a changed filter must
  // be applied before the refresh.
  ApplyFilter();
  Refresh();
}

// ---- the model

void TMM_Simalarity1::ShowModelInfo() {
  const pendrel::TSmallTickArray& model = finder_->Model;
  std::string text = std::to_string(model.Count()) + " bars";
  // An empty model has no first or last tick, so its text ends after "0 bars".
  if (model.Count() > 0)
    text += "  " + DateText(finder_->History(), model.Ticks.front().Time) + "  " +
            DateText(finder_->History(), model.Ticks.back().Time);
  Panel1->setText(platform::ToQt(text));
}

// Keeps the window title and the name on the serve panel the same; the panel is skipped where
// there is none.
void TMM_Simalarity1::SetModelCaption(const std::string& caption) {
  setWindowTitle(platform::ToQt(caption));
  if (TServePanel* panel = ServePanel()) panel->NameLabel->setText(platform::ToQt(caption));
}

void TMM_Simalarity1::OpenModelFile() {
  if (!Idle()) return;
  const auto file = platform::OpenFileDialog(
      "Open similarity model", pendrel::ProgramFilePath(pendrel::kSimilarityModelsFolder),
      "Similarity model (*.pt1)");
  // Cancelling leaves the open model, its name and the rows as they were.
  if (!file) return;
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  OpenModel(*file);
  ProgressBar1->hide();
  // OpenModel applies the filter but does not search for a model read from a file, so the search
  // is started here.
  Refresh();
}

void TMM_Simalarity1::OpenModel(const std::string& name) {
  if (!Idle()) return;
  // ClickCalculate passes ModelName itself, so name can be the very string assigned here;
  // assigning a string to itself leaves it intact.
  ModelName = name;
  if (name == pendrel::kSelfSimilarityName) {
    SelfSimilarity();
    return;
  }
  // A file that cannot be read leaves the model empty.
  finder_->Model.Clear();
  finder_->Model.Name.clear();
  if (!name.empty()) finder_->Model.LoadFromFiles(name);
  ShowModelInfo();
  SetModelCaption(finder_->Model.Name);
  // No bar count equals -1, so the next new-bars message cannot mistake the rows of the previous
  // model for a current result.
  finder_->LastEnd = -1;
  ApplyFilter();
}

void TMM_Simalarity1::SelfSimilarity() {
  if (!Idle()) return;
  const pendrel::TTime_Set& history = finder_->History();
  const std::int32_t order = SpinEdit1->value();
  // With order 50, a history of 55 bars passes and one of 54 returns here, before the present
  // model is touched.
  if (history.BarCount() - order < kSelfSimilarityLeast) return;
  pendrel::TDownload_From_File self;
  self.Kind = 3;
  bool downloaded = false;
  pendrel::LoadSmallTickArray(self, &history, order, finder_->Model, {}, downloaded, -1);
  // Gives the ticks the same class that showEvent gives to the axis slots, before the filter is
  // applied.
  finder_->Model.SetAllClasses(1);
  ApplyFilter();
  ModelName = pendrel::kSelfSimilarityName;
  finder_->Model.Name = pendrel::kSelfSimilarityName;
  ShowModelInfo();
  SetModelCaption(finder_->Model.Name);
  Refresh();
}

void TMM_Simalarity1::CreateFromFile() {
  if (!Idle()) return;
  pendrel::TTime_Set loaded(pendrel::MaxBars(), pendrel::DayInCenturies);
  THistoryRange range;
  const QFont own = font();
  // The dialog works on a history of its own: the main chart keeps its
  // indicators.
  pendrel::PriceProgram().IndicatorDeletion = false;
  const bool opened = pendrel::OpenPriceHistory("", range, false, nullptr, &own, loaded);
  // Restored ahead of the returns below, so a cancelled dialog does not leave indicator deletion
  // off for the program.
  pendrel::PriceProgram().IndicatorDeletion = true;
  if (!opened || loaded.BarCount() == 0) return;
  const auto file = platform::SaveFileDialog(
      "Create similarity model", pendrel::ProgramFilePath(pendrel::kSimilarityModelsFolder),
      "Similarity model (*.pt1)");
  if (!file) return;
  ModelName = loaded.LoadedFileName.empty() ? loaded.LoadedFile : loaded.LoadedFileName;
  pendrel::TSmallTickArray model;
  // Bars are numbered from 1, so the last index is BarCount() itself. Ticks and Times grow
  // together and must stay equally long, one entry per bar with the same moment; of the prices
  // just the close is kept.
  for (std::int32_t b = 1; b <= loaded.BarCount(); ++b) {
    model.Ticks.push_back({loaded.Bar(b)->Moment, loaded.Bar(b)->Fields[pendrel::kClose]});
    model.Times.push_back(loaded.Bar(b)->Moment);
  }
  model.TimeTick = "1D";
  model.Name = NameBeforeDot(*file);
  // The new model goes to the file alone. The finder keeps the model it has, and the new one comes
  // into use when it is opened.
  if (!model.SaveToFiles(*file))
    platform::ShowMessage("The similarity model could not be saved to " + *file);
}

void TMM_Simalarity1::CreateFromWorksheet() {
  if (!Idle()) return;
  const auto file = platform::OpenFileDialog("PD Worksheet", pendrel::ProgramFilePath("Work"),
                                             "PD Worksheet (*.wpd *.wpd1)");
  if (!file) return;
  // Emptied after the dialog has been confirmed and before loading, so that a failed load leaves
  // no ticks of the old model and the count below tells whether there is something to search.
  finder_->Model.Clear();
  pendrel::TDownload_From_File source;
  source.Kind = 2;
  source.FileName = *file;
  bool downloaded = false;
  // The refresh function lets a worksheet's history be brought up to date through the data-feed
  // window, which may open that window and run the event queue before this call returns.
  pendrel::LoadSmallTickArray(source, &finder_->History(), 0, finder_->Model, {}, downloaded, -1,
                              pendrel::RefreshFromDataFeed);
  ApplyFilter();
  ShowModelInfo();
  ModelName = finder_->Model.Name;
  SetModelCaption(finder_->Model.Name);
  finder_->LastEnd = -1;
  if (finder_->Model.Count() > 0) Refresh();
}

void TMM_Simalarity1::EditStyle() {
  // The dialog works on copies, so cancelling it changes neither the line nor the caption.
  auto color = static_cast<std::int32_t>(LineColor());
  std::int32_t width = PenWidth;
  std::string name = platform::FromQt(windowTitle());
  if (!pendrel::EditCurveStyle(color, width, name, kNameMax)) return;
  SetLineColor(static_cast<std::uint32_t>(color));
  Shape1->SetBrushColor(static_cast<std::uint32_t>(color));
  SetModelCaption(name);
  PenWidth = width;
  RepaintChart();
  // RepaintChart reaches the chart this window is linked to; the broadcast tells the program's
  // other windows.
  platform::BroadcastUserMessage(pendrel::kRepaintMessage, 0, 0);
}

void TMM_Simalarity1::RepaintChart() {
  // update() queues a paint and returns at once, so several requests in a row can end in a single
  // drawing.
  if (QWidget* chart = Links().ChartPaintBox) chart->update();
}

// Runs on the timer, so code that changes the model or its name need not update the buttons.
// RunBackTest also calls it directly, because the buttons must change at once when a run begins or
// ends.
void TMM_Simalarity1::TimerTick() {
  SpeedButtonRefresh->setEnabled(!ModelName.empty() && !back_testing_);
  BitBtnRun->setEnabled(finder_ != nullptr && finder_->Model.Count() > 0 && !back_testing_);
  for (QWidget* w :
       {static_cast<QWidget*>(SpeedButtonOpen), static_cast<QWidget*>(SpeedButtonSelf),
        static_cast<QWidget*>(SpeedButtonCreate), static_cast<QWidget*>(BitBtnFilterOK)})
    w->setEnabled(!back_testing_);
}

// ---- the back test

void TMM_Simalarity1::RunBackTest() {
  if (!Idle() || finder_->Model.Count() == 0) return;
  // Raised for the moment so that TimerTick disables the buttons that would disturb the run. It
  // has to drop again for ApplyFilter, since TakeSettings does nothing while it is set.
  back_testing_ = true;
  BitBtnBreak->show();
  TimerTick();
  RepaintChart();
  // The filter of the controls, before the run takes over the settings.
  back_testing_ = false;
  ApplyFilter();
  // From here until the run is over, the controls no longer reach the finder's settings.
  back_testing_ = true;
  BreakFlag = false;

  // The inputs are copied out of the controls before the run, because the event queue lets the
  // user edit the fields while it is going on.
  pendrel::TBackTestInputs inputs;
  inputs.Share = SpinEdit5->value();
  inputs.Orders = platform::FromQt(Edit1->text());
  inputs.Forecasts = platform::FromQt(Edit2->text());
  inputs.Committees = platform::FromQt(Edit3->text());
  inputs.Classes = platform::FromQt(Edit4->text());
  inputs.ShiftDays = SpinEdit6->value();

  auto* report = new TMM_Similarity_BT;
  report->setFont(font());
  report_ = report;
  // The dimensions go in as committees, orders, forecasts, which differs from the order of the
  // fields on the page.
  report->Report.Size(pendrel::ReadIntegerList(inputs.Committees),
                      pendrel::ReadIntegerList(inputs.Orders),
                      pendrel::ReadIntegerList(inputs.Forecasts));
  report->StartRun();
  report->BreakRequest = [this] { BreakFlag = true; };
  report->show();

  pendrel::TUniformRandom& random = pendrel::ProgramRandom();
  // Seeding from the clock makes two runs with equal inputs draw different random numbers. The
  // generator is the program's shared one, so other users of it are affected too.
  random.Seed(
      static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  pendrel::TSimilarityBackTest test(*finder_, random);
  TBarGauge gauge(ProgressBar1);
  finder_->Progress = &gauge;
  test.Hooks.Serve = [] { pendrel::ProcessPendingMessages(); };
  // Break and Abort are separate questions: the first follows the Break button or the report's
  // request, the second a close request that arrived during the run.
  test.Hooks.Break = [this] { return BreakFlag; };
  test.Hooks.Abort = [this] { return close_pending_; };
  // The user can close the report while the test is running. The guard then turns null, and the
  // hooks skip their updates instead of reaching a deleted window.
  const QPointer<TMM_Similarity_BT> guard = report;
  test.Hooks.BarStarted = [guard](const std::string& date) {
    if (guard) guard->AddTestedBar(date);
  };
  test.Hooks.BarScored = [guard](std::int32_t scored, std::int32_t available) {
    if (guard) guard->SetProgress(scored, available);
  };
  test.Hooks.Refresh = [guard] {
    if (guard) guard->RefreshReport();
  };
  // The report keeps its own copy: the run fills the window's lists.
  test.Run(inputs, guard->Report);
  finder_->Progress = nullptr;

  // Must drop before the refresh below, as TakeSettings would otherwise leave the test's last
  // settings in place.
  back_testing_ = false;
  BitBtnBreak->hide();
  if (guard) guard->EndRun();
  TimerTick();
  // A close request that came during the run is carried out now. The return matters: no search may
  // start on a window that has been let go.
  if (close_pending_) {
    Release();
    return;
  }
  // The run has used the finder for its own searches, so a fresh one brings the rows and the chart
  // back to what the controls say.
  Refresh();
}

namespace pendrel {

std::string SimilarityDefaultSettingsFile() {
  return ProgramFilePath("Ini") + kSimilarityDefaultSettings;
}

// Stores a factory under the class name, so windows of this kind can be made by name without the
// caller knowing the type. It has to run before the first such window is asked for.
void RegisterSimilarPeriodsWindow() {
  RegisterWindowClass(kSimilarityWindowClassName,
                      [](QWidget* parent) { return new TMM_Simalarity1(parent); });
}

}  // namespace pendrel
