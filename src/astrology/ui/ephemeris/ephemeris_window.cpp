/*
 * Builds and runs a window with three pages, a table, a vertical diagram and a horizontal one,
 * which all draw on the one computation held in Ephemeris. Controls that alter its input clear
 * Ephemeris.Computed; BitBtn3Click then runs ComputeEphemeris, refills the partner boxes and the
 * table, and repaints. The paint handlers leave their layouts in VerticalDrawing and
 * HorizontalDrawing, and the mouse handlers read those back to turn pixels into moments, so a
 * diagram has to be painted before its pointer read-out works. The widgets are made in the
 * constructor, but the starting values are set by FormShow at the first show. A timer polls the
 * state to enable buttons and to notice a changed diagram size.
 */
#include "astrology/ui/ephemeris/ephemeris_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/techniques/technique.h"
#include "astro_events/ui/object_set_dialog.h"
#include "astro_kernel/time/date_time_text.h"
#include "astrology/ephemeris/ephemeris_table.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/files/program_files.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/glyph_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/help_viewer.h"
#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/table_output.h"
#include "foundation/ui/text_printing.h"
#include "foundation/ui/window_services.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/spreadsheet.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/window_placement.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/ui/dialog_hooks.h"

namespace {

using pendrel::IsMissing;
using pendrel::kMissing;
using pendrel::Named;
using pendrel::TRect;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

// The key that RegisterEphemerisWindow passes along with the factory. It is separate from the
// widget's object name, "WW_EphemN".
constexpr char kClassName[] = "TWW_EphemN";
constexpr char kHorizontalOnlyH1[] = "You can use Horisontal diagrams for H1 harmonic only";
// The transit moment is edited in this program chart.
constexpr int kTransitChartRecord = 4;
// Shared by the grid's font, the cell delegate and the width measurement in FillEphemerisTable.
// The three must agree, or the measured columns would not fit the text that is drawn.
constexpr int kGridFontPixels = 15;

// Literals with Cyrillic letters or degree signs go through here, so their bytes are read as
// UTF-8.
QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// The label is made without a text. SetRussianCaptions later finds it by this object name and
// fills it, so a name changed here must be changed in that table too.
QLabel* Caption(QWidget* parent, const char* name) {
  return Named(new QLabel(parent), name);
}

QFont GlyphFont(int pixels) {
  QFont font(pendrel::platform::kGlyphFontName);
  font.setPixelSize(pixels);
  return font;
}

// The canvas counterpart of GlyphFont: the same face, with the pixel count passed as a negative
// size, so 15 becomes -15.
pendrel::platform::TFontSpec GlyphSpec(int pixels) {
  pendrel::platform::TFontSpec glyph_font;
  glyph_font.name = pendrel::platform::kGlyphFontName;
  glyph_font.size = -pixels;
  return glyph_font;
}

// The table's cells: " " and the text cut to 32 characters in the glyph
// font; silver behind a retrograde mark, yellow when selected.
class TEphemerisCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Rows with a smaller index get the heading ground. FillEphemerisTable sets this anew from each
  // table it builds; column 0 counts as heading whatever the value.
  int fixed_rows = 1;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    std::string text = " " + FromQt(index.data().toString());
    // The limit includes the space put in front, so at most 31 bytes of the cell's own text are
    // drawn.
    if (text.size() > 32) text.resize(32);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool fixed = index.column() == 0 || index.row() < fixed_rows;
    pendrel::platform::TCanvas canvas(*painter);
    // The order of the tests is the order of precedence: selection hides the heading grey, and the
    // heading grey hides the retrograde silver. A '#' in column 0 therefore stays grey. The mark
    // is looked for in the text after it was cut.
    canvas.brush.color = selected                              ? pendrel::platform::clYellow
                         : fixed                               ? 0xE0E0E0
                         : text.find('#') != std::string::npos ? pendrel::platform::clSilver
                                                               : pendrel::platform::clWhite;
    canvas.FillRect(option.rect);
    canvas.font = GlyphSpec(kGridFontPixels);
    canvas.TextOut(option.rect.left() + 1, option.rect.top(), text);
  }
};

// A bare surface for the status line. The text and the font belong to the window, so painting is
// handed back to its PaintStatusLine.
class TStatusBox : public QWidget {
 public:
  TStatusBox(TWW_EphemN* window, QWidget* parent) : QWidget(parent), window_(window) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (window_) window_->PaintStatusLine(*this);
  }

 private:
  // Reads as null once the window is destroyed, and paintEvent then draws nothing.
  QPointer<TWW_EphemN> window_;
};

}  // namespace

// The floating list beside the horizontal diagram. FormShow creates it, and PaintBox4MouseMove
// shows it and fills it with the events under the pointer.
TWW_Hint::TWW_Hint(QWidget* parent) : TQoraFontForm(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("WW_Hint");
  setWindowTitle("Info");
  resize(220, 140);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  ListBox1->setFont(GlyphFont(12));
  layout->addWidget(ListBox1);
}

// Makes and wires the widgets only. The Build methods fill the member pointers that the handlers
// use without a null test, so all three pages must be built before any handler can run.
TWW_EphemN::TWW_EphemN(QWidget* parent)
    : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                               Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName("WW_EphemN");
  setWindowTitle("Ephemeris");
  resize(900, 600);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  auto* top = new QHBoxLayout;
  Panel12 = Named(new QLabel(this), "Panel12");
  Panel12->setMinimumWidth(260);
  Panel10 = Named(new QWidget(this), "Panel10");
  auto* zoom = new QHBoxLayout(Panel10);
  zoom->setContentsMargins(0, 0, 0, 0);
  // Pairs the address of each member pointer with its object name, so that one loop can create the
  // button and store it.
  const std::pair<QPushButton**, const char*> zoom_buttons[] = {
      {&SpeedButton2, "SpeedButton2"},   {&SpeedButton3, "SpeedButton3"},
      {&SpeedButton4, "SpeedButton4"},   {&SpeedButton12, "SpeedButton12"},
      {&SpeedButton13, "SpeedButton13"},
  };
  // Texts and hints run parallel to zoom_buttons. Index 3, for example, is SpeedButton12 with ">>"
  // and "Later", which is wired below to Zoom::Later; reordering one array means reordering all
  // three.
  const char* const zoom_texts[] = {"|<>|", "<->", ">-<", ">>", "<<"};
  const char* const zoom_hints[] = {"All rows", "Wider", "Narrower", "Later", "Earlier"};
  for (std::size_t i = 0; i < std::size(zoom_buttons); ++i) {
    *zoom_buttons[i].first = Named(new QPushButton(zoom_texts[i], Panel10), zoom_buttons[i].second);
    (*zoom_buttons[i].first)->setToolTip(zoom_hints[i]);
    zoom->addWidget(*zoom_buttons[i].first);
  }
  // Zooming belongs to the horizontal diagram; PageChanged shows the panel for page index 2 and
  // hides it for the others.
  Panel10->hide();
  top->addWidget(Panel12, 1);
  top->addWidget(Panel10);
  layout->addLayout(top);
  TabbedNotebook1 = Named(new QTabWidget(this), "TabbedNotebook1");
  layout->addWidget(TabbedNotebook1);
  // Made without a parent; addTab below hands them over to the tab widget.
  auto* table = new QWidget;
  auto* vertical = new QWidget;
  auto* horizontal = new QWidget;
  TabbedNotebook1->addTab(table, "Table");
  TabbedNotebook1->addTab(vertical, "Vertical Diagram");
  TabbedNotebook1->addTab(horizontal, "Horizontal Diagram");
  BuildTablePage(table);
  BuildVerticalPage(vertical);
  BuildHorizontalPage(horizontal);
  // Connected after the tabs are added, because adding the first tab already emits currentChanged.
  // PageChanged would then read CheckBox2 and SpinEdit3 before BuildTablePage had made them.
  connect(TabbedNotebook1, &QTabWidget::currentChanged, this, [this](int i) { PageChanged(i); });
  using Zoom = pendrel::EphemerisZoomButton;
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { ZoomClick(Zoom::Whole); });
  connect(SpeedButton3, &QPushButton::clicked, this, [this] { ZoomClick(Zoom::Wider); });
  connect(SpeedButton4, &QPushButton::clicked, this, [this] { ZoomClick(Zoom::Narrower); });
  connect(SpeedButton12, &QPushButton::clicked, this, [this] { ZoomClick(Zoom::Later); });
  connect(SpeedButton13, &QPushButton::clicked, this, [this] { ZoomClick(Zoom::Earlier); });
  Timer1 = new QTimer(this);
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  // The first tick needs the event loop, so it cannot arrive before the constructor has finished.
  Timer1->start();
  // FormCreate.
  ShowNatalRow = false;
  // An empty list rather than a null pointer, so code that asks for Techniques->Count() works even
  // if no list is handed over.
  Techniques = std::make_shared<pendrel::TScanList>();
}

