/*
 * Edits one figure in place in a tool window whose page is chosen by the figure's Kind. ShowFigure
 * is the usual way in: it builds the window, fills it through SetFigure, runs it modally and
 * returns whether the user asked for deletion. Anchor, scale, date and lock changes go straight
 * into the figure and repaint the chart, so leaving without OK does not take them back; the steps
 * memo waits for an Ok button. The page groups fill and update their own controls when this window
 * calls them. A stack of texts is read from a file at the start and written back by the
 * destructor.
 */
#include "figures/ui/charting_tool_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "figures/editing/counter_scales.h"
#include "figures/primitive.h"
#include "figures/ui/rhombus_buttons.h"
#include "figures/ui/tool_pages/counter_spiral_pages.h"
#include "figures/ui/tool_pages/fibonacci_pages.h"
#include "figures/ui/tool_pages/fork_pages.h"
#include "figures/ui/tool_pages/gann_pages.h"
#include "figures/ui/tool_pages/level_pages.h"
#include "figures/ui/tool_pages/line_pages.h"
#include "figures/ui/tool_pages/string_fan_pages.h"
#include "figures/ui/tool_pages/text_pages.h"
#include "figures/ui/tool_pages/waves_pages.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/notifications.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"

using pendrel::TPrimitive;

namespace {

// The position in this table is the page number and must equal the figure's Kind, so entries that
// are blank or bare numbers have to stay in place. Kind 13, for instance, opens "Equidistant Lines
// (Planetary Time)", the page the constructor fetches with widget(13).
constexpr const char* kPageCaptions[27] = {"Trend Line",
                                           "Support/Resistance",
                                           "Fib",
                                           "",
                                           "128",
                                           "Pitchfork",
                                           "Channel",
                                           "Parallel Lines/Grid",
                                           "Gann Fans",
                                           "Text",
                                           "Figue",
                                           "Waves",
                                           "Advanced Levels",
                                           "Equidistant Lines (Planetary Time)",
                                           "Gann Square",
                                           "Percentage",
                                           "Advanced",
                                           "17",
                                           "18",
                                           "19",
                                           "Price Chart Slice",
                                           "Planetary Price Slice",
                                           "Multi Planetary Fan ",
                                           "Counters",
                                           "Planetary Fan",
                                           "Free Ellipse",
                                           "Spiral"};

// Pixels per click, entry for entry with the texts of ComboBox20: index 0 is "10pix" and 10, index
// 5 is "1/2 pix" and 0.5. A change to one list needs the same change in the other.
constexpr double kStepFactors[] = {10, 5, 3, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01};

}  // namespace

