#include "models/spectrum/ui/planetary_terms_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/records/event_kind.h"
#include "events/waves/wave_records.h"
#include "foundation/drawing/degree_axes.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/price_index_frame.h"
#include "foundation/ui/window_services.h"
#include "models/spectrum/ui/criteria_frame.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/lbc_profile.h"
#include "shell/model_requests.h"
#include "shell/run_options.h"
#include "shell/solution_style.h"

using pendrel::Named;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr double kTropicalYear = 365.24219879;
// The record that stands for "adjust the oscillator to the term".
constexpr std::int32_t kAutomaticTargetKind = 100;

pendrel::TRect Part(const pendrel::TRect& r, int left, int top, int right, int bottom) {
  pendrel::TRect out;
  pendrel::MapRect({0, 0, 100, 100}, {left, top, right, bottom}, r, out);
  return out;
}

void ServeQueue(int times = 1) {
  for (int i = 0; i < times; ++i) QCoreApplication::processEvents();
}

QLabel* Strip(QWidget* parent, const char* name, const char* text) {
  auto* label = Named(new QLabel(text, parent), name);
  label->setFrameShape(QFrame::Panel);
  return label;
}

}  // namespace

namespace pendrel {

void DrawTermCycle(const TTerm& term, platform::TCanvas& canvas, const TRect& r) {
  const int width = std::max(r.Right - r.Left, 2);
  TQoraDoubleList values;
  for (int i = 0; i < width; ++i) values.Add(term.Value(360.0 * i / (width - 1)));
  double low = 1e300, high = -1e300;
  for (int i = 0; i < values.Count(); ++i) {
    low = std::min(low, values.Get(i));
    high = std::max(high, values.Get(i));
  }
  if (!(high > low)) return;
  const int zero = ValueToPixel(r.Bottom, r.Top, low, high, 0);
  if (zero >= r.Top && zero <= r.Bottom) {
    canvas.pen = {platform::clYellow, 1};
    canvas.MoveTo(r.Left, zero);
    canvas.LineTo(r.Right, zero);
  }
  canvas.pen = {platform::clBlue, 1};
  values.DrawCurveInScale(canvas, r, low, high);
  canvas.pen = {platform::clRed, 1};
  canvas.brush = {platform::clRed, platform::BrushStyle::Solid};
  for (int i = 0; i < values.Count(); ++i) {
    if (values.Get(i) != low && values.Get(i) != high) continue;
    const int x = r.Left + i;
    const int y = ValueToPixel(r.Bottom, r.Top, low, high, values.Get(i));
    canvas.Ellipse(x - 2, y - 2, x + 3, y + 3);
  }
}

}  // namespace pendrel

// ---- What both windows share

TPlanetaryTermsBase::TPlanetaryTermsBase(QWidget* parent) : TQoraFontForm(parent) {
  setWindowTitle("Revealing Astronomical Cycles");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(640, 480);
  auto* column = new QVBoxLayout(this);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  column->addWidget(PageControl1);
  TabSheet1 = Named(new QWidget(PageControl1), "TabSheet1");
  PageControl1->addTab(TabSheet1, "Revealing Astro Cycles");
  auto* page = new QVBoxLayout(TabSheet1);
  TopPanel = Named(new QWidget(TabSheet1), "Panel1");
  auto* top = new QHBoxLayout(TopPanel);
  BitBtn1 = Named(new QPushButton("Calculate", TopPanel), "BitBtn1");
  top->addWidget(BitBtn1);
  top->addStretch(1);
  page->addWidget(TopPanel);
  BuildResultPages();
  page->addWidget(PageControl2, 1);
  auto* bottom = new QHBoxLayout;
  Panel2 = Named(new QLabel(TabSheet1), "Panel2");
  Panel2->setStyleSheet("background-color: #FFFF80;");
  Gauge1 = Named(new QProgressBar(TabSheet1), "Gauge1");
  Gauge1->setRange(0, 100);
  Gauge1->hide();
  bottom->addWidget(Panel2, 1);
  bottom->addWidget(Gauge1, 1);
  page->addLayout(bottom);

  TabSheet2 = Named(new QWidget(PageControl1), "TabSheet2");
  PageControl1->addTab(TabSheet2, "Option");
  auto* options = new QVBoxLayout(TabSheet2);
  TFrame_Composite_Criteria1 = new TTFrame_Composite_Criteria(TabSheet2);
  options->addWidget(TFrame_Composite_Criteria1);
  TFrame_Composite_Criteria1->SetCriteria(pendrel::DefaultSolutionStyle().AstroCycles, nullptr);

  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(300);
}

TPlanetaryTermsBase::~TPlanetaryTermsBase() = default;

