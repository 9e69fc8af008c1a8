/*
 * Keeps a list of event hypotheses, tests each against the bar table and shows how often it hits
 * compared with expectation. Showing the window creates the list and the work buffer, counts the
 * bars and loads the last used file; closing frees both, so handlers check the list before using
 * it. A test runs in the window's own thread, processing events between items, with not_running_
 * at 0 meanwhile, and ends by computing statistics per object and the filter summary. Rows in the
 * first list match items by position, while the special list stores item numbers as text. Other
 * windows learn of changes through broadcast messages and read the items through the indexed
 * accessors at the end.
 */
#include "event_stats/ui/hypothesis_test_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/date_time_text.h"
#include "event_stats/ui/hypothesis_drawing.h"
#include "event_stats/ui/hypothesis_file_chooser.h"
#include "events/definitions/event_operations.h"
#include "events/definitions/event_templates.h"
#include "events/knowledge/knowledge_base.h"
#include "events/models/event_models.h"
#include "events/names/event_display_names.h"
#include "events/records/event_kind.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/drawing/distribution.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/progress_windows.h"
#include "foundation/ui/table_output.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/price_chart.h"
#include "shell/criteria_sources.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/main_window.h"
#include "shell/ui/window_registry.h"

using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr int kRowHeight = 32;
constexpr int kInfoListHeight = 120;
constexpr int kHeaderMax = 150;
constexpr int kNameMax = 255;
constexpr pendrel::platform::TColor kPink = 0xA571FF;
constexpr pendrel::platform::TColor kRed = 0x0000FF;
constexpr pendrel::platform::TColor kBlue = 0xFF0000;

std::string DynFolder() {
  return pendrel::ProgramFilePath("DYN");
}

QToolButton* NewToolButton(QWidget* parent, const char* name, const char* hint,
                           const char* text = "") {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setToolTip(hint);
  b->setText(text);
  return b;
}

using pendrel::NewNamedButton;
using pendrel::NewNamedLabel;

// The text up to the first `c`, without it.
QString UpTo(const QString& text, QChar c) {
  // A text without the character comes back whole, so captions that do not carry a value yet can
  // be passed too.
  const int at = text.indexOf(c);
  return at < 0 ? text : text.left(at);
}

// A moment's date text in the table's zone.
std::string MomentText(const pendrel::TFindDynamic& table, double moment) {
  std::string text;
  // The zone is given in hours and moments count in centuries: 3 hours become 3 / 24 of a day,
  // scaled by DayInCenturies.
  pendrel::DateTimeTextShort(text, moment + table.SeriesZoneHours() * pendrel::DayInCenturies / 24);
  return text;
}

}  // namespace

// Draws the rows of the item list and of the special list.
class HypothesisRowDelegate : public QStyledItemDelegate {
 public:
  // by_number tells how a row finds its item: false takes the row's position, true reads the item
  // number from the row's text, as the special list needs because it holds a subset of the items.
  HypothesisRowDelegate(TDD_Find* window, QListWidget* list, bool by_number)
      : QStyledItemDelegate(list), window_(window), by_number_(by_number) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    int item = index.row();
    if (by_number_) item = index.data().toString().toInt();
    const bool highlight =
        (option.state & QStyle::State_Selected) || (option.state & QStyle::State_HasFocus);
    window_->DrawRow(*painter, option.rect, item, highlight);
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(100, kRowHeight);
  }

 private:
  TDD_Find* window_;
  bool by_number_;
};

TDD_Find::TDD_Find(QWidget* parent) : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("DD_Find");
  setWindowTitle("Hypothesis  Test");
  resize(635, 496);
  // The bar table comes from a TForm1 parent. FormShow creates the hypothesis list only when there
  // is a table, and the handlers return early without a list.
  if (auto* main = qobject_cast<TForm1*>(parent)) {
    table_ = &main->BarTable();
    main_ = main;
  }
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName("TabSheet1");
  PageControl1->addTab(TabSheet1, "General");
  auto* general = new QVBoxLayout(TabSheet1);
  // These four builders create the widgets that the layouts below take in, so they have to run
  // first.
  BuildToolBar();
  BuildFilterGroup();
  BuildItemList();
  BuildInfoPanel();
  auto* edits = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButtonOpen, SpeedButtonInsert, SpeedButtonDelete, SpeedButtonSave, SpeedButtonAdd,
           SpeedButtonEdit, SpeedButtonClear, SpeedButtonCriteria, SpeedButtonClipboard,
           BitBtnBreak, Gauge1})
    edits->addWidget(w);
  edits->addStretch();
  auto* tests = new QHBoxLayout;
  for (QWidget* w :
       std::initializer_list<QWidget*>{Image1, CheckBox1, BitBtn7, BitBtn13, SpeedButton1,
                                       SpeedButton2, SpeedButton3, SpeedButton4, SpeedButtonSort})
    tests->addWidget(w);
  tests->addStretch();
  general->addLayout(edits);
  general->addLayout(tests);
  general->addWidget(GroupBox1);
  general->addWidget(ListBox1, 1);
  general->addWidget(Panel1, 1);
  general->addWidget(Label4);
  BuildStatisticPage();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  // The timer runs from construction on; its handler returns at once while the window is hidden or
  // has no list.
  Timer1->start();
}

TDD_Find::~TDD_Find() {
  // The shared pointer is cleared only if it still points here, so another window registered in
  // the meantime stays registered.
  if (pendrel::HypothesisTest() == this) pendrel::SetHypothesisTest(nullptr);
}

