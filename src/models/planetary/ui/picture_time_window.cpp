/*
 * Lets the user build a sum of planetary terms, compute its curve, and mark moments on the main
 * chart as vertical lines a step apart. Controls hold the input; SyncSettings copies it into
 * Picture, which computes the curve, lines and labels, and DrawProjection paints them on the
 * chart. Mouse events reach the window while it owns the chart's mouse, so placing or dragging a
 * point runs from TakeChartMouse through the anchors to RecomputeLines and then ReleaseChartMouse.
 * Moment1 is the main shared state: while it is missing, setting changes recompute nothing. The
 * picture and its library are read at the first show and written on close.
 */
#include "models/planetary/ui/picture_time_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "figures/editing/time_series_export.h"
#include "figures/line_drawing.h"
#include "figures/ui/line_style_edit.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/glyph_font.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/per_bar_table.h"
#include "price/ui/filtered_wave.h"
#include "shell/ui/table_progress.h"

using pendrel::IsMissing;
using pendrel::kMissing;
using pendrel::platform::TCanvas;
using pendrel::platform::ToQt;

namespace {

// Separates whole library entries in the settings file. Entries use '\x01' between their own
// words, so the list needs a different character or an entry would fall apart on reading.
constexpr char kLibrarySeparator = '\x04';
constexpr std::int32_t kHandleOutline = 0x800080;
constexpr int kLabelSize = 9;
constexpr std::int32_t kLime = 0x00FF00;

// The second argument may be a window, which a 32-bit notification
// argument would cut short.
void Broadcast(int code, std::intptr_t argument = 0) {
  pendrel::platform::BroadcastUserMessage(kModelWindowMessage, code, argument);
}

using pendrel::NamedSpin;

QToolButton* Tool(QWidget* parent, const char* name, const QString& text, const char* hint = "") {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint);
  return button;
}

using pendrel::NewNamedCheck;

// The index is set before anything is connected to the combo, so building one starts no handler.
QComboBox* Combo(QWidget* parent, const char* name, std::initializer_list<const char*> items,
                 int index) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  for (const char* item : items) combo->addItem(item);
  combo->setCurrentIndex(index);
  return combo;
}

// Buttons, edit fields and check boxes take their text colour from different palette roles, so all
// three are set and one helper serves each kind of control.
void SetFontColor(QWidget* widget, std::int32_t color) {
  QPalette palette = widget->palette();
  const QColor c = pendrel::platform::ToQColor(static_cast<pendrel::platform::TColor>(color));
  palette.setColor(QPalette::ButtonText, c);
  palette.setColor(QPalette::Text, c);
  palette.setColor(QPalette::WindowText, c);
  widget->setPalette(palette);
}

std::string SettingsPath() {
  return pendrel::ProgramFilePath("") + kPictureTimeSettingsFile;
}

}  // namespace

// The order matters: ConnectControls dereferences controls from all four pages and PopupMenu2, and
// Timer1Timer needs the status bar and SpeedButton9, so both run last. Calling Timer1Timer
// directly fills the status line at once instead of after the first interval.
RUR_Pl_Pict10A::RUR_Pl_Pict10A(pendrel::TPerBarTable& table, QWidget* parent)
    : TPredictorFormActiveMouse(parent), Picture(table), table_(table) {
  setObjectName("RUR_Pl_Pict10A");
  setWindowTitle("Planetary Picture Time");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(330, 300);
  auto* layout = new QVBoxLayout(this);

  BuildStepControls(layout);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  layout->addWidget(PageControl1);

  BuildPicturePage();
  BuildViewPage();
  BuildWavePage();
  BuildEfficiencyPage();

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  // QStatusBar has no click signal, so presses on it are caught in eventFilter and passed to
  // StatusBarClick.
  StatusBar1->installEventFilter(this);
  layout->addWidget(StatusBar1);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // The status text and the library button are polled, so they may lag behind a change by up to
  // half a second. In return, code that changes ReadyToDraw, the curve or the library need not
  // refresh them.
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &RUR_Pl_Pict10A::Timer1Timer);
  Timer1->start();

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName("PopupMenu2");
  connect(PopupMenu2->addAction("Ingress to first degree of Aries"), &QAction::triggered, this,
          [this] { IngressCommand(360); });
  connect(PopupMenu2->addAction("Ingress to first degree of Aries, Taurus, Gemini ..."),
          &QAction::triggered, this, [this] { IngressCommand(30); });
  connect(PopupMenu2->addAction("0 Aries, 15 Aries, 0 Taurus, 15 Taurus ..."), &QAction::triggered,
          this, [this] { IngressCommand(15); });
  LibraryMenu = new QMenu(this);
  LibraryMenu->setObjectName("LibraryMenu");

  ConnectControls();
  Timer1Timer();
}

// The step, the initial position and the buttons above the pages.
void RUR_Pl_Pict10A::BuildStepControls(QVBoxLayout* layout) {
  auto* top = new QGridLayout;
  layout->addLayout(top);
  BitBtn2 = new QPushButton(">", this);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setToolTip("Set pointer for Main Screen");
  top->addWidget(BitBtn2, 0, 0);
  top->addWidget(new QLabel("Step", this), 0, 1);
  NumInp1 = new TNumInp(this);
  NumInp1->setObjectName("NumInp1");
  NumInp1->SetDatatype(TNumDataType::dtDouble);
  NumInp1->SetDecimals(7);
  NumInp1->SetMin(-1000000);
  NumInp1->SetMax(1000000);
  NumInp1->SetValue(15);
  top->addWidget(NumInp1, 0, 2);
  BitBtn3 = new QPushButton("Step", this);
  BitBtn3->setObjectName("BitBtn3");
  top->addWidget(BitBtn3, 0, 3);
  BitBtn8 = new QPushButton("v", this);
  BitBtn8->setObjectName("BitBtn8");
  top->addWidget(BitBtn8, 0, 4);
  ComboBox3 = Combo(this, "ComboBox3", {"Variable step", "Fixes step"}, 0);
  top->addWidget(ComboBox3, 1, 0, 1, 2);
  top->addWidget(new QLabel("Initial", this), 1, 2);
  HEditMask1 = new THEditMask(this);
  HEditMask1->setObjectName("HEditMask1");
  HEditMask1->SetEditMaskType(TEditMaskType::L360);
  HEditMask1->SetValue(0);
  top->addWidget(HEditMask1, 1, 3);
  ComboBox4 = new QComboBox(this);
  ComboBox4->setObjectName("ComboBox4");
  ComboBox4->setFont(QFont(pendrel::platform::kGlyphFontName, 10));
  // The glyph table is read from 1 to 12 while combo indexes run from 0 to 11. BitBtn7Click relies
  // on the zero-based index when it multiplies it by 30 degrees.
  for (int sign = 1; sign <= 12; ++sign)
    ComboBox4->addItem(ToQt(pendrel::SignGlyphs()[static_cast<std::size_t>(sign)]));
  top->addWidget(ComboBox4, 1, 4);
  BitBtn7 = new QPushButton("Initial+step", this);
  BitBtn7->setObjectName("BitBtn7");
  top->addWidget(BitBtn7, 2, 0, 1, 2);
  SpeedButton11 = Tool(this, "SpeedButton11", "S", "Save");
  top->addWidget(SpeedButton11, 2, 4);
}

