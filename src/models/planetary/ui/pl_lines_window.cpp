/*
 * Lets the user describe one planetary line with controls, shows it on the main chart as a live
 * preview and collects finished lines in a box that can be saved and opened. A control change
 * leads to UpdatePreview, which gathers the controls into a record (LineFromControls), builds a
 * new TPlLine from it and asks the chart to repaint; DrawProjection then draws the preview and the
 * visible box lines over the chart's current view. The price history comes through the links given
 * by TakeHandOver, so the object and anchor choosers are filled at the first show and not in the
 * constructor. The flag busy_ holds off preview building, drawing and check-mark handling while
 * the controls are being filled or the window is going away. Settings files carry the controls
 * together with the box, while box files carry the box alone.
 */
#include "models/planetary/ui/pl_lines_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "astro_events/per_bar/dynamic_table.h"
#include "figures/ui/line_style_edit.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"

namespace platform = pendrel::platform;
using pendrel::TPlLine;
using pendrel::TPlLineRecord;

namespace {

constexpr char kControls[] = "CONTROLS";
constexpr char kOptions[] = "OPTIONS";
constexpr char kLinesSection[] = "PL_LINES";
constexpr char kLinesKey[] = "LINES";
constexpr char kBoxFilter[] = "Planetary Lines (*.pl_lines)";
constexpr char kBoxExtension[] = ".pl_lines";
// Colours keep red in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr platform::TColor kRed = 0x0000FF;
constexpr platform::TColor kBlue = 0xFF0000;
// The object choosers' items beyond the bodies, for a history within the
// day: ascendant, midheaven, vertex, Part of Fortune.
constexpr int kAngleGlyphObjects[] = {18, 27, 39, 35};

// One entry of the colour chooser: the text shown and the colour kept as the item's data.
struct NamedColor {
  const char* name;
  platform::TColor color;
};
constexpr NamedColor kColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
};

using pendrel::NewNamedLabel;

QFont GlyphFont(int size = 10) {
  return QFont(platform::kGlyphFontName, size);
}

void SetTextColor(QToolButton* button, platform::TColor color) {
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, platform::ToQColor(color));
  button->setPalette(palette);
}

// The scale list draws its entries itself: each rectangle filled, the
// scale caption for the window's multiplier and harmonic written one pixel
// in from the left in the glyph font.
class TScaleItemDelegate : public QStyledItemDelegate {
 public:
  // The spin boxes are borrowed, not owned, and have to live as long as the delegate paints. Their
  // values are read at each paint, so an open list follows the current multiplier and harmonic
  // without being refilled.
  TScaleItemDelegate(QObject* parent, const QSpinBox* multiplier, const QSpinBox* harmonic)
      : QStyledItemDelegate(parent), multiplier_(multiplier), harmonic_(harmonic) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    painter->setFont(GlyphFont());
    painter->setPen(selected ? option.palette.highlightedText().color()
                             : option.palette.text().color());
    // The row number is the scale index itself; the item's stored text is not used here.
    const std::string text =
        pendrel::PlLineScaleCaption(index.row(), multiplier_->value(), harmonic_->value());
    const QFont font = GlyphFont();
    const QSizeF size = platform::GlyphTextSize(font, text);
    // The text is centred vertically: in a row 20 pixels high, a text 14 high starts 3 pixels
    // below the top.
    platform::DrawGlyphText(*painter, font,
                            QPointF(option.rect.left() + 1,
                                    option.rect.top() + (option.rect.height() - size.height()) / 2),
                            text);
  }

 private:
  const QSpinBox* multiplier_;
  const QSpinBox* harmonic_;
};

}  // namespace

