#include "models/planetary/ui/lines_analyzer_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRubberBand>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "figures/editing/time_series_export.h"
#include "foundation/chart/name_tables.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/named_controls.h"
#include "models/planetary/line_tables.h"
#include "models/planetary/lines_analyzer.h"
#include "models/planetary/ui/lines_editor_window.h"
#include "models/planetary/ui/lines_module_window.h"
#include "models/planetary/ui/lines_optimization_window.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/indicator_dialogs.h"
#include "price/ui/price_chart.h"
#include "shell/main_chart_cursor.h"
#include "shell/notifications.h"
#include "shell/strategy_elements.h"
#include "shell/ui/strategy_element_creation.h"
#include "shell/ui/strategy_list_windows.h"
#include "shell/ui/style_dialogs.h"

namespace platform = pendrel::platform;
using pendrel::TLinesViewCommand;
using pendrel::TRect;

namespace pendrel {

void RegisterLinesAnalyzerWindow() {
  RegisterWindowClass(kLinesAnalyzerClassName,
                      [](QWidget* parent) { return new RUR_S37_Tit(parent); });
}

}  // namespace pendrel

namespace {

constexpr int kTimerMs = 300;
constexpr platform::TColor kPreviewGrey = 0x808080;
// The chart in per cent of the paint box.
constexpr int kAxisWidth = static_cast<int>(pendrel::kLineChartValueAxisShare * 100);
constexpr int kAxisHeight = static_cast<int>(pendrel::kLineChartTimeAxisShare * 100);

QString Ru(std::u8string_view text) {
  return platform::ToQt(platform::Cp1251(text));
}

TRect Part(const TRect& box, int left, int top, int right, int bottom) {
  TRect r;
  pendrel::MapRect(TRect{0, 0, 100, 100}, TRect{left, top, right, bottom}, box, r);
  return r;
}

// The line list's items: the caption in the line's colour, a selected item
// on silver.
class TLineItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    const QColor colour =
        foreground.isValid() ? foreground.value<QBrush>().color() : QColor(Qt::black);
    option->palette.setColor(QPalette::HighlightedText, colour);
    option->palette.setColor(QPalette::Highlight, QColor(0xC0, 0xC0, 0xC0));
  }
};

// The lowest Low and highest High of the history's bars; 0 and 0 without
// a price.
pendrel::TPriceSpan HistoryPriceSpan(const pendrel::TTime_Set& history) {
  double low = 1e300, high = -1e300;
  for (std::int32_t i = 1; i <= history.BarCount(); ++i) {
    const pendrel::TSingle_Time_Set* bar = history.Bar(i);
    if (bar == nullptr) continue;
    const double l = bar->Fields[pendrel::kLow], h = bar->Fields[pendrel::kHigh];
    if (!pendrel::IsMissing(l)) low = std::min(low, l);
    if (!pendrel::IsMissing(h)) high = std::max(high, h);
  }
  if (low > high) return {};
  return pendrel::TPriceSpan{low, high};
}

void SetButtonTextColor(QPushButton& button, platform::TColor colour) {
  QPalette palette = button.palette();
  palette.setColor(QPalette::ButtonText, platform::ToQColor(colour));
  button.setPalette(palette);
}

}  // namespace

// ---- construction

RUR_S37_Tit::RUR_S37_Tit(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("RUR_S37_Tit");
  setWindowTitle("Planetary Lines Analyzer");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_DeleteOnClose);
  resize(900, 600);
  BuildControls();
  ComboBox9->clear();
  for (int i = 0; i < pendrel::kNumeralSystemCount; ++i)
    ComboBox9->addItem(platform::ToQt(std::string(pendrel::NumeralSystemName(i))));
  ComboBox9->setCurrentIndex(
      std::clamp(pendrel::CurrentNumeralSystem(), 0, pendrel::kNumeralSystemCount - 1));
  ComboBox8->setCurrentIndex(1);
  ComboBox7->setCurrentIndex(1);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kTimerMs);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
}

RUR_S37_Tit::~RUR_S37_Tit() = default;

