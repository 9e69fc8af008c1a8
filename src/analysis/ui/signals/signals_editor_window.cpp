/*
 * Runs the buy/sell signal editor: the settings frame feeds the engine, which simulates trades on
 * the chosen line, and the outcome goes to three text panes and a chart. Choosing a line or
 * interval, calculating, scanning and picking a scan result all end in BitBtn1Click, which reads
 * the settings from the frame and not from LineOptions. A timer copies the frame back to
 * LineOptions. LowerBar and UpperBar bound the simulated interval, FirstShown and LastShown the
 * part the chart shows. A scan runs inside one button click and pumps messages between runs, with
 * scan_clock_ valid only while it lasts.
 */
#include "analysis/ui/signals/signals_editor_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/progress_windows.h"
#include "models/neural/signals/signal_marks.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"

namespace pendrel {

namespace {

// The colour numbers hold red in the lowest byte, while a style sheet wants red first, so the
// bytes are written from the lowest up, each padded to two digits: 0xFFCACA becomes "#cacaff".
QString HtmlColor(std::uint32_t bgr) {
  return QString("#%1%2%3")
      .arg(bgr & 0xFF, 2, 16, QChar('0'))
      .arg((bgr >> 8) & 0xFF, 2, 16, QChar('0'))
      .arg((bgr >> 16) & 0xFF, 2, 16, QChar('0'));
}

std::string WithoutBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// Handles user input and timers as well as painting, so handlers of this window can run inside the
// call.
void ProcessMessages() {
  QCoreApplication::processEvents();
}

}  // namespace

// Colour and weight go back to plain, so the style of the old text does not carry over to the next
// lines. Without a widget only the records are kept.
void TStyledTextEdit::Clear() {
  records_.Clear();
  records_.SetColor(kPlainTextColor);
  records_.SetBold(false);
  if (edit_ == nullptr) return;
  CloseEditBlock();  // clearing resets the document
  edit_->clear();
}

void TStyledTextEdit::AddLine(const std::string& text) {
  records_.AddLine(text);
  if (edit_ == nullptr) return;
  const TStyledLine& line = records_.Lines.back();
  QScrollBar* bar = edit_->verticalScrollBar();
  // Read before the insertion, which raises the maximum. A reader who has scrolled up keeps the
  // place; only a view already at the end follows the new line.
  const bool at_end = bar->value() >= bar->maximum();
  QTextCursor cursor(edit_->document());
  // The edit block is opened by the first line of a batch and not by the batch itself, so a batch
  // that adds nothing leaves the document alone.
  if (batch_depth_ > 0 && !block_open_) {
    cursor.beginEditBlock();
    block_open_ = true;
  }
  cursor.movePosition(QTextCursor::End);
  // The first line takes the cleared document's paragraph.
  if (records_.Lines.size() > 1) cursor.insertBlock();
  QTextCharFormat format;
  format.setForeground(platform::ToQColor(line.Color));
  if (line.Bold) format.setFontWeight(QFont::Bold);
  cursor.insertText(platform::ToQt(line.Text), format);
  if (batch_depth_ > 0)
    scroll_to_end_ = scroll_to_end_ || at_end;
  else if (at_end)
    bar->setValue(bar->maximum());
}

// Does nothing when no block is open, so Clear and the end of a batch can both call it. If Clear
// closes the block in mid-batch, the next AddLine opens a new one.
void TStyledTextEdit::CloseEditBlock() {
  if (!block_open_) return;
  block_open_ = false;
  // An edit block belongs to the document, so a cursor other than the one that began it can end
  // it. It ends before the scrolling, because the scroll bar's maximum has to take in the new
  // lines.
  QTextCursor(edit_->document()).endEditBlock();
  if (scroll_to_end_) {
    QScrollBar* bar = edit_->verticalScrollBar();
    bar->setValue(bar->maximum());
  }
  scroll_to_end_ = false;
}

// Batches may nest: the depth is counted, and the block is closed when the outermost one ends.
TStyledTextEdit::Batch::Batch(TStyledTextEdit& lines) : lines_(lines) {
  ++lines_.batch_depth_;
}

TStyledTextEdit::Batch::~Batch() {
  if (--lines_.batch_depth_ == 0 && lines_.edit_ != nullptr) lines_.CloseEditBlock();
}

// The fixed-width numbers lose their padding blanks before they are joined. A profit of 12.5 with
// 7 wins, 3 losses and 70 per cent reads, after the label, "12.50%  +7/-3  (70.0% win)". The text
// is cut at 255 characters.
std::string ScanResultText(double profit, std::int32_t wins, std::int32_t losses,
                           double win_percent) {
  char number[64];
  std::snprintf(number, sizeof number, "%8.2f", profit);
  std::string text = "Pofit=" + WithoutBlanks(number) + "%  +" + std::to_string(wins) + "/-" +
                     std::to_string(losses) + "  (";
  std::snprintf(number, sizeof number, "%5.1f", win_percent);
  text += WithoutBlanks(number) + "% win)";
  return text.substr(0, 255);
}

// Puts the highest key first. Each pass carries the smallest remaining entry to the end, so as
// many passes as entries are enough. Equal neighbours are swapped too, so entries with the same
// key keep no particular order.
void SortAlgInfos(std::vector<std::unique_ptr<TAlg_Info>>& infos, bool by_win) {
  const auto key = [by_win](const TAlg_Info& info) {
    return by_win ? info.WinPercent : info.Profit;
  };
  for (std::size_t pass = 0; pass < infos.size(); ++pass)
    for (std::size_t i = 0; i + 1 < infos.size(); ++i)
      if (!(key(*infos[i]) > key(*infos[i + 1]))) std::swap(infos[i], infos[i + 1]);
}

// Every setting starts as a copy of the frame's, so the fields a scan does not vary, such as
// Period, stay as the user set them. An unknown Kind gives an empty list, which BitBtn2Click
// accepts.
std::vector<TBSS_Params> ScanSettings(const TBSS_Params& frame) {
  std::vector<TBSS_Params> out;
  if (frame.Kind == 0) {
    const std::int32_t last = TWFr_BSS::ScanSteps - 1;
    for (std::int32_t k = 0; k <= last; ++k) {
      TBSS_Params p = frame;
      // Spaced evenly with both ends included: k = 0 gives ScanLow and k = last gives ScanHigh.
      // ScanSteps must be above 1, or last is 0 and divides.
      p.MinimumSwing = TWFr_BSS::ScanLow + (TWFr_BSS::ScanHigh - TWFr_BSS::ScanLow) * k / last;
      out.push_back(p);
    }
  } else if (frame.Kind == 1 || frame.Kind == 2) {
    // Eleven values for each of three fields make 1331 settings: MinimumSwing from 2 to 50, Min
    // from 10 to 50 and Max from 50 to 90. These have to stay inside the limits TWFr_BSS gives its
    // inputs, since the scan passes them through the frame.
    for (int a = 0; a <= 10; ++a)
      for (int b = 0; b <= 10; ++b)
        for (int c = 0; c <= 10; ++c) {
          TBSS_Params p = frame;
          p.MinimumSwing = 2 + 4.8 * a;
          p.Min = 10 + 4.0 * b;
          p.Max = 50 + 4.0 * c;
          out.push_back(p);
        }
  }
  return out;
}

// Changes first and last only when it returns true. The step is 6 per cent of the shown span: for
// 100 to 200 it is 6, so Widen asks for 94 to 206 and Narrow for 106 to 194.
bool ApplyViewButton(TViewButton button, std::int32_t lower, std::int32_t upper,
                     std::int32_t& first, std::int32_t& last) {
  const std::int32_t d = static_cast<std::int32_t>(std::lround(0.06 * (last - first)));
  // Spans up to 8 bars round to 0 (0.06 * 8 = 0.48). Widening and shifting then still move by one
  // bar, while Narrow uses the plain d and leaves so short a view alone.
  const std::int32_t step = d == 0 ? 1 : d;
  std::int32_t a = first, b = last;
  switch (button) {
    case TViewButton::Whole:
      a = lower;
      b = upper;
      break;
    case TViewButton::Widen:
      a -= step;
      b += step;
      break;
    case TViewButton::Narrow:
      a += d;
      b -= d;
      break;
    case TViewButton::ShiftRight:
      a += step;
      b += step;
      break;
    case TViewButton::ShiftLeft:
      a -= step;
      b -= step;
      break;
  }
  a = std::max(a, 0);
  b = std::min(b, upper);
  // A view of fewer than 5 bars between its ends is refused and the old one stays; this also holds
  // for Whole on a very short interval.
  if (b - a < 5) return false;
  first = a;
  last = b;
  return true;
}

// Turns a drag between two pixel columns into a bar range, in either direction. With a chart from
// 10 to 510 showing bars 100 to 200, a drag from 110 to 260 gives bars 120 to 150. The caller must
// pass lower no greater than upper, as std::clamp requires.
bool ApplyZoom(int x1, int x2, const TRect& chart, std::int32_t lower, std::int32_t upper,
               std::int32_t& first, std::int32_t& last) {
  const int width = chart.Right - chart.Left;
  // An unpainted chart may have no width yet, and bar_at divides by it.
  if (width <= 0) return false;
  const auto bar_at = [&](int x) {
    return first + static_cast<std::int32_t>(
                       std::lround(static_cast<double>(x - chart.Left) * (last - first) / width));
  };
  std::int32_t a = bar_at(x1), b = bar_at(x2);
  if (a > b) std::swap(a, b);
  // A drag that leaves the chart yields bars outside the present view; they are held to the
  // interval, not to the view.
  a = std::clamp(a, lower, upper);
  b = std::clamp(b, lower, upper);
  // A plain click gives the same bar twice and ends here, so clicking does not zoom.
  if (b - a < 3) return false;
  first = a;
  last = b;
  return true;
}

}  // namespace pendrel

