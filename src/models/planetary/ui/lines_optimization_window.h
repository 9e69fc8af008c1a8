#pragma once
// The "Planetary Lines Optimization" window RUR_S37Opt, run modally by the
// planetary lines analyzer on the per-bar table and the analyzer's line
// list (RunLinesOptimization). Step 1 builds filtered waves of the price
// with the filtered-wave dialog; step 2 ("Optimize") runs the search of
// models/planetary/lines_optimization.h over their turning points and
// lists the lines found; "Add Checked" copies the checked ones, with only
// their hit copies enabled, into the analyzer's list.
//
// The search serves the event queue after each line through the progress
// window, whose abort button stops it. Meanwhile the window refuses to
// close and to start a second search: the loop walks its lists.
#include <memory>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "models/planetary/lines_optimization.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class TCheckListBox;
class TNumInp;

namespace pendrel {
class TLinesChartBox;
}

class RUR_S37Opt : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit RUR_S37Opt(QWidget* parent = nullptr);
  ~RUR_S37Opt() override;

  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TLineList* Target = nullptr;
  // One value per price bar (1e10 none), one vector per wave.
  std::vector<std::vector<double>> Waves;
  std::vector<std::unique_ptr<pendrel::TPlanetsLine>> Results;
  double Low = 0, High = 0;
  bool Busy = false;

  QTabWidget* PageControl1;
  QPushButton* BitBtn1;  // "Add"
  QPushButton* BitBtn3;  // "Clear"
  pendrel::TLinesChartBox* PaintBox1;
  QPushButton* BitBtn2;  // "Optimize"
  QSpinBox* SpinEdit1;   // "Max Multiply"
  TNumInp* NumInp1;      // "Error", %
  QSpinBox* SpinEdit2;   // "Min Touch"
  QCheckBox* CheckBox1;  // "Draw Only Active"
  QCheckBox* CheckBox3;  // "Draw Only Selected"
  QCheckBox* CheckBox2;  // "Mixed Lines", hidden
  QLabel* Panel3;
  TCheckListBox* CheckListBox1;
  QPushButton* BitBtn4;  // "Add Checked"
  pendrel::TLinesChartBox* PaintBox2;
  QLabel* StaticText1;
  QTimer* Timer1;

  void FormShow();
  void BitBtn1Click();
  void BitBtn3Click();
  void BitBtn2Click();
  void BitBtn4Click();
  void Timer1Timer();
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box);
  void PaintBox2Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box);
  void PaintBox2MouseMove(int x, int y);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildStep1Page(QWidget* page);
  void BuildStep2Page(QWidget* page);
  void FillResultList();
};

namespace pendrel {

inline constexpr char kNoLinesFoundText[] =
    "I couldn't find planary lines.I recomend to increase the \"Error\" parameter or decrease the "
    "\"Min Touch\" and repeat optimization!";

// Shows the window modally on the table and the target list, then frees it.
void RunLinesOptimization(const QFont& font, TFindDynamic& dynamic, TLineList& target);

}  // namespace pendrel
