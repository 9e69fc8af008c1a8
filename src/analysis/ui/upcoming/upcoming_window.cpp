/*
 * Runs the upcoming-events window: it collects astrological events, has Stats measure their
 * effects on the price history, and shows, exports and trade-tests the expected occurrences. Stats
 * is the shared state: the Model page fills its Events, ReadSettings copies the option controls
 * into its Settings, and Calculate leaves Effects and Occurrences that the grid, the reports, the
 * clipboard and the profit test read. TakeHandOver has to supply the bar table before the first
 * show, since FormShow loads the first event list from it. Calculate runs on the window's own
 * thread and lets input through while it works, so calculating_ and a set of disabled controls
 * keep a second run or a close from cutting in.
 */
#include "analysis/ui/upcoming/upcoming_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <set>

#include "analysis/ui/upcoming/economic_frame.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "event_stats/ui/calendar_export.h"
#include "event_stats/zezuduvovuv/list_exports.h"
#include "events/definitions/event_operations.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/chi_square.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/report_frame.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/shared_dialogs.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/spreadsheet.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "price/ui/time_marks.h"
#include "shell/criteria_sources.h"
#include "shell/lbc_profile.h"

namespace platform = pendrel::platform;
using pendrel::Named;
using pendrel::NamedSpin;
using platform::FromQt;
using platform::ToQt;

namespace {

// Grid columns: 0 holds the date, 1 the event in glyph text, 2 the effect with its drawn mark.
constexpr int kEventColumn = 1;
constexpr int kEffectColumn = 2;
// Item index in ComboBox1; it has to follow the order in which BuildOptionsPage adds the items.
constexpr int kBackTestingMode = 1;
// Item index in ComboBox4, whose second item asks for events with an orb.
constexpr int kWithOrb = 1;
constexpr platform::TColor kHeaderColor = platform::RGBColor(192, 192, 192);
constexpr platform::TColor kDarkGreen = platform::RGBColor(0, 128, 0);
constexpr platform::TColor kPureGreen = platform::RGBColor(0, 255, 0);
constexpr platform::TColor kPureRed = platform::RGBColor(255, 0, 0);
constexpr platform::TColor kSoftRed = platform::RGBColor(255, 145, 133);
constexpr platform::TColor kYellow = platform::RGBColor(255, 255, 0);
constexpr platform::TColor kBlue = platform::RGBColor(0, 0, 255);
constexpr platform::TColor kSilver = platform::RGBColor(192, 192, 192);
// What the windows' event lists give the items they add.
constexpr double kItemKernel = 2.7;

// Draws each cell of the table through the window.
class TGridDelegate : public QStyledItemDelegate {
 public:
  // The window is held through a QPointer, which turns null when the window is destroyed, so a
  // paint that comes late draws nothing instead of using a dead pointer.
  TGridDelegate(TWWPD_Upcoming1* window, QObject* parent)
      : QStyledItemDelegate(parent), window_(window) {}
  // The base class is not called, so the style's own text, selection and focus drawing do not
  // appear; what a cell shows is decided wholly by StringGrid1DrawCell.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (window_) window_->StringGrid1DrawCell(*painter, option.rect, index.column(), index.row());
  }

 private:
  QPointer<TWWPD_Upcoming1> window_;
};

TNumInp* Number(QWidget* parent, const char* name, double min, double max, double value) {
  auto* input = Named(new TNumInp(parent), name);
  input->SetDatatype(TNumDataType::dtDouble);
  input->SetDecimals(2);
  input->SetMin(min);
  input->SetMax(max);
  input->SetValue(value);
  return input;
}

QSlider* Track(QWidget* parent, const char* name, int min, int max, int value) {
  auto* slider = Named(new QSlider(Qt::Horizontal, parent), name);
  // The range must come before the value: a new slider runs from 0 to 99, so a start value of 1000
  // set first would be cut to 99.
  slider->setRange(min, max);
  slider->setValue(value);
  return slider;
}

QLabel* StatusPanel(QWidget* parent, const char* name) {
  auto* label = Named(new QLabel(parent), name);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  return label;
}

QToolButton* ToolButton(QWidget* parent, const char* name, const char* text) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(text);
  return button;
}

// A filled triangle with the pen's outline.
void Triangle(platform::TCanvas& canvas, platform::TColor pen, platform::TColor brush, QPoint a,
              QPoint b, QPoint c) {
  // Pen and brush stay set on the canvas after the call, so the caller has to choose its own
  // colours again before drawing text.
  canvas.pen = platform::TPen{pen, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  canvas.brush = platform::TBrush{brush, platform::BrushStyle::Solid};
  const std::array<QPoint, 3> points{a, b, c};
  canvas.Polygon(points);
}

bool StartsWith(const std::string& text, const char* head) {
  // Searching backwards from position 0 can match only at the very start, so the rest of the text
  // is not scanned.
  return text.rfind(head, 0) == 0;
}

}  // namespace