using namespace pendrel;

namespace {

TNumInp* MakeNumInp(QWidget* parent, const char* name, double low, double high, double value) {
  auto* edit = Named(new TNumInp(parent), name);
  edit->SetDatatype(TNumDataType::dtDouble);
  edit->SetDecimals(2);
  edit->SetMin(low);
  edit->SetMax(high);
  edit->SetValue(value);
  edit->SetValidate(true);
  return edit;
}

}  // namespace

// The input limits matter to the scan too: its largest Max, 50 + 4 * 10 = 90, lies exactly on the
// upper limit set here.
TWFr_BSS::TWFr_BSS(QWidget* parent) : QFrame(parent) {
  setObjectName("WFr_BSS");
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Kind", this), 0, 0);
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  ComboBox1->addItems({"Turning Points", "Turning Points + %D Slow", "Turning Points + RSI"});
  layout->addWidget(ComboBox1, 0, 1);
  layout->addWidget(new QLabel("Min Wing =", this), 1, 0);
  NumInpMinWing = MakeNumInp(this, "NumInpMinWing", 2, 90, 10);
  layout->addWidget(NumInpMinWing, 1, 1);
  GroupBoxTA = Named(new QGroupBox("TA Confirmation", this), "GroupBoxTA");
  auto* ta = new QGridLayout(GroupBoxTA);
  ta->addWidget(new QLabel("Period", GroupBoxTA), 0, 0);
  SpinEditPeriod = NamedSpin(GroupBoxTA, "SpinEditPeriod", 1, 300, 1);
  ta->addWidget(SpinEditPeriod, 0, 1);
  ta->addWidget(new QLabel("Min=", GroupBoxTA), 1, 0);
  NumInpMin = MakeNumInp(GroupBoxTA, "NumInpMin", 2, 90, 10);
  ta->addWidget(NumInpMin, 1, 1);
  ta->addWidget(new QLabel("Max=", GroupBoxTA), 2, 0);
  NumInpMax = MakeNumInp(GroupBoxTA, "NumInpMax", 2, 90, 10);
  ta->addWidget(NumInpMax, 2, 1);
  layout->addWidget(GroupBoxTA, 2, 0, 1, 2);
  ComboBox1->setCurrentIndex(0);
  ComboBox1Click();
  // The activated signal comes from a user's choice and not from setCurrentIndex, which is why the
  // constructor and SetOptions call ComboBox1Click themselves.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
}

