/*
 * Builds a series of charts of one chosen kind over the bar table, scores the bars with a weighted
 * event model and draws the scores over the price. TakeHandOver supplies the table, the first show
 * creates History and loads the default model, and BuildModel then fills the charts, the date list
 * and the scores. Painting, the lists and the mouse handlers read from that one History, which the
 * separate chart view also points to while it is open. Building and scoring run the event loop for
 * their progress picture, so busy_ keeps other commands and closing out until they end.
 */
#include "astrology/ui/cycles/cycle_analyzer_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "astrology/cycles/cycle_history.h"
#include "astrology/cycles/cycle_model_file.h"
#include "astrology/ui/cycles/cycle_chart_view.h"
#include "astrology/ui/cycles/cycle_model_dialog.h"
#include "events/models/event_models.h"
#include "events/names/event_display_names.h"
#include "events/ui/event_model_windows.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/picture_paint_box.h"
#include "foundation/ui/progress_windows.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "platform/window_placement.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/main_chart_cursor.h"
#include "shell/notifications.h"

using namespace pendrel;
using pendrel::platform::ToQt;

namespace {

constexpr char kOpenFilter[] = "    Cycle Model (*.CYC)";
constexpr char kSaveFilter[] = "Cycle Model (*.CYC)";
// The value the event-model reader gives an item's orb kernel.
constexpr double kClipboardKernelParam = 2.7;
// A drag shorter than this (pixels) is a click.
constexpr int kSelectionDrag = 5;
constexpr int kColourSteps = 27;
// The colours are 0x00BBGGRR, with red in the low byte: kRed is 0x0000FF and kBlue 0xFF0000. kGold
// is therefore red 0xF1, green 0xD1 and no blue.
constexpr std::uint32_t kGold = 0x00D1F1;
constexpr std::uint32_t kLime = 0x00FF00;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kBlack = 0x000000;

// The position of a text is its chart kind: the combo box row goes to BuildCycleHistory as it is.
// CycleAnalyzerKindTexts keeps the same order and replaces these captions in FormShow, so a new
// kind must go into both at the same place.
const char* const kEnglishKinds[kCycleChartKinds] = {
    "We are analyzing the charts for sun rise",
    "We are analyzing the charts for new moon",
    "We are analyzing the charts for new or full moon",
    "We are analyzing the charts for moon phases",
    "We are analyzing the charts for phase lunar",
    "We are analyzing the charts for solar return",
    "We are analyzing the charts for the sun ingr. in cardinal signs",
    "We are analyzing the charts for the sun ingr. in any signs",
    "We are analyzing the charts for moon rise",
};

// FormShow appends the default model's file name to this result directly and adds no separator of
// its own.
std::string ModelFolder() {
  return ProgramFilePath(kCycleModelFolder);
}

// Fifteen digits hide the rounding of binary sums: 0.1 + 0.2 is shown as 0.3.
std::string General(double x) {
  // The system's general number form: up to 15 significant digits.
  return StrFormat("%.15g", x);
}

using pendrel::NewNamedButton;

// A red splitter handle.
void PaintHandleRed(QSplitter* splitter) {
  splitter->setStyleSheet("QSplitter::handle { background-color: red; }");
  splitter->setHandleWidth(3);
}

// The small progress picture of a build or a scoring; the event loop runs
// at each new percentage.
class TAnalyzerProgress : public TCycleProgress {
 public:
  void Show() override { ProgressPicture()->ShowProgressPicture(0); }
  // Running the event loop here lets clicks, timer ticks and a close request arrive in the middle
  // of a build. The busy_ tests in TCIR_WW exist for that case.
  void Set(int percent) override {
    ProgressPicture()->ShowProgressPicture(static_cast<std::uint8_t>(percent));
    ProcessPendingMessages();
  }
  void Hide() override { ProgressPicture()->hide(); }
};

}  // namespace

