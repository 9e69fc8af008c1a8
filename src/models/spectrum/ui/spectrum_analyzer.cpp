/*
 * Runs the window that turns a price indicator into a periodogram and a list of cycles. The
 * constructor builds the controls, a hand-over or a caller sets Dynamic and Profile, and the first
 * show reads the options and starts the calculation. CalculateSpectrum copies the controls into
 * Calc.Settings, lays the target out by table slots or by price bars, and has Calc fill the
 * spectrum. Moments and period lengths are in Julian centuries unless the price-bar metric is
 * chosen, which counts in bars. Calculations serve the event queue, so the flags Calculating and
 * Updating keep a second run, or a close, from cutting into a running one. The free functions at
 * the end drive the same window for back tests, a modal choice and script commands.
 */
#include "models/spectrum/ui/spectrum_analyzer.h"

#include "foundation/ui/named_controls.h"
#include "models/spectrum/ui/wavelet_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/date_time_text.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/price_index_frame.h"
#include "foundation/ui/progress_windows.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "price/series/temp_array.h"
#include "shell/lbc_profile.h"
#include "shell/solution_style.h"

using pendrel::platform::ToQt;

namespace {

// Moments and bar lengths are held in Julian centuries; multiplying by this gives days, and
// dividing a day count by it goes back.
constexpr double kDaysPerCentury = 36525;
constexpr double kSolarYearDays = 365.24219879;
// The first file takes the controls of FullOptionControls with the target indicator, the second
// just the five of CalcOptionControls. LoadFullOptions decides which of them FormShow reads.
constexpr char kFullOptionsFile[] = "PD_Spectrum_1B.ini";
constexpr char kCalcOptionsFile[] = "PD_Spectrum_Calc_1B.ini";

// Tells one analyzer's target frame notices from another's, since the frames
// broadcast them.
std::int32_t NextNotifyId() {
  // The first id handed out is 1. The window gives its id to the target frame, gets it back in
  // arg2 of kTargetChangedMessage and ignores a notice that carries another.
  static std::int32_t id = 0;
  return ++id;
}

QString Russian(const char8_t* text) {
  return ToQt(pendrel::platform::Cp1251(text));
}

using pendrel::NamedSpin;

// The index is set after the items go in, since an index set on an empty box is lost. Callers
// connect their signals later, so building a box runs no handler.
QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, int index) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->addItems(items);
  box->setCurrentIndex(index);
  return box;
}

TNumInp* NumInput(QWidget* parent, const char* name, double min, double max, double value) {
  auto* input = new TNumInp(parent);
  input->setObjectName(name);
  input->SetDecimals(2);
  input->SetMin(min);
  input->SetMax(max);
  input->SetValue(value);
  return input;
}

using pendrel::NewNamedButton;
using pendrel::NewNamedLabel;

QGroupBox* Group(QWidget* parent, const char* name, const QString& title) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(name);
  return group;
}

bool FileExists(const std::string& file_name) {
  return QFileInfo(ToQt(file_name)).isFile();
}

// The folder of a file about to be written appears when first written to.
void MakeFolderOf(const std::string& file_name) {
  // mkpath makes missing parent folders too and succeeds when the folder is already there, so it
  // can run before each write.
  QDir().mkpath(QFileInfo(ToQt(file_name)).absolutePath());
}

// The progress of a calculation: the program's progress window on the first
// calculation, the window's own gauge afterwards, the progress picture of
// long autocovariances; the queue served at most every 10 ms, so the sums
// of a short grid point do not wait on the window system.
class WindowProgress : public pendrel::TSpectrumProgress {
 public:
  // `first` sends the percentages to the program's progress window, otherwise they go to the
  // gauge. CalculateSpectrum sets up the display that matches before it makes this object.
  WindowProgress(QProgressBar* gauge, bool first) : gauge_(gauge), first_(first) {}
  void ServeQueue() override {
    // The timer is invalid until the first call, which therefore serves the queue at once. It
    // restarts after the events are done, so the 10 ms count from the end of the last serving and
    // slow handlers do not use up the pause.
    if (timer_.isValid() && timer_.elapsed() < 10) return;
    QCoreApplication::processEvents();
    timer_.start();
  }
  // The percentage is limited before it is narrowed to eight bits; 300 would otherwise wrap round
  // to 44.
  void Gauge(std::int32_t percent) override {
    const int p = std::clamp(percent, 0, 100);
    if (first_)
      pendrel::SetProgress(static_cast<std::uint8_t>(p));
    else if (gauge_ != nullptr)
      gauge_->setValue(p);
  }
  void ShowPicture(std::int32_t percent) override {
    pendrel::ProgressPicture()->ShowProgressPicture(
        static_cast<std::uint8_t>(std::clamp(percent, 0, 100)));
  }
  void ClosePicture() override { pendrel::ProgressPicture()->hide(); }

 private:
  // Events served during a calculation can destroy widgets. The QPointer then turns null and Gauge
  // skips the bar.
  QPointer<QProgressBar> gauge_;
  bool first_;
  QElapsedTimer timer_;
};

}  // namespace

// Builds the whole window without a table or a profile; whoever makes it sets both before show(),
// because FormShow works from them.
RUR_S29N1::RUR_S29N1(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), notify_id_(NextNotifyId()) {
  setObjectName("RUR_S29N1");
  resize(743, 597);
  DefaultPriceIndex = pendrel::DefaultPriceIndex();
  PriceIndex = DefaultPriceIndex;

  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  Panel8 = new QFrame(this);
  Panel8->setObjectName("Panel8");
  left->addWidget(Panel8);
  PaintBox3 = new TSpectrumPaintBox(this);
  PaintBox3->setObjectName("PaintBox3");
  PaintBox3->setMinimumSize(360, 220);
  PaintBox3->setCursor(Qt::CrossCursor);
  left->addWidget(PaintBox3, 2);
  PaintBox1 = new pendrel::TFlickerFreePaintBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setMinimumSize(360, 80);
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* sender,
                              pendrel::platform::TCanvas& canvas) {
    PaintBox1Paint(canvas, {0, 0, sender->width(), sender->height()});
  };
  left->addWidget(PaintBox1, 1);
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName("Gauge1");
  Gauge1->setRange(0, 100);
  Gauge1->hide();
  left->addWidget(Gauge1);
  Panel14 = new QFrame(this);
  Panel14->setObjectName("Panel14");
  auto* bottom = new QVBoxLayout(Panel14);
  PageControl1 = new QTabWidget(Panel14);
  PageControl1->setObjectName("PageControl1");
  bottom->addWidget(PageControl1);
  left->addWidget(Panel14);
  layout->addLayout(left, 1);
  Panel10 = new QFrame(this);
  Panel10->setObjectName("Panel10");
  layout->addWidget(Panel10);

  // BuildTargetPanel comes before BuildPeriodPanel, which fills the Panel20 made there.
  // SetRussianCaptions comes after the builders, since it writes to controls on several pages
  // through their pointers.
  BuildTargetPanel();
  BuildPeriodPanel();
  BuildCyclesPage();
  BuildOptionsPage();
  BuildAstroPage();
  BuildCycleControls();
  BuildOptionControls();
  BuildCommitteePanel();
  SetRussianCaptions();
  WaveletWindow = new RUR_S29N_Wavelet(this);
  pendrel::CycleBoxList().clear();

  CheckListBox1->SetChecked(0, true);
  const bool use_astro = pendrel::Program().PD_Use_Astronomy != 0;
  // Row h - 1 of the list holds harmonic h, so harmonics 1, 2 and 4 tick rows 0, 1 and 3.
  if (use_astro)
    for (int h : {1, 2, 4}) CheckListBox2->SetChecked(h - 1, true);
  // The page is hidden, not removed: its check boxes still exist and CollectPointCycles goes on
  // reading them.
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), use_astro);

  // There is no history yet, so the frame starts with a null one. FormShow calls Init again with
  // the table's history.
  Frame_Stock_Index1->Init(kTargetChangedMessage, notify_id_, nullptr,
                           pendrel::AllPriceIndexKinds());
  // CalculateSpectrum returns at once while Updating is set, so events left over from filling the
  // controls cannot start a calculation before the window has its data.
  Updating = true;
  ServeQueue(3);
  Updating = false;
  MetricIndex = ComboBox4->currentIndex();
  CheckBox2Click();
}