// Reads all fields whatever the kind, so Period, Min and Max are stored even while their group is
// hidden and come back when the kind is switched.
void TWFr_BSS::GetOptions(TBSS_Params& options) const {
  options.MinimumSwing = NumInpMinWing->Value();
  options.Kind = ComboBox1->currentIndex();
  options.Period = SpinEditPeriod->value();
  options.Min = NumInpMin->Value();
  options.Max = NumInpMax->Value();
}

void TWFr_BSS::SetOptions(const TBSS_Params& options) {
  NumInpMinWing->SetValue(options.MinimumSwing);
  ComboBox1->setCurrentIndex(options.Kind);
  SpinEditPeriod->setValue(options.Period);
  NumInpMin->SetValue(options.Min);
  NumInpMax->SetValue(options.Max);
  ComboBox1Click();
}

// Moves the swing alone, and only for kind 0; the scans of the other kinds go through SetOptions
// because they vary three fields.
void TWFr_BSS::SetScanValue(double value) {
  if (ComboBox1->currentIndex() == 0) NumInpMinWing->SetValue(value);
}

void TWFr_BSS::ComboBox1Click() {
  const int kind = ComboBox1->currentIndex();
  GroupBoxTA->setVisible(kind == 1 || kind == 2);
}

TWWPD_BSS::TWWPD_BSS(QWidget* parent) : TForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WWPD_BSS");
  setWindowTitle("Buy/Sell Signals Algorithm Editor");
  auto* root = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  root->addLayout(left);

  auto* interval = new QGroupBox("Analyzed Interval/Index", this);
  auto* interval_layout = new QVBoxLayout(interval);
  ComboBox1 = Named(new QComboBox(interval), "ComboBox1");
  ComboBox2 = Named(new QComboBox(interval), "ComboBox2");
  ComboBox2->addItems({"Point after LBC only (no info leaks)", "All available points (info leaks!)",
                       "Verifying points  (no info leaks)"});
  interval_layout->addWidget(ComboBox1);
  interval_layout->addWidget(ComboBox2);
  left->addWidget(interval);

  auto* view = new QGroupBox("View", this);
  auto* view_layout = new QVBoxLayout(view);
  CheckBoxPriceChart = Named(new QCheckBox("Price Chart", view), "CheckBoxPriceChart");
  CheckBoxPriceChart->setChecked(true);
  view_layout->addWidget(CheckBoxPriceChart);
  left->addWidget(view);

  auto* criterion = new QGroupBox("Criterion", this);
  auto* criterion_layout = new QVBoxLayout(criterion);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = Named(new QPushButton("Calculate", criterion), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Scan", criterion), "BitBtn2");
  SpeedButton1 = Named(new QPushButton("Win/Lose", criterion), "SpeedButton1");
  BitBtn3 = Named(new QPushButton("Close Info", criterion), "BitBtn3");
  for (QPushButton* b : {BitBtn1, BitBtn2, SpeedButton1, BitBtn3}) buttons->addWidget(b);
  criterion_layout->addLayout(buttons);
  WFr_BSS1 = new TWFr_BSS(criterion);
  criterion_layout->addWidget(WFr_BSS1);
  ListBox1 = Named(new QListWidget(criterion), "ListBox1");
  criterion_layout->addWidget(ListBox1);
  left->addWidget(criterion, 1);
  // The result list and its buttons stay hidden until a scan shows them.
  BitBtn3->hide();
  SpeedButton1->hide();
  ListBox1->hide();

  auto* stat = new QGroupBox("Stat", this);
  auto* stat_layout = new QVBoxLayout(stat);
  RichEditInfo = Named(new QTextEdit(stat), "RichEditInfo");
  RichEditInfo->setReadOnly(true);
  stat_layout->addWidget(RichEditInfo);
  left->addWidget(stat, 1);

  auto* ok_row = new QHBoxLayout;
  BitBtnOK = Named(new QPushButton("OK", this), "BitBtnOK");
  BitBtnCancel = Named(new QPushButton("Cancel", this), "BitBtnCancel");
  ok_row->addWidget(BitBtnOK);
  ok_row->addWidget(BitBtnCancel);
  left->addLayout(ok_row);

  auto* right = new QVBoxLayout;
  root->addLayout(right, 1);
  // The chart's callbacks capture this window. The paint box is its child and goes with it.
  PaintBox1 = Named(new TFlickerFreePaintBox(this), "PaintBox1");
  PaintBox1->setMinimumSize(480, 300);
  PaintBox1->setCursor(Qt::CrossCursor);
  PaintBox1->OnMouseDown = [this](auto*, const auto& m) { ChartMouseDown(m.X, m.Y); };
  PaintBox1->OnMouseMove = [this](auto*, const auto& m) { ChartMouseMove(m.X, m.Y); };
  PaintBox1->OnMouseUp = [this](auto*, const auto& m) { ChartMouseUp(m.X, m.Y); };
  PaintBox1->OnPaint = [this](TFlickerFreePaintBox*, platform::TCanvas& canvas) {
    PaintBox1Paint(canvas);
  };
  right->addWidget(PaintBox1, 2);
  auto* view_buttons = new QHBoxLayout;
  SpeedButtonWhole = Named(new QPushButton("[ ]", this), "SpeedButtonWhole");
  SpeedButtonWiden = Named(new QPushButton("< >", this), "SpeedButtonWiden");
  SpeedButtonNarrow = Named(new QPushButton("> <", this), "SpeedButtonNarrow");
  SpeedButtonLeft = Named(new QPushButton("<<", this), "SpeedButtonLeft");
  SpeedButtonRight = Named(new QPushButton(">>", this), "SpeedButtonRight");
  const std::pair<QPushButton*, TViewButton> view_map[] = {
      {SpeedButtonWhole, TViewButton::Whole},
      {SpeedButtonWiden, TViewButton::Widen},
      {SpeedButtonNarrow, TViewButton::Narrow},
      {SpeedButtonLeft, TViewButton::ShiftLeft},
      {SpeedButtonRight, TViewButton::ShiftRight}};
  SpeedButtonWhole->setToolTip("Whole interval");
  SpeedButtonWiden->setToolTip("Wider");
  SpeedButtonNarrow->setToolTip("Narrower");
  SpeedButtonLeft->setToolTip("Shift left");
  SpeedButtonRight->setToolTip("Shift right");
  for (const auto& [button, kind] : view_map) {
    view_buttons->addWidget(button);
    // The init capture copies the value out of the structured binding, which a lambda could not
    // capture by name before C++20.
    connect(button, &QPushButton::clicked, this, [this, k = kind] { ViewButtonClick(k); });
  }
  view_buttons->addStretch(1);
  right->addLayout(view_buttons);
  auto* lists = new QHBoxLayout;
  auto* past = new QGroupBox("Transactions in the Past", this);
  (new QVBoxLayout(past))->addWidget(RichEditP = Named(new QTextEdit(past), "RichEditP"));
  auto* future = new QGroupBox("Recommended Signals", this);
  (new QVBoxLayout(future))->addWidget(RichEditF = Named(new QTextEdit(future), "RichEditF"));
  // The two panes share their colours with the chart: past trades have the plot's background,
  // recommended signals the tint behind the moments after the last price bar.
  RichEditP->setStyleSheet("background-color:" + HtmlColor(0xFFCACA));
  RichEditF->setStyleSheet("background-color:" + HtmlColor(0xD2CFFE));
  RichEditP->setReadOnly(true);
  RichEditF->setReadOnly(true);
  lists->addWidget(past);
  lists->addWidget(future);
  right->addLayout(lists, 1);

  // Each wrapper keeps a pointer to its text widget, so they are made after the widgets. As
  // members they are destroyed before the base class deletes the child widgets.
  info_lines_ = std::make_unique<TStyledTextEdit>(RichEditInfo);
  past_lines_ = std::make_unique<TStyledTextEdit>(RichEditP);
  future_lines_ = std::make_unique<TStyledTextEdit>(RichEditF);

  // Created stopped. FormShow starts it once the frame holds the settings of a line.
  Timer1 = new QTimer(this);
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  ComboBox2->setCurrentIndex(0);
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
  connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox1Click(); });
  connect(CheckBoxPriceChart, &QCheckBox::toggled, PaintBox1, [this] { PaintBox1->update(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { FinishModal(*this, platform::mrOk); });
  connect(BitBtnCancel, &QPushButton::clicked, this,
          [this] { FinishModal(*this, platform::mrCancel); });
}

TWWPD_BSS::~TWWPD_BSS() = default;

// The third entry is the verification interval. The count check makes a second call harmless, and
// without the entry ApplyIntervalChoice cannot reach its case 2.
void TWWPD_BSS::DropVerificationChoice() {
  if (ComboBox2->count() > 2) ComboBox2->removeItem(2);
}

// Derives the simulated interval from the choice and resets the view to all of it, so a zoom is
// lost whenever the line or the interval is chosen anew. LbcBar, LastBar and VerifyEndBar must be
// set before the window is shown.
void TWWPD_BSS::ApplyIntervalChoice() {
  switch (ComboBox2->currentIndex()) {
    case 1:
      LowerBar = 0;
      UpperBar = LastBar;
      break;
    case 2:
      LowerBar = LbcBar;
      UpperBar = VerifyEndBar;
      break;
    default:
      LowerBar = LbcBar;
      UpperBar = LastBar;
      break;
  }
  FirstShown = LowerBar;
  LastShown = UpperBar;
}

void TWWPD_BSS::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window. Acting on them would refill the line list and jump back to the first line.
  if (!event->spontaneous()) FormShow();
}