namespace pendrel {

// FormShow indexes this array up to kCycleChartKinds, so its size has to keep up with that
// constant. The texts are converted once, on the first call.
const std::array<std::string, 9>& CycleAnalyzerKindTexts() {
  static const std::array<std::string, 9> texts = {
      platform::Cp1251(u8"Анализируем карты на момент восхода Солнца"),
      platform::Cp1251(u8"Анализируем карты новолуния"),
      platform::Cp1251(u8"Анализируем карты новолуния или полнолуния"),
      platform::Cp1251(u8"Анализируем карты фаз Луны"),
      platform::Cp1251(u8"Анализируем карты фазового лунара"),
      platform::Cp1251(u8"Анализируем карты возвращения Солнца"),
      platform::Cp1251(u8"Анализируем карты вхождения Солнца в кардинальные знаки"),
      platform::Cp1251(u8"Анализируем карты вхождения Солнца в любые знаки"),
      platform::Cp1251(u8"Анализируем карты восхода Луны"),
  };
  return texts;
}

}  // namespace pendrel

// Asks for the chart kind of a new model. The combo box is empty at first; BitBtn1Click fills it
// and reads the chosen row back after OK.
TCIR_ChW::TCIR_ChW(QWidget* parent) : TAjustXYForm(parent, Qt::Dialog) {
  setObjectName("CIR_ChW");
  setWindowTitle("Dornavel Model");
  auto* layout = new QVBoxLayout(this);
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  layout->addWidget(ComboBox1);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = NewNamedButton(this, "BitBtn1", "OK");
  BitBtn2 = NewNamedButton(this, "BitBtn2", "Cancel");
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  layout->addLayout(buttons);
  resize(544, 115);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FinishModal(*this, platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FinishModal(*this, platform::mrCancel); });
}

// Puts the start buttons above a work area that stays hidden until a model is built or opened. The
// timer comes last because its handler uses BitBtn7 and ComboBox1; until History exists a tick
// just keeps BitBtn7 disabled.
TCIR_WW::TCIR_WW(QWidget* parent) : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("CIR_WW");
  setWindowTitle("Dornavel & Pellisar Analyzer");
  // Closing destroys the window and its History with it, which is why closeEvent and the
  // destructor detach the chart view.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(BuildTopBar());
  Panel2 = BuildWorkArea();
  layout->addWidget(Panel2, 1);
  layout->addStretch(0);
  Panel2->hide();
  Timer1 = new platform::TTimer(this);
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
  resize(632, 455);
}

// The chart view can outlive this window, so its pointer to the dying History is cleared. The
// comparison leaves it alone when it points to another window's history. History itself is still
// alive here, as members are destroyed after this body.
TCIR_WW::~TCIR_WW() {
  if (TCIR_Chart* view = ChartView(); view != nullptr && view->History == History.get())
    view->History = nullptr;
}

// Label1, ComboBox1 and the rebuild button start hidden; ShowWorkArea swaps them with the two
// start buttons.
QWidget* TCIR_WW::BuildTopBar() {
  auto* bar = new QWidget(this);
  // The bar keeps its height at the top while the work area is hidden.
  bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  Label1 = Named(new QLabel("Chart Type", bar), "Label1");
  ComboBox1 = Named(new QComboBox(bar), "ComboBox1");
  for (const char* text : kEnglishKinds) ComboBox1->addItem(text);
  BitBtn1 = NewNamedButton(bar, "BitBtn1", "Create New Model");
  BitBtn6 = NewNamedButton(bar, "BitBtn6", "Open Model");
  BitBtn7 = Named(new QToolButton(bar), "BitBtn7");
  BitBtn7->setText("\u21BB");  // the rebuild picture
  BitBtn7->setToolTip("Rebuild");
  row->addWidget(Label1);
  row->addWidget(ComboBox1, 1);
  row->addWidget(BitBtn1);
  row->addWidget(BitBtn6);
  row->addStretch(0);
  row->addWidget(BitBtn7);
  Label1->hide();
  ComboBox1->hide();
  BitBtn7->hide();
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn7, &QToolButton::clicked, this, [this] { BitBtn7Click(); });
  return bar;
}