// Builds all four pages before setting any start value, because the values go into controls from
// several pages; FFr_Economic1, for one, exists only after BuildProfitPage. Work that needs the
// bar table is left to FormShow, as the table arrives through TakeHandOver after construction.
TWWPD_Upcoming1::TWWPD_Upcoming1(QWidget* parent)
    : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WWPD_Upcoming1");
  setWindowTitle("Upcoming Events");
  resize(720, 520);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  layout->addWidget(PageControl1);
  PageControl1->addTab(BuildDataPage(), "Data");
  PageControl1->addTab(BuildOptionsPage(), "Options");
  PageControl1->addTab(BuildModelPage(), "Model");
  PageControl1->addTab(BuildProfitPage(), "Profit");
  BuildMenus();
  // FormCreate.
  FFr_Economic1->InitDefaults();
  Stats.TrainingDays = pendrel::kDefaultTrainingDays;
  // Needs both Panel6 from the Options page and the TrainingDays value set just before.
  ShowTrainingInterval();
  Stats.BreakFlag = false;
  ComboBox1->setCurrentIndex(0);
  ComboBox2->setCurrentIndex(1);
  ComboBox3->setCurrentIndex(0);
  StringGrid1->setColumnWidth(kEffectColumn, 230);
  CheckListBox1->SetChecked(0, true);
  CheckListBox1->SetChecked(1, true);
  CheckListBox1->SetChecked(2, false);
}

TWWPD_Upcoming1::~TWWPD_Upcoming1() = default;

// The page is created without a parent; addTab in the constructor takes it over. The grid, the
// progress bar and the Break button start hidden, and SpeedButton1Click brings each out when there
// is something to show.
QWidget* TWWPD_Upcoming1::BuildDataPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* bar = new QHBoxLayout;
  SpeedButton1 = ToolButton(page, "SpeedButton1", "Calculate");
  SpeedButton2 = ToolButton(page, "SpeedButton2", "Model");
  SpeedButton3 = ToolButton(page, "SpeedButton3", "Report");
  SpeedButton5 = ToolButton(page, "SpeedButton5", "Calendar");
  SpeedButton5->setToolTip("Calendar");
  BitBtn1 = Named(new QPushButton("Break", page), "BitBtn1");
  BitBtn1->hide();
  // The middle position, 1000, leans to neither side; ReadSettings passes the raw position on as
  // BiasPosition.
  TrackBar1 = Track(page, "TrackBar1", 900, 1100, 1000);
  // The list type is spelled out because the buttons are of two classes, and a plain braced list
  // of mixed pointer types would not compile.
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, SpeedButton3,
                                                    SpeedButton5, BitBtn1})
    bar->addWidget(w);
  bar->addStretch(1);
  bar->addWidget(new QLabel("more Up", page));
  bar->addWidget(TrackBar1);
  bar->addWidget(new QLabel("more Down", page));
  layout->addLayout(bar);
  StringGrid1 = Named(new QTableWidget(page), "StringGrid1");
  StringGrid1->setColumnCount(3);
  // Both built-in headers are hidden because row 0 of the table itself carries the captions,
  // painted as a header by StringGrid1DrawCell.
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  // The view does not take ownership of a delegate, so the grid is also made its parent and
  // deletes it.
  StringGrid1->setItemDelegate(new TGridDelegate(this, StringGrid1));
  StringGrid1->horizontalHeader()->setStretchLastSection(true);
  StringGrid1->hide();
  layout->addWidget(StringGrid1, 1);
  auto* status = new QHBoxLayout;
  Panel8 = StatusPanel(page, "Panel8");
  Panel5 = StatusPanel(page, "Panel5");
  ProgressBar1 = Named(new QProgressBar(page), "ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->hide();
  status->addWidget(Panel8, 1);
  status->addWidget(Panel5, 2);
  status->addWidget(ProgressBar1, 1);
  layout->addLayout(status);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { PopupMenu2->popup(QCursor::pos()); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
  connect(StringGrid1, &QTableWidget::cellClicked, this,
          [this](int row, int) { StringGrid1SelectCell(row); });
  return page;
}

// Lays the controls out in one grid, with `row` as the running line number. The controls are only
// read later: ReadSettings copies them into Stats when a calculation or the Stat button starts.
QWidget* TWWPD_Upcoming1::BuildOptionsPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  int row = 0;
  // Adds one line of caption, control and optional trailing text, then moves `row` on by
  // reference, so code after a call already stands on the next line.
  const auto add = [&](const char* before, QWidget* control, const char* after) {
    grid->addWidget(new QLabel(before, page), row, 0);
    grid->addWidget(control, row, 1);
    if (after != nullptr) grid->addWidget(new QLabel(after, page), row, 2);
    ++row;
  };
  SpinEdit1 = NamedSpin(page, "SpinEdit1", 51, 99, 65);
  add("Min effect (simple statistic)", SpinEdit1, "%");
  SpinEdit3 = NamedSpin(page, "SpinEdit3", 2, 1000, 8);
  add("Min SAMPLE SIZE (this phenomena takes place at least", SpinEdit3, "times)");
  NumInp1 = Number(page, "NumInp1", 1, 100, 3.0);
  add("Chis square (Chi sq. criteria) =", NumInp1, nullptr);
  SpinEdit4 = NamedSpin(page, "SpinEdit4", 30, 100000, 50);
  add("Apply chi sq. criteria if SAMPLE SIZE >", SpinEdit4, nullptr);
  NumInp2 = Number(page, "NumInp2", 0, 100, 0);
  // This field is output only: BitBtn2Click fills it from the chi-square value above it.
  NumInp2->setEnabled(false);
  add("Probability =", NumInp2, "%");
  BitBtn2 = Named(new QPushButton("OK", page), "BitBtn2");
  // The add call has already advanced `row`, so row - 1 puts the OK button beside the probability
  // it recalculates.
  grid->addWidget(BitBtn2, row - 1, 3);
  auto* analyzed = new QGroupBox("Analyzed Events", page);
  auto* analyzed_layout = new QVBoxLayout(analyzed);
  CheckListBox1 = Named(new TCheckListBox(analyzed), "CheckListBox1");
  // The order is fixed: ReadSettings and the constructor address these items by index 0 to 3.
  for (const char* item :
       {"Up movement", "Down movement", "True range (High-Low) is high", "Close- previous Close"})
    CheckListBox1->AddItem(item);
  analyzed_layout->addWidget(CheckListBox1);
  grid->addWidget(analyzed, row++, 0, 1, 4);
  NumInp3 = Number(page, "NumInp3", 0.5, 100, 2.5);
  add("Critical TR", NumInp3, "%");
  NumInp4 = Number(page, "NumInp4", 0.5, 100, 2.0);
  add("Critical C-C", NumInp4, "%");
  auto* ratio = new QWidget(page);
  auto* ratio_row = new QHBoxLayout(ratio);
  ratio_row->setContentsMargins(0, 0, 0, 0);
  TrackBar2 = Track(ratio, "TrackBar2", 150, 500, 200);
  ratio_row->addWidget(new QLabel("Less", ratio));
  ratio_row->addWidget(TrackBar2);
  ratio_row->addWidget(new QLabel("More", ratio));
  grid->addWidget(ratio, row++, 0, 1, 3);
  BitBtn4 = Named(new QPushButton("Stat", page), "BitBtn4");
  Panel9 = StatusPanel(page, "Panel9");
  Panel10 = StatusPanel(page, "Panel10");
  grid->addWidget(BitBtn4, row, 0);
  grid->addWidget(Panel9, row++, 1, 1, 3);
  grid->addWidget(Panel10, row++, 1, 1, 3);
  ComboBox1 = Named(new QComboBox(page), "ComboBox1");
  // The second item is the one kBackTestingMode stands for, so a new item may only be added after
  // it.
  ComboBox1->addItems({"Final", "Back Testing (calculates up to LBC) "});
  grid->addWidget(ComboBox1, row++, 0, 1, 2);
  auto* training = new QWidget(page);
  auto* training_row = new QHBoxLayout(training);
  training_row->setContentsMargins(0, 0, 0, 0);
  Panel6 = StatusPanel(training, "Panel6");
  SpeedButton4 = ToolButton(training, "SpeedButton4", "...");
  training_row->addWidget(Panel6, 1);
  training_row->addWidget(SpeedButton4);
  grid->addWidget(training, row++, 0, 1, 4);
  Panel7 = Named(new QWidget(page), "Panel7");
  auto* interval_row = new QHBoxLayout(Panel7);
  SpinEdit2 = NamedSpin(Panel7, "SpinEdit2", 2, 100, 5);
  interval_row->addWidget(new QLabel("Interval", Panel7));
  interval_row->addWidget(SpinEdit2);
  interval_row->addWidget(new QLabel("before/after culmination", Panel7));
  // Hiding the panel does not take SpinEdit2 out of use: ReadSettings still copies its value into
  // LagInterval.
  Panel7->hide();
  grid->addWidget(Panel7, row++, 0, 1, 4);
  grid->setRowStretch(row, 1);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  // Connected after the items are added. The first item added moves the index from -1 to 0, and an
  // earlier connection would then run ComboBox1Change before the Profit page exists.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  return page;
}