// Each page builder gives its controls their starting values before it connects their signals. No
// handler therefore runs during construction, which matters because LineFromControls reads
// controls from several groups and pages, some of them not yet made.
TMM_Pl_Lines::TMM_Pl_Lines(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("MM_Pl_Lines");
  setWindowTitle("Planetary Lines");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(kClientWidth, kClientHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->setTabPosition(QTabWidget::West);
  layout->addWidget(PageControl1);
  PageControl1->addTab(BuildLinesPage(), "Lines");
  auto* optimize = new QWidget(PageControl1);
  optimize->setObjectName("TabSheet2");
  PageControl1->addTab(optimize, "Optimize");
  PageControl1->addTab(BuildOptionsPage(), "Options");
  PageControl1->addTab(BuildShiftPage(), "Shift");
  ShowSign();
  ShowMidpoint();
}

TMM_Pl_Lines::~TMM_Pl_Lines() {
  // The base's destructor repaints the chart: nothing is drawn from here on.
  busy_ = true;
  // The lines are released here, while the rest of the window still exists and busy_ already keeps
  // DrawProjection from using them.
  Preview.reset();
  Box.clear();
}

QWidget* TMM_Pl_Lines::BuildLinesPage() {
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheet1");
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  // The line group has to come first: the scale group's delegate and captions read SpinEdit3,
  // which is made here.
  column->addWidget(BuildLineGroup(page));
  auto* row = new QHBoxLayout;
  row->addWidget(BuildScaleGroup(page));
  row->addWidget(BuildViewGroup(page));
  column->addLayout(row);
  column->addWidget(BuildBoxGroup(page), 1);
  return page;
}

QGroupBox* TMM_Pl_Lines::BuildLineGroup(QWidget* page) {
  auto* group = new QGroupBox("Planetary Line", page);
  group->setObjectName("GroupBox1");
  auto* grid = new QGridLayout(group);
  grid->setSpacing(2);
  SpeedButton4 = pendrel::NewSpeedButton(group, "SpeedButton4", "+");
  SpeedButton4->setCheckable(true);
  SpeedButton4->setChecked(true);
  ComboBox7 = pendrel::NewNamedCombo(group, "ComboBox7", {"Nat", "Trs"});
  ComboBox7->setCurrentIndex(1);
  ComboBox2 = pendrel::NewNamedCombo(group, "ComboBox2", {});
  ComboBox2->setFont(GlyphFont());
  SpeedButton7 = pendrel::NewSpeedButton(group, "SpeedButton7", "-");
  SpeedButton7->setCheckable(true);
  ComboBox8 = pendrel::NewNamedCombo(group, "ComboBox8", {"Nat", "Trs"});
  ComboBox8->setCurrentIndex(1);
  ComboBox1 = pendrel::NewNamedCombo(group, "ComboBox1", {});
  ComboBox1->setFont(GlyphFont());
  SpeedButton8 = pendrel::NewSpeedButton(group, "SpeedButton8", "...");
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  const char* planets[] = {"Sun",     "Moon",   "Mercury", "Venus",   "Mars",
                           "Jupiter", "Saturn", "Uranus",  "Neptune", "Pluto"};
  // The tag is used directly as an index into the object choosers. This works because
  // FillObjectChoosers puts the bodies 0 to 9 first, in this same order.
  for (int tag = 0; tag < 10; ++tag) {
    QAction* item = PopupMenu1->addAction(planets[tag]);
    item->setObjectName(QString(planets[tag]) + "1");
    item->setData(tag);
    connect(item, &QAction::triggered, this, [this, tag] {
      // Each chooser that really changes already rebuilds the preview through ChoiceChanged; the
      // call after this one covers the case where both stood on this planet before.
      SetBothObjects(tag);
      UpdatePreview();
    });
  }
  ComboBox3 = pendrel::NewNamedCombo(group, "ComboBox3", {"Geo", "Helio"});
  Label8 = NewNamedLabel(group, "Label8", "Anchor");
  ListBox1 = new QListWidget(group);
  ListBox1->setObjectName("ListBox1");
  ComboBox10 = pendrel::NewNamedCombo(group, "ComboBox10", {"O", "H", "L", "C"});
  // The anchor takes part in no computation: it is carried, not offered.
  for (QWidget* hidden : std::initializer_list<QWidget*>{Label8, ListBox1, ComboBox10})
    hidden->hide();
  auto* multiply = NewNamedLabel(group, "Label3", "Multiply");
  SpinEdit3 = pendrel::NamedSpin(group, "SpinEdit3", 1, 10000, 1);

  grid->addWidget(SpeedButton4, 0, 0);
  grid->addWidget(ComboBox7, 0, 1);
  grid->addWidget(ComboBox2, 0, 2);
  grid->addWidget(SpeedButton7, 0, 3);
  grid->addWidget(ComboBox8, 0, 4);
  grid->addWidget(ComboBox1, 0, 5);
  grid->addWidget(SpeedButton8, 0, 6);
  grid->addWidget(ComboBox3, 1, 0, 1, 3);
  grid->addWidget(multiply, 1, 3, 1, 2);
  grid->addWidget(SpinEdit3, 1, 5, 1, 2);
  grid->addWidget(Label8, 2, 0);
  grid->addWidget(ListBox1, 2, 1, 1, 3);
  grid->addWidget(ComboBox10, 2, 4);

  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
  for (QComboBox* box : {ComboBox7, ComboBox2, ComboBox8, ComboBox1, ComboBox3, ComboBox10})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { ChoiceChanged(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ChoiceChanged(); });
  // The multiplier enters both the line and the scale captions, so both are refreshed.
  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] {
    UpdatePreview();
    RepaintScaleList();
  });
  return group;
}