void TPlanetaryTermsBase::BuildResultPages() {
  PageControl2 = Named(new QTabWidget(TabSheet1), "PageControl2");
  PageControl2->setTabPosition(QTabWidget::West);
  BuildSpectrumPage();
  BuildActivePage();
  BuildTablePage();
}

void TPlanetaryTermsBase::BuildSpectrumPage() {
  auto* page = Named(new QWidget(PageControl2), "TabSheet4");
  PageControl2->addTab(page, "Planetary Spectrum");
  auto* column = new QVBoxLayout(page);
  PaintBox1 = Named(new TSpectrumPaintBox(page), "PaintBox1");
  PaintBox1->setMouseTracking(true);
  PaintBox1->OnPaint = [this](pendrel::platform::TCanvas& c, const pendrel::TRect& r) {
    PaintBox1Paint(c, r);
  };
  PaintBox1->OnMouseMove = [this](Qt::MouseButton, int x, int) { PaintBox1MouseMove(x); };
  column->addWidget(PaintBox1, 1);
  auto* strip = new QHBoxLayout;
  Panel7 = Strip(page, "Panel7", "");
  Panel5 = Strip(page, "Panel5", "");
  QFont glyphs = Panel5->font();
  glyphs.setFamily(pendrel::platform::kGlyphFontName);
  Panel5->setFont(glyphs);
  Panel6 = Strip(page, "Panel6", "Simple Spectrum");
  Panel6->setStyleSheet("color: #008080;");
  Panel4 = Strip(page, "Panel4", "Red stripes - planetary terms");
  Panel4->setStyleSheet("color: #FF0000;");
  for (QLabel* l : {Panel7, Panel5, Panel6, Panel4}) strip->addWidget(l, 1);
  column->addLayout(strip);
}

void TPlanetaryTermsBase::BuildActivePage() {
  ActivePage = Named(new QWidget(PageControl2), "TabSheet5");
  PageControl2->addTab(ActivePage, "Active cycles");
  auto* column = new QVBoxLayout(ActivePage);
  ListBox1 = Named(new QListWidget(ActivePage), "ListBox1");
  QFont bold("Arial");
  bold.setBold(true);
  ListBox1->setFont(bold);
  column->addWidget(ListBox1, 1);
  GroupBox1 = Named(new QGroupBox("Composite", ActivePage), "GroupBox1");
  auto* composite = new QHBoxLayout(GroupBox1);
  PaintBox2 = Named(new TSpectrumPaintBox(GroupBox1), "PaintBox2");
  PaintBox2->setMinimumHeight(120);
  PaintBox2->OnPaint = [this](pendrel::platform::TCanvas& c, const pendrel::TRect& r) {
    PaintBox2Paint(c, r);
  };
  composite->addWidget(PaintBox2, 1);
  column->addWidget(GroupBox1);
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
    if (ListBox1->currentRow() >= 0) PaintBox2->Invalidate();
  });
}

void TPlanetaryTermsBase::BuildTablePage() {
  auto* page = Named(new QWidget(PageControl2), "TabSheet6");
  PageControl2->addTab(page, "Table");
  auto* column = new QVBoxLayout(page);
  StringGrid1 = Named(new QTableWidget(page), "StringGrid1");
  QFont glyphs(pendrel::platform::kGlyphFontName);
  glyphs.setBold(true);
  StringGrid1->setFont(glyphs);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setDefaultSectionSize(36);
  StringGrid1->verticalHeader()->setDefaultSectionSize(20);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->hide();
  column->addWidget(StringGrid1, 1);
  Panel8 = Strip(page, "Panel8", "G - Geo H- Helio P- Planetary Phase");
  column->addWidget(Panel8);
}