void RUR_S37_Tit::BuildControls() {
  auto* root = new QGridLayout(this);
  root->setContentsMargins(2, 2, 2, 2);

  GroupBox1 = new QGroupBox("Lines ...", this);
  GroupBox1->setObjectName("GroupBox1");
  auto* group = new QVBoxLayout(GroupBox1);
  auto* row = new QHBoxLayout;
  Label3 = new QLabel("Price=", GroupBox1);
  SpeedButton4 = pendrel::NewSpeedButton(GroupBox1, "SpeedButton4", "+");
  SpeedButton4->setCheckable(true);
  SpeedButton4->setChecked(true);
  ComboBox7 = pendrel::NewNamedCombo(GroupBox1, "ComboBox7", {"Nat", "Trans"});
  ComboBox2 = pendrel::NewNamedCombo(GroupBox1, "ComboBox2", {});
  Label1 = new QLabel("and", GroupBox1);
  ComboBox8 = pendrel::NewNamedCombo(GroupBox1, "ComboBox8", {"Nat", "Trans"});
  ComboBox1 = pendrel::NewNamedCombo(GroupBox1, "ComboBox1", {});
  ComboBox3 = pendrel::NewNamedCombo(GroupBox1, "ComboBox3", {});
  SpeedButton3 = pendrel::NewSpeedButton(GroupBox1, "SpeedButton3", "Multiply");
  SpeedButton3->setCheckable(true);
  SpeedButton3->setChecked(true);
  Label4 = new QLabel("Draw", GroupBox1);
  SpinEdit1 = pendrel::NamedSpin(GroupBox1, "SpinEdit1", 1, 300, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{Label3, SpeedButton4, ComboBox7, ComboBox2,
                                                    Label1, ComboBox8, ComboBox1, ComboBox3,
                                                    SpeedButton3, Label4, SpinEdit1})
    row->addWidget(w);
  row->addStretch(1);
  group->addLayout(row);
  auto* row2 = new QHBoxLayout;
  Label2 = new QLabel("Density", GroupBox1);
  ComboBox5 = pendrel::NewNamedCombo(GroupBox1, "ComboBox5", {"360", "36", "3.6"});
  ComboBox4 = pendrel::NewNamedCombo(GroupBox1, "ComboBox4", {});
  for (const std::string& item : pendrel::StoredScaleItems())
    ComboBox4->addItem(platform::ToQt(item));
  Label6 = new QLabel("Numeral System", GroupBox1);
  ComboBox9 = pendrel::NewNamedCombo(GroupBox1, "ComboBox9", {});
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label2, ComboBox5, ComboBox4, Label6, ComboBox9})
    row2->addWidget(w);
  row2->addStretch(1);
  group->addLayout(row2);
  auto* row3 = new QHBoxLayout;
  CheckBox2 = pendrel::NewNamedCheck(GroupBox1, "CheckBox2", "View");
  CheckBox2->setChecked(true);
  CheckBox3 = pendrel::NewNamedCheck(GroupBox1, "CheckBox3", "Preview Mirror Line");
  BitBtn1 = pendrel::NewNamedButton(GroupBox1, "BitBtn1", "Add");
  BitBtn2 = pendrel::NewNamedButton(GroupBox1, "BitBtn2", "Edit");
  BitBtn8 = pendrel::NewNamedButton(GroupBox1, "BitBtn8", "Export");
  BitBtn8->setToolTip("Save the line as a time series");
  BitBtn4 = pendrel::NewNamedButton(GroupBox1, "BitBtn4", "Optimization");
  BitBtn4->setToolTip("Planetary Lines Optimization: lines through many turning points");
  for (QWidget* w :
       std::initializer_list<QWidget*>{CheckBox2, CheckBox3, BitBtn1, BitBtn2, BitBtn8, BitBtn4})
    row3->addWidget(w);
  row3->addStretch(1);
  group->addLayout(row3);
  Panel8 = new QLabel(GroupBox1);
  Panel8->setObjectName("Panel8");
  Panel10 = new QLabel(GroupBox1);
  Panel10->setObjectName("Panel10");
  group->addWidget(Panel8);
  group->addWidget(Panel10);
  root->addWidget(GroupBox1, 0, 0);

  auto* tools = new QHBoxLayout;
  SpeedButton6 = pendrel::NewSpeedButton(this, "SpeedButton6", "Moment");
  SpeedButton7 = pendrel::NewSpeedButton(this, "SpeedButton7", "Zoom");
  auto* modes = new QButtonGroup(this);
  for (QToolButton* b : {SpeedButton6, SpeedButton7}) {
    b->setCheckable(true);
    modes->addButton(b);
    tools->addWidget(b);
  }
  SpeedButton7->setChecked(true);
  const auto views = pendrel::AddLinesViewButtons(
      this, tools,
      {"SpeedButton8", "SpeedButton9", "SpeedButton12", "SpeedButton13", "SpeedButton14"},
      [this](TLinesViewCommand c) { ViewCommand(c); });
  SpeedButton8 = views[0];
  SpeedButton9 = views[1];
  SpeedButton12 = views[2];
  SpeedButton13 = views[3];
  SpeedButton14 = views[4];
  Panel6 = new QLabel("...", this);
  Panel6->setObjectName("Panel6");
  tools->addWidget(Panel6, 1);
  root->addLayout(tools, 1, 0);
  FlickerFreePaintBox1 = new pendrel::TLinesChartBox(this);
  FlickerFreePaintBox1->setObjectName("FlickerFreePaintBox1");
  FlickerFreePaintBox1->OnPaint = [this](platform::TCanvas& c, const TRect& b) {
    PaintChart(c, b);
  };
  FlickerFreePaintBox1->OnMouseDown = [this](Qt::MouseButton, int x, int y) {
    ChartMouseDown(x, y);
  };
  FlickerFreePaintBox1->OnMouseMove = [this](Qt::MouseButton, int x, int y) {
    ChartMouseMove(x, y);
  };
  FlickerFreePaintBox1->OnMouseUp = [this](Qt::MouseButton, int x, int y) { ChartMouseUp(x, y); };
  PaintBox1 = new pendrel::TLinesChartBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setFixedHeight(14);
  PaintBox1->setCursor(Qt::ArrowCursor);
  PaintBox1->OnPaint = [this](platform::TCanvas& c, const TRect& b) { PaintStrip(c, b); };
  root->addWidget(FlickerFreePaintBox1, 2, 0);
  root->addWidget(PaintBox1, 3, 0);
  root->setRowStretch(2, 1);
  root->setColumnStretch(0, 1);

  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel("Starting Point", this));
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ComboBox10 = pendrel::NewNamedCombo(this, "ComboBox10", {"Open", "High", "Low", "Close"});
  side->addWidget(ListBox1, 1);
  side->addWidget(ComboBox10);
  side->addWidget(new QLabel("Lines", this));
  CheckListBox1 = new TCheckListBox(this);
  CheckListBox1->setObjectName("CheckListBox1");
  CheckListBox1->setItemDelegate(new TLineItemDelegate(CheckListBox1));
  side->addWidget(CheckListBox1, 2);
  auto* buttons = new QHBoxLayout;
  BitBtn5 = pendrel::NewNamedButton(this, "BitBtn5", "Color");
  BitBtn6 = pendrel::NewNamedButton(this, "BitBtn6", "Delete");
  BitBtn7 = pendrel::NewNamedButton(this, "BitBtn7", "Clear");
  for (QPushButton* b : {BitBtn5, BitBtn6, BitBtn7}) buttons->addWidget(b);
  side->addLayout(buttons);
  BitBtn3 = pendrel::NewNamedButton(this, "BitBtn3", "Strategy");
  BitBtn3->setToolTip("Add the lines to the strategy");
  side->addWidget(BitBtn3);
  root->addLayout(side, 0, 1, 4, 1);

  const auto recompute = [this] { Recompute(); };
  for (QComboBox* c :
       {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox7, ComboBox8, ComboBox10})
    connect(c, &QComboBox::activated, this, recompute);
  connect(ComboBox9, &QComboBox::activated, this, [this](int index) {
    pendrel::CurrentNumeralSystem() = index;
    Recompute();
  });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, recompute);
  connect(SpeedButton3, &QToolButton::clicked, this, [this] {
    ShowSignAndMode();
    Recompute();
  });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] {
    ShowSignAndMode();
    Recompute();
  });
  connect(ListBox1, &QListWidget::currentRowChanged, this, recompute);
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { FlickerFreePaintBox1->update(); });
  connect(CheckBox3, &QCheckBox::clicked, this, recompute);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row < static_cast<int>(Lines.Count()))
      SetButtonTextColor(*BitBtn5, Lines[static_cast<std::size_t>(row)].Color);
  });
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    const int row = CheckListBox1->row(item);
    if (row < 0 || row >= static_cast<int>(Lines.Count())) return;
    Lines[static_cast<std::size_t>(row)].Visible = item->checkState() == Qt::Checked;
    FlickerFreePaintBox1->update();
  });
}