void RUR_Pl_Pict10A::BuildPicturePage() {
  // Page "Picture".
  TabPicture = new QWidget;
  auto* picture = new QGridLayout(TabPicture);
  Edit1 = new QLineEdit(TabPicture);
  Edit1->setObjectName("Edit1");
  Edit1->setReadOnly(true);
  Edit1->setFont(QFont(pendrel::platform::kGlyphFontName, 12));
  picture->addWidget(Edit1, 0, 0, 1, 5);
  for (int body = 0; body <= 9; ++body) {
    // The number in the name is data: ConnectControls reads it back as the body's tag. Renaming
    // these buttons would change which body they add.
    const std::string name = "SpeedButton_" + std::to_string(body);
    auto* button = Tool(TabPicture, name.c_str(), QString());
    button->setFont(QFont(pendrel::platform::kGlyphFontName, 12));
    BodyButtons.push_back(button);
    // Ten buttons fill two rows of five below the text field; body 7, for example, lands in row 1
    // + 7 / 5 = 2, column 7 % 5 = 2.
    picture->addWidget(button, 1 + body / 5, body % 5);
  }
  SpeedButton6 = Tool(TabPicture, "SpeedButton6", "+");
  SpeedButton6->setCheckable(true);
  SpeedButton10 = Tool(TabPicture, "SpeedButton10", "X");
  SpeedButton10->setCheckable(true);
  SpinEdit3 = NamedSpin(TabPicture, "SpinEdit3", 1, 100, 1);
  SpeedButton1 = Tool(TabPicture, "SpeedButton1", "C", "Clear Picture");
  SpeedButton9 = Tool(TabPicture, "SpeedButton9", "<", "From Library");
  SpeedButton8 = Tool(TabPicture, "SpeedButton8", ">", "Add to Library");
  picture->addWidget(SpeedButton6, 3, 0);
  picture->addWidget(SpeedButton10, 3, 1);
  picture->addWidget(SpinEdit3, 3, 2);
  picture->addWidget(SpeedButton1, 3, 3);
  picture->addWidget(SpeedButton9, 4, 0);
  picture->addWidget(SpeedButton8, 4, 1);
  BitBtn1 = new QPushButton("OK", TabPicture);
  BitBtn1->setObjectName("BitBtn1");
  // An enabled "OK" means that the picture differs from what was last computed. PictureChanged and
  // the Geo/Helio choice enable it, Compute disables it, and the step buttons test it to see
  // whether they must compute first.
  BitBtn1->setEnabled(false);
  picture->addWidget(BitBtn1, 4, 3);
  ComboBox2 = Combo(TabPicture, "ComboBox2", {"Geo", "Helio"}, 0);
  picture->addWidget(ComboBox2, 4, 4);
  PageControl1->addTab(TabPicture, "Picture");
}

void RUR_Pl_Pict10A::BuildViewPage() {
  // Page "View".
  TabView = new QWidget;
  auto* view = new QGridLayout(TabView);
  view->addWidget(new QLabel("Back steps", TabView), 0, 0);
  SpinEdit1 = NamedSpin(TabView, "SpinEdit1", 0, 1000, 10);
  view->addWidget(SpinEdit1, 0, 1);
  view->addWidget(new QLabel("Foward", TabView), 0, 2);
  SpinEdit2 = NamedSpin(TabView, "SpinEdit2", 0, 1000, 10);
  view->addWidget(SpinEdit2, 0, 3);
  CheckBox1 = NewNamedCheck(TabView, "CheckBox1", "Mark degrees", true);
  CheckBox2 = NewNamedCheck(TabView, "CheckBox2", "Longitude", false);
  CheckBox3 = NewNamedCheck(TabView, "CheckBox3", "Wave", false);
  view->addWidget(CheckBox1, 1, 0, 1, 2);
  view->addWidget(CheckBox2, 1, 2, 1, 2);
  view->addWidget(CheckBox3, 2, 0, 1, 2);
  ComboBox5 = Combo(TabView, "ComboBox5", {"point step", "point posit."}, 0);
  view->addWidget(ComboBox5, 2, 2, 1, 2);
  view->addWidget(new QLabel("Colors", TabView), 3, 0);
  SpeedButton2 = Tool(TabView, "SpeedButton2", "Back");
  SpeedButton3 = Tool(TabView, "SpeedButton3", "Forward");
  SpeedButton4 = Tool(TabView, "SpeedButton4", "Longit");
  SpeedButton5 = Tool(TabView, "SpeedButton5", "Shadow");
  SpeedButton7 = Tool(TabView, "SpeedButton7", "Wave");
  int column = 0;
  for (QToolButton* b : {SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton7})
    view->addWidget(b, 4, column++);
  // On these two buttons the tag holds a line width, not a body number; LineStyleButtonClick
  // replaces it with the chosen width.
  SpeedButton4->setProperty("Tag", 1);
  SpeedButton7->setProperty("Tag", 1);
  PageControl1->addTab(TabView, "View");
}

void RUR_Pl_Pict10A::BuildWavePage() {
  // Page "Wave", hidden until "Wave" is checked.
  TabWave = new QWidget;
  auto* wave = new QGridLayout(TabWave);
  wave->addWidget(new QLabel("Wave: Amount overtones:", TabWave), 0, 0);
  SpinEdit4 = NamedSpin(TabWave, "SpinEdit4", 1, pendrel::kPictureMaxOvertones, 4);
  wave->addWidget(SpinEdit4, 0, 1);
  wave->addWidget(new QLabel("Adjust wave using", TabWave), 1, 0);
  ComboBox1 = Combo(TabWave, "ComboBox1", {"whole price history", "selected interval"}, 1);
  wave->addWidget(ComboBox1, 1, 1);
  PageControl1->addTab(TabWave, "Wave");
  // The page must be added before this line, because indexOf finds a page only once it is in the
  // tab widget. CheckBox3 later shows or hides the tab in the same way.
  PageControl1->setTabVisible(PageControl1->indexOf(TabWave), false);
}

