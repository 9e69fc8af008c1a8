#pragma once
// "Sum": the weighted sum of the strategy table's curve and time-scale
// elements, shown over the price chart. Each element has a row with its
// name, a switch and a weight (1/n at first); "Try" recomputes, the tool
// buttons and a drag over the chart choose the bars shown, and OK keeps the
// sum as a new element ("Sum Curve"). The sum exists only at the bars where
// every listed element has a value.
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "astro_kernel/series/position_series.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"
#include "shell/strategy_elements.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRubberBand;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class TNumInp;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;
}  // namespace pendrel

// One summed element's row: its panel, name, weight and switch.
class TElement {
 public:
  TElement(QWidget* scroll_box, pendrel::TStrategyElement& element, double weight);
  ~TElement();
  TElement(const TElement&) = delete;
  TElement& operator=(const TElement&) = delete;

  QFrame* Panel;
  QLabel* Label;
  TNumInp* Weight;
  pendrel::TStrategyElement* Element;  // not owned
  QCheckBox* Switch;
};

class RUR_StratS : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit RUR_StratS(pendrel::TFindDynamic& table, QWidget* parent = nullptr);
  ~RUR_StratS() override;

  QToolButton* SpeedButton8;   // the whole history
  QToolButton* SpeedButton7;   // widen
  QToolButton* SpeedButton9;   // narrow
  QToolButton* SpeedButton10;  // later
  QToolButton* SpeedButton11;  // earlier
  QCheckBox* CheckBox1;        // "Draw Stock"
  QCheckBox* CheckBox2;        // "Strategy"
  QLabel* Label1;              // the moment under the mouse
  QScrollArea* ScrollBox1;
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QPushButton* BitBtn1;  // "Try"
  QPushButton* BitBtn2;  // OK
  QPushButton* BitBtn3;  // Cancel

  pendrel::TFindDynamic* Table;
  pendrel::TPredictorProfile* Profile = nullptr;
  std::vector<std::unique_ptr<TElement>> Rows;
  pendrel::TDArray Sum;
  std::int32_t First = 1, Last = 1;
  double FromMoment = 0, ToMoment = 0;
  pendrel::TRect PlotRect{};
  int DragStartX = -10000, DragStartY = 0, DragEndX = 0, DragEndY = 0;

  void FormShow();
  // "Try": the sum of the rows as they stand, then a repaint.
  void BitBtn1Click();
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas);
  void Step(pendrel::TRangeStep step);
  // OK: the sum as a new element, then the window closes.
  void BitBtn2Click();
  void PaintBoxMouseDown(int x, int y);
  void PaintBoxMouseMove(int x, int y);
  void PaintBoxMouseUp(int x, int y);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetRange(pendrel::TBarRange range);
  std::int32_t BarAtX(int x) const;
  QWidget* rows_host_;
  QVBoxLayout* rows_layout_;
  QRubberBand* band_ = nullptr;
};