QWidget* TWWPD_Upcoming1::BuildModelPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // Both event lists need the glyph font, since event names contain its marks; SetGlyphCaption is
  // later given the same font for each item.
  const QFont glyph_font = platform::GlyphControlFont(font());
  auto* all = new QGroupBox("All Events", page);
  auto* all_layout = new QVBoxLayout(all);
  ListBox2 = Named(new QListWidget(all), "ListBox2");
  ListBox2->setFont(glyph_font);
  BitBtn5 = Named(new QPushButton("Into clipboard", all), "BitBtn5");
  BitBtn5->setToolTip("Into clipboard");
  all_layout->addWidget(ListBox2);
  all_layout->addWidget(BitBtn5);
  auto* important = new QGroupBox("Most Important Events", page);
  auto* important_layout = new QVBoxLayout(important);
  ListBox3 = Named(new QListWidget(important), "ListBox3");
  ListBox3->setFont(glyph_font);
  BitBtn6 = Named(new QPushButton("Into clipboard", important), "BitBtn6");
  BitBtn6->setToolTip("Into clipboard");
  ComboBox4 = Named(new QComboBox(important), "ComboBox4");
  ComboBox4->addItems({"Put into clipboard NO ORB events", "Put into clipboard  events WITH ORB"});
  LabelOrb = new QLabel("Orb=", important);
  HEditMask1 = Named(new THEditMask(important), "HEditMask1");
  HEditMask1->SetEditMaskType(TEditMaskType::L360);
  HEditMask1->SetValue(15.0);
  auto* clip_row = new QHBoxLayout;
  clip_row->addWidget(BitBtn6);
  clip_row->addWidget(ComboBox4, 1);
  clip_row->addWidget(LabelOrb);
  clip_row->addWidget(HEditMask1);
  important_layout->addWidget(ListBox3);
  important_layout->addLayout(clip_row);
  // Matches the initial item, which is the one without orb. The handler below acts only on a
  // change of index, so the first state has to be set by hand.
  LabelOrb->hide();
  HEditMask1->hide();
  auto* lists = new QHBoxLayout;
  lists->addWidget(all);
  lists->addWidget(important);
  layout->addLayout(lists, 1);
  Panel2 = StatusPanel(page, "Panel2");
  layout->addWidget(Panel2);
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this](int index) {
    LabelOrb->setVisible(index == kWithOrb);
    HEditMask1->setVisible(index == kWithOrb);
  });
  return page;
}