// isHidden tells whether the gauge itself was hidden by a call. isVisible would also be false
// whenever the whole window is not shown, and a gauge still in use would go unnoticed.
bool RUR_S29N1::RandomLbcBusy() const {
  return Calculating || Updating || !Gauge1->isHidden();
}

// Goes through the button, so it takes the same path as a user's press. click() does nothing on a
// disabled button, which covers the time when SpeedButton2Click has Panel10 disabled.
void RUR_S29N1::RandomLbcRecalculate() {
  SpeedButton2->click();
}

// Has to run before show(), as FormShow reads Dynamic and Profile. With FromControl false,
// Updating stays set and the first show calculates nothing; the script command
// SPECTRUM_EXTRACT_CYCLES lowers it later. OK and Cancel are hidden because they belong to the
// modal run, which does not pass through here. The window also becomes the one SpectrumAnalyzer()
// returns, replacing an earlier one.
void RUR_S29N1::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  Dynamic = hand_over.Links.BarTable;
  Profile = hand_over.Links.Profile;
  BitBtn8->hide();
  BitBtn9->hide();
  Updating = !hand_over.FromControl;
  pendrel::SpectrumAnalyzer() = this;
}

// The shared pointer is cleared only if it still names this window, since a later hand-over may
// have put another there. The QPointer would clear itself too, but not before the base class's
// destructor.
RUR_S29N1::~RUR_S29N1() {
  ViewFirst = -1;
  if (pendrel::SpectrumAnalyzer() == this) pendrel::SpectrumAnalyzer() = nullptr;
}

void RUR_S29N1::BuildTargetPanel() {
  auto* column = new QVBoxLayout(Panel10);
  Panel5 = NewNamedLabel(Panel10, "Panel5", "Indicat.");
  column->addWidget(Panel5);
  Frame_Stock_Index1 = new TFrame_Stock_Index(Panel10);
  Frame_Stock_Index1->setObjectName("Frame_Stock_Index1");
  column->addWidget(Frame_Stock_Index1);
  ComboBox4 =
      Combo(Panel10, "ComboBox4", {"Metric: Time", "Metric: Price Bars", "Other Metrics ..."}, 0);
  column->addWidget(ComboBox4);
  Panel20 = new QFrame(Panel10);
  Panel20->setObjectName("Panel20");
  column->addWidget(Panel20);
  SpeedButton2 = NewNamedButton(Panel10, "SpeedButton2", "Recalculate");
  SpeedButton4 = NewNamedButton(Panel10, "SpeedButton4", "Save as Default");
  column->addWidget(SpeedButton2);
  column->addWidget(SpeedButton4);
  auto* buttons = new QHBoxLayout;
  BitBtn8 = NewNamedButton(Panel10, "BitBtn8", "OK");
  BitBtn9 = NewNamedButton(Panel10, "BitBtn9", "Cancel");
  buttons->addWidget(BitBtn8);
  buttons->addWidget(BitBtn9);
  column->addLayout(buttons);
  column->addStretch(1);
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
  // `activated` comes for a choice by the user, also when the same item is picked again, and not
  // for setCurrentIndex. Code that sets the metric must therefore bring MetricIndex up to date
  // itself, as ApplyReadOptions and ApplySolutionStyle do.
  connect(ComboBox4, &QComboBox::activated, this, [this] {
    ComboBox4Click();
    ComboBox4Change();
  });
}

void RUR_S29N1::BuildPeriodPanel() {
  auto* grid = new QGridLayout(Panel20);
  grid->addWidget(new QLabel("Period Frame", Panel20), 0, 0, 1, 3);
  grid->addWidget(new QLabel("Min", Panel20), 1, 0);
  SpinEdit6 = NamedSpin(Panel20, "SpinEdit6", 2, 10000, 10);
  grid->addWidget(SpinEdit6, 1, 1);
  Label13 = NewNamedLabel(Panel20, "Label13", " ticks");
  grid->addWidget(Label13, 1, 2);
  grid->addWidget(new QLabel("Max", Panel20), 2, 0);
  SpinEdit1 = NamedSpin(Panel20, "SpinEdit1", 1, 1'000'000, 100);
  grid->addWidget(SpinEdit1, 2, 1);
  // The order of the items is fixed by the `units` arrays in RecalcMaxPeriod and
  // UpdatePeriodFrame, which are indexed by this box: day, year, bar.
  ComboBox6 = Combo(Panel20, "ComboBox6", {"d", "y", "bar"}, 0);
  grid->addWidget(ComboBox6, 2, 2);
  Panel22 = NewNamedLabel(Panel20, "Panel22", "MultiFrame Spectrum");
  grid->addWidget(Panel22, 3, 0, 1, 3);
  // The index is used directly as MultiFrameMode. Item 1 works with the cycle count in NumInp3,
  // item 2 with the bar count in LongEditMask1.
  ComboBox2 =
      Combo(Panel20, "ComboBox2", {"Use All Points", "Depending on Period", "Last %x Bars"}, 1);
  grid->addWidget(ComboBox2, 4, 0, 1, 3);
  NumInp3 = NumInput(Panel20, "NumInp3", 2, 100, 12);
  grid->addWidget(NumInp3, 5, 0);
  Label24 = NewNamedLabel(Panel20, "Label24", "Cycles");
  grid->addWidget(Label24, 5, 1);
  LongEditMask1 = new TLongEditMask(Panel20);
  LongEditMask1->setObjectName("LongEditMask1");
  LongEditMask1->SetMinValue(100);
  LongEditMask1->SetMaxValue(1'000'000);
  LongEditMask1->SetValue(1000);
  grid->addWidget(LongEditMask1, 6, 0);
  Label10 = NewNamedLabel(Panel20, "Label10", "bars");
  grid->addWidget(Label10, 6, 1);
  BitBtn14 = NewNamedButton(Panel20, "BitBtn14", "Ok");
  grid->addWidget(BitBtn14, 6, 2);
  // Both signals derive the longest period anew and so overwrite a "Max" value and unit typed by
  // hand.
  connect(BitBtn14, &QPushButton::clicked, this, [this] { RecalcMaxPeriod(); });
  connect(ComboBox2, &QComboBox::activated, this, [this] { RecalcMaxPeriod(); });
}

