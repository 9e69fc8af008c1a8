#pragma once
// The modal "Zigzag Statistic" window TWW_Zigzag_Info that the turning-points
// analyzer opens from its "Zigzag Statistic" button: on "Histogram" the
// distribution of the swing lengths or sizes with a strip of the single
// values and their axis; on "Table" the swings sorted by distance, the
// table of distances between turning points and the weekday and hour
// statistic with the list of turning points, each exported as text or HTML.
// What it shows is computed by ComputeZigzagStatistic
// (analysis/turning_points/zigzag_statistic.h) on the analyzer's turning
// points, which cannot change while the window is open.
#include <cstdint>

#include "analysis/turning_points/zigzag_statistic.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
}  // namespace pendrel

class TWW_Zigzag_Info : public TQoraFontForm {
  Q_OBJECT
 public:
  // A histogram of more values than this is drawn as a sliding density.
  static constexpr std::int32_t kHistogramValues = 500;
  // The side tabs of PageControl2.
  enum TSideTab : int { kDistanceTab = 0, kTableTab = 1, kDatesTab = 2 };

  explicit TWW_Zigzag_Info(QWidget* parent = nullptr);

  // The analyzer's, handed over before the window is shown; not owned.
  const pendrel::TTurnPoint_Info_List* TurnPoints = nullptr;
  const pendrel::TFindDynamic* Dynamic = nullptr;
  double SwingHeight = 0;
  std::int32_t FilterPercent = 85;
  pendrel::TZigzagStatistic Result;

  QComboBox* ComboBox1;  // histogram mode
  QLabel* Label1;        // "Num bins"
  QSpinBox* SpinEdit1;
  QTabWidget* PageControl1;
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QLabel* Panel3;             // the statistics line
  QToolButton* SpeedButton1;  // text export
  QComboBox* ComboBox2;       // "Time", "Bar"
  QComboBox* ComboBox4;       // the pair filter
  QComboBox* ComboBox3;       // the point filter
  QLabel* Panel4;             // lines of the distance list
  QTabWidget* PageControl2;
  QPlainTextEdit* RichEdit1;
  QTableWidget* StringGrid1;
  QPushButton* BitBtn1;  // HTML export
  QPlainTextEdit* RichEdit2;

  pendrel::TZigzagStatisticSettings Settings() const;
  // The computation with the controls as they stand, written into them.
  void Recalculate();
  void DrawHistogram(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void SpeedButton1Click();
  void BitBtn1Click();
  // The toolbar for the side tab shown.
  void PageControl2Change();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildTopPanel();
  QWidget* BuildHistogramPage();
  QWidget* BuildTablePage();
  void ShowResult();
};

namespace pendrel {

// The analyzer's "Zigzag Statistic": a new window on its turning points,
// shown modally and freed.
void ShowZigzagStatistic(QWidget& analyzer, const QFont& font, const TTurnPoint_Info_List& points,
                         const TFindDynamic& table, double swing_height,
                         std::int32_t filter_percent);

}  // namespace pendrel