// The page pointer is kept in ProfitPage because two other methods need it: ComboBox1Change hides
// its tab and SpeedButton1Click disables it during a run.
QWidget* TWWPD_Upcoming1::BuildProfitPage() {
  ProfitPage = Named(new QWidget, "ProfitPage");
  auto* layout = new QVBoxLayout(ProfitPage);
  PageControl2 = Named(new QTabWidget(ProfitPage), "PageControl2");
  PageControl2->setTabPosition(QTabWidget::West);
  layout->addWidget(PageControl2);
  auto* diagram = new QWidget;
  auto* diagram_layout = new QVBoxLayout(diagram);
  PaintBox1 = Named(new pendrel::TFlickerFreePaintBox(diagram), "PaintBox1");
  // The box hands over a ready canvas, and its present size is passed on with each paint, so the
  // diagram follows a resized window without any stored geometry.
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    PaintBox1Paint(canvas, box->width(), box->height());
  };
  auto* row = new QHBoxLayout;
  BitBtn3 = Named(new QPushButton("Calculate", diagram), "BitBtn3");
  ComboBox2 = Named(new QComboBox(diagram), "ComboBox2");
  ComboBox2->addItems({"Subsequent scheme", "Squared Overnight"});
  row->addWidget(BitBtn3);
  row->addWidget(ComboBox2);
  row->addStretch(1);
  diagram_layout->addWidget(PaintBox1, 1);
  diagram_layout->addLayout(row);
  PageControl2->addTab(diagram, "Profit Diagram");
  auto* options = new QWidget;
  auto* options_layout = new QVBoxLayout(options);
  FFr_Economic1 = Named(new TFFr_Economic(options), "FFr_Economic1");
  ComboBox3 = Named(new QComboBox(options), "ComboBox3");
  // The profit test receives the item index, so "1" is passed as 0 and "2" as 1.
  ComboBox3->addItems({"1", "2"});
  options_layout->addWidget(FFr_Economic1);
  options_layout->addWidget(ComboBox3);
  PageControl2->addTab(options, "Trade Options");
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  return ProfitPage;
}

// The two menus open only from SpeedButton2 and SpeedButton3. Disabling those buttons during a
// calculation is therefore enough to keep the event list and the reports from being used through
// the menus meanwhile.
void TWWPD_Upcoming1::BuildMenus() {
  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  const auto item = [](QMenu* menu, const char* name, const char* text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
  };
  connect(item(PopupMenu1, "ActiveDegress1", "Active Degress"), &QAction::triggered, this,
          [this] { LoadActiveDegrees(); });
  connect(item(PopupMenu1, "TransitTransitPtolemyAspects1", "Transit-Transit Ptolemy Aspects"),
          &QAction::triggered, this, [this] { LoadPtolemyAspects(); });
  connect(item(PopupMenu1, "RulersDetrimentsTermsFaces1", "Rulers/Detriments/Terms/Faces"),
          &QAction::triggered, this, [this] { RulersDetrimentsTermsFacesClick(); });
  PopupMenu1->addSeparator();
  connect(item(PopupMenu1, "Manually1", "Manually"), &QAction::triggered, this,
          [this] { ManuallyClick(); });
  PopupMenu2 = Named(new QMenu(this), "PopupMenu2");
  connect(item(PopupMenu2, "HTMLfile1", "HTML file"), &QAction::triggered, this,
          [this] { HtmlFileClick(); });
  connect(item(PopupMenu2, "Excelfile1", "Excel file"), &QAction::triggered, this,
          [this] { ExcelFileClick(); });
}

// Has to run before the window is first shown: FormShow loads the active degrees only if Stats
// already has a table, and it is not repeated on later shows.
void TWWPD_Upcoming1::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  Stats.SetTable(hand_over.Links.BarTable);
  Profile = hand_over.Links.Profile;
}

void TWWPD_Upcoming1::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  // Qt also sends show events when a window is restored or shown again. Without this check each of
  // them would reload the active degrees over the events the user has chosen.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TWWPD_Upcoming1::closeEvent(QCloseEvent* event) {
  // The calculation reads the events and fills the effects a close frees.
  if (calculating_) {
    event->ignore();
    return;
  }
  TAjustXYForm::closeEvent(event);
  // The base class may refuse the close, so nothing is released until the event is accepted, and
  // the Released check keeps Release from running a second time.
  if (event->isAccepted() && !Released()) Release();
}

// Brings the derived displays in line with the start values. The handlers are called directly
// because controls that have not changed send no signal: ComboBox1 is already at index 0, for
// instance, yet its Profit tab still has to be hidden.
void TWWPD_Upcoming1::FormShow() {
  BitBtn2Click();
  LoadActiveDegrees();
  ComboBox1Change();
  BitBtn4Click();
}

void TWWPD_Upcoming1::BitBtn2Click() {
  // Turns the returned fraction into its complement in per cent: a result of 0.05 is shown as 95.
  NumInp2->SetValue(100 - 100 * pendrel::ChiSquareProbability(NumInp1->Value()));
}