void RUR_Pl_Pict10A::BuildEfficiencyPage() {
  // Page "Eff. Test".
  TabEfficiency = new QWidget;
  auto* efficiency = new QGridLayout(TabEfficiency);
  PaintBox1 = new pendrel::TFlickerFreePaintBox(TabEfficiency);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setMinimumSize(200, 80);
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& canvas) {
    PaintBox1Paint(canvas, box->width(), box->height());
  };
  efficiency->addWidget(PaintBox1, 0, 0, 1, 6);
  BitBtn4 = new QPushButton("Z", TabEfficiency);
  BitBtn4->setObjectName("BitBtn4");
  efficiency->addWidget(BitBtn4, 1, 0);
  efficiency->addWidget(new QLabel("dT", TabEfficiency), 1, 1);
  NumInp3 = new TNumInp(TabEfficiency);
  NumInp3->setObjectName("NumInp3");
  NumInp3->SetDatatype(TNumDataType::dtDouble);
  NumInp3->SetDecimals(6);
  // A minimum above zero keeps the range from -dT to +dT, which PaintBox1Paint maps to pixels,
  // from shrinking to nothing.
  NumInp3->SetMin(0.000001);
  NumInp3->SetMax(10000000);
  NumInp3->SetValue(10);
  efficiency->addWidget(NumInp3, 1, 2);
  efficiency->addWidget(new QLabel("d", TabEfficiency), 1, 3);
  CheckBox4 = NewNamedCheck(TabEfficiency, "CheckBox4", "Use", true);
  efficiency->addWidget(CheckBox4, 2, 0);
  efficiency->addWidget(new QLabel("Last", TabEfficiency), 2, 1);
  SpinEdit9 = NamedSpin(TabEfficiency, "SpinEdit9", 2, 10000, 10);
  efficiency->addWidget(SpinEdit9, 2, 2);
  efficiency->addWidget(new QLabel("CIT", TabEfficiency), 2, 3);
  PageControl1->addTab(TabEfficiency, "Eff. Test");
}

// Runs after the pages have received their starting values, so those values do not set off a
// recompute through the signals connected here.
void RUR_Pl_Pict10A::ConnectControls() {
  // Each body button's tag is the number after "_" in its name; its caption
  // the body's glyph.
  for (QToolButton* button : BodyButtons) {
    const QString name = button->objectName();
    const int tag = name.mid(name.indexOf('_') + 1).toInt();
    button->setProperty("Tag", tag);
    std::string glyph;
    pendrel::SignGroupsText(pendrel::ObjectSet{tag}, 0, glyph);
    button->setText(ToQt(glyph));
    connect(button, &QToolButton::clicked, this, [this, button] { BodyButtonClick(button); });
  }

  // Colours are kept as the controls' font colours, as the user sees them.
  SetFontColor(SpinEdit1, Picture.Settings.BackColor);
  SetFontColor(SpinEdit2, Picture.Settings.ForwardColor);
  SetFontColor(CheckBox2, CurveColor);
  SetFontColor(CheckBox3, WaveColor);

  connect(SpeedButton1, &QToolButton::clicked, this, &RUR_Pl_Pict10A::SpeedButton1Click);
  connect(SpeedButton6, &QToolButton::toggled, this,
          [this](bool down) { SpeedButton6->setText(down ? "-" : "+"); });
  connect(SpeedButton10, &QToolButton::toggled, this,
          [this](bool down) { SpeedButton10->setText(down ? "1/" : "X"); });
  connect(BitBtn1, &QPushButton::clicked, this, &RUR_Pl_Pict10A::BitBtn1Click);
  // Switching between Geo and Helio computes nothing by itself. It marks the curve as out of date,
  // and Compute reads the combo when "OK" is pressed or a step button presses it.
  connect(ComboBox2, &QComboBox::currentIndexChanged, this,
          [this] { BitBtn1->setEnabled(Picture.HasPicture()); });
  connect(BitBtn2, &QPushButton::clicked, this, &RUR_Pl_Pict10A::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &RUR_Pl_Pict10A::BitBtn3Click);
  connect(BitBtn7, &QPushButton::clicked, this, &RUR_Pl_Pict10A::BitBtn7Click);
  connect(BitBtn8, &QPushButton::clicked, this, [this] { PopupMenu2->popup(QCursor::pos()); });
  // These controls change lines, the wave or the efficiency test, but not the terms of the
  // picture, so the lines are recomputed without pressing "OK".
  for (QSpinBox* spin : {SpinEdit1, SpinEdit2, SpinEdit4, SpinEdit9})
    connect(spin, &QSpinBox::valueChanged, this, &RUR_Pl_Pict10A::RecomputeAndRepaint);
  for (QCheckBox* box : {CheckBox1, CheckBox4})
    connect(box, &QCheckBox::toggled, this, &RUR_Pl_Pict10A::RecomputeAndRepaint);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &RUR_Pl_Pict10A::RecomputeAndRepaint);
  // The longitude curve already exists once the picture is computed; this box decides whether
  // DrawProjection draws it, so a repaint is enough.
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { RepaintChart(); });
  connect(CheckBox3, &QCheckBox::toggled, this, [this](bool on) {
    PageControl1->setTabVisible(PageControl1->indexOf(TabWave), on);
    RecomputeAndRepaint();
  });
  // The label mode computes the picture again, "OK" enabled or not.
  connect(ComboBox5, &QComboBox::currentIndexChanged, this, &RUR_Pl_Pict10A::BitBtn1Click);
  for (QToolButton* b : {SpeedButton2, SpeedButton3, SpeedButton5})
    connect(b, &QToolButton::clicked, this, [this, b] { ColorButtonClick(b); });
  for (QToolButton* b : {SpeedButton4, SpeedButton7})
    connect(b, &QToolButton::clicked, this, [this, b] { LineStyleButtonClick(b); });
  connect(SpeedButton8, &QToolButton::clicked, this, &RUR_Pl_Pict10A::SpeedButton8Click);
  connect(SpeedButton9, &QToolButton::clicked, this, &RUR_Pl_Pict10A::SpeedButton9Click);
  connect(BitBtn4, &QPushButton::clicked, this, &RUR_Pl_Pict10A::BitBtn4Click);
  connect(SpeedButton11, &QToolButton::clicked, this, &RUR_Pl_Pict10A::SpeedButton11Click);
}