// ---- the hand-over and the show

void RUR_S37_Tit::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  Dynamic = hand_over.Links.BarTable;
  Preview = std::make_unique<pendrel::TPlanetsLine>(Dynamic);
  Mirror = std::make_unique<pendrel::TPlanetsLine>(Dynamic);
}

std::int32_t RUR_S37_Tit::MaxBar() const {
  return pendrel::DynamicBarCount();
}

void RUR_S37_Tit::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  if (shown_once_) return;
  shown_once_ = true;
  FormShow();
}

void RUR_S37_Tit::FormShow() {
  GroupBox1->setTitle(Ru(u8"Линии ..."));
  Label1->setText(Ru(u8"и"));
  Label3->setText(Ru(u8"Цена="));
  Label4->setText(Ru(u8"Рисуем"));
  BitBtn1->setText(Ru(u8"Доб."));
  BitBtn2->setText(Ru(u8"Ред."));
  CheckBox2->setText(Ru(u8"Вид"));
  Label2->setText(Ru(u8"Плотность"));
  ComboBox5->setItemText(0, Ru(u8"360 гр."));
  SpeedButton3->setText(Ru(u8"Умножаем"));
  {
    const QSignalBlocker block(ListBox1);
    ListBox1->clear();
    ListBox1->addItem("Real Position");
    if (Dynamic != nullptr) {
      const pendrel::TTime_Set& history = Dynamic->History();
      for (std::int32_t i = 1; i <= history.BarCount(); ++i) {
        std::string text;
        history.TimeToText(1, false, history.Bar(i)->Moment, false, true, false, text);
        ListBox1->addItem(platform::ToQt(text));
      }
    }
    ListBox1->setCurrentRow(0);
  }
  ComboBox10->setCurrentIndex(0);
  View = pendrel::TLinesView{1, MaxBar()};
  ViewChanged();
  Objects.clear();
  if (Dynamic != nullptr) {
    pendrel::ObjectSet active;
    Dynamic->GetActiveObjects(active);
    for (int o = 0; o < pendrel::kChartObjects; ++o)
      if (active.Contains(o)) Objects.push_back(o);
  }
  for (QComboBox* c : {ComboBox1, ComboBox2}) {
    c->clear();
    for (std::int32_t o : Objects)
      c->addItem(platform::ToQt(
          pendrel::TrimRightShort(pendrel::ObjectNames()[static_cast<std::size_t>(o)])));
    c->setCurrentIndex(std::min(2, c->count() - 1));
  }
  ComboBox3->clear();
  for (int i = 0; i < pendrel::kCoordinateDeclinationLongitude; ++i)
    ComboBox3->addItem(platform::ToQt(std::string(pendrel::LineCoordinateName(i))));
  ComboBox3->addItem("Dec Long");
  ComboBox3->setCurrentIndex(0);
  ComboBox5->setCurrentIndex(1);
  ComboBox4->setCurrentIndex(4);
  if (!Preview) Preview = std::make_unique<pendrel::TPlanetsLine>(Dynamic);
  if (!Mirror) Mirror = std::make_unique<pendrel::TPlanetsLine>(Dynamic);
  Recompute();
}