bool TPlanetaryTermsBase::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kModelsInvalidMessage) {
    close();
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

void TPlanetaryTermsBase::closeEvent(QCloseEvent* event) {
  // The search works on this window's lists until it ends.
  if (Calculating) {
    event->ignore();
    return;
  }
  TQoraFontForm::closeEvent(event);
}

void TPlanetaryTermsBase::PrepareOscillators() {
  if (Dynamic == nullptr) {
    Oscillators.clear();
    return;
  }
  pendrel::PrepareTermOscillators(Dynamic->History(), Oscillators);
}

pendrel::ObjectSet TPlanetaryTermsBase::DefaultObjects() const {
  pendrel::ObjectSet objects = pendrel::ObjectSet::Range(0, 9);
  if (Dynamic != nullptr && Dynamic->History().IsIntraday()) objects.Add(18).Add(27);
  return objects;
}

const pendrel::TTempArray* TPlanetaryTermsBase::TargetOf(double period_days) {
  const auto k = static_cast<std::size_t>(pendrel::SelectTargetSeries(period_days));
  return k < Oscillators.size() ? &Oscillators[k] : nullptr;
}

void TPlanetaryTermsBase::PrepareSetup(pendrel::TTermSearchSetup&) {}

std::string TPlanetaryTermsBase::ResultCaption(const pendrel::TProjectionLineCriteria& c) const {
  return std::to_string(Terms.size()) + " terms, " +
         std::to_string(pendrel::CountFamInputs(Terms, c)) + " inputs for NN";
}

void TPlanetaryTermsBase::AddListLine(const pendrel::TTerm& term) {
  ListBox1->addItem(ToQt(term.Text()));
}

void TPlanetaryTermsBase::RefillList() {
  ListBox1->clear();
  for (const auto& t : Terms) AddListLine(*t);
}

bool TPlanetaryTermsBase::RunSearch(const pendrel::TProjectionLineCriteria& criteria) {
  Terms.clear();
  ListBox1->clear();
  Refusal.clear();
  if (Dynamic == nullptr || Profile == nullptr)
    Refusal = "No price history is loaded: there is nothing to search.";
  else
    Refusal = pendrel::TermSearchRefusal(*Dynamic, *Profile);
  if (!Refusal.empty()) {
    Display = pendrel::TermDisplayOf(Terms, criteria.CriticalCorrelation, 1);
    SimpleSpectrum.Clear();
    FillGrid();
    Panel2->setText(ToQt(Refusal));
    PaintBox1->Invalidate();
    return false;
  }
  pendrel::TTermSearchSetup setup;
  setup.Table = Dynamic;
  setup.Profile = Profile;
  setup.Criteria = criteria;
  setup.TargetOf = [this](double period) { return TargetOf(period); };
  PrepareSetup(setup);
  Gauge1->show();
  const QPointer<TPlanetaryTermsBase> alive(this);
  pendrel::TTermSearchHooks hooks;
  hooks.Step = [this, alive](std::int32_t percent) {
    Gauge1->setValue(std::clamp(percent, 0, 100));
    ServeQueue();
    return alive != nullptr && StepAllowed();
  };
  hooks.Accepted = [this](const pendrel::TTerm& term) {
    AddListLine(term);
    ServeQueue();
  };
  pendrel::SearchPlanetaryTerms(setup, Terms, hooks);
  if (alive == nullptr) return false;
  RefillList();
  const pendrel::TTime_Set& history = Dynamic->History();
  Display = pendrel::TermDisplayOf(Terms, criteria.CriticalCorrelation, history.TimeTick * 36525);
  FillGrid();
  Panel2->setText(ToQt(ResultCaption(criteria)));
  if (!Oscillators.empty())
    pendrel::SimpleTermSpectrum(history, Oscillators[0], Profile->LbcBarIndex(), Display.MinPeriod,
                                Display.MaxPeriod, SpectrumPeriods(), SimpleSpectrum,
                                [this](std::int32_t percent) {
                                  Gauge1->setValue(percent);
                                  ServeQueue();
                                });
  return true;
}

void TPlanetaryTermsBase::FillGrid() {
  const auto& grid = Display.Grid;
  const int size = std::max(static_cast<int>(grid.size()), 1);
  StringGrid1->clear();
  StringGrid1->setRowCount(size);
  StringGrid1->setColumnCount(size);
  for (int col = 0; col < static_cast<int>(grid.size()); ++col) {
    for (int row = 0; row < static_cast<int>(grid.size()); ++row) {
      const std::string& text = grid[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
      auto* item = new QTableWidgetItem(ToQt(text));
      // Below the diagonal no pair can stand; pairs found are light red.
      if (row > 0 && col > 0 && row < col)
        item->setBackground(QColor(0x80, 0x80, 0x80));
      else if (row > 0 && col > 0 && !text.empty())
        item->setBackground(QColor(0xFF, 0xA5, 0xA5));
      StringGrid1->setItem(row, col, item);
    }
  }
  StringGrid1->show();
}

const pendrel::TTerm* TPlanetaryTermsBase::SelectedTerm() const {
  const int row = ListBox1->currentRow();
  return row >= 0 && row < static_cast<int>(Terms.size())
             ? Terms[static_cast<std::size_t>(row)].get()
             : nullptr;
}

void TPlanetaryTermsBase::PaintBox1Paint(pendrel::platform::TCanvas& canvas,
                                         const pendrel::TRect& rect) {
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  if (Terms.empty() || !PaintSpectrumNow()) return;
  StripeRect = Part(rect, 2, 2, 98, 70);
  const pendrel::TRect axis = Part(rect, 2, 70, 98, 99);
  const pendrel::TRect& s = StripeRect;
  canvas.pen = {pendrel::platform::clBlack, 1};
  canvas.MoveTo(s.Left, s.Bottom);
  canvas.LineTo(s.Right, s.Bottom);
  const pendrel::TTermDisplay& d = Display;
  if (d.MaxPeriod > 1.5 * kTropicalYear)
    pendrel::DrawValueAxisVertical(canvas, axis, "y", d.MinPeriod / kTropicalYear,
                                   d.MaxPeriod / kTropicalYear, 0);
  else
    pendrel::DrawValueAxisVertical(canvas, axis, "d", d.MinPeriod, d.MaxPeriod, 0);
  canvas.pen = {pendrel::platform::clRed, 1};
  for (const auto& t : Terms) {
    const int x = pendrel::ValueToPixel(s.Left, s.Right, d.MinPeriod, d.MaxPeriod, t->Period);
    const int y = pendrel::ValueToPixel(s.Bottom, s.Top, d.MinR, d.MaxR, t->R);
    canvas.MoveTo(x, s.Bottom);
    canvas.LineTo(x, y);
  }
  canvas.pen = {pendrel::platform::TColor{0x808000}, 1};
  SimpleSpectrum.DrawCurve(canvas, s);
}

void TPlanetaryTermsBase::PaintBox1MouseMove(int x) {
  if (Terms.empty()) return;
  const pendrel::TRect& s = StripeRect;
  if (s.Right <= s.Left) return;
  const pendrel::TTermDisplay& d = Display;
  const double period = d.MinPeriod + (d.MaxPeriod - d.MinPeriod) * (x - s.Left) /
                                          static_cast<double>(s.Right - s.Left);
  Panel7->setText(ToQt(pendrel::PeriodToStr(0, period)));
  const pendrel::TTerm* nearest = nullptr;
  double best = (d.MaxPeriod - d.MinPeriod) / 100;
  for (const auto& t : Terms) {
    const double distance = std::fabs(t->Period - period);
    if (distance <= best && (nearest == nullptr || distance < best)) {
      nearest = t.get();
      best = distance;
    }
  }
  Panel5->setText(nearest != nullptr ? ToQt(nearest->GlyphText()) : QString());
}

void TPlanetaryTermsBase::PaintBox2Paint(pendrel::platform::TCanvas& canvas,
                                         const pendrel::TRect& rect) {
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  const pendrel::TTerm* term = SelectedTerm();
  if (term == nullptr || !PaintCycleNow()) return;
  pendrel::DrawTermCycle(*term, canvas, Part(rect, 5, 5, 95, 70));
  pendrel::DrawDegreeAxis(canvas, Part(rect, 5, 75, 95, 100), "", 0, 360, nullptr, 0, 0);
}

// ---- The main window's window

TTPD_Pl_Terms::TTPD_Pl_Terms(QWidget* parent) : TPlanetaryTermsBase(parent) {
  setObjectName(kClassName);
  auto* top = static_cast<QHBoxLayout*>(TopPanel->layout());
  CheckBox1 = Named(new QCheckBox("Create NN Projection Line", TopPanel), "CheckBox1");
  top->insertWidget(1, CheckBox1);
  BitBtn2 = Named(new QPushButton("W", GroupBox1), "BitBtn2");
  BitBtn2->setToolTip("Create Planetary Wave");
  GroupBox1->layout()->addWidget(BitBtn2);
  // The window's own overtones box takes a single harmonic too.
  TFrame_Composite_Criteria1->SpinEdit1->setMinimum(1);

  TabSheet3 = Named(new QWidget(PageControl1), "TabSheet3");
  PageControl1->addTab(TabSheet3, "Target");
  auto* target = new QVBoxLayout(TabSheet3);
  ComboBox1 = Named(new QComboBox(TabSheet3), "ComboBox1");
  ComboBox1->addItems({"Auto Ajust Oscillator", "Manually"});
  target->addWidget(ComboBox1);
  Frame_Stock_Index1 = Named(new TFrame_Stock_Index(TabSheet3), "Frame_Stock_Index1");
  target->addWidget(Frame_Stock_Index1, 1);

  OwnTarget.SetKind(kAutomaticTargetKind);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtn2Click(); });
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
}