QGroupBox* TMM_Pl_Lines::BuildScaleGroup(QWidget* page) {
  auto* group = new QGroupBox("Scale", page);
  group->setObjectName("GroupBox2");
  auto* grid = new QGridLayout(group);
  grid->setSpacing(2);
  SpinEdit1 = pendrel::NamedSpin(group, "SpinEdit1", 1, 1000, 1);
  ComboBox4 = pendrel::NewNamedCombo(group, "ComboBox4", {});
  ComboBox4->setFont(platform::GlyphControlFont(GlyphFont()));
  // The harmonic and multiplier boxes must exist by now, as the delegate keeps their pointers. The
  // combo box is given as the delegate's parent, since setItemDelegate does not take ownership.
  ComboBox4->setItemDelegate(new TScaleItemDelegate(ComboBox4, SpinEdit3, SpinEdit1));
  // The entries start empty and only fix the number of rows; RepaintScaleList writes their
  // captions below.
  for (int i = 0; i < pendrel::kPlLineScaleCount; ++i) ComboBox4->addItem(QString());
  ComboBox4->setCurrentIndex(6);
  RepaintScaleList();
  grid->addWidget(NewNamedLabel(group, "Label1", "H"), 0, 0);
  grid->addWidget(SpinEdit1, 0, 1);
  grid->addWidget(ComboBox4, 1, 0, 1, 2);
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { ChoiceChanged(); });
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { ChoiceChanged(); });
  return group;
}

QGroupBox* TMM_Pl_Lines::BuildViewGroup(QWidget* page) {
  auto* group = new QGroupBox("View", page);
  group->setObjectName("GroupBox3");
  auto* grid = new QGridLayout(group);
  grid->setSpacing(2);
  CheckBox1 = pendrel::NewNamedCheck(group, "CheckBox1", "Preview");
  CheckBox1->setChecked(true);
  CheckBox2 = pendrel::NewNamedCheck(group, "CheckBox2", "Mirror");
  ColorBox1 = new QComboBox(group);
  ColorBox1->setObjectName("ColorBox1");
  for (const NamedColor& c : kColors) {
    QPixmap swatch(12, 12);
    swatch.fill(platform::ToQColor(c.color));
    // The colour travels as item data, so ChosenColor and SetChosenColor work by value and do not
    // depend on the names or the order of the entries.
    ColorBox1->addItem(QIcon(swatch), c.name, QVariant::fromValue<uint>(c.color));
  }
  ColorBox1->setCurrentIndex(ColorBox1->findText("Red"));
  SpinEdit2 = pendrel::NamedSpin(group, "SpinEdit2", 1, 10, 1);
  BitBtn1 = pendrel::NewNamedButton(group, "BitBtn1", "Add");
  BitBtn1->setToolTip("Add planetary line to the box");
  grid->addWidget(CheckBox1, 0, 0);
  grid->addWidget(CheckBox2, 0, 1);
  grid->addWidget(ColorBox1, 1, 0);
  grid->addWidget(SpinEdit2, 1, 1);
  grid->addWidget(BitBtn1, 2, 0, 1, 2);
  // Switching the preview off needs just a repaint: the line stays built in Preview and
  // DrawProjection skips it. The signal clicked comes from the user's action, so restoring the box
  // from a settings file does not pass through here.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { RepaintChart(); });
  // Mirroring is part of the line's record, so unlike the preview switch it needs a newly built
  // line.
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { UpdatePreview(); });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { UpdatePreview(); });
  connect(ColorBox1, &QComboBox::currentIndexChanged, this, [this] { ColorBox1Change(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  return group;
}

QGroupBox* TMM_Pl_Lines::BuildBoxGroup(QWidget* page) {
  auto* group = new QGroupBox("Planetary Lines Box", page);
  group->setObjectName("GroupBox4");
  auto* grid = new QGridLayout(group);
  grid->setSpacing(2);
  const auto tool = [group](const char* name, const char* text, const char* hint) {
    QToolButton* b = pendrel::NewSpeedButton(group, name, text);
    b->setToolTip(hint);
    return b;
  };
  SpeedButton1 = tool("SpeedButton1", "Open", "Open planetary lines box file");
  SpeedButton2 = tool("SpeedButton2", "Save", "Save planetary lines box file");
  SpeedButton3 = tool("SpeedButton3", "Del", "Delete planetary line");
  SpeedButton5 = tool("SpeedButton5", "Clr", "Clear");
  SpeedButton6 = tool("SpeedButton6", "Opt", "Planetary line options");
  BitBtn2 = tool("BitBtn2", "Def", "Use these settings as defailt");
  CheckListBox1 = new TCheckListBox(group);
  CheckListBox1->setObjectName("CheckListBox1");
  CheckListBox1->setFont(GlyphFont());
  InfoShape = new TShape(group);
  InfoShape->setObjectName("InfoShape");
  InfoShape->SetShapeKind(TShape::Kind::RoundSquare);
  InfoShape->setFixedSize(14, 14);
  Panel2 = NewNamedLabel(group, "Panel2", "");
  auto* buttons = new QHBoxLayout;
  for (QToolButton* b :
       {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton5, SpeedButton6, BitBtn2})
    buttons->addWidget(b);
  buttons->addStretch(1);
  grid->addLayout(buttons, 0, 0, 1, 2);
  grid->addWidget(CheckListBox1, 1, 0, 1, 2);
  grid->addWidget(InfoShape, 2, 0);
  grid->addWidget(Panel2, 2, 1);
  grid->setRowStretch(1, 1);

  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
  connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, [this] { SpeedButton6Click(); });
  connect(BitBtn2, &QToolButton::clicked, this, [this] { BitBtn2Click(); });
  // Copies a changed check mark to the line in the same row. The signal also comes while
  // FillBoxList adds and checks items, hence the test of busy_; the range test covers a row that
  // has no line in Box.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (busy_ || item == nullptr) return;
    const int row = CheckListBox1->row(item);
    if (row < 0 || row >= static_cast<int>(Box.size())) return;
    Box[static_cast<std::size_t>(row)]->visible = CheckListBox1->Checked(row);
    RepaintChart();
  });
  return group;
}

