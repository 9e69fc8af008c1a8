/*
 * Builds and runs the small windows through which a user tunes a neural net and reads its results.
 * The learning-rate and options dialogs hold values in their controls: the caller fills them, the
 * user edits, and the caller reads them back through LearningRate or WriteBack. The colour dialog
 * works the other way round, writing each choice straight into the output it was given and undoing
 * it on Cancel. The results strip computes nothing itself: it lays out widgets and forwards clicks
 * to callbacks and to a host button set from outside. In the options dialog, PrepareShow must run
 * after the public fields are set and before WriteBack, because it decides which later signals
 * count as edits.
 */
#include "models/neural/ui/net_option_dialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/text/number_text.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/engine/neuro_net.h"
#include "models/neural/engine/stock_event.h"
#include "models/neural/ui/dialog_controls.h"
#include "models/neural/workspace/dialog_rules.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::NamedSpin;
using pendrel::platform::ToQt;

namespace {

// The item order is part of the stored data: PrepareShow uses a net's activation byte as the item
// index and WriteBack stores the index as the byte. Reordering the items would change what
// existing nets mean.
QComboBox* ActivationCombo(QWidget* parent, const char* name) {
  auto* combo = Named(new QComboBox(parent), name);
  for (const char* item : {"Sigmoid", "Linear", "Sigmoid-Linear"}) combo->addItem(item);
  return combo;
}

// Holds the value to the edit's own range before setting it. WriteBack reads the edit, so after OK
// a stored value outside the range is replaced by the nearest limit.
void SetHeld(TNumInp* edit, double value) {
  edit->SetValue(std::clamp(value, edit->Min(), edit->Max()));
}

}  // namespace

// The topology picture; it paints through its dialog.
class TTopologyPicture : public QWidget {
 public:
  // The picture is a descendant of the dialog, so the reference stays good whenever it paints.
  TTopologyPicture(QWidget* parent, TTPD_NN_Opt& owner) : QWidget(parent), owner_(owner) {
    setMinimumSize(220, 140);
  }

 protected:
  // Qt lets a widget be painted only during its paint event, so the canvas lives just for this
  // call and PaintTopology must not keep it.
  void paintEvent(QPaintEvent*) override {
    pendrel::platform::TCanvas canvas(this);
    owner_.PaintTopology(canvas, width(), height());
  }

 private:
  TTPD_NN_Opt& owner_;
};

// ---- Learning rate ---------------------------------------------------------