TTPD_Pl_Terms::~TTPD_Pl_Terms() = default;

void TTPD_Pl_Terms::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  Dynamic = hand_over.Links.BarTable;
  Profile = hand_over.Links.Profile;
}

void TTPD_Pl_Terms::showEvent(QShowEvent* event) {
  TPlanetaryTermsBase::showEvent(event);
  // Only the window's own show counts: the window system's later show
  // notices and the way back from the minimised state are no new show.
  if (!event->spontaneous() && !Calculating && !Restoring) FormShow();
}

void TTPD_Pl_Terms::FormShow() {
  Terms.clear();
  ListBox1->clear();
  PrepareOscillators();
  const std::int32_t bars = Dynamic != nullptr ? Dynamic->History().BarCount() : 0;
  ManualSeries = pendrel::TTempArray(bars + 1);
  ManualSeries.Fill(pendrel::kMissing);
  pendrel::TProjectionLineCriteria criteria = pendrel::DefaultSolutionStyle().AstroCycles;
  criteria.Objects = DefaultObjects();
  TFrame_Composite_Criteria1->SetCriteria(criteria, Dynamic);
  Frame_Stock_Index1->Init(-1, 0, Dynamic != nullptr ? &Dynamic->History() : nullptr,
                           pendrel::AllPriceIndexKinds());
  if (OwnTarget.Kind() == kAutomaticTargetKind) {
    ComboBox1->setCurrentIndex(0);
    Target = pendrel::DefaultPriceIndex();
  } else {
    ComboBox1->setCurrentIndex(1);
    Target = OwnTarget;
  }
  Frame_Stock_Index1->LoadIndex(Target);
  ComboBox1Change();
  NoResult = true;
}