QWidget* TMM_Pl_Lines::BuildOptionsPage() {
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheet3");
  auto* grid = new QGridLayout(page);
  CheckBox3 = pendrel::NewNamedCheck(page, "CheckBox3", "Point harmonics");
  CheckBox4 = pendrel::NewNamedCheck(page, "CheckBox4", "Emphasize first harmonic");
  TrackBar1 = new QSlider(Qt::Horizontal, page);
  TrackBar1->setObjectName("TrackBar1");
  TrackBar1->setRange(0, 150);
  TrackBar1->setToolTip("Transparency");
  grid->addWidget(CheckBox3, 0, 0, 1, 2);
  grid->addWidget(CheckBox4, 1, 0, 1, 2);
  grid->addWidget(NewNamedLabel(page, "Label5", "Transparency"), 2, 0);
  grid->addWidget(TrackBar1, 2, 1);
  grid->setRowStretch(3, 1);
  connect(CheckBox3, &QCheckBox::clicked, this, [this] { RepaintChart(); });
  connect(CheckBox4, &QCheckBox::clicked, this, [this] { RepaintChart(); });
  connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
  return page;
}

QWidget* TMM_Pl_Lines::BuildShiftPage() {
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheet4");
  auto* grid = new QGridLayout(page);
  // Makes a shift field: a fixed-point number with five decimals, limited to plus or minus 1000000
  // and starting at 0.
  const auto number = [page](const char* name) {
    auto* input = new TNumInp(page);
    input->setObjectName(name);
    input->SetDatatype(TNumDataType::dtDouble);
    input->SetNumericType(TNumericType::ntFixed);
    input->SetDecimals(5);
    input->SetMin(-1000000);
    input->SetMax(1000000);
    input->SetValidate(true);
    input->SetValue(0);
    return input;
  };
  NumInp1 = number("NumInp1");
  NumInp2 = number("NumInp2");
  ComboBox5 = pendrel::NewNamedCombo(page, "ComboBox5", {"days", "bars", "hours", "minutes"});
  BitBtn3 = pendrel::NewNamedButton(page, "BitBtn3", "ok");
  grid->addWidget(NewNamedLabel(page, "Label6", "Vertical Shift= $"), 0, 0);
  grid->addWidget(NumInp1, 0, 1);
  grid->addWidget(NewNamedLabel(page, "Label7", "Horizontal Shift= "), 1, 0);
  grid->addWidget(NumInp2, 1, 1);
  grid->addWidget(ComboBox5, 1, 2);
  grid->addWidget(BitBtn3, 2, 1);
  grid->setRowStretch(3, 1);
  // Typing a shift or choosing its unit does not rebuild the preview by itself. The new values
  // take effect with this button, or with the next change of another control that calls
  // UpdatePreview, as LineFromControls reads the fields anew each time.
  connect(BitBtn3, &QPushButton::clicked, this, [this] { UpdatePreview(); });
  return page;
}

// ---- the line of the controls

const pendrel::TTime_Set* TMM_Pl_Lines::History() const {
  // Null until links with a bar table have been set, so callers test the result before using it.
  return Links().BarTable != nullptr ? &Links().BarTable->History() : nullptr;
}

bool TMM_Pl_Lines::Intraday() const {
  return History() != nullptr && History()->IsIntraday();
}

// The natal moment is taken from the first of the program's charts at the time of the call. A line
// built earlier was given the moment that was current then.
double TMM_Pl_Lines::CurrentNatalMoment() {
  return pendrel::ProgramCharts()[0].Moment;
}