// All pages are created before any group is added, since widget(13) and the groups expect them to
// exist. The figure is not known yet, so the slots connected here cope with a null figure_ until
// SetFigure runs.
TWW_Primitive::TWW_Primitive(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("TWW_Primitive");
  setWindowTitle("Charting Tool");
  setWindowOpacity(219.0 / 255.0);
  resize(204, 333);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  for (const char* caption : kPageCaptions) PageControl1->addTab(new QWidget, caption);
  RefusePageChanges(PageControl1);
  // The controls of the pages, one group of pages each (tool_pages/), in
  // page order.
  AddPageGroup<TLinePages>();
  AddPageGroup<TFibonacciPages>();
  AddPageGroup<TForkPages>();
  AddPageGroup<TGannPages>();
  AddPageGroup<TTextPages>();
  AddPageGroup<TLevelPages>();

  QWidget* planetary = PageControl1->widget(13);
  auto* steps = new QGroupBox("Steps (deg.min)", planetary);
  Memo2 = new QPlainTextEdit(steps);
  Memo2->setObjectName("Memo2");
  BitBtn46 = new QPushButton("Ok", steps);
  BitBtn46->setObjectName("BitBtn46");
  // Applies the memo without closing the window. Text left unapplied is still stored when the
  // window is closed with OK, because ShowFigure calls RebuildSteps then.
  connect(BitBtn46, &QPushButton::clicked, this, [this] {
    RebuildSteps();
    Repaint();
  });
  auto* steps_column = new QVBoxLayout(steps);
  steps_column->addWidget(Memo2);
  steps_column->addWidget(BitBtn46);
  (new QVBoxLayout(planetary))->addWidget(steps);
  // The groups from the waves page on come after the steps group, which
  // the planetary page's controls extend.
  AddPageGroup<TWavesPages>();
  AddPageGroup<TStringFanPages>();
  AddPageGroup<TCounterSpiralPages>();

  GroupBox17 = new QGroupBox("Precise", this);
  GroupBox17->setObjectName("GroupBox17");
  GroupBox17->setStyleSheet("QGroupBox { background-color: #ffffe0; }");
  GroupBox17->hide();
  ComboBox19 = new QComboBox(GroupBox17);
  ComboBox19->setObjectName("ComboBox19");
  for (int i = 1; i <= 6; ++i) ComboBox19->addItem(QString("Anchor #%1").arg(i));
  ComboBox20 = new QComboBox(GroupBox17);
  ComboBox20->setObjectName("ComboBox20");
  ComboBox20->addItems({"10pix", "5 pix", "3 pix", "2 pix", "1 pix", "1/2 pix", "1/5 pix", "1/10",
                        "1/20", "1/50", "1/100"});
  // Starts at half a pixel per click, a fine step suited to precise placing.
  ComboBox20->setCurrentIndex(5);
  RombButtons = new TEnhRombButtons(GroupBox17);
  RombButtons->setObjectName("RombButtons");
  RombButtons->setFixedSize(72, 72);
  // The diamond's arrows pass only a direction; MovePrice and MoveTime multiply it by the chosen
  // step and the chart scale. Up raises the price and right moves to a later time.
  connect(RombButtons, &TEnhRombButtons::OnUpClick, this, [this] { MovePrice(1); });
  connect(RombButtons, &TEnhRombButtons::OnDownClick, this, [this] { MovePrice(-1); });
  connect(RombButtons, &TEnhRombButtons::OnLeftClick, this, [this] { MoveTime(-1); });
  connect(RombButtons, &TEnhRombButtons::OnRightClick, this, [this] { MoveTime(1); });
  auto* manual = new QGroupBox("Set manually", GroupBox17);
  NumInp6 = new TNumInp(manual);
  NumInp6->setObjectName("NumInp6");
  NumInp6->SetDecimals(5);
  NumInp6->SetMin(-10000000);
  NumInp6->SetMax(10000000);
  BitBtn38 = new QPushButton("Price", manual);
  BitBtn38->setObjectName("BitBtn38");
  connect(BitBtn38, &QPushButton::clicked, this, [this] {
    // The pointer leads into the figure itself, so the assignment below is the whole edit. A null
    // means that no figure or no matching anchor is chosen, and the click does nothing.
    if (double* price = AnchorPrice()) {
      *price = NumInp6->Value();
      UpdateIncline();
      Repaint();
    }
  });
  DateTimePicker1 = new QDateEdit(manual);
  DateTimePicker1->setObjectName("DateTimePicker1");
  DateTimePicker2 = new QTimeEdit(manual);
  DateTimePicker2->setObjectName("DateTimePicker2");
  BitBtn39 = new QPushButton("Data", manual);
  BitBtn39->setObjectName("BitBtn39");
  connect(BitBtn39, &QPushButton::clicked, this, [this] { ApplyDate(); });
  auto* manual_grid = new QGridLayout(manual);
  manual_grid->addWidget(NumInp6, 0, 0, 1, 2);
  manual_grid->addWidget(BitBtn38, 0, 2);
  manual_grid->addWidget(DateTimePicker1, 1, 0);
  manual_grid->addWidget(DateTimePicker2, 1, 1);
  manual_grid->addWidget(BitBtn39, 1, 2);
  auto* precise = new QVBoxLayout(GroupBox17);
  precise->addWidget(ComboBox19);
  precise->addWidget(ComboBox20);
  precise->addWidget(RombButtons, 0, Qt::AlignHCenter);
  precise->addWidget(manual);

  GroupBox11 = new QGroupBox("Scale", this);
  GroupBox11->setObjectName("GroupBox11");
  NumInp_GannAngle_Ratio = new TNumInp(GroupBox11);
  NumInp_GannAngle_Ratio->setObjectName("NumInp_GannAngle_Ratio");
  NumInp_GannAngle_Ratio->SetDecimals(7);
  BitBtn30 = new QPushButton("OK", GroupBox11);
  BitBtn30->setObjectName("BitBtn30");
  connect(BitBtn30, &QPushButton::clicked, this, [this] { ApplyScale(); });
  auto* scale_row = new QHBoxLayout(GroupBox11);
  scale_row->addWidget(NumInp_GannAngle_Ratio);
  scale_row->addWidget(BitBtn30);

  SpeedButton16 = new QToolButton(this);
  SpeedButton16->setObjectName("SpeedButton16");
  SpeedButton16->setCheckable(true);
  SpeedButton16->setToolTip("Set anchor positions precisely");
  SpeedButton16->setText("...");
  connect(SpeedButton16, &QToolButton::toggled, this, [this](bool down) {
    if (figure_) figure_->GrabbedPrice = &figure_->price_min;
    GroupBox17->setVisible(down);
  });
  CheckBox13 = new QCheckBox("Locked", this);
  CheckBox13->setObjectName("CheckBox13");
  connect(CheckBox13, &QCheckBox::toggled, this, [this](bool locked) {
    // The box can be toggled before a figure is set. With a figure, the lock is stored first and
    // then announced, so forms that react to the message already read the new state.
    if (!figure_) return;
    figure_->Locked = locked;
    pendrel::BroadcastToForms(pendrel::kFiguresChangedMessage, 0, 0);
    Repaint();
  });
  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  BitBtn2 = new QPushButton("Delete", this);
  BitBtn2->setObjectName("BitBtn2");
  // Nothing is deleted here. The request is only noted, and the window closes as rejected so that
  // ShowFigure can pass it to its caller, who owns the decision.
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    DeleteRequested = true;
    reject();
  });
  BitBtn8 = new QPushButton("D", this);
  BitBtn8->setObjectName("BitBtn8");
  BitBtn8->setToolTip("Use these settings as Default");
  connect(BitBtn8, &QPushButton::clicked, this, [this] { SaveAsDefault(); });

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(SpeedButton16);
  bottom->addWidget(CheckBox13);
  bottom->addStretch();
  bottom->addWidget(BitBtn8);
  bottom->addWidget(BitBtn1);
  bottom->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addWidget(GroupBox17);
  layout->addWidget(GroupBox11);
  layout->addLayout(bottom);

  // The controls that follow the state of others are switched on and off
  // here; the timer runs while the window is open.
  Timer1 = new QTimer(this);
  // Twice a second each page group gets a chance to switch its dependent controls, so no control
  // has to signal the others directly.
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &TWW_Primitive::UpdateControlStates);
  Timer1->start();

  std::string bytes;
  // If the file cannot be read, as on a first run, the stack simply starts empty.
  if (pendrel::platform::ReadFileBytes(StackFileName(), bytes)) {
    for (std::string_view line : pendrel::SplitFields(bytes, '\n')) {
      // Splitting at the line feed leaves the carriage return of each "\r\n" on the text, so it is
      // cut off here.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      StackList.emplace_back(line);
    }
    // The file ends with a line break, so splitting yields one empty last piece: "a\r\nb\r\n"
    // gives "a", "b" and "". Dropping it stops the stack from growing by an empty line at each
    // open and close.
    if (!StackList.empty() && StackList.back().empty()) StackList.pop_back();
  }
}