QSplitter* TCIR_WW::BuildWorkArea() {
  auto* area = Named(new QSplitter(Qt::Horizontal, this), "Panel2");
  PaintHandleRed(area);
  area->addWidget(BuildPicturePanel());
  area->addWidget(BuildSidePanel());
  // Extra width goes to the picture, and the side panel keeps its size. The start sizes split the
  // window's 632 pixels into 454 and 178.
  area->setStretchFactor(0, 1);
  area->setStretchFactor(1, 0);
  area->setSizes({632 - 178, 178});
  return area;
}

QWidget* TCIR_WW::BuildSidePanel() {
  Panel3 = Named(new QFrame(this), "Panel3");
  auto* column = new QVBoxLayout(Panel3);
  column->setContentsMargins(0, 0, 0, 0);
  Label2 = Named(new QLabel("Cycle Charts", Panel3), "Label2");
  column->addWidget(Label2);
  Splitter2 = Named(new QSplitter(Qt::Vertical, Panel3), "Splitter2");
  PaintHandleRed(Splitter2);
  ListBox1 = Named(new QListWidget(Splitter2), "ListBox1");
  ListBox2 = Named(new QListWidget(Splitter2), "ListBox2");
  QFont glyphs(platform::kGlyphFontName);
  glyphs.setPixelSize(12);
  ListBox2->setFont(glyphs);
  column->addWidget(Splitter2, 1);
  auto* strip = new QHBoxLayout;
  CheckBox1 = Named(new QCheckBox("View", Panel3), "CheckBox1");
  // Checked before the signal is connected, so CheckBox1Click does not run during construction.
  CheckBox1->setChecked(true);
  BitBtn5 = NewNamedButton(Panel3, "BitBtn5", "Chart");
  // Narrower than the style's least push button, so that the three fit
  // the side panel.
  BitBtn5->setMinimumWidth(40);
  CheckBox2 = Named(new QCheckBox("Colored", Panel3), "CheckBox2");
  strip->addWidget(CheckBox1);
  strip->addWidget(BitBtn5);
  strip->addWidget(CheckBox2);
  column->addLayout(strip);
  Panel3->setMinimumWidth(120);
  // itemClicked comes from the user's clicks alone. PaintBox1MouseUp can therefore set the current
  // row without starting ListBox1Click.
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { PaintBox1->Invalidate(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  return Panel3;
}

QWidget* TCIR_WW::BuildPicturePanel() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  Label3 = Named(new QLabel("....", panel), "Label3");
  column->addWidget(Label3);
  PaintBox1 = new TPicturePaintBox(panel);
  PaintBox1->setObjectName("PaintBox1");
  // Moves have to arrive without a button held, since the date label and the main chart cursor
  // follow the bare pointer.
  PaintBox1->setMouseTracking(true);
  PaintBox1->OnPaint = [this](platform::TCanvas& canvas, const TRect& rect) {
    DrawAnalysis(canvas, rect);
  };
  PaintBox1->OnMouseDown = [this](Qt::MouseButton, int x, int y) { PaintBox1MouseDown(x, y); };
  PaintBox1->OnMouseMove = [this](Qt::MouseButton, int x, int y) { PaintBox1MouseMove(x, y); };
  PaintBox1->OnMouseUp = [this](Qt::MouseButton, int x, int y) { PaintBox1MouseUp(x, y); };
  column->addWidget(PaintBox1, 1);
  auto* strip = new QHBoxLayout;
  BitBtn3 = NewNamedButton(panel, "BitBtn3", "Edit Model");
  BitBtn4 = NewNamedButton(panel, "BitBtn4", "Save  Model");
  BitBtn8 = NewNamedButton(panel, "BitBtn8", "Cl->");
  BitBtn8->setToolTip("To Clibboard");
  BitBtn2 = NewNamedButton(panel, "BitBtn2", "Open Model");
  SpeedButton1 = Named(new QToolButton(panel), "SpeedButton1");
  SpeedButton1->setText("\u25C0");  // brings the side panel back
  SpeedButton1->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn3, BitBtn4, BitBtn8, BitBtn2})
    strip->addWidget(w);
  strip->addStretch(1);
  strip->addWidget(SpeedButton1);
  column->addLayout(strip);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  return panel;
}