TMarkedTrackBar::TMarkedTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void TMarkedTrackBar::paintEvent(QPaintEvent* event) {
  QSlider::paintEvent(event);
  // Created only after the base class has finished painting, since a widget can have just one
  // active painter at a time; the marks therefore lie on top of the slider.
  QPainter painter(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  // The centre of the handle travels from half a handle in from the left to half a handle in from
  // the right, so the marks use that shorter span plus the offset. With a width of 360, a handle
  // of 20 and a range of 10 to 300, the span is 340 and the offset 10, and a mark at 155 lands at
  // 10 + 170 = 180, the middle.
  const int span = width() - style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
  const int offset = style()->pixelMetric(QStyle::PM_SliderLength, &option, this) / 2;
  for (int mark : Marks) {
    const int x = offset + QStyle::sliderPositionFromValue(minimum(), maximum(), mark, span, false);
    painter.drawLine(x, height() - 4, x, height() - 1);
  }
}

TWWPD_NN_Opt_LR::TWWPD_NN_Opt_LR(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("WWPD_NN_Opt_LR");
  setWindowTitle("Learning Rate");
  resize(360, 150);
  auto* layout = new QVBoxLayout(this);
  TrackBar1 = Named(new TMarkedTrackBar(this), "TrackBar1");
  TrackBar1->setRange(pendrel::kLearningRateTrackMin, pendrel::kLearningRateTrackMax);
  Label1 = Named(new QLabel(this), "Label1");
  layout->addWidget(Label1);
  layout->addWidget(TrackBar1);
  auto* presets = new QHBoxLayout();
  // Runs only inside the constructor, so capturing by reference is fine here; the click handler
  // outlives it and must copy the rate.
  auto preset = [&](QPushButton*& button, const char* name, const char* text, double rate) {
    button = pendrel::NewNamedButton(this, name, text);
    connect(button, &QPushButton::clicked, this, [this, rate] { SetLearningRate(rate); });
    presets->addWidget(button);
  };
  preset(SpeedButton1, "SpeedButton1", "Fast", 0.2);
  preset(SpeedButton2, "SpeedButton2", "Regular", 0.1);
  preset(SpeedButton3, "SpeedButton3", "Smooth", 0.05);
  preset(SpeedButton4, "SpeedButton4", "Gentle", 0.01);
  layout->addLayout(presets);
  layout->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
  connect(TrackBar1, &QSlider::valueChanged, this, [this] { ShowRate(); });
  // The range was set before valueChanged was connected, so the label needs this first fill.
  ShowRate();
}

void TWWPD_NN_Opt_LR::showEvent(QShowEvent* event) {
  PlaceMarks();
  TAjustXYForm::showEvent(event);
}

// Works out the positions anew on each show. Marks is a plain vector that the slider does not
// watch, hence the explicit repaint.
void TWWPD_NN_Opt_LR::PlaceMarks() {
  TrackBar1->Marks = {pendrel::TrackOfLearningRate(0.1), pendrel::TrackOfLearningRate(0.2),
                      pendrel::TrackOfLearningRate(0.05)};
  TrackBar1->update();
}

// The slider position is the only store of the rate, so LearningRate returns the rate of the
// nearest position rather than the exact number passed in. The label is refreshed here as well
// because setValue emits nothing when the position stays the same.
void TWWPD_NN_Opt_LR::SetLearningRate(double rate) {
  TrackBar1->setValue(pendrel::TrackOfLearningRate(rate));
  ShowRate();
}

double TWWPD_NN_Opt_LR::LearningRate() const {
  return pendrel::LearningRateOfTrack(TrackBar1->value());
}

// Shows the rate read back from the track, so the user sees what the caller will get; 0.05 reads
// as "0.050".
void TWWPD_NN_Opt_LR::ShowRate() {
  Label1->setText(ToQt("Learning Rate=" + pendrel::StrFormat("%5.3f", LearningRate())));
}

// ---- Net options -----------------------------------------------------------

TTPD_NN_Opt::TTPD_NN_Opt(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("TPD_NN_Opt");
  setWindowTitle("Neural Net Options");
  resize(520, 380);
  auto* layout = new QVBoxLayout(this);
  auto* pages = Named(new QTabWidget(this), "PageControl1");
  pages->addTab(BuildTrainingPage(), "NN Training");
  pages->addTab(BuildActivationPage(), "Activation");
  pages->addTab(BuildTopologyPage(), "NN Topology");
  pages->addTab(BuildAdvancedPage(), "NN Advanced Options");
  layout->addWidget(pages, 1);
  layout->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
  // Polls for as long as the dialog exists, shown or not. The handler touches controls of the
  // activation and topology pages, so both must be built before the timer can fire. A switch
  // between one and two hidden layers reaches the dependent controls at the next tick, within
  // about 300 ms.
  Timer1 = new QTimer(this);
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
}

QWidget* TTPD_NN_Opt::BuildTrainingPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  NumInp1 = pendrel::NamedNumInp(page, "NumInp1", 0.0001, 1, 4, 0.0001);
  NumInp2 = pendrel::NamedNumInp(page, "NumInp2", 0, 1, 2, 0);
  NumInp3 = pendrel::NamedNumInp(page, "NumInp3", 0, 0.1, 5, 0);
  form->addRow("Learning Rate", NumInp1);
  form->addRow("Momentum", NumInp2);
  form->addRow("Noise", NumInp3);
  CheckBox1 = Named(new QCheckBox("Train Neural Net", page), "CheckBox1");
  CheckBox2 = Named(new QCheckBox("Train Simple Linear Model", page), "CheckBox2");
  form->addRow(CheckBox1);
  form->addRow(CheckBox2);
  ComboBox4 = Named(new QComboBox(page), "ComboBox4");
  // The index of each item is the value kept in the net's OrbDriver byte, so the order must not
  // change.
  for (const char* item :
       {"NN SubOptimization", "Simple Linear SubOptimization", "No SubOptimization"})
    ComboBox4->addItem(item);
  form->addRow("SubOptimization", ComboBox4);
  // Radio buttons exclude each other among siblings, so this pair needs its own parent.
  auto* minimize = Named(new QGroupBox("Neural Network Minimize", page), "GroupBox2");
  auto* column = new QVBoxLayout(minimize);
  RadioButton3 = Named(new QRadioButton("Minimize absolute Error", minimize), "RadioButton3");
  RadioButton4 = Named(new QRadioButton("Inversions Scheme", minimize), "RadioButton4");
  column->addWidget(RadioButton3);
  column->addWidget(RadioButton4);
  form->addRow(minimize);
  return page;
}

