#pragma once
// The row of controls with which the user sees and sets one term (group)
// of a Bradley term model: its header, its weight as a number and on a
// track bar (positions 0..1000 from the lower to the upper weight bound),
// step buttons, a use switch and a show-curve switch, and two small
// pictures. The panel opens no window of its own: it builds its controls
// on the container it is given and owns them; the Bradley window stacks
// one panel per group and passes its own handlers in. The panel holds no
// reference to the model.
#include <cstdint>
#include <functional>
#include <string>

#include <QColor>
#include <QPixmap>
#include <QPointer>

class QCheckBox;
class QLabel;
class QObject;
class QPushButton;
class QSlider;
class QWidget;

// The handlers are told which control raised them.
using TTermPanelHandler = std::function<void(QObject* sender)>;

class TTermPanel1 {
 public:
  // Builds the row on `parent`: the use and show switches raise
  // `check_handler` when they change (as a user click does), the track bar
  // `track_handler` when its position changes, the step buttons
  // `inc_handler` and `dec_handler` (each button's "TrackBar" property
  // names the track bar). The pictures are copied.
  TTermPanel1(QWidget* parent, const QColor& term_color, const std::string& header,
              double weight_min, double weight_max, TTermPanelHandler check_handler,
              TTermPanelHandler track_handler, std::int32_t term_index, const QPixmap& picture1,
              const QPixmap& picture2, TTermPanelHandler inc_handler,
              TTermPanelHandler dec_handler);
  // Frees the controls (those still there).
  ~TTermPanel1();
  TTermPanel1(const TTermPanel1&) = delete;
  TTermPanel1& operator=(const TTermPanel1&) = delete;

  // The value panel's caption: the value with three decimals, red above 0,
  // blue otherwise.
  void ShowWeight(double value);
  // The use switch and the track bar at the weight's position (0 for equal
  // bounds), the weight shown; both handlers run as on a user change.
  void SetParam(bool use, double weight);
  // The use switch and the weight of the track bar's position.
  void GetParam(bool& use, double& weight);
  void UpdateInfo();

  QPointer<QWidget> MainPanel;
  QPointer<QLabel> HeaderPanel;
  QPointer<QLabel> ValuePanel;
  QPointer<QSlider> TrackBar;
  QPointer<QCheckBox> UseCheckBox;
  QPointer<QCheckBox> ShowCheckBox;
  QPointer<QLabel> Image1;
  QPointer<QLabel> Image2;
  QPointer<QPushButton> IncButton;
  QPointer<QPushButton> DecButton;
  double WeightMin = 0;
  double WeightMax = 0;
  double Weight = 0;
  std::int32_t TermIndex = 0;
  QColor TermColor;
};
