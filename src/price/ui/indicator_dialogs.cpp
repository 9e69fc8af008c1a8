/*
 * Builds the small modal windows in which the user sets an indicator's parameters, and runs two of
 * them. A form's constructor creates the controls, lays them out in a grid and connects the
 * buttons; OK and Cancel set a modal result and hide the form. EditSmoothingSettings and
 * EditRelativeOscillatorSettings load the caller's values into a form on the stack, run it with
 * ExecModal and copy the controls back after OK, so Cancel leaves the caller's variables
 * untouched. In several parameters -1 means "not used by this indicator": the row is hidden and
 * the value stays -1. Combo box positions serve directly as the method and field numbers, so the
 * order of the entries is part of the data.
 */
#include "price/ui/indicator_dialogs.h"

#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/indicators/indicator_memory.h"
#include "price/ui/form_parts.h"

using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;
namespace platform = pendrel::platform;
using pendrel::FinishModal;
using pendrel::Named;
using pendrel::NamedSpin;

namespace {

// Upper limit of every edit made by WindowEdit; the lower limit is chosen per edit.
constexpr int kMaxWindow = 25000;
// The value is 0x80FFFF. It is light yellow because red sits in the lowest byte: red FF, green FF,
// blue 80. The entries of TColorGrid::kColors have the same type, so 0x0000FF there is red, not
// blue.
constexpr platform::TColor kPanelColour = 8454143;  // light yellow
// Section name shared by SaveParameters and LoadParameters; the two must agree or a saved file
// would not be found again by its section.
constexpr char kRpoSection[] = "OPTIONS";

// An entry's position is the number handed back to the caller: "Exponent" is method 1, "Close" is
// field 3. Inserting or reordering entries would change the meaning of numbers callers already
// hold; new ones belong at the end.
const char* const kMethods[] = {"Simple", "Exponent", "Symmetric1", "Symmetric2"};
const char* const kFields[] = {"Open", "High", "Low", "Close", "Volume", "Open Interest"};

// Qt selects the first item added to an empty box, so a new box stands at index 0, not at -1,
// until the caller sets another.
QComboBox* Combo(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (const char* item : items) box->addItem(item);
  return box;
}

using pendrel::NewNamedLabel;

// `low` carries the rule of the particular window: 1 for an ordinary average, 2 for MA2, and 0 for
// MA3, where zero is a real choice that leaves out the division.
TLongEditMask* WindowEdit(QWidget* parent, const char* name, int low, int value) {
  auto* edit = Named(new TLongEditMask(parent), name);
  edit->SetMinValue(low);
  edit->SetMaxValue(kMaxWindow);
  edit->SetValue(value);
  return edit;
}

// Zero decimals also switches the input to whole numbers, as for the smoothed period in TII_I4;
// other counts give a floating-point input.
TNumInp* Number(QWidget* parent, const char* name, int decimals, double low, double high,
                double value) {
  auto* n = Named(new TNumInp(parent), name);
  n->SetDatatype(decimals == 0 ? TNumDataType::dtLongint : TNumDataType::dtDouble);
  n->SetDecimals(decimals);
  n->SetMin(low);
  n->SetMax(high);
  n->SetValue(value);
  return n;
}

// Makes any push button, with "OK" merely as the default text. It connects nothing, so the caller
// has to attach the click.
QPushButton* OkButton(QWidget* parent, const char* name, const char* text = "OK") {
  return Named(new QPushButton(text, parent), name);
}

// Left edge at the cursor minus the window's width, 10 pixels under it.
void PlaceAtCursor(QWidget& form) {
  // Needs the form's final width, so it is called from showEvent rather than from a constructor.
  // With the cursor at (800, 300) and a width of 260 the window goes to (540, 310).
  const QPoint cursor = QCursor::pos();
  form.move(cursor.x() - form.width(), cursor.y() + 10);
}

// Hides a label together with its control. The hidden controls still exist and can be set and
// read, which the entry routines rely on when they set a combo box whose row is hidden.
void ShowRow(bool shown, std::initializer_list<QWidget*> row) {
  for (QWidget* w : row) w->setVisible(shown);
}

}  // namespace