QWidget* TTPD_NN_Opt::BuildActivationPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  ComboBox1 = ActivationCombo(page, "ComboBox1");
  ComboBox2 = ActivationCombo(page, "ComboBox2");
  ComboBox3 = ActivationCombo(page, "ComboBox3");
  // Kept as a member, unlike the two labels above it, because Timer1Timer greys it together with
  // ComboBox3.
  Label3 = Named(new QLabel("Layer 3- Layer 4( 4L)", page), "Label3");
  form->addRow("Layer 1-Layer 2", ComboBox1);
  form->addRow("Layer 2- Layer 3", ComboBox2);
  form->addRow(Label3, ComboBox3);
  NumInp4 = pendrel::NamedNumInp(page, "NumInp4", 0.01, 100, 4, 0.01);
  form->addRow("Sigmoid Coof.=", NumInp4);
  return page;
}

QWidget* TTPD_NN_Opt::BuildTopologyPage() {
  auto* page = new QWidget(this);
  auto* row = new QHBoxLayout(page);
  // Everything that changes the topology sits in this one group, so PrepareShow can lock it with a
  // single call while the picture outside stays enabled.
  GroupBox1 = Named(new QGroupBox("NN Topology", page), "GroupBox1");
  auto* form = new QFormLayout(GroupBox1);
  RadioButton1 = Named(new QRadioButton("1 Hidden Layer", GroupBox1), "RadioButton1");
  RadioButton2 = Named(new QRadioButton("2 Hidden Layers", GroupBox1), "RadioButton2");
  form->addRow(RadioButton1);
  form->addRow(RadioButton2);
  SpinEdit1 = NamedSpin(GroupBox1, "SpinEdit1", 2, 10000, 32);
  form->addRow("2nd Layer: Number of Hidden Units", SpinEdit1);
  Label2 = Named(new QLabel("3rd Layer: Number of Hidden Units", GroupBox1), "Label2");
  SpinEdit2 = NamedSpin(GroupBox1, "SpinEdit2", 2, 10000, 16);
  form->addRow(Label2, SpinEdit2);
  row->addWidget(GroupBox1);
  Image1 = Named(new QLabel("Locked", page), "Image1");
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  row->addWidget(Image1);
  PaintBox1 = new TTopologyPicture(page, *this);
  PaintBox1->setObjectName("PaintBox1");
  row->addWidget(PaintBox1, 1);
  // One connection serves both radio buttons: they exclude each other, so once one is checked,
  // choosing the other toggles this one too.
  connect(RadioButton1, &QRadioButton::toggled, this, [this] { TopologyEdited(); });
  connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this, [this] { TopologyEdited(); });
  connect(SpinEdit2, qOverload<int>(&QSpinBox::valueChanged), this, [this] { TopologyEdited(); });
  return page;
}