// Has to run before the window is shown: FormShow builds History on this table, and without it no
// History is made and the model commands return at once.
void TCIR_WW::TakeHandOver(const TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  FindDynamic = hand_over.Links.BarTable;
}

void TCIR_WW::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  // A window can be shown more than once. The test keeps a later show from replacing the model and
  // its charts with the defaults.
  if (!History) FormShow();
}

// Puts in the Russian captions, resets the mouse state and the chosen kind, and loads the default
// model. No charts are built yet; that waits for BuildModel.
void TCIR_WW::FormShow() {
  Label1->setText(ToQt(platform::Cp1251(u8"Тип карты")));
  BitBtn1->setText(ToQt(platform::Cp1251(u8"Создаем новую модель")));
  const QString open = ToQt(platform::Cp1251(u8"Открыть модель"));
  BitBtn6->setText(open);
  BitBtn2->setText(open);
  Label2->setText(ToQt(platform::Cp1251(u8"Цикловые карты")));
  CheckBox1->setText(ToQt(platform::Cp1251(u8"Вид")));
  BitBtn5->setText(ToQt(platform::Cp1251(u8"Карты")));
  BitBtn3->setText(ToQt(platform::Cp1251(u8"Редакция модели")));
  BitBtn4->setText(ToQt(platform::Cp1251(u8"Сохр. модель")));
  for (int k = 0; k < kCycleChartKinds; ++k)
    ComboBox1->setItemText(k, ToQt(CycleAnalyzerKindTexts()[static_cast<std::size_t>(k)]));
  X0 = kNoPress;
  // Row 1, the new moon charts, is the starting choice.
  ComboBox1->setCurrentIndex(1);
  Panel2->hide();
  if (FindDynamic == nullptr) return;
  // The models folder, so that the open and save dialogs start there.
  std::error_code error;
  // The error_code form does not throw. A failure is passed over, as the folder is just a
  // convenience for the dialogs.
  std::filesystem::create_directories(platform::NativePath(ModelFolder()), error);
  History = std::make_unique<TCir_History>(*FindDynamic);
  History->LoadFromFile(ModelFolder() + kDefaultCycleModel);
  PaintBox1->Invalidate();
}

void TCIR_WW::closeEvent(QCloseEvent* event) {
  // Closing would delete the window and History while BuildModel or Rescore is still working on
  // them further up the stack.
  if (busy_) {
    event->ignore();
    return;
  }
  // The view is detached first and closed second, so it no longer refers to this History whatever
  // its closing sets off.
  if (TCIR_Chart* view = ChartView()) {
    if (view->History == History.get()) view->History = nullptr;
    if (view->isVisible()) view->close();
  }
  TAjustXYForm::closeEvent(event);
}

TCIR_Chart* TCIR_WW::ChartView() const {
  return CycleChartView();
}

// Fills History with charts, either of its own stored kind (own_kind, with `kind` then unused) or
// of the given one. The dates go into ListBox1 in the order of the charts, so row i stands for
// chart i, as ShowChartEvents relies on. Scoring comes last because it works on the finished
// charts. Callers repaint afterwards.
void TCIR_WW::BuildModel(int kind, bool own_kind) {
  if (!History || busy_) return;
  // Restores busy_ on every way out, an exception included; a flag left at true would block the
  // window for good.
  const QScopedValueRollback<bool> busy(busy_, true);
  TAnalyzerProgress progress;
  if (own_kind)
    History->Rebuild(ProgramCharts()[0], &progress);
  else
    BuildCycleHistory(*History, kind, ProgramCharts()[0], &progress);
  std::vector<std::string> dates;
  History->FillChartDates(dates);
  ListBox1->clear();
  for (const std::string& date : dates) ListBox1->addItem(ToQt(date));
  // The events listed here belonged to a chart of the previous build.
  ListBox2->clear();
  History->ComputeScores(&progress);
}