// Copies the controls into Stats.Settings in one go; moving a control has no effect on the
// settings until this runs again. TrainingDays is not among them, as SpeedButton4Click changes it
// in Stats directly.
void TWWPD_Upcoming1::ReadSettings() {
  pendrel::TUpcomingSettings& s = Stats.Settings;
  s.MinEffect = SpinEdit1->value();
  s.MinSampleSize = SpinEdit3->value();
  s.ChiCriterion = NumInp1->Value();
  s.ChiFromSampleSize = SpinEdit4->value();
  // The indexes follow the order in which BuildOptionsPage adds the four items.
  s.UpMovement = CheckListBox1->Checked(0);
  s.DownMovement = CheckListBox1->Checked(1);
  s.HighTrueRange = CheckListBox1->Checked(2);
  s.LargeCloseChange = CheckListBox1->Checked(3);
  s.CriticalTrueRange = NumInp3->Value();
  s.CriticalCloseChange = NumInp4->Value();
  // Both sliders are passed as raw positions, 150 to 500 here and 900 to 1100 for the bias; no
  // scaling is done on this side.
  s.RatioFactorPosition = TrackBar2->value();
  s.BiasPosition = TrackBar1->value();
  s.BackTesting = ComboBox1->currentIndex() == kBackTestingMode;
  s.LagInterval = SpinEdit2->value();
}

// Reads the settings first, so the thresholds are worked out from what the controls hold now. The
// two critical values also go along as the text shown in their fields.
void TWWPD_Upcoming1::BitBtn4Click() {
  ReadSettings();
  const pendrel::TRangeStat stat =
      Stats.ComputeRangeThresholds(FromQt(NumInp3->text()), FromQt(NumInp4->text()));
  Panel9->setText(ToQt(stat.TrueRangeText));
  Panel10->setText(ToQt(stat.CloseChangeText));
}

// Runs a whole calculation: lock the controls, read the settings, let Stats work, then show the
// results and unlock. Stats.Calculate returns only when it is finished or broken off, so
// everything after it can rely on the final Effects and Occurrences.
void TWWPD_Upcoming1::SpeedButton1Click() {
  // Events are processed during the run, so a second click on Calculate can get here while the
  // first is still working; it must leave without touching anything.
  if (calculating_) return;
  calculating_ = true;
  SpeedButton2->setEnabled(false);
  SpeedButton3->setEnabled(false);
  ProfitPage->setEnabled(false);
  StringGrid1->hide();
  // The trades were made from the previous occurrences, so they go before the new run; the diagram
  // stays blank until BitBtn3Click tests again.
  Trades.clear();
  BitBtn1->show();
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  ReadSettings();
  const QPointer<TWWPD_Upcoming1> guard = this;
  const pendrel::TUpcomingResult result =
      Stats.Calculate({[this](const std::string& text) { Panel5->setText(ToQt(text)); },
                       [this](std::int32_t percent) {
                         ProgressBar1->setValue(percent);
                         // The calculation occupies the window's thread, so this call is what lets
                         // the Break click, repaints and other input through. It is also the
                         // reason for the calculating_ flag and the disabled controls.
                         QCoreApplication::processEvents();
                         // The callback itself does not ask for a stop; breaking off goes through
                         // Stats.BreakFlag.
                         return true;
                       }});
  Panel8->setText(ToQt(result.CountText));
  // The list is rebuilt even after a broken run, from whatever effects Stats then holds.
  ListBox3->clear();
  for (const auto& effect : Stats.Effects)
    platform::SetGlyphCaption(new QListWidgetItem(ListBox3), ListBox3->font(),
                              pendrel::ImportantEventLine(*effect));
  ProgressBar1->hide();
  BitBtn1->hide();
  if (result.NoEvents) platform::MessageBox("Please select astrological events to calculate!", "");
  // After a broken run the grid stays hidden, which also makes HtmlFileClick do nothing.
  if (!result.Broken) FillOccurrenceGrid();
  ProfitPage->setEnabled(true);
  SpeedButton2->setEnabled(true);
  SpeedButton3->setEnabled(true);
  // Cleared last, so the window still refuses a close or a new run while the message box above is
  // open.
  calculating_ = false;
}

void TWWPD_Upcoming1::BitBtn1Click() {
  // Only raises the flag. The click arrives from inside Calculate, so the controls must not be
  // restored here; SpeedButton1Click does that once Calculate has returned.
  Stats.BreakFlag = true;
}

// Called after each change of Stats.Events to bring the Model page in line with it. The stored
// events are put into state form in place first, so the text lines are made from the converted
// events.
void TWWPD_Upcoming1::RefreshEventList() {
  for (pendrel::TEvListItem& item : Stats.Events.ItemList()) pendrel::MakeStateEvent(item.event);
  std::vector<std::string> lines;
  Stats.Events.ItemText(lines, ' ');
  ListBox2->clear();
  // The names hold the glyph font's marks: shown as read in the code page
  // they are letters.
  for (const std::string& line : lines)
    platform::SetGlyphCaption(new QListWidgetItem(ListBox2), ListBox2->font(), line);
  Panel2->setText(QString::number(Stats.Events.Count()) + " events");
  // The grid shows occurrences of the earlier events, so it is put away until the next calculation
  // fills it again.
  StringGrid1->hide();
}

void TWWPD_Upcoming1::LoadActiveDegrees() {
  // The pendrel:: prefix is required: inside the class the plain name means this method, not the
  // loader. Without a table the events stay as they are, and the refresh shows the unchanged list.
  if (Stats.Table() != nullptr) pendrel::LoadActiveDegrees(Stats.Events, Stats.Table()->History());
  RefreshEventList();
}

void TWWPD_Upcoming1::LoadPtolemyAspects() {
  if (Stats.Table() != nullptr) pendrel::LoadPtolemyAspects(Stats.Events, Stats.Table()->History());
  RefreshEventList();
}

