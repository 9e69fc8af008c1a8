/*
 * Simulates trading on the loaded history with forecasts that are right with a given probability,
 * then reports the outcome as text and as two histograms. The history arrives through
 * TakeHandOver, the trade settings come from the embedded economic frame, and nothing is computed
 * until the Calculate button is pressed. BitBtn1Click fills Runs, which the paint handlers read
 * whenever they draw, so results pass from calculation to drawing through that member alone. The
 * window releases itself when it is closed or when the models become invalid.
 */
#include "analysis/ui/tools/calculator_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <chrono>

#include "analysis/ui/upcoming/economic_frame.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/uniform_random.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/notifications.h"

namespace platform = pendrel::platform;
using pendrel::Named;
using pendrel::TRect;

namespace {

constexpr int kBins = 25;

// Takes a size and not a widget, because PaintDistribution is static and knows only the canvas and
// its dimensions.
TRect Band(int width, int height, const TRect& part) {
  TRect r;
  pendrel::MapRect(TRect{1, 1, 100, 100}, part, TRect{0, 0, width, height}, r);
  return r;
}

}  // namespace

TWWPD_Calculator::TWWPD_Calculator(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WWPD_Calculator");
  setWindowTitle("Calculator");
  resize(619, 457);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  layout->addWidget(PageControl1);
  PageControl1->addTab(BuildProfitPage(), "Profit Curve");
  FFr_Economic1 = Named(new TFFr_Economic(PageControl1), "FFr_Economic1");
  PageControl1->addTab(FFr_Economic1, "Trade Options");
  // FormCreate: the defaults, then everything of a result reinvested.
  FFr_Economic1->InitDefaults();
  FFr_Economic1->ComboBox2->setCurrentIndex(FFr_Economic1->ComboBox2->count() - 1);
}

TWWPD_Calculator::~TWWPD_Calculator() = default;

QWidget* TWWPD_Calculator::BuildProfitPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  PageControl2 = Named(new QTabWidget(page), "PageControl2");
  PageControl2->setTabPosition(QTabWidget::West);
  Memo1 = Named(new QPlainTextEdit(PageControl2), "Memo1");
  Memo1->setReadOnly(true);
  PaintBox1 = Named(new pendrel::TFlickerFreePaintBox(PageControl2), "PaintBox1");
  PaintBox3 = Named(new pendrel::TFlickerFreePaintBox(PageControl2), "PaintBox3");
  PageControl2->addTab(Memo1, "Info");
  PageControl2->addTab(PaintBox1, "Profit Ditribution");
  PageControl2->addTab(PaintBox3, "Capital Distribution");
  // Both handlers look up Runs at paint time, so after a calculation a repaint is all they need.
  // They differ only in the list they draw.
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    PaintDistribution(canvas, box->width(), box->height(), Runs.TotalProfits);
  };
  PaintBox3->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    PaintDistribution(canvas, box->width(), box->height(), Runs.FinalCapitals);
  };
  layout->addWidget(PageControl2, 1);
  layout->addWidget(BuildOptions(page));
  return page;
}

QWidget* TWWPD_Calculator::BuildOptions(QWidget* page) {
  GroupBox1 = Named(new QGroupBox("Options", page), "GroupBox1");
  auto* grid = new QGridLayout(GroupBox1);
  Label1 = Named(new QLabel("You predict with probability", GroupBox1), "Label1");
  SpinEdit1 = pendrel::NamedSpin(GroupBox1, "SpinEdit1", 0, 100, 60);
  Label2 = Named(new QLabel("%", GroupBox1), "Label2");
  Label3 = Named(new QLabel("Forecast horizon", GroupBox1), "Label3");
  SpinEdit2 = pendrel::NamedSpin(GroupBox1, "SpinEdit2", 1, 100'000, 5);
  Label4 = Named(new QLabel("bars ahead", GroupBox1), "Label4");
  BitBtn1 = Named(new QPushButton("Calculate", GroupBox1), "BitBtn1");
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(SpinEdit1, 0, 1);
  grid->addWidget(Label2, 0, 2);
  grid->addWidget(Label3, 1, 0);
  grid->addWidget(SpinEdit2, 1, 1);
  grid->addWidget(Label4, 1, 2);
  grid->addWidget(BitBtn1, 0, 3, 2, 1);
  // The spin boxes are connected to nothing: changing them leaves the shown results alone until
  // the button is pressed.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  return GroupBox1;
}

void TWWPD_Calculator::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  Dynamic = hand_over.Links.BarTable;
}

bool TWWPD_Calculator::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  // The message ends this window's use of the history, so it releases itself and returns at once
  // without touching its members again. Other messages go to the base class.
  if (message == pendrel::kModelsInvalidMessage) {
    Release();
    return true;
  }
  return TForm::UserMessage(message, arg1, arg2);
}

void TWWPD_Calculator::closeEvent(QCloseEvent* event) {
  TForm::closeEvent(event);
  // The base class runs first because it may refuse the close, and a refused close must not
  // release the window. The Released test prevents a second release when the close follows one
  // already made by UserMessage.
  if (event->isAccepted() && !Released()) Release();
}

void TWWPD_Calculator::BitBtn1Click() {
  if (Dynamic == nullptr) return;
  // This generator is shared by the program, so seeding it here also changes the sequence for its
  // other users. The cast keeps the low 32 bits of the clock count, the part that differs between
  // two presses.
  pendrel::TUniformRandom& random = pendrel::ProgramRandom();
  random.Seed(
      static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  // Kept in a member so that the simulation and the report below use the same settings.
  TradeOptions = FFr_Economic1->GetTradeOptions();
  const pendrel::TTime_Set& history = Dynamic->History();
  pendrel::SimulateForecastTrading(history, TradeOptions, SpinEdit1->value(), SpinEdit2->value(),
                                   random, Runs);
  Memo1->clear();
  for (const std::string& line :
       pendrel::CalculatorReport(TradeOptions, Runs, pendrel::HistoryYears(history)))
    Memo1->appendPlainText(platform::ToQt(line));
  // Qt ignores an update of a hidden page, which is painted anyway when its tab is opened, so both
  // can be requested without asking which one is visible.
  PaintBox1->update();
  PaintBox3->update();
}

void TWWPD_Calculator::PaintDistribution(platform::TCanvas& canvas, int width, int height,
                                         const pendrel::TQoraDoubleList& values) {
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  double min = 0, max = 0;
  values.MinMax(min, max);
  // The starting values 0 and 0 would pass this test, so an empty list is recognised only because
  // MinMax leaves a reversed pair for it. Equal bounds go on: runs that all ended alike are still
  // drawn.
  if (min > max) return;
  canvas.pen = platform::TPen{};
  // Histogram and axis share the bounds 1 and 100 across, which keeps the axis values under their
  // bins. They meet at 75, and the strip below 95 stays empty.
  values.DrawHistogram(canvas, Band(width, height, TRect{1, 1, 100, 75}), kBins, min, max, nullptr);
  pendrel::DrawValueAxisVertical(canvas, Band(width, height, TRect{1, 75, 100, 95}), "%", min, max,
                                 0);
}

namespace pendrel {

// Each call of the factory makes a separate window, which has no history until TakeHandOver;
// BitBtn1Click does nothing before that.
void RegisterCalculatorWindow() {
  RegisterWindowClass(TWWPD_Calculator::kClassName,
                      [](QWidget* parent) { return new TWWPD_Calculator(parent); });
}

}  // namespace pendrel
