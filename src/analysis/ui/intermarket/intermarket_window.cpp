/*
 * Holds a list of instruments, runs the lag correlation of each against the main chart's bars and
 * shows the results as rows and as lines on the chart. Instruments and Rows run in parallel: index
 * i in one belongs to index i in the other, so adding, deleting and clearing change both.
 * Calculate has the candidates worked out, ShowCandidates and CandidateClick put them into the
 * row, and the chart's drawing comes back through DrawProjection. A run lets pending messages
 * through, so running_ turns away or postpones what would change the list meanwhile.
 */
#include "analysis/ui/intermarket/intermarket_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analysis/intermarket/instrument_list_file.h"
#include "analysis/ui/intermarket/intermarket_projection.h"
#include "analysis/ui/similarity/feed_refresh.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/shared_dialogs.h"
#include "foundation/ui/window_sizes.h"
#include "platform/dialogs.h"
#include "platform/open_files_dialog.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/download_dialog.h"
#include "price/ui/form_parts.h"
#include "shell/lbc_profile.h"
#include "shell/ui/main_window.h"
#include "shell/ui/style_dialogs.h"

using pendrel::TDownload_From_File;
using pendrel::TSmallTickArray1;
namespace platform = pendrel::platform;

namespace {

// The order counts: NextInstrumentColour prefers the entries at the front.
constexpr std::array<std::uint32_t, 7> kInstrumentColours{0x0000FF, 0xFF0000, 0xFF00FF, 0x808000,
                                                          0x00FF00, 0x008080, 0x000080};
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kSilver = 0xC0C0C0;

QColor QColorOf(std::uint32_t color) {
  return platform::ToQColor(color);
}

// Draws the picture for one index as CandidateImageIndex gives it. 0 is a flat grey line for no
// candidate, odd numbers show the instrument rising with the main chart, even ones falling against
// it. For 4 the red stroke runs from (8, 4) to (18, 14): inverted and shifted left by 8.
QPixmap CandidatePicture(int n) {
  QPixmap picture(32, 18);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  if (n == 0) {
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawLine(4, 9, 28, 9);
    return picture;
  }
  const bool inverted = n % 2 == 0;
  // The instrument's arrow (upper) against the main chart's (lower): side
  // by side when coincident, the instrument behind when lagging, ahead
  // when leading.
  const int shift = n <= 2 ? 0 : n <= 4 ? -8 : 8;
  p.setPen(QPen(QColor(0, 0, 160), 2));
  p.drawLine(6, 14, 16, 4);
  p.setPen(QPen(inverted ? QColor(200, 0, 0) : QColor(0, 140, 0), 2));
  if (inverted)
    p.drawLine(16 + shift, 4, 26 + shift, 14);
  else
    p.drawLine(16 + shift, 14, 26 + shift, 4);
  return picture;
}

// The index is set before the window connects its handlers, so the starting values set off no
// repaint.
QComboBox* Choice(QWidget* parent, const char* name, const QStringList& items, int index) {
  QComboBox* box = pendrel::NewNamedCombo(parent, name, items);
  box->setCurrentIndex(index);
  return box;
}

QSlider* Track(QWidget* parent, const char* name, int low, int high, int value) {
  auto* track = new QSlider(Qt::Horizontal, parent);
  track->setObjectName(name);
  track->setRange(low, high);
  track->setValue(value);
  return track;
}

QToolButton* SmallButton(QWidget* parent, const char* name, const char* caption, int x, int width) {
  QToolButton* button = pendrel::NewSpeedButton(parent, name, caption);
  button->setGeometry(x, 7, width, 21);
  return button;
}

}  // namespace

// ---- the row