// ---- the recomputation

std::int32_t RUR_S37_Tit::ObjectOfItem(int item) const {
  if (item < 0 || item >= static_cast<int>(Objects.size())) return 0;
  return Objects[static_cast<std::size_t>(item)];
}

void RUR_S37_Tit::ShowSignAndMode() {
  const bool plus = SpeedButton4->isChecked();
  SpeedButton4->setText(plus ? "+" : "-");
  QPalette palette = SpeedButton4->palette();
  palette.setColor(QPalette::ButtonText, plus ? Qt::red : Qt::blue);
  SpeedButton4->setPalette(palette);
  SpeedButton3->setText(SpeedButton3->isChecked() ? Ru(u8"Умножить") : Ru(u8"Делить"));
}

pendrel::TPlanetsLineSettings RUR_S37_Tit::LineSettings() {
  pendrel::TPlanetsLineSettings s;
  s.Coordinate = std::max(ComboBox3->currentIndex(), 0);
  // A heliocentric Moon stands for object 2, and its list says so.
  const auto body = [this, &s](QComboBox* list) {
    const std::int32_t object = ObjectOfItem(list->currentIndex());
    const std::int32_t used = pendrel::AnalyzerBody(object, s.Coordinate);
    if (used != object && list->count() > 2) {
      const QSignalBlocker block(list);
      list->setCurrentIndex(2);
    }
    return used;
  };
  s.ObjectA = body(ComboBox1);
  s.ObjectB = body(ComboBox2);
  s.ChartA = std::clamp(ComboBox8->currentIndex(), 0, 1);
  s.ChartB = std::clamp(ComboBox7->currentIndex(), 0, 1);
  s.Quantity = pendrel::kQuantityPosition;
  s.Harmonic = SpinEdit1->value();
  s.HarmonicMode = SpeedButton3->isChecked() ? 1 : 0;
  s.Multiplier = pendrel::AnalyzerMultiplier(ComboBox4->currentIndex());
  s.DensityMode = static_cast<std::uint8_t>(std::clamp(ComboBox5->currentIndex(), 0, 10));
  s.Sign = SpeedButton4->isChecked() ? 1 : -1;
  s.ScaleIndex = -1;
  return s;
}