void TTPD_Pl_Terms::LoadStyleCriteria() {
  TFrame_Composite_Criteria1->SetCriteria(pendrel::CurrentSolutionStyle().AstroCycles, Dynamic);
}

void TTPD_Pl_Terms::ComboBox1Change() {
  Frame_Stock_Index1->setVisible(ComboBox1->currentIndex() == 1);
}

void TTPD_Pl_Terms::Timer1Timer() {
  BitBtn2->setEnabled(!Calculating && ListBox1->currentRow() >= 0);
  BitBtn1->setEnabled(!Calculating);
}

void TTPD_Pl_Terms::ApplyManualTarget() {
  if (ComboBox1->currentIndex() != 1) return;
  Frame_Stock_Index1->SaveIndex(Target);
  if (Dynamic == nullptr) return;
  pendrel::TTime_Set& history = Dynamic->History();
  ManualSeries = pendrel::TTempArray(history.BarCount() + 1);
  ManualSeries.Fill(pendrel::kMissing);
  if (history.BarCount() > 0) history.ComputeIndicator(Target, &ManualSeries);
}

const pendrel::TTempArray* TTPD_Pl_Terms::TargetOf(double period_days) {
  if (ComboBox1->currentIndex() == 1) return &ManualSeries;
  return TPlanetaryTermsBase::TargetOf(period_days);
}