// The change is one way: the start buttons go for good, and BitBtn2 below the picture takes over
// opening a model. The rebuild button appears disabled, and Timer1Timer enables it when there is
// something to rebuild.
void TCIR_WW::ShowWorkArea() {
  Panel2->show();
  ComboBox1->show();
  Label1->show();
  ComboBox1->setEnabled(true);
  BitBtn1->setEnabled(false);
  BitBtn1->hide();
  BitBtn6->setEnabled(false);
  BitBtn6->hide();
  BitBtn7->show();
  BitBtn7->setEnabled(false);
}

void TCIR_WW::BitBtn1Click() {
  if (!History || busy_) return;
  TCIR_ChW chooser(this);
  // The rows are copied in order, so the row chosen in the dialog can be used as the kind without
  // translation.
  for (int i = 0; i < ComboBox1->count(); ++i) chooser.ComboBox1->addItem(ComboBox1->itemText(i));
  chooser.ComboBox1->setCurrentIndex(ComboBox1->currentIndex());
  chooser.setFont(font());
  if (platform::ExecModal(chooser) != platform::mrOk) return;
  ComboBox1->setCurrentIndex(chooser.ComboBox1->currentIndex());
  BuildModel(ComboBox1->currentIndex(), false);
  ShowWorkArea();
  PaintBox1->Invalidate();
}

void TCIR_WW::OpenModel() {
  if (!History || busy_) return;
  const std::optional<std::string> file = platform::OpenFileDialog("", ModelFolder(), kOpenFilter);
  if (!file) return;
  History->LoadFromFile(*file);
  // A kind outside the known range selects no row. BitBtn7Click then does nothing until the user
  // picks one.
  ComboBox1->setCurrentIndex(History->Kind >= 0 && History->Kind < kCycleChartKinds ? History->Kind
                                                                                    : -1);
  // The kind now comes from the loaded model, so History rebuilds with its own and the combo box
  // merely shows it.
  BuildModel(History->Kind, true);
  ShowWorkArea();
  PaintBox1->Invalidate();
}

void TCIR_WW::BitBtn6Click() {
  OpenModel();
}

void TCIR_WW::BitBtn2Click() {
  OpenModel();
}

void TCIR_WW::BitBtn7Click() {
  if (!History || busy_ || ComboBox1->currentIndex() < 0) return;
  BuildModel(ComboBox1->currentIndex(), false);
  PaintBox1->Invalidate();
  // Disabled at once and not just at the next timer tick, so that a second click does not repeat
  // the build.
  BitBtn7->setEnabled(false);
}

// Rebuilding is offered while the combo box and the built history disagree. With kind 1 built,
// choosing row 3 enables the button within 300 ms, and going back to row 1 disables it again.
void TCIR_WW::Timer1Timer() {
  BitBtn7->setEnabled(History && !busy_ && ComboBox1->currentIndex() != History->Kind);
}

// Scores the existing charts again after the model was edited; the charts themselves are not
// rebuilt. The inner block ends first, so busy_ is released and the list and picture are refreshed
// from finished scores.
void TCIR_WW::Rescore() {
  if (!History || busy_) return;
  {
    const QScopedValueRollback<bool> busy(busy_, true);
    TAnalyzerProgress progress;
    History->ComputeScores(&progress);
  }
  // The listed weights and their sum are read again, as the edit may have changed them.
  if (ListBox1->currentRow() >= 0) ShowChartEvents(ListBox1->currentRow());
  PaintBox1->Invalidate();
}

void TCIR_WW::BitBtn3Click() {
  if (!History || busy_) return;
  // The dialog works on this window's own History, not on a copy.
  TCIR_EditW dialog(*History, this);
  dialog.setFont(font());
  if (platform::ExecModal(dialog) == platform::mrOk) Rescore();
}

void TCIR_WW::BitBtn4Click() {
  if (!History || busy_) return;
  const std::optional<std::string> file = platform::SaveFileDialog("", ModelFolder(), kSaveFilter);
  if (!file) return;
  // The extension is forced, so a name typed as "moon" or "moon.txt" is saved as "moon.CYC".
  const std::string name = ChangeFileExt(*file, ".CYC");
  if (!History->SaveToFile(name)) platform::ShowFileError(name, platform::FileAccess::Write);
}

