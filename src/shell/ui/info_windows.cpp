/*
 * Shows what lies under the main chart's cursor in two small windows. RUR_S18 is driven by form
 * messages: a cursor move refills its grid and schedules a paint, and PaintCloseUp then reads the
 * cursor again and draws the bars around it. TWW_Current_Info gets its text and moment from
 * UpdateCurrentInformation and turns the moment into local time with a zone file the user loads.
 * Both read the shared MainChartCursor(), whose moment can be missing, and leave their time text
 * empty then.
 */
#include "shell/ui/info_windows.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/date_time_text.h"
#include "astro_kernel/time/time_zone_history.h"
#include "astro_kernel/ui/time_scale_drawing.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/price_chart.h"
#include "shell/main_chart_cursor.h"
#include "shell/notifications.h"

using pendrel::platform::ToQt;

namespace {

// Index of the volume both among the bar's fields and among the history's slots.
constexpr int kVolume = 4;
// Open, High, Low, Close, Volume, Open Interest.
constexpr int kGridFields = 6;
// No bar is cut off the curves.
constexpr double kNoCutOff = 1e7;
// The offset T_TZ gives when no period holds the moment.
constexpr double kNoOffset = -1000;

// Takes column before row, the reverse of Qt's order. A cell never written has no item yet; the
// grid owns the one made here.
void SetCell(QTableWidget& grid, int column, int row, const std::string& text) {
  QTableWidgetItem* item = grid.item(row, column);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    grid.setItem(row, column, item);
  }
  item->setText(ToQt(text));
}

}  // namespace

RUR_S18::RUR_S18(QWidget* parent) : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("RUR_S18");
  // The window frees itself on closing, so a pointer kept from ShowPriceDataInformation is valid
  // only until then.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(260, 420);
  auto* column = new QVBoxLayout(this);

  // One heading row above the six fields, with names in column 0 and values in column 1.
  StringGrid1 = new QTableWidget(kGridFields + 1, 2, this);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  column->addWidget(StringGrid1);

  auto* row = new QHBoxLayout;
  Label1 = new QLabel("W", this);
  Label1->setObjectName("Label1");
  SpinEdit1 = new QSpinBox(this);
  SpinEdit1->setObjectName("SpinEdit1");
  // Counted in time ticks to each side of the cursor, so the close-up spans twice this number.
  SpinEdit1->setRange(2, 1500);
  SpinEdit1->setValue(7);
  Panel3 = new QLabel(this);
  Panel3->setObjectName("Panel3");
  row->addWidget(Label1);
  row->addWidget(SpinEdit1);
  row->addWidget(Panel3, 1);
  column->addLayout(row);

  PaintBox1 = new pendrel::TFlickerFreePaintBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setMinimumHeight(120);
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    PaintCloseUp(canvas);
  };
  column->addWidget(PaintBox1, 1);
  connect(SpinEdit1, &QSpinBox::valueChanged, PaintBox1, qOverload<>(&QWidget::update));
}

void RUR_S18::showEvent(QShowEvent* event) {
  setWindowTitle(ToQt(pendrel::platform::Cp1251(u8"Подробности")));
  Label1->setText(ToQt(pendrel::platform::Cp1251(u8"Окно")));
  TQoraFontForm::showEvent(event);
}