// ---- TColorGrid -------------------------------------------------------------

const std::array<platform::TColor, 16> TColorGrid::kColors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

TColorGrid::TColorGrid(QWidget* parent) : QWidget(parent) {
  // Eight columns and two rows of 20 by 20 pixels.
  setMinimumSize(160, 40);
}

// An index outside the table is ignored and the old selection stays. SelectedColor indexes kColors
// without a check of its own and depends on this.
void TColorGrid::SetSelected(int cell) {
  if (cell < 0 || cell >= static_cast<int>(kColors.size())) return;
  selected_ = cell;
  update();
}

platform::TColor TColorGrid::SelectedColor() const {
  return kColors[static_cast<std::size_t>(selected_)];
}

// Matches exactly, not by nearest colour. A colour outside the table selects cell 0, so
// SelectedColor then returns black and not the colour passed in.
void TColorGrid::SelectColor(platform::TColor color) {
  for (std::size_t i = 0; i < kColors.size(); ++i)
    if (kColors[i] == color) return SetSelected(static_cast<int>(i));
  SetSelected(0);
}

void TColorGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Whole-number cell sizes; the remainder stays unpainted at the right and bottom. At a width of
  // 165 a cell is 20 wide and the last 5 pixels are blank. mousePressEvent must use the same
  // division, or clicks would land on other cells than those drawn.
  const int w = width() / 8, h = height() / 2;
  for (int i = 0; i < 16; ++i) {
    // Row by row, eight to a row: cell 10 is column 2, row 1. The size is one pixel short each way
    // to leave a gap between neighbours.
    const QRect cell((i % 8) * w, (i / 8) * h, w - 1, h - 1);
    painter.fillRect(cell, platform::ToQColor(kColors[static_cast<std::size_t>(i)]));
    // The frame is drawn inset so that its two-pixel pen does not spill over the neighbouring
    // cells.
    if (i == selected_) {
      painter.setPen(QPen(Qt::black, 2));
      painter.drawRect(cell.adjusted(1, 1, -1, -1));
    }
  }
}

void TColorGrid::mousePressEvent(QMouseEvent* event) {
  // At least 1, because a widget narrower than 8 or lower than 2 pixels would otherwise cause a
  // division by zero.
  const int w = std::max(1, width() / 8), h = std::max(1, height() / 2);
  const QPoint p = event->position().toPoint();
  const int col = p.x() / w, row = p.y() / h;
  // The blank remainder beside the cells gives column 8 or more and is ignored. In a 160 by 40
  // grid a click at (45, 25) gives column 2, row 1, hence cell 10.
  if (col >= 0 && col < 8 && row >= 0 && row < 2) SetSelected(row * 8 + col);
}

// ---- TII_I1 -----------------------------------------------------------------