void RUR_S29N1::BuildCyclesPage() {
  TabSheet3 = new QWidget(PageControl1);
  TabSheet3->setObjectName("TabSheet3");
  PageControl1->addTab(TabSheet3, "Cycles");
  auto* grid = new QGridLayout(TabSheet3);
  Label7 = NewNamedLabel(TabSheet3, "Label7", "Cycle extraction");
  grid->addWidget(Label7, 3, 0);
  GroupBox3 = Group(TabSheet3, "GroupBox3", "Extracted Cycles");
  auto* extracted = new QGridLayout(GroupBox3);
  BitBtn1 = NewNamedButton(GroupBox3, "BitBtn1", "Extr");
  extracted->addWidget(BitBtn1, 0, 0);
  extracted->addWidget(new QLabel("Extract %X strongest cycles", GroupBox3), 0, 1);
  SpinEditBestXCycles = NamedSpin(GroupBox3, "SpinEditBestXCycles", 1, 500, 5);
  extracted->addWidget(SpinEditBestXCycles, 0, 2);
  Label8 = NewNamedLabel(GroupBox3, "Label8", "Use");
  extracted->addWidget(Label8, 1, 0);
  SpinEdit3 = NamedSpin(GroupBox3, "SpinEdit3", 1, 32, 6);
  extracted->addWidget(SpinEdit3, 1, 1);
  Label9 = NewNamedLabel(GroupBox3, "Label9", "overtones");
  extracted->addWidget(Label9, 1, 2);
  Label14 = NewNamedLabel(GroupBox3, "Label14", "Min overtone");
  extracted->addWidget(Label14, 2, 0);
  SpinEdit7 = NamedSpin(GroupBox3, "SpinEdit7", 1, 1000, 8);
  extracted->addWidget(SpinEdit7, 2, 1);
  Label15 = NewNamedLabel(GroupBox3, "Label15", "bars");
  extracted->addWidget(Label15, 2, 2);
  // Index 0 here and in ComboBox9 is the plain case: ModelDescription mentions wave form and
  // borders as soon as one of the two boxes differs from 0.
  ComboBox8 = Combo(GroupBox3, "ComboBox8", {"Sine", "Step", "Triangle", "Saw"}, 0);
  extracted->addWidget(ComboBox8, 3, 0);
  ComboBox9 = Combo(GroupBox3, "ComboBox9", {"None", "Back", "Back/Front"}, 0);
  extracted->addWidget(ComboBox9, 3, 1);
  BitBtn2 = NewNamedButton(GroupBox3, "BitBtn2", "Add Cycle");
  extracted->addWidget(BitBtn2, 3, 2);
  grid->addWidget(GroupBox3, 0, 0);
  GroupBox7 = Group(TabSheet3, "GroupBox7", "Final list of cycles");
  grid->addWidget(GroupBox7, 0, 1);
  CheckBox2 = new QCheckBox("See the activity diagram", TabSheet3);
  CheckBox2->setObjectName("CheckBox2");
  grid->addWidget(CheckBox2, 1, 0);
  GroupBox8 = Group(TabSheet3, "GroupBox8", "Cycle activity diagram");
  grid->addWidget(GroupBox8, 1, 1);
  Label17 = NewNamedLabel(TabSheet3, "Label17", "bars");
  grid->addWidget(Label17, 2, 0);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void RUR_S29N1::BuildOptionsPage() {
  TabSheet4 = new QWidget(PageControl1);
  TabSheet4->setObjectName("TabSheet4");
  PageControl1->addTab(TabSheet4, "Options");
  auto* grid = new QGridLayout(TabSheet4);
  Label18 = NewNamedLabel(TabSheet4, "Label18", "Smoothing Win");
  grid->addWidget(Label18, 0, 0);
  NumInp2 = NumInput(TabSheet4, "NumInp2", 0, 50, 1.5);
  grid->addWidget(NumInp2, 0, 1);
  Label21 = NewNamedLabel(TabSheet4, "Label21", "steps");
  grid->addWidget(Label21, 0, 2);
  // The index is handed on as Settings.WindowFunction and kept in both option files, so reordering
  // the items would change the meaning of stored options.
  ComboBox3 =
      Combo(TabSheet4, "ComboBox3", {"Rectangular", "Bartlett", "Hanning", "Hamming", "Parzen"}, 1);
  grid->addWidget(ComboBox3, 0, 3);

  GroupBox11 = Group(TabSheet4, "GroupBox11", "Quality");
  auto* quality = new QHBoxLayout(GroupBox11);
  // The number of grid points of the periodogram. CalculateSpectrum sets the view to 0..Quality -
  // 1, so 1800 shows points 0 to 1799.
  SpinEdit5 = NamedSpin(GroupBox11, "SpinEdit5", 100, 50000, 1800);
  quality->addWidget(SpinEdit5);
  grid->addWidget(GroupBox11, 1, 0, 1, 2);

  GroupBox12 = Group(TabSheet4, "GroupBox12", "Additional Options");
  auto* extra = new QGridLayout(GroupBox12);
  Label16 = NewNamedLabel(GroupBox12, "Label16", "Critical Period to calculate Spectr. dencity");
  extra->addWidget(Label16, 0, 0);
  SpinEdit8 = NamedSpin(GroupBox12, "SpinEdit8", 0, 100000, 600);
  extra->addWidget(SpinEdit8, 0, 1);
  CheckBox1 = new QCheckBox("Do Split", GroupBox12);
  CheckBox1->setObjectName("CheckBox1");
  extra->addWidget(CheckBox1, 1, 0);
  SpinEdit10 = NamedSpin(GroupBox12, "SpinEdit10", 2, 5, 2);
  extra->addWidget(SpinEdit10, 1, 1);
  CheckBox5 = new QCheckBox("Fit", GroupBox12);
  CheckBox5->setObjectName("CheckBox5");
  extra->addWidget(CheckBox5, 2, 0);
  extra->addWidget(new QLabel("Emphasize short term cycles", GroupBox12), 3, 0);
  TrackBar1 = new QSlider(Qt::Horizontal, GroupBox12);
  TrackBar1->setObjectName("TrackBar1");
  TrackBar1->setRange(0, 300);
  TrackBar1->setValue(150);
  extra->addWidget(TrackBar1, 3, 1);
  grid->addWidget(GroupBox12, 1, 2, 1, 2);

  GroupBox5 = Group(TabSheet4, "GroupBox5", "Algorithm");
  auto* algorithm = new QHBoxLayout(GroupBox5);
  ComboBox1 = Combo(GroupBox5, "ComboBox1", {"Fourier", "Fourier (Covariance)"}, 1);
  algorithm->addWidget(ComboBox1);
  grid->addWidget(GroupBox5, 2, 0, 1, 2);

  GroupBox4 = Group(TabSheet4, "GroupBox4", "Additional Smoothing");
  auto* smoothing = new QGridLayout(GroupBox4);
  Label4 = NewNamedLabel(GroupBox4, "Label4", "Target");
  // Although hidden, the field still counts: GatherSettings passes its value on as
  // TargetSmoothing, so a number read from an options file takes effect.
  SpinEdit2 = NamedSpin(GroupBox4, "SpinEdit2", 0, 50, 0);
  // The target's smoothing is kept in the options but not offered.
  Label4->hide();
  SpinEdit2->hide();
  smoothing->addWidget(Label4, 0, 0);
  smoothing->addWidget(SpinEdit2, 0, 1);
  Label11 = NewNamedLabel(GroupBox4, "Label11", "Periodogram");
  smoothing->addWidget(Label11, 1, 0);
  SpinEdit4 = NamedSpin(GroupBox4, "SpinEdit4", 0, 100, 1);
  smoothing->addWidget(SpinEdit4, 1, 1);
  grid->addWidget(GroupBox4, 2, 2, 1, 2);

  ComboBox5 = Combo(TabSheet4, "ComboBox5", {"1", "2", "3"}, 0);
  ComboBox5->hide();
  ComboBox7 = Combo(TabSheet4, "ComboBox7", {"PT Wave Algorithm A", "PT Wave Algorithm B"}, 0);
  grid->addWidget(ComboBox7, 3, 0, 1, 2);
  grid->addWidget(new QLabel("Curv", TabSheet4), 3, 2);
  NumInp4 = NumInput(TabSheet4, "NumInp4", 0, 10, 1);
  grid->addWidget(NumInp4, 3, 3);
  CheckBox3 = new QCheckBox("Transparent", TabSheet4);
  CheckBox3->setObjectName("CheckBox3");
  grid->addWidget(CheckBox3, 4, 0);
}

void RUR_S29N1::BuildAstroPage() {
  TabSheet1 = new QWidget(PageControl1);
  TabSheet1->setObjectName("TabSheet1");
  PageControl1->addTab(TabSheet1, "Astro");
  auto* grid = new QGridLayout(TabSheet1);
  grid->addWidget(new QLabel("Point Astronomical Cycles", TabSheet1), 0, 0);
  CheckListBox1 = new TCheckListBox(TabSheet1);
  CheckListBox1->setObjectName("CheckListBox1");
  CheckListBox1->AddItem("Geo");
  CheckListBox1->AddItem("Helio");
  grid->addWidget(CheckListBox1, 1, 0);
  CheckListBox2 = new TCheckListBox(TabSheet1);
  CheckListBox2->setObjectName("CheckListBox2");
  // Harmonic h goes to row h - 1. The constructor and CollectPointCycles rely on that offset and
  // on there being sixteen rows.
  for (int h = 1; h <= 16; ++h) CheckListBox2->AddItem(std::to_string(h) + "H");
  grid->addWidget(CheckListBox2, 1, 1);
  grid->addWidget(new QLabel("Snap Span", TabSheet1), 2, 0);
  SpinEdit13 = NamedSpin(TabSheet1, "SpinEdit13", 1, 50, 7);
  grid->addWidget(SpinEdit13, 2, 1);
}

// Runs after the controls exist. Tab positions are looked up with indexOf instead of being fixed,
// so the captions follow their pages if the order of the tabs changes.
void RUR_S29N1::SetRussianCaptions() {
  setWindowTitle(Russian(u8"Анализатор циклов"));
  BitBtn9->setText(Russian(u8"Отмена"));
  PageControl1->setTabText(PageControl1->indexOf(TabSheet3), Russian(u8"Циклы"));
  GroupBox3->setTitle(Russian(u8"Выявленные Циклы"));
  CheckBox2->setText(Russian(u8"См. график активности"));
  BitBtn1->setText(Russian(u8"Извлечь"));
  Label8->setText(Russian(u8"Применить"));
  Label9->setText(Russian(u8"овертоны"));
  Label14->setText(Russian(u8"Min овертон"));
  for (QLabel* label : {Label15, Label17, Label13}) label->setText(Russian(u8"бары"));
  BitBtn2->setText(Russian(u8"Добавить цикл"));
  GroupBox7->setTitle(Russian(u8"Итоговый список циклов"));
  PageControl1->setTabText(PageControl1->indexOf(TabSheet4), Russian(u8"Опции"));
  Label18->setText(Russian(u8"Сглаживающее окно"));
  Label21->setText(Russian(u8"шагов"));
  GroupBox11->setTitle(Russian(u8"Качество"));
  GroupBox12->setTitle(Russian(u8"Дополнительные опции"));
  Label16->setText(Russian(u8"Критический период"));
  Label7->setText(Russian(u8"Принцип выявления циклов"));
  GroupBox4->setTitle(Russian(u8"Доп. сглаживание"));
  Label4->setText(Russian(u8"Целевой индикатор"));
  Label11->setText(Russian(u8"Периодограмма"));
  GroupBox5->setTitle(Russian(u8"Алгоритм"));
  // Items are renamed in place, which leaves their number and order alone; the code and the option
  // files go by index.
  ComboBox1->setItemText(0, Russian(u8"Фурье"));
  ComboBox1->setItemText(1, Russian(u8"Фурье (Ковариантность)"));
  SpeedButton2->setText(Russian(u8"Пересчитать"));
  Panel5->setText(Russian(u8"Индикат."));
  ComboBox4->setItemText(0, Russian(u8"Время"));
  ComboBox4->setItemText(1, Russian(u8"Бары"));
  ComboBox6->setItemText(0, Russian(u8"д"));
  ComboBox6->setItemText(1, Russian(u8"г"));
  Label24->setText(Russian(u8"Циклы"));
  Label10->setText(Russian(u8"баров"));
  Panel22->setText(Russian(u8"Базовый интервал (БИ)"));
  ComboBox2->setItemText(0, Russian(u8"Все пункты"));
  ComboBox2->setItemText(1, Russian(u8"В зависимости от Периода"));
  ComboBox2->setItemText(2, Russian(u8"Послед.%x бары"));
  GroupBox8->setTitle(Russian(u8"График активности циклов"));
}

// Handling one event can post another, hence several rounds. Handlers run inside this call and may
// change controls or window state, so callers should not rely on values read before it.
void RUR_S29N1::ServeQueue(int times) {
  for (int i = 0; i < times; ++i) QCoreApplication::processEvents();
}

// Returns true for a message dealt with here; others go to the base class.
bool RUR_S29N1::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  switch (message) {
    case kModelsInvalidMessage:
      // A running calculation serves the queue; the window goes once it
      // has finished.
      if (Calculating)
        close_pending_ = true;
      else
        Release();
      return true;
    case kAcceptedMessage:
      return true;
    case kRepaintPeriodogramMessage:
      RepaintPeriodogram();
      return true;
    case kModelWindowMessage:
      ModelWindowNotice(arg1);
      return true;
    // A notice from another analyzer's frame is told apart by its id. During a calculation the
    // window's own notice is dropped too, so the period handler does not run in the middle of it.
    case kTargetChangedMessage:
      if (arg2 == notify_id_ && !Calculating) SpinEdit6Change();
      return true;
    case kTransparencyMessage:
      ApplyTransparency();
      return true;
    case kMinimizedMessage:
      if (pendrel::Program().ProgramMinimized) {
        SetStayOnTop(false);
        showMinimized();
      } else {
        SetStayOnTop(true);
        showNormal();
      }
      return true;
    default:
      return TQoraFontForm::UserMessage(message, arg1, arg2);
  }
}