// Both messages count as handled even when a hidden window skips the refill; all others go to the
// base class.
bool RUR_S18::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == pendrel::kCursorMovedMessage) {
    if (isVisible()) ShowCursorBar();
    return true;
  }
  if (message == pendrel::kRepaintMessage) {
    PaintBox1->update();
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

void RUR_S18::ShowCursorBar() {
  if (Table == nullptr) return;
  const pendrel::TTime_Set& history = Table->History();
  const double moment = pendrel::MainChartCursor().Moment;
  if (pendrel::IsMissing(moment)) {
    Panel3->clear();
    return;
  }
  std::string text;
  history.FormatTime(0, false, moment, false, text);
  Panel3->setText(ToQt(text));
  if (history.BarCount() > 0) {
    SetCell(*StringGrid1, 1, 0, "Value");
    const pendrel::TSingle_Time_Set* bar = history.Bar(history.BarIndexAtTime(1, moment));
    for (int k = 0; k < kGridFields; ++k) {
      const double v = bar->Fields[static_cast<std::size_t>(k)];
      const bool known = !pendrel::IsMissing(v);
      // A missing value blanks the name as well as the number, which also clears what the previous
      // bar left in that row.
      SetCell(*StringGrid1, 0, k + 1, known ? history.FieldNames[static_cast<std::size_t>(k)] : "");
      SetCell(*StringGrid1, 1, k + 1, known ? pendrel::FloatToStrPoint(v) : "");
    }
  }
  PaintBox1->update();
}

void RUR_S18::PaintCloseUp(pendrel::platform::TCanvas& canvas) {
  const int w = PaintBox1->width();
  const int h = PaintBox1->height();
  // The background is painted first, so the early returns below leave an empty white box and not
  // an old picture.
  canvas.brush.color = pendrel::platform::clWhite;
  canvas.brush.style = pendrel::platform::BrushStyle::Solid;
  canvas.FillRect(QRect(0, 0, w, h));
  if (Table == nullptr || !isVisible()) return;
  pendrel::TTime_Set& history = Table->History();
  const pendrel::TMainChartCursor& cursor = pendrel::MainChartCursor();
  if (history.BarCount() == 0 || pendrel::IsMissing(cursor.Moment)) return;

  const double c = cursor.Moment;
  // With 7 in the box, a tick of 1 and the cursor at 1000, the close-up runs from 993 to 1007.
  const double half = SpinEdit1->value() * history.TimeTick;
  const double t1 = c - half;
  const double t2 = c + half;
  // Must run before ViewMin and ViewMax are read below, as the price scale has to fit this stretch
  // of time. It works on the table's own history, not on a copy.
  pendrel::ComputeFieldRangesInTime(history, true, t1, t2, 10000.0);

  // In per cent of the height: price, volume when shown, time axis.
  const bool volume = history.ShownSlots.test(kVolume);
  // For a height of 200 with volume shown, the price takes 0 to 100, the volume 100 to 150 and the
  // time axis 150 to 200. Without volume the price extends to 150.
  const pendrel::TRect price{0, 0, w, h * (volume ? 50 : 75) / 100};
  const pendrel::TRect volume_rect{0, h * 50 / 100, w, h * 75 / 100};
  const pendrel::TRect time_rect{0, h * 75 / 100, w, h};

  // Slot 3 is the close; its range places the cursor's price line.
  const double low = history.ViewMin[3];
  const double high = history.ViewMax[3];
  // Requiring high above low also rules out a division by zero when the range is flat. A price
  // outside the range gets no line.
  if (!pendrel::IsMissing(cursor.Price) && high > low && cursor.Price >= low &&
      cursor.Price <= high) {
    // Pixels count downwards, so the share of the range is taken off the bottom: price 15 between
    // 10 and 20 in a panel from 0 to 100 gives y = 50.
    const int y = price.Bottom - static_cast<int>(std::lround((cursor.Price - low) / (high - low) *
                                                              (price.Bottom - price.Top)));
    canvas.pen.color = pendrel::platform::clGray;
    canvas.MoveTo(price.Left, y);
    canvas.LineTo(price.Right, y);
  }
  if (volume)
    pendrel::DrawFieldByTime(
        history, canvas, volume_rect, kVolume, history.Slots.NormalColour[kVolume],
        history.Slots.NormalColour[kVolume], pendrel::kSlotHistogram, t1, t2, 0, -1, kNoCutOff);
  if (Table->PriceBarsShown())
    pendrel::DrawChartByTime(history, canvas, price, pendrel::Program().StockColor,
                             pendrel::Program().StockColor, t1, t2, 0, kNoCutOff);
  // Volume has its own panel and scale, so it is taken out of this copy of the set before the
  // other slots are drawn as lines over the price bars.
  pendrel::TSlotSet shown = history.ShownSlots;
  shown.reset(kVolume);
  pendrel::TSlotColours colours{};
  for (std::size_t k = 0; k < colours.size(); ++k) colours[k] = history.Slots.NormalColour[k];
  pendrel::DrawFieldsByTime(history, canvas, price, shown, colours, colours, pendrel::kSlotLine, t1,
                            t2, 0, kNoCutOff);
  // The offset at the cursor moment serves the whole axis, so a clock change inside the stretch
  // does not shift part of the labels. StandardOffset is the fallback.
  const double offset = history.ExchangeZone.OffsetAtUT(c, history.StandardOffset);
  pendrel::DrawTimeScaleLabels(&history.TradeTime, canvas, time_rect, {}, false, nullptr,
                               pendrel::Program().StandardFontName, offset, t1, t2);
}

// Unlike RUR_S18 it does not ask to be deleted on closing, so a reopened window still has its
// loaded zone.
TWW_Current_Info::TWW_Current_Info(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WW_Current_Info");
  setWindowTitle("Info");
  resize(320, 70);
  auto* grid = new QGridLayout(this);
  Panel1 = new QLabel(this);
  Panel1->setObjectName("Panel1");
  Panel3 = new QLabel(this);
  Panel3->setObjectName("Panel3");
  for (QLabel* panel : {Panel1, Panel3}) panel->setFrameShape(QFrame::Panel);
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText("TZ");
  SpeedButton1->setToolTip("Exchange location");
  grid->addWidget(Panel1, 0, 0, 1, 2);
  grid->addWidget(SpeedButton1, 1, 0);
  grid->addWidget(Panel3, 1, 1);
  connect(SpeedButton1, &QToolButton::clicked, this, &TWW_Current_Info::SpeedButton1Click);
}

// Defined here because the header only declares T_TZ, and unique_ptr needs the complete type to
// delete it.
TWW_Current_Info::~TWW_Current_Info() = default;

// Clears the panel first, so each early return leaves it empty and no time of an earlier moment
// remains.
void TWW_Current_Info::Refresh() {
  Panel3->clear();
  if (zone_ == nullptr || pendrel::IsMissing(Moment)) return;
  const double hours = zone_->OffsetAtUT(Moment, kNoOffset);
  // An exact comparison is enough, since the fallback is a whole number handed in and returned,
  // not a computed one.
  if (hours == kNoOffset) return;
  std::string text;
  pendrel::LocalDateTimeText(1, false, text, Moment, hours);
  Panel3->setText(ToQt(text + "  " + zone_->Place));
}

// Cancel keeps the zone in use. After a load the panel is refreshed at once with the moment last
// handed in, without waiting for the cursor to move.
void TWW_Current_Info::SpeedButton1Click() {
  const std::optional<std::string> file =
      pendrel::platform::OpenFileDialog("", pendrel::ProgramFilePath(""), "Time Zones (*.tz)");
  if (!file) return;
  zone_ = std::make_unique<pendrel::T_TZ>();
  zone_->LoadFromFile(*file);
  Refresh();
}

namespace pendrel {

// The table must be set before the window is shown, as both painting and filling return early
// without it. The call to ShowCursorBar fills the grid without waiting for a cursor message.
RUR_S18* ShowPriceDataInformation(TFindDynamic& table, const QFont& font) {
  auto* window = new RUR_S18();
  window->Table = &table;
  window->setFont(font);
  window->show();
  window->ShowCursorBar();
  return window;
}

namespace {
// The guarded pointer turns null when the window is destroyed, for example together with its
// owner, so the next request makes a new one.
QPointer<TWW_Current_Info>& CurrentInfo() {
  static QPointer<TWW_Current_Info> window;
  return window;
}
}  // namespace

TWW_Current_Info& CurrentInfoWindow(QWidget* owner) {
  // `owner` counts only in the call that creates the window; later calls ignore it.
  if (CurrentInfo() == nullptr) CurrentInfo() = new TWW_Current_Info(owner);
  return *CurrentInfo();
}

void ShowCurrentInformation(QWidget* owner) {
  TWW_Current_Info& window = CurrentInfoWindow(owner);
  window.show();
  window.raise();
}

// Never creates the window. A hidden one still takes the status text, but its moment and local
// time wait for the first update after it is shown.
void UpdateCurrentInformation(const std::string& status_text) {
  TWW_Current_Info* window = CurrentInfo();
  if (window == nullptr) return;
  window->Panel1->setText(platform::ToQt(status_text));
  if (!window->isVisible()) return;
  window->Moment = MainChartCursor().Moment;
  window->Refresh();
}

}  // namespace pendrel