RUR_Pl_Pict10A::~RUR_Pl_Pict10A() {
  // Closed by the user the base sends nothing; the panels must close up all
  // the same, and the main window must not keep routing its mouse here.
  if (Closing != 0) {
    Tag = kModelWindowClosingTag;
    Broadcast(kLayoutPanelsCode);
    Broadcast(kRepaintCode);
    // The mouse is handed back only if this window still owns it, so closing does not disturb
    // another window that has taken it since.
    if (HoldsChartMouse()) Broadcast(kMouseBackCode);
  }
}

// ---- the model window

void RUR_Pl_Pict10A::CreateServePanel() {
  // The base call must come first, since the panel it creates is used on the next lines without a
  // null check.
  TPredictorForm::CreateServePanel();
  TServePanel* panel = ServePanel();
  panel->ColorShape->SetBrushColor(kLime);
  connect(panel->ShowWindowButton, &QToolButton::clicked, this, [this] {
    // The release message goes out before the mouse is claimed. In the opposite order it could
    // undo the claim that has just been made.
    Broadcast(kReleaseMouseToolCode, 2);
    TakeChartMouse();
  });
  UpdatePanelLabel();
}

bool RUR_Pl_Pict10A::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  // New data or options: the window closes, keeping its picture.
  if (message == kModelDataInvalidMessage) {
    // Closing runs closeEvent, which writes the picture and the library to the settings file; that
    // is how they outlast the window.
    close();
    return true;
  }
  return TPredictorFormActiveMouse::UserMessage(message, arg1, arg2);
}

// Can be called while there is no panel yet, and then does nothing; CreateServePanel calls it
// again once the panel exists. The font is switched together with the text because "NONE" needs
// ordinary letters while a picture needs the glyph font.
void RUR_Pl_Pict10A::UpdatePanelLabel() {
  TServePanel* panel = ServePanel();
  if (panel == nullptr) return;
  if (Picture.Glyphs.empty()) {
    panel->NameLabel->setFont(QFont("Arial", 8));
    panel->NameLabel->setText("NONE");
    panel->NameLabel->setToolTip(QString());
  } else {
    panel->NameLabel->setFont(QFont(pendrel::platform::kGlyphFontName, 8));
    panel->NameLabel->setText(ToQt(Picture.Glyphs));
    panel->NameLabel->setToolTip(ToQt(Picture.ReadableText()));
  }
}

// DrawMode 1 is the bar view, where the chart's edges are bar positions that the price history
// turns into time. Otherwise, or when the index link is null, the edge is read directly as a
// moment. Without either link the result is kMissing, which callers must test for.
double RUR_Pl_Pict10A::VisibleFirstMoment() const {
  const TModelWindowLinks& l = Links();
  if (DrawMode == 1 && l.ViewFirstIndex != nullptr)
    return table_.History().AxisPositionToTime(true, *l.ViewFirstIndex);
  return l.ViewFirstMoment != nullptr ? *l.ViewFirstMoment : kMissing;
}

double RUR_Pl_Pict10A::VisibleLastMoment() const {
  const TModelWindowLinks& l = Links();
  if (DrawMode == 1 && l.ViewLastIndex != nullptr)
    return table_.History().AxisPositionToTime(true, *l.ViewLastIndex);
  return l.ViewLastMoment != nullptr ? *l.ViewLastMoment : kMissing;
}

// Inverse of MomentToPixel, using the panel and mode of the last DrawProjection call. In the time
// view it interpolates linearly: with a panel from 100 to 500 and moments from 1.20 to 1.24, x =
// 200 gives 1.20 + 100 * 0.04 / 400 = 1.21. A panel of zero width gives kMissing instead of a
// division by zero. In the bar view the price history does the conversion, since pixels there
// stand for bars.
double RUR_Pl_Pict10A::PixelToMoment(int x) const {
  const TModelWindowLinks& l = Links();
  if (DrawMode == 1) {
    if (l.ViewFirstIndex == nullptr || l.ViewLastIndex == nullptr) return kMissing;
    double step = 0;
    return table_.History().PixelToTime(panel_.Left, panel_.Right, x, *l.ViewFirstIndex,
                                        *l.ViewLastIndex, step);
  }
  if (l.ViewFirstMoment == nullptr || l.ViewLastMoment == nullptr || panel_.Right == panel_.Left)
    return kMissing;
  return *l.ViewFirstMoment + (x - panel_.Left) * (*l.ViewLastMoment - *l.ViewFirstMoment) /
                                  (panel_.Right - panel_.Left);
}

// kNoAnchorX stands for "no position": it is returned for a missing moment or a null link.
// HitPoint and the mouse handlers compare with it before they use a coordinate.
int RUR_Pl_Pict10A::MomentToPixel(double moment) const {
  const TModelWindowLinks& l = Links();
  if (IsMissing(moment)) return kNoAnchorX;
  if (DrawMode == 1) {
    if (l.ViewFirstIndex == nullptr || l.ViewLastIndex == nullptr) return kNoAnchorX;
    return pendrel::ValueToPixel(panel_.Left, panel_.Right, *l.ViewFirstIndex, *l.ViewLastIndex,
                                 table_.History().TimeToAxisPosition(moment));
  }
  if (l.ViewFirstMoment == nullptr || l.ViewLastMoment == nullptr) return kNoAnchorX;
  return pendrel::ValueToPixel(panel_.Left, panel_.Right, *l.ViewFirstMoment, *l.ViewLastMoment,
                               moment);
}