// Qt sends a show event again after a hide or a change of window flags. The flag keeps FormShow to
// the first one; running it again would empty the cycle lists and read the options over the user's
// settings.
void RUR_S29N1::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  if (!shown_once_) {
    shown_once_ = true;
    FormShow();
  }
}

// A running calculation works on this object while it serves the queue, so a close that arrives
// meanwhile is refused instead of freeing the window under it.
void RUR_S29N1::closeEvent(QCloseEvent* event) {
  if (Calculating) {
    event->ignore();
    return;
  }
  TQoraFontForm::closeEvent(event);
  // Closing frees the window.
  if (event->isAccepted() && !Released()) Release();
}

// The length of one bar in centuries: the history's fixed tick if it has one, otherwise its mean
// step. Without a table the result is 0, so a caller that divides by it must test for that first.
double RUR_S29N1::BarLength() const {
  if (Dynamic == nullptr) return 0;
  const pendrel::TTime_Set& history = Dynamic->History();
  return history.TimeTick > 0 ? history.TimeTick : history.MeanStep;
}

// Sets the window up on its first show: target, options, period range, then the calculation and,
// if asked for, the extraction. A null Dynamic is allowed and leaves a window without a spectrum
// or a timer.
void RUR_S29N1::FormShow() {
  const std::int32_t table_slots = Dynamic != nullptr ? Dynamic->Positions() : 0;
  const std::int32_t bars = Dynamic != nullptr ? Dynamic->History().BarCount() : 0;
  Frame_Stock_Index1->Init(kTargetChangedMessage, notify_id_,
                           Dynamic != nullptr ? &Dynamic->History() : nullptr,
                           pendrel::AllPriceIndexKinds());
  // Rows and bars count from 1, hence the extra slot. The array is sized for the larger of the
  // two, so switching the metric later needs no new one.
  SeriesArray = std::make_unique<pendrel::TTempArray>(std::max(table_slots + 1, bars + 1));
  PriceIndex = DefaultPriceIndex;
  Frame_Stock_Index1->LoadIndex(PriceIndex);
  ServeQueue(3);
  InitPeriodFrame();
  Label13->setText(" ticks");
  pendrel::CycleBoxList().clear();
  CycleModel.Clear();
  CycleModelPeriods.Clear();
  SeriesFirst = 1;
  SeriesLast = Profile != nullptr ? Profile->LbcTableBar() : 1;
  const std::string ini = pendrel::ProgramFilePath("Ini");
  // A back test clears LoadFullOptions after applying the solution style, so just the calculation
  // options are read and the style's target range, metric and overtones stand.
  if (LoadFullOptions) {
    ReadOptions(ini + kFullOptionsFile);
    // An intraday history is analysed by price bars, whatever metric the options file names.
    if (Dynamic != nullptr && Dynamic->History().IsIntraday()) {
      ComboBox4->setCurrentIndex(1);
      MetricIndex = 1;
    }
  } else {
    ReadCalcOptions(ini + kCalcOptionsFile);
  }
  // The options may have changed the basic interval, and the longest period is derived from it.
  // That period is not in the option files, so it has to be worked out again here.
  InitPeriodFrame();
  ServeQueue(3);
  CycleTexts.clear();
  UpdatePeriodFrame();
  Background.Clear();
  Calculating = false;
  ServeQueue(3);
  // A long history waits for 'Recalculate', unless the window extracts on
  // its own: no one would press it, and the extraction needs a spectrum.
  if (bars < kNoCalculationOnShowBars || AutoExtract) CalculateSpectrum();
  RebuildCycleBox();
  RepaintPeriodogram();
  UpdateVaryLbcLabels();
  if (Dynamic != nullptr) Timer1->start();
  // Unattended run: extract the cycles, add the astronomical ones in the number the style gives,
  // then finish with BitBtn7Click. The queue is served between the steps, and the flag drops at
  // the end so that this happens once.
  if (AutoExtract) {
    ServeQueue(2);
    BitBtn1Click();
    ServeQueue();
    ExtractAstroCycles(pendrel::CurrentSolutionStyle().FixedCycles.WaveletCycles);
    ServeQueue(2);
    BitBtn7Click();
    ServeQueue(3);
    AutoExtract = false;
  }
}

void RUR_S29N1::InitPeriodFrame() {
  TrackBar1->setTickInterval(75);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  RecalcMaxPeriod();
}