TWW_EphemN::~TWW_EphemN() = default;

// The position of an item in ComboBox1, ComboBox2 and ComboBox3 is what the window passes on as
// step, coordinate and format. The items therefore have to keep the order of the lists they are
// filled from.
void TWW_EphemN::BuildTablePage(QWidget* page) {
  auto* grid = new QGridLayout;
  BitBtn2 = Named(new QPushButton("TMin", page), "BitBtn2");
  SpinEdit5 = Named(new QSpinBox(page), "SpinEdit5");
  SpinEdit5->setRange(pendrel::kEphemerisMinLines, pendrel::kEphemerisMaxLines);
  SpinEdit5->setSingleStep(50);
  SpinEdit5->setValue(pendrel::kEphemerisDefaultLines);
  ComboBox1 = Named(new QComboBox(page), "ComboBox1");
  for (const auto& step : pendrel::EphemerisSteps()) ComboBox1->addItem(step.Caption);
  BitBtn3 = Named(new QPushButton("Calculate", page), "BitBtn3");
  Panel11 = Named(new QWidget(page), "Panel11");
  auto* progress = new QHBoxLayout(Panel11);
  progress->setContentsMargins(0, 0, 0, 0);
  Gauge10 = Named(new QProgressBar(Panel11), "Gauge10");
  Gauge10->setRange(0, 100);
  BitBtn6 = Named(new QPushButton("Break", Panel11), "BitBtn6");
  progress->addWidget(Gauge10, 1);
  progress->addWidget(BitBtn6);
  Panel11->hide();
  BitBtn1 = Named(new QPushButton(page), "BitBtn1");
  BitBtn7 = Named(new QPushButton(page), "BitBtn7");
  ComboBox2 = Named(new QComboBox(page), "ComboBox2");
  for (const auto& c : pendrel::EphemerisCoordinates()) ComboBox2->addItem(U(c.Caption));
  ComboBox8 = Named(new QComboBox(page), "ComboBox8");
  ComboBox3 = Named(new QComboBox(page), "ComboBox3");
  ComboBox3->setFont(GlyphFont(13));
  for (int f = 0; f < pendrel::kEphemerisFormatCount; ++f)
    ComboBox3->addItem(ToQt(pendrel::EphemerisFormatItem(f)));
  SpinEdit3 = Named(new QSpinBox(page), "SpinEdit3");
  SpinEdit3->setRange(1, 100);
  CheckBox2 = Named(new QCheckBox("Path", page), "CheckBox2");
  CheckBox3 = Named(new QCheckBox("Angle to natal", page), "CheckBox3");
  CheckBox4 = Named(new QCheckBox("Point Rx", page), "CheckBox4");
  CheckBox4->setChecked(true);
  BitBtn5 = Named(new QPushButton("Text", page), "BitBtn5");
  BitBtn8 = Named(new QPushButton("HTML", page), "BitBtn8");
  BitBtn8->setToolTip("HTML Document");
  BitBtn9 = Named(new QPushButton("Excel", page), "BitBtn9");

  // Puts the caption in the given column and its control in the next one, so a labelled control
  // takes up two columns.
  const auto labelled = [&](int row, int column, const char* name, QWidget* control) {
    grid->addWidget(Caption(page, name), row, column);
    grid->addWidget(control, row, column + 1);
  };
  grid->addWidget(BitBtn2, 0, 0);
  labelled(0, 1, "Label5", SpinEdit5);
  labelled(0, 3, "Label6", ComboBox1);
  grid->addWidget(BitBtn3, 0, 5);
  // Shares the cell of BitBtn3. Only one of the two is shown at a time: BitBtn3Click swaps them
  // for the length of a run.
  grid->addWidget(Panel11, 0, 5);
  labelled(1, 1, "Label7", BitBtn1);
  labelled(1, 3, "Label8", BitBtn7);
  labelled(2, 1, "Label9", ComboBox2);
  labelled(2, 3, "Label10", ComboBox8);
  labelled(3, 1, "Label11", ComboBox3);
  labelled(3, 3, "Label12", SpinEdit3);
  grid->addWidget(CheckBox2, 4, 1);
  grid->addWidget(CheckBox3, 4, 2);
  grid->addWidget(CheckBox4, 4, 3);
  grid->addWidget(BitBtn5, 4, 4);
  grid->addWidget(BitBtn8, 4, 5);
  grid->addWidget(BitBtn9, 4, 6);
  if (auto* h = page->findChild<QLabel*>("Label12")) {
    QFont bold = h->font();
    bold.setBold(true);
    h->setFont(bold);
  }

  StringGrid1 = Named(new QTableWidget(page), "StringGrid1");
  StringGrid1->setFont(GlyphFont(kGridFontPixels));
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setDefaultSectionSize(96);
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // setItemDelegate does not take ownership; the grid deletes the delegate because it is also its
  // parent.
  StringGrid1->setItemDelegate(new TEphemerisCellDelegate(StringGrid1));
  // Stays hidden until FillEphemerisTable has something to show.
  StringGrid1->hide();
  PaintBox2A = Named(new TStatusBox(this, page), "PaintBox2A");
  PaintBox2A->setMinimumHeight(20);

  auto* column = new QVBoxLayout(page);
  column->addLayout(grid);
  column->addWidget(StringGrid1, 1);
  column->addStretch(0);
  column->addWidget(PaintBox2A);

  // Wired last, since filling the combo boxes above emits currentIndexChanged. InputChanged would
  // then call Repaint, which uses the paint boxes of pages that are not built yet.
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  // activated fires for the user's choice alone, while currentIndexChanged also fires for
  // setCurrentIndex. FormShow blocks the latter and calls UpdateTimeRange and UpdateStatusText
  // itself.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { UpdateStatusText(); });
  connect(SpinEdit5, &QSpinBox::valueChanged, this, [this] { ScrollBar1Change(); });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { InputChanged(); });
  connect(ComboBox8, &QComboBox::currentIndexChanged, this, [this] { InputChanged(); });
  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { InputChanged(); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { InputChanged(); });
  connect(ComboBox3, &QComboBox::activated, this, [this] { ComboBox3Click(); });
  connect(CheckBox4, &QCheckBox::clicked, this, [this] { ComboBox3Click(); });
  connect(CheckBox3, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
}