void TDD_Find::BuildToolBar() {
  SpeedButtonOpen = NewToolButton(this, "SpeedButtonOpen", "Open  File of Hypothesis", "Open");
  SpeedButtonInsert =
      NewToolButton(this, "SpeedButtonInsert", "Insert Logical Item To  Hypothesis File", "Ins");
  SpeedButtonDelete =
      NewToolButton(this, "SpeedButtonDelete", "Delete Logical Item From  Hypothesis File", "Del");
  SpeedButtonSave = NewToolButton(this, "SpeedButtonSave", "Save File of Hypothesis", "Save");
  SpeedButtonAdd =
      NewToolButton(this, "SpeedButtonAdd", "Add Logical Item To  Hypothesis File", "Add");
  SpeedButtonEdit = NewToolButton(this, "SpeedButtonEdit", "Edit Logical Item", "Edit");
  SpeedButtonClear = NewToolButton(this, "SpeedButtonClear", "Clear", "Clr");
  SpeedButtonCriteria = NewToolButton(this, "SpeedButtonCriteria", "Choices of Criteria", "Crit");
  SpeedButtonClipboard = NewToolButton(this, "SpeedButtonClipboard", "To clipboard", "Copy");
  BitBtnBreak = NewNamedButton(this, "BitBtnBreak", "Break");
  BitBtnBreak->hide();
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName("Gauge1");
  Gauge1->setRange(0, 100);
  Gauge1->hide();
  Image1 = NewNamedLabel(this, "Image1", "!");
  Image1->hide();
  CheckBox1 = new QCheckBox("Show Info Charts", this);
  CheckBox1->setObjectName("CheckBox1");
  BitBtn7 = NewNamedButton(this, "BitBtn7", "Test !");
  BitBtn13 = NewNamedButton(this, "BitBtn13", "Del Unselected");
  SpeedButton1 = NewToolButton(this, "SpeedButton1", "", "+");
  SpeedButton2 = NewToolButton(this, "SpeedButton2", "", "-");
  SpeedButton3 = NewToolButton(this, "SpeedButton3", "", "K");
  SpeedButton4 = NewToolButton(this, "SpeedButton4", "", "Selected");
  SpeedButtonSort = NewToolButton(this, "SpeedButtonSort", "Hypothesis Sort", "Sort");

  connect(SpeedButtonOpen, &QToolButton::clicked, this, [this] { OpenClick(); });
  connect(SpeedButtonInsert, &QToolButton::clicked, this, [this] { InsertClick(); });
  connect(SpeedButtonDelete, &QToolButton::clicked, this, [this] { DeleteClick(); });
  connect(SpeedButtonSave, &QToolButton::clicked, this, [this] { SaveClick(); });
  connect(SpeedButtonAdd, &QToolButton::clicked, this, [this] { AddClick(); });
  connect(SpeedButtonEdit, &QToolButton::clicked, this, [this] { EditClick(); });
  connect(SpeedButtonClear, &QToolButton::clicked, this, [this] { ClearClick(); });
  connect(SpeedButtonCriteria, &QToolButton::clicked, this, [this] { CriteriaClick(); });
  connect(SpeedButtonClipboard, &QToolButton::clicked, this, [this] { ClipboardClick(); });
  connect(BitBtnBreak, &QPushButton::clicked, this, [this] { BreakClick(); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(BitBtn13, &QPushButton::clicked, this, [this] { DeleteUnselectedClick(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(SpeedButtonSort, &QToolButton::clicked, this, [this] { SortClick(); });
}

void TDD_Find::SortClick() {
  // The sort window belongs to the program's startup windows and is only shown from here. Nothing
  // happens if it does not exist or there is no list to sort.
  QWidget* sort = pendrel::StartupWindow(kSortForm);
  if (sort == nullptr || list_ == nullptr) return;
  sort->show();
  sort->raise();
}

void TDD_Find::BuildFilterGroup() {
  GroupBox1 = new QGroupBox("Hypothesis Filter", this);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->hide();
  Label7 = NewNamedLabel(GroupBox1, "Label7", "Events Strength");
  TrackBar1 = new QSlider(Qt::Horizontal, GroupBox1);
  TrackBar1->setObjectName("TrackBar1");
  // The slider counts in hundredths: 120 stands for a strength of 1.20, and the range covers 1.00
  // to 2.00.
  TrackBar1->setRange(100, 200);
  TrackBar1->setValue(120);
  Label8 = NewNamedLabel(GroupBox1, "Label8", "Frequency of Occurrence");
  TrackBar2 = new QSlider(Qt::Horizontal, GroupBox1);
  TrackBar2->setObjectName("TrackBar2");
  TrackBar2->setRange(1, 100);
  TrackBar2->setValue(1);
  BitBtn11 = NewNamedButton(GroupBox1, "BitBtn11", "Select");
  Gauge2 = new QProgressBar(GroupBox1);
  Gauge2->setObjectName("Gauge2");
  Gauge2->setRange(0, 100);
  Label9 = NewNamedLabel(GroupBox1, "Label9", ".....");
  auto* grid = new QGridLayout(GroupBox1);
  grid->addWidget(Label7, 0, 0);
  grid->addWidget(TrackBar1, 1, 0);
  grid->addWidget(Label8, 0, 1);
  grid->addWidget(TrackBar2, 1, 1);
  grid->addWidget(BitBtn11, 0, 2);
  grid->addWidget(Gauge2, 1, 2);
  grid->addWidget(Label9, 1, 3);
  // The sliders are connected last because their handlers write to Gauge2 and Label9; the setValue
  // calls above therefore trigger nothing.
  connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
  connect(TrackBar2, &QSlider::valueChanged, this, [this] { TrackBar2Change(); });
  connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
}

void TDD_Find::BuildItemList() {
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1->setUniformItemSizes(true);
  ListBox1->setItemDelegate(new HypothesisRowDelegate(this, ListBox1, false));
  // Clicking the row that is already current changes no row, so itemClicked is connected as well.
  // ListBox1Click can then run twice for one click, which just repeats the same result.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
}

void TDD_Find::BuildInfoPanel() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->hide();
  Label1 = NewNamedLabel(Panel1, "Label1", "");
  ListBox2 = new QListWidget(Panel1);
  ListBox2->setObjectName("ListBox2");
  // Occurrence lines begin with a mark character that exists in the glyph font, so the whole list
  // uses that font.
  QFont glyphs = ListBox2->font();
  glyphs.setFamily(pendrel::platform::kGlyphFontName);
  ListBox2->setFont(glyphs);
  Label2 = NewNamedLabel(Panel1, "Label2", "");
  PaintBox2 = new pendrel::TFlickerFreePaintBox(Panel1);
  PaintBox2->setObjectName("PaintBox2");
  PaintBox2->Color = 0xFFFFFF;
  PaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    PaintBox2Paint(canvas);
  };
  auto* layout = new QGridLayout(Panel1);
  layout->addWidget(Label1, 0, 0);
  layout->addWidget(ListBox2, 1, 0);
  layout->addWidget(Label2, 0, 1);
  layout->addWidget(PaintBox2, 1, 1);
  layout->setColumnStretch(1, 2);
  Label4 = NewNamedLabel(this, "Label4", "..........");
  // The selected occurrence is drawn as a thicker line, so the chart has to follow the current
  // row.
  connect(ListBox2, &QListWidget::currentRowChanged, PaintBox2, [this] { PaintBox2->update(); });
}

void TDD_Find::BuildStatisticPage() {
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName("TabSheet2");
  PageControl1->addTab(TabSheet2, "Statistic");
  Label5 = NewNamedLabel(TabSheet2, "Label5", "Special Events");
  ListBox3 = new QListWidget(TabSheet2);
  ListBox3->setObjectName("ListBox3");
  // Here each row's text is an item number, hence the true.
  ListBox3->setItemDelegate(new HypothesisRowDelegate(this, ListBox3, true));
  Label6 = NewNamedLabel(TabSheet2, "Label6", "Statistic");
  PaintBox1 = new pendrel::TFlickerFreePaintBox(TabSheet2);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    PaintBox1Paint(canvas);
  };
  auto* layout = new QVBoxLayout(TabSheet2);
  layout->addWidget(Label5);
  layout->addWidget(ListBox3, 1);
  layout->addWidget(Label6);
  layout->addWidget(PaintBox1, 1);
}

// ---- Showing and closing

void TDD_Find::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  // A window restored by the system sends a spontaneous event; without this test it would reload
  // the file and lose the edits and test results.
  if (!event->spontaneous()) FormShow();
}

// Prepares a fresh session: captions, flags, bar counts, the work buffer and the list from the
// remembered file. It pairs with closeEvent, which frees the list and the buffer.
void TDD_Find::FormShow() {
  setWindowTitle(ToQt(Cp1251(u8"Статистический анализ гипотез")));
  BitBtnBreak->setText(ToQt(Cp1251(u8"Прервать")));
  CheckBox1->setText(ToQt(Cp1251(u8"Вид")));
  BitBtn7->setText(ToQt(Cp1251(u8"Тест !")));
  BitBtn13->setText(ToQt(Cp1251(u8"Удал. невыдел.")));
  GroupBox1->setTitle(ToQt(Cp1251(u8"Фильтр гипотез")));
  Label7->setText(ToQt(Cp1251(u8"Сила события")));
  Label8->setText(ToQt(Cp1251(u8"Частота события")));
  BitBtn11->setText(ToQt(Cp1251(u8"Выделить")));
  Label5->setText(ToQt(Cp1251(u8"Наиболее сильные события")));
  Label6->setText(ToQt(Cp1251(u8"Статистика")));
  // 1 means idle and 0 means that a test is under way; closeEvent and BitBtn7Click both rely on
  // it.
  not_running_ = 1;
  Gauge1->hide();
  BitBtnBreak->hide();
  info_computed_ = 0;
  CheckBox1->setChecked(false);
  Panel1->hide();
  ListBox1->setMaximumHeight(QWIDGETSIZE_MAX);

  tested_ = 0;
  statistics_shown_ = 0;
  total_bars_ = 0;
  marked_bars_ = 0;
  if (table_ != nullptr) {
    const pendrel::TTime_Set& history = table_->History();
    // The total is the number of the table bar nearest to the last price bar, not the table's own
    // bar count, so table bars beyond the price history are left out. It stays 0 without prices.
    if (history.BarCount() > 0)
      total_bars_ = table_->NearestBarOfTime(history.Bar(history.BarCount())->Moment);
    for (std::int32_t b = 1; b <= table_->BarCount(); ++b)
      if (table_->InMarkedInterval(b)) ++marked_bars_;
  }
  work_ = std::make_unique<pendrel::TSingleEventsList>();
  list_.reset();
  if (table_ != nullptr) {
    list_ = std::make_unique<pendrel::THypothesisList>(*table_);
    list_->LoadFromFile(DynFolder() + pendrel::HypothesisState().FileName, true);
    // From here on other parts of the program can reach this window through HypothesisTest().
    pendrel::SetHypothesisTest(this);
  }
  RebuildRows();
  ListBox3->clear();
}

void TDD_Find::closeEvent(QCloseEvent* event) {
  // The test loop uses the list and the work buffer between its processEvents calls, and closing
  // would free both, so a running test has to be stopped first.
  if (not_running_ == 0) {
    pendrel::platform::MessageBox("You should press \"Break\" before colse!", "",
                                  pendrel::platform::MsgButtons::Ok);
    event->ignore();
    return;
  }
  // Sent before the list is freed, so a receiver can still read the items while it handles the
  // message.
  Broadcast(kClosedMessage);
  if (pendrel::HypothesisTest() == this) pendrel::SetHypothesisTest(nullptr);
  ListBox1->clear();
  ListBox3->clear();
  ListBox2->clear();
  list_.reset();
  work_.reset();
  TAjustXYForm::closeEvent(event);
}

// ---- The timer and the rows

void TDD_Find::Timer1Timer() {
  if (!isVisible() || !list_) return;
  const bool filled = table_ != nullptr && table_->BarsFilled;
  // Testing, saving and editing need at least one item and a filled bar table.
  const bool items = list_->Count() > 0 && filled;
  Image1->setVisible(tested_ != 0 && filled);
  for (QWidget* w :
       std::initializer_list<QWidget*>{BitBtn7, SpeedButtonSave, SpeedButtonInsert,
                                       SpeedButtonDelete, SpeedButtonClear, SpeedButtonEdit})
    w->setEnabled(items);
  const bool rows = !ListBox1->selectedItems().isEmpty();
  SpeedButton1->setEnabled(rows);
  SpeedButton2->setEnabled(rows);
  GroupBox1->setVisible(items && tested_ != 0);
  // The old count is cut off before the new one is added: "Name(12)" becomes "Name" and then
  // "Name(13)". Without the cut the counts would pile up.
  setWindowTitle(UpTo(windowTitle(), '(') + "(" + QString::number(list_->Count()) + ")");
}

void TDD_Find::RebuildRows() {
  ListBox1->clear();
  if (!list_) return;
  // The text is never shown, because the delegate paints the row from the item at the same
  // position. What matters is that there are as many rows as items.
  for (int i = 0; i < list_->Count(); ++i) ListBox1->addItem("Yes");
}

void TDD_Find::DrawRow(QPainter& painter, const QRect& rect, int index, bool highlight) {
  if (!list_ || index < 0 || index >= list_->Count()) return;
  const pendrel::THypothesisItem& item = list_->Item(index);
  pendrel::platform::TCanvas canvas(painter);
  canvas.font.name = FromQt(font().family());
  // pointSize() is -1 for a font whose size was set in pixels, so 8 is used then.
  canvas.font.size = font().pointSize() > 0 ? font().pointSize() : 8;
  // QRect's right() and bottom() name the last pixel inside, while DrawHypothesisRow expects edges
  // just past it, hence the + 1.
  pendrel::DrawHypothesisRow(canvas, rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1,
                             item, pendrel::EventDisplayName(item.Event, true, "MAXORB"), highlight,
                             statistics_shown_ != 0);
}

void TDD_Find::Repaint() {
  ListBox1->viewport()->update();
  ListBox3->viewport()->update();
  PaintBox1->update();
  PaintBox2->update();
}

void TDD_Find::Broadcast(int message) {
  pendrel::BroadcastToForms(message, 0, 0);
}

// ---- Clicking a row and the info panel

void TDD_Find::ListBox1Click() {
  if (!list_) return;
  const int row = ListBox1->currentRow();
  const bool selected = row >= 0 && row < list_->Count();
  if (Panel1->isVisible() && selected) {
    FillItemInfo(row);
    info_computed_ = 1;
    PaintBox2->update();
  }
  if (selected) {
    const pendrel::THypothesisItem& item = list_->Item(row);
    pendrel::HypothesisState().CurrentEvent = item.Event;
    // The direction is -1 only for a tested item with fewer hits than expected, such as 12 against
    // 20. Equal counts, more hits or an untested list give 1.
    pendrel::HypothesisState().EffectDirection =
        tested_ != 0 && item.Hits < item.ExpectedHits ? -1 : 1;
  }
  if (tested_ != 0 && selected) {
    const pendrel::THypothesisItem& item = list_->Item(row);
    Label4->setText(ToQt(pendrel::StrFormat(
        Cp1251(u8"%d из %d точек в выделенном интервале (ср. вероятн. величина %d ).").c_str(),
        item.Hits, item.Occurrences, item.ExpectedHits)));
    const QString name = ToQt(pendrel::EventDisplayName(item.Event, true, "MAXORB"));
    Label2->setText(name);
    Label1->setText(name);
  } else {
    Label4->clear();
  }
}

void TDD_Find::ListBox1DblClick() {
  if (!list_) return;
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= list_->Count()) return;
  pendrel::THypothesisItem& item = list_->Item(row);
  // This is the item's own flag, which the filter and the bulk commands use; it is independent of
  // which rows the list widget has highlighted.
  item.Selected = item.Selected != 0 ? 0 : 1;
  Repaint();
  Broadcast(kListChangedMessage);
}