// Sets the longest period to a third of the time span the analysis will use and picks days or
// years to show it. It writes the "Max" controls and PeriodMax, the latter in centuries;
// UpdatePeriodFrame converts it for the chosen metric.
void RUR_S29N1::RecalcMaxPeriod() {
  if (Dynamic == nullptr) return;
  const double bar_days = BarLength() * kDaysPerCentury;
  // Without a profile, or with its LBC missing, the span runs to the table's last moment.
  double lbc = Profile != nullptr ? Profile->Lbc() : pendrel::kMissing;
  if (lbc >= pendrel::kMissing) lbc = Dynamic->LastMoment();
  double span = (lbc - Dynamic->FirstMoment()) * kDaysPerCentury;
  // MaxPriceBars of -1 means no limit; otherwise the span is cut to that many bars if it is
  // longer.
  if (MaxPriceBars != -1 && MaxPriceBars * bar_days < span) span = MaxPriceBars * bar_days;
  LastBars = ComboBox2->currentIndex() == 2 ? LongEditMask1->Value() : -1;
  const std::int32_t lbc_bar = Profile != nullptr ? Profile->LbcBarIndex() : 0;
  // The last-bars choice shortens the span in proportion: 1000 of 4000 bars on a span of 6000 days
  // leaves 1500 days. It is passed over when MaxPriceBars has already set a limit.
  if (MaxPriceBars == -1 && lbc_bar > 0 && LastBars != -1) {
    // A count above 100'000'000 is used less that amount, so 100'000'500 means 500 bars here.
    const std::int32_t last = LastBars > 100'000'000 ? LastBars - 100'000'000 : LastBars;
    if (last < lbc_bar) span = span * last / lbc_bar;
  }
  // Rounding makes the switch at 2000 days. A span of 1500 gives 0.375, rounded to 0, and shows
  // 500 days; a span of 9000 gives 2.25, rounded to 2, and shows 8 years, from 9000 / 1095.7 =
  // 8.2.
  if (std::nearbyint(span / 4000) != 0) {
    ComboBox6->setCurrentIndex(1);
    SpinEdit1->setValue(static_cast<int>(
        std::clamp(std::nearbyint(span / (kSolarYearDays * 3)), 1.0, 1'000'000.0)));
  } else {
    ComboBox6->setCurrentIndex(0);
    SpinEdit1->setValue(static_cast<int>(std::clamp(std::nearbyint(span / 3), 2.0, 1'000'000.0)));
  }
  const double units[] = {1 / kDaysPerCentury, 365.25 / kDaysPerCentury, BarLength()};
  PeriodMax() = SpinEdit1->value() * units[std::clamp(ComboBox6->currentIndex(), 0, 2)];
}

// Turns the fields of the period panel into PeriodMin and PeriodMax in the units of the metric.
// The shortest period is typed in bars, the longest in the unit of ComboBox6.
void RUR_S29N1::UpdatePeriodFrame() {
  const double bar = BarLength();
  const double units[] = {1 / kDaysPerCentury, 365.25 / kDaysPerCentury, bar};
  PeriodMin() = SpinEdit6->value() * bar;
  PeriodMax() = SpinEdit1->value() * units[std::clamp(ComboBox6->currentIndex(), 0, 2)];
  // By price bars both limits become bar counts: with bars of one day, a maximum of 2 years is
  // 730.5 days and so 730.5 bars. The test for a positive bar length avoids a division by 0 when
  // there is no table.
  if (MetricIndex == 1 && bar > 0) {
    PeriodMin() /= bar;
    PeriodMax() /= bar;
  }
  // Another metric counts periods in its own units.
  if (MetricIndex == pendrel::kOtherMetric && !pendrel::IsMissing(Metric.Step) && bar > 0) {
    PeriodMin() *= Metric.Step / bar;
    PeriodMax() *= Metric.Step / bar;
  }
}

// Reading and writing share this list, so the two cannot drift apart. The "Max" field and its unit
// are left out because RecalcMaxPeriod derives them from the history.
std::vector<QObject*> RUR_S29N1::FullOptionControls() const {
  return {SpinEdit8,     NumInp2,   ComboBox1, SpinEdit5, SpinEdit4,          SpinEdit2,
          SpinEdit3,     SpinEdit7, NumInp3,   ComboBox2, ComboBox3,          ComboBox4,
          LongEditMask1, SpinEdit6, ComboBox8, ComboBox9, SpinEditBestXCycles};
}

// Part of the full list: these controls shape the calculation and say nothing of target, metric or
// period range.
std::vector<QObject*> RUR_S29N1::CalcOptionControls() const {
  return {NumInp2, SpinEdit5, SpinEdit8, ComboBox3, ComboBox1};
}

// Setting a combo box from code does not emit `activated`, so what depends on the boxes is
// refreshed here: the panel's caption, MetricIndex, the series of another metric and the buttons
// that belong to it.
void RUR_S29N1::ApplyReadOptions() {
  Panel22->setText(ComboBox2->currentIndex() == 1 ? "MultiFrame Spectrum" : "Basic Interval (BI)");
  MetricIndex = ComboBox4->currentIndex();
  const bool other = MetricIndex == pendrel::kOtherMetric;
  if (other && Dynamic != nullptr) Metric.BuildSeries(MetricSettings, *Dynamic);
  BitBtnhooseMetric->setEnabled(other);
  BitBtnMetricMenu->setEnabled(other);
}

// Returns false and changes nothing if there is no such file. Otherwise the controls, the target
// and the wave criteria are replaced; no calculation is started.
bool RUR_S29N1::ReadOptions(const std::string& file_name) {
  if (!FileExists(file_name)) return false;
  {
    pendrel::TSpecIniFile ini(file_name);
    ini.ReadControls("OPTIONS", FullOptionControls());
    pendrel::ReadIndicatorSettings(ini, "STOCK_INDEX", PriceIndex);
    WCyclesCriteria = ini.ReadString("WCYCLES", "WCYCLES_STR", "");
  }
  CriteriaFromText();
  Frame_Stock_Index1->LoadIndex(PriceIndex);
  ApplyReadOptions();
  return true;
}

// Touches neither the target nor the metric, so unlike ReadOptions it has no frame to reload and
// no ApplyReadOptions to call.
bool RUR_S29N1::ReadCalcOptions(const std::string& file_name) {
  if (!FileExists(file_name)) return false;
  pendrel::TSpecIniFile ini(file_name);
  ini.ReadControls("OPTIONS", CalcOptionControls());
  WCyclesCriteria = ini.ReadString("WCYCLES", "WCYCLES_STR", "");
  CriteriaFromText();
  return true;
}

bool RUR_S29N1::WriteOptions(const std::string& file_name) {
  MakeFolderOf(file_name);
  pendrel::TSpecIniFile ini(file_name);
  ini.WriteControls("OPTIONS", FullOptionControls());
  pendrel::WriteIndicatorSettings(ini, "STOCK_INDEX", PriceIndex);
  // Brings the criteria text up to date before the next line stores it. The return value is that
  // of the final write to disk.
  CriteriaToText();
  ini.WriteString("WCYCLES", "WCYCLES_STR", WCyclesCriteria);
  return ini.UpdateFile();
}

bool RUR_S29N1::WriteCalcOptions(const std::string& file_name) {
  MakeFolderOf(file_name);
  pendrel::TSpecIniFile ini(file_name);
  ini.WriteControls("OPTIONS", CalcOptionControls());
  CriteriaToText();
  ini.WriteString("WCYCLES", "WCYCLES_STR", WCyclesCriteria);
  return ini.UpdateFile();
}

// Takes just the target from a file, out of its "OUTPUT0" section. It becomes the default as well,
// because FormShow starts by setting PriceIndex back to DefaultPriceIndex and would drop it.
bool RUR_S29N1::LoadTarget(const std::string& file_name) {
  if (!FileExists(file_name)) return false;
  {
    pendrel::TSpecIniFile ini(file_name);
    pendrel::ReadIndicatorSettings(ini, "OUTPUT0", PriceIndex);
  }
  DefaultPriceIndex = PriceIndex;
  Frame_Stock_Index1->LoadIndex(PriceIndex);
  return true;
}

// Item 1 is "Depending on Period", the mode in which the cycle count applies.
void RUR_S29N1::SetCyclesBeforeLbc(double cycles) {
  ComboBox2->setCurrentIndex(1);
  NumInp3->SetValue(cycles);
}