TIntermarketRow::TIntermarketRow(QWidget* parent, std::uint32_t color, const std::string& name)
    : QFrame(parent) {
  setObjectName("RowPanel");
  setFixedHeight(kHeight);
  // Without a filled background the tint that SetColor puts into the palette would not show.
  setAutoFillBackground(true);
  // The children have fixed places instead of a layout, so widening one means moving all those to
  // its right. The last button ends at 537 + 36 = 573, inside the minimum width of 580.
  ColourShape = new TShape(this);
  ColourShape->setObjectName("ColourShape");
  ColourShape->SetShapeKind(TShape::Kind::RoundSquare);
  ColourShape->setGeometry(4, 9, 18, 18);
  ScoreLabel = new QLabel(this);
  ScoreLabel->setObjectName("ScoreLabel");
  ScoreLabel->setGeometry(26, 8, 33, 20);
  ScoreLabel->setAutoFillBackground(true);
  QPalette white = ScoreLabel->palette();
  white.setColor(QPalette::Window, Qt::white);
  ScoreLabel->setPalette(white);
  QFont big = ScoreLabel->font();
  big.setPointSize(11);
  ScoreLabel->setFont(big);
  CandidateImage = new QLabel(this);
  CandidateImage->setObjectName("CandidateImage");
  CandidateImage->setGeometry(64, 9, 36, 18);
  // Stays hidden, like CandidateBox, until ShowCandidates has candidates to show.
  CandidateImage->hide();
  ShowCheck = new QCheckBox(this);
  ShowCheck->setObjectName("ShowCheck");
  ShowCheck->setGeometry(104, 9, 18, 18);
  ShowCheck->setChecked(true);
  StyleButton = SmallButton(this, "StyleButton", "...", 126, 21);
  NameEdit = new QLineEdit(this);
  NameEdit->setObjectName("NameEdit");
  NameEdit->setGeometry(153, 7, 150, 21);
  NameEdit->setText(platform::ToQt(name));
  CandidateBox = new QComboBox(this);
  CandidateBox->setObjectName("CandidateBox");
  CandidateBox->setGeometry(308, 7, 200, 21);
  CandidateBox->hide();
  TableButton = SmallButton(this, "TableButton", "H", 512, 21);
  DeleteButton = SmallButton(this, "DeleteButton", "Del", 537, 36);
  setMinimumWidth(580);
  SetColor(color);
}

// The row gets three per cent of the way from white to the instrument's colour, the same share as
// the tint of its strip on the chart.
void TIntermarketRow::SetColor(std::uint32_t color) {
  ColourShape->SetBrushColor(color);
  QPalette tint = palette();
  tint.setColor(QPalette::Window, QColorOf(pendrel::ColorByValue(kWhite, color, 0, 100, 3)));
  setPalette(tint);
}

// ---- the window