void TWW_EphemN::BuildVerticalPage(QWidget* page) {
  ScrollBox1 = Named(new QScrollArea(page), "ScrollBox1");
  PaintBox2 = Named(new pendrel::TFlickerFreePaintBox, "PaintBox2");
  PaintBox2->setCursor(Qt::CrossCursor);
  // Without tracking, Qt reports moves only while a button is held, and the read-out is meant to
  // follow the bare pointer.
  PaintBox2->setMouseTracking(true);
  // A press shows the point as a move over it does.
  PaintBox2->OnMouseDown = PaintBox2->OnMouseMove = [this](auto*, const auto& m) {
    PaintBox2MouseMove(m.X, m.Y, (m.Buttons & Qt::LeftButton) != 0);
  };
  PaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    PaintBox2Paint(canvas);
  };
  // Puts the cross-hair on top of the painted diagram, at the position MoveCursorLines keeps in
  // vertical_lines_. Despite its name, EraseCursorLines is the call that draws the lines here.
  PaintBox2->OnOverlay = [this](pendrel::TFlickerFreePaintBox*,
                                pendrel::platform::TCanvas& canvas) {
    pendrel::EraseCursorLines(vertical_lines_, canvas,
                              TRect{0, 0, PaintBox2->width(), PaintBox2->height()});
  };
  // The box was made without a parent; the scroll area becomes its owner here.
  ScrollBox1->setWidget(PaintBox2);
  ScrollBox1->setWidgetResizable(true);
  PaintBox3 = Named(new pendrel::TFlickerFreePaintBox(page), "PaintBox3");
  PaintBox3->setFixedHeight(24);
  PaintBox3->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    PaintBox3Paint(canvas);
  };
  SpinButton1 = Named(new QWidget(page), "SpinButton1");
  auto* spin = new QVBoxLayout(SpinButton1);
  spin->setContentsMargins(0, 0, 0, 0);
  spin->setSpacing(0);
  SpinButton1Up = Named(new QToolButton(SpinButton1), "SpinButton1Up");
  SpinButton1Up->setArrowType(Qt::UpArrow);
  SpinButton1Down = Named(new QToolButton(SpinButton1), "SpinButton1Down");
  SpinButton1Down->setArrowType(Qt::DownArrow);
  spin->addWidget(SpinButton1Up);
  spin->addWidget(SpinButton1Down);
  Panel5 = Named(new QLabel(page), "Panel5");
  Panel5->setFont(GlyphFont(13));
  Label4 = Named(new QLabel(page), "Label4");
  Label4->setFont(GlyphFont(13));
  SpinEdit1 = Named(new QSpinBox(page), "SpinEdit1");
  SpinEdit1->setRange(1, 10);
  SpinEdit1->setValue(2);
  SpinEdit4 = Named(new QSpinBox(page), "SpinEdit4");
  SpinEdit4->setRange(1, 10);
  SpinEdit4->setValue(1);
  CheckBox10 = Named(new QCheckBox("Stretch", page), "CheckBox10");
  CheckBox7 = Named(new QCheckBox("Planets", page), "CheckBox7");
  CheckBox8 = Named(new QCheckBox("Natal", page), "CheckBox8");
  CheckBox9 = Named(new QCheckBox("Verical Grids", page), "CheckBox9");
  CheckBox11 = Named(new QCheckBox("Horiz. Grids", page), "CheckBox11");
  for (QCheckBox* box : {CheckBox10, CheckBox7, CheckBox8, CheckBox9, CheckBox11})
    box->setChecked(true);
  auto* row = new QHBoxLayout;
  row->addWidget(Caption(page, "Label1"));
  row->addWidget(SpinEdit1);
  row->addWidget(Caption(page, "Label2"));
  row->addWidget(SpinEdit4);
  for (QCheckBox* box : {CheckBox10, CheckBox7, CheckBox8, CheckBox9, CheckBox11})
    row->addWidget(box);
  row->addStretch(1);
  auto* legend = new QHBoxLayout;
  legend->addWidget(PaintBox3, 1);
  legend->addWidget(SpinButton1);
  auto* column = new QVBoxLayout(page);
  column->addWidget(ScrollBox1, 1);
  column->addLayout(legend);
  column->addWidget(Panel5);
  column->addWidget(Label4);
  column->addLayout(row);
  // The ratio applies only while Stretch is off, and Stretch starts checked. setChecked does not
  // emit clicked, so the state that CheckBox7Click would set has to be set by hand.
  SpinEdit1->setEnabled(false);
  if (auto* label = page->findChild<QLabel*>("Label1")) label->setEnabled(false);

  connect(SpinButton1Up, &QToolButton::clicked, this, [this] { SpinButton1UpClick(); });
  connect(SpinButton1Down, &QToolButton::clicked, this, [this] { SpinButton1DownClick(); });
  // While Stretch is on, the scroll area dictates the size and a new ratio changes nothing.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] {
    if (!CheckBox10->isChecked()) FormResize();
  });
  connect(SpinEdit4, &QSpinBox::valueChanged, this, [this] { Repaint(); });
  for (QCheckBox* box : {CheckBox10, CheckBox7, CheckBox8, CheckBox9, CheckBox11})
    connect(box, &QCheckBox::clicked, this, [this] { CheckBox7Click(); });
}

void TWW_EphemN::BuildHorizontalPage(QWidget* page) {
  auto* top = new QHBoxLayout;
  ComboBox6 = Named(new QComboBox(page), "ComboBox6");
  ComboBox7 = Named(new QComboBox(page), "ComboBox7");
  for (QComboBox* box : {ComboBox6, ComboBox7}) box->setFont(GlyphFont(13));
  top->addWidget(Caption(page, "Label13"));
  top->addWidget(ComboBox6);
  top->addWidget(Caption(page, "Label14"));
  top->addWidget(ComboBox7);
  top->addStretch(1);
  auto* bottom = new QHBoxLayout;
  ComboBox5 = Named(new QComboBox(page), "ComboBox5");
  // The index is passed on as ModuleItem, not the text, so the order matters. The harmonics are
  // not consecutive: 7 and 11 are left out, so index 6 is 8H, or 360 / 8 = 45 degrees.
  for (const char* item :
       {"0 ° - 360 ° (1H)", "0 ° - 180 ° (2H)", "0 ° - 120 ° (3H)", "0 ° - 90 °  (4H)",
        "0 ° - 72 °  (5H)", "0 ° - 60 °  (6H)", "0 ° - 45 °  (8H)", "0 ° - 40 °  (9H)",
        "0 ° - 36 °  (10H)", "0 ° - 30 °  (12H)", ""})
    ComboBox5->addItem(U(item));
  SpinEdit2 = Named(new QSpinBox(page), "SpinEdit2");
  SpinEdit2->setRange(1, 10);
  NatTrsCheckBox = Named(new QCheckBox(page), "NatTrsCheckBox");
  NatTrsCheckBox->setChecked(true);
  TrsTrsCheckBox = Named(new QCheckBox(page), "TrsTrsCheckBox");
  CheckBox1 = Named(new QCheckBox(page), "CheckBox1");
  CheckBox6 = Named(new QCheckBox("Natal", page), "CheckBox6");
  CheckBox6->setChecked(true);
  CheckBox5 = Named(new QCheckBox("Price", page), "CheckBox5");
  CheckBox5->setChecked(true);
  ProgressBar1 = Named(new QProgressBar(page), "ProgressBar1");
  ProgressBar1->setRange(0, 100);
  // FindAspects shows the bar for the length of its search and hides it again.
  ProgressBar1->hide();
  ListBox1 = Named(new QListWidget(page), "ListBox1");
  ListBox1->setFont(GlyphFont(15));
  ListBox1->setMaximumWidth(260);
  SpeedButton5 = Named(new QPushButton("Picture", page), "SpeedButton5");
  PaintBox4 = Named(new pendrel::TFlickerFreePaintBox(page), "PaintBox4");
  PaintBox4->setCursor(Qt::CrossCursor);
  PaintBox4->setMouseTracking(true);
  PaintBox4->OnMouseDown = [this](auto*, const auto& m) { PaintBox4MouseDown(m.X, m.Y); };
  PaintBox4->OnMouseMove = [this](auto*, const auto& m) { PaintBox4MouseMove(m.X, m.Y); };
  PaintBox4->OnMouseUp = [this](auto*, const auto& m) { PaintBox4MouseUp(m.X, m.Y); };
  PaintBox4->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    PaintBox4Paint(canvas);
  };
  // Adds the dragged zoom rectangle to the cross-hair. Both lie over the diagram, so moving them
  // does not need the curves drawn again.
  PaintBox4->OnOverlay = [this](pendrel::TFlickerFreePaintBox*,
                                pendrel::platform::TCanvas& canvas) { PaintBox4Overlay(canvas); };
  bottom->addWidget(Caption(page, "Label15"));
  bottom->addWidget(ComboBox5);
  bottom->addWidget(Caption(page, "Label16"));
  bottom->addWidget(SpinEdit2);
  for (QWidget* w : std::initializer_list<QWidget*>{NatTrsCheckBox, TrsTrsCheckBox, CheckBox1,
                                                    CheckBox6, CheckBox5, ProgressBar1})
    bottom->addWidget(w);
  bottom->addStretch(1);
  bottom->addWidget(SpeedButton5);
  auto* middle = new QHBoxLayout;
  middle->addWidget(PaintBox4, 1);
  middle->addWidget(ListBox1);
  auto* column = new QVBoxLayout(page);
  column->addLayout(top);
  column->addLayout(middle, 1);
  column->addLayout(bottom);

  connect(ComboBox5, &QComboBox::activated, this, [this] { FindAspects(); });
  connect(ComboBox6, &QComboBox::activated, this, [this] { FindAspects(); });
  connect(ComboBox7, &QComboBox::activated, this, [this] { FindAspects(); });
  connect(NatTrsCheckBox, &QCheckBox::clicked, this, [this] { FindAspects(); });
  connect(TrsTrsCheckBox, &QCheckBox::clicked, this, [this] { FindAspects(); });
  for (QCheckBox* box : {CheckBox1, CheckBox5, CheckBox6})
    connect(box, &QCheckBox::clicked, this, [this] { Repaint(); });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { Repaint(); });
  connect(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
}