void TWWPD_BSS::FormShow() {
  ApplyIntervalChoice();
  ComboBox1->clear();
  for (const auto& line : Lines) ComboBox1->addItem(platform::ToQt(line->Name));
  ComboBox1->setCurrentIndex(Lines.empty() ? -1 : 0);
  // The options are loaded before the timer starts, as its tick writes the frame into LineOptions
  // and would otherwise store the frame's defaults over a line's settings.
  LoadLineOptions();
  ComboBox1Click();
  ProcessMessages();
  BitBtn1Click();
  Timer1->start();
}

int TWWPD_BSS::LineOutput() const {
  const int line = ComboBox1->currentIndex();
  if (line < 0) return -1;
  if (line < static_cast<int>(LineOutputs.size()))
    return LineOutputs[static_cast<std::size_t>(line)];
  return line / 2;
}

// Lines with the same output share one entry, so a change made on one of them shows on the other
// as well. With no matching entry the frame keeps what it has.
void TWWPD_BSS::LoadLineOptions() {
  const int output = LineOutput();
  if (output < 0 || output >= static_cast<int>(LineOptions.size())) return;
  WFr_BSS1->SetOptions(LineOptions[static_cast<std::size_t>(output)]);
}

void TWWPD_BSS::StoreLineOptions() {
  const int output = LineOutput();
  if (output < 0 || output >= static_cast<int>(LineOptions.size())) return;
  WFr_BSS1->GetOptions(LineOptions[static_cast<std::size_t>(output)]);
}