TMM_Intermarket::TMM_Intermarket(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("MM_Intermarket");
  setWindowTitle("Intermarket Analysis");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(640, 420);
  // The indices 0 to 6 are those that CandidateClick looks up. AppendRow needs picture 0 as well,
  // so the pictures are made before any instrument can be added.
  for (int n = 0; n < 7; ++n) Images[static_cast<std::size_t>(n)] = CandidatePicture(n);

  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  outer->addWidget(PageControl1);

  auto* model = new QWidget(PageControl1);
  model->setObjectName("TabSheet1");
  PageControl1->addTab(model, "Model");
  auto* model_layout = new QVBoxLayout(model);
  auto* bar = new QHBoxLayout;
  model_layout->addLayout(bar);
  BitBtnAdd = pendrel::NewNamedButton(model, "BitBtnAdd", "Add Instrument");
  auto* add_menu = new QMenu(BitBtnAdd);
  add_menu->setObjectName("AddMenu");
  FromFile1 = add_menu->addAction("From File");
  FromFile1->setObjectName("FromFile1");
  FromSimilarity1 = add_menu->addAction("From Similarity Library");
  FromSimilarity1->setObjectName("FromSimilarity1");
  FromSimilarity1->setVisible(false);
  FromWorksheet1 = add_menu->addAction("From PD Worksheet");
  FromWorksheet1->setObjectName("FromWorksheet1");
  BitBtnAdd->setMenu(add_menu);
  BitBtnOpen = pendrel::NewNamedButton(model, "BitBtnOpen", "Open List of Instruments");
  BitBtnSave = pendrel::NewNamedButton(model, "BitBtnSave", "Save List of Instruments");
  BitBtnClear = pendrel::NewNamedButton(model, "BitBtnClear", "Clear");
  for (QWidget* w : {static_cast<QWidget*>(BitBtnAdd), static_cast<QWidget*>(BitBtnOpen),
                     static_cast<QWidget*>(BitBtnSave), static_cast<QWidget*>(BitBtnClear)})
    bar->addWidget(w);
  auto* settings = new QHBoxLayout;
  model_layout->addLayout(settings);
  settings->addWidget(new QLabel("W=", model));
  SpinEdit1 = pendrel::NamedSpin(model, "SpinEdit1", 50, 10000, 250);
  settings->addWidget(SpinEdit1);
  BitBtnCalculate = pendrel::NewNamedButton(model, "BitBtnCalculate", "Calculate");
  settings->addWidget(BitBtnCalculate);
  TrackBar1 = Track(model, "TrackBar1", 10, 300, 80);
  TrackBar1->setToolTip("Height");
  settings->addWidget(TrackBar1);
  ComboBox1 = Choice(model, "ComboBox1", {"Chart", "Chart+Scale"}, 1);
  settings->addWidget(ComboBox1);
  settings->addWidget(new QLabel("Transparency", model));
  TrackBar2 = Track(model, "TrackBar2", 0, 100, 0);
  settings->addWidget(TrackBar2);
  ProgressBar1 = new QProgressBar(model);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->hide();
  model_layout->addWidget(ProgressBar1);
  ProgressPanel = new QFrame(model);
  ProgressPanel->setObjectName("ProgressPanel");
  ProgressPanel->setAutoFillBackground(true);
  QPalette white = ProgressPanel->palette();
  white.setColor(QPalette::Window, Qt::white);
  ProgressPanel->setPalette(white);
  ProgressPanel->setFixedHeight(20);
  ProgressPanel->hide();
  auto* progress_text = new QLabel(ProgressPanel);
  progress_text->setObjectName("ProgressText");
  progress_text->setGeometry(4, 2, 400, 16);
  model_layout->addWidget(ProgressPanel);
  auto* scroll = new QScrollArea(model);
  scroll->setWidgetResizable(true);
  RowsArea = new QWidget(scroll);
  RowsArea->setObjectName("RowsArea");
  auto* rows = new QVBoxLayout(RowsArea);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  // The stretch stays the last item of this layout and holds the rows at the top; AppendRow counts
  // on it and inserts just before it.
  rows->addStretch(1);
  scroll->setWidget(RowsArea);
  model_layout->addWidget(scroll, 1);

  auto* algorithm = new QWidget(PageControl1);
  algorithm->setObjectName("TabSheet2");
  PageControl1->addTab(algorithm, "Algorithm");
  auto* grid = new QVBoxLayout(algorithm);
  ComboBox2 = Choice(algorithm, "ComboBox2", {"Compare price", "Compare oscillator"}, 0);
  grid->addWidget(ComboBox2);
  auto* period = new QHBoxLayout;
  PeriodLabel = new QLabel("Period=", algorithm);
  period->addWidget(PeriodLabel);
  SpinEdit2 = pendrel::NamedSpin(algorithm, "SpinEdit2", 10, 10000, 100);
  period->addWidget(SpinEdit2);
  grid->addLayout(period);
  grid->addWidget(new QLabel("View", algorithm));
  ComboBox3 = Choice(algorithm, "ComboBox3", {"Price chart", "Oscillator"}, 0);
  grid->addWidget(ComboBox3);
  grid->addWidget(new QLabel("Adjust", algorithm));
  ComboBox4 = Choice(algorithm, "ComboBox4", {"Last bar", "LBC"}, 0);
  grid->addWidget(ComboBox4);
  auto* lag = new QHBoxLayout;
  lag->addWidget(new QLabel("Max lag size", algorithm));
  SpinEdit3 = pendrel::NamedSpin(algorithm, "SpinEdit3", 10, 10000000, 300);
  lag->addWidget(SpinEdit3);
  lag->addWidget(new QLabel("bars", algorithm));
  grid->addLayout(lag);
  grid->addWidget(new QLabel("Sorting criteria, looking for", algorithm));
  ComboBox5 = Choice(algorithm, "ComboBox5",
                     {"Leading index", "Coincide index", "The most Correlated index"}, 0);
  grid->addWidget(ComboBox5);
  BitBtnOK = pendrel::NewNamedButton(algorithm, "BitBtnOK", "OK");
  grid->addWidget(BitBtnOK);
  grid->addStretch(1);

  // The period matters only when oscillators are compared. The box signals only a change of index,
  // so the first state has to be set by the direct call.
  const auto period_shown = [this] {
    const bool oscillator = ComboBox2->currentIndex() == 1;
    PeriodLabel->setVisible(oscillator);
    SpinEdit2->setVisible(oscillator);
  };
  period_shown();
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, period_shown);
  connect(FromFile1, &QAction::triggered, this, [this] { AddFromFile(); });
  connect(FromSimilarity1, &QAction::triggered, this, [this] { AddFromSimilarityLibrary(); });
  connect(FromWorksheet1, &QAction::triggered, this, [this] { AddFromWorksheet(); });
  connect(BitBtnOpen, &QPushButton::clicked, this, [this] { OpenList(); });
  connect(BitBtnSave, &QPushButton::clicked, this, [this] { SaveList(); });
  connect(BitBtnClear, &QPushButton::clicked, this, [this] {
    // A run works on plain pointers to the instruments, so the list must not be emptied under it;
    // the click is dropped, not kept for later.
    if (running_) return;
    ClearInstruments();
    RepaintChart();
  });
  connect(BitBtnCalculate, &QPushButton::clicked, this, [this] { Calculate(); });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { Calculate(); });
  // Neither slider needs a new run: transparency acts through ApplyAlpha and the height through
  // the repaint. The settings that RunSettings reads, such as the window and the largest lag, take
  // effect only with the next Calculate.
  for (QSlider* track : {TrackBar1, TrackBar2})
    connect(track, &QSlider::valueChanged, this, [this] {
      ApplyAlpha();
      RepaintChart();
    });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { RepaintChart(); });
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { RepaintChart(); });

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kTimerMs);
  connect(Timer1, &QTimer::timeout, this, [this] { TimerTick(); });
  Timer1->start();
  ApplyAlpha();
}

