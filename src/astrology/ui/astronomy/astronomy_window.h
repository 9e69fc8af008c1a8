#pragma once
// The "Astronomy" window: the coordinates of a set of objects at the chosen
// moment in a table, and below it the diagram of one object's coordinate
// over an interval of time, with zoom buttons, a drag zoom, the value under
// the mouse, the picture or printout of the diagram and the daily text file
// (*.DAT) of the coordinate. "Tools" > "Astonomy" makes a new one at every
// use; it frees itself when closed.
#include <QImage>
#include <QPointer>
#include <QStyledItemDelegate>
#include <memory>
#include <string>

#include "astrology/astronomy/coordinate_series.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRubberBand;
class QTableWidget;
class QToolButton;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
namespace platform {
class TTimer;
}  // namespace platform
}  // namespace pendrel

class TWW_Astron : public TAjustYForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  // Chart 4 of the program's charts: the moments' dialog and the work chart.
  static constexpr int kWorkChart = 3;
  static constexpr int kWindowChartSource = 2;
  static constexpr int kTimerMs = 300;
  // Days either side of the chart moment of the first diagram interval.
  static constexpr double kHalfSpanDays = 185;
  // The moments' dialog shows the computer-location button only.
  static constexpr int kMomentDialogFlags = 1 << 4;

  explicit TWW_Astron(QWidget* parent = nullptr);
  ~TWW_Astron() override;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  void FormShow();
  // The table anew at the current moment (caption, rows, ayanamsa).
  void FillTable();
  // Panel2 ("Интервал ...") and Panel7 (the selected object and column).
  void UpdatePanels();
  void Timer1Timer();
  void Timer2Timer();

  void BitBtn1Click();  // the "Table" window of the grid
  void BitBtn2Click();  // "T Мин."
  void BitBtn3Click();  // "T Макс."
  void BitBtn4Click();  // "Вычислить"
  void BitBtn7Click();  // the objects
  void StringGrid1DblClick();
  void SpeedButton1Click();  // the picture or printout
  void SpeedButton3Click();  // the daily text file
  void Zoom(pendrel::SeriesZoom button);

  // The diagram into `rect`: for the screen, a picture and a page.
  void DrawSeriesDiagram(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  // The header "Astronomy" fitted into the top of `rect`, then the diagram
  // below it.
  void DrawExportedPicture(pendrel::platform::TCanvas& canvas, pendrel::TRect rect);
  // The exported picture of the size asked for, each side 1 to 2000 pixels.
  QImage Picture(int width, int height);

  void MouseDown(int x, int y);
  void MouseMove(int x, int y, bool button_held);
  void MouseUp(int x, int y);

  int SelectedRow() const;
  int SelectedColumn() const;

  std::unique_ptr<pendrel::TAstronomyState> State;
  // x = -10000: no drag.
  QPoint DragStart{-10000, 0};
  QPoint DragEnd{-10000, 0};
  pendrel::TRect PlotRect;
  pendrel::TRect TimeAxisRect;
  pendrel::TRect ValueAxisRect;
  bool Busy = false;

  QPushButton* BitBtn1;
  QTableWidget* StringGrid1;
  QFrame* Splitter1;
  QFrame* ToolBar1;
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton6;
  QToolButton* SpeedButton8;
  QToolButton* SpeedButton7;
  QToolButton* SpeedButton9;
  QToolButton* SpeedButton10;
  QToolButton* SpeedButton11;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton3;
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QGroupBox* GroupBox1;
  QLabel* Panel7;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QLabel* Panel2;
  QPushButton* BitBtn7;
  QPushButton* BitBtn4;
  QCheckBox* CheckBox1;
  QFrame* StatusBar1;
  QLabel* StatusPanel0;
  QLabel* StatusPanel1;
  QLabel* StatusPanel2;
  pendrel::platform::TTimer* Timer1;
  pendrel::platform::TTimer* Timer2;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildTable();
  void BuildToolBar();
  void BuildSeriesGroup();
  void BuildStatusBar();
  void EditMoment(bool last);
  void ShowTableRows();
  void FitColumnsToCells();
  pendrel::TStepRange View() const;
  void SetView(const pendrel::TStepRange& view);
  std::string SeriesFontName() const;

  const pendrel::TFindDynamic* table_ = nullptr;
  QRubberBand* rubber_band_ = nullptr;
  bool shown_once_ = false;
};

namespace pendrel {

// Paints the grid's cells: the text 3 pixels right of and 1 pixel below the
// cell's corner in the glyph font, the selected cell bold on yellow.
class TAstronomyCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

// Registers "TWW_Astron" for "Tools" > "Astonomy".
void RegisterAstronomyWindow();

}  // namespace pendrel