// Serves both combo boxes. The old trades are cleared first because the run may return early, and
// the repaint is asked for here for the same reason.
void TWWPD_BSS::ComboBox1Click() {
  ApplyIntervalChoice();
  LoadLineOptions();
  if (Engine != nullptr) ClearTransactions(*Engine);
  BitBtn1Click();
  PaintBox1->update();
}

// Each tick carries the user's edits into LineOptions, which EditSignals hands back after OK. The
// "Win/Lose" button follows "Close Info", so it appears and disappears up to one tick later.
void TWWPD_BSS::Timer1Timer() {
  StoreLineOptions();
  SpeedButton1->setVisible(BitBtn3->isVisible());
}

// The signals are made first and the trades simulated after them, both from one reading of the
// frame. Without an engine or a valid line the earlier results stay.
void TWWPD_BSS::BitBtn1Click() {
  const int line = ComboBox1->currentIndex();
  if (Engine == nullptr || line < 0 || line >= static_cast<int>(Lines.size())) return;
  TBSS_Params options;
  WFr_BSS1->GetOptions(options);
  MakeIndicatorSignals(*Engine, options);
  SimulateTrades(*Engine, *Lines[static_cast<std::size_t>(line)], options, LowerBar, UpperBar);
  // A scan shows its runs a few times a second: writing the summary and the
  // texts and drawing the window for every run would cost many times the
  // runs, and no screen shows a thousand frames in a second.
  if (scan_clock_.isValid() && scan_clock_.elapsed() < kScanRefreshMs) return;
  // A refresh is due: the clock restarts to time the next one. TryScanSetting pumps messages right
  // after this, which does the painting, and then turns updates off again.
  if (scan_clock_.isValid()) {
    scan_clock_.restart();
    // The next message processing paints the window once, as it stands.
    setUpdatesEnabled(true);
  }
  ShowRun();
}

