#pragma once
// "Astrological Prediction Techniques": one technique of the technique file
// at the moment the user picked on the main chart, as a wheel with or
// without the natal chart, the lists of its positions and aspects, the
// ruler of the planetary hour, a grid of the dignities of its objects and
// an optional price scale that lays the zodiac over a price range. The
// moment follows the program's chart selection; the window steps it by
// half a bar or sets it through the chart-data dialog, and the main window
// and every other follower go with it (2348).
//
// The main window's tool button makes a new window per press with the
// per-bar table; the window keeps its own technique list, read from the
// technique file when it is shown, stays on top and is alpha-blended.
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/techniques/table_elements.h"
#include "astrology/settings/object_mask.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "foundation/ui/cursor_lines.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QScrollBar;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QPushButton;
class TNumInp;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
class TScan;
class TScanList;
namespace platform {
class TCanvas;
class TTimer;
}  // namespace platform
}  // namespace pendrel

class RUR_S33N : public TAjustXYForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr int kWheelDesignMessage = 2147;
  static constexpr int kOptionsChangedMessage = 1422;
  // The open models were invalidated: this window stays as it is.
  static constexpr int kModelsInvalidMessage = 1352;

  explicit RUR_S33N(QWidget* parent = nullptr);
  ~RUR_S33N() override;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  void FormShow();
  // The techniques whose "Use" is on, into ComboBox1 and the index list.
  void FillTechniqueList();
  // "Geo Long." and, for a technique offering all kinds, the ten others.
  void FillCoordinateList();
  // The technique list's charts at the selection's moment, the lists, the
  // hour panel, the caption, the grid and a repaint.
  void Recompute();
  void DrawWheel(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void FillDignityGrid();
  void DrawPriceScale(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void PriceScaleMouseMove(int x, int y);
  // Half a bar ahead (+1) or back (-1) of the selection's moment.
  void StepMoment(int direction);
  // The moment into the program's chart selection, broadcast to every
  // follower (this window among them).
  void ApplyMoment(double t);
  void Timer1Timer();
  // The selection's moment, and the moment last applied here in brackets.
  std::string CaptionText() const;

  void SpeedButton1Click();   // "Techniques"
  void SpeedButton4Click();   // "Save as Default Settings"
  void SpeedButton5Click();   // "Change date"
  void SpeedButton6Click();   // "Natal Objects"
  void SpeedButton13Click();  // "Save picture as"
  void BitBtn2Click();        // "Charts View"
  // ComboBox1: the coordinate list again, then a recompute.
  void ComboBox1Change();
  // ComboBox4 and SpinEdit2: the current technique from the choice, then a
  // recompute.
  void TechniqueChange();
  void CheckBox3Click();
  void ListBox1DblClick();
  void ListBox2DblClick();
  void ScrollBar1Change();

  // The technique shown, or null.
  pendrel::TScan* Technique();
  int CoordinateKind() const;
  int Harmonic() const;

  // Window state.
  std::unique_ptr<pendrel::TScanList> Techniques;
  std::vector<std::string> IndexList;
  int CurrentTechnique = -1;
  double Moment = pendrel::kMissing;
  double LastAppliedMoment = pendrel::kMissing;
  pendrel::TChartRec WindowChart;
  pendrel::TObjectMask NatalMask{};
  pendrel::TFindDynamic* Table = nullptr;
  double FirstMoment = 0;
  double LastMoment = 0;
  double BarInterval = 0;
  bool NatalSwitch = false;
  pendrel::TRect PriceRect;
  pendrel::TCrossHairMarker CursorMarker;
  pendrel::TTableStrings PositionLines;
  pendrel::TTableStrings AspectLines;
  // The ruler of the planetary hour in force, -1 while none is known.
  int HourRuler = -1;

  // The top panel.
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton3;  // back
  QToolButton* SpeedButton2;  // ahead
  QToolButton* SpeedButton5;
  QComboBox* ComboBox1;  // techniques
  QComboBox* ComboBox4;  // coordinate kinds
  QSpinBox* SpinEdit2;   // harmonic
  QCheckBox* CheckBox3;  // "Nat"
  QToolButton* SpeedButton6;
  QComboBox* ComboBox2;  // house choice
  QTabWidget* PageControl1;
  // Page "Chart".
  pendrel::TFlickerFreePaintBox* FlickerFreePaintBox1;
  QToolButton* SpeedButton13;
  QPushButton* BitBtn2;
  QSplitter* Splitter2;
  QListWidget* ListBox1;
  QListWidget* ListBox2;
  QScrollBar* ScrollBar1;
  QLabel* Panel3;
  QCheckBox* CheckBox1;  // "Price"
  QWidget* Panel5;
  pendrel::TFlickerFreePaintBox* FlickerFreePaintBox2;
  QGroupBox* GroupBox1;
  TNumInp* NumInp1;
  TNumInp* NumInp2;
  QPushButton* BitBtn1;
  QLabel* Panel8;
  // Page "Dignity".
  QTableWidget* StringGrid1;
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildTopPanel();
  QWidget* BuildChartPage();
  QWidget* BuildPricePanel(QWidget* parent);
  QWidget* BuildDignityPage();
  void DrawScaleColumn(pendrel::platform::TCanvas& canvas, int x,
                       const std::array<double, 40>& values);
  void RepaintBoxes();
  void UpdateCaption();
  void ShowHourRuler();
  // The graphical ephemeris of one list with the window's chart lent to
  // chart record 2 for the opening.
  void OpenEphemerisOf(QListWidget& list, const pendrel::TTableStrings& lines, int mode);

  bool shown_once_ = false;
};

namespace pendrel {

// The caption of a missing technique file at show time.
std::string MissingTechniqueFileText();

// Registers "RUR_S33N" for the main window's "Astrological Prediction
// Techniques".
void RegisterPredictionWindow();

}  // namespace pendrel