void TTPD_Pl_Terms::BitBtn1Click() {
  if (Calculating) return;
  const QPointer<TTPD_Pl_Terms> alive(this);
  Calculating = true;
  NoResult = true;
  ApplyManualTarget();
  pendrel::TProjectionLineCriteria criteria;
  bool searched = false;
  for (;;) {
    TFrame_Composite_Criteria1->GetCriteria(criteria);
    searched = RunSearch(criteria);
    if (alive == nullptr) return;
    if (!searched || Terms.size() > 1 || criteria.IndependentIntervals <= 1) break;
    // Too few terms for a model: ask less of the verification.
    TFrame_Composite_Criteria1->SpinEdit2->setValue(criteria.IndependentIntervals - 1);
    ServeQueue();
    if (alive == nullptr) return;
  }
  Harmonics = criteria.Overtones;
  MinOvertonePeriod =
      Dynamic != nullptr ? criteria.MinOvertoneTicks * Dynamic->History().TimeTick : 0;
  Gauge1->hide();
  ListBox1->setEnabled(!Terms.empty());
  NoResult = false;
  Calculating = false;
  // The controls come back at once, not at the next timer step.
  Timer1Timer();
  PaintBox1->Invalidate();
  PaintBox2->Invalidate();
  if (searched) MakeTermEvents(CheckBox1->isChecked(), nullptr);
  if (alive != nullptr && OkButton) pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

void TTPD_Pl_Terms::MakeTermEvents(bool create_nn_line, pendrel::TEvList* extra) {
  const QPointer<TTPD_Pl_Terms> alive(this);
  pendrel::TEvList events;
  std::vector<pendrel::TEvList*> lists = {&events};
  if (extra != nullptr) lists.push_back(extra);
  if (!Terms.empty() && static_cast<std::int32_t>(Terms.size()) >= MinTerms) {
    pendrel::TProjectionLineCriteria criteria;
    TFrame_Composite_Criteria1->GetCriteria(criteria);
    if (pendrel::RunOptions().FamModelVersion == 0)
      pendrel::MakeFamEvents(Terms, criteria, lists);
    else
      pendrel::MakeWaveEvents(Terms, Harmonics, MinOvertonePeriod, lists);
  }
  pendrel::CopyToEventsClipboard(events);
  ServeQueue(5);
  if (alive == nullptr || !create_nn_line) return;
  Restoring = true;
  showMinimized();
  const pendrel::TTrainingRegimeOptions& regime = pendrel::CurrentSolutionStyle().AstroRegime;
  std::uint16_t kind = 1, bars = 1000;
  if (UseStyle) {
    kind = static_cast<std::uint16_t>(regime.Kind);
    bars = static_cast<std::uint16_t>(std::clamp(regime.LastBars, 0, 65535));
  }
  pendrel::TNNModelRequest request;
  pendrel::TNNModelRequestArea area;
  pendrel::MakeNNModelRequest(request, AstroBox ? 0 : 1, AstroBox ? 1 : 0, kind, bars,
                              AstroBox ? 1 : 0, regime.MemoryCycles,
                              static_cast<std::uint16_t>(std::clamp(regime.HiddenUnits, 0, 65535)),
                              "Astro Model", area);
  std::intptr_t arg1 = 0, arg2 = 0;
  pendrel::NNModelRequestArguments(area, arg1, arg2);
  if (TForm* main = pendrel::platform::FindWindowByClass("TForm1"))
    pendrel::platform::SendUserMessage(main, pendrel::kNNModelRequestMessage, arg1, arg2);
  if (alive == nullptr) return;
  showNormal();
  Restoring = false;
}

void TTPD_Pl_Terms::BitBtn2Click() {
  const pendrel::TTerm* term = SelectedTerm();
  if (term == nullptr || Calculating) return;
  const QPointer<TTPD_Pl_Terms> alive(this);
  pendrel::TEvList events;
  pendrel::TEventDef event;
  pendrel::MakeTermWaveEvent(*term, event);
  events.Add(event, pendrel::WaveEventText(event.Fields<EventKind::Wave>()->UWAVE), 1.0,
             pendrel::kMissing, pendrel::kMissing, 2.7);
  pendrel::CopyToEventsClipboard(events);
  ServeQueue(2);
  if (alive == nullptr) return;
  const std::string formula = pendrel::TermWaveFormula(events.Count());
  const auto& editor = pendrel::EventsEditorFormulaSink();
  if (!formula.empty() && editor && editor(formula)) {
    ServeQueue(3);
    if (alive == nullptr) return;
  }
  ServeQueue(3);
  pendrel::platform::BroadcastUserMessage(kModelLineMessage, 0, 0);
}

void TTPD_Pl_Terms::closeEvent(QCloseEvent* event) {
  if (Calculating) {
    event->ignore();
    return;
  }
  if (KeepOnClose) {
    event->ignore();
    hide();
    return;
  }
  TPlanetaryTermsBase::closeEvent(event);
  Release();
}

// ---- The Spectrum Analyzer's window

TTPD_Pl_Terms1::TTPD_Pl_Terms1(QWidget* parent) : TPlanetaryTermsBase(parent) {
  setObjectName(kClassName);
  auto* top = static_cast<QHBoxLayout*>(TopPanel->layout());
  BitBtn4 = Named(new QPushButton("Break", TopPanel), "BitBtn4");
  BitBtn4->hide();
  BitBtn2 = Named(new QPushButton("OK", TopPanel), "BitBtn2");
  BitBtn3 = Named(new QPushButton("Cancel", TopPanel), "BitBtn3");
  top->insertWidget(1, BitBtn4);
  top->addWidget(BitBtn2);
  top->addWidget(BitBtn3);

  Panel9 = Named(new QWidget(ActivePage), "Panel9");
  auto* strip = new QHBoxLayout(Panel9);
  SpeedButton1 = Named(new QPushButton("Delete", Panel9), "SpeedButton1");
  SpeedButton2 = Named(new QPushButton("Delete All", Panel9), "SpeedButton2");
  strip->addWidget(SpeedButton1);
  strip->addWidget(SpeedButton2);
  strip->addStretch(1);
  static_cast<QVBoxLayout*>(ActivePage->layout())->insertWidget(0, Panel9);
  ListBox1->setUniformItemSizes(true);
  ListBox1->setItemDelegate(new pendrel::TCanvasItemDelegate(
      ListBox1, [this](pendrel::platform::TCanvas& canvas, int index, const pendrel::TRect& r,
                       bool selected) {
        if (index < 0 || index >= static_cast<int>(Terms.size())) return;
        const pendrel::TTerm& term = *Terms[static_cast<std::size_t>(index)];
        canvas.brush = {selected ? pendrel::platform::TColor{16752936} : pendrel::platform::clWhite,
                        pendrel::platform::BrushStyle::Solid};
        canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
        canvas.brush.style = pendrel::platform::BrushStyle::Clear;
        canvas.font.name = "Arial";
        canvas.font.bold = true;
        canvas.font.SetCellHeight(r.Bottom - r.Top - 1);
        const bool known = IsInCallerTerms(term);
        if (!known) {
          canvas.font.color = pendrel::platform::clRed;
          canvas.TextOut(r.Left, r.Top, "New");
        }
        canvas.font.color =
            known ? pendrel::platform::TColor{0x808080} : pendrel::platform::clBlack;
        canvas.TextOut(r.Left + canvas.TextWidth("NEW  "), r.Top, term.Text());
      }));

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    if (!Calculating) pendrel::FinishModal(*this, pendrel::platform::mrOk);
  });
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    if (!Calculating) pendrel::FinishModal(*this, pendrel::platform::mrCancel);
  });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
}