TMM_Intermarket::~TMM_Intermarket() {
  Timer1->stop();
  // The base's destructor repaints the chart: no instrument is drawn then.
  ClearInstruments();
}

void TMM_Intermarket::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  SetLinks(hand_over.Links);
  // Null without a bar table. Calculate and DrawProjection then return at once, and AddInstrument
  // adds nothing.
  history_ = hand_over.Links.BarTable != nullptr ? &hand_over.Links.BarTable->History() : nullptr;
}

void TMM_Intermarket::CreateServePanel() {
  TPredictorForm::CreateServePanel();
  // The base creates the panel, so its button can be set only after that call. A new window thus
  // starts with strips of its own instead of drawing over the prices.
  if (TServePanel* panel = ServePanel()) panel->SeparatePanelButton->setChecked(true);
}

void TMM_Intermarket::ApplyAlpha() {
  // Qt takes the opacity as a share from 0 to 1, hence the division of the alpha value by 255.
  setWindowOpacity(pendrel::IntermarketAlpha(TrackBar2->value()) / 255.0);
}

void TMM_Intermarket::RepaintChart() {
  if (QWidget* chart = Links().ChartPaintBox) chart->update();
}

// Borrowed pointers in the order of the rows. They survive the growth of Instruments, as each
// object has its own place on the heap, but not a deletion; that is why nothing may be deleted
// during a run.
std::vector<TSmallTickArray1*> TMM_Intermarket::InstrumentList() const {
  std::vector<TSmallTickArray1*> list;
  for (const auto& instrument : Instruments) list.push_back(instrument.get());
  return list;
}

// Picks the colour that the fewest instruments use; the strict comparison gives a tie to the
// earlier entry. With the first two colours used once each the third is next, and when all seven
// are used once the first comes round again. Colours changed by the user or read from a list count
// as well.
std::uint32_t TMM_Intermarket::NextInstrumentColour() const {
  std::size_t best = 0;
  std::size_t best_uses = SIZE_MAX;
  for (std::size_t c = 0; c < kInstrumentColours.size(); ++c) {
    const auto uses = static_cast<std::size_t>(
        std::count_if(Instruments.begin(), Instruments.end(),
                      [&](const auto& a) { return a->Color == kInstrumentColours[c]; }));
    if (uses < best_uses) {
      best = c;
      best_uses = uses;
    }
  }
  return kInstrumentColours[best];
}

// Loads one instrument and appends it together with its row. A text that is not empty, an entry of
// a list file, decides source, pen width and colour; otherwise the source is copied and the colour
// from NextInstrumentColour stays. The result is null, and the list unchanged, when no bars were
// loaded or there is no main history to map them to.
TSmallTickArray1* TMM_Intermarket::AddInstrument(const std::string& text,
                                                 const TDownload_From_File* source,
                                                 std::int32_t keep_bars) {
  pendrel::ProcessPendingMessages();
  auto instrument = std::make_unique<TSmallTickArray1>();
  instrument->Color = NextInstrumentColour();
  if (!text.empty()) {
    const pendrel::TInstrumentEntry entry = pendrel::InstrumentFromText(text);
    instrument->Source = entry.Source;
    instrument->PenWidth = entry.PenWidth;
    instrument->Color = entry.Color;
  } else if (source != nullptr) {
    instrument->Source = *source;
  }
  ProgressPanel->show();
  auto* progress_text = ProgressPanel->findChild<QLabel*>("ProgressText");
  // The loader's captions go to the label on the white panel, which is visible only for the length
  // of the load.
  const pendrel::ImportProgress progress = [progress_text](const std::string& caption) {
    if (progress_text != nullptr) progress_text->setText(platform::ToQt(caption));
  };
  bool downloaded = false;
  pendrel::LoadSmallTickArray(instrument->Source, nullptr, 0, *instrument, progress, downloaded,
                              keep_bars, pendrel::RefreshFromDataFeed);
  ProgressPanel->hide();
  if (instrument->Count() == 0 || history_ == nullptr) return nullptr;
  // The drawing looks up the main chart's slots in this map, so it is built before the instrument
  // enters the list, where a repaint can reach it.
  pendrel::BuildBarMap(*instrument, *history_);
  Instruments.push_back(std::move(instrument));
  AppendRow(*Instruments.back());
  return Instruments.back().get();
}