QWidget* TTPD_NN_Opt::BuildAdvancedPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  auto* warning = Named(new QLabel("Do not change these options !", page), "Label10");
  form->addRow(warning);
  NumInp5 = pendrel::NamedNumInp(page, "NumInp5", 0.001, 10, 2, 0.001);
  NumInp6 = pendrel::NamedNumInp(page, "NumInp6", 0.001, 10, 2, 0.001);
  SpinEdit3 = NamedSpin(page, "SpinEdit3", 100, 10000000, 100000);
  form->addRow("OrbOpt_AvSum", NumInp5);
  form->addRow("Shift_orb_ratio", NumInp6);
  form->addRow("Recalcualte_LR_After_Global_Step", SpinEdit3);
  return page;
}

// Net, the two counts, AllowTopology and ErrorKind must be set before this call. Without a net,
// the controls that mirror its block keep their former state and only the settings and the error
// kind are loaded.
void TTPD_NN_Opt::PrepareShow(const pendrel::TNNSettings& settings) {
  // The setters below emit the same signals as a user's edit. While this is false TopologyEdited
  // does not take them for one; it goes back to true only after the last control is filled.
  shown_ = false;
  TopologyChanged = false;
  SetHeld(NumInp1, settings.LR);
  SetHeld(NumInp2, settings.Momentum);
  SetHeld(NumInp3, settings.Noise);
  SetHeld(NumInp4, settings.SigmoidCoefficient);
  SetHeld(NumInp5, settings.OrbOpt_AvSum);
  SetHeld(NumInp6, settings.shift_orb_ratio);
  SpinEdit3->setValue(settings.Orb_Optimization_Step_Recalcualte_LR_After_Global_Step);
  (ErrorKind == pendrel::kErrorInversions ? RadioButton4 : RadioButton3)->setChecked(true);
  if (Net != nullptr) {
    const pendrel::TNetSettingsBlock& b = Net->Block;
    CheckBox1->setChecked(b.UseNN != 0);
    CheckBox2->setChecked(b.UseLIN != 0);
    // A byte beyond the known items selects nothing (-1). WriteBack skips a negative index, so OK
    // leaves such a byte in the net as it was.
    ComboBox4->setCurrentIndex(b.OrbDriver <= pendrel::kOrbDriverNone ? b.OrbDriver : -1);
    for (auto [combo, layer] : {std::pair{ComboBox1, 0}, {ComboBox2, 1}, {ComboBox3, 2}}) {
      // Same rule as for the sub-optimisation: an unknown activation shows as no selection and
      // survives OK.
      const std::uint8_t kind = b.Activation[static_cast<std::size_t>(layer)];
      combo->setCurrentIndex(kind <= pendrel::kActivationMixed ? kind : -1);
    }
    (b.Kind == 4 ? RadioButton2 : RadioButton1)->setChecked(true);
    // QSpinBox holds the counts to its range. A count altered that way is not seen as an edit, so
    // OK alone does not write it into the net.
    SpinEdit1->setValue(b.HiddenUnits);
    SpinEdit2->setValue(b.SecondHiddenUnits);
  }
  GroupBox1->setEnabled(AllowTopology);
  Image1->setVisible(!AllowTopology);
  // Called directly so the third layer's controls are right at once instead of at the next tick.
  Timer1Timer();
  // The input and output counts may have changed without any control sending a signal.
  PaintBox1->update();
  shown_ = true;
}

// The flag records that something was touched, not that the result differs: going from 32 to 33
// and back to 32 leaves it set. PrepareShow clears it.
void TTPD_NN_Opt::TopologyEdited() {
  if (shown_ && AllowTopology) TopologyChanged = true;
  PaintBox1->update();
}