TTPD_Pl_Terms1::~TTPD_Pl_Terms1() = default;

void TTPD_Pl_Terms1::showEvent(QShowEvent* event) {
  TPlanetaryTermsBase::showEvent(event);
  if (!event->spontaneous() && !Calculating) FormShow();
}

void TTPD_Pl_Terms1::FormShow() {
  PrepareOscillators();
  // The analyzer's criteria keep their settings but not their objects.
  TFrame_Composite_Criteria1->Objects = DefaultObjects();
  TFrame_Composite_Criteria1->UpdateObjectsCaption();
}

void TTPD_Pl_Terms1::BitBtn1Click() {
  if (Calculating) return;
  const QPointer<TTPD_Pl_Terms1> alive(this);
  Calculating = true;
  NoResult = true;
  BreakFlag = false;
  BitBtn4->show();
  pendrel::TProjectionLineCriteria criteria;
  TFrame_Composite_Criteria1->GetCriteria(criteria);
  RunSearch(criteria);
  if (alive == nullptr) return;
  RebuildFamEvents();
  Gauge1->hide();
  BitBtn4->hide();
  NoResult = false;
  Calculating = false;
  Timer1Timer();
  PaintBox1->Invalidate();
  PaintBox2->Invalidate();
}

const pendrel::TTempArray* TTPD_Pl_Terms1::TargetOf(double period_days) {
  if (SpectrumSeries != nullptr) return SpectrumSeries;
  return TPlanetaryTermsBase::TargetOf(period_days);
}

void TTPD_Pl_Terms1::PrepareSetup(pendrel::TTermSearchSetup& setup) {
  setup.OnTableScale = SpectrumSeries != nullptr;
  setup.MinCyclePeriod = MinCyclePeriod;
}

std::string TTPD_Pl_Terms1::ResultCaption(const pendrel::TProjectionLineCriteria&) const {
  return std::to_string(Terms.size()) + " terms";
}

bool TTPD_Pl_Terms1::PaintSpectrumNow() const {
  return BitBtn4->isHidden();
}

bool TTPD_Pl_Terms1::IsInCallerTerms(const pendrel::TTerm& term) const {
  return CallerTerms != nullptr && pendrel::ListHoldsTerm(*CallerTerms, term);
}

void TTPD_Pl_Terms1::RebuildFamEvents() {
  FamEvents.Clear();
  pendrel::TProjectionLineCriteria criteria;
  TFrame_Composite_Criteria1->GetCriteria(criteria);
  pendrel::MakeFamEvents(Terms, criteria, {&FamEvents});
}

void TTPD_Pl_Terms1::SpeedButton1Click() {
  const int row = ListBox1->currentRow();
  if (Calculating || row < 0 || row >= static_cast<int>(Terms.size())) return;
  Terms.erase(Terms.begin() + row);
  RefillList();
  Panel2->setText(ToQt(std::to_string(Terms.size()) + " terms"));
  RebuildFamEvents();
}

void TTPD_Pl_Terms1::SpeedButton2Click() {
  if (Calculating) return;
  Terms.clear();
  ListBox1->clear();
  Panel2->setText("0 terms");
  RebuildFamEvents();
}

void TTPD_Pl_Terms1::Timer1Timer() {
  SpeedButton1->setEnabled(!Calculating && ListBox1->currentRow() >= 0);
  SpeedButton2->setEnabled(!Calculating && !Terms.empty());
  BitBtn1->setEnabled(!Calculating);
}

void TTPD_Pl_Terms1::Merge(pendrel::TEvList* events) {
  if (events != nullptr)
    for (const pendrel::TEvListItem& item : FamEvents.ItemList())
      if (!events->Contains(item.event))
        events->Add(item.event, "", 1.0, pendrel::kMissing, pendrel::kMissing, 2.7);
  if (CallerTerms != nullptr)
    for (const auto& t : Terms)
      if (!pendrel::ListHoldsTerm(*CallerTerms, *t))
        CallerTerms->push_back(pendrel::TTerm::CreateCopy(*t));
}

// ---- Openers