// Builds the row of the instrument just pushed to the back, which keeps both lists at the same
// index. The handlers hold the row and look its index up at each event, because a deletion moves
// the later rows down by one and a stored index would then point to a neighbour.
void TMM_Intermarket::AppendRow(TSmallTickArray1& instrument) {
  auto* row = new TIntermarketRow(RowsArea, instrument.Color, instrument.Name);
  auto* layout = static_cast<QVBoxLayout*>(RowsArea->layout());
  // The place of the stretch: with three rows the layout holds four items, so the new row goes in
  // at 3 and the stretch moves to 4.
  layout->insertWidget(layout->count() - 1, row);
  Rows.push_back(row);
  row->CandidateImage->setPixmap(Images[0]);
  connect(row->ShowCheck, &QCheckBox::clicked, this, [this, row](bool checked) {
    if (const std::int32_t i = RowIndex(row); i >= 0)
      Instruments[static_cast<std::size_t>(i)]->Shown = checked;
    RepaintChart();
  });
  connect(row->StyleButton, &QToolButton::clicked, this, [this, row] {
    const std::int32_t i = RowIndex(row);
    if (i < 0) return;
    TSmallTickArray1& a = *Instruments[static_cast<std::size_t>(i)];
    // The dialog edits copies, so a refusal leaves the instrument untouched.
    auto color = static_cast<std::int32_t>(a.Color);
    std::int32_t width = a.PenWidth;
    std::string name = a.Name;
    if (!pendrel::EditCurveStyle(color, width, name, kNameMax)) return;
    // The name stays the row's own.
    a.Color = static_cast<std::uint32_t>(color);
    a.PenWidth = width;
    row->SetColor(a.Color);
    RepaintChart();
  });
  // Each change of the text renames the instrument, cut to kNameMax. The repaint is needed because
  // the caption on the chart carries the name.
  connect(row->NameEdit, &QLineEdit::textChanged, this, [this, row](const QString& text) {
    if (const std::int32_t i = RowIndex(row); i >= 0)
      Instruments[static_cast<std::size_t>(i)]->Name =
          pendrel::LeftShort(platform::FromQt(text), kNameMax);
    RepaintChart();
  });
  // The signal activated is sent for the user's choice alone and not for setCurrentIndex, so
  // ShowCandidates has to call CandidateClick itself.
  connect(row->CandidateBox, &QComboBox::activated, this, [this, row] {
    if (const std::int32_t i = RowIndex(row); i >= 0) CandidateClick(i);
  });
  connect(row->TableButton, &QToolButton::clicked, this, [this, row] {
    if (const std::int32_t i = RowIndex(row); i >= 0) ShowLagTable(i);
  });
  // The row cannot be deleted here, as its own button is still sending the click. The index is
  // only noted, and TimerTick deletes the row at a later tick.
  connect(row->DeleteButton, &QToolButton::clicked, this,
          [this, row] { PendingDelete = RowIndex(row); });
}

// The position in Rows, and so in Instruments too, or -1 when the control is no row of the list.
// Callers must test for -1 before they index.
std::int32_t TMM_Intermarket::RowIndex(const QObject* control) const {
  const auto at = std::find(Rows.begin(), Rows.end(), control);
  return at == Rows.end() ? -1 : static_cast<std::int32_t>(at - Rows.begin());
}

void TMM_Intermarket::DeleteInstrument(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(Instruments.size())) return;
  // Reset so that the next tick does not delete the neighbour that moves up to this index.
  PendingDelete = -1;
  delete Rows[static_cast<std::size_t>(index)];
  Rows.erase(Rows.begin() + index);
  Instruments.erase(Instruments.begin() + index);
  RepaintChart();
}

void TMM_Intermarket::ClearInstruments() {
  for (TIntermarketRow* row : Rows) delete row;
  Rows.clear();
  Instruments.clear();
  // A deletion noted before would otherwise hit an instrument of the next list.
  PendingDelete = -1;
}

void TMM_Intermarket::TimerTick() {
  // A deletion waits while a run walks the instruments.
  if (!running_ && PendingDelete >= 0) DeleteInstrument(PendingDelete);
  // The box chooses between strips with and without scales, which means nothing while the lines
  // share the price panel. The state is asked again at each tick, so the box follows the service
  // panel with a short delay.
  ComboBox1->setVisible(SeparatePanel());
}

pendrel::TIntermarketRun TMM_Intermarket::RunSettings() const {
  pendrel::TIntermarketRun run;
  run.Window = SpinEdit1->value();
  run.MaxLag = SpinEdit3->value();
  run.Period = SpinEdit2->value();
  // The three boxes are turned into enum values by position, so the order of their entries and the
  // values of the enumerators must be kept in step.
  run.Method = static_cast<pendrel::TCompareMethod>(ComboBox2->currentIndex());
  run.End = static_cast<pendrel::TWindowEnd>(ComboBox4->currentIndex());
  run.Criterion = static_cast<pendrel::TRankCriterion>(ComboBox5->currentIndex());
  run.LbcAxisIndex = Links().Profile != nullptr ? Links().Profile->LbcAxisIndex() : 0;
  return run;
}

