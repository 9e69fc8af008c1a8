#pragma once
// "Eclipse Finder" (TWEclipseFinder): searches a span of years for solar
// eclipses, lunar eclipses, occultations of one body by the Moon, or all of
// them; lists the events; shows the coverage of the chosen event over the
// world map, where a dragged rectangle zooms in; hands the chosen moment to
// the charts as the program's chart selection; opens a path window per
// event (TEEclipsePath_Quor) and writes an HTML report with one picture per
// event.
//
// "Advanced" > "Eclipse Finder" makes a new window each time with a copy of
// chart 2 (its year in "From"), the per-bar table and the main window's
// font. The window stays on top. A search lets the event loop run after
// each candidate and grid column, so Break, a page change and painting stay
// live; while it runs the window does not close. While a path is computed
// for the map, for a path window or for the report, the window is disabled
// (the progress window's abort stays live during the report).
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astrology/eclipses/eclipse_path.h"
#include "astrology/eclipses/eclipse_search.h"
#include "astrology/eclipses/world_map.h"
#include "astrology/ui/eclipses/map_paint_box.h"
#include "foundation/chart/chart_record.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "shell/ui/window_registry.h"

class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QResizeEvent;
class QShowEvent;
class QSlider;
class QSpinBox;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;

namespace pendrel {
class TBusyAnimation;
class TFindDynamic;
namespace platform {
class TCanvas;
class TTimer;
}  // namespace platform
}  // namespace pendrel

class TWEclipseFinder : public TAjustXYForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TWEclipseFinder";
  // Notification: the list of occultation bodies is filled again.
  static constexpr int kBodyListMessage = 2150;

  explicit TWEclipseFinder(QWidget* parent = nullptr);
  ~TWEclipseFinder() override;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  void FormShow();
  void SpeedButton1Click();  // "Calculate"
  void SpeedButton2Click();  // "Break"
  void SpeedButton3Click();  // "HTML": the report
  void SpeedButton6Click();  // back to the whole map
  void PageControl1Changing();
  void ListBox1Click();  // also a choice of "Quality"
  void TrackBar1Change();
  void Timer1Timer();
  void BitBtn20Click();  // a path window of the chosen event
  void ClearEvents();
  void FillBodyList();
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas);
  void PaintBox1MouseDown(int x, int y);
  void PaintBox1MouseMove(int x, int y);
  void PaintBox1MouseUp(int x, int y);

  // The window's opacity, 50 (most transparent) .. 255.
  int AlphaBlendValue() const { return alpha_; }
  // A path is computed for the map, a path window or the report.
  bool Computing() const { return computing_; }

  std::unique_ptr<pendrel::TEclipsePath> CurrentPath;
  bool BreakRequested = false;
  bool SearchRunning = false;
  pendrel::TQoraIntegerList BodyCodes;
  pendrel::TMapFile Map;
  pendrel::TPoint DragStart, DragEnd;
  std::vector<pendrel::TTown> Towns;
  pendrel::TChartRec FinderChart;
  std::vector<pendrel::TEclipseInfo> Events;
  pendrel::TFindDynamic* DynamicTable = nullptr;
  bool Dragging = false;
  std::vector<int> AllBodies;

  QGroupBox* GroupBox1;  // "Preview"
  QWidget* Panel1;
  TMapPaintBox* PaintBox1;
  QToolButton* SpeedButton6;
  QStatusBar* StatusBar1;
  std::vector<QLabel*> StatusPanels;
  QSplitter* Splitter1;
  QGroupBox* GroupBox2;  // "Options"
  QToolButton* BitBtn20;
  QLabel* Label10;
  QComboBox* ComboBox1;  // "Quality"
  QSlider* TrackBar1;
  QLabel* Label5;
  QSpinBox* SpinEdit3;  // "From"
  QLabel* Label6;
  QSpinBox* SpinEditDT;  // years
  QLabel* Label2;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton2;
  QLabel* Panel4;
  QProgressBar* ProgressBar1;
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  QWidget* TabSheet4;
  QLabel* Label3;
  QSpinBox* SpinEdit2;  // solar least coverage
  QLabel* Label4;
  QLabel* Label8;
  QSpinBox* SpinEdit4;  // lunar least coverage
  QLabel* Label9;
  QLabel* Label7;
  QComboBox* ComboBox2;  // the occultation body
  QListWidget* ListBox1;
  pendrel::TBusyAnimation* Animate1;
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QGroupBox* BuildPreview();
  QGroupBox* BuildOptions();
  QWidget* BuildSearchRow(QWidget* parent);
  QTabWidget* BuildPages(QWidget* parent);
  void SetRussianCaptions();
  void LayoutMap();
  // One SearchEvents of the chosen settings; false when Break or a page
  // change ended it.
  bool Search(int mode, int body);
  // The body of the "Occultation" page, 2 at least.
  int ChosenBody() const;
  // The busy state of a path computation: Animate1 running, the window
  // disabled.
  void SetComputing(bool on);
  void SortEventsByMoment();
  // The zoom rectangle as dragged, corners ordered; empty when it is
  // smaller than 5 pixels either way.
  bool DragRect(pendrel::TRect& r) const;

  bool shown_ = false;
  bool computing_ = false;
  int alpha_ = 255;
};

namespace pendrel {

// Registers "TWEclipseFinder" for the main window's "Eclipse Finder".
void RegisterEclipseFinderWindow();

}  // namespace pendrel