// Works in two passes. The first finds the range of samples inside the visible time and their
// lowest and highest values; the second turns them into points. The curve therefore fills the
// panel's height at any zoom, and its vertical scale changes as the chart scrolls. Sample moments
// are expected in ascending order, as everything between the first and last visible index is
// drawn.
void RUR_Pl_Pict10A::DrawSeries(TCanvas& canvas, const pendrel::TRect& r,
                                const std::vector<double>& values, std::int32_t color,
                                std::int32_t width) const {
  const double first = VisibleFirstMoment(), last = VisibleLastMoment();
  if (IsMissing(first) || IsMissing(last)) return;
  double low = 1e300, high = -1e300;
  // Starting with from above to means "nothing found", so an empty series, or one wholly outside
  // the view, fails the check after the loop.
  std::size_t from = values.size(), to = 0;
  for (std::size_t j = 0; j < values.size(); ++j) {
    const double t = Picture.CurveMoment(j);
    if (t < first || t > last) continue;
    from = std::min(from, j);
    to = j;
    low = std::min(low, values[j]);
    high = std::max(high, values[j]);
  }
  // A flat stretch has no height to scale by, so it is not drawn; this also covers a single
  // visible sample.
  if (from > to || !(high > low)) return;
  std::vector<QPoint> points;
  points.reserve(to - from + 1);
  // Bottom is passed before Top because screen y grows downwards. With visible values 5, 9 and 7,
  // low is 5 and sits on the bottom edge, and high is 9 and sits on the top edge.
  for (std::size_t j = from; j <= to; ++j)
    points.emplace_back(MomentToPixel(Picture.CurveMoment(j)),
                        pendrel::ValueToPixel(r.Bottom, r.Top, low, high, values[j]));
  canvas.pen = {static_cast<pendrel::platform::TColor>(color), width};
  canvas.Polyline(points);
}

void RUR_Pl_Pict10A::DrawProjection(TCanvas& canvas, const pendrel::TRect& panel,
                                    const pendrel::TRect&, bool, bool bar_view) {
  // The mode and the panel are stored before anything else because MomentToPixel reads them. The
  // mouse handlers also use them after painting, so a mouse position is converted with the
  // geometry the user sees.
  DrawMode = bar_view ? 1 : 0;
  panel_ = panel;
  const int middle = (panel.Top + panel.Bottom) / 2;
  // These are the centres of the two handles that HitPoint tests. They are refreshed on each
  // paint, so they follow scrolling and zooming; a missing moment gives kNoAnchorX and cannot be
  // hit.
  Point1 = {MomentToPixel(Picture.Moment1), middle};
  Point2 = {MomentToPixel(Picture.Moment2), middle};
  if (CheckBox2->isChecked()) DrawSeries(canvas, panel, Picture.Curve, CurveColor, CurveWidth);
  if (CheckBox3->isChecked() && !Picture.Wave.empty())
    DrawSeries(canvas, panel, Picture.Wave, WaveColor, WaveWidth);
  for (std::size_t i = 0; i < Picture.Lines.size(); ++i) {
    const pendrel::TPictureLine& line = Picture.Lines[i];
    canvas.pen = {static_cast<pendrel::platform::TColor>(line.Color), 1};
    const int x = MomentToPixel(line.Moment);
    if (x < panel.Left || x > panel.Right) continue;
    // The first two lines carry the handles. At rest these sit at mid-height, matching Point1 and
    // Point2; during a drag they take the height of their anchors, so the moved handle stays under
    // the mouse.
    if (i < 2) {
      const int y = !Dragging ? middle : i == 0 ? Anchor1.y() : Anchor2.y();
      pendrel::DrawAnchorMark(canvas, panel, x, y, kPictureHandleSize, kHandleOutline, 1, false,
                              true);
      // The pen is set again so that the line keeps its own colour whatever pen the handle drawing
      // leaves behind.
      canvas.pen = {static_cast<pendrel::platform::TColor>(line.Color), 1};
    }
    canvas.MoveTo(x, panel.Bottom);
    canvas.LineTo(x, panel.Top + 1);
    // Labels is indexed in step with Lines, so the two must have the same length whenever the
    // chart is painted.
    if (CheckBox1->isChecked())
      pendrel::DrawVerticalText(canvas, panel, x, line.Color, Picture.Labels[i], "Arial",
                                kLabelSize);
  }
  // Leaves a thin solid pen on the shared canvas, so that a wide curve does not affect what is
  // drawn next.
  canvas.pen.width = 1;
  canvas.pen.style = pendrel::platform::PenStyle::Solid;
}

// ---- the main chart's mouse

bool RUR_Pl_Pict10A::HoldsChartMouse() const {
  return MouseOwnerWindow() == this;
}

void RUR_Pl_Pict10A::TakeChartMouse() {
  // The message carries the window as a plain integer, which keeps no type. The pointer is first
  // cast to TPredictorFormActiveMouse, so a receiver has to turn the integer back into exactly
  // that type.
  Broadcast(kTakeMouseCode,
            reinterpret_cast<std::intptr_t>(static_cast<TPredictorFormActiveMouse*>(this)));
  ReadyToDraw = true;
}

void RUR_Pl_Pict10A::ReleaseChartMouse() {
  Broadcast(kMouseBackCode);
  ReadyToDraw = false;
}

// Once the window is closing the broadcast is left out, because the destructor sends its own. The
// chart's paint box, if linked, is still asked to update.
void RUR_Pl_Pict10A::RepaintChart() const {
  if (Closing == 0) Broadcast(kRepaintCode);
  if (Links().ChartPaintBox) Links().ChartPaintBox->update();
}

// Tests a square reaching kPictureHandleSize pixels to each side of a handle, edges included.
// Where the two squares overlap, the first point wins. A hit claims the chart's mouse, so the
// press that follows reaches PaintBox1MouseDown with SelectedPoint already set. The selection
// lasts until BitBtn2Click clears it.
bool RUR_Pl_Pict10A::HitPoint(int x, int y) {
  const auto near = [](const QPoint& p, int x, int y) {
    return p.x() != kNoAnchorX && std::abs(x - p.x()) <= kPictureHandleSize &&
           std::abs(y - p.y()) <= kPictureHandleSize;
  };
  if (near(Point1, x, y))
    SelectedPoint = 1;
  else if (near(Point2, x, y))
    SelectedPoint = 2;
  else
    return false;
  RepaintChart();
  TakeChartMouse();
  return true;
}

void RUR_Pl_Pict10A::PaintBox1MouseDown(Qt::MouseButton button, int x, int y) {
  if (button == Qt::LeftButton) {
    // With a handle selected, both anchors start from the existing points, so the one that is not
    // dragged keeps its place. Without a selection both start at the press, and the drag then
    // pulls the second away from the first.
    if (SelectedPoint != 0) {
      Anchor1 = Point1;
      Anchor2 = Point2;
    } else {
      Anchor1 = Anchor2 = {x, y};
    }
    Dragging = true;
    RepaintChart();
  } else if (Anchor1.x() != kNoAnchorX) {
    Dragging = true;
  }
}