// Deselects the figure, takes in the last harmonics text and saves the stack. The figure must
// therefore outlive the window.
TWW_Primitive::~TWW_Primitive() {
  if (figure_) figure_->Deselect();
  // The harmonics typed on the counters page go first into the stack, once.
  if (auto* harmonics = findChild<QLineEdit*>("Edit8"))
    pendrel::PushHarmonicsText(StackList, pendrel::platform::FromQt(harmonics->text()));
  // The groups are released while the pages and the window's members still exist; the child
  // widgets go later, in the QWidget base destructor. The harmonics field has been read by then.
  page_groups_.clear();
  std::string text;
  for (const std::string& line : StackList) text += line + "\r\n";
  // The error_code overload reports a failure instead of throwing, which matters in a destructor,
  // where an escaping exception would end the program.
  std::error_code error;
  std::filesystem::create_directories(
      pendrel::platform::NativePath(pendrel::ProgramFilePath("Ini")), error);
  pendrel::platform::WriteFileAtomic(StackFileName(), text);
}

// The constructor reads and the destructor writes through this one name, so the two cannot drift
// apart.
std::string TWW_Primitive::StackFileName() {
  return pendrel::ProgramFilePath("Ini") + "2D_Stack.ini";
}

// Binds the window to a figure and fills the controls from it. The figure, the group members and
// the chart are not owned. figure_ is set early because UpdateIncline and the control updates work
// from it.
void TWW_Primitive::SetFigure(TPrimitive& figure, QWidget* chart, const std::string& delete_caption,
                              const std::vector<TPrimitive*>& group, double price_per_pixel,
                              double time_per_pixel) {
  group_ = group;
  // The window is not shown yet, so the active window is the one it was opened from, and its font
  // is taken over. With no active window the font stays as it is.
  if (QWidget* main = QApplication::activeWindow()) setFont(main->font());
  figure_ = &figure;
  setWindowTitle(QString::fromStdString("Options : " + figure.Caption()));
  // A Kind outside the pages, 0 to 26, leaves the current page unchanged instead of asking for one
  // that does not exist.
  if (figure.Kind >= 0 && figure.Kind < PageControl1->count())
    PageControl1->setCurrentIndex(figure.Kind);
  chart_ = chart;
  price_per_pixel_ = price_per_pixel;
  time_per_pixel_ = time_per_pixel;
  // filling_ is set for exactly the time the groups load their controls and is lowered again
  // before UpdateControlStates runs.
  filling_ = true;
  for (const auto& group : page_groups_) group->Fill(figure);
  filling_ = false;
  UpdateControlStates();
  // Without the blocked signals, showing the figure's own lock state would run the toggle slot,
  // which broadcasts a figure change and repaints though nothing has changed.
  CheckBox13->blockSignals(true);
  CheckBox13->setChecked(figure.Locked);
  CheckBox13->blockSignals(false);
  // An empty caption means that the caller offers no deletion, and the button is hidden.
  BitBtn2->setVisible(!delete_caption.empty());
  BitBtn2->setText(QString::fromStdString(delete_caption));
  Memo2->setPlainText(QString::fromStdString(figure.Pl_Time_Lines_Steps));
  // An incline needs just two anchor points, so the scale box is shown only for figures placed
  // with two clicks. ApplyScale relies on this and does not test ClickCount itself.
  GroupBox11->setVisible(figure.ClickCount == 2);
  UpdateIncline();
  DeleteRequested = false;
}