void TDD_Find::CheckBox1Click() {
  if (!CheckBox1->isChecked()) {
    ListBox1->setMaximumHeight(QWIDGETSIZE_MAX);
    Panel1->hide();
    info_computed_ = 0;
    return;
  }
  // The item list is squeezed to make room for the panel; closing the panel lifts the limit again.
  ListBox1->setMaximumHeight(kInfoListHeight);
  Panel1->show();
  const int row = ListBox1->currentRow();
  // With no valid row info_computed_ stays 0, and the chart paints nothing until a row is clicked.
  if (list_ && row >= 0 && row < list_->Count()) {
    FillItemInfo(row);
    info_computed_ = 1;
    PaintBox2->update();
  }
}

// Collects what the info panel shows for one item. Events with CM 0 are graded bar by bar and
// listed as time intervals; events with CM 1 are searched for single hits, one line each. Other CM
// values leave the list empty and the marks clear.
void TDD_Find::FillItemInfo(int index) {
  if (!list_ || table_ == nullptr || index < 0 || index >= list_->Count()) return;
  const std::int32_t n = std::min(table_->BarCount(), pendrel::kMaxDynamicBars);
  // One slot more than there are bars, so that a bar number starting at 1 is the index itself;
  // slot 0 stays unused. A bar count of 0 gives a single slot.
  bar_marks_.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, 0);
  occurrence_marks_.clear();
  ListBox2->clear();
  // A copy, so that painting does not depend on the item still being in the list.
  current_ = list_->Item(index);
  if (current_.Event.CM == 0) {
    bool open = false;
    double start = 0;
    for (std::int32_t b = 1; b <= n; ++b) {
      if (list_->GradedAtBar(current_.Event, b)) {
        bar_marks_[static_cast<std::size_t>(b)] = 1;
        if (!open) {
          open = true;
          start = table_->TimeOfBar(b);
        }
      } else if (open) {
        // An interval ends at the time of the first bar where the event no longer holds: if bars 4
        // to 6 hold, the line runs from bar 4 to bar 7.
        open = false;
        ListBox2->addItem(
            ToQt(MomentText(*table_, start) + " - " + MomentText(*table_, table_->TimeOfBar(b))));
      }
    }
  } else if (current_.Event.CM == 1) {
    // The hits stay in work_ after this method, and PaintBox2Paint reads them from there.
    // occurrence_marks_ and the lines of ListBox2 share the hits' numbering.
    table_->FindEventHits(current_.Event, *work_, nullptr, true, nullptr);
    occurrence_marks_.assign(static_cast<std::size_t>(work_->Count()), 0);
    pendrel::TEventHit hit;
    pendrel::TEventDef named;
    for (int k = 0; k < work_->Count(); ++k) {
      work_->GetHit(k, hit);
      pendrel::HitToEventDef(hit, named);
      std::string text = pendrel::EventDisplayName(named, true, "MAXORB").substr(0, 50);
      if (!pendrel::IsMissing(hit.Moment))
        text = (text + "  " + MomentText(*table_, hit.Moment)).substr(0, 50);
      const bool inside = table_->TimeInMarkedInterval(hit.Moment);
      occurrence_marks_[static_cast<std::size_t>(k)] = inside ? 1 : 0;
      const char mark = static_cast<char>(inside ? pendrel::platform::kSelectedMark
                                                 : pendrel::platform::kUnselectedMark);
      ListBox2->addItem(ToQt(std::string(1, mark) + text));
    }
  }
}