// Replaces the English texts given at construction and fills the labels made by Caption, which are
// blank until now. Controls not named here, such as "Stretch" or "Planets", keep their English
// text.
void TWW_EphemN::SetRussianCaptions() {
  setWindowTitle(U("Генератор Эфемерид"));
  TabbedNotebook1->setTabText(0, U("Эфемериды"));
  TabbedNotebook1->setTabText(1, U("Вертикальный График"));
  TabbedNotebook1->setTabText(2, U("Горизонтальный"));
  const std::pair<const char*, const char*> labels[] = {
      {"Label5", "Интерв."},
      {"Label6", "Шаг"},
      {"Label7", "Транзит"},
      {"Label8", "Натал"},
      {"Label9", "Зодиак"},
      {"Label10", "Техники"},
      {"Label11", "Формат"},
      {"Label12", "H"},
      {"Label1", "Пропорция Габаритов"},
      {"Label2", "Модуль"},
      {"Label13", "Транзитные средние точки к"},
      {"Label14", "Натальные средние точки к"},
      {"Label15", "Модуль"},
      {"Label16", "Толщина"},
  };
  // findChild searches the whole window, so the labels of all three pages are reached. A name
  // without a label is passed over silently.
  for (const auto& [name, text] : labels)
    if (auto* label = findChild<QLabel*>(name)) label->setText(U(text));
  BitBtn3->setText(U("Пересчет"));
  CheckBox2->setText(U("Путь"));
  CheckBox3->setText(U("Угол к наталу"));
  CheckBox4->setText("Point Rx");
  NatTrsCheckBox->setText(U("Натал/Транзит"));
  TrsTrsCheckBox->setText(U("Транзит/Транзит"));
  CheckBox1->setText(U("Показать аспекты"));
}

// Has to be called before the first show, as FormShow fills ComboBox8 from Techniques and takes
// the starting moment from MainTable. A null technique list keeps the empty one made in the
// constructor. MainTable may stay null; the diagrams then get no trading times and no price
// history.
void TWW_EphemN::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  if (hand_over.Techniques) Techniques = hand_over.Techniques;
  MainTable = hand_over.Links.BarTable;
}

void TWW_EphemN::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  // A window also gets show events when it is shown again. Running FormShow a second time would
  // reset the user's settings and create another hint window.
  if (shown_once_) return;
  shown_once_ = true;
  FormShow();
}

// Gives the computation and the controls their starting values. Signals are blocked where a
// handler would otherwise run on half-set data; nothing is computed until the user asks for it.
void TWW_EphemN::FormShow() {
  auto& e = Ephemeris;
  e.NatalChart = pendrel::ProgramCharts()[0];
  HintWindow = new TWW_Hint(this);
  HintWindow->setFont(font());
  ComboBox5->setCurrentIndex(0);
  e.CursorMoment = kMissing;
  e.TransitSet = pendrel::ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9, 30};
  e.NatalSet = pendrel::ObjectSet::Range(0, 9) | pendrel::ObjectSet{18, 27, 30};
  SetSetCaption(BitBtn7, e.NatalSet);
  e.LineCount = pendrel::kEphemerisDefaultLines;
  {
    // valueChanged would run ScrollBar1Change, and with it UpdateTimeRange, before
    // TransitBirthData is set below.
    const QSignalBlocker block(SpinEdit5);
    SpinEdit5->setRange(pendrel::kEphemerisMinLines, pendrel::kEphemerisMaxLines);
    SpinEdit5->setValue(pendrel::kEphemerisDefaultLines);
  }
  e.FreeRows();
  e.TransitBirthData = pendrel::ProgramCharts()[2].BirthData;
  // The transit data starts as a copy of a program chart. If there is a bar table with at least
  // one bar, the moment of its last bar replaces the chart's; an empty history has no last bar to
  // ask for.
  if (MainTable != nullptr && MainTable->History().BarCount() > 0)
    pendrel::SetChartFromCenturies(e.TransitBirthData, MainTable->LastMoment());
  {
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(pendrel::kEphemerisDefaultStep);
  }
  // Comes after the line count, the transit data and the step are in place. The handlers that
  // change any of the three call it again.
  e.UpdateTimeRange(ComboBox1->currentIndex());
  {
    const QSignalBlocker block(ComboBox2);
    ComboBox2->setCurrentIndex(0);
  }
  FormatIndex = 0;
  e.Computed = false;
  SetRussianCaptions();
  // Needs no signal blocker, because ComboBox3 is connected through activated, which
  // setCurrentIndex does not emit.
  ComboBox3->setCurrentIndex(pendrel::kEphemerisDefaultFormat);
  {
    const QSignalBlocker block(ComboBox8);
    ComboBox8->clear();
    for (int i = 0; i < Techniques->Count(); ++i)
      ComboBox8->addItem(ToQt(Techniques->GetItem(i).GetName()));
    // An empty box gets -1, no selection. Timer1Timer then keeps the Calculate button disabled.
    ComboBox8->setCurrentIndex(ComboBox8->count() > 0 ? 0 : -1);
    // Without a technique nothing computes: the box says where they come from.
    ComboBox8->setPlaceholderText(
        ToQt("No techniques in " + pendrel::ProgramFilePath("") + pendrel::kTechniqueFileName));
  }
  {
    // PageChanged must not run here, so page_ is set by hand to match the tab.
    const QSignalBlocker block(TabbedNotebook1);
    TabbedNotebook1->setCurrentIndex(0);
    page_ = 0;
  }
  pendrel::ScaleFormToSetting(*this);
  UpdateStatusText();
  SetSetCaption(BitBtn1, e.TransitSet);
  CheckBox5->setVisible(MainTable != nullptr);
  // Sets the buttons' states at once instead of leaving them until the next tick.
  Timer1Timer();
}

void TWW_EphemN::closeEvent(QCloseEvent* event) {
  // A run serves the event queue; the window stays until it ends.
  if (running_) {
    event->ignore();
    return;
  }
  Ephemeris.FreeRows();
  Ephemeris.ClearAspectList();
  // The hint window is a child and will be destroyed with this one, but that happens later;
  // closing it takes it off the screen now.
  if (HintWindow != nullptr) HintWindow->close();
  TAjustXYForm::closeEvent(event);
  // The window is still inside its own event handler, so it is deleted only once control is back
  // in the event loop.
  deleteLater();
}

void TWW_EphemN::SetSetCaption(QPushButton* button, const pendrel::ObjectSet& set) {
  std::string text;
  pendrel::SignGroupsText(set, 0, text);
  pendrel::platform::SetGlyphCaption(button, text);
}

// The rows are not freed. The cleared flag alone makes the horizontal diagram, the pointer
// read-outs and the table refills stop using them until the next run. A table already filled stays
// on screen.
void TWW_EphemN::InputChanged() {
  Ephemeris.Computed = false;
  Repaint();
}