TII_I1::TII_I1(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("II_I1");
  Label1 = NewNamedLabel(this, "Label1", ToQt(Cp1251(u8"Окно")));
  LongEditMask1 = WindowEdit(this, "LongEditMask1", 1, 10);
  Label2 = NewNamedLabel(this, "Label2", ToQt(Cp1251(u8"Метод")));
  ComboBox1 = Combo(this, "ComboBox1", {kMethods[0], kMethods[1], kMethods[2], kMethods[3]});
  Label3 = NewNamedLabel(this, "Label3", ToQt(Cp1251(u8"Что сглаживаем")));
  ComboBox2 = Combo(this, "ComboBox2",
                    {kFields[0], kFields[1], kFields[2], kFields[3], kFields[4], kFields[5]});
  BitBtn1 = OkButton(this, "BitBtn1");
  BitBtn2 = OkButton(this, "BitBtn2", "Cancel");
  Bevel1 = Named(new QFrame(this), "Bevel1");
  Bevel1->setFrameShape(QFrame::Box);
  Panel1 = NewNamedLabel(this, "Panel1", QString());
  Panel1->setAutoFillBackground(true);
  Panel1->setStyleSheet(
      QString("background-color: %1").arg(platform::ToQColor(kPanelColour).name()));
  auto* grid = new QGridLayout(this);
  grid->addWidget(Panel1, 0, 0, 1, 2);
  grid->addWidget(Label1, 1, 0);
  grid->addWidget(LongEditMask1, 1, 1);
  grid->addWidget(Label2, 2, 0);
  grid->addWidget(ComboBox1, 2, 1);
  grid->addWidget(Label3, 3, 0);
  grid->addWidget(ComboBox2, 3, 1);
  grid->addWidget(Bevel1, 4, 0, 1, 2);
  grid->addWidget(BitBtn1, 5, 0);
  grid->addWidget(BitBtn2, 5, 1);
  // The typed text is accepted before the window ends, because EditSmoothingSettings reads Value()
  // only after ExecModal has returned.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    LongEditMask1->AcceptInput();
    FinishModal(*this, platform::mrOk);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FinishModal(*this, platform::mrCancel); });
  resize(260, 180);
}

// The form gets just the keys its focused child has not accepted. The event goes on to the base
// class even after a break key, so the usual key handling is kept.
void TII_I1::keyPressEvent(QKeyEvent* event) {
  if (pendrel::IsBreakKey(event->text())) pendrel::Program().GlobalBreakFlag = true;
  TQoraFontForm::keyPressEvent(event);
}

void TII_I1::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  PlaceAtCursor(*this);
}

// ---- TII_I1_Relative --------------------------------------------------------