// Draws the background for the current item, pink bands for CM 0 or vertical lines for CM 1, with
// the history's curve over it. It uses what FillItemInfo left behind and computes no hits itself.
void TDD_Find::PaintBox2Paint(pendrel::platform::TCanvas& canvas) {
  if (info_computed_ == 0 || table_ == nullptr) return;
  const int l = 0, t = 0, r = PaintBox2->width(), b = PaintBox2->height();
  canvas.brush = pendrel::platform::TBrush{0xFFFFFF, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(l, t, r, b);
  const std::int32_t n = static_cast<std::int32_t>(bar_marks_.size()) - 1;
  const double first = table_->FirstMoment(), last = table_->LastMoment();
  if (current_.Event.CM == 0 && n >= 1) {
    // Bars 1 to n are spread over the whole width of the box.
    auto x = [&](std::int32_t bar) { return pendrel::ValueToPixel(l, r, 1, n, bar); };
    canvas.brush.color = kPink;
    for (std::int32_t s = 1; s <= n; ++s) {
      if (bar_marks_[static_cast<std::size_t>(s)] == 0) continue;
      // Finds the end of a run of marked bars. With bars 3 to 5 marked and n = 10, e stops at 6
      // and the band goes from x(3) to x(6); the outer loop then continues at 7, and bar 6 is
      // known to be unmarked.
      std::int32_t e = s;
      while (e < n && bar_marks_[static_cast<std::size_t>(e)] != 0) ++e;
      canvas.FillRect(x(s), t, x(e), b);
      s = e;
    }
  } else if (current_.Event.CM == 1 && work_) {
    pendrel::TEventHit hit;
    auto line = [&](int k, pendrel::platform::TColor colour, int width) {
      work_->GetHit(k, hit);
      const int x = pendrel::ValueToPixel(l, r, first, last, hit.Moment);
      // Hits without a moment, or outside the box, are not drawn.
      if (pendrel::IsMissing(hit.Moment) || x < 0 || x > r) return;
      canvas.pen = pendrel::platform::TPen{colour, width};
      canvas.MoveTo(x, b);
      canvas.LineTo(x, t);
    };
    for (int k = 0; k < work_->Count(); ++k) {
      const bool inside = k < static_cast<int>(occurrence_marks_.size()) &&
                          occurrence_marks_[static_cast<std::size_t>(k)] != 0;
      // Red lines are hits inside a marked interval, blue ones those outside.
      line(k, inside ? kRed : kBlue, 1);
    }
    const int row = ListBox2->currentRow();
    // Drawn after the other lines so that the selected occurrence lies on top of them.
    if (work_->Count() > 0 && row >= 0 && row < work_->Count()) line(row, 0x000000, 2);
  }
  canvas.pen = pendrel::platform::TPen{};
  // Painted last so that bands and lines do not cover it, and over the same first to last range as
  // the hit lines, which keeps the two aligned in time.
  pendrel::DrawFieldCurveInTimeRange(table_->History(), canvas, pendrel::TRect{l, t, r, b}, 3, kRed,
                                     0, 1, first, last, 1, 10000);
}

// ---- Editing the list

void TDD_Find::ResetToUntested() {
  tested_ = 0;
  statistics_shown_ = 0;
  info_computed_ = 0;
  PaintBox2->update();
  ListBox2->clear();
}

pendrel::TEventDef TDD_Find::TemplateEvent() const {
  const auto& hook = pendrel::EventEditorHooks().CurrentEventKind;
  // A missing hook counts as -1, which fails the range check below just as an unknown kind does;
  // both fall back to the Zodiac template.
  const int kind = hook ? hook() : -1;
  if (kind >= 0 && kind < pendrel::kEventKindCount)
    return pendrel::EventTemplates()[static_cast<std::size_t>(kind)];
  return pendrel::EventTemplates()[pendrel::EventKind::Zodiac];
}

// Changes the caller's event in place and returns false if the editor is not installed or reports
// no change accepted. The name goes to the editor as a starting text, and what comes back in it is
// dropped.
bool TDD_Find::EditEvent(pendrel::TEventDef& event, const std::string& name) {
  const auto& edit = pendrel::EventEditorHooks().EditSingleEvent;
  std::string edited = name;
  return edit && edit(event, edited, kNameMax, false);
}

void TDD_Find::AddClick() {
  if (!list_) return;
  ResetToUntested();
  if (!list_->Full()) {
    pendrel::TEventDef event = TemplateEvent();
    // The row is added only after the list has taken the event, so rows and items stay equal in
    // number when the user cancels.
    if (EditEvent(event, "") && list_->Append(event)) ListBox1->addItem("Yes");
  }
  Broadcast(kListChangedMessage);
}

void TDD_Find::InsertClick() {
  if (!list_) return;
  ResetToUntested();
  const int row = ListBox1->currentRow();
  // Inserting needs a current row, since the new item goes in front of it; an empty list has to be
  // started with AddClick.
  if (row < 0 || row >= list_->Count() || list_->Full()) return;
  pendrel::TEventDef event = TemplateEvent();
  if (!EditEvent(event, "Name")) {
    Repaint();
    Broadcast(kListChangedMessage);
    return;
  }
  if (list_->Insert(row, event)) ListBox1->insertItem(row, "Yes");
  Broadcast(kListChangedMessage);
}

void TDD_Find::EditClick() {
  if (!list_) return;
  ResetToUntested();
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= list_->Count()) return;
  // The editor works on a copy, and the item is replaced only on acceptance.
  pendrel::TEventDef event = list_->Item(row).Event;
  if (EditEvent(event, "")) list_->Item(row).Event = event;
  Repaint();
  Broadcast(kListChangedMessage);
}