void TWWPD_BSS::ShowRun() {
  if (Engine == nullptr) return;
  // Taken from the engine now and kept, because the chart writes this text at its foot on every
  // later repaint.
  StatText = ProfitSummaryLine(*Engine);
  {
    // The three batches end with this scope, so each pane takes its lines as one edit before the
    // chart is asked to repaint.
    TStyledTextEdit::Batch info(*info_lines_), past(*past_lines_), future(*future_lines_);
    ProfitProfileText(*Engine, info_lines_.get(), past_lines_.get(), future_lines_.get(), nullptr);
  }
  PaintBox1->update();
}

// The caller has already put the setting into the frame. The run and the recorded options both
// come from there, so a list entry holds what the inputs gave back after their own limits and
// decimals.
void TWWPD_BSS::TryScanSetting(const TBSS_Params& setting) {
  ProcessMessages();
  BitBtn1Click();
  ProcessMessages();
  // Between refreshes the settings' marks on the frame, the gauge's moves
  // and the runs' results gather unpainted; the messages still run, so the
  // progress window (a window of its own) paints and its abort is seen.
  if (scan_clock_.isValid()) setUpdatesEnabled(false);
  // Settings without a finished win or loss get no entry, which also keeps the percentage below
  // from dividing by zero. Updates are switched off before this return so that such runs stay
  // unpainted too.
  if (Engine == nullptr || Engine->Wins + Engine->Losses == 0) return;
  auto info = std::make_unique<TAlg_Info>();
  WFr_BSS1->GetOptions(info->Options);
  (void)setting;
  // Money gained on the start capital of 100: the profit in per cent.
  info->Profit = IsMissing(Engine->NetProfit) ? 0 : Engine->NetProfit;
  // Seven wins and three losses give 70.
  info->WinPercent = 100.0 * Engine->Wins / (Engine->Wins + Engine->Losses);
  info->Text = ScanResultText(info->Profit, Engine->Wins, Engine->Losses, info->WinPercent);
  AlgInfos.push_back(std::move(info));
}

void TWWPD_BSS::BitBtn2Click() {
  // A row number of ListBox1 is used as an index into AlgInfos, so both are emptied together. The
  // list stays empty while results gather and is filled after the sort.
  ListBox1->clear();
  AlgInfos.clear();
  ListBox1->show();
  BitBtn3->show();
  TBSS_Params frame;
  WFr_BSS1->GetOptions(frame);
  const std::vector<TBSS_Params> settings = ScanSettings(frame);
  scan_clock_.start();
  // However the scan ends, the window paints again.
  struct ScanEnd {
    // The normal path below does the same two steps itself, before ShowRun; repeating them on
    // leaving is harmless, and an early exit by an exception is covered.
    TWWPD_BSS& window;
    ~ScanEnd() {
      window.scan_clock_.invalidate();
      window.setUpdatesEnabled(true);
    }
  } scan_end{*this};
  if (frame.Kind == 0) {
    for (const TBSS_Params& s : settings) {
      WFr_BSS1->SetScanValue(s.MinimumSwing);
      TryScanSetting(s);
    }
  } else if (!settings.empty()) {
    ShowProgress("", "\rCalculate ...", true);
    const auto total = static_cast<double>(settings.size());
    std::uint8_t shown_percent = 0;
    for (std::size_t i = 0; i < settings.size(); ++i) {
      WFr_BSS1->SetOptions(settings[i]);
      TryScanSetting(settings[i]);
      // With 1331 settings the sixth gives 0.45, rounded to 0, and the seventh 0.53, rounded to 1,
      // so the gauge first moves there. The last setting gives 100, which fits the byte.
      const auto percent =
          static_cast<std::uint8_t>(std::lround(100.0 * static_cast<double>(i + 1) / total));
      // The gauge moves once in about 13 settings; setting it repaints.
      if (percent != shown_percent) SetProgress(percent);
      shown_percent = percent;
      // Breaking off keeps the results so far; they are sorted and listed like those of a full
      // scan.
      if (ProgressAborted()) break;
    }
    CreateProgressWindow();
  }
  scan_clock_.invalidate();
  setUpdatesEnabled(true);
  // The last run may have fallen between two refreshes, so its texts and chart are brought up to
  // date here. The frame keeps the last setting tried, and clicking a result loads that one
  // instead.
  ShowRun();
  SortAlgInfos(AlgInfos, false);
  FillInfoList();
}

