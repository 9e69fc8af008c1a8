#pragma once
// The "Planetary Lines Analyzer" RUR_S37_Tit, opened by the main window's
// "Planetary Lines" (a new one each time, on the program's per-bar table
// and font). The user composes a planetary price line by hand: one or two
// bodies, natal or moving each, the coordinate, the harmonic and whether
// it divides or multiplies, the density of the copies, the price scale,
// the sign, the numeral system and a starting point. The window draws the
// line (and on request its mirror) in grey over its own price chart after
// every change; "Доб." adds it to the window's line list, whose lines can
// be recoloured, hidden, deleted, edited in the line editor and handed to
// the main chart's strategy as one element; the previewed line can be
// exported as a time series.
//
// The chart has its own view of the table's bar axis (view buttons and a
// drag in the zoom mode); in the moment mode a click sets the program's
// chart selection. "Optimization" runs the lines optimization on the line
// list.
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "models/planetary/best_lines.h"
#include "models/planetary/planetary_lines.h"
#include "models/planetary/ui/lines_module_window.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRubberBand;
class QSpinBox;
class QTimer;
class QToolButton;
class TCheckListBox;

namespace pendrel {

inline constexpr char kLinesAnalyzerClassName[] = "RUR_S37_Tit";
// Registers "RUR_S37_Tit" for the main window's "Planetary Lines".
void RegisterLinesAnalyzerWindow();
}  // namespace pendrel

class RUR_S37_Tit : public TAjustXYForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT
 public:
  explicit RUR_S37_Tit(QWidget* parent = nullptr);
  ~RUR_S37_Tit() override;

  // ---- the window's data
  pendrel::TFindDynamic* Dynamic = nullptr;  // not owned
  std::unique_ptr<pendrel::TPlanetsLine> Preview, Mirror;
  pendrel::TLineList Lines;
  pendrel::TStartPoint StartPoint;
  // The objects the body lists offer, by item.
  std::vector<std::int32_t> Objects;
  pendrel::TLinesView View;
  double ViewFirstMoment = 0, ViewLastMoment = 0;
  // The lines' price range.
  double PriceLow = 0, PriceHigh = 0;
  // The chart's widened price scale and price panel of the last paint.
  double ChartLow = 0, ChartHigh = 0;
  pendrel::TRect PricePanel;
  int DragStartX = pendrel::kNoDragX, DragStartY = 0;

  // ---- controls
  QGroupBox* GroupBox1;
  QLabel *Label3, *Label1, *Label4, *Label2, *Label6;
  QToolButton* SpeedButton4;                 // sign
  QComboBox *ComboBox7, *ComboBox2;          // body B: natal or moving, object
  QComboBox *ComboBox8, *ComboBox1;          // body A
  QComboBox* ComboBox3;                      // coordinate
  QToolButton* SpeedButton3;                 // multiply (down) or divide
  QSpinBox* SpinEdit1;                       // harmonic
  QComboBox* ComboBox5;                      // density
  QComboBox* ComboBox4;                      // scale
  QComboBox* ComboBox9;                      // numeral system
  QListWidget* ListBox1;                     // "Real Position" and one item per bar
  QComboBox* ComboBox10;                     // the starting point's field
  QCheckBox* CheckBox2;                      // "Вид"
  QCheckBox* CheckBox3;                      // "Preview Mirror Line"
  QPushButton* BitBtn1;                      // "Доб."
  QPushButton* BitBtn2;                      // "Ред."
  QPushButton* BitBtn8;                      // time-series export
  QLabel *Panel8, *Panel10;                  // the preview's caption and status
  TCheckListBox* CheckListBox1;              // the line list
  QPushButton *BitBtn5, *BitBtn6, *BitBtn7;  // "Color", "Delete", "Clear"
  QPushButton* BitBtn3;                      // to the strategy
  QPushButton* BitBtn4;                      // "Optimization"
  QToolButton *SpeedButton6, *SpeedButton7;  // mouse: moment, zoom
  QToolButton *SpeedButton8, *SpeedButton9, *SpeedButton12, *SpeedButton13, *SpeedButton14;
  pendrel::TLinesChartBox* FlickerFreePaintBox1;
  pendrel::TLinesChartBox* PaintBox1;  // the view's place in the history
  QLabel* Panel6;
  QTimer* Timer1;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;

  void FormShow();
  void Recompute();
  void RebuildScaleCaptions();
  void UpdateStartPoint();
  void Timer1Timer();
  void BitBtn1Click();  // "Доб."
  void BitBtn2Click();  // "Ред."
  void BitBtn3Click();  // strategy
  void BitBtn4Click();  // optimization
  void BitBtn5Click();  // "Color"
  void BitBtn6Click();  // "Delete"
  void BitBtn7Click();  // "Clear"
  void BitBtn8Click();  // export
  void FillLineList();
  void ViewCommand(pendrel::TLinesViewCommand command);
  void ChartMouseDown(int x, int y);
  void ChartMouseMove(int x, int y);
  void ChartMouseUp(int x, int y);

  void PaintChart(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box);
  void PaintStrip(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box);

  // The settings of the preview line as the controls give them.
  pendrel::TPlanetsLineSettings LineSettings();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  std::int32_t MaxBar() const;
  std::int32_t ObjectOfItem(int item) const;
  void ViewChanged();
  double MomentAtX(int x) const;
  void ShowSignAndMode();
  void LineListChanged();

  bool shown_once_ = false;
  QRubberBand* band_ = nullptr;
};