void TCIR_WW::BitBtn5Click() {
  TCIR_Chart* view = ChartView();
  if (view == nullptr || !History) return;
  view->setFont(font());
  // The view borrows the pointer; closeEvent and the destructor take it back before History is
  // destroyed.
  view->History = History.get();
  // The view shows the chart chosen in this window's list: it belongs to
  // this window, so a click in the list keeps it above, and it opens beside
  // the window rather than over the list.
  if (!view->isVisible()) {
    const QRect frame = frameGeometry();
    const QScreen* screen = this->screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
    // QRect::right() is the last column inside, hence the + 1. A window at 700 and 632 wide ends
    // at 1331, so the view starts at 1332. If the view is 400 wide it would reach 1732; on a
    // screen 1600 wide it goes to the left side instead, at 700 - 400 = 300.
    QPoint corner(frame.right() + 1, frame.top());
    if (area.isValid() && corner.x() + view->frameGeometry().width() > area.right() + 1)
      corner.setX(frame.left() - view->frameGeometry().width());
    view->move(corner);
  }
  platform::ShowOwned(*view, this);
  view->RefreshChart();
}

// Hands the model's event definitions and weights to the event clipboard and also as text, both
// from the same list. Charts and scores are not included.
void TCIR_WW::BitBtn8Click() {
  if (!History) return;
  TEvList list;
  for (const TCirEvent& event : History->Events)
    list.Add(event.Definition, "", event.Weight, 1e10, 1e10, kClipboardKernelParam);
  CopyToEventsClipboard(list);
  CopyWeightsText(list);
}

// CheckBox1 sits on the panel it hides, so unchecking it would leave no way back. SpeedButton1, on
// the picture side, appears in its place.
void TCIR_WW::CheckBox1Click() {
  Panel3->setVisible(CheckBox1->isChecked());
  SpeedButton1->setVisible(!CheckBox1->isChecked());
}

void TCIR_WW::SpeedButton1Click() {
  // The toggled signal this sends runs CheckBox1Click, which shows the panel and hides this
  // button.
  CheckBox1->setChecked(true);
}

void TCIR_WW::ListBox1Click() {
  const int row = ListBox1->currentRow();
  if (TCIR_Chart* view = ChartView(); view != nullptr && view->isVisible() && row >= 0) {
    // The selection is shared state and must be set before the refresh, which shows the selected
    // chart.
    SelectedCycleChart() = row;
    view->RefreshChart();
  }
  if (row >= 0) ShowChartEvents(row);
}

// Lists the events of one chart with their weights, followed by the sum: weights 1.5 and -0.5 end
// in "SUM 1". An index outside the charts, such as the -1 for "no chart", just empties the list.
void TCIR_WW::ShowChartEvents(int index) {
  ListBox2->clear();
  if (!History || index < 0 || static_cast<std::size_t>(index) >= History->Charts.size()) return;
  double sum = 0;
  for (const TCirEvent& event : History->Charts[static_cast<std::size_t>(index)].Events) {
    ListBox2->addItem(
        ToQt(EventDisplayName(event.Definition, true, "MAXORB") + "  " + General(event.Weight)));
    sum += event.Weight;
  }
  ListBox2->addItem(ToQt("SUM " + General(sum)));
}

// Spreads the table's time span evenly over the width: x = 0 is the first moment, and x = 250 of
// 500 lies halfway. The result is not clamped, so an x beyond the picture gives a moment beyond
// the table. Callers check FindDynamic first.
double TCIR_WW::MomentAtX(int x) const {
  const double first = FindDynamic->FirstMoment(), last = FindDynamic->LastMoment();
  const int width = PaintBox1->width();
  return width > 0 ? first + (last - first) * x / width : first;
}