void TWWPD_BSS::FillInfoList() {
  ListBox1->clear();
  for (const auto& info : AlgInfos) ListBox1->addItem(platform::ToQt(info->Text));
}

// Sorts the entries themselves and refills the list, so that rows and AlgInfos keep matching.
void TWWPD_BSS::SpeedButton1Click() {
  SortAlgInfos(AlgInfos, true);
  FillInfoList();
}

// Hides the list but keeps AlgInfos, which the next scan clears.
void TWWPD_BSS::BitBtn3Click() {
  ListBox1->hide();
  BitBtn3->hide();
}

// Puts the stored options, the kind included, back into the frame and runs them anew, since the
// engine holds the trades of whichever run came last. The first message pass shows the settings
// before the calculation starts.
void TWWPD_BSS::ListBox1Click() {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(AlgInfos.size())) return;
  WFr_BSS1->SetOptions(AlgInfos[static_cast<std::size_t>(row)]->Options);
  ProcessMessages();
  BitBtn1Click();
  ProcessMessages();
}

void TWWPD_BSS::ViewButtonClick(TViewButton button) {
  if (ApplyViewButton(button, LowerBar, UpperBar, FirstShown, LastShown)) PaintBox1->update();
}

// Normalised, so a drag to the left or upwards still gives a proper rectangle.
QRect TWWPD_BSS::DragRect() const {
  return QRect(QPoint(DragStartX, DragStartY), QPoint(DragEndX, DragEndY)).normalized();
}

// A DragStartX of -10000 means that no drag is going on. Start and end are set together, so the
// overlay does not reach to where the last drag ended.
void TWWPD_BSS::ChartMouseDown(int x, int y) {
  DragStartX = DragEndX = x;
  DragStartY = DragEndY = y;
}

void TWWPD_BSS::ChartMouseMove(int x, int y) {
  if (DragStartX == -10000) return;
  DragEndX = x;
  DragEndY = y;
  PaintBox1->update();  // the overlay follows the pointer
}

void TWWPD_BSS::ChartMouseUp(int x, int y) {
  if (DragStartX == -10000) return;
  DragEndX = x;
  DragEndY = y;
  // Saved because the start is reset before the zoom needs it. The repaint follows even when the
  // zoom is refused, to remove the dotted rectangle.
  const int start = DragStartX;
  DragStartX = -10000;
  ApplyZoom(start, x, ChartRect, LowerBar, UpperBar, FirstShown, LastShown);
  PaintBox1->update();
}