// Collects the options, runs the computation and, if it finishes, shows its results. The run
// serves the event queue through the row callback, so running_ keeps a second run from starting
// inside the first and keeps closeEvent from closing the window meanwhile.
void TWW_EphemN::BitBtn3Click() {
  if (running_ || Techniques->Count() == 0) return;
  if (ComboBox8->currentIndex() < 0) ComboBox8->setCurrentIndex(0);
  pendrel::TEphemerisRunOptions options;
  // currentIndex is -1 when nothing is selected; the first entry then stands in.
  options.Coordinate = std::max(ComboBox2->currentIndex(), 0);
  options.Technique = std::max(ComboBox8->currentIndex(), 0);
  options.Harmonic = SpinEdit3->value();
  options.Path = CheckBox2->isChecked();
  // The partner boxes are refilled by the run: it searches with "ITSELF".
  pendrel::TEphemerisAspectOptions aspects;
  aspects.ModuleItem = ComboBox5->currentIndex();
  aspects.NatalTransit = NatTrsCheckBox->isChecked();
  aspects.TransitTransit = TrsTrsCheckBox->isChecked();
  running_ = true;
  BitBtn3->hide();
  Gauge10->setValue(0);
  Panel11->show();
  // Copied so that the percentage keeps one divisor: while events are served, SpinEdit5 can still
  // change LineCount.
  const std::int32_t n = Ephemeris.LineCount;
  // The window may be destroyed while the run serves events, for instance along with its parent.
  // The pointer is then null, and no member may be touched after the call.
  const QPointer<TWW_EphemN> guard = this;
  const bool done = Ephemeris.ComputeEphemeris(
      options, *Techniques, aspects,
      [this, n](std::int32_t row) {
        // Row 250 of 1000 gives 25. The product is taken in 64 bits because row * 100 would
        // overflow 32 bits above 21,474,836 rows, and the result is capped at the bar's maximum.
        Gauge10->setValue(
            std::min(100, static_cast<int>(static_cast<std::int64_t>(row) * 100 / n)));
        // Lets a click on Break reach BitBtn6Click, which sets BreakRequested. The line after it
        // reports that to the run, where false asks it to stop.
        QCoreApplication::processEvents();
        return !Ephemeris.BreakRequested;
      },
      [this](int percent) { ProgressBar1->setValue(percent); });
  if (!guard) return;
  running_ = false;
  Panel11->hide();
  BitBtn3->show();
  // After a break, the partner boxes and the table keep what they had.
  if (!done) {
    Repaint();
    return;
  }
  FillPartnerBoxes();
  FillEphemerisTable();
  Repaint();
}

void TWW_EphemN::BitBtn6Click() {
  // Only raises the flag; the run sees it the next time it calls back for a row.
  Ephemeris.BreakRequested = true;
}

// The items are added in the order of the id lists, so an item's index is also its position in
// TransitPartnerIds or NatalPartnerIds. FindAspects depends on that. An id below zero stands for
// "ITSELF".
void TWW_EphemN::FillPartnerBoxes() {
  const auto fill = [](QComboBox* box, const std::vector<int>& ids) {
    const QSignalBlocker block(box);
    box->clear();
    for (int id : ids) {
      if (id < 0)
        box->addItem("ITSELF");
      else
        box->addItem(pendrel::platform::GlyphTextForControl(pendrel::ObjectGlyphText(id)));
    }
    // On an empty box this leaves the index at -1, which FindAspects takes as having no partners.
    box->setCurrentIndex(0);
  };
  fill(ComboBox6, Ephemeris.TransitPartnerIds);
  fill(ComboBox7, Ephemeris.NatalPartnerIds);
}

// Searches the present rows for aspects with the current choices, without computing the rows
// again.
void TWW_EphemN::FindAspects() {
  auto& e = Ephemeris;
  pendrel::TEphemerisAspectOptions options;
  options.ModuleItem = ComboBox5->currentIndex();
  const int t = ComboBox6->currentIndex(), n = ComboBox7->currentIndex();
  // Before the first run the boxes are empty and both indices are -1. Checking against the sizes
  // as well keeps the two lookups below within their lists.
  options.HasPartners = t >= 0 && n >= 0 && t < static_cast<int>(e.TransitPartnerIds.size()) &&
                        n < static_cast<int>(e.NatalPartnerIds.size());
  if (options.HasPartners) {
    options.TransitPartner = e.TransitPartnerIds[static_cast<std::size_t>(t)];
    options.NatalPartner = e.NatalPartnerIds[static_cast<std::size_t>(n)];
  }
  options.NatalTransit = NatTrsCheckBox->isChecked();
  options.TransitTransit = TrsTrsCheckBox->isChecked();
  // Asks for rows, not for Computed: after an input change has cleared the flag, the rows of the
  // last run can still be searched.
  if (!e.HasRows()) return;
  // The search inside a full run sets this bar's value too, but leaves it hidden.
  ProgressBar1->show();
  e.FindEphemerisAspects(options, [this](int percent) { ProgressBar1->setValue(percent); });
  ProgressBar1->hide();
  Repaint();
}

// Uses one program chart record as an exchange slot: the transit data is copied in, the dialog
// edits the record, and the data is copied back only if the dialog reports success.
void TWW_EphemN::BitBtn2Click() {
  auto& e = Ephemeris;
  auto& record = pendrel::ProgramCharts()[kTransitChartRecord];
  record.ChartName = "TMin";
  record.BirthData = e.TransitBirthData;
  const auto& edit = pendrel::ShellDialogs().EditChartData;
  // The dialog is a hook that may be unset. Nothing is edited then, but the time range, the cursor
  // and the status text are still refreshed below.
  if (edit && edit(kTransitChartRecord, font(), "TMin", pendrel::kChartDataComputerLocation)) {
    e.TransitBirthData = pendrel::ProgramCharts()[kTransitChartRecord].BirthData;
    e.Computed = false;
  }
  e.UpdateTimeRange(ComboBox1->currentIndex());
  e.CursorMoment = kMissing;
  UpdateStatusText();
}

// The dialog's outcome is not looked at, so the computation counts as outdated and the cursor is
// dropped even if the set was left as it was.
void TWW_EphemN::BitBtn1Click() {
  pendrel::ChooseObjectSet(Ephemeris.TransitSet, pendrel::ObjectSet::Range(0, 39), "", 0, 200);
  Ephemeris.CursorMoment = kMissing;
  Ephemeris.Computed = false;
  SetSetCaption(BitBtn1, Ephemeris.TransitSet);
}

void TWW_EphemN::BitBtn7Click() {
  pendrel::ChooseObjectSet(Ephemeris.NatalSet, pendrel::ObjectSet::Range(0, 39), "", 0, 250);
  Ephemeris.CursorMoment = kMissing;
  Ephemeris.Computed = false;
  SetSetCaption(BitBtn7, Ephemeris.NatalSet);
}

void TWW_EphemN::ComboBox1Click() {
  Ephemeris.UpdateTimeRange(ComboBox1->currentIndex());
  Ephemeris.Computed = false;
  UpdateStatusText();
}

// Serves SpinEdit5. LineCount has to be stored before UpdateTimeRange is called, so that the new
// range is worked out with the new count.
void TWW_EphemN::ScrollBar1Change() {
  Ephemeris.LineCount = SpinEdit5->value();
  Ephemeris.UpdateTimeRange(ComboBox1->currentIndex());
  Ephemeris.Computed = false;
  Ephemeris.CursorMoment = kMissing;
  UpdateStatusText();
}

// Also serves CheckBox4. The format and the Rx mark affect only how the cells are written, so the
// table is rebuilt from the rows at hand and Computed stays set.
void TWW_EphemN::ComboBox3Click() {
  if (Ephemeris.Computed) FillEphemerisTable();
}

void TWW_EphemN::CheckBox3Click() {
  if (!Ephemeris.Computed) return;
  FillEphemerisTable();
  StringGrid1->viewport()->update();
}

// The tab widget has already switched when this is called, so refusing a page means switching back
// to page_, the last one accepted.
void TWW_EphemN::PageChanged(int index) {
  // Both diagrams need Path unchecked, and the horizontal one also needs harmonic 1. With Path off
  // and harmonic 2, page 1 opens and page 2 is refused; page 0 is let through below in any case.
  const bool allowed = !CheckBox2->isChecked() && (index != 2 || SpinEdit3->value() == 1);
  if (allowed || index == 0) {
    page_ = index;
    Panel10->setVisible(index == 2);
    if (index == 1) FormResize();
    Timer1Timer();
    return;
  }
  {
    // Without the blocker, switching back would call PageChanged again from within itself.
    const QSignalBlocker block(TabbedNotebook1);
    TabbedNotebook1->setCurrentIndex(page_);
  }
  pendrel::platform::MessageBox(kHorizontalOnlyH1, "", pendrel::platform::MsgButtons::Ok);
}