// A new window is built for each call and destroyed on return, which also saves the stack. True
// means that the caller should delete the figure; OK and a plain close both give false. The steps
// memo is stored only on OK.
bool TWW_Primitive::ShowFigure(TPrimitive& figure, QWidget* chart,
                               const std::string& delete_caption,
                               const std::vector<TPrimitive*>& group, double price_per_pixel,
                               double time_per_pixel) {
  TWW_Primitive form;
  form.SetFigure(figure, chart, delete_caption, group, price_per_pixel, time_per_pixel);
  pendrel::PlaceNearCursor(form, true, true);
  const int result = pendrel::platform::ExecModal(form);
  if (result == pendrel::platform::mrOk) form.RebuildSteps();
  return result == pendrel::platform::mrOk ? false : form.DeleteRequested;
}

// Shows price change per unit of time between the two anchors. Equal times are left out because
// they would divide by zero, and the old number then stays. On a bar axis, a rise of 5 over 10
// bars shows 0.5.
void TWW_Primitive::UpdateIncline() {
  if (!figure_ || figure_->ClickCount != 2 || figure_->t_max == figure_->t_min) return;
  const double dt = figure_->t_max - figure_->t_min;
  const double dp = figure_->price_max - figure_->price_min;
  if (figure_->TimeBar == 1) {
    GroupBox11->setTitle("Incline $/bar");
    NumInp_GannAngle_Ratio->SetValue(dp / dt);
  } else {
    GroupBox11->setTitle("Incline $/day");
    // Off the bar axis the times are in centuries, so dt is first turned into days: a rise of 6
    // over two days shows 3.
    NumInp_GannAngle_Ratio->SetValue(dp / (dt / pendrel::DayInCenturies));
  }
}