TII_I1_Relative::TII_I1_Relative(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("II_I1_Relative");
  // The numbers of labels and edits do not match here. Label6 (MA1) belongs to LongEditMask1,
  // Label5 (MA2) to LongEditMask2 and Label1 (MA3) to LongEditMask3; the grid below and the row
  // hiding in EditRelativeOscillatorSettings follow this pairing.
  Label1 = NewNamedLabel(this, "Label1", "MA3=Moving Average  Period");
  LongEditMask1 = WindowEdit(this, "LongEditMask1", 1, 10);
  Label2 = NewNamedLabel(this, "Label2", ToQt(Cp1251(u8"Метод")));
  ComboBox1 = Combo(this, "ComboBox1", {kMethods[0], kMethods[1], kMethods[2], kMethods[3]});
  Label3 = NewNamedLabel(this, "Label3", ToQt(Cp1251(u8"Что сглаживаем")));
  // The first six entries equal those of TII_I1, so fields 0 to 5 mean the same in both windows;
  // the averaged prices follow as 6 and 7.
  ComboBox2 = Combo(this, "ComboBox2",
                    {kFields[0], kFields[1], kFields[2], kFields[3], kFields[4], kFields[5],
                     "(High+Low+Close)/3", "(High+Low)/2"});
  BitBtn1 = OkButton(this, "BitBtn1");
  BitBtn2 = OkButton(this, "BitBtn2", "Cancel");
  Label4 = NewNamedLabel(this, "Label4", "Relative Oscillator=(MA1-MA2 )/Abs(MA3)");
  Label5 = NewNamedLabel(this, "Label5", "MA2=Moving Average  Period");
  LongEditMask2 = WindowEdit(this, "LongEditMask2", 2, 10);
  Label6 = NewNamedLabel(this, "Label6", "MA1=Moving Average Period");
  LongEditMask3 = WindowEdit(this, "LongEditMask3", 0, 10);
  Label7 = NewNamedLabel(this, "Label7", "if Period for MA3=0 then  =MA1-MA2");
  ColorGrid1 = Named(new TColorGrid(this), "ColorGrid1");
  Label8 = NewNamedLabel(this, "Label8", "Width");
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 1, 10, 1);
  Label9 = NewNamedLabel(this, "Label9", "Color");
  BitBtn3 = OkButton(this, "BitBtn3", "Default");
  Bevel1 = Named(new QFrame(this), "Bevel1");
  Bevel1->setFrameShape(QFrame::Box);
  SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
  SpeedButton1->setText("Open");
  SpeedButton2 = Named(new QToolButton(this), "SpeedButton2");
  SpeedButton2->setText("Save");
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label4, 0, 0, 1, 3);
  // The edits stand beside their labels: MA1, MA2, MA3.
  grid->addWidget(Label6, 1, 0);
  grid->addWidget(LongEditMask1, 1, 1);
  grid->addWidget(Label5, 2, 0);
  grid->addWidget(LongEditMask2, 2, 1);
  grid->addWidget(Label1, 3, 0);
  grid->addWidget(LongEditMask3, 3, 1);
  grid->addWidget(Label7, 4, 0, 1, 3);
  grid->addWidget(Label2, 5, 0);
  grid->addWidget(ComboBox1, 5, 1);
  grid->addWidget(Label3, 6, 0);
  grid->addWidget(ComboBox2, 6, 1);
  grid->addWidget(Label9, 7, 0);
  grid->addWidget(ColorGrid1, 7, 1, 1, 2);
  grid->addWidget(Label8, 8, 0);
  grid->addWidget(SpinEdit1, 8, 1);
  grid->addWidget(Bevel1, 9, 0, 1, 3);
  grid->addWidget(SpeedButton1, 10, 0);
  grid->addWidget(SpeedButton2, 10, 1);
  grid->addWidget(BitBtn3, 10, 2);
  grid->addWidget(BitBtn1, 11, 0);
  grid->addWidget(BitBtn2, 11, 1);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    for (TLongEditMask* e : {LongEditMask1, LongEditMask2, LongEditMask3}) e->AcceptInput();
    FinishModal(*this, platform::mrOk);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FinishModal(*this, platform::mrCancel); });
  // Stores method, field and the three periods as defaults, in that argument order; line width and
  // colour are not passed. The window stays open, and a message appears only on failure.
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    if (!pendrel::WriteRpoDefaults(ComboBox1->currentIndex(), ComboBox2->currentIndex(),
                                   LongEditMask1->Value(), LongEditMask2->Value(),
                                   LongEditMask3->Value()))
      platform::ShowMessage("The defaults could not be written to " + pendrel::ProgramFilePath("") +
                            pendrel::kRpoDefaultsFile);
  });
  // A dismissed file dialog yields no name, and then nothing is written and no message is shown.
  connect(SpeedButton2, &QToolButton::clicked, this, [this] {
    const auto name = platform::SaveFileDialog("Save", pendrel::ProgramFilePath(""),
                                               "Relative Price Oscillator (*.rpo)");
    if (name && !SaveParameters(*name))
      platform::ShowMessage("The file could not be written: " + *name);
  });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] {
    const auto name = platform::OpenFileDialog("Open", pendrel::ProgramFilePath(""),
                                               "Relative Price Oscillator (*.rpo)");
    if (name) LoadParameters(*name);
  });
  resize(360, 380);
}

// One list for both writing and reading, so the two directions cover the same controls. ColorGrid1
// is not in it: loading a file leaves the chosen colour as it was.
std::vector<QObject*> TII_I1_Relative::FileControls() {
  return {LongEditMask1, LongEditMask2, LongEditMask3, ComboBox1, ComboBox2, SpinEdit1};
}

// Forces the .rpo extension whatever name was typed. Nothing counts as saved until UpdateFile
// succeeds, and its result is what the Save button reports on.
bool TII_I1_Relative::SaveParameters(const std::string& file_name) {
  pendrel::TSpecIniFile ini(pendrel::ChangeFileExt(file_name, ".rpo"));
  ini.WriteControls(kRpoSection, FileControls());
  return ini.UpdateFile();
}