// Copies the current solution style into the controls and starts nothing. In a back test it runs
// before show(), so FormShow derives the period range from these values.
void RUR_S29N1::ApplySolutionStyle() {
  const pendrel::TFixedCyclesOptions& style = pendrel::CurrentSolutionStyle().FixedCycles;
  SpinEdit6->setValue(style.MinCycleTicks);
  // An index beyond the box's items is brought to the nearest one, so the box does not end up with
  // no choice. The other combo boxes below are treated alike.
  ComboBox2->setCurrentIndex(std::clamp(style.BasicInterval, 0, ComboBox2->count() - 1));
  LongEditMask1->SetValue(style.LastBars);
  NumInp3->SetValue(style.MemoryCycles);
  SpinEdit3->setValue(style.Overtones);
  SpinEdit7->setValue(style.MinOvertoneTicks);
  ComboBox4->setCurrentIndex(std::clamp(style.MetricMode, 0, ComboBox4->count() - 1));
  MaxPriceBars = style.RestrictionBars;
  ServeQueue();
  AstroWCycleCount = style.WaveletCycles;
  MetricSettings = style.Metric;
  MetricIndex = ComboBox4->currentIndex();
  if (MetricIndex == pendrel::kOtherMetric && Dynamic != nullptr)
    Metric.BuildSeries(MetricSettings, *Dynamic);
  SpinEdit8->setValue(style.CriticalPeriodTicks);
  ComboBox8->setCurrentIndex(std::clamp(style.WaveForm, 0, ComboBox8->count() - 1));
  ComboBox9->setCurrentIndex(std::clamp(style.WaveFormBorders, 0, ComboBox9->count() - 1));
  SpinEditBestXCycles->setValue(style.StrongestCycles);
}

void RUR_S29N1::SpeedButton4Click() {
  // WriteOptions stores PriceIndex, not the frame's controls, so the frame's present choice is
  // copied into it first.
  Frame_Stock_Index1->SaveIndex(PriceIndex);
  const std::string ini = pendrel::ProgramFilePath("Ini");
  WriteOptions(ini + kFullOptionsFile);
  WriteCalcOptions(ini + kCalcOptionsFile);
}

void RUR_S29N1::SaveasPDComponent1Click() {
  const std::optional<std::string> chosen =
      pendrel::platform::SaveFileDialog("Save PD Component", pendrel::ProgramFilePath("Solutions"),
                                        "PD Component (Spectrum) (*.in3)");
  if (!chosen) return;
  // The component always lands in the Solutions folder, whatever folder the
  // dialog was in.
  std::string name = *chosen;
  // Keeps what follows the last separator of either kind: "D:\x\trend.txt" becomes "trend.txt" and
  // is stored as "trend.in3". Without a separator, npos + 1 wraps to 0 and the whole name stays.
  std::replace(name.begin(), name.end(), '\\', '/');
  name = name.substr(name.find_last_of('/') + 1);
  if (name.empty()) return;
  const std::string folder = pendrel::ProgramFilePath("Solutions");
  WriteOptions(pendrel::ChangeFileExt(folder + name, ".in3"));
}

// Recalculates at the user's or a script's request. The results of the last run are dropped first,
// since they belong to the old settings. Both panels are disabled meanwhile because the
// calculation serves the queue and a control changed halfway would mix two sets of options; they
// must be enabled again on each way out.
void RUR_S29N1::SpeedButton2Click() {
  if (Updating || Calculating) return;
  const int tab = PageControl1->currentIndex();
  Panel10->setEnabled(false);
  Panel14->setEnabled(false);
  pendrel::CycleBoxList().clear();
  CycleModel.Clear();
  CycleModelPeriods.Clear();
  AstroEvents.Clear();
  AstroTerms.clear();
  CalculateSpectrum();
  RepaintPeriodogram();
  PaintBox1->update();
  Panel10->setEnabled(true);
  Panel14->setEnabled(true);
  PageControl1->setCurrentIndex(tab);
}

// Starts with a line break because CalculateSpectrum appends it to the line on the basic interval
// in the progress window.
std::string RUR_S29N1::ModelDescription() const {
  std::string caption;
  pendrel::IndicatorCaption(PriceIndex, caption);
  std::string text = "\r\n Target: " + caption;
  text += "\r\n" + std::to_string(SpinEdit3->value()) +
          " overtones, min=" + std::to_string(SpinEdit7->value());
  if (ComboBox8->currentIndex() != 0 || ComboBox9->currentIndex() != 0)
    text += "\r\nWave Form:" + pendrel::platform::FromQt(ComboBox8->currentText()) +
            " Borders:" + pendrel::platform::FromQt(ComboBox9->currentText()) +
            " Best:" + pendrel::platform::FromQt(SpinEditBestXCycles->text());
  return text;
}

// Fills SeriesArray with the target, either one value a bar or one a table slot. Entries without a
// value hold kMissing. The frame's choice is saved first, so the indicator is the one on the
// screen.
void RUR_S29N1::BuildTargetSeries() {
  Frame_Stock_Index1->SaveIndex(PriceIndex);
  if (Dynamic == nullptr || !SeriesArray) return;
  pendrel::TTime_Set& history = Dynamic->History();
  const std::int32_t bars = history.BarCount();
  pendrel::TTempArray values(std::max(bars, 1));
  values.Fill(pendrel::kMissing);
  history.ComputeIndicator(PriceIndex, &values);
  pendrel::TTempArray& series = *SeriesArray;
  series.Fill(pendrel::kMissing);
  // By price bars the index is the bar number, so values are copied across unchanged. The other
  // metrics take the slot layout below.
  if (ComboBox4->currentIndex() == 1) {
    for (std::int32_t b = 1; b <= bars && b < static_cast<std::int32_t>(series.Values.size()); ++b)
      series[b] = values[b];
    return;
  }
  // Slot by slot: each slot holds the value of the last bar at or before its
  // moment, nothing before the first bar.
  std::int32_t bar = 0;
  const std::int32_t table_slots = Dynamic->Positions();
  for (std::int32_t s = 1; s <= table_slots && s < static_cast<std::int32_t>(series.Values.size());
       ++s) {
    const double moment = Dynamic->TimeOfBar(s);
    while (bar < bars && history.Bar(bar + 1)->Moment <= moment + 1e-12) ++bar;
    series[s] = bar >= 1 ? values[bar] : pendrel::kMissing;
  }
}

// Labels the parts of a split analysis with their dates. There are none unless splitting is on,
// all points are used and the metric is time on a history that is not intraday.
void RUR_S29N1::MakeSplitLabels(std::int32_t n) {
  SplitLabels.clear();
  if (!DoSplit || MultiFrameMode != pendrel::kAllPointsMode || MetricIndex != 0 ||
      Dynamic == nullptr || Dynamic->History().IsIntraday())
    return;
  const std::int32_t splits = std::clamp(SpinEdit10->value(), 2, pendrel::kMaxSplits);
  // Each interval by the table_slots of its first and last item.
  const auto date = [&](std::int32_t k) {
    // Spreads the borders evenly over items 0 to n - 1: 101 items in 2 parts give borders 0, 50
    // and 100. Neighbouring parts share a border, so the first label ends with the date the second
    // begins with.
    const std::int32_t item =
        static_cast<std::int32_t>(std::nearbyint(static_cast<double>(k) / splits * (n - 1)));
    std::string text;
    pendrel::DateTimeText(4, text, Dynamic->TimeOfBar(SeriesFirst + item));
    return text;
  };
  for (std::int32_t k = 0; k < splits; ++k) SplitLabels.push_back(date(k) + "  " + date(k + 1));
}

// Copies the controls and the series range into Calc's settings. SetSeriesRange has to run before
// it, or the range of the last calculation would be passed on.
void RUR_S29N1::GatherSettings() {
  pendrel::TPeriodogramSettings& s = Calc.Settings;
  const double bar = BarLength();
  s.Quality = SpinEdit5->value();
  // A combo box with nothing chosen gives -1, taken here as the first algorithm.
  s.Method = std::max(ComboBox1->currentIndex(), 0);
  s.MultiFrameMode = MultiFrameMode;
  s.Cycles = NumInp3->Value();
  s.DoSplit = DoSplit;
  s.Splits = SpinEdit10->value();
  s.Fit = CheckBox5->isChecked();
  s.TrackPosition = TrackBar1->value();
  s.TargetSmoothing = SpinEdit2->value();
  s.PeriodogramSmoothing = SpinEdit4->value();
  s.SmoothingWindow = NumInp2->Value();
  s.WindowFunction = ComboBox3->currentIndex();
  s.SeriesStartX = SeriesStartX;
  s.SeriesEndX = SeriesEndX;
  // The settings live on between calculations, so the function of an earlier run in another metric
  // has to be removed.
  s.OtherMetricSpectrum = nullptr;
  if (MetricIndex == pendrel::kOtherMetric && SeriesArray) {
    // The target by table rows, laid out once for the whole grid.
    auto series = std::make_shared<pendrel::TQoraDoubleList>();
    for (double v : SeriesArray->Values) series->Add(v);
    // Copies of the function share one series through the shared pointer. It also holds `this`, so
    // it may be called only while the window exists.
    s.OtherMetricSpectrum = [this, series](double period) {
      return OtherMetricSpectrumOf(*series, period);
    };
  }
  // Unit and critical period must match the scale of the periods: bars in the price-bar metric,
  // centuries otherwise. A critical period of 600 stays 600 in the first case and becomes 600 bar
  // lengths in the second.
  if (MetricIndex == 1) {
    s.Unit = 1;
    s.CriticalPeriod = SpinEdit8->value();
  } else {
    s.Unit = ItemSpan();
    s.CriticalPeriod = SpinEdit8->value() * bar;
  }
}