// Replaces the event list with the chosen events, leaving out those that MakeStateEvent turns
// down. `chosen` must not be Stats.Events itself, because the clearing comes before the reading;
// an empty `chosen` leaves an empty list.
void TWWPD_Upcoming1::TakeChosenEvents(const pendrel::TEvList& chosen) {
  Stats.Events.Clear();
  for (const pendrel::TEvListItem& item : chosen.ItemList()) {
    // Works on a copy, since the conversion changes the event and `chosen` is constant.
    pendrel::TEventDef event = item.event;
    if (pendrel::MakeStateEvent(event))
      Stats.Events.Add(event, "", 1.0, pendrel::kMissing, pendrel::kMissing, kItemKernel);
  }
}

void TWWPD_Upcoming1::RulersDetrimentsTermsFacesClick() {
  const auto& builder = pendrel::CriteriaSources().RunTermsBuilder;
  pendrel::TEvList built;
  int add_to_list = 0;
  const bool intraday = Stats.Table() != nullptr && Stats.Table()->History().IsIntraday();
  // The builder is a hook that may not be set, so it is tested before the call. If it is missing
  // or returns false the old events stay, though the refresh still runs and hides the grid.
  if (builder && builder(Stats.Table(), Profile, built, intraday, add_to_list))
    TakeChosenEvents(built);
  RefreshEventList();
}

void TWWPD_Upcoming1::ManuallyClick() {
  const auto& chooser = pendrel::CriteriaSources().RunCriteriaChooser;
  pendrel::TEvList chosen;
  // Same rule as for the terms builder: the list is replaced only when the chooser exists and
  // returns true.
  if (chooser && chooser(chosen, {})) TakeChosenEvents(chosen);
  RefreshEventList();
}

// Fills the grid from Stats.Occurrences and gives each row its background in RowColors. Row 0 is
// the caption row, so grid row r belongs to occurrence r - 1; StringGrid1SelectCell counts on that
// shift, and the rows must not be sorted or left out.
void TWWPD_Upcoming1::FillOccurrenceGrid() {
  const std::vector<pendrel::T1_1>& occurrences = Stats.Occurrences;
  RowColors.Clear();
  StringGrid1->clearContents();
  // With nothing to list the grid is hidden instead of showing a lone caption row, and the HTML
  // report is closed off with it.
  if (occurrences.empty() || Stats.Table() == nullptr) {
    StringGrid1->setRowCount(0);
    StringGrid1->hide();
    return;
  }
  const std::vector<pendrel::TOccurrenceRow> rows =
      pendrel::OccurrenceTable(Stats.Table()->History(), occurrences);
  StringGrid1->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // One colour is added per row, in row order, because StringGrid1DrawCell looks the colour up
    // by row number.
    RowColors.Add(static_cast<std::int32_t>(r == 0 ? kHeaderColor : platform::clWhite));
    for (int c = 0; c < 3; ++c)
      StringGrid1->setItem(static_cast<int>(r), c,
                           new QTableWidgetItem(ToQt(rows[r][static_cast<std::size_t>(c)])));
  }
  StringGrid1->resizeColumnToContents(0);
  StringGrid1->show();
}

// Paints one cell completely: background, then the mark in the effect column, then the text. The
// grid's delegate calls it for each cell; it reads only the grid items and RowColors, so painting
// changes no state.
void TWWPD_Upcoming1::StringGrid1DrawCell(QPainter& painter, const QRect& rect, int column,
                                          int row) const {
  platform::TCanvas canvas(painter);
  // A row without a stored colour is painted white, which covers a paint that comes while
  // RowColors is shorter than the grid.
  const platform::TColor background = row < RowColors.Count()
                                          ? static_cast<platform::TColor>(RowColors.Get(row))
                                          : platform::clWhite;
  canvas.brush = platform::TBrush{background, platform::BrushStyle::Solid};
  canvas.FillRect(rect);
  const QTableWidgetItem* item = StringGrid1->item(row, column);
  const std::string text = item != nullptr ? FromQt(item->text()) : std::string();
  // Only event names below the caption row use the glyph font; the caption "Event" is ordinary
  // text and would turn into marks in it.
  QFont font(column == kEventColumn && row > 0 ? platform::kGlyphFontName : "Arial");
  font.setPointSize(9);
  // Glyph text is measured by its own routine, in keeping with DrawGlyphText below, which draws it
  // from a top-left point and so needs the height to centre it.
  const qreal text_height = column == kEventColumn && row > 0
                                ? platform::GlyphTextSize(font, "X").height()
                                : QFontMetricsF(font).height();
  painter.setPen(Qt::black);
  if (row == 0) {
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignCenter, ToQt(text));
    return;
  }
  const qreal top = rect.top() + (rect.height() - text_height) / 2;
  int left = rect.left() + 2;
  if (column == kEffectColumn) {
    // The mark in a box 8 wide and 7 high, 1 pixel inside the cell, its
    // lower edge half the spare height above the cell's bottom.
    const int x = rect.left() + 1;
    // QRect::bottom() is the last row inside the cell, hence the + 1 for the true edge. In a cell
    // 30 high starting at 0 this gives y = 30 - 11 = 19, so the mark covers 12 to 19.
    const int y = rect.bottom() + 1 - (rect.height() - 8) / 2;
    if (StartsWith(text, "UP")) {
      // Points up: the base lies on y and the tip 7 pixels higher.
      Triangle(canvas, kDarkGreen, kPureGreen, {x, y}, {x + 4, y - 7}, {x + 8, y});
    } else if (StartsWith(text, "DOWN")) {
      // Points down: the base is the upper edge and the tip lies on y.
      Triangle(canvas, kPureRed, kSoftRed, {x, y - 7}, {x + 8, y - 7}, {x + 4, y});
    } else if (StartsWith(text, "TRUE RANGE") || StartsWith(text, "CLOSE")) {
      // Range and close effects tell of size, not direction, so two small triangles share a base 3
      // pixels above y, one with its tip 4 pixels up and the other with its tip 3 pixels down.
      const int base = y - 3;
      Triangle(canvas, kDarkGreen, kYellow, {x, base}, {x + 4, y - 7}, {x + 8, base});
      Triangle(canvas, kPureRed, kBlue, {x, base}, {x + 8, base}, {x + 4, y});
    }
    // Moves the text start to 18 pixels from the cell's left edge, clear of the mark that ends at
    // 9. It applies to cells without a mark too, so the texts of the column line up.
    left += 16;
  }
  // The triangles leave their outline colour behind, so the pen is set back to black for the text.
  painter.setPen(Qt::black);
  if (column == kEventColumn) {
    platform::DrawGlyphText(painter, font, QPointF(left, top), text);
    return;
  }
  painter.setFont(font);
  painter.drawText(QRectF(left, rect.top(), rect.right() - left, rect.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, ToQt(text));
}