// Uses the name as given, without changing its extension. The values go straight into the
// controls; the caller's variables change only if the user then presses OK.
void TII_I1_Relative::LoadParameters(const std::string& file_name) {
  pendrel::TSpecIniFile ini(file_name);
  ini.ReadControls(kRpoSection, FileControls());
}

void TII_I1_Relative::keyPressEvent(QKeyEvent* event) {
  if (pendrel::IsBreakKey(event->text())) pendrel::Program().GlobalBreakFlag = true;
  TQoraFontForm::keyPressEvent(event);
}

void TII_I1_Relative::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  PlaceAtCursor(*this);
}

// ---- TII_I5 -----------------------------------------------------------------

TII_I5::TII_I5(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("II_I5");
  setWindowTitle("Big Changes");
  ComboBox1 = Combo(this, "ComboBox1", {"Absolute Changes", "% Changes"});
  Label1 = NewNamedLabel(this, "Label1", "Min Changes");
  NumInp1 = Number(this, "NumInp1", 2, 0, 10000, 1);
  Label2 = NewNamedLabel(this, "Label2", "%");
  BitBtn1 = OkButton(this, "BitBtn1");
  BitBtn2 = OkButton(this, "BitBtn2", "Cancel");
  Bevel1 = Named(new QFrame(this), "Bevel1");
  auto* grid = new QGridLayout(this);
  grid->addWidget(ComboBox1, 0, 0, 1, 3);
  grid->addWidget(Label1, 1, 0);
  grid->addWidget(NumInp1, 1, 1);
  grid->addWidget(Label2, 1, 2);
  grid->addWidget(Bevel1, 2, 0, 1, 3);
  grid->addWidget(BitBtn1, 3, 0);
  grid->addWidget(BitBtn2, 3, 1);
  // Connected before the index is set below, so that the change from 0 to 1 already runs the
  // handler and the unit label agrees with the selected kind from the start.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this,
          [this](int index) { Label2->setText(index == 0 ? "points" : "%"); });
  ComboBox1->setCurrentIndex(1);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    NumInp1->AcceptInput();
    FinishModal(*this, platform::mrOk);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FinishModal(*this, platform::mrCancel); });
  resize(260, 140);
}

// ---- TII_I4 -----------------------------------------------------------------