// Notes the ends of the analysed series twice: X in the units of the calculation, Time as moments.
// For bars 200 to 900, X is 200 and 900 and Time holds the moments of those bars. It uses Dynamic
// without a test, so the caller must have a table.
void RUR_S29N1::SetSeriesRange(std::int32_t first, std::int32_t last) {
  if (MetricIndex == 1) {
    const pendrel::TTime_Set& history = Dynamic->History();
    // Keeps the lookup within bars 1 to BarCount; X keeps the number as given.
    const auto clamp_bar = [&](std::int32_t b) {
      return std::clamp(b, 1, std::max(history.BarCount(), 1));
    };
    SeriesStartX = first;
    SeriesEndX = last;
    SeriesStartTime = history.Bar(clamp_bar(first))->Moment;
    SeriesEndTime = history.Bar(clamp_bar(last))->Moment;
  } else {
    SeriesStartX = SeriesStartTime = Dynamic->TimeOfBar(first);
    SeriesEndX = SeriesEndTime = Dynamic->TimeOfBar(last);
  }
}

// Collects the astronomical cycles that fall in the period frame, from the ticked harmonics and
// the Geo and Helio choice. PeriodMin and PeriodMax must already be in the metric's units, so
// UpdatePeriodFrame comes first.
void RUR_S29N1::CollectPointCycles() {
  pendrel::TPointCycleChoice choice;
  choice.Geo = CheckListBox1->Checked(0);
  choice.Helio = CheckListBox1->Checked(1);
  for (int h = 1; h <= 16; ++h)
    choice.Harmonics[static_cast<std::size_t>(h)] = CheckListBox2->Checked(h - 1);
  const double bar = BarLength();
  const bool in_bars = MetricIndex == 1 && bar > 0;
  pendrel::CollectPointCycles(
      PointCycles, choice, PeriodMin(), PeriodMax(),
      [&](std::int32_t a, std::int32_t b, std::int32_t kind) {
        // A period that is kMissing is passed on undivided, so that it stays recognisable as
        // missing.
        const double period = pendrel::PairCyclePeriod(a, b, kind);
        // The frame of a price-bar periodogram is in bars.
        return in_bars && period < pendrel::kMissing ? period / bar : period;
      },
      [](std::int32_t a) { return pendrel::ObjectGlyphs()[static_cast<std::size_t>(a)]; });
}

// Runs one calculation from the controls to the finished cycle list. It does nothing while
// Updating is set or when there are no bars. A shortest period above the longest ends it after the
// old spectrum has been cleared, which leaves an empty periodogram.
void RUR_S29N1::CalculateSpectrum() {
  if (Updating) return;
  LooseRuleUsed = false;
  MetricIndex = ComboBox4->currentIndex();
  if (Dynamic == nullptr || Dynamic->History().BarCount() == 0) return;

  UpdatePeriodFrame();
  DoSplit = CheckBox1->isChecked();
  Calc.Settings.Quality = SpinEdit5->value();
  Calc.Spectrum.Clear();
  Calc.ResetLists();
  if (PeriodMin() > PeriodMax()) return;

  // Raised before the queue is first served, so that a close, a target notice or another press of
  // the button that arrives from here on is held back.
  Calculating = true;
  ViewFirst = 0;
  ViewLast = Calc.Settings.Quality - 1;
  ServeQueue();
  MultiFrameMode = ComboBox2->currentIndex();
  LastBars = MultiFrameMode == pendrel::kLastBarsMode ? LongEditMask1->Value() : -1;
  // The queue was served since the first call, and an edit handled there may have changed the
  // period fields.
  UpdatePeriodFrame();
  Calc.SeriesSpectrum.Clear();
  Calc.SeriesCopy.Clear();
  WCycleSpectrum.Clear();
  WCyclePeriods.Clear();

  pendrel::TTime_Set& history = Dynamic->History();
  const std::int32_t bars = history.BarCount();
  const std::int32_t lbc_bar = Profile != nullptr ? Profile->LbcBarIndex() : bars;
  const auto clamp_bar = [&](std::int32_t b) { return std::clamp(b, 1, std::max(bars, 1)); };
  // By time the range is in table rows, so bar numbers are turned into moments and then into rows.
  if (MetricIndex == 0) {
    SeriesFirst = 1;
    SeriesLast = Profile != nullptr ? Profile->LbcTableBar() : Dynamic->Positions();
    if (LastBars != -1)
      SeriesFirst = Dynamic->BarOfTimeClamped(history.Bar(clamp_bar(lbc_bar - LastBars))->Moment);
    if (MaxPriceBars != -1)
      SeriesFirst = std::max(
          SeriesFirst,
          Dynamic->BarOfTimeClamped(history.Bar(clamp_bar(lbc_bar - MaxPriceBars))->Moment));
  } else if (MetricIndex == 1) {
    SeriesFirst = 1;
    SeriesLast = clamp_bar(lbc_bar);
    // Of two limits the later start wins: with the LBC at bar 5000, 1000 last bars start at 4000,
    // and a maximum of 500 bars moves that to 4500. With the LBC at bar 300 the first would give
    // -700 and is clamped to 1.
    if (LastBars != -1) SeriesFirst = clamp_bar(lbc_bar - LastBars);
    if (MaxPriceBars != -1) SeriesFirst = std::max(SeriesFirst, clamp_bar(lbc_bar - MaxPriceBars));
  }

  // CalcCount rises at the end of a run, so 0 marks the first one. That one reports in the
  // program's progress window, later ones in the window's gauge.
  const bool first = CalcCount == 0;
  if (first) {
    std::string second;
    if (MultiFrameMode == pendrel::kAllPointsMode) {
      second = "Use all price bars";
    } else if (MultiFrameMode == pendrel::kDependingOnPeriodMode) {
      char cycles[32];
      std::snprintf(cycles, sizeof cycles, "%5.1f", NumInp3->Value());
      second = std::string("Use ") + cycles + " cycles before LBC";
    } else {
      second = "Use " + std::to_string(LongEditMask1->Value()) + " price bars before LBC";
    }
    pendrel::ShowProgress("Calculate Spectrum ...", second + ModelDescription(), false);
  } else {
    Gauge1->setValue(0);
    Gauge1->show();
  }

  SetSeriesRange(SeriesFirst, SeriesLast);
  ServeQueue();
  BuildTargetSeries();
  // The range may reach past the array, so the last item is limited to its final index.
  const std::int32_t last_item =
      std::min<std::int32_t>(SeriesLast, static_cast<std::int32_t>(SeriesArray->Values.size()) - 1);
  for (std::int32_t i = std::max(SeriesFirst, 0); i <= last_item; ++i) {
    Calc.SeriesSpectrum.Add((*SeriesArray)[i]);
    Calc.SeriesCopy.Add((*SeriesArray)[i]);
  }
  MakeSplitLabels(Calc.SeriesSpectrum.Count());

  // Comes after the range and the series are set, because it copies SeriesStartX, SeriesEndX and,
  // for another metric, the values of SeriesArray.
  GatherSettings();
  WindowProgress progress(Gauge1, first);
  Calc.Calculate(&progress);
  ComputeBackground();
  if (first)
    pendrel::CreateProgressWindow();
  else
    Gauge1->hide();
  // Texts and events of the last run belong to another spectrum and go before the lists are
  // rebuilt.
  CycleTexts.clear();
  CycleEventsPhase0.Clear();
  CycleEventsPhase90.Clear();
  CollectPointCycles();
  RefreshCycleList();
  ++CalcCount;
  Calculating = false;
  pendrel::CycleBoxList().clear();
  RebuildCycleBox();
  // A kModelsInvalidMessage that came during the run was just noted; the window is released now
  // that nothing here uses it any more.
  if (close_pending_) Release();
}