// BitBtnOK is not among these controls; its click during a run ends at the running_ test in
// Calculate.
void TMM_Intermarket::SetRunControls(bool enabled) {
  for (QWidget* w :
       {static_cast<QWidget*>(BitBtnCalculate), RowsArea, static_cast<QWidget*>(BitBtnAdd),
        static_cast<QWidget*>(BitBtnOpen), static_cast<QWidget*>(BitBtnClear)})
    w->setEnabled(enabled);
}

// Runs the correlation over the whole list and then fills the rows. The progress callback lets
// pending messages through, so the window stays alive, but other handlers can run in the middle of
// the calculation; running_ keeps out a second run and changes to the list until the run has
// returned.
void TMM_Intermarket::Calculate() {
  if (running_ || history_ == nullptr) return;
  running_ = true;
  SetRunControls(false);
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  pendrel::CalculateIntermarket(*history_, RunSettings(), InstrumentList(), MainSeries,
                                [this](std::int32_t done, std::int32_t total) {
                                  // Whole per cent, rounded down: 3 of 8 steps give 37. A total of
                                  // 0 gives 0 instead of a division by zero.
                                  ProgressBar1->setValue(total > 0 ? done * 100 / total : 0);
                                  pendrel::ProcessPendingMessages();
                                  return !close_pending_;
                                });
  running_ = false;
  ProgressBar1->hide();
  SetRunControls(true);
  // The close that UserMessage put off is made up here, when the run no longer uses the
  // instruments. The return follows at once, so that nothing of the window is touched after
  // Release.
  if (close_pending_) {
    Release();
    return;
  }
  for (std::size_t i = 0; i < Instruments.size(); ++i)
    if (Instruments[i]->Calculated == 1) ShowCandidates(static_cast<std::int32_t>(i));
  RepaintChart();
}

// Fills the row's box after a run and selects the first entry. Without candidates the box and the
// picture are hidden, the score is emptied, and the index -1 goes through CandidateClick into
// Selected.
void TMM_Intermarket::ShowCandidates(std::int32_t index) {
  TSmallTickArray1& a = *Instruments[static_cast<std::size_t>(index)];
  TIntermarketRow& row = *Rows[static_cast<std::size_t>(index)];
  row.CandidateBox->clear();
  for (const std::string& text : pendrel::CandidateTexts(a))
    row.CandidateBox->addItem(platform::ToQt(text));
  const bool any = row.CandidateBox->count() > 0;
  row.CandidateBox->setVisible(any);
  row.CandidateImage->setVisible(any);
  if (!any) row.ScoreLabel->clear();
  row.CandidateBox->setCurrentIndex(any ? 0 : -1);
  CandidateClick(index);
}

// Makes the current entry of the box the selected candidate and brings score, text colour and
// picture of the row into line with it. The repaint then draws the line with the new lag. It
// serves the user's choice as well as ShowCandidates.
void TMM_Intermarket::CandidateClick(std::int32_t index) {
  TSmallTickArray1& a = *Instruments[static_cast<std::size_t>(index)];
  TIntermarketRow& row = *Rows[static_cast<std::size_t>(index)];
  a.Selected = row.CandidateBox->currentIndex();
  std::int32_t lag = 0;
  double score = 0;
  // The candidate picture is 32 pixels wide and transparent. Drawn at 2 into a pixmap of 36 it
  // sits in the middle of the label, on the row's own tint.
  QPixmap picture(36, 18);
  picture.fill(row.palette().color(QPalette::Window));
  QPainter p(&picture);
  if (a.SelectedCandidate(lag, score)) {
    row.ScoreLabel->setText(platform::ToQt(pendrel::ScoreText(score)));
    QPalette text = row.ScoreLabel->palette();
    text.setColor(QPalette::WindowText, QColorOf(lag < 0 ? kSilver : 0x000000));
    row.ScoreLabel->setPalette(text);
    p.drawPixmap(2, 0, Images[static_cast<std::size_t>(pendrel::CandidateImageIndex(lag, score))]);
  } else {
    p.drawPixmap(2, 0, Images[0]);
  }
  // The painting is finished before the label takes the pixmap.
  p.end();
  row.CandidateImage->setPixmap(picture);
  row.CandidateImage->setProperty(
      "ImageIndex", a.SelectedCandidate(lag, score) ? pendrel::CandidateImageIndex(lag, score) : 0);
  RepaintChart();
}

void TMM_Intermarket::ShowLagTable(std::int32_t index) {
  const TIntermarketRow& row = *Rows[static_cast<std::size_t>(index)];
  pendrel::ShowInfoPopup(platform::FromQt(row.NameEdit->text()),
                         pendrel::LagTableLines(*Instruments[static_cast<std::size_t>(index)]), "");
}