void RUR_S37_Tit::UpdateStartPoint() {
  StartPoint = pendrel::TStartPoint{};
  const int row = ListBox1->currentRow();
  if (Dynamic == nullptr || row < 1) return;
  if (const auto start = pendrel::StartPointOfBar(*Dynamic, row, ComboBox10->currentIndex()))
    StartPoint = *start;
}

void RUR_S37_Tit::Recompute() {
  Panel8->clear();
  Panel10->clear();
  const pendrel::TPlanetsLineSettings settings = LineSettings();
  if (Dynamic != nullptr) {
    const pendrel::TPriceSpan whole = HistoryPriceSpan(Dynamic->History());
    const pendrel::TPriceSpan range = pendrel::AnalyzerLinesRange(whole.Low, whole.High);
    PriceLow = range.Low;
    PriceHigh = range.High;
  }
  const std::int32_t n = SpinEdit1->value();
  Label2->setVisible(n > 1);
  ComboBox5->setVisible(n > 1);
  if (n > 1) {
    const auto captions = pendrel::DensityCaptions(
        n, !SpeedButton3->isChecked(), pendrel::NumeralSystemBase(pendrel::CurrentNumeralSystem()));
    const QSignalBlocker block(ComboBox5);
    for (int i = 0; i < 3; ++i)
      ComboBox5->setItemText(i, platform::ToQt(captions[static_cast<std::size_t>(i)]));
  }
  UpdateStartPoint();
  std::optional<pendrel::TStartPoint> start;
  if (StartPoint.Bar != -1) start = StartPoint;
  if (Preview && Dynamic != nullptr) {
    Preview->Compute(settings, PriceLow, PriceHigh, start);
    Panel8->setText(platform::ToQt(Preview->GetCaption()));
    Panel10->setText(platform::ToQt(Preview->StatusText));
    if (Mirror && CheckBox3->isChecked()) {
      pendrel::TPlanetsLineSettings mirrored = settings;
      mirrored.Sign = -settings.Sign;
      Mirror->Compute(mirrored, PriceLow, PriceHigh, start);
    }
  }
  FlickerFreePaintBox1->update();
  RebuildScaleCaptions();
}

void RUR_S37_Tit::RebuildScaleCaptions() {
  const QSignalBlocker block(ComboBox4);
  const auto& stored = pendrel::StoredScaleItems();
  const bool divide = !SpeedButton3->isChecked();
  for (int i = 0; i < ComboBox4->count() && i < pendrel::kAnalyzerScaleItems; ++i)
    ComboBox4->setItemText(i,
                           platform::ToQt(pendrel::ScaleCaption(stored[static_cast<std::size_t>(i)],
                                                                SpinEdit1->value(), divide)));
}