namespace pendrel {

namespace {

TTPD_Pl_Terms* NewTermsWindow(TFindDynamic& table, TPredictorProfile* profile) {
  auto* w = new TTPD_Pl_Terms;
  w->Dynamic = &table;
  w->Profile = profile;
  w->setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
  return w;
}

TTPD_Pl_Terms1* NewActivityWindow(TFindDynamic& table, TPredictorProfile* profile,
                                  const TProjectionLineCriteria& criteria, const TTempArray* series,
                                  TTermList* terms, double min_cycle_period) {
  auto* w = new TTPD_Pl_Terms1;
  w->Dynamic = &table;
  w->Profile = profile;
  w->SpectrumSeries = series;
  w->CallerTerms = terms;
  w->MinCyclePeriod = min_cycle_period;
  w->TFrame_Composite_Criteria1->SetCriteria(criteria, &table);
  return w;
}

// The window is deleted once control is back in the event loop.
template <typename Window>
void Finish(QPointer<Window>& w) {
  if (w == nullptr) return;
  w->hide();
  w->deleteLater();
}

}  // namespace

TPlanetaryTermsCall PlanetaryTermsCallOf(TPlanetaryTermsOpener opener) {
  switch (opener) {
    case TPlanetaryTermsOpener::BackTesting:
      return {false, false, true, 2};
    case TPlanetaryTermsOpener::FastAstronomySolution:
      return {true, false, true, 2};
    case TPlanetaryTermsOpener::AstroBox:
      return {true, true, true, 2};
    case TPlanetaryTermsOpener::SolutionScript:
      return {false, false, true, 1};
  }
  return {};
}

void OpenPlanetaryTermsWindow(TFindDynamic& table, TPredictorProfile* profile,
                              const TPriceIndexRecord& /*target*/, bool create_nn_line,
                              bool astro_box, bool modal, bool /*spare*/, bool use_style,
                              std::int32_t min_terms) {
  QPointer<TTPD_Pl_Terms> w = NewTermsWindow(table, profile);
  w->MinTerms = min_terms;
  if (modal) {
    w->AstroBox = astro_box;
    w->CheckBox1->setChecked(create_nn_line);
    w->BitBtn1->setText("OK");
    w->OkButton = true;
    w->UseStyle = use_style;
    platform::ExecModal(*w);
  } else {
    w->show();
    w->CheckBox1->setChecked(create_nn_line);
    w->AstroBox = astro_box;
    if (use_style) w->LoadStyleCriteria();
    w->UseStyle = use_style;
    w->BitBtn1Click();
  }
  Finish(w);
}

bool ExtractAstroCyclesForNN(TFindDynamic& table, TPredictorProfile* profile, TEvList& events) {
  static QPointer<TTPD_Pl_Terms> kept;
  if (kept == nullptr) {
    kept = NewTermsWindow(table, profile);
    kept->KeepOnClose = true;
  }
  QPointer<TTPD_Pl_Terms> w = kept;
  w->Dynamic = &table;
  w->Profile = profile;
  w->AstroBox = false;
  w->CheckBox1->setChecked(false);
  w->CheckBox1->hide();
  w->BitBtn1->setText("OK");
  w->OkButton = true;
  PlaceNearCursor(*w, true, true);
  const int result = platform::ExecModal(*w);
  if (w == nullptr) return false;
  const bool ok = result == platform::mrOk;
  if (ok) w->MakeTermEvents(false, &events);
  if (w != nullptr) w->hide();
  return ok;
}

bool OpenCycleActivityTerms(TFindDynamic& table, TPredictorProfile* profile,
                            const TProjectionLineCriteria& criteria, const TTempArray* series,
                            TEvList* events, TTermList* terms, double min_cycle_period) {
  QPointer<TTPD_Pl_Terms1> w =
      NewActivityWindow(table, profile, criteria, series, terms, min_cycle_period);
  const bool ok = platform::ExecModal(*w) == platform::mrOk;
  if (ok && w != nullptr) w->Merge(events);
  Finish(w);
  return ok;
}

void RunCycleActivityTerms(TFindDynamic& table, TPredictorProfile* profile,
                           const TProjectionLineCriteria& criteria, const TTempArray* series,
                           TEvList* events, TTermList* terms, double min_cycle_period) {
  QPointer<TTPD_Pl_Terms1> w =
      NewActivityWindow(table, profile, criteria, series, terms, min_cycle_period);
  w->show();
  w->BitBtn1Click();
  QCoreApplication::processEvents();
  if (w != nullptr) w->Merge(events);
  Finish(w);
}

std::function<bool(const std::string& formula)>& EventsEditorFormulaSink() {
  static std::function<bool(const std::string&)> sink;
  return sink;
}

void OpenPlanetaryTermsFor(TFindDynamic& table, TPredictorProfile* profile, int opener,
                           bool modal) {
  const TPlanetaryTermsCall call =
      PlanetaryTermsCallOf(static_cast<TPlanetaryTermsOpener>(std::clamp(opener, 0, 3)));
  TPriceIndexRecord automatic;
  automatic.SetKind(kAutomaticTargetKind);
  OpenPlanetaryTermsWindow(table, profile, automatic, call.CreateNNLine, call.AstroBox, modal,
                           false, call.UseStyle, call.MinTerms);
}

}  // namespace pendrel