// Each checked row adds a full share of the slider's height: 80 with three checked rows gives 240.
// With none checked the value stays at 80 and does not fall to 0.
int TMM_Intermarket::PanelHeightPercent() const {
  const auto checked =
      static_cast<int>(std::count_if(Rows.begin(), Rows.end(), [](const TIntermarketRow* r) {
        return r->ShowCheck->isChecked();
      }));
  return checked > 0 ? TrackBar1->value() * checked : TrackBar1->value();
}

// Gathers the state of the main chart and of the boxes into a view and hands it to
// DrawIntermarketProjection. Nothing is drawn without a history or once the window carries the
// closing tag. The view is filled afresh on every call, so a scrolled chart or a changed box needs
// only a repaint and no new run.
void TMM_Intermarket::DrawProjection(platform::TCanvas& canvas, const pendrel::TRect& panel,
                                     const pendrel::TRect&, bool, bool bar_view) {
  if (history_ == nullptr || Tag == kModelWindowClosingTag) return;
  const TModelWindowLinks& links = Links();
  pendrel::TIntermarketView view;
  view.Main = history_;
  // A link that is null leaves the default of the view: slot 1 for the indices, 0 for the moments.
  if (links.ViewFirstIndex != nullptr) view.FirstSlot = *links.ViewFirstIndex;
  if (links.ViewLastIndex != nullptr) view.LastSlot = *links.ViewLastIndex;
  if (links.ViewFirstMoment != nullptr) view.LeftMoment = *links.ViewFirstMoment;
  if (links.ViewLastMoment != nullptr) view.RightMoment = *links.ViewLastMoment;
  // The main window lays out the price panel (PlotRect) before it asks
  // for the projections.
  const auto* main = qobject_cast<const TForm1*>(links.MainWindow.data());
  view.PricePanel = main != nullptr ? main->PlotRect : panel;
  view.ChartMode = bar_view ? 1 : 0;
  view.SeparatePanel = SeparatePanel();
  view.ChartWithScale = ComboBox1->currentIndex() == 1;
  view.ViewOscillator = ComboBox3->currentIndex() == 1;
  pendrel::DrawIntermarketProjection(
      canvas, panel, view, InstrumentList(),
      [this](const TSmallTickArray1& a, const std::string& text, std::uint32_t color) {
        // The drawing passes on the very object from the list, so its address finds the row.
        // Setting the label here keeps the row's score equal to what is drawn.
        for (std::size_t i = 0; i < Instruments.size(); ++i) {
          if (Instruments[i].get() != &a) continue;
          QLabel* label = Rows[i]->ScoreLabel;
          label->setText(platform::ToQt(text));
          QPalette palette = label->palette();
          palette.setColor(QPalette::WindowText, QColorOf(color));
          label->setPalette(palette);
        }
      });
}

// Saving and loading share this list, so what is written is also what is read back.
std::vector<QObject*> TMM_Intermarket::StoredControls() const {
  return {SpinEdit1, ComboBox1, TrackBar1, TrackBar2, SpinEdit3, ComboBox2, SpinEdit2, ComboBox3};
}

void TMM_Intermarket::SaveSettings(const std::string& file) {
  std::vector<std::string> texts;
  // An entry holds source, pen width and colour. The candidates are not written; LoadSettings has
  // them calculated afresh from the loaded bars.
  for (const auto& a : Instruments)
    texts.push_back(pendrel::InstrumentToText({a->Source, a->PenWidth, a->Color}));
  pendrel::TSpecIniFile ini(file);
  pendrel::WriteInstrumentList(ini, texts);
  ini.WriteControls(pendrel::kInstrumentControlsSection, StoredControls());
}

bool TMM_Intermarket::SaveSettings(const std::string& file, const std::string&) {
  SaveSettings(file);
  return true;
}

// Replaces the whole list by that of a file; during a run the call does nothing. An entry for
// which no bars can be loaded leaves no row. The controls are read before Calculate, because
// RunSettings takes the window, the largest lag, the period and the method from them.
void TMM_Intermarket::LoadSettings(const std::string& file, std::int32_t keep_bars) {
  if (running_) return;
  pendrel::ProcessPendingMessages();
  ClearInstruments();
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  pendrel::TSpecIniFile ini(file);
  for (const std::string& text : pendrel::ReadInstrumentList(ini))
    AddInstrument(text, nullptr, keep_bars);
  ini.ReadControls(pendrel::kInstrumentControlsSection, StoredControls());
  ApplyAlpha();
  ProgressBar1->hide();
  if (!Instruments.empty()) Calculate();
  RepaintChart();
}

void TMM_Intermarket::LoadSettingsFile(const QString& file, int keep_bars) {
  LoadSettings(platform::FromQtPath(file), keep_bars);
}