TII_I4::TII_I4(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("II_I4");
  setWindowTitle("Volatility");
  ComboBox1 = Combo(this, "ComboBox1", {"Simple", "Exponent", "Symmetric", "New Symmetric"});
  Label1 = NewNamedLabel(this, "Label1", "MA Method");
  Label3 = NewNamedLabel(this, "Label3", "Alpha=");
  NumInp1 = Number(this, "NumInp1", 2, 0, 1, 0.05);
  // Alpha is derived from the period by UpdateAlpha, so the user can see it but not type it. The
  // 0.05 given above is replaced before the window is shown.
  NumInp1->setEnabled(false);
  BitBtn1 = OkButton(this, "BitBtn1");
  BitBtn2 = OkButton(this, "BitBtn2", "Cancel");
  Label2 = NewNamedLabel(this, "Label2", "Kind");
  ComboBox2 = Combo(this, "ComboBox2",
                    {"Historical Volatility (based on True Range)",
                     "Historical Volatility (based on Close changes)"});
  NumInp2 = Number(this, "NumInp2", 0, 1, 10000, 15);
  Label4 = NewNamedLabel(this, "Label4", "Smoothed Period");
  Timer1 = new QTimer(this);
  Timer1->setInterval(50);
  Label5 = NewNamedLabel(this, "Label5", "If Volatility less than");
  NumInp3 = Number(this, "NumInp3", 2, 0, 100, 0);
  Label6 = NewNamedLabel(this, "Label6", "% set to zero");
  BitBtn3 = OkButton(this, "BitBtn3");
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label2, 0, 0);
  grid->addWidget(ComboBox2, 0, 1, 1, 3);
  grid->addWidget(Label1, 1, 0);
  grid->addWidget(ComboBox1, 1, 1);
  grid->addWidget(Label4, 2, 0);
  grid->addWidget(NumInp2, 2, 1);
  grid->addWidget(BitBtn3, 2, 2);
  grid->addWidget(Label3, 3, 0);
  grid->addWidget(NumInp1, 3, 1);
  grid->addWidget(Label5, 4, 0);
  grid->addWidget(NumInp3, 4, 1);
  grid->addWidget(Label6, 4, 2);
  grid->addWidget(BitBtn1, 5, 0);
  grid->addWidget(BitBtn2, 5, 1);
  ComboBox1->setCurrentIndex(0);
  ComboBox2->setCurrentIndex(1);
  // textEdited fires only for typing by the user. The timer, every 50 ms, also picks up a period
  // changed in another way.
  connect(Timer1, &QTimer::timeout, this, [this] { UpdateAlpha(); });
  connect(NumInp2, &QLineEdit::textEdited, this, [this] {
    NumInp2->AcceptInput();
    UpdateAlpha();
  });
  // NumInp1 is left out of the accept loop because it is computed: the period is accepted first,
  // then alpha is derived from it, so both agree when the window closes.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    for (TNumInp* n : {NumInp2, NumInp3}) n->AcceptInput();
    UpdateAlpha();
    FinishModal(*this, platform::mrOk);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FinishModal(*this, platform::mrCancel); });
  UpdateAlpha();
  Timer1->start();
  resize(420, 200);
}

void TII_I4::UpdateAlpha() {
  // The usual exponential-average factor: a period of 15 gives 2 / 16 = 0.125. The period's range
  // of 1 to 10000 keeps the divisor at 2 or more, so alpha never exceeds 1, the upper limit of
  // NumInp1.
  NumInp1->SetValue(2.0 / (NumInp2->Value() + 1));
}

// ---- TII_I_Sm_RCO -----------------------------------------------------------

TII_I_Sm_RCO::TII_I_Sm_RCO(QWidget* parent) : TForm(parent) {
  setObjectName("II_I_Sm_RCO");
  setWindowTitle("Smooth Momentum");
  BitBtn1 = OkButton(this, "BitBtn1");
  BitBtn2 = OkButton(this, "BitBtn2", "Cancel");
  Label30 = NewNamedLabel(this, "Label30", "Index");
  ComboBox12 = Combo(this, "ComboBox12",
                     {"Open", "High", "Low", "Close", "Volume", "Open Interest", "(H+L+C)/3"});
  Label31 = NewNamedLabel(this, "Label31", "Smooth Win");
  // A smoothing window of 0 is allowed, while the momentum lag below starts at 1.
  SpinEdit4 = NamedSpin(this, "SpinEdit4", 0, 1000, 2);
  ComboBox13 = Combo(this, "ComboBox13", {"Simple", "Exp", "Sym1", "Sym2"});
  Label32 = NewNamedLabel(this, "Label32", "Momentum Lag");
  SpinEdit6 = NamedSpin(this, "SpinEdit6", 1, 1000, 5);
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label30, 0, 0);
  grid->addWidget(ComboBox12, 0, 1, 1, 2);
  grid->addWidget(Label31, 1, 0);
  grid->addWidget(SpinEdit4, 1, 1);
  grid->addWidget(ComboBox13, 1, 2);
  grid->addWidget(Label32, 2, 0);
  grid->addWidget(SpinEdit6, 2, 1);
  grid->addWidget(BitBtn1, 3, 0);
  grid->addWidget(BitBtn2, 3, 1);
  // Opens on "(H+L+C)/3", the last entry, with simple smoothing.
  ComboBox12->setCurrentIndex(6);
  ComboBox13->setCurrentIndex(0);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FinishModal(*this, platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FinishModal(*this, platform::mrCancel); });
  resize(300, 140);
}