// Runs every 300 ms, and directly after changes that should show at once. It derives the buttons'
// states from the computation, so code that alters Computed or the zoom need not update them
// itself.
void TWW_EphemN::Timer1Timer() {
  // Without a technique there is nothing to compute with.
  BitBtn3->setEnabled(ComboBox8->count() > 0);
  const auto& e = Ephemeris;
  const pendrel::TEphemerisZoom view{e.ZoomFirst, e.ZoomLast};
  using Zoom = pendrel::EphemerisZoomButton;
  const std::pair<QPushButton*, Zoom> buttons[] = {{SpeedButton2, Zoom::Whole},
                                                   {SpeedButton3, Zoom::Wider},
                                                   {SpeedButton4, Zoom::Narrower},
                                                   {SpeedButton12, Zoom::Later},
                                                   {SpeedButton13, Zoom::Earlier}};
  for (const auto& [button, kind] : buttons)
    button->setEnabled(pendrel::ZoomButtonEnabled(kind, e.Computed, view, e.RowCount()));
  // The vertical box follows the page's size once it has changed.
  if (page_ == 1 && PaintBox2->size() != vertical_size_) FormResize();
}

void TWW_EphemN::UpdateStatusText() {
  const auto& e = Ephemeris;
  // Both ends of the range are shown in the time zone of the transit chart.
  const double zone = pendrel::ChartTimeZone(e.TransitBirthData);
  std::string first, last;
  pendrel::LocalDateTimeText(10, false, first, e.TMin, zone);
  pendrel::LocalDateTimeText(10, false, last, e.TMax, zone);
  using pendrel::platform::Cp1251;
  // Style codes that travel inside the text and are interpreted by DrawStyledText. They are built
  // from a count and a character because a literal "\0" would convert to an empty string.
  const std::string black(1, '\0'), blue(1, '\1'), red(1, '\2');
  StatusText = black + Cp1251(u8"Полдень ") + pendrel::TimeZoneToStr(e.TransitBirthData, 0) + "  " +
               blue + blue + "TMin=" + first + "   " + red + "TMax=" + last + black + "  " +
               std::to_string(e.LineCount) + " points";
  PaintBox2A->update();
}

// Called from the paint event of TStatusBox, with that box as the surface to draw on.
void TWW_EphemN::PaintStatusLine(QWidget& box) {
  pendrel::platform::TCanvas canvas(&box);
  canvas.brush.color = pendrel::platform::clWhite;
  canvas.FillRect(box.rect());
  canvas.font.name = FromQt(font().family());
  canvas.font.bold = true;
  // Measured after the font is set, so that the line can be centred: text 14 pixels high in a box
  // of 20 starts at (20 - 14) / 2 = 3.
  const int height = canvas.TextHeight("Hg");
  pendrel::DrawStyledText(canvas, 10, (box.height() - height) / 2, StatusText);
}