// Xor drawing makes a second call with the same corners erase the first, and rubber_shown_ flips
// to keep count. The corners must therefore not change between drawing and erasing. The + 1 keeps
// the rectangle from having no size when both corners coincide.
void TCIR_WW::DrawRubberRect() {
  PaintBox1->DrawOnPicture([&](platform::TCanvas& canvas) {
    canvas.pen = {platform::clWhite, 1, platform::PenStyle::Dot, platform::PenMode::Xor};
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.Rectangle(std::min(X0, X1), std::min(Y0, Y1), std::max(X0, X1) + 1,
                     std::max(Y0, Y1) + 1);
  });
  rubber_shown_ = !rubber_shown_;
}

void TCIR_WW::PaintBox1MouseDown(int x, int y) {
  X0 = X1 = x;
  Y0 = Y1 = y;
  // Nothing is drawn yet, so the first move must not try to erase a rectangle.
  rubber_shown_ = false;
}

void TCIR_WW::PaintBox1MouseMove(int x, int y) {
  if (FindDynamic == nullptr) return;
  const double t = MomentAtX(x);
  std::string text;
  FindDynamic->History().TimeToText(1, false, t, false, false, false, text);
  Label3->setText(ToQt(text));
  if (X0 != kNoPress) {
    // The old rectangle is erased with the old X1 and Y1 before they are overwritten; otherwise
    // traces would stay on the picture.
    if (rubber_shown_) DrawRubberRect();
    X1 = x;
    Y1 = y;
    DrawRubberRect();
  }
  // The moment is stored before the broadcast, so a form that reads the cursor on the message
  // finds the new place.
  MainChartCursor().Moment = t;
  BroadcastToForms(kCursorMovedMessage, 0, 0);
}

// Releasing the button does two things: it selects the chart in force at that moment, and it sets
// the program's bar selection, as a range after a drag or as a single bar after a click.
void TCIR_WW::PaintBox1MouseUp(int x, int y) {
  if (FindDynamic == nullptr) return;
  const double t = MomentAtX(x);
  const int chart = History ? History->ChartIndexAtTime(t) : -1;
  if (chart >= 0 && chart < ListBox1->count())
    ListBox1->setCurrentRow(chart);
  else
    ListBox1->setCurrentRow(-1);
  // Setting the row in code does not send itemClicked, so the shared selection and the event list
  // are updated by hand. With no chart there, both get -1.
  SelectedCycleChart() = chart;
  ShowChartEvents(chart);
  if (rubber_shown_) DrawRubberRect();
  X1 = x;
  Y1 = y;
  // A release without a press seen here has no start point and sets no selection.
  if (X0 == kNoPress) return;
  TChartSelection& selection = ProgramChartSelection();
  const std::int32_t n = FindDynamic->Positions();
  const int right = PaintBox1->width();
  // Just the horizontal distance counts: a straight vertical drag is still a click.
  if (std::abs(X0 - x) >= kSelectionDrag) {
    // Called before the bar range is written, so that it cannot overwrite the range. A range has
    // no single bar or moment, hence -1 and kMissing.
    SetChartSelection(selection, -1, 0, kMissing);
    // The scaling function is used in reverse here, from pixels 0..width to bars 1..n. With 101
    // bars on 500 pixels, a drag from 300 to 100 gives bars 61 and 21, which are then swapped.
    std::int32_t from = ValueToPixel(1, n, 0, right, X0);
    std::int32_t to = ValueToPixel(1, n, 0, right, x);
    if (to < from) std::swap(from, to);
    // A drag can end outside the picture, so the bars are held to 1..n. An empty table would make
    // the upper limit less than the lower one, which std::clamp does not allow; max(n, 1) prevents
    // that.
    selection.FirstBar = std::clamp(from, 1, std::max(n, 1));
    selection.LastBar = std::clamp(to, 1, std::max(n, 1));
    if (FindDynamic->BarsFilled) BroadcastToForms(kChartSelectionMessage, 0, 0);
  } else if (FindDynamic->BarsFilled) {
    SetChartSelection(selection, -1, 0, t);
    selection.Index = FindDynamic->NearestBarOfTime(t);
    BroadcastToForms(kChartSelectionMessage, 0, 0);
  }
  X0 = kNoPress;
}