void RUR_S37_Tit::Timer1Timer() {
  const int row = CheckListBox1->currentRow();
  const bool selected = row >= 0 && row < static_cast<int>(Lines.Count());
  BitBtn2->setEnabled(Lines.Count() > 0);
  BitBtn5->setEnabled(selected);
  BitBtn6->setEnabled(selected);
  BitBtn3->setVisible(pendrel::StrategyWindow() != nullptr);
  BitBtn3->setEnabled(Lines.Count() > 0);
  ComboBox9->setEnabled(ComboBox4->currentIndex() != 4);
  ComboBox10->setEnabled(ListBox1->currentRow() >= 1);
}

// ---- the line list

void RUR_S37_Tit::FillLineList() {
  const int row = CheckListBox1->currentRow();
  {
    const QSignalBlocker block(CheckListBox1);
    CheckListBox1->clear();
    for (std::size_t i = 0; i < Lines.Count(); ++i) {
      const pendrel::TLineAbstract& line = Lines[i];
      CheckListBox1->AddItem(line.GetCaption());
      const int item = static_cast<int>(i);
      CheckListBox1->SetChecked(item, line.Visible);
      CheckListBox1->item(item)->setForeground(platform::ToQColor(line.Color));
    }
    if (row >= 0 && row < CheckListBox1->count()) CheckListBox1->setCurrentRow(row);
  }
}

void RUR_S37_Tit::LineListChanged() {
  FillLineList();
  FlickerFreePaintBox1->update();
}

void RUR_S37_Tit::BitBtn1Click() {
  if (Dynamic == nullptr) return;
  const pendrel::TPlanetsLineSettings settings = LineSettings();
  UpdateStartPoint();
  std::optional<pendrel::TStartPoint> start;
  if (StartPoint.Bar != -1) start = StartPoint;
  auto line = std::make_unique<pendrel::TPlanetsLine>(Dynamic);
  line->Compute(settings, PriceLow, PriceHigh, start);
  Lines.Add(std::move(line));
  Lines[Lines.Count() - 1].Color = pendrel::AddedLineColor(Lines.Count());
  LineListChanged();
}

void RUR_S37_Tit::BitBtn2Click() {
  if (Dynamic == nullptr || Lines.Count() == 0) return;
  pendrel::RunLinesEditor(font(), *Dynamic, Lines);
  LineListChanged();
}

void RUR_S37_Tit::BitBtn4Click() {
  if (Dynamic == nullptr) return;
  pendrel::RunLinesOptimization(font(), *Dynamic, Lines);
  LineListChanged();
}

void RUR_S37_Tit::BitBtn5Click() {
  const int row = CheckListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(Lines.Count())) return;
  pendrel::TLineAbstract& line = Lines[static_cast<std::size_t>(row)];
  const std::optional<platform::TColor> color = platform::ColorDialog(line.Color);
  if (!color) return;
  line.Color = *color;
  SetButtonTextColor(*BitBtn5, line.Color);
  LineListChanged();
}

void RUR_S37_Tit::BitBtn6Click() {
  const int row = CheckListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(Lines.Count())) return;
  Lines.Delete(static_cast<std::size_t>(row));
  LineListChanged();
}

void RUR_S37_Tit::BitBtn7Click() {
  Lines.Clear();
  LineListChanged();
}

void RUR_S37_Tit::BitBtn3Click() {
  if (Dynamic == nullptr || pendrel::FreeElementSlot() == -1) return;
  RUR_S31 dialog;
  dialog.setFont(font());
  dialog.Edit1->setText("Planets Lines");
  for (QWidget* w : std::initializer_list<QWidget*>{dialog.Label2, dialog.ColorGrid1, dialog.Label3,
                                                    dialog.SpinEdit1})
    w->hide();
  if (platform::ExecModal(dialog) != platform::mrOk) return;
  std::string name = platform::FromQt(dialog.Edit1->text());
  if (name.size() > 255) name.resize(255);
  std::vector<const pendrel::TStrategyLine*> lines;
  for (std::size_t i = 0; i < Lines.Count(); ++i) lines.push_back(&Lines[i]);
  pendrel::AddStrategyElement(
      std::make_unique<pendrel::TPlanetsLineElement>(*Dynamic, 3, name, std::span(lines)),
      dialog.Color, dialog.Width);
}