// Safe to repeat, since it only derives states from RadioButton2. Enabling a child of a disabled
// parent has no effect in Qt, so a locked GroupBox1 keeps SpinEdit2 and Label2 grey even with two
// hidden layers; ComboBox3 is on another page and is not covered by that lock.
void TTPD_NN_Opt::Timer1Timer() {
  const bool two = RadioButton2->isChecked();
  SpinEdit2->setEnabled(two);
  Label2->setEnabled(two);
  ComboBox3->setEnabled(two);
  Label3->setEnabled(two);
}

// Meant for OK only: it changes the settings and the net's block directly and has no undo. It
// reads disabled controls too, so the third activation is stored even with one hidden layer.
void TTPD_NN_Opt::WriteBack(pendrel::TNNSettings& settings) {
  settings.LR = NumInp1->Value();
  settings.Momentum = NumInp2->Value();
  settings.Noise = NumInp3->Value();
  settings.SigmoidCoefficient = NumInp4->Value();
  settings.OrbOpt_AvSum = NumInp5->Value();
  settings.shift_orb_ratio = NumInp6->Value();
  settings.Orb_Optimization_Step_Recalcualte_LR_After_Global_Step = SpinEdit3->value();
  // Only two kinds can come back: PrepareShow shows any kind other than inversions as absolute
  // error, and that is then what gets stored.
  ErrorKind = RadioButton4->isChecked() ? pendrel::kErrorInversions : pendrel::kErrorAbsolute;
  if (Net == nullptr) return;
  pendrel::TNetSettingsBlock& b = Net->Block;
  for (auto [combo, layer] : {std::pair{ComboBox1, 0}, {ComboBox2, 1}, {ComboBox3, 2}})
    if (combo->currentIndex() >= 0)
      b.Activation[static_cast<std::size_t>(layer)] =
          static_cast<std::uint8_t>(combo->currentIndex());
  // The check also keeps -1 from being cast to the byte 255.
  if (ComboBox4->currentIndex() >= 0)
    b.OrbDriver = static_cast<std::uint8_t>(ComboBox4->currentIndex());
  b.UseNN = CheckBox1->isChecked() ? 1 : 0;
  b.UseLIN = CheckBox2->isChecked() ? 1 : 0;
  // Layer sizes are written only after an allowed edit, so an OK for a new momentum, say, leaves
  // the net's shape alone.
  if (AllowTopology && TopologyChanged) {
    // Kind counts all layers: input, one hidden and output make 3, a second hidden layer makes 4.
    b.Kind = RadioButton2->isChecked() ? 4 : 3;
    b.HiddenUnits = SpinEdit1->value();
    // Stored for both kinds; with Kind 3 the number is kept although PictureLayers leaves that
    // layer out.
    b.SecondHiddenUnits = SpinEdit2->value();
  }
}

// Reads the controls rather than the net, so the picture follows edits before OK. With 5 inputs,
// 32 and 16 hidden units and 1 output it gives {5, 32, 16, 1}, or {5, 32, 1} with one hidden
// layer.
std::vector<std::int32_t> TTPD_NN_Opt::PictureLayers() const {
  std::vector<std::int32_t> layers{InputCount, SpinEdit1->value()};
  if (RadioButton2->isChecked()) layers.push_back(SpinEdit2->value());
  layers.push_back(OutputCount);
  return layers;
}