// Moves the selected first point alone; in other cases the second anchor follows the mouse. The
// fixed-step swap below applies only to that second case.
void RUR_Pl_Pict10A::MoveAnchor(int x, int y) {
  if (SelectedPoint == 1) {
    Anchor1 = {x, y};
    return;
  }
  Anchor2 = {x, y};
  // With a fixed step the first anchor follows the mouse; where it was is
  // the reference near which the second snaps to one step.
  if (ComboBox3->currentIndex() == 1) {
    // The exchange concerns x alone. With the first anchor at x = 100 and the mouse at 180, the
    // first anchor moves to 180 and the second takes 100.
    const int x1 = Anchor1.x();
    Anchor1.setX(Anchor2.x());
    Anchor2.setX(x1);
  }
}

// Turns the anchors' pixels into moments and rebuilds the lines. SyncSettings must come first so
// that the computation sees the current controls, and ShowFields last because it puts Picture's
// step and position back into them. The second anchor's moment is passed before the first's, the
// same order as in the other calls of RecomputeLines.
void RUR_Pl_Pict10A::SetMomentsAndRecompute() {
  SyncSettings();
  Picture.RecomputeLines(true, PixelToMoment(Anchor2.x()), PixelToMoment(Anchor1.x()));
  ShowFields();
}

void RUR_Pl_Pict10A::PaintBox1MouseMove(Qt::MouseButtons buttons, int x, int y) {
  if (Links().ChartPaintBox) Links().ChartPaintBox->setCursor(Qt::SizeAllCursor);
  if (Dragging && (buttons & Qt::LeftButton) && Anchor1.x() != kNoAnchorX) {
    MoveAnchor(x, y);
    SetMomentsAndRecompute();
    RepaintChart();
    PaintBox1->update();
  } else {
    RepaintChart();
  }
}

void RUR_Pl_Pict10A::PaintBox1MouseUp(Qt::MouseButton button, int x, int y) {
  // With no anchor set there was no placement to finish, so the window keeps the mouse and waits
  // for a press.
  if (Anchor1.x() == kNoAnchorX) return;
  if (button == Qt::LeftButton) {
    MoveAnchor(x, y);
    // Cleared before the repaint request, so that the handles return to mid-height when the chart
    // is drawn.
    Dragging = false;
    RepaintChart();
    PaintBox1->update();
    SetMomentsAndRecompute();
  }
  ReleaseChartMouse();
}

void RUR_Pl_Pict10A::ChartMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  PaintBox1MouseDown(button, x, y);
}

void RUR_Pl_Pict10A::ChartMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  PaintBox1MouseUp(button, x, y);
}

void RUR_Pl_Pict10A::ChartMouseMove(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  // The single button converts to a one-bit set of buttons, so the handler's mask test for the
  // left button works on it unchanged.
  PaintBox1MouseMove(button, x, y);
}

// ---- handlers

void RUR_Pl_Pict10A::SyncSettings() {
  pendrel::TPictureLineSettings& s = Picture.Settings;
  s.Mode = ComboBox3->currentIndex() == 1 ? pendrel::TPictureLineMode::kFixedStep
                                          : pendrel::TPictureLineMode::kVariableStep;
  s.Labels = ComboBox5->currentIndex() == 1 ? pendrel::TPictureLabelMode::kPosition
                                            : pendrel::TPictureLabelMode::kStep;
  s.BackCount = SpinEdit1->value();
  s.ForwardCount = SpinEdit2->value();
  s.Wave = CheckBox3->isChecked();
  s.Overtones = SpinEdit4->value();
  s.WaveBars = ComboBox1->currentIndex() == 0 ? pendrel::TWaveBars::kWholeHistory
                                              : pendrel::TWaveBars::kSelectedInterval;
  s.Efficiency = CheckBox4->isChecked();
  s.LastTurns = SpinEdit9->value();
  s.EfficiencyDays = NumInp3->Value();
  Picture.Fields.StepDms = NumInp1->Value();
  Picture.Fields.InitialDms = HEditMask1->Value();
  Picture.Fields.Sign = ComboBox4->currentIndex();
}

// The reverse of the last three lines of SyncSettings. None of these three controls is connected
// to a recompute, so writing to them cannot start a loop.
void RUR_Pl_Pict10A::ShowFields() {
  NumInp1->SetValue(Picture.Fields.StepDms);
  HEditMask1->SetValue(Picture.Fields.InitialDms);
  // The combo has twelve signs, indexes 0 to 11; a sign of -1 would show the first one, and 12 the
  // last.
  ComboBox4->setCurrentIndex(std::clamp(Picture.Fields.Sign, 0, 11));
}

// Has to follow any change of the picture's terms, so that the glyph text, the "OK" button and the
// panel label agree with them.
void RUR_Pl_Pict10A::PictureChanged() {
  pendrel::platform::SetGlyphCaption(Edit1, Picture.Glyphs);
  BitBtn1->setEnabled(Picture.HasPicture());
  UpdatePanelLabel();
}

void RUR_Pl_Pict10A::BodyButtonClick(QToolButton* button) {
  // Read before the term is added, so it tells whether the old picture had been computed.
  const bool had_curve = Picture.HasCurve();
  // The toggles and the spin box describe the term. With "-" showing, "X" showing, 2 in the spin
  // box and body 4, the call is AddTerm(-1, false, 2, 4).
  Picture.AddTerm(SpeedButton6->isChecked() ? -1 : 1, SpeedButton10->isChecked(),
                  SpinEdit3->value(), button->property("Tag").toInt());
  // A curve computed earlier no longer matches the terms, so it is dropped and the chart
  // repainted; "OK" then computes a new one.
  if (had_curve) {
    Picture.ClearComputed();
    RepaintChart();
  }
  PictureChanged();
}

void RUR_Pl_Pict10A::SpeedButton1Click() {
  Picture.ClearPicture();
  PictureChanged();
}