// The inverse of UpdateIncline: it keeps the first anchor and both times and moves only price_max.
// With price_min 100, 10 bars and 0.5 per bar, price_max becomes 105; off the bar axis dt is again
// converted to days.
void TWW_Primitive::ApplyScale() {
  if (!figure_) return;
  const double value = NumInp_GannAngle_Ratio->Value();
  const double dt = figure_->t_max - figure_->t_min;
  figure_->price_max = figure_->TimeBar == 1
                           ? figure_->price_min + dt * value
                           : figure_->price_min + dt * value / pendrel::DayInCenturies;
  Repaint();
}

// Returns the address of the field in the figure, so callers change the figure by writing through
// it. AnchorTime uses the same combo index, and the cases of both must stay in step so that one
// entry names the price and time of one point.
double* TWW_Primitive::AnchorPrice() const {
  if (!figure_) return nullptr;
  switch (ComboBox19->currentIndex()) {
    case 0:
      return &figure_->price_min;
    case 1:
      return &figure_->price_max;
    case 2:
      return &figure_->price_grid;
    case 3:
      return &figure_->price_grid1;
    case 4:
      return &figure_->price_grid2;
    default:
      return nullptr;
  }
}

// The value behind the pointer is a bar position when TimeBar is 1 and a time in centuries
// otherwise, so whatever is written must already be in the figure's own unit.
double* TWW_Primitive::AnchorTime() const {
  if (!figure_) return nullptr;
  switch (ComboBox19->currentIndex()) {
    case 0:
      return &figure_->t_min;
    case 1:
      return &figure_->t_max;
    case 2:
      return &figure_->t_grid;
    case 3:
      return &figure_->t_grid1;
    case 4:
      return &figure_->t_grid2;
    default:
      return nullptr;
  }
}

// With no entry chosen the index is -1, and a whole pixel is used.
double TWW_Primitive::StepFactor() const {
  const int i = ComboBox20->currentIndex();
  return i >= 0 && i < static_cast<int>(std::size(kStepFactors))
             ? kStepFactors[static_cast<std::size_t>(i)]
             : 1;
}

// Turns a direction into a price change. One upward click at the starting step, with 0.02 price
// per pixel, adds 1 * 0.5 * 0.02 = 0.01. The manual price field and the incline are refreshed so
// that they show the moved anchor.
void TWW_Primitive::MovePrice(double pixels) {
  double* price = AnchorPrice();
  if (!price) return;
  *price += pixels * StepFactor() * price_per_pixel_;
  NumInp6->SetValue(*price);
  UpdateIncline();
  Repaint();
}