void TWWPD_BSS::PaintBox1Paint(platform::TCanvas& canvas) {
  const int w = PaintBox1->width(), h = PaintBox1->height();
  canvas.brush = {platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, w, h);
  const int left = static_cast<int>(std::lround(w * 0.02));
  const int right = static_cast<int>(std::lround(w * 0.98));
  const int top = static_cast<int>(std::lround(h * 0.02));
  const int bottom = static_cast<int>(std::lround(h * 0.98));
  // The plot takes the upper three quarters and the time axis the rest: at a height of 300 the top
  // is 6, the bottom 294 and the split 222.
  const int split = top + static_cast<int>(std::lround((bottom - top) * 0.75));
  // Kept in a member because ChartMouseUp turns pixels into bars with it. It is set before the
  // early returns, so it follows the window's size even with nothing to draw.
  ChartRect = {left, top, right, split};
  const TRect axis{left, split, right, bottom};
  canvas.brush.color = 0xFFCACA;
  canvas.FillRect(ChartRect.Left, ChartRect.Top, ChartRect.Right, ChartRect.Bottom);
  const int line_index = ComboBox1->currentIndex();
  if (Engine == nullptr || line_index < 0 || line_index >= static_cast<int>(Lines.size())) return;
  const TQoraDoubleList& values = Lines[static_cast<std::size_t>(line_index)]->Values;
  const double t1 = Engine->MomentOf(FirstShown), t2 = Engine->MomentOf(LastShown);
  // x_of divides by t2 - t1, so an empty or reversed span stops here, with the background already
  // painted.
  if (IsMissing(t1) || IsMissing(t2) || t2 <= t1) return;
  const int width = ChartRect.Right - ChartRect.Left;
  const int height = ChartRect.Bottom - ChartRect.Top;
  const auto x_of = [&](double t) {
    return ChartRect.Left + static_cast<int>(std::lround((t - t1) / (t2 - t1) * width));
  };
  // Needs low below high. The line and the prices share the plot but not the scale: the line is
  // drawn on a fixed 0 to 1, the closes on their own range.
  const auto y_of = [&](double value, double low, double high) {
    return ChartRect.Bottom - static_cast<int>(std::lround((value - low) / (high - low) * height));
  };
  // The first point of a curve starts it, each later one is joined on.
  const auto join = [&canvas](bool& started, int x, int y) {
    if (started)
      canvas.LineTo(x, y);
    else
      canvas.MoveTo(x, y);
    started = true;
  };
  const TTime_Set& history = Engine->Table.History();
  if (history.BarCount() > 0) {
    // History bars count from 1 to BarCount(), unlike the line's values, which start at index 0.
    const double last_moment = history.Bar(history.BarCount())->Moment;
    if (last_moment > t1 && last_moment < t2) {
      canvas.brush.color = 0xD2CFFE;
      canvas.FillRect(x_of(last_moment), ChartRect.Top, ChartRect.Right, ChartRect.Bottom);
    }
  }
  canvas.pen = {platform::clBlack, 1};
  DrawTimeAxis(Engine->Table, canvas, axis, t1, t2);

  // The closes of the shown moments.
  double low = 0, high = 0;
  if (CheckBoxPriceChart->isChecked()) {
    bool any = false;
    // The first pass finds the range and the second draws, as no point can be placed before the
    // final range is known.
    for (std::int32_t b = 1; b <= history.BarCount(); ++b) {
      const TSingle_Time_Set* bar = history.Bar(b);
      if (bar->Moment < t1 || bar->Moment > t2) continue;
      const double c = bar->Fields[kClose];
      low = any ? std::min(low, c) : c;
      high = any ? std::max(high, c) : c;
      any = true;
    }
    if (low < high) {
      canvas.pen = {0x808000, 1};
      bool started = false;
      for (std::int32_t b = 1; b <= history.BarCount(); ++b) {
        const TSingle_Time_Set* bar = history.Bar(b);
        if (bar->Moment < t1 || bar->Moment > t2) continue;
        join(started, x_of(bar->Moment), y_of(bar->Fields[kClose], low, high));
      }
    }
  }

  canvas.pen = {0xFF0000, 1};
  bool started = false;
  // The line may be shorter than the shown range, hence the second limit. Missing points are
  // skipped, and the curve runs straight from the point before the gap to the one after it.
  for (std::int32_t i = std::max(FirstShown, 0); i <= LastShown && i < values.Count(); ++i) {
    const double v = values.Get(i);
    const double t = Engine->MomentOf(i);
    if (IsMissing(v) || IsMissing(t)) continue;
    join(started, x_of(t), y_of(v, 0, 1));
  }

  if (CheckBoxPriceChart->isChecked() && low < high) {
    for (const TTransaction& tr : Engine->Transactions) {
      const double t = Engine->MomentOf(tr.Index);
      // The product is positive only outside the span: for a view from 10 to 20, moment 25 gives
      // (-15) * (-5) = 75 and is skipped, 15 gives -25 and is drawn. A trade exactly on an edge
      // gives 0 and is drawn.
      if (IsMissing(t) || (t1 - t) * (t2 - t) > 0) continue;
      // The engine's -1 is the buy: marked at its bar's High, a sell at its
      // Low.
      const bool buy = tr.Signal < 0;
      int y;
      // A trade without a close has no price to be marked at, so it is placed on the line, by the
      // line's scale.
      if (IsMissing(tr.Close))
        y = y_of(tr.LineValue, 0, 1);
      else
        y = y_of(buy ? tr.High : tr.Low, low, high);
      const int x = x_of(t);
      // The loss box comes first so that the trade mark lies on top of it.
      if (TransactionResult(tr) == -1) DrawLossBox(canvas, x, y, tr.Signal);
      DrawTradeMark(canvas, x, y, tr.Signal);
    }
  } else {
    DrawTransactions(*Engine, canvas, ChartRect, FirstShown, LastShown);
  }

  // With a clear brush neither the summary text nor the drag rectangle covers the chart beneath.
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font.name = "Arial";
  canvas.font.SetCellHeight(14);
  canvas.font.color = platform::clBlack;
  const int text_height = canvas.TextHeight(StatText.empty() ? "W" : StatText);
  canvas.TextOut(3, h - text_height - 1, StatText);

  // Drawn last, so the rectangle lies over everything else while the drag goes on.
  if (DragStartX != -10000) {
    canvas.pen = {platform::clBlack, 1, platform::PenStyle::Dot};
    canvas.Rectangle(DragRect());
  }
}