// Computes the curve and, if a first point exists, rebuilds the lines from the old moments on the
// new curve. from_ok tells a press of "OK" from loading a library entry: only the former clears
// the lines beforehand and may claim the chart's mouse.
void RUR_Pl_Pict10A::Compute(bool from_ok) {
  Picture.Kind = ComboBox2->currentIndex();
  SyncSettings();
  pendrel::TProgramTableProgress progress;
  Picture.ComputePicture(&progress);
  UpdatePanelLabel();
  if (from_ok) {
    Picture.ClearLines();
    // With no anchor placed yet, the user's next step is to choose a point on the chart, so the
    // mouse is claimed for that.
    if (Anchor1.x() == kNoAnchorX) TakeChartMouse();
  }
  BitBtn1->setEnabled(false);
  // Without a first moment there is nothing to measure steps from, so the curve stands alone until
  // a point is placed.
  if (!IsMissing(Picture.Moment1)) {
    Picture.RecomputeLines(false, Picture.Moment2, Picture.Moment1);
    ShowFields();
  }
  RepaintChart();
  PaintBox1->update();
}

void RUR_Pl_Pict10A::BitBtn1Click() {
  Compute(true);
}

// Starts placing points afresh. Clearing the selection and the first anchor makes the next press
// set both anchors at the mouse, and a missing Moment1 stops setting changes from bringing the old
// lines back.
void RUR_Pl_Pict10A::BitBtn2Click() {
  SelectedPoint = 0;
  Anchor1.setX(kNoAnchorX);
  Picture.Moment1 = kMissing;
  Picture.ClearLines();
  RepaintChart();
  TakeChartMouse();
}

void RUR_Pl_Pict10A::BitBtn3Click() {
  // An enabled "OK" means that terms are waiting, so they are computed before steps are laid on
  // the curve. Compute may rewrite the step field through ShowFields, hence the new SyncSettings
  // afterwards.
  if (BitBtn1->isEnabled()) BitBtn1Click();
  SyncSettings();
  if (!IsMissing(Picture.Moment1))
    Picture.FixedStepLines(pendrel::PackedDMSToDecimal(NumInp1->Value()), Picture.Moment2,
                           Picture.Moment1);
  ReleaseChartMouse();
  RepaintChart();
}

void RUR_Pl_Pict10A::BitBtn7Click() {
  if (BitBtn1->isEnabled()) BitBtn1Click();
  SyncSettings();
  // The field gives the position within a sign and the combo the sign: 10 degrees with index 2
  // makes 10 + 60 = 70 degrees.
  const double angle = HEditMask1->RealValue() + 30.0 * ComboBox4->currentIndex();
  double moment = Picture.Moment1;
  // Without a first point the middle of the visible time serves as the starting moment, so the
  // lines are looked for where the user is looking. If the visible range is unknown as well, no
  // lines are computed.
  if (IsMissing(moment)) {
    const double first = VisibleFirstMoment(), last = VisibleLastMoment();
    if (!IsMissing(first) && !IsMissing(last)) moment = (first + last) / 2;
  }
  if (!IsMissing(moment))
    Picture.InitialStepLines(pendrel::PackedDMSToDecimal(NumInp1->Value()), angle, moment);
  ReleaseChartMouse();
  RepaintChart();
}

// Fills in the fields and then acts as "Initial+step", so the user sees the values used. They must
// be set first because BitBtn7Click reads them from the controls. A step of 30 from position 0,
// for example, asks for 0, 30, 60 degrees and so on.
void RUR_Pl_Pict10A::IngressCommand(double step) {
  HEditMask1->SetValue(0);
  ComboBox4->setCurrentIndex(0);
  NumInp1->SetValue(step);
  BitBtn7Click();
  ReleaseChartMouse();
}

void RUR_Pl_Pict10A::RecomputeAndRepaint() {
  // Before a point is placed a changed setting needs no work here; it stays in its control until
  // the next SyncSettings.
  if (IsMissing(Picture.Moment1)) return;
  SyncSettings();
  Picture.RecomputeLines(true, Picture.Moment2, Picture.Moment1);
  ShowFields();
  RepaintChart();
  PaintBox1->update();
}

void RUR_Pl_Pict10A::ColorButtonClick(QToolButton* button) {
  pendrel::TPictureLineSettings& s = Picture.Settings;
  // A reference into the settings, so the assignment below changes the stored colour itself. A
  // cancelled dialog returns before that and leaves it as it was.
  std::int32_t& color = button == SpeedButton2   ? s.BackColor
                        : button == SpeedButton3 ? s.ForwardColor
                                                 : s.ShadowColor;
  const auto chosen = pendrel::platform::ColorDialog(static_cast<pendrel::platform::TColor>(color));
  if (!chosen) return;
  color = static_cast<std::int32_t>(*chosen);
  SetFontColor(button, color);
  if (button == SpeedButton2) SetFontColor(SpinEdit1, color);
  if (button == SpeedButton3) SetFontColor(SpinEdit2, color);
  RecomputeAndRepaint();
}

// Edits copies of the colour and width, so cancelling leaves the curve's style untouched. Style
// does not affect the computed values, so a repaint is enough.
void RUR_Pl_Pict10A::LineStyleButtonClick(QToolButton* button) {
  const bool curve = button == SpeedButton4;
  std::int32_t color = curve ? CurveColor : WaveColor;
  std::int32_t width = curve ? CurveWidth : WaveWidth;
  if (!pendrel::EditLineWidthColor(color, width)) return;
  (curve ? CurveColor : WaveColor) = color;
  (curve ? CurveWidth : WaveWidth) = width;
  button->setProperty("Tag", width);
  SetFontColor(curve ? static_cast<QWidget*>(CheckBox2) : CheckBox3, color);
  RepaintChart();
}

// A picture without text is not stored, but equal pictures may be added more than once.
void RUR_Pl_Pict10A::SpeedButton8Click() {
  const std::string text = Picture.BuildPictureText();
  if (!text.empty()) Library.push_back(text);
}

void RUR_Pl_Pict10A::SpeedButton9Click() {
  // The menu is rebuilt at each opening because its actions hold positions in Library; entries
  // kept from an earlier opening could point at the wrong picture.
  LibraryMenu->clear();
  for (std::size_t i = 0; i < Library.size(); ++i) {
    std::string readable;
    // The second '\x01'-separated word of an entry is what the menu shows, turned from glyphs into
    // readable text.
    pendrel::GlyphText(pendrel::ExtractWord(2, Library[i], pendrel::CharSet{'\x01'}), readable);
    connect(LibraryMenu->addAction(ToQt(readable)), &QAction::triggered, this,
            [this, i] { LoadLibraryEntry(i); });
  }
  connect(LibraryMenu->addAction("Clear All"), &QAction::triggered, this,
          [this] { Library.clear(); });
  LibraryMenu->popup(QCursor::pos());
}