// Turns the present state of the controls into a record without changing anything. The preview and
// the "Add" button both use it, so an added line has the same settings as the preview would get at
// that moment.
TPlLineRecord TMM_Pl_Lines::LineFromControls() const {
  TPlLineRecord r;
  r.sign = SpeedButton4->isChecked() ? 1 : -1;
  // The objects are positions in the choosers, not glyph codes: with a history within the day the
  // ascendant is stored as 10, although its glyph code is 18.
  r.object1 = ComboBox2->currentIndex();
  r.chart1 = ComboBox7->currentIndex();
  r.object2 = ComboBox1->currentIndex();
  r.chart2 = ComboBox8->currentIndex();
  r.coordinate = ComboBox3->currentIndex();
  // Row 0 is "No anchor" and row n stands for bar n, as the first show fills the list from bar 1
  // upwards.
  r.anchor = ListBox1->currentRow();
  r.anchorField = ComboBox10->currentIndex();
  r.harmonic = SpinEdit1->value();
  r.scaleIndex = ComboBox4->currentIndex();
  r.color = static_cast<std::int32_t>(ChosenColor());
  r.mirror = CheckBox2->isChecked();
  r.width = SpinEdit2->value();
  r.midpoint = SpeedButton7->isChecked();
  r.multiplier = SpinEdit3->value();
  r.verticalShift = NumInp1->Value();
  // The factor that turns the typed horizontal shift into days; it stays 1 for "days" and when no
  // unit is chosen.
  double unit = 1;
  switch (ComboBox5->currentIndex()) {
    case 1:
      // A bar's length is its TimeTick divided by DayInCenturies, which gives days; without a
      // history a bar counts as one day.
      unit = History() != nullptr ? History()->TimeTick / pendrel::DayInCenturies : 1;
      break;
    case 2:
      unit = 1.0 / 24;
      break;
    case 3:
      unit = 1.0 / 1440;
      break;
    default:
      break;
  }
  // The stored shift has the opposite sign to the typed one: 36 with "hours" gives 36 / 24 = 1.5
  // days and is stored as -1.5.
  r.horizontalShift = -(NumInp2->Value() * unit);
  return r;
}

// Replaces the preview by a new line made from the controls. Handlers may call it freely while
// controls are being filled, because it returns at once when busy_ is set.
void TMM_Pl_Lines::UpdatePreview() {
  if (busy_) return;
  // The old line goes first, so that without a history no outdated preview is left on the chart.
  Preview.reset();
  if (History() != nullptr)
    Preview = std::make_unique<TPlLine>(History(), CurrentNatalMoment(), LineFromControls());
  RepaintChart();
}

// Rebuilds the list from Box in the same order. Row i must stand for Box[i], since selecting,
// deleting and checking all use the row as an index, so each change of the number of lines has to
// be followed by this call.
void TMM_Pl_Lines::FillBoxList() {
  // The earlier value is put back at the end instead of false, so that a caller which had set
  // busy_ itself keeps its protection.
  const bool was_busy = busy_;
  busy_ = true;
  CheckListBox1->clear();
  for (std::size_t i = 0; i < Box.size(); ++i) {
    CheckListBox1->AddItem(pendrel::PlLineCaption(Box[i]->rec));
    CheckListBox1->SetChecked(static_cast<int>(i), Box[i]->visible);
  }
  busy_ = was_busy;
}

// Does not repaint the chart; the callers do that once they have finished changing the box.
void TMM_Pl_Lines::ClearBox() {
  Box.clear();
  FillBoxList();
}

// Computes the existing lines again in place, so their order, visibility and the selection in the
// list stay as they are.
void TMM_Pl_Lines::RecomputeAll() {
  if (Preview) Preview->Compute();
  for (const auto& line : Box) line->Compute();
  RepaintChart();
}

void TMM_Pl_Lines::SetBothObjects(int code) {
  ComboBox2->setCurrentIndex(code);
  ComboBox1->setCurrentIndex(code);
}

// Fills both choosers alike: 10 entries normally, 14 for a history within the day. The selection
// is reset to the third entry, Mercury.
void TMM_Pl_Lines::FillObjectChoosers() {
  std::vector<int> objects = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  if (Intraday())
    objects.insert(objects.end(), std::begin(kAngleGlyphObjects), std::end(kAngleGlyphObjects));
  for (QComboBox* box : {ComboBox2, ComboBox1}) {
    // Clearing and adding would otherwise report index changes and build previews from a
    // half-filled list. The reset of the selection is silent too, so the caller has to update the
    // preview afterwards.
    const QSignalBlocker blocker(box);
    box->clear();
    for (int object : objects)
      box->addItem(platform::ToQt(pendrel::ObjectGlyphs()[static_cast<std::size_t>(object)]));
    box->setCurrentIndex(2);
  }
}

// Gives null when no row is selected. The pointer belongs to Box and is valid until that line is
// removed.
pendrel::TPlLine* TMM_Pl_Lines::SelectedLine() const {
  const int row = CheckListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(Box.size())) return nullptr;
  return Box[static_cast<std::size_t>(row)].get();
}

// ---- handlers