void TTPD_NN_Opt::PaintTopology(pendrel::platform::TCanvas& canvas, int width, int height) {
  using namespace pendrel::platform;
  canvas.brush.color = clWhite;
  canvas.FillRect(0, 0, width, height);
  // Without inputs there is no net to draw and the picture stays blank white.
  if (InputCount <= 0) return;
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  const std::vector<std::int32_t> layers = PictureLayers();
  const int columns = static_cast<int>(layers.size());
  // Measured after the font is set, as the height depends on it. This strip at the bottom is kept
  // free for the labels.
  const int label_height = canvas.TextHeight("0") + 2;
  for (int c = 0; c < columns; ++c) {
    // Centre of column c when the width is split evenly. For a width of 400 and 4 columns the
    // centres are 50, 150, 250 and 350. Multiplying before dividing keeps the integer rounding
    // small.
    const int x = (2 * c + 1) * width / (2 * columns);
    const std::int32_t n = layers[static_cast<std::size_t>(c)];
    // At most 10 neurons are drawn; the count says how many there are.
    const int drawn = std::clamp(n, 1, 10);
    // Height left for the neurons, which are spread the same way as the columns: with a room of
    // 120 and 3 neurons, y is 22, 62 and 102.
    const int room = height - label_height - 4;
    canvas.brush.color = c == 0 ? clYellow : c == columns - 1 ? clLime : clAqua;
    for (int k = 0; k < drawn; ++k) {
      const int y = 2 + (2 * k + 1) * room / (2 * drawn);
      canvas.Ellipse(x - 4, y - 4, x + 5, y + 5);
    }
    // Prints the real count, not the number drawn: a layer of 32 shows 10 circles over "32
    // neurons", and a count of 0 still shows one circle.
    const std::string label = std::to_string(n) + (c == 0             ? " inputs"
                                                   : c == columns - 1 ? " outs"
                                                                      : " neurons");
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(x - canvas.TextWidth(label) / 2, height - label_height, label);
    // The next column sets only the brush colour, so the solid style is put back here for its
    // circles.
    canvas.brush.style = BrushStyle::Solid;
  }
}

// ---- Output colours --------------------------------------------------------

TWWPD_NN_Out_Col::TWWPD_NN_Out_Col(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("WWPD_NN_Out_Col");
  setWindowTitle("NN Outputs Colors");
  resize(300, 150);
  auto* layout = new QVBoxLayout(this);
  const std::array<const char*, 3> texts{"NN Results Line", "Linear Model Line", "Target Line"};
  // Pointers to the members let the loop fill three separate fields. Texts, buttons, Shapes and
  // the colour table in ChooseColor all share the line index 0 to 2, so they must keep the same
  // order.
  std::array<QPushButton**, 3> buttons{&SpeedButton1, &SpeedButton2, &SpeedButton3};
  for (int line = 0; line < 3; ++line) {
    auto* row = new QHBoxLayout();
    const std::string shape_name = "Shape" + std::to_string(line + 1);
    const std::string button_name = "SpeedButton" + std::to_string(line + 1);
    Shapes[static_cast<std::size_t>(line)] = Named(new TShape(this), shape_name.c_str());
    Shapes[static_cast<std::size_t>(line)]->setFixedSize(40, 16);
    QPushButton*& button = *buttons[static_cast<std::size_t>(line)];
    button =
        pendrel::NewNamedButton(this, button_name.c_str(), texts[static_cast<std::size_t>(line)]);
    connect(button, &QPushButton::clicked, this, [this, line] { ChooseColor(line); });
    row->addWidget(Shapes[static_cast<std::size_t>(line)]);
    row->addWidget(button, 1);
    layout->addLayout(row);
  }
  layout->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
  // Drops every connection from Cancel to this dialog, so that the colours are restored before the
  // dialog finishes. It must come before the connect below, which it would otherwise remove as
  // well.
  disconnect(BitBtn2, nullptr, this, nullptr);
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    RestoreColors();
    pendrel::FinishModal(*this, pendrel::platform::mrCancel);
  });
}

// Keeps the pointer without owning it, so the output must outlive its use here. Null is accepted:
// the caption loses the name and the other methods then do nothing.
void TWWPD_NN_Out_Col::SetOutput(pendrel::TStockEventStruct* output) {
  output_ = output;
  setWindowTitle("NN Outputs Colors");
  if (output_ == nullptr) return;
  setWindowTitle(ToQt("NN Outputs Colors: " + output_->ShortName));
  // The state that Cancel returns to; each call takes a new one. RestoreColors relies on this
  // order.
  saved_ = {output_->NNColor, output_->LinearColor, output_->TargetColor};
  ShowColors();
}

void TWWPD_NN_Out_Col::ShowColors() {
  if (output_ == nullptr) return;
  Shapes[0]->SetBrushColor(output_->NNColor);
  Shapes[1]->SetBrushColor(output_->LinearColor);
  Shapes[2]->SetBrushColor(output_->TargetColor);
}