void TDD_Find::DeleteClick() {
  if (!list_) return;
  const int row = ListBox1->currentRow();
  if (list_->Count() == 0 || row < 0 || row >= list_->Count()) return;
  DeleteItem(row);
  Repaint();
  Broadcast(kListChangedMessage);
}

void TDD_Find::ClearClick() {
  if (!list_) return;
  ResetToUntested();
  list_->Clear();
  ListBox1->clear();
  ListBox3->clear();
  Broadcast(kListChangedMessage);
}

void TDD_Find::OpenClick() {
  if (!list_) return;
  ResetToUntested();
  std::vector<std::string> files;
  if (pendrel::ChooseHypothesisFiles(this, files)) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const std::string& name : files) {
      // Each file overwrites the remembered name, so after several files the last one is what
      // FormShow loads the next time.
      pendrel::HypothesisState().FileName = name;
      list_->LoadFromFile(DynFolder() + name, true);
      QCoreApplication::processEvents();
      // The user may close the window during processEvents, and closeEvent then frees the list.
      // The break still passes the line that restores the cursor, and RebuildRows accepts a
      // missing list.
      if (!list_) break;
    }
    QApplication::restoreOverrideCursor();
    RebuildRows();
    ListBox3->clear();
  }
  Broadcast(kListChangedMessage);
}