void RUR_Pl_Pict10A::LoadLibraryEntry(std::size_t index) {
  if (index >= Library.size()) return;
  Picture.ParsePicture(Library[index]);
  PictureChanged();
  // Passing false keeps the chart's mouse where it is, and any point already placed is reused for
  // the loaded picture.
  Compute(false);
}

void RUR_Pl_Pict10A::BitBtn4Click() {
  if (!pendrel::EditZigzagSettings(font(), Picture.ZigzagSettings, &table_, nullptr)) return;
  RecomputeAndRepaint();
}

void RUR_Pl_Pict10A::SpeedButton11Click() {
  const pendrel::TTime_Set& history = table_.History();
  pendrel::TTimeSeriesExport series;
  series.mode = 1;
  for (const pendrel::TPictureLine& line : Picture.Lines) {
    // The zone's offset is in hours; moments are centuries.
    const double hours = history.ExchangeZone.OffsetAtUT(line.Moment, history.StandardOffset);
    // Shifts the moment from UT to exchange time. An offset of 3 hours is 3 / 24 = 0.125 day,
    // which DayInCenturies scales to the unit of the moments. The value 1.0 is the same for all
    // lines, as the series records when they fall.
    series.pairs.emplace_back(line.Moment + hours / 24 * pendrel::DayInCenturies, 1.0);
  }
  pendrel::ShowSaveTimeSeries(std::move(series));
}

// Acts just in the state where StatusText says "To start draw click here"; the two conditions must
// be changed together.
void RUR_Pl_Pict10A::StatusBarClick() {
  if (!ReadyToDraw && Picture.HasCurve()) BitBtn2Click();
}

std::string RUR_Pl_Pict10A::StatusText() const {
  if (!Picture.HasCurve()) return "Set picture and click OK";
  return ReadyToDraw ? "Ready to draw (drag mouse in Main Screen)" : "To start draw click here";
}

void RUR_Pl_Pict10A::Timer1Timer() {
  StatusBar1->showMessage(ToQt(StatusText()));
  SpeedButton9->setEnabled(!Library.empty());
}

// Draws the efficiency hits as vertical lines around a central zero. In a box 200 pixels wide the
// range runs from 10 to 190, so an offset of -dT falls at 10, zero at the grey line at 100, and
// +dT at 190.
void RUR_Pl_Pict10A::PaintBox1Paint(TCanvas& canvas, int width, int height) {
  canvas.brush = {pendrel::platform::clWhite};
  canvas.FillRect(0, 0, width, height);
  const int left = width * 5 / 100, right = width * 95 / 100;
  const int top = height * 5 / 100, bottom = height * 95 / 100;
  canvas.pen = {0xC0C0C0, 1};
  const int middle = (left + right) / 2;
  canvas.MoveTo(middle, 0);
  canvas.LineTo(middle, height);
  const double days = NumInp3->Value();
  for (const pendrel::TEfficiencyHit& hit : Picture.Efficiency) {
    canvas.pen = {hit.Kind == 1 ? 0x0000FFu : 0xFF0000u, 1};
    const int x = pendrel::ValueToPixel(left, right, -days, days, hit.OffsetDays);
    canvas.MoveTo(x, top);
    canvas.LineTo(x, bottom);
  }
}

// ---- settings and lifecycle

void RUR_Pl_Pict10A::ReadSettings() {
  const pendrel::TSpecIniFile ini(SettingsPath());
  Picture.ParsePicture(ini.ReadString(kPictureTimeSection, "PARAMETERS", ""));
  Library.clear();
  ini.ReadStrings(kPictureTimeSection, "LIBRARY", Library, kLibrarySeparator);
}

void RUR_Pl_Pict10A::WriteSettings() const {
  pendrel::TSpecIniFile ini(SettingsPath());
  ini.WriteString(kPictureTimeSection, "PARAMETERS", Picture.BuildPictureText());
  ini.WriteStrings(kPictureTimeSection, "LIBRARY", Library, kLibrarySeparator);
}

void RUR_Pl_Pict10A::showEvent(QShowEvent* event) {
  TPredictorFormActiveMouse::showEvent(event);
  // Only the first show reads the file: showing the window again (its
  // panel's "Show Window") must not replace the picture being built.
  if (shown_once_) return;
  shown_once_ = true;
  // The target and its settings are prepared before the picture is read and computed below, so
  // that the first computation already finds them.
  Picture.Settings.ShadowColor = pendrel::kPictureShadowColor;
  Picture.Target.SetCount(table_.History().BarCount() + 1);
  Picture.TargetSettings = pendrel::DefaultPriceIndex();
  ReadSettings();
  PictureChanged();
  // PictureChanged has just enabled "OK" if the file held a picture, so a saved picture is
  // computed at once, without a click.
  if (BitBtn1->isEnabled()) BitBtn1Click();
  // The exchange uses up the request, so it counts once. Computing may already have claimed the
  // mouse, hence the ownership test before claiming it.
  if (std::exchange(take_mouse_on_show_, false) && !HoldsChartMouse()) TakeChartMouse();
}

// Only notes the request; the first showEvent acts on it, so the hand-over must arrive before the
// window is shown.
void RUR_Pl_Pict10A::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  take_mouse_on_show_ = hand_over.Mode == 1;
}

void RUR_Pl_Pict10A::closeEvent(QCloseEvent* event) {
  WriteSettings();
  TPredictorFormActiveMouse::closeEvent(event);
}

bool RUR_Pl_Pict10A::eventFilter(QObject* watched, QEvent* event) {
  // The press is acted on and then still passed to the base class, whose result decides whether
  // the event goes on to the status bar.
  if (watched == StatusBar1 && event->type() == QEvent::MouseButtonPress) StatusBarClick();
  return TPredictorFormActiveMouse::eventFilter(watched, event);
}

namespace pendrel {

void RegisterPictureTimeWindow() {
  RegisterWindowClass(kPictureTimeClassName, [](QWidget* parent) -> QWidget* {
    TPerBarTable* table = ProgramPerBarTable();
    // Without a per-bar table there is nothing to compute from, so the factory returns null and
    // whoever opens the window must allow for that.
    return table != nullptr ? new RUR_Pl_Pict10A(*table, parent) : nullptr;
  });
}

}  // namespace pendrel
