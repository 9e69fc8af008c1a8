#pragma once
// The golden-mean analyzer: a price chart of its own on which the user
// draws a move from A to B and sees the retracement levels and time lines
// of the checked ratios, reads the price and time ratio of the mouse
// against the move, picks A and B among the bars of lunar and planetary
// events, computes retracement prices between a top and a bottom, and
// hands the figure to the main chart as a strategy element.
//
// Registered as "RUR_Tovrin"; it takes the per-bar table and the font from
// the hand-over, stays on top and frees itself when closed.
#include <QImage>
#include <cstdint>

#include "analysis/golden_mean/price_points.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TCheckListBox;
class TNumInp;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
enum class TRangeStep;
}  // namespace pendrel

class RUR_Tovrin : public TQoraFontForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "RUR_Tovrin";
  static constexpr int kNoPixel = -10000;

  explicit RUR_Tovrin(QWidget* parent = nullptr);
  ~RUR_Tovrin() override;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;

  QTabWidget* PageControl1;
  // "Retracements"
  QLabel* Label4;  // the title of the price ratio
  QLabel* Label5;  // the title of the time ratio
  QLabel* Label6;  // the title of the ratio list
  TCheckListBox* CheckListBox1;
  QPushButton* BitBtn1;  // "Add"
  QPushButton* BitBtn2;  // "Clear"
  QPushButton* BitBtn3;  // "Del"
  QCheckBox* CheckBox1;  // "Price Lines"
  QCheckBox* CheckBox2;  // "Time Lines"
  QCheckBox* CheckBox3;  // "Digits"
  QCheckBox* CheckBox4;  // "Strategy"
  QPushButton* BitBtn4;  // the figure as a strategy element
  QLabel* Label1;        // the price ratio of the mouse
  QLabel* Label2;        // the time ratio of the mouse
  QLabel* Label3;        // the price under the mouse
  // "Data Basis"
  QListWidget* ListBox1;
  QComboBox* ComboBox1;
  QPushButton* BitBtn5;  // compute the chosen list
  QPushButton* BitBtn6;  // the selected point becomes A
  QPushButton* BitBtn7;  // ... B
  // "Calculator"
  QListWidget* ListBox2;
  TNumInp* NumInp1;       // "Top"
  TNumInp* NumInp2;       // "Bottom"
  QPushButton* BitBtn9;   // the selected point's Close into Top
  QPushButton* BitBtn10;  // ... into Bottom
  TNumInp* NumInp3;       // the selected point's Close
  QPushButton* BitBtn11;  // exchanges Top and Bottom
  QPushButton* BitBtn8;   // "Calculate"
  QPlainTextEdit* Memo1;
  // Above the chart: the draw and zoom modes, the five views.
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QToolButton* SpeedButton3;  // the whole history
  QToolButton* SpeedButton4;  // widen
  QToolButton* SpeedButton5;  // narrow
  QToolButton* SpeedButton6;  // later
  QToolButton* SpeedButton7;  // earlier
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QTimer* Timer1;

  pendrel::TFindDynamic* Dynamic = nullptr;
  std::int32_t FirstShownBar = 1, LastShownBar = 1;
  double FirstShownTime = 0, LastShownTime = 0;
  // The figure; TimeA 1e10 when there is none.
  double TimeA = 1e10, TimeB = 1e10, PriceA = 0, PriceB = 0;
  // The pixels of A and B, also the zoom rectangle; Ax kNoPixel when none.
  int Ax = kNoPixel, Ay = 0, Bx = 0, By = 0;
  bool Dragging = false;
  int MoveStartX = 0, MoveStartY = 0, MoveOriginX = 0, MoveOriginY = 0;
  int CursorX = -1;
  pendrel::TRect ChartRect{};
  double PriceLow = 0, PriceHigh = 0;
  pendrel::TRect LastClientRect{};
  QImage Background;
  pendrel::TPointList Points;

  void FormShow();
  void RenderBackground();
  void DrawFigure(pendrel::platform::TCanvas& canvas);
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas);
  void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
  void PaintBox1MouseMove(Qt::MouseButtons buttons, int x, int y);
  void PaintBox1MouseUp(Qt::MouseButton button, int x, int y);
  void ShowView(pendrel::TRangeStep step);
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  // The selected point of "Data Basis" as A (or B).
  void PickEnd(bool a);
  void BitBtn8Click();
  void Timer1Timer();

  // The moment and the price at a pixel of the chart.
  double MomentAtX(int x) const;
  double PriceAtY(int y) const;
  int XOfMoment(double moment) const;
  int YOfPrice(double price) const;
  bool HasFigure() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildRetracementsPage();
  QWidget* BuildDataPage();
  QWidget* BuildCalculatorPage();
  QWidget* BuildChartBar();
  void FigureFromPixels();
  void ZoomTo(int x1, int x2);
  void SetShownBars(std::int32_t first, std::int32_t last);
  void FillPointLists();
  // The bar of the point selected in the list, or 0.
  std::int32_t SelectedPoint(const QListWidget& list) const;
  double PointClose(std::int32_t bar) const;
  bool shown_ = false;
  bool zooming_ = false;
};

namespace pendrel {

// Registers the window class "RUR_Tovrin".
void RegisterGoldenMeanWindow();

}  // namespace pendrel