// ---- entry routines ---------------------------------------------------------

namespace pendrel {

// U+0447 and U+0427 are the small and capital Cyrillic letter on the X key of the Russian
// keyboard, so the same key breaks in either layout. Keys without text, such as Shift, match
// nothing.
bool IsBreakKey(const QString& text) {
  return text == "x" || text == "X" || text == QString(QChar(0x0447)) ||
         text == QString(QChar(0x0427));
}

// `window`, `field` and `method` are both input and output. A caller passes -1 for one that its
// indicator lacks, for example method = -1 to ask only for window and field.
bool EditSmoothingSettings(QWidget* owner, const std::string& caption, std::int32_t& window,
                           std::int32_t& field, std::int32_t& method,
                           const std::string& panel_text) {
  TII_I1 form(owner);
  form.Panel1->setText(ToQt(panel_text));
  ShowRow(window != -1, {form.Label1, form.LongEditMask1});
  ShowRow(method != -1, {form.Label2, form.ComboBox1});
  ShowRow(field != -1, {form.Label3, form.ComboBox2});
  if (window != -1) form.LongEditMask1->SetValue(window);
  // No test for -1 is needed here: Qt takes -1 as "no selection", and that box is hidden anyway.
  // The window edit has no such empty state, hence the check above.
  form.ComboBox1->setCurrentIndex(method);
  form.ComboBox2->setCurrentIndex(field);
  if (owner != nullptr) form.setFont(owner->font());
  form.setWindowTitle(ToQt(caption));
  // The form is only hidden when ExecModal returns, not destroyed, so its controls can still be
  // read below.
  if (platform::ExecModal(form) != platform::mrOk) return false;
  // The same -1 tests as when the rows were hidden; without them an unused parameter would come
  // back holding whatever its hidden control contains.
  if (window != -1) window = form.LongEditMask1->Value();
  if (method != -1) method = form.ComboBox1->currentIndex();
  if (field != -1) field = form.ComboBox2->currentIndex();
  return true;
}

// Only `window1`, `field` and `method` can be switched off with -1. The second and third periods,
// the colour and the width are shown and written back after every OK.
bool EditRelativeOscillatorSettings(QWidget* owner, const std::string& caption,
                                    std::int32_t& window1, std::int32_t& window2,
                                    std::int32_t& window3, std::int32_t& field,
                                    std::int32_t& method, platform::TColor& colour,
                                    std::int32_t& width) {
  TII_I1_Relative form(owner);
  ShowRow(window1 != -1, {form.Label6, form.LongEditMask1});
  ShowRow(method != -1, {form.Label2, form.ComboBox1});
  ShowRow(field != -1, {form.Label3, form.ComboBox2});
  if (window1 != -1) form.LongEditMask1->SetValue(window1);
  form.LongEditMask2->SetValue(window2);
  form.LongEditMask3->SetValue(window3);
  form.ComboBox1->setCurrentIndex(method);
  form.ComboBox2->setCurrentIndex(field);
  // A colour outside the sixteen of the grid shows as black, and black is then what OK writes back
  // to `colour`.
  form.ColorGrid1->SelectColor(colour);
  form.SpinEdit1->setValue(width);
  if (owner != nullptr) form.setFont(owner->font());
  form.setWindowTitle(ToQt(caption));
  if (platform::ExecModal(form) != platform::mrOk) return false;
  if (window1 != -1) window1 = form.LongEditMask1->Value();
  window2 = form.LongEditMask2->Value();
  window3 = form.LongEditMask3->Value();
  if (method != -1) method = form.ComboBox1->currentIndex();
  if (field != -1) field = form.ComboBox2->currentIndex();
  colour = form.ColorGrid1->SelectedColor();
  width = form.SpinEdit1->value();
  return true;
}

}  // namespace pendrel