// Paints the price area in the upper 80 percent and the time axis in the lower 20: a picture 500
// high is split at 400. Until valid scores exist, the axis is all there is. The order makes the
// layers: coloured cells below, then the price chart, then the score curve and the zero line.
void TCIR_WW::DrawAnalysis(platform::TCanvas& canvas, const TRect& rect) {
  if (FindDynamic == nullptr) return;
  const TFindDynamic& table = *FindDynamic;
  TRect price, axis;
  MapRect({0, 0, 100, 100}, {0, 0, 100, 80}, rect, price);
  MapRect({0, 0, 100, 100}, {0, 80, 100, 100}, rect, axis);
  DrawTimeAxis(table, canvas, axis, table.FirstMoment(), table.LastMoment());
  if (!History || !History->ScoresValid) return;

  // The table and the mapped scores can differ in length, so just the bars both have are drawn.
  const std::int32_t n = std::min(table.Positions(), History->MappedBars());
  const double minimum = History->ScoreMin, maximum = History->ScoreMax;
  const auto y_of = [&](double v) {
    // Maximum and minimum are passed in this order to put high scores at the top. For a range of
    // -1 to 3 on 400 pixels, score 0 lies 300 below the top.
    return ValueToPixel(price.Top, price.Bottom, maximum, minimum, v);
  };
  const auto zero_line = [&] {
    canvas.pen = {platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    canvas.MoveTo(price.Left, y_of(0));
    canvas.LineTo(price.Right, y_of(0));
  };
  const bool coloured = CheckBox2->isChecked();
  if (coloured && n >= 1) {
    MapBarScale(BarScale, 1, n, minimum, maximum, 0, price, &canvas, kGold, kLime, kGold, kRed,
                kColourSteps);
    // Bars count from 1, so there is one extra element and slot 0 stays unused.
    std::vector<double> values(static_cast<std::size_t>(n) + 1, 0.0);
    for (std::int32_t i = 1; i <= n; ++i) values[static_cast<std::size_t>(i)] = History->Score(i);
    // Cells of score 0 are not painted.
    DrawBarCells(BarScale, values, 0.0, 0, 0.0, 100);
    zero_line();
  }
  canvas.pen.width = 1;
  DrawDynamicChart(table, canvas, price, platform::clWhite, 0, false, false);
  if (!coloured && n >= 2) {
    // The colour lives outside the loop because a segment that starts at exactly 0 matches none of
    // the branches below and keeps the colour of the one before.
    std::uint32_t colour = kBlack;
    canvas.pen = {platform::clBlack, 2, platform::PenStyle::Solid, platform::PenMode::Copy};
    for (std::int32_t i = 1; i < n; ++i) {
      const double a = History->Score(i), b = History->Score(i + 1);
      // Stretches without any score leave a gap in the curve and no line along zero.
      if (a == 0 && b == 0) continue;
      // A segment that crosses zero is black. Otherwise its start value sets the shade, from black
      // at 0 to full blue at the minimum or full red at the maximum.
      if ((a < 0 && b > 0) || (a > 0 && b < 0))
        colour = kBlack;
      else if (a < 0)
        colour = ColorByValue(kBlack, kBlue, 0, minimum, a);
      else if (a > 0)
        colour = ColorByValue(kBlack, kRed, 0, maximum, a);
      canvas.pen.color = static_cast<platform::TColor>(colour);
      canvas.MoveTo(ValueToPixel(price.Left, price.Right, 1, n, i), y_of(a));
      canvas.LineTo(ValueToPixel(price.Left, price.Right, 1, n, i + 1), y_of(b));
    }
  }
  // Drawn last, so that the price chart and the curve do not cover it, and left out when zero is
  // not within the score range.
  if (minimum <= 0 && 0 <= maximum) zero_line();
}

namespace pendrel {

// Makes the windows known by class name, so it has to run before one of them is opened by that
// name.
void RegisterCycleAnalyzerWindows() {
  RegisterWindowClass(TCIR_WW::kClassName, [](QWidget* parent) { return new TCIR_WW(parent); });
  RegisterWindowClass("TCIR_ChW", [](QWidget* parent) { return new TCIR_ChW(parent); });
  RegisterCycleChartView();
}

}  // namespace pendrel