void TMM_Pl_Lines::ShowSign() {
  // Brings the button's text and colour in line with its state. Setting the state from code does
  // not emit clicked, so the constructor and LoadSettings call this themselves.
  const bool down = SpeedButton4->isChecked();
  SpeedButton4->setText(down ? "+" : "-");
  SetTextColor(SpeedButton4, down ? kRed : kBlue);
}

void TMM_Pl_Lines::ShowMidpoint() {
  // The pressed state means the midpoint of the two objects, shown as "/", and the released state
  // is shown as "-".
  const bool down = SpeedButton7->isChecked();
  SpeedButton7->setText(down ? "/" : "-");
  SetTextColor(SpeedButton7, down ? kRed : kBlue);
}

void TMM_Pl_Lines::SpeedButton4Click() {
  ShowSign();
  UpdatePreview();
}

void TMM_Pl_Lines::SpeedButton7Click() {
  ShowMidpoint();
  UpdatePreview();
}

void TMM_Pl_Lines::ChoiceChanged() {
  // The captions contain the harmonic, one of the choices that lead here, so they are written
  // again before the preview is built.
  RepaintScaleList();
  UpdatePreview();
}

void TMM_Pl_Lines::RepaintScaleList() {
  // The closed list shows the current entry's text; the open one is drawn
  // by its delegate from the same captions.
  for (int i = 0; i < ComboBox4->count(); ++i)
    ComboBox4->setItemText(i, platform::GlyphTextForControl(pendrel::PlLineScaleCaption(
                                  i, SpinEdit3->value(), SpinEdit1->value())));
  ComboBox4->update();
}

void TMM_Pl_Lines::RepaintChart() {
  // update() only schedules a paint, so several calls within one handler end in a single redraw.
  // Without a chart in the links nothing happens.
  if (QWidget* chart = Links().ChartPaintBox) chart->update();
}

platform::TColor TMM_Pl_Lines::ChosenColor() const {
  // With no entry selected the data is invalid and converts to 0, which is black.
  return ColorBox1->currentData().toUInt();
}

// Selects a colour by value. One that is not in the list is added at the end as "Custom" and found
// there the next time: 0x123456 becomes entry 16 after the named entries 0 to 15.
void TMM_Pl_Lines::SetChosenColor(platform::TColor color) {
  int index = ColorBox1->findData(QVariant::fromValue<uint>(color));
  if (index < 0) {
    QPixmap swatch(12, 12);
    swatch.fill(platform::ToQColor(color));
    ColorBox1->addItem(QIcon(swatch), "Custom", QVariant::fromValue<uint>(color));
    index = ColorBox1->count() - 1;
  }
  // This may fire ColorBox1Change, which rebuilds the preview; callers that are still setting up
  // other controls block the box's signals around the call.
  ColorBox1->setCurrentIndex(index);
}

void TMM_Pl_Lines::ColorBox1Change() {
  SetLineColor(ChosenColor());
  UpdatePreview();
}

void TMM_Pl_Lines::ShowLineColor(platform::TColor color) {
  // The shape also serves as a store: the first show takes its brush colour as the starting choice
  // of the colour box.
  InfoShape->SetBrushColor(color);
}

void TMM_Pl_Lines::TrackBar1Change() {
  AlphaBlendValue = pendrel::ValueToPixel(255, 150, 0, 150, TrackBar1->value());
  // The window's opacity runs from 0 to 1, so an alpha value of 255 means fully opaque.
  setWindowOpacity(AlphaBlendValue / 255.0);
}

void TMM_Pl_Lines::BitBtn1Click() {
  if (History() == nullptr) return;
  // The box gets a line of its own, not the preview object, so later changes of the controls leave
  // it as it was added.
  Box.push_back(std::make_unique<TPlLine>(History(), CurrentNatalMoment(), LineFromControls()));
  FillBoxList();
  RepaintChart();
}

void TMM_Pl_Lines::SpeedButton3Click() {
  const int row = CheckListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(Box.size())) return;
  Box.erase(Box.begin() + row);
  // The rows after the deleted one have moved up by one, so the list is built again to match the
  // indices of Box.
  FillBoxList();
  RepaintChart();
}

void TMM_Pl_Lines::SpeedButton5Click() {
  ClearBox();
  FillBoxList();
  RepaintChart();
}

// Also reached by a double click in the list. The editor is given the fields of the line's own
// record, and the chart is repainted without computing the line again.
void TMM_Pl_Lines::SpeedButton6Click() {
  TPlLine* line = SelectedLine();
  if (line == nullptr) return;
  pendrel::EditLineWidthColor(line->rec.color, line->rec.width);
  RepaintChart();
}