// Rebuilds the whole grid from the computed rows and the current format choices. Callers make sure
// that the computation is valid; there is no check here.
void TWW_EphemN::FillEphemerisTable() {
  const auto& e = Ephemeris;
  ShowNatalRow = CheckBox3->isChecked();
  FormatIndex = std::max(ComboBox3->currentIndex(), 0);
  const pendrel::TEphemerisTable table =
      pendrel::BuildEphemerisTable(e, FormatIndex, ShowNatalRow, CheckBox4->isChecked());
  StringGrid1->show();
  // Held back until the end of the method, so that setting the many items and widths does not
  // repaint the grid step by step.
  StringGrid1->setUpdatesEnabled(false);
  StringGrid1->clearContents();
  StringGrid1->setColumnCount(table.Columns);
  StringGrid1->setRowCount(table.Rows);
  // The delegate has to learn the number of heading rows before the grid paints again, or it would
  // colour the new table by the old count.
  if (auto* delegate = dynamic_cast<TEphemerisCellDelegate*>(StringGrid1->itemDelegate()))
    delegate->fixed_rows = table.FixedRows;
  for (int r = 0; r < table.Rows; ++r)
    for (int c = 0; c < table.Columns; ++c)
      StringGrid1->setItem(
          r, c,
          new QTableWidgetItem(
              ToQt(table.Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
  // Widths from 501 rows drawn at random, so a long table fills fast.
  QImage scratch(1, 1, QImage::Format_RGB32);
  // The one-pixel image is never shown; it only gives the canvas something to measure text on, in
  // the same font the delegate draws with.
  pendrel::platform::TCanvas canvas(&scratch);
  canvas.font = GlyphSpec(kGridFontPixels);
  for (int c = 0; c < table.Columns; ++c) {
    int width = 10;
    // Each column draws its own sample, and a row may come up more than once: of 1000 rows, about
    // 390 different ones are measured. A wider cell among the rest may be cut off. The test for
    // rows keeps Below from being called with 0. A widest sampled text of 70 pixels gives a column
    // of 95.
    for (int k = 0; k < 501 && table.Rows > 0; ++k) {
      const auto r = static_cast<std::size_t>(pendrel::ProgramRandom().Below(table.Rows));
      width = std::max(width, canvas.TextWidth(table.Cells[r][static_cast<std::size_t>(c)]) + 25);
    }
    StringGrid1->setColumnWidth(c, width);
  }
  StringGrid1->setUpdatesEnabled(true);
}

void TWW_EphemN::BitBtn5Click() {
  pendrel::ExportStringGrid(*StringGrid1, "EPHEMERIS");
}

void TWW_EphemN::BitBtn8Click() {
  pendrel::ExportTableHtml(*StringGrid1);
}

void TWW_EphemN::BitBtn9Click() {
  pendrel::platform::TSpreadsheetSheet sheet;
  const int rows = StringGrid1->rowCount();
  sheet.SetRangeFont(1, 1, rows, pendrel::platform::kGlyphFontName);
  for (int c = 1; c <= StringGrid1->columnCount(); ++c)
    for (int r = 1; r <= rows; ++r) {
      // The sheet counts rows and columns from 1, the grid from 0. A cell without an item is null
      // and is exported as empty text.
      const QTableWidgetItem* item = StringGrid1->item(r - 1, c - 1);
      std::string text;
      pendrel::GlyphText(item != nullptr ? FromQt(item->text()) : std::string(), text);
      sheet.SetCell(r, c, text);
    }
  if (!pendrel::platform::ShowSpreadsheet(sheet))
    pendrel::platform::MessageBox("The spreadsheet could not be shown.", "",
                                  pendrel::platform::MsgButtons::Ok,
                                  pendrel::platform::MsgIcon::Error);
}

// ---- the diagrams

void TWW_EphemN::Repaint() {
  // update only schedules a painting, so several calls within one handler merge into one.
  PaintBox2->update();
  PaintBox3->update();
  PaintBox4->update();
}

void TWW_EphemN::resizeEvent(QResizeEvent* event) {
  TAjustXYForm::resizeEvent(event);
  FormResize();
}

// With Stretch on, the scroll area fits the box to itself. With it off, the box gets a size worked
// out from the area's width and the ratio, and the area scrolls over it.
void TWW_EphemN::FormResize() {
  if (CheckBox10->isChecked()) {
    ScrollBox1->setWidgetResizable(true);
  } else {
    // Must be off before the resize below, or the scroll area would go on setting the box's size.
    ScrollBox1->setWidgetResizable(false);
    const pendrel::TBoxSize size =
        pendrel::VerticalBoxSize(ScrollBox1->width(), SpinEdit1->value());
    PaintBox2->resize(size.Width, size.Height);
  }
  PaintBox2->update();
}

pendrel::TVerticalDiagramOptions TWW_EphemN::VerticalOptions() const {
  pendrel::TVerticalDiagramOptions o;
  o.PenWidth = SpinEdit4->value();
  o.Planets = CheckBox7->isChecked();
  o.Natal = CheckBox8->isChecked();
  o.VerticalGrids = CheckBox9->isChecked();
  o.HorizontalGrids = CheckBox11->isChecked();
  // Points into the bar table's own history, so the options are for immediate use and must not
  // outlive it. HorizontalOptions does the same with History.
  if (MainTable != nullptr) o.TimeRecord = &MainTable->History().TradeTime;
  return o;
}

// The order matters: the diagram fills the layout in VerticalDrawing, the cursor band is placed by
// that layout, and the caption shows the hit text which the band leaves behind.
void TWW_EphemN::PaintBox2Paint(pendrel::platform::TCanvas& canvas) {
  const TRect client{0, 0, PaintBox2->width(), PaintBox2->height()};
  // Tells Timer1Timer that this size has been dealt with.
  vertical_size_ = PaintBox2->size();
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  const pendrel::TVerticalDiagramOptions options = VerticalOptions();
  // A null rectangle means that the whole box is painted. Otherwise only the pixel rows from top
  // to bottom are, with bottom being the last row included, as QRect counts it.
  const QRect band = PaintBox2->PaintingBand();
  if (band.isNull())
    pendrel::DrawVerticalDiagram(canvas, client, Ephemeris, options, VerticalDrawing);
  else
    pendrel::DrawVerticalDiagram(canvas, client, Ephemeris, options, VerticalDrawing, band.top(),
                                 band.bottom());
  // Stays empty when no cursor moment is set.
  CursorText.clear();
  if (!IsMissing(Ephemeris.CursorMoment))
    pendrel::LocalDateTimeText(1, false, CursorText, Ephemeris.CursorMoment,
                               Ephemeris.RowsZoneHours);
  pendrel::DrawCursorBand(canvas, Ephemeris, options, CursorText, VerticalDrawing);
  pendrel::platform::SetGlyphCaption(Panel5, VerticalDrawing.Hits.Text);
}

void TWW_EphemN::PaintBox3Paint(pendrel::platform::TCanvas& canvas) {
  pendrel::DrawVerticalLegend(canvas, TRect{0, 0, PaintBox3->width(), PaintBox3->height()},
                              Ephemeris);
}

void TWW_EphemN::PaintBox2MouseMove(int x, int y, bool left_button) {
  // Cleared first, so that a pointer outside the usable rows leaves no stale read-out behind.
  Label4->clear();
  auto& e = Ephemeris;
  // The layout comes from the last painting, so both flags are needed: without a drawing, y has no
  // moment to belong to.
  if (!e.Computed || !VerticalDrawing.Drawn) return;
  const double t = pendrel::VerticalPointerMoment(VerticalDrawing.Layout, e, y);
  const std::int32_t n = e.RowCount();
  const std::int32_t r = pendrel::EphemerisCursorRow(t, e.RowsTMin, e.RowsTMax, n);
  // Row 0 is refused as well: the read-out interpolates between two neighbouring rows and covers
  // rows 1 to n - 1.
  if (r < 1 || r >= n) return;
  std::string date;
  pendrel::LocalDateTimeText(1, false, date, t, e.RowsZoneHours);
  Panel12->setText(ToQt(date + "  " + pendrel::TimeZoneToStr(e.TransitBirthData, 0)));
  pendrel::platform::SetGlyphCaption(Label4, pendrel::VerticalReadout(e, t));
  if (left_button) {
    // Only the bands of the cursor's old and new rows are painted again.
    const auto band = [this](int at) {
      return QRegion(0, at - pendrel::kCursorBandAbove, PaintBox2->width(),
                     pendrel::kCursorBandAbove + pendrel::kCursorBandBelow + 1);
    };
    QRegion changed;
    // A drawing without a cursor band leaves CursorY at 0.
    if (VerticalDrawing.CursorY != 0) changed += band(VerticalDrawing.CursorY);
    // A moment outside the computed range removes the cursor instead of clamping it to the edge.
    e.CursorMoment = t < e.RowsTMin || t > e.RowsTMax ? kMissing : t;
    changed += band(y);
    PaintBox2->UpdateBand(changed);
  }
  MoveCursorLines(vertical_lines_, *PaintBox2, x, y);
}

// Steps the cursor back in time. With no cursor it starts at the end, and stepping past the start
// removes it. For rows from 100 to 110 with a step of 5, clicks give 110, 105, 100, no cursor,
// then 110 again.
void TWW_EphemN::SpinButton1UpClick() {
  auto& e = Ephemeris;
  if (!e.Computed) return;
  e.CursorMoment = IsMissing(e.CursorMoment) ? e.RowsTMax : e.CursorMoment - e.Step;
  if (e.CursorMoment < e.RowsTMin || e.CursorMoment > e.RowsTMax) e.CursorMoment = kMissing;
  PaintBox2->update();
}

// The mirror of SpinButton1UpClick: it starts at the first moment, moves forward and drops the
// cursor past the end, so the same rows give 100, 105, 110, then no cursor.
void TWW_EphemN::SpinButton1DownClick() {
  auto& e = Ephemeris;
  if (!e.Computed) return;
  e.CursorMoment = IsMissing(e.CursorMoment) ? e.RowsTMin : e.CursorMoment + e.Step;
  if (e.CursorMoment < e.RowsTMin || e.CursorMoment > e.RowsTMax) e.CursorMoment = kMissing;
  PaintBox2->update();
}

// Serves all five check boxes of the page. Only Stretch affects the size and the ratio controls;
// for the others the repaint is what counts.
void TWW_EphemN::CheckBox7Click() {
  const bool ratio = !CheckBox10->isChecked();
  SpinEdit1->setEnabled(ratio);
  if (auto* label = findChild<QLabel*>("Label1")) label->setEnabled(ratio);
  FormResize();
  Repaint();
}

pendrel::THorizontalDiagramOptions TWW_EphemN::HorizontalOptions() const {
  pendrel::THorizontalDiagramOptions o;
  o.ModuleItem = ComboBox5->currentIndex();
  o.PenWidth = SpinEdit2->value();
  o.Natal = CheckBox6->isChecked();
  o.Price = CheckBox5->isChecked();
  o.ShowAspects = CheckBox1->isChecked();
  if (MainTable != nullptr) o.History = &MainTable->History();
  return o;
}

void TWW_EphemN::PaintBox4Paint(pendrel::platform::TCanvas& canvas) {
  const TRect client{0, 0, PaintBox4->width(), PaintBox4->height()};
  canvas.brush =
      pendrel::platform::TBrush{pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
  // HorizontalDrawing keeps its earlier layout in this case, which is why the mouse handlers test
  // Computed as well as Drawn.
  if (!Ephemeris.Computed) return;
  pendrel::DrawHorizontalDiagram(canvas, client, Ephemeris, HorizontalOptions(), true,
                                 HorizontalDrawing);
}

void TWW_EphemN::PaintBox4Overlay(pendrel::platform::TCanvas& canvas) {
  // An x of -1000 in drag_start_ means that no drag is under way.
  if (drag_start_.x() != -1000) {
    // The dotted focus rectangle of the drag under way.
    canvas.pen =
        pendrel::platform::TPen{pendrel::platform::clBlack, 1, pendrel::platform::PenStyle::Dot};
    canvas.brush.style = pendrel::platform::BrushStyle::Clear;
    const QRect r = DragRectangle();
    // The added 1 moves the right and bottom edges one past the rectangle's last column and row.
    // PaintBox4MouseMove widens the region it repaints by the same pixel; the two have to match,
    // or traces of the outline would remain.
    canvas.Rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    // Back to the default pen, so the dotted one is not carried over into the cross-hair below.
    canvas.pen = pendrel::platform::TPen{};
  }
  pendrel::EraseCursorLines(horizontal_lines_, canvas,
                            TRect{0, 0, PaintBox4->width(), PaintBox4->height()});
}

QRect TWW_EphemN::DragRectangle() const {
  // A drag to the left or upwards has its corners the wrong way round; normalized swaps them.
  return QRect(drag_start_, drag_end_).normalized();
}

void TWW_EphemN::MoveCursorLines(pendrel::TCrossHairMarker& marker,
                                 pendrel::TFlickerFreePaintBox& box, int x, int y) {
  // Zero means that the cross-hair is switched off in the program's settings.
  if (pendrel::Program().CrossHairCursor == 0) return;
  // The lines are drawn by the box's overlay: only the rows and columns
  // they leave and reach are painted again.
  const auto lines = [&box](const pendrel::TCrossHairMarker& m) {
    if (m.X == pendrel::kNoCursorLine) return QRegion();
    return QRegion(m.X, 0, 1, box.height()) + QRegion(0, m.Y, box.width(), 1);
  };
  // Taken before DrawCursorLines moves the marker, as the old lines must be repainted too.
  const QRegion before = lines(marker);
  QImage scratch(1, 1, QImage::Format_RGB32);
  pendrel::platform::TCanvas canvas(&scratch);
  // Called for its effect on the marker only: what it draws lands on the scratch image and is
  // thrown away.
  pendrel::DrawCursorLines(marker, x, y, false, TRect{0, 0, box.width(), box.height()}, canvas);
  box.UpdateOverlay(before + lines(marker));
}

void TWW_EphemN::PaintBox4MouseDown(int x, int y) {
  // Replaces the -1000 mark, which starts a drag; with both ends equal, the rectangle begins as a
  // single point.
  drag_start_ = drag_end_ = QPoint(x, y);
}

void TWW_EphemN::PaintBox4MouseMove(int x, int y) {
  auto& e = Ephemeris;
  if (!e.Computed || !HorizontalDrawing.Drawn) return;
  const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
  // The hint appears only on a move that follows a pause of at least 200 ms. Moves 50 ms apart
  // never raise it, because last_move_ms_ is renewed with each one.
  if (now - last_move_ms_ >= 200 && HintWindow != nullptr && !HintWindow->isVisible()) {
    // The first time beside the diagram it reads out, not over it; later
    // where the user left it.
    if (!hint_placed_) pendrel::platform::PlaceBeside(*HintWindow, *this);
    hint_placed_ = true;
    HintWindow->show();
  }
  last_move_ms_ = now;
  // Date, lists and drag outline are renewed only when the pixel column changes. A move straight
  // up or down goes on to the cross-hair alone.
  if (x != last_pointer_x_) {
    last_pointer_x_ = x;
    const double t = pendrel::HorizontalPointerMoment(HorizontalDrawing.Layout, e, x);
    std::string caption, date;
    pendrel::DateTimeText(e.RowsDateStyle, caption, t);
    if (HintWindow != nullptr) HintWindow->setWindowTitle(ToQt(caption));
    pendrel::LocalDateTimeText(1, false, date, t, e.RowsZoneHours);
    Panel12->setText(ToQt(date + "  " + pendrel::TimeZoneToStr(e.TransitBirthData, 0)));
    ListBox1->clear();
    if (HintWindow != nullptr) HintWindow->ListBox1->clear();
    // Gives indices into AspectList. Each event found gets one line in the page's list and one,
    // worded differently, in the hint window.
    for (std::size_t i : pendrel::EventsUnderPointer(e, x, y, HorizontalDrawing.MarkRadius)) {
      const pendrel::TEphemAspInfo& event = e.AspectList[i];
      // An item made with a list as its parent adds itself to that list and belongs to it; clear
      // above deletes the previous ones.
      auto* line = new QListWidgetItem(ListBox1);
      pendrel::platform::SetGlyphCaption(line, ListBox1->font(), pendrel::EventListLine(e, event));
      if (HintWindow != nullptr)
        pendrel::platform::SetGlyphCaption(
            new QListWidgetItem(HintWindow->ListBox1), HintWindow->ListBox1->font(),
            pendrel::AspectInfoText(event, e.TransitPartner, e.NatalPartner));
    }
    if (drag_start_.x() != -1000) {
      // The old rectangle's outline and the new one's, one pixel wider for
      // the outline's last column and row.
      const QRect before = DragRectangle();
      drag_end_ = QPoint(x, y);
      // Returns just the frame: columns 10 to 20 become 10 to 21, the inner part 11 to 20 is taken
      // out, and columns 10 and 21 remain, likewise for the rows. The diagram inside is left
      // alone.
      const auto outline = [](const QRect& r) {
        const QRect whole = r.adjusted(0, 0, 1, 1);
        return QRegion(whole).subtracted(QRegion(whole.adjusted(1, 1, -1, -1)));
      };
      PaintBox4->UpdateOverlay(outline(before) + outline(DragRectangle()));
    }
  }
  MoveCursorLines(horizontal_lines_, *PaintBox4, x, y);
}

void TWW_EphemN::PaintBox4MouseUp(int x, int /*y*/) {
  auto& e = Ephemeris;
  const int start = drag_start_.x();
  // Reset before any return, so that the drag ends even if there is nothing to zoom.
  drag_start_.setX(-1000);
  if (!e.Computed || start == -1000) return;
  const TRect& plot = HorizontalDrawing.Layout.Plot;
  pendrel::TEphemerisZoom zoom;
  // Only the horizontal extent counts. If DragZoom returns false, the zoom stays as it was.
  if (pendrel::DragZoom(start, x, plot.Left, plot.Right, {e.ZoomFirst, e.ZoomLast}, e.RowCount(),
                        zoom)) {
    e.ZoomFirst = zoom.First;
    e.ZoomLast = zoom.Last;
  }
  // Needed even without a new zoom, to take the drag rectangle off the screen.
  PaintBox4->update();
}

void TWW_EphemN::ZoomClick(pendrel::EphemerisZoomButton button) {
  auto& e = Ephemeris;
  if (!e.Computed) return;
  pendrel::TEphemerisZoom zoom;
  if (!pendrel::ZoomByButton(button, {e.ZoomFirst, e.ZoomLast}, e.RowCount(), zoom)) return;
  e.ZoomFirst = zoom.First;
  e.ZoomLast = zoom.Last;
  PaintBox4->update();
  // At once, so that a button which can do nothing more in the new view is disabled without
  // waiting for the timer.
  Timer1Timer();
}

// Draws the diagram afresh for the target chosen in the dialog instead of copying the screen, so
// the picture can have a size of its own. Printing is handled first; clipboard and file share one
// bitmap.
void TWW_EphemN::SpeedButton5Click() {
  auto& e = Ephemeris;
  if (!e.Computed) return;
  std::string header = e.NatalChart.ChartName, file_name;
  TRect rect;
  int target = pendrel::ptFile, format = pendrel::pfBmp;
  if (!pendrel::ExportPicture(pendrel::kAllPictureTargets, rect, false, target, file_name, header,
                              255, format, PaintBox4->width(), PaintBox4->height()))
    return;
  const std::string font_name = FromQt(font().family());
  const pendrel::THorizontalDiagramOptions options = HorizontalOptions();
  if (target == pendrel::ptPrinter) {
    QPrinter& printer = pendrel::ProgramPrinter();
    // The printer is shared by the program, so its orientation is remembered here and restored
    // after printing, including when the painter could not begin.
    const QPageLayout::Orientation orientation = printer.pageLayout().orientation();
    // Set before begin, which starts the print job.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName("Document Printing ...");
    {
      QPainter painter;
      if (painter.begin(&printer)) {
        pendrel::platform::TCanvas canvas(painter);
        pendrel::DrawHorizontalPicture(canvas, rect, header, font_name, e, options);
        painter.end();
      }
    }
    printer.setPageOrientation(orientation);
    return;
  }
  // The bitmap is drawn from its own origin, so only the width and height of the chosen rectangle
  // matter here, not its position.
  const int w = pendrel::EphemerisPictureSide(rect.Right - rect.Left);
  const int h = pendrel::EphemerisPictureSide(rect.Bottom - rect.Top);
  QImage bitmap(w, h, QImage::Format_RGB32);
  {
    // The block ends the canvas's life before the image is copied or saved, so all drawing on it
    // is finished by then.
    pendrel::platform::TCanvas canvas(&bitmap);
    pendrel::DrawHorizontalPicture(canvas, TRect{0, 0, w, h}, header, font_name, e, options);
  }
  if (target == pendrel::ptClipboard) {
    QGuiApplication::clipboard()->setImage(bitmap);
    return;
  }
  pendrel::SavePicture(bitmap, file_name, format);
}

namespace pendrel {

// Makes the window available under its class name. The window deletes itself after it is closed,
// so whoever receives the pointer must not rely on it beyond that.
void RegisterEphemerisWindow() {
  RegisterWindowClass(kClassName, [](QWidget* parent) { return new TWW_EphemN(parent); });
}

}  // namespace pendrel
