/*
 * Builds one row of controls, 52 pixels high, and ties a weight to a slider position. The
 * constructor creates the controls under MainPanel, connects the caller's handlers and shows a
 * first caption. After that SetParam pushes a weight into the controls and GetParam reads one back
 * from the slider; both leave it in Weight, which UpdateInfo prints again. The controls are held
 * in QPointer, so these methods can test whether a control still exists before using it.
 */
#include "models/planetary/ui/term_panel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSlider>
#include <QVariant>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// The left position counts from the parent's own edge. In the 87-pixel-wide ValuePanel the callers
// pass 66 and 47, which leaves one pixel between the two 18-pixel buttons.
QPushButton* StepButton(QWidget* parent, const char* caption, const QColor& color, int left) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setGeometry(left, 1, 18, 18);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(13);
  font.setBold(true);
  button->setFont(font);
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, color);
  button->setPalette(palette);
  return button;
}

QLabel* Picture(QWidget* parent, const QPixmap& picture, int left, int top) {
  auto* image = new QLabel(parent);
  image->setGeometry(left, top, 16, 16);
  image->setPixmap(picture.copy());
  return image;
}

template <typename T>
void Free(QPointer<T>& control) {
  // A QPointer turns null when its object is destroyed elsewhere, and deleting null does nothing,
  // so a control already deleted along with its Qt parent is not deleted twice.
  delete control.data();
  control = nullptr;
}

}  // namespace

TTermPanel1::TTermPanel1(QWidget* parent, const QColor& term_color, const std::string& header,
                         double weight_min, double weight_max, TTermPanelHandler check_handler,
                         TTermPanelHandler track_handler, std::int32_t term_index,
                         const QPixmap& picture1, const QPixmap& picture2,
                         TTermPanelHandler inc_handler, TTermPanelHandler dec_handler)
    : WeightMin(weight_min), WeightMax(weight_max), TermIndex(term_index), TermColor(term_color) {
  MainPanel = new QWidget(parent);
  MainPanel->setAutoFillBackground(true);
  QPalette palette = MainPanel->palette();
  palette.setColor(QPalette::Window, term_color);
  MainPanel->setPalette(palette);
  MainPanel->setFixedHeight(52);
  // Rows stack from the top of the container.
  if (auto* box = parent != nullptr ? qobject_cast<QBoxLayout*>(parent->layout()) : nullptr)
    box->addWidget(MainPanel, 0, Qt::AlignTop);
  else if (parent != nullptr)
    MainPanel->setGeometry(0, 0, parent->width(), 52);

  const QString caption = QString::fromStdString(header);
  HeaderPanel = new QLabel(caption, MainPanel);
  HeaderPanel->setGeometry(3, 4, 170, 22);
  HeaderPanel->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Normal));
  ValuePanel = new QLabel(caption, MainPanel);
  ValuePanel->setGeometry(177, 4, 87, 22);
  ValuePanel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  TrackBar = new QSlider(Qt::Horizontal, MainPanel);
  TrackBar->setGeometry(37, 27, 230, 23);
  TrackBar->setRange(0, 1000);
  UseCheckBox = new QCheckBox(MainPanel);
  UseCheckBox->setGeometry(19, 27, 17, UseCheckBox->sizeHint().height());
  ShowCheckBox = new QCheckBox(HeaderPanel);
  ShowCheckBox->setGeometry(20, 3, 17, ShowCheckBox->sizeHint().height());
  ShowCheckBox->setChecked(false);
  Image1 = Picture(HeaderPanel, picture1, 2, 3);
  Image2 = Picture(MainPanel, picture2, 1, 30);
  IncButton = StepButton(ValuePanel, ">>", Qt::red, ValuePanel->width() - 21);
  DecButton = StepButton(ValuePanel, "<<", Qt::blue, ValuePanel->width() - 40);
  // A step handler receives just the button, so this property is its way to the slider. It is
  // stored as a QObject pointer and has to be cast back by the reader.
  for (QPushButton* button : {IncButton.data(), DecButton.data()})
    button->setProperty("TrackBar", QVariant::fromValue<QObject*>(TrackBar.data()));

  // A change made by the program raises the handlers as a click does.
  const auto wire = [](QCheckBox* box, TTermPanelHandler handler) {
    // An empty handler gets no connection, because calling an empty std::function throws. The box
    // is also the context object, so the connection ends with it.
    if (handler) QObject::connect(box, &QCheckBox::toggled, box, [box, handler] { handler(box); });
  };
  wire(UseCheckBox, check_handler);
  wire(ShowCheckBox, check_handler);
  if (track_handler) {
    QSlider* slider = TrackBar;
    QObject::connect(slider, &QSlider::valueChanged, slider,
                     [slider, track_handler] { track_handler(slider); });
  }
  const auto press = [](QPushButton* button, TTermPanelHandler handler) {
    if (handler)
      QObject::connect(button, &QPushButton::clicked, button,
                       [button, handler] { handler(button); });
  };
  press(IncButton, std::move(inc_handler));
  press(DecButton, std::move(dec_handler));
  // Replaces the header text ValuePanel was built with. Only the caption changes: Weight stays 0
  // until SetParam or GetParam sets it.
  ShowWeight(1.0);
}

TTermPanel1::~TTermPanel1() {
  // Children go before the widgets that hold them: Image1 and ShowCheckBox lie in HeaderPanel, the
  // step buttons in ValuePanel, and MainPanel goes last.
  Free(Image1);
  Free(Image2);
  Free(ShowCheckBox);
  Free(HeaderPanel);
  Free(IncButton);
  Free(DecButton);
  Free(ValuePanel);
  Free(TrackBar);
  Free(UseCheckBox);
  Free(MainPanel);
}

void TTermPanel1::ShowWeight(double value) {
  if (ValuePanel == nullptr) return;
  char text[64];
  std::snprintf(text, sizeof text, "%7.3f", value);
  ValuePanel->setText(QString::fromLatin1(text).trimmed());
  QPalette palette = ValuePanel->palette();
  // The colour follows the unrounded value: 0.0004 reads 0.000 but is red.
  palette.setColor(QPalette::WindowText, value > 0 ? QColor(Qt::red) : QColor(Qt::blue));
  ValuePanel->setPalette(palette);
}

void TTermPanel1::SetParam(bool use, double weight) {
  if (UseCheckBox != nullptr) UseCheckBox->setChecked(use);
  // With bounds -1 and 3 a weight of 1.5 gives 2.5 * 1000 / 4 = position 625. Equal bounds would
  // divide by zero, hence the fixed 0. The slider clamps positions outside 0..1000.
  if (TrackBar != nullptr)
    TrackBar->setValue(
        WeightMax == WeightMin
            ? 0
            : static_cast<int>(std::lround((weight - WeightMin) * 1000 / (WeightMax - WeightMin))));
  // Set after the slider has moved, because a track handler that calls GetParam would leave the
  // rounded weight here; this keeps the exact one.
  Weight = weight;
  ShowWeight(weight);
}

void TTermPanel1::GetParam(bool& use, double& weight) {
  use = UseCheckBox != nullptr && UseCheckBox->isChecked();
  const int position = TrackBar != nullptr ? TrackBar->value() : 0;
  // The result is as coarse as the slider. With bounds -1 and 3 one position is 0.004, so a weight
  // set as 1.2345 sits at 559 and reads back as 1.236, which also replaces Weight.
  weight = WeightMin + (WeightMax - WeightMin) * position / 1000;
  Weight = weight;
}

void TTermPanel1::UpdateInfo() {
  ShowWeight(Weight);
}