void TWWPD_Upcoming1::StringGrid1SelectCell(int row) {
  // Row 0 holds the captions, so row 3 is occurrence 2. A click on the captions gives -1 and is
  // dropped by the range check.
  const int index = row - 1;
  if (index < 0 || index >= static_cast<int>(Stats.Occurrences.size())) return;
  // An occurrence can be without an effect; Panel5 then keeps its last text.
  if (const pendrel::TEasyStrategy* effect =
          Stats.Occurrences[static_cast<std::size_t>(index)].Effect)
    Panel5->setText(ToQt(effect->EffectText(2)));
}

void TWWPD_Upcoming1::BitBtn5Click() {
  pendrel::TEvList list;
  for (const pendrel::TEvListItem& item : Stats.Events.ItemList()) {
    pendrel::TEventDef event = item.event;
    // Changes a copy, so the events in Stats keep their state form. The orb is passed as kMissing
    // because this list has no orb field of its own.
    pendrel::MakeOrbEvent(event, pendrel::kMissing);
    list.Add(event, "", 1.0, pendrel::kMissing, pendrel::kMissing, kItemKernel);
  }
  pendrel::CopyToEventsClipboard(list);
}

void TWWPD_Upcoming1::BitBtn6Click() {
  pendrel::TEvList list;
  const bool with_orb = ComboBox4->currentIndex() == kWithOrb;
  for (const auto& effect : Stats.Effects) {
    pendrel::TEventDef event = effect->Event();
    // The orb from HEditMask1 is used only when the second item of ComboBox4 is chosen; otherwise
    // the event goes out as the effect holds it. One list entry is made per effect, not per
    // occurrence.
    if (with_orb) pendrel::MakeOrbEvent(event, HEditMask1->RealValue());
    list.Add(event, "", 1.0, pendrel::kMissing, pendrel::kMissing, kItemKernel);
  }
  pendrel::CopyToEventsClipboard(list);
}

void TWWPD_Upcoming1::ShowTrainingInterval() {
  Panel6->setText(ToQt("Max Training Interval=" +
                       pendrel::PeriodToStr(0, static_cast<long double>(Stats.TrainingDays))));
}

void TWWPD_Upcoming1::SpeedButton4Click() {
  // The interval is edited directly in Stats.TrainingDays, and the caption is rewritten afterwards
  // whether or not the dialog changed it.
  pendrel::EditTimeInterval(Stats.TrainingDays, "Training Interval");
  ShowTrainingInterval();
}

void TWWPD_Upcoming1::HtmlFileClick() {
  // A hidden grid means there is no current result. isHidden is the right question here: it tells
  // whether the grid itself was put away, while isVisible would also be false whenever another tab
  // is in front.
  if (StringGrid1->isHidden() || Stats.Table() == nullptr) return;
  const std::optional<std::string> chosen = platform::SaveFileDialog("", "", "HTML report (*.htm)");
  if (!chosen || chosen->empty()) return;
  // The extension is forced, so a chosen name of "report.txt" is written as "report.htm".
  const std::string file = pendrel::ChangeFileExt(*chosen, ".htm");
  std::vector<pendrel::TOccurrenceRow> rows;
  // Takes the rows from the grid, caption row included, so the report has the same texts as the
  // screen. A cell without an item stays an empty text.
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    pendrel::TOccurrenceRow row;
    for (int c = 0; c < 3; ++c)
      if (const QTableWidgetItem* item = StringGrid1->item(r, c))
        row[static_cast<std::size_t>(c)] = FromQt(item->text());
    rows.push_back(row);
  }
  if (!pendrel::SaveTextLines(file, pendrel::UpcomingHtmlLines(rows, pendrel::HtmlReportFooter())))
    platform::ShowMessage("Cannot write the file " + file);
}

void TWWPD_Upcoming1::ExcelFileClick() {
  if (Stats.Table() == nullptr) return;
  platform::TSpreadsheetSheet sheet;
  // Works from Stats.Occurrences and not from the grid, so a hidden grid does not hold it back as
  // it does the HTML report.
  pendrel::FillUpcomingSheet(Stats.Table()->History(), Stats.Occurrences, sheet);
  if (!platform::ShowSpreadsheet(sheet))
    platform::ShowMessage("The spreadsheet application could not be started");
}