// An index outside 0 to 2 is ignored, as is a call without an output.
void TWWPD_NN_Out_Col::ChooseColor(int line) {
  if (output_ == nullptr || line < 0 || line > 2) return;
  std::array<std::uint32_t*, 3> colors{&output_->NNColor, &output_->LinearColor,
                                       &output_->TargetColor};
  std::uint32_t& color = *colors[static_cast<std::size_t>(line)];
  // The dialog starts from the current colour, and an empty result leaves the output untouched.
  // Since the choice is written through the reference, OK has nothing left to copy.
  if (const auto chosen = pendrel::platform::ColorDialog(color)) {
    color = *chosen;
    ShowColors();
  }
}

// Goes back to the colours of the last SetOutput, however many were chosen since.
void TWWPD_NN_Out_Col::RestoreColors() {
  if (output_ == nullptr) return;
  output_->NNColor = saved_[0];
  output_->LinearColor = saved_[1];
  output_->TargetColor = saved_[2];
  ShowColors();
}

// ---- Results strip ---------------------------------------------------------

TPD_NN_InfoWindow::TPD_NN_InfoWindow(QWidget* parent) : QFrame(parent) {
  setObjectName("PD_NN_InfoWindow");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Panel1 = Named(new QWidget(this), "Panel1");
  // A child widget paints its palette's window colour only with this set; without it the yellow
  // caption would not appear.
  Panel1->setAutoFillBackground(true);
  QPalette caption = Panel1->palette();
  caption.setColor(QPalette::Window, QColor(255, 255, 210));
  Panel1->setPalette(caption);
  auto* caption_row = new QHBoxLayout(Panel1);
  SpeedButton1 = Named(new QToolButton(Panel1), "SpeedButton1");
  SpeedButton1->setText("Correlations Info");
  SpeedButton1->setCheckable(true);
  SpeedButton2 = Named(new QToolButton(Panel1), "SpeedButton2");
  SpeedButton2->setText("View All Test Points");
  Shape1 = Named(new TShape(Panel1), "Shape1");
  Shape1->setFixedSize(6, 16);
  Label1 = Named(new QLabel(Panel1), "Label1");
  // The caption holds the model's name: never read as markup.
  Label1->setTextFormat(Qt::PlainText);
  // Takes a pointer to the callback member rather than the callback itself, so it is looked up at
  // each click. A workspace can set, replace or clear its hooks at any time after construction.
  const auto view_button = [this](const char* name, const char* text, const char* hint,
                                  std::function<void()> TPD_NN_InfoWindow::*hook) {
    auto* button = Named(new QToolButton(Panel1), name);
    button->setText(text);
    button->setToolTip(hint);
    connect(button, &QToolButton::clicked, this, [this, hook] {
      // Calling an empty std::function would throw, so a button without a hook does nothing.
      if (this->*hook) (this->*hook)();
    });
    return button;
  };
  SpeedButton3 = view_button("SpeedButton3", "-", "Zoom Out", &TPD_NN_InfoWindow::OnZoomOut);
  SpeedButton4 = view_button("SpeedButton4", "+", "Zoom In", &TPD_NN_InfoWindow::OnZoomIn);
  SpeedButton5 = view_button("SpeedButton5", "<", "Shift Left", &TPD_NN_InfoWindow::OnShiftLeft);
  SpeedButton6 = view_button("SpeedButton6", ">", "Shift Right", &TPD_NN_InfoWindow::OnShiftRight);
  connect(SpeedButton2, &QToolButton::clicked, this, [this] {
    if (OnAllTestPoints) OnAllTestPoints();
  });
  caption_row->addWidget(Shape1);
  caption_row->addWidget(Label1);
  caption_row->addWidget(SpeedButton1);
  caption_row->addWidget(SpeedButton2);
  for (QToolButton* b : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
    caption_row->addWidget(b);
  caption_row->addStretch();
  layout->addWidget(Panel1);

  Splitter1 = Named(new QSplitter(Qt::Horizontal, this), "Splitter1");
  Splitter1->setStyleSheet("QSplitter::handle { background: yellow; }");
  // A widget created with a splitter as its parent joins it in order of creation: the correlations
  // on the left, the diagrams on the right.
  GroupBox1 = Named(new QGroupBox("Correlations", Splitter1), "GroupBox1");
  auto* grid_column = new QVBoxLayout(GroupBox1);
  StringGrid1 = Named(new QTableWidget(0, 2, GroupBox1), "StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  grid_column->addWidget(StringGrid1);
  GroupBox1->hide();
  Panel2 = Named(new QWidget(Splitter1), "Panel2");
  auto* boxes = new QHBoxLayout(Panel2);
  boxes->setContentsMargins(0, 0, 0, 0);
  BitBtnEnable = Named(new QToolButton(Panel2), "BitBtnEnable");
  BitBtnEnable->setToolTip("Enable/Disable Neural Net Results Panel");
  BitBtnEnable->setCheckable(true);
  PaintBoxM1 = Named(new pendrel::TFlickerFreePaintBox(Panel2), "PaintBoxM1");
  PaintBoxM2 = Named(new pendrel::TFlickerFreePaintBox(Panel2), "PaintBoxM2");
  boxes->addWidget(BitBtnEnable);
  // Equal stretch gives the two diagrams the same share of the width, while the button beside them
  // keeps its own.
  boxes->addWidget(PaintBoxM1, 1);
  boxes->addWidget(PaintBoxM2, 1);
  layout->addWidget(Splitter1, 1);

  connect(SpeedButton1, &QToolButton::clicked, this,
          [this] { GroupBox1->setVisible(!GroupBox1->isVisible()); });
  connect(BitBtnEnable, &QToolButton::clicked, this, [this] { EnableClick(); });
}

// Searches only the host's direct children, so repeated calls return the same panel. The host owns
// it, so it outlives the model windows that borrow it and they must not delete it.
TPD_NN_InfoWindow* TPD_NN_InfoWindow::SharedIn(QWidget& host) {
  if (auto* panel = host.findChild<TPD_NN_InfoWindow*>(QString(), Qt::FindDirectChildrenOnly))
    return panel;
  auto* panel = new TPD_NN_InfoWindow(&host);
  // Set nowhere else, so it tells the shared panel from one that a model window made for itself.
  panel->on_host_ = true;
  panel->setMinimumHeight(200);
  QLayout* layout = host.layout();
  if (layout == nullptr) {
    layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  layout->addWidget(panel);
  // Starts hidden; a workspace brings it up with SetShown, which shows the host too.
  panel->hide();
  return panel;
}

void TPD_NN_InfoWindow::SetShown(bool shown) {
  setVisible(shown);
  // The parent may follow only on a host. For a panel that a model window made itself, the parent
  // is that window, and hiding it would take the whole window away.
  if (on_host_ && parentWidget() != nullptr) parentWidget()->setVisible(shown);
}

void TPD_NN_InfoWindow::ResetMarkers() {
  Markers = {kNoMarker, kNoMarker};
}

// Held in a QPointer, so a destroyed host button reads as null and EnableClick then returns early.
// Binding null leaves the check mark as it is.
void TPD_NN_InfoWindow::BindHostButton(QAbstractButton* button) {
  host_button_ = button;
  if (host_button_) BitBtnEnable->setChecked(host_button_->isChecked());
}

void TPD_NN_InfoWindow::EnableClick() {
  if (!host_button_) return;
  // The host button toggles and runs its own click.
  host_button_->click();
  // Qt has already flipped BitBtnEnable by the time its click arrives. Copying the host button's
  // state corrects it when the host did not follow, for example because it is disabled and click()
  // did nothing.
  BitBtnEnable->setChecked(host_button_->isChecked());
}