void TDD_Find::SaveClick() {
  if (!list_) return;
  const std::optional<std::string> chosen =
      pendrel::platform::SaveFileDialog("", DynFolder(), "Qoradine Hypothesis (*.HYP)");
  if (!chosen) return;
  std::string name = *chosen;
  // Only the base name of the chosen path is kept, and the file goes to the DYN folder whichever
  // folder was picked. For example "a/b/test.txt" is written there as "test.HYP".
  if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
    name = name.substr(slash + 1);
  if (const auto dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
  name += ".HYP";
  pendrel::HypothesisState().FileName = name;
  const std::string header =
      pendrel::platform::InputBox("", "Name", "Nonname").substr(0, kHeaderMax);
  if (!list_->SaveToFile(DynFolder() + name, header))
    pendrel::platform::MessageBox("The file " + DynFolder() + name + " cannot be written!", "",
                                  pendrel::platform::MsgButtons::Ok);
}

void TDD_Find::CriteriaClick() {
  if (!list_ || table_ == nullptr) return;
  const auto& chooser = pendrel::CriteriaSources().OpenCriteriaChooser;
  pendrel::TEvList chosen;
  // A missing chooser is treated like a cancelled one: the list stays unchanged.
  if (!chooser || !chooser(font(), chosen, table_, false, false, nullptr, {})) return;
  for (const pendrel::TEvListItem& item : chosen.ItemList()) {
    // A refused append ends the loop, and the remaining chosen events are not taken.
    if (!list_->Append(item.event)) break;
    ListBox1->addItem("Yes");
    Broadcast(kListChangedMessage);
  }
}

void TDD_Find::DeleteUnselectedClick() {
  if (!list_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Runs from the end because a deletion moves the later items down by one. Going forward,
  // deleting item 3 would put the old item 4 in its place and the next step would skip it.
  for (int i = list_->Count() - 1; i >= 0; --i)
    if (list_->Item(i).Selected == 0) DeleteItem(i);
  QApplication::restoreOverrideCursor();
  Repaint();
  Broadcast(kListChangedMessage);
  UpdateFilterSummary();
}

void TDD_Find::ClipboardClick() {
  if (!list_) return;
  std::vector<std::string> lines;
  for (int i = 0; i < list_->Count(); ++i)
    lines.push_back(pendrel::EventDisplayName(list_->Item(i).Event, true, "MAXORB"));
  pendrel::StringsToText(lines);
}

// ---- The test and the filter

void TDD_Find::BitBtn7Click() {
  if (!list_ || list_->Count() == 0 || not_running_ == 0) return;
  tested_ = 0;
  // The test reuses work_, where the info chart finds its hits, so the chart is marked as not
  // computed before the first item is tested.
  info_computed_ = 0;
  Gauge1->setValue(0);
  Gauge1->show();
  BitBtnBreak->show();
  not_running_ = 0;
  ListBox3->clear();
  const int count = list_->Count();
  for (int i = 0; i < count; ++i) {
    // Lets the Break button and repainting work between items; a single item's test is not
    // interrupted.
    QCoreApplication::processEvents();
    Gauge1->setValue(i * 100 / count);
    // A stopped run leaves tested_ at 0 and empties the special list, so its partial figures are
    // not presented as a finished test. Items tested before the stop keep their new values.
    if (not_running_ == 1 || !list_) {
      Gauge1->hide();
      BitBtnBreak->hide();
      ListBox3->clear();
      not_running_ = 1;
      return;
    }
    pendrel::THypothesisItem& item = list_->Item(i);
    list_->TestItem(item, marked_bars_, total_bars_, *work_, total_bars_);
    // The item's number is stored as text, and the row delegate turns it back into an index when
    // it paints.
    if (item.Flags.any()) ListBox3->addItem(QString::number(i));
  }
  tested_ = 1;
  statistics_shown_ = 1;
  Repaint();
  Gauge1->hide();
  BitBtnBreak->hide();
  ListBox2->clear();
  PaintBox2->update();
  ComputeObjectStatistics();
  Broadcast(kTestedMessage);
  // The thresholds are read from the sliders before the summary that uses them: a position of 120
  // gives strength 1.2 and inverse 1 / 1.2, about 0.83.
  strength_ = TrackBar1->value() / 100.0;
  inverse_strength_ = 1 / strength_;
  frequency_ = TrackBar2->value();
  UpdateFilterSummary();
  // Reset last, so closing the window or starting another test stays blocked until the statistics
  // and the broadcast are done.
  not_running_ = 1;
}

void TDD_Find::BitBtn11Click() {
  if (!list_) return;
  for (int i = 0; i < list_->Count(); ++i) {
    pendrel::THypothesisItem& item = list_->Item(i);
    // Each item's flag is set or cleared by the filter, so marks made by hand are overwritten.
    item.Selected = pendrel::PassesHypothesisFilter(item, strength_, frequency_) ? 1 : 0;
  }
  Repaint();
}

// Shows the thresholds and how many items would pass, without changing any selection. The old
// value after '=' is cut off first, so the captions do not grow with every slider move.
void TDD_Find::UpdateFilterSummary() {
  Label7->setText(UpTo(Label7->text(), '=') + "=" + ToQt(pendrel::RatioText(strength_)));
  Label8->setText(UpTo(Label8->text(), '=') + "=" + QString::number(frequency_));
  const int count = list_ ? list_->Count() : 0;
  // Leaves early for an empty list, which also avoids dividing by zero below.
  if (count == 0) {
    Gauge2->setValue(0);
    Label9->clear();
    return;
  }
  int passing = 0;
  for (int i = 0; i < count; ++i)
    if (pendrel::PassesHypothesisFilter(list_->Item(i), strength_, frequency_)) ++passing;
  // Rounded to a whole percent; under the default rounding mode halves go to the even number, so 1
  // of 8, or 12.5, shows as 12.
  Gauge2->setValue(static_cast<int>(std::nearbyint(passing * 100.0 / count)));
  Label9->setText(QString::number(passing) + "/" + QString::number(count));
}

void TDD_Find::TrackBar1Change() {
  strength_ = TrackBar1->value() / 100.0;
  inverse_strength_ = 1 / strength_;
  UpdateFilterSummary();
}

void TDD_Find::TrackBar2Change() {
  frequency_ = TrackBar2->value();
  UpdateFilterSummary();
}

void TDD_Find::SpeedButton1Click() {
  if (!list_) return;
  // Copies the widget's highlighting into the items' own flags. Items that are not highlighted
  // keep their flag, so repeated use adds to the selection.
  for (int i = 0; i < ListBox1->count() && i < list_->Count(); ++i)
    if (ListBox1->item(i)->isSelected()) list_->Item(i).Selected = 1;
  Repaint();
  UpdateFilterSummary();
}

void TDD_Find::SpeedButton2Click() {
  if (!list_) return;
  for (int i = 0; i < ListBox1->count() && i < list_->Count(); ++i)
    if (ListBox1->item(i)->isSelected()) list_->Item(i).Selected = 0;
  Repaint();
  UpdateFilterSummary();
}

// ---- The knowledge base

void TDD_Find::SpeedButton3Click() {
  const int row = ListBox1->currentRow();
  pendrel::TKnowledgeDB* base = KnowledgeBase();
  if (!list_ || base == nullptr || row < 0 || row >= list_->Count()) return;
  bool accepted = false;
  std::unique_ptr<pendrel::TKnowledge> entry =
      pendrel::TKnowledge::CreateFromEvent(list_->Item(row).Event, accepted);
  // An entry that was not accepted is destroyed with the local pointer; an accepted one is handed
  // over to the base.
  if (accepted) base->AddEntry(std::move(entry));
}

// Adds an entry to the knowledge base for each selected item, all with the same status and text.
void TDD_Find::SpeedButton4Click() {
  pendrel::TKnowledgeDB* base = KnowledgeBase();
  if (!list_ || base == nullptr) return;
  bool asked = false;
  std::int32_t status = 0;
  std::string information;
  for (int i = 0; i < list_->Count(); ++i) {
    if (list_->Item(i).Selected == 0) continue;
    // The question comes at the first selected item and not before, so nothing is asked when no
    // item is selected. Cancelling returns before any entry has been added.
    if (!asked) {
      asked = true;
      if (!pendrel::EditEventInformation(status, information, "...")) return;
      information = pendrel::CutToShort(information);
    }
    base->AddEntry(
        std::make_unique<pendrel::TKnowledge>(list_->Item(i).Event, information, status));
  }
}

pendrel::TKnowledgeDB* TDD_Find::KnowledgeBase() const {
  // A base set on this window takes precedence; otherwise the main window's is used, and the
  // result is null if there is neither. Callers have to check for that.
  if (knowledge_ != nullptr) return knowledge_;
  auto* main = qobject_cast<TForm1*>(main_.data());
  return main != nullptr ? main->KnowledgeBase() : nullptr;
}

// ---- The per-object statistics

void TDD_Find::ComputeObjectStatistics() {
  object_sums_.fill(0);
  object_counts_.fill(0);
  if (!list_) return;
  for (int i = 0; i < list_->Count(); ++i) {
    const pendrel::THypothesisItem& item = list_->Item(i);
    pendrel::ObjectSet natal, current;
    pendrel::CollectEventObjects(item.Event, natal, current, false);
    for (std::size_t k = 0; k < object_sums_.size(); ++k) {
      // Only the objects collected in the current set count; the natal set is gathered by the same
      // call but not used.
      if (!current.Contains(static_cast<int>(k))) continue;
      object_counts_[k] += 1;
      object_sums_[k] += std::fabs(1 - item.Ratio);
    }
  }
  for (std::size_t k = 0; k < object_sums_.size(); ++k)
    object_sums_[k] = object_counts_[k] != 0 ? object_sums_[k] / object_counts_[k] : 1e10;
}

void TDD_Find::PaintBox1Paint(pendrel::platform::TCanvas& canvas) {
  if (statistics_shown_ == 0) return;
  std::array<std::uint16_t, 40> labels{};
  const auto& glyphs = pendrel::ObjectGlyphs();
  for (std::size_t k = 0; k < labels.size(); ++k)
    labels[k] = glyphs[k].empty() ? 0 : static_cast<unsigned char>(glyphs[k][0]);
  pendrel::DrawGlyphBars(canvas, pendrel::TRect{0, 0, PaintBox1->width(), PaintBox1->height()},
                         labels, object_sums_, 9, 0);
}

// ---- What the forecast window uses

int TDD_Find::Count() const {
  return list_ ? list_->Count() : 0;
}

std::int32_t TDD_Find::Occurrences(int index) const {
  return list_ && index >= 0 && index < list_->Count() ? list_->Item(index).Occurrences : 0;
}

// An index outside the list gives 1.0, the ratio that stands for no effect, so a caller needs no
// check of its own.
double TDD_Find::Ratio(int index) const {
  return list_ && index >= 0 && index < list_->Count() ? list_->Item(index).Ratio : 1.0;
}

void TDD_Find::SetRatio(int index, double ratio) {
  if (list_ && index >= 0 && index < list_->Count()) list_->Item(index).Ratio = ratio;
}

bool TDD_Find::Selected(int index) const {
  return list_ && index >= 0 && index < list_->Count() && list_->Item(index).Selected != 0;
}

void TDD_Find::SetSelected(int index, bool selected) {
  if (list_ && index >= 0 && index < list_->Count()) list_->Item(index).Selected = selected;
}

// Apply is a separate flag from Selected, so changing one leaves the other alone.
bool TDD_Find::Applied(int index) const {
  return list_ && index >= 0 && index < list_->Count() && list_->Item(index).Apply != 0;
}

void TDD_Find::SetApplied(int index, bool applied) {
  if (list_ && index >= 0 && index < list_->Count()) list_->Item(index).Apply = applied;
}

// Returns a copy, or a default-constructed event for an index outside the list; changing it does
// not affect the item.
pendrel::TEventDef TDD_Find::Event(int index) const {
  return list_ && index >= 0 && index < list_->Count() ? list_->Item(index).Event
                                                       : pendrel::TEventDef{};
}

void TDD_Find::DeleteItem(int index) {
  if (!list_ || index < 0 || index >= list_->Count()) return;
  // takeItem hands the row over to the caller, so it has to be deleted here. Row and item are
  // removed at the same index, which keeps the two lists parallel.
  if (index < ListBox1->count()) delete ListBox1->takeItem(index);
  list_->Delete(index);
}

// Rebuilds the special list from the items' flags. Its rows hold item numbers, which no longer fit
// once items have been moved or removed. An untested list leaves it empty.
void TDD_Find::RefreshItemList() {
  ListBox3->clear();
  if (!list_ || tested_ == 0) return;
  for (int i = 0; i < list_->Count(); ++i)
    if (list_->Item(i).Flags.any()) ListBox3->addItem(QString::number(i));
}

// Passes the work to the list and supplies the progress display: one callback shows the
// percentage, the other hides the picture. The caller provides the work buffer, so work_ and the
// info chart that reads it are not touched by the call itself.
void TDD_Find::ApplyAll(int mode, pendrel::TSingleEventsList& work) {
  if (!list_) return;
  pendrel::THypothesisProgress progress;
  progress.Show = [](std::uint8_t percent) {
    pendrel::ProgressPicture()->ShowProgressPicture(percent);
  };
  progress.Close = [] { pendrel::ProgressPicture()->hide(); };
  list_->ApplyAll(mode, work, progress);
}

namespace pendrel {

void RegisterHypothesisTestWindow() {
  // The window is created by class name through this factory, so code that opens it does not need
  // to include its header.
  RegisterWindowClass("TDD_Find", [](QWidget* parent) { return new TDD_Find(parent); });
  // The chooser serves the cycle models' editor too, which cannot include it.
  ShellEntryPoints().ChooseHypothesisFiles = [](QWidget* owner, std::vector<std::string>& names) {
    return ChooseHypothesisFiles(owner, names);
  };
}

}  // namespace pendrel