void TMM_Intermarket::AddSources(const std::vector<TDownload_From_File>& sources,
                                 std::int32_t keep) {
  for (const TDownload_From_File& source : sources) {
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // The empty text makes AddInstrument use the source and choose a colour of its own.
    AddInstrument("", &source, keep);
    ProgressBar1->hide();
    RepaintChart();
  }
}

void TMM_Intermarket::AddFromFile() {
  if (running_) return;
  const std::string folder = pendrel::ProgramFilePath(pendrel::kIntermarketFolder);
  // The dialog gets a history of its own to work with, so the main chart's bars stay out of it.
  // This history ends with the function; only the source goes on, and AddInstrument loads the
  // instrument's bars from it.
  pendrel::TTime_Set temporary(pendrel::MaxBars(),
                               history_ != nullptr ? history_->TimeTick : pendrel::DayInCenturies);
  THistoryRange range;
  TDownload_From_File source;
  source.Kind = 1;
  const QFont own = font();
  if (!pendrel::OpenPriceHistoryFile(range, temporary, folder, source.DataFeed, &own)) return;
  AddSources({source}, -1);
}

void TMM_Intermarket::AddFromSimilarityLibrary() {
  if (running_) return;
  std::vector<TDownload_From_File> sources;
  for (const std::string& file :
       platform::OpenFilesDialog("Similarity model", pendrel::ProgramFilePath("Similarities"),
                                 "Similarity model (*.pt1)")) {
    TDownload_From_File source;
    source.Kind = 0;
    source.FileName = file;
    sources.push_back(source);
  }
  if (!sources.empty()) AddSources(sources, -1);
}

void TMM_Intermarket::AddFromWorksheet() {
  if (running_) return;
  std::vector<TDownload_From_File> sources;
  for (const std::string& file : platform::OpenFilesDialog(
           "PD Worksheet", pendrel::ProgramFilePath("Work"), "PD Worksheet (*.wpd *.wpd1)")) {
    TDownload_From_File source;
    source.Kind = 2;
    source.FileName = file;
    sources.push_back(source);
  }
  // Without a chosen file the question for the bar count is not put.
  if (sources.empty()) return;
  // One bar count for all the worksheets chosen together.
  TMMM_Intermarket_LastNBars dialog;
  platform::ExecModal(dialog);
  AddSources(sources, pendrel::AskIntermarketBarCount(dialog));
}

void TMM_Intermarket::OpenList() {
  if (running_) return;
  const auto file = platform::OpenFileDialog("Open List of Instruments",
                                             pendrel::ProgramFilePath(pendrel::kIntermarketFolder),
                                             "Intermarket (*.intermarket)");
  if (file) LoadSettings(*file, -1);
}

void TMM_Intermarket::SaveList() {
  const auto file = platform::SaveFileDialog("Save List of Instruments",
                                             pendrel::ProgramFilePath(pendrel::kIntermarketFolder),
                                             "Intermarket (*.intermarket)");
  if (!file) return;
  std::string name = *file;
  // Drops an extension so that the one added below is not doubled: "gold.intermarket" becomes
  // "gold" first. A dot counts only after the last slash, so "my.lists/gold" is not cut inside the
  // folder's name.
  const std::size_t slash = name.find_last_of('/');
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
  SaveSettings(name + pendrel::kInstrumentListExtension);
}

// During a run the invalid-data message is only noted: close_pending_ makes the progress callback
// return false, and Calculate releases the window afterwards. At other times, and for other
// messages, the base decides.
bool TMM_Intermarket::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kModelDataInvalidMessage && running_) {
    // The run ends after its current lag; the window goes once it has
    // returned.
    close_pending_ = true;
    return true;
  }
  return TPredictorForm::UserMessage(message, arg1, arg2);
}

void TMM_Intermarket::closeEvent(QCloseEvent* event) {
  // The run walks the instruments a close would free.
  if (running_) {
    // Unlike the request in UserMessage, a close refused here is not remembered; the user has to
    // close the window again after the run.
    event->ignore();
    return;
  }
  TPredictorForm::closeEvent(event);
}

namespace pendrel {

// Maps a transparency of 0 to 100 to an alpha of 255 to 50, so the window stays faintly visible
// even at the slider's end. A value of 40 gives 255 - 82 = 173.
int IntermarketAlpha(int transparency) {
  return static_cast<int>(std::lround(255 - 2.05 * transparency));
}

void RegisterIntermarketWindow() {
  RegisterWindowClass(kIntermarketClassName,
                      [](QWidget* parent) { return new TMM_Intermarket(parent); });
  // A worksheet's intermarket windows ask through it how many bars to load.
  RegisterWindowClass(kIntermarketBarsClassName,
                      [](QWidget* parent) { return new TMMM_Intermarket_LastNBars(parent); });
}

}  // namespace pendrel