namespace pendrel {

// Returns a reference, so callers can set it as well as read it. It is null when no window has
// been handed over or the last one is gone.
QPointer<RUR_S29N1>& SpectrumAnalyzer() {
  static QPointer<RUR_S29N1> window;
  return window;
}

// The window has no parent and frees itself when it closes, so the caller does not delete it.
RUR_S29N1* OpenSpectrumAnalyzer(const QFont& font, TFindDynamic* table,
                                TPredictorProfile* profile) {
  auto* window = new RUR_S29N1;
  TWindowHandOver hand_over;
  hand_over.Font = font;
  hand_over.Links.BarTable = table;
  hand_over.Links.Profile = profile;
  window->TakeHandOver(hand_over);
  window->show();
  return window;
}

// Runs the window unattended and appends its cycles to `cycles`, leaving what is there. Returns
// false if no calculation was finished, for example on a table without bars.
bool RunSpectrumForBackTesting(TFindDynamic& table, TPredictorProfile* profile, TEvList& cycles,
                               bool preview) {
  CycleBoxEvents().Clear();
  // Showing the window and the preview message both serve events that may free it, so the pointer
  // is tested again after each. The fields are set directly instead of by TakeHandOver, which
  // leaves SpectrumAnalyzer() as it was.
  QPointer<RUR_S29N1> w = new RUR_S29N1;
  w->Dynamic = &table;
  w->Profile = profile;
  w->BitBtn8->hide();
  w->BitBtn9->hide();
  // The style decides the options: the saved defaults would override it.
  w->LoadFullOptions = false;
  w->AutoExtract = true;
  // Needs Dynamic, from which another metric's series is built, and has to come before show(),
  // which calculates.
  w->ApplySolutionStyle();
  QCoreApplication::processEvents();
  // Showing computes the periodogram and extracts its cycles.
  w->show();
  QCoreApplication::processEvents();
  if (w == nullptr) return false;
  const bool ran = w->CalcCount > 0;
  if (ran && preview) platform::ShowMessage(kBackTestingPreview);
  if (w == nullptr) return false;
  if (ran) cycles.AppendFrom(CycleBoxEvents());
  w->Release();
  return ran;
}

// Lets the user choose cycles in a modal run. TakeHandOver is not called, so OK and Cancel stay
// visible. Events are appended on OK alone; any other end leaves `events` unchanged.
bool ExtractSpectrumCyclesForNN(TFindDynamic* table, TPredictorProfile* profile, TEvList& events) {
  if (table == nullptr) return false;
  CycleBoxEvents().Clear();
  QPointer<RUR_S29N1> w = new RUR_S29N1;
  w->Dynamic = table;
  w->Profile = profile;
  const bool ok = platform::ExecModal(*w) == platform::mrOk;
  // Closing the window may already have released or freed it, so both are tested before it is
  // released here.
  if (w != nullptr && !w->Released()) w->Release();
  if (ok) events.AppendFrom(CycleBoxEvents());
  return ok;
}

// Turns a name from a script into a path below "Solutions", or into an empty string if it would
// lead out of that folder. It goes by the text alone and does not look whether the file exists.
std::string SolutionsFilePath(const std::string& name) {
  std::string relative = name;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  // Absolute names, drive letters and a leading "~" name places outside.
  if (relative.empty() || relative.front() == '/' || relative.front() == '~' ||
      (relative.size() > 1 && relative[1] == ':'))
    return {};
  // Counts how deep the path is below the folder after each part. "a/../b" goes 1, 0, 1 and
  // passes; "a/../../b" goes 1, 0, -1 and is refused, even though later parts might lead back in.
  int depth = 0;
  std::size_t start = 0;
  while (start <= relative.size()) {
    const std::size_t end = std::min(relative.find('/', start), relative.size());
    const std::string part = relative.substr(start, end - start);
    if (part == "..") {
      if (--depth < 0) return {};
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    start = end + 1;
  }
  return ProgramFilePath("Solutions") + relative;
}

namespace {

// Refuses infinities and NaN as well as text that is not a number, and leaves `value` unchanged
// when it returns false.
bool ParseNumber(const std::string& text, double& value) {
  double v = 0;
  if (!StrToFloatPair(text, v) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// The file of a script command inside "Solutions", or a message and none.
std::string ScriptFile(const std::string& command, const std::string& argument) {
  const std::string path = SolutionsFilePath(argument);
  if (path.empty())
    platform::ShowMessage(command + ": the file \"" + argument +
                          "\" does not lie in the Solutions folder; nothing was read.");
  return path;
}

}  // namespace

// Returns true if the command is one of this window's, even when no window is open or the argument
// is refused; false tells the caller that the command is not known here.
bool RunSpectrumScriptCommand(const std::string& command, const std::string& argument,
                              const TSpectrumScriptContext& context) {
  RUR_S29N1* window = SpectrumAnalyzer().data();
  if (command == "RUN_SPECTRUM") {
    // The script drives the window: it shows without calculating until
    // "SPECTRUM_EXTRACT_CYCLES", and the user cannot close it meanwhile.
    auto* w = new RUR_S29N1;
    TWindowHandOver hand_over;
    hand_over.Font = context.Font;
    hand_over.Links.BarTable = context.Table;
    hand_over.Links.Profile = context.Profile;
    // Makes TakeHandOver set Updating, which stops the calculation in FormShow.
    hand_over.FromControl = false;
    w->TakeHandOver(hand_over);
    // The flags are changed before show(), since changing them on a visible window would hide it.
    w->setWindowFlags(
        w->windowFlags() &
        ~(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    w->show();
    return true;
  }
  const bool known = command == "SPECTRUM_LOAD_INI" || command == "SPECTRUM_LOAD_TARGET" ||
                     command == "SPECTRUM_SET_LAST_CYCLES" ||
                     command == "SPECTRUM_SET_MAXPRICEBARS" ||
                     command == "SPECTRUM_GET_PD_OPTIONS" || command == "SPECTRUM_EXTRACT_CYCLES" ||
                     command == "SPECTRUM_CLOSE";
  if (!known) return false;
  if (window == nullptr) return true;
  if (command == "SPECTRUM_LOAD_INI") {
    const std::string path = ScriptFile(command, argument);
    if (!path.empty()) window->ReadOptions(path);
  } else if (command == "SPECTRUM_LOAD_TARGET") {
    const std::string path = ScriptFile(command, argument);
    if (!path.empty()) window->LoadTarget(path);
  } else if (command == "SPECTRUM_SET_LAST_CYCLES") {
    double x = 0;
    if (ParseNumber(argument, x)) window->SetCyclesBeforeLbc(x);
  } else if (command == "SPECTRUM_SET_MAXPRICEBARS") {
    double x = 0;
    // Takes whole numbers that fit 32 bits, as 2e9 lies below 2'147'483'647, and refuses -1, which
    // LastBars uses for no limit. The number goes to the "Last %x Bars" field, and RecalcMaxPeriod
    // is called by hand because setting the box from code emits no `activated`.
    if (ParseNumber(argument, x) && x == std::trunc(x) && std::fabs(x) <= 2e9 && x != -1) {
      window->ComboBox2->setCurrentIndex(2);
      window->LongEditMask1->SetValue(static_cast<std::int32_t>(x));
      window->RecalcMaxPeriod();
    }
  } else if (command == "SPECTRUM_GET_PD_OPTIONS") {
    // A step-by-step run leaves the options to the user.
    if (!context.StepByStep) window->ApplySolutionStyle();
  } else if (command == "SPECTRUM_EXTRACT_CYCLES") {
    // SpeedButton2Click returns at once while Updating is set, so it is lowered first. The
    // extraction then works on the fresh spectrum; the astronomical cycles come last, if a style
    // has set their number.
    window->Updating = false;
    window->SpeedButton2Click();
    window->BitBtn1Click();
    window->BitBtn7Click();
    if (window->AstroWCycleCount != 0) window->ExtractAstroCycles(window->AstroWCycleCount);
  } else if (command == "SPECTRUM_CLOSE") {
    window->Release();
    // Emptied at once, so that the next script command finds no window even if the object is freed
    // later.
    SpectrumAnalyzer() = nullptr;
  }
  return true;
}

}  // namespace pendrel