// Works like MovePrice with the time scale, so time_per_pixel_ must be in the unit of the figure's
// time fields. The incline changes too, because it depends on the distance in time.
void TWW_Primitive::MoveTime(double pixels) {
  double* time = AnchorTime();
  if (!time) return;
  *time += pixels * StepFactor() * time_per_pixel_;
  UpdateIncline();
  Repaint();
}

QWidget* TWW_Primitive::Page(int kind) const {
  return PageControl1->widget(kind);
}

// Goes through the button so that the same steps run as for a user's click; as with any Qt button,
// nothing happens while it is disabled.
void TWW_Primitive::ApplySteps() {
  BitBtn46->click();
}

void TWW_Primitive::Repaint() {
  if (chart_) chart_->update();
}

void TWW_Primitive::UpdateControlStates() {
  for (const auto& group : page_groups_) group->UpdateControls();
}

// Writes the figure's settings to the section "Options" of the file the figure names. The folder
// is created first, without throwing on failure; the user is told of a problem only through the
// result of UpdateFile.
void TWW_Primitive::SaveAsDefault() {
  if (!figure_) return;
  const std::string file_name = figure_->FileName();
  std::error_code error;
  std::filesystem::create_directories(
      std::filesystem::path(pendrel::platform::NativePath(file_name)).parent_path(), error);
  pendrel::TSpecIniFile ini(file_name);
  figure_->WriteIni(ini, "Options");
  if (!ini.UpdateFile())
    pendrel::platform::ShowMessage("The default settings could not be written to " + file_name +
                                   ".");
  QCoreApplication::processEvents();
}

// Joins the memo lines into one text with a blank before each part and skips empty lines: "30", ""
// and "45.30" give " 30 45.30". Shown again as a single line, that text is trimmed and gets its
// one blank back, so repeated OKs do not change it.
void TWW_Primitive::RebuildSteps() {
  if (!figure_) return;
  // Each line goes in trimmed, so that the memo as it was filled gives the
  // stored text back instead of gaining a leading blank at every OK.
  std::string steps;
  for (const QString& line : Memo2->toPlainText().split('\n')) {
    const std::string text = pendrel::TrimShort(line.toStdString());
    if (!text.empty()) steps += " " + text;
  }
  figure_->Pl_Time_Lines_Steps = steps;
}

// Sets the chosen anchor to the typed date and time, read as the exchange's local time when the
// figure has an owner and with no offset otherwise. A valid AnchorTime also proves that figure_ is
// set, so it is used below without a test.
void TWW_Primitive::ApplyDate() {
  double* time = AnchorTime();
  if (!time) return;
  const QDate date = DateTimePicker1->date();
  const QTime clock = DateTimePicker2->time();
  // The clock becomes a fraction of hours: 14:30:00 gives 14.5.
  const double hours = clock.hour() + clock.minute() / 60.0 + clock.second() / 3600.0;
  const double offset = figure_->Owner != nullptr
                            ? figure_->Owner->ExchangeZone.OffsetAtLocal(date.year(), date.month(),
                                                                         date.day(), hours, 0)
                            : 0;
  // The zone offset is in hours and is subtracted to leave local time: 14.5 at an offset of -5
  // becomes 19.5. Dividing by 24 after multiplying by DayInCenturies brings it to the unit of the
  // date.
  double moment = pendrel::DateToCenturies(date.year(), date.month(), date.day(), hours) -
                  offset * pendrel::DayInCenturies / 24;
  // Figures on a bar axis hold positions, not dates, so the moment is converted by the owner's
  // history before it is stored.
  if (figure_->TimeBar == 1 && figure_->Owner != nullptr)
    moment = figure_->Owner->TimeToAxisPosition(moment);
  *time = moment;
  UpdateIncline();
  Repaint();
}