void TWWPD_Upcoming1::SpeedButton5Click() {
  if (Stats.Table() == nullptr) return;
  // The callback captures its own copy of the list and does not refer to Stats.Occurrences when it
  // makes the lines.
  const std::vector<pendrel::T1_1> occurrences = Stats.Occurrences;
  pendrel::RunCalendarExport(*Stats.Table(),
                             {"", "Arial@QoraFont@Arial", "UPCOMING_EVENTS", "Date@Event@Effect"},
                             [occurrences] { return pendrel::UpcomingCalendarLines(occurrences); });
}

void TWWPD_Upcoming1::BitBtn3Click() {
  // Clearing first means that without a table the diagram is repainted blank instead of keeping
  // old curves. The trade options are read from the frame on each click, so edits there count from
  // the next click on.
  Trades.clear();
  if (Stats.Table() != nullptr)
    Trades = pendrel::UpcomingProfitTest(Stats.Occurrences, Stats.Table()->History(),
                                         ComboBox2->currentIndex(), ComboBox3->currentIndex(),
                                         FFr_Economic1->GetTradeOptions());
  PaintBox1->update();
}

// Draws profit and closing price of the trades over time. The two curves share the time scale, but
// each is stretched to its own lowest and highest value, so their heights cannot be compared with
// each other.
void TWWPD_Upcoming1::PaintBox1Paint(platform::TCanvas& canvas, int width, int height) const {
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  // With fewer than three trades only the white background is drawn.
  if (Trades.size() < 3 || Stats.Table() == nullptr) return;
  // Each lower bound starts very high and each upper bound very low, so the first trade replaces
  // them all.
  double t1 = 1e15, t2 = -1e15, p1 = 1e15, p2 = -1e15, c1 = 1e15, c2 = -1e15;
  for (const pendrel::T1_BSS& t : Trades) {
    t1 = std::min(t1, t.Moment);
    t2 = std::max(t2, t.Moment);
    p1 = std::min(p1, t.Profit);
    p2 = std::max(p2, t.Profit);
    c1 = std::min(c1, t.Close);
    c2 = std::max(c2, t.Close);
  }
  // Parts of the box in per cent of its width and height.
  const auto part = [&](int left, int top, int right, int bottom) {
    // Multiplies before dividing, as these are whole numbers: for a width of 400, 3 per cent gives
    // 1200 / 100 = 12, whereas 3 / 100 on its own would be 0.
    return pendrel::TRect{width * left / 100, height * top / 100, width * right / 100,
                          height * bottom / 100};
  };
  // Spans the same 3 to 85 per cent across as the plot, so the dates stand under the points they
  // belong to.
  pendrel::DrawHistoryTimeScale(Stats.Table()->History(), canvas, part(3, 80, 85, 100), t1, t2,
                                nullptr, {});
  // The axis is marked for profit only, and its height matches the plot's 3 to 80 per cent; the
  // closing price has no axis.
  pendrel::DrawValueAxis(canvas, part(85, 3, 100, 80), 0, p1, p2, "");
  const pendrel::TRect plot = part(3, 3, 85, 80);
  const auto curve = [&](platform::TColor color, int pen_width, double low, double high,
                         double pendrel::T1_BSS::*value) {
    canvas.pen =
        platform::TPen{color, pen_width, platform::PenStyle::Solid, platform::PenMode::Copy};
    for (std::size_t i = 0; i < Trades.size(); ++i) {
      const int x = pendrel::ValueToPixel(plot.Left, plot.Right, t1, t2, Trades[i].Moment);
      // Pixel rows grow downwards, so Bottom is paired with the low value and Top with the high
      // one to make larger values appear higher.
      const int y = pendrel::ValueToPixel(plot.Bottom, plot.Top, low, high, Trades[i].*value);
      if (i == 0)
        canvas.MoveTo(x, y);
      else
        canvas.LineTo(x, y);
    }
  };
  curve(platform::clRed, 2, p1, p2, &pendrel::T1_BSS::Profit);
  // Drawn second, so the thin price line lies on top of the thicker profit line where they cross.
  curve(kSilver, 1, c1, c2, &pendrel::T1_BSS::Close);
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font.color = platform::clRed;
  canvas.TextOut(1, 1, "Profit");
  // Places the second caption one text height below the first.
  const int second = canvas.TextHeight("Capital") + 1;
  canvas.font.color = kSilver;
  canvas.TextOut(1, second, "Close");
}

double TWWPD_Upcoming1::LbcMoment() const {
  // Without a profile the moment is kMissing, so callers have to test for that before using it as
  // a time.
  return Profile != nullptr ? Profile->Lbc() : pendrel::kMissing;
}

int TWWPD_Upcoming1::ProfitTabIndex() const {
  // Looked up on each call rather than stored, so the answer stays right if tabs are added or
  // moved.
  return PageControl1->indexOf(ProfitPage);
}

void TWWPD_Upcoming1::ComboBox1Change() {
  // setTabVisible hides the tab without removing its page, so the page keeps its index and can be
  // found again when back testing is chosen.
  PageControl1->setTabVisible(ProfitTabIndex(), ComboBox1->currentIndex() == kBackTestingMode);
}

void TWWPD_Upcoming1::TrackBar1Change() {
  // A new bias counts only from the next calculation, when ReadSettings picks it up; the refresh
  // hides the grid, whose results belong to the old position.
  RefreshEventList();
}

namespace pendrel {

// Makes the window known under its class name together with a function that creates it, so it can
// be opened without the caller knowing the class. The function passes the parent on to the new
// window.
void RegisterUpcomingEventsWindow() {
  RegisterWindowClass(TWWPD_Upcoming1::kClassName,
                      [](QWidget* parent) { return new TWWPD_Upcoming1(parent); });
}

}  // namespace pendrel