void RUR_S37_Tit::BitBtn8Click() {
  if (!Preview || Dynamic == nullptr) return;
  const pendrel::TTime_Set& history = Dynamic->History();
  pendrel::TTimeSeriesExport series;
  series.mode = 1;
  series.zone = &history.ViewTimeZone();
  const std::int32_t n = MaxBar();
  for (std::int32_t i = 1; i <= n && i <= Preview->Values.Last(); ++i) {
    const double v = Preview->Values.GetValue(i);
    if (pendrel::IsMissing(v)) continue;
    series.pairs.emplace_back(
        pendrel::LinesBarMoment(i, history.FirstBarTime, history.LastBarTime, n), v);
  }
  pendrel::ShowSaveTimeSeries(std::move(series));
}

// ---- the view and the mouse

void RUR_S37_Tit::ViewChanged() {
  if (Dynamic != nullptr) {
    const pendrel::TTime_Set& history = Dynamic->History();
    ViewFirstMoment =
        pendrel::LinesBarMoment(View.FirstBar, history.FirstBarTime, history.LastBarTime, MaxBar());
    ViewLastMoment =
        pendrel::LinesBarMoment(View.LastBar, history.FirstBarTime, history.LastBarTime, MaxBar());
  }
  FlickerFreePaintBox1->update();
  PaintBox1->update();
}

void RUR_S37_Tit::ViewCommand(TLinesViewCommand command) {
  if (pendrel::ApplyLinesViewCommand(View, command, MaxBar())) ViewChanged();
}

double RUR_S37_Tit::MomentAtX(int x) const {
  return pendrel::LinearInterpolate(ViewFirstMoment, ViewLastMoment, PricePanel.Left,
                                    PricePanel.Right, x);
}

void RUR_S37_Tit::ChartMouseDown(int x, int y) {
  DragStartX = x;
  DragStartY = y;
}

void RUR_S37_Tit::ChartMouseMove(int x, int y) {
  const double moment = MomentAtX(x);
  pendrel::MainChartCursor().Moment = moment;
  platform::BroadcastUserMessage(pendrel::kCursorMovedMessage, 0, 0);
  if (DragStartX != pendrel::kNoDragX) {
    if (band_ == nullptr) band_ = new QRubberBand(QRubberBand::Rectangle, FlickerFreePaintBox1);
    band_->setGeometry(QRect(QPoint(DragStartX, DragStartY), QPoint(x, y)).normalized());
    band_->show();
  }
  std::string text;
  if (Dynamic != nullptr && std::isfinite(moment)) {
    const double price =
        pendrel::LinearInterpolate(ChartLow, ChartHigh, PricePanel.Bottom, PricePanel.Top, y);
    char value[64];
    std::snprintf(value, sizeof value, "%7.3f", price);
    std::string time;
    Dynamic->History().TimeToText(1, false, moment, false, false, false, time);
    if (!time.empty()) text = std::string("Y=") + value + "$   " + time;
  }
  Panel6->setText(platform::ToQt(text));
}

void RUR_S37_Tit::ChartMouseUp(int x, int) {
  if (band_ != nullptr) band_->hide();
  if (DragStartX == pendrel::kNoDragX) return;
  x = std::clamp(x, PricePanel.Left, PricePanel.Right);
  if (SpeedButton6->isChecked()) {
    if (Dynamic != nullptr && Dynamic->BarsFilled) {
      pendrel::TChartSelection& selection = pendrel::ProgramChartSelection();
      pendrel::SetChartSelection(selection, -1, 0, MomentAtX(x));
      selection.Index = Dynamic->NearestBarOfTime(pendrel::ChartSelectionTime(selection));
      platform::BroadcastUserMessage(pendrel::kChartSelectionMessage, 0, 0);
    }
  } else if (pendrel::ZoomLinesView(View, DragStartX, x, PricePanel.Left, PricePanel.Right,
                                    MaxBar())) {
    ViewChanged();
  }
  DragStartX = pendrel::kNoDragX;
  FlickerFreePaintBox1->update();
  PaintBox1->update();
}