void TMM_Pl_Lines::SpeedButton1Click() {
  const std::optional<std::string> file = platform::OpenFileDialog(
      "Open planetary lines box file", pendrel::ProgramFilePath("Work"), kBoxFilter);
  // Cancelling the dialog returns before the present box is touched.
  if (!file) return;
  ClearBox();
  const pendrel::TSpecIniFile ini(*file);
  // Just the box comes from the file; the controls and the preview stay as they are.
  pendrel::LoadPlLines(Box, ini, History(), kLinesSection, kLinesKey, CurrentNatalMoment());
  FillBoxList();
  RepaintChart();
}

void TMM_Pl_Lines::SpeedButton2Click() {
  const std::optional<std::string> chosen = platform::SaveFileDialog(
      "Save planetary lines box file", pendrel::ProgramFilePath("Work"), kBoxFilter);
  if (!chosen) return;
  // The extension is forced whatever the user typed: "mars" and "mars.txt" both become
  // "mars.pl_lines".
  const std::string file = std::filesystem::path(*chosen).replace_extension(kBoxExtension).string();
  pendrel::TSpecIniFile ini(file);
  // The box file holds the box alone, whatever the file held before.
  ini.EraseAllSections();
  pendrel::SavePlLines(Box, ini, kLinesSection, kLinesKey);
  if (!ini.UpdateFile()) {
    // The old file stays as it was.
    platform::ShowMessage("The planetary lines box could not be written to " + file);
  }
}

void TMM_Pl_Lines::BitBtn2Click() {
  // Writes the same file that the first show reads. The box is part of the settings, so its
  // present lines are stored with the defaults as well.
  SaveSettings(pendrel::PlLinesDefaultSettingsFile());
}

// ---- the model-window protocol

void TMM_Pl_Lines::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  // The links have to be in place before the window is shown, because the first show asks the
  // history for its kind and its bars.
  SetLinks(hand_over.Links);
}

void TMM_Pl_Lines::CreateServePanel() {
  TPredictorForm::CreateServePanel();
  // The base may leave no panel, so the pointer is tested before its button is released and
  // hidden.
  if (TServePanel* panel = ServePanel()) {
    panel->SeparatePanelButton->setChecked(false);
    panel->SeparatePanelButton->hide();
  }
}

bool TMM_Pl_Lines::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  // The chart's data has changed, so the lines are computed again before the repaint. Other
  // messages go on to the base class.
  if (message == kChartRecomputedMessage) {
    RecomputeAll();
    return true;
  }
  return TPredictorForm::UserMessage(message, arg1, arg2);
}

// The set-up runs once. Later shows return early, so hiding and showing the window again keeps the
// user's choices.
void TMM_Pl_Lines::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  if (shown_once_) return;
  shown_once_ = true;
  // Stays set until the choosers have valid selections. The blockers below silence single
  // controls, while this flag also stops UpdatePreview and DrawProjection as a whole.
  busy_ = true;
  {
    const QSignalBlocker blocker(ColorBox1);
    SetChosenColor(InfoShape->BrushColor());
  }
  FillObjectChoosers();
  {
    const QSignalBlocker blocker(ComboBox3);
    ComboBox3->setCurrentIndex(0);
  }
  {
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
    ListBox1->addItem("No anchor");
    if (const pendrel::TTime_Set* history = History()) {
      // Bars are numbered from 1, and with "No anchor" in row 0 each bar's row equals its number.
      for (std::int32_t i = 1; i <= history->BarCount(); ++i) {
        std::string text;
        history->TimeToText(1, true, history->Bar(i)->Moment, true, false, false, text);
        ListBox1->addItem(platform::ToQt(text));
      }
    }
    ListBox1->setCurrentRow(0);
  }
  {
    const QSignalBlocker blocker(ComboBox10);
    ComboBox10->setCurrentIndex(0);
  }
  busy_ = false;
  const std::string defaults = pendrel::PlLinesDefaultSettingsFile();
  // The default file is used just when the window was not opened with settings of its own and the
  // file exists, whatever the case of its name. Both branches end in UpdatePreview, so the preview
  // is built either way.
  if (!opened_with_settings_ && !platform::FindFileIgnoringCase(defaults).empty())
    LoadSettings(defaults);
  else
    UpdatePreview();
}

void TMM_Pl_Lines::closeEvent(QCloseEvent* event) {
  // Set before the base class handles the close, so that a repaint during closing draws no lines.
  busy_ = true;
  TPredictorForm::closeEvent(event);
}

void TMM_Pl_Lines::DrawProjection(platform::TCanvas& canvas, const pendrel::TRect& rect,
                                  const pendrel::TRect&, bool, bool bar_view) {
  // A paint can arrive while the controls are being filled or the window is closing, when the
  // lines must not be drawn.
  if (busy_ || Tag == kModelWindowClosingTag) return;
  const TModelWindowLinks& links = Links();
  // The links point at the chart's view limits, which are read afresh at each drawing so that the
  // lines follow scrolling and zooming. If one of the pointers is missing, nothing is drawn.
  if (links.ViewFirstIndex == nullptr || links.ViewLastIndex == nullptr ||
      links.ViewFirstMoment == nullptr || links.ViewLastMoment == nullptr ||
      links.ViewPriceLow == nullptr || links.ViewPriceHigh == nullptr)
    return;
  const std::int32_t first = *links.ViewFirstIndex;
  const std::int32_t last = *links.ViewLastIndex;
  // The preview and the box lines share the view and the options of the "Options" page; they
  // differ in what becomes of the status text.
  const auto draw = [&](const TPlLine& line, std::string& status) {
    line.Draw(canvas, rect, status, CheckBox4->isChecked(), CheckBox3->isChecked(),
              bar_view ? 1 : 0, first, last, *links.ViewFirstMoment, *links.ViewLastMoment,
              *links.ViewPriceLow, *links.ViewPriceHigh);
  };
  if (CheckBox1->isChecked() && Preview) {
    // Draw gets the text left by the previous drawing and may change it; the result is kept for
    // the next time and shown under the box.
    std::string status = preview_status_;
    draw(*Preview, status);
    preview_status_ = status;
    Panel2->setText(platform::ToQt("Status: " + status));
  }
  for (const auto& line : Box) {
    if (!line->visible) continue;
    // A box line's status goes into a temporary string and is dropped, so the label keeps
    // describing the preview.
    std::string status;
    draw(*line, status);
  }
}

// ---- settings

std::vector<QObject*> TMM_Pl_Lines::StoredControls() const {
  // Reading and writing both use this list, so a control added here is saved and restored without
  // further code. The sign, the colour and the midpoint button are stored separately as A1, A2 and
  // A3; the shift fields and the transparency are not in the list.
  return {ComboBox7, ComboBox2, ComboBox8, ComboBox1, ComboBox3, ListBox1,  ComboBox10, ComboBox4,
          SpinEdit1, CheckBox1, CheckBox2, SpinEdit2, CheckBox3, SpinEdit3, CheckBox4};
}

void TMM_Pl_Lines::LoadSettings(const std::string& file) {
  pendrel::TSpecIniFile ini(file);
  // The controls' signals are not blocked here, so a preview may be built from half-read values on
  // the way; the UpdatePreview at the end replaces it with one made from the full set.
  ini.ReadControls(kControls, StoredControls());
  SpeedButton4->setChecked(ini.ReadBool(kOptions, "A1", true));
  ShowSign();
  {
    const QSignalBlocker blocker(ColorBox1);
    // Without a stored colour the value is 255, that is 0x0000FF, red.
    SetChosenColor(static_cast<platform::TColor>(ini.ReadInteger(kOptions, "A2", 255)));
  }
  // The colour box was silenced above, so the line colour that ColorBox1Change would have set is
  // set here.
  SetLineColor(ChosenColor());
  SpeedButton7->setChecked(ini.ReadBool(kOptions, "A3", false));
  ShowMidpoint();
  pendrel::LoadPlLines(Box, ini, History(), kLinesSection, kLinesKey, CurrentNatalMoment());
  FillBoxList();
  RepaintScaleList();
  UpdatePreview();
}

// The form with two arguments ignores the second and reads the file as the form above does.
void TMM_Pl_Lines::LoadSettings(const std::string& file_name, const std::string&) {
  LoadSettings(file_name);
}

bool TMM_Pl_Lines::SaveSettings(const std::string& file) {
  std::error_code error;
  // The folder is made first, since it may not exist yet. The error code keeps a failure from
  // throwing; whether the file could be written is told by the result of UpdateFile.
  std::filesystem::create_directories(
      std::filesystem::path(platform::NativePath(file)).parent_path(), error);
  pendrel::TSpecIniFile ini(file);
  ini.WriteControls(kControls, StoredControls());
  ini.WriteBool(kOptions, "A1", SpeedButton4->isChecked());
  ini.WriteInteger(kOptions, "A2", static_cast<std::int32_t>(ChosenColor()));
  ini.WriteBool(kOptions, "A3", SpeedButton7->isChecked());
  // Unlike the saving of a box file, no section is erased beforehand.
  pendrel::SavePlLines(Box, ini, kLinesSection, kLinesKey);
  return ini.UpdateFile();
}

bool TMM_Pl_Lines::SaveSettings(const std::string& file_name, const std::string&) {
  return SaveSettings(file_name);
}

namespace pendrel {

std::string PlLinesDefaultSettingsFile() {
  // The file name is joined on directly, so the folder path has to end with a separator.
  return ProgramFilePath("Ini") + "PL_Def.ini";
}

void RegisterPlLinesWindow() {
  // The registry gets a function that makes the window on request. The new window has no links yet
  // and receives them through TakeHandOver.
  RegisterWindowClass(kPlLinesWindowClassName,
                      [](QWidget* parent) { return new TMM_Pl_Lines(parent); });
}

}  // namespace pendrel