// ---- the charts

void RUR_S37_Tit::PaintChart(platform::TCanvas& canvas, const TRect& box) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
  const int w = kAxisWidth, h = kAxisHeight;
  PricePanel = Part(box, w, 0, 100, 100 - h);
  const TRect value_axis = Part(box, 0, 0, w, 100 - h);
  const TRect time_axis = Part(box, w, 100 - h, 100, 100);
  if (Dynamic == nullptr) return;
  pendrel::TTime_Set& history = Dynamic->History();
  // The view's own ranges for this picture; the main chart's are put back.
  const auto view_min = history.ViewMin;
  const auto view_max = history.ViewMax;
  pendrel::ComputeFieldRangesInTime(history, false, ViewFirstMoment, ViewLastMoment,
                                    ViewLastMoment);
  const pendrel::TPriceSpan range = pendrel::AnalyzerChartRange(history.ViewMin[pendrel::kClose],
                                                                history.ViewMax[pendrel::kClose]);
  ChartLow = history.ViewMin[pendrel::kClose] = range.Low;
  ChartHigh = history.ViewMax[pendrel::kClose] = range.High;
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  pendrel::DrawValueAxis(canvas, value_axis, 1, ChartLow, ChartHigh, "");
  pendrel::DrawChartByTime(history, canvas, PricePanel, platform::clBlack, 0, ViewFirstMoment,
                           ViewLastMoment, 0, ViewLastMoment);
  pendrel::DrawTimeAxis(*Dynamic, canvas, time_axis, ViewFirstMoment, ViewLastMoment);
  canvas.SetClipRect(
      QRect(QPoint(PricePanel.Left, PricePanel.Top), QPoint(PricePanel.Right, PricePanel.Bottom)));
  for (std::size_t i = 0; i < Lines.Count(); ++i) {
    pendrel::TLineAbstract& line = Lines[i];
    if (!line.Visible) continue;
    line.DrawOnInterval(canvas, PricePanel, 0, pendrel::TLineColors{line.Color, line.Color, -1, -1},
                        View.FirstBar, View.LastBar);
  }
  const pendrel::TLineColors grey{kPreviewGrey, kPreviewGrey, kPreviewGrey, -1};
  if (CheckBox2->isChecked()) {
    if (Preview && !Lines.ContainsSame(*Preview))
      Preview->DrawOnIntervalWithPoints(canvas, PricePanel, 0, grey, View.FirstBar, View.LastBar);
    if (Mirror && CheckBox3->isChecked() && !Lines.ContainsSame(*Mirror))
      Mirror->DrawOnIntervalWithPoints(canvas, PricePanel, 0, grey, View.FirstBar, View.LastBar);
  }
  canvas.ClearClip();
  pendrel::DrawLinesValueGrid(canvas, PricePanel, ChartLow, ChartHigh);
  if (StartPoint.Bar != -1 && StartPoint.Bar >= View.FirstBar && StartPoint.Bar <= View.LastBar) {
    const int x = pendrel::ValueToPixel(PricePanel.Left, PricePanel.Right, View.FirstBar,
                                        View.LastBar, StartPoint.Bar);
    const int y = pendrel::ValueToPixel(PricePanel.Bottom, PricePanel.Top, ChartLow, ChartHigh,
                                        StartPoint.Price);
    canvas.pen = platform::TPen{platform::clRed, 1, platform::PenStyle::DashDot};
    canvas.MoveTo(x, box.Bottom);
    canvas.LineTo(x, PricePanel.Top);
    canvas.pen = platform::TPen{platform::clBlue, 1};
    canvas.brush = platform::TBrush{platform::clRed, platform::BrushStyle::Solid};
    canvas.Ellipse(x - 4, y - 4, x + 4, y + 4);
  }
  history.ViewMin = view_min;
  history.ViewMax = view_max;
}

void RUR_S37_Tit::PaintStrip(platform::TCanvas& canvas, const TRect& box) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  if (Dynamic != nullptr)
    pendrel::DrawValueBar(canvas, box, ViewFirstMoment, ViewLastMoment, Dynamic->FirstMoment(),
                          Dynamic->LastMoment());
}
