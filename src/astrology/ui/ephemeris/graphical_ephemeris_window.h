#pragma once
// The graphical ephemeris window: the curves of chosen table elements over
// a time axis around a reference moment, with their special points listed
// by date. The mouse zooms into a span, "Back" returns to the one before,
// "TMin"/"TMax" set the span's ends by date, "Recalculate" computes again
// at the chosen quality, "->DB" puts a special point's moment into the
// program's chart list. The opening computes the span itself; while it
// runs the window marks itself busy, ignores the mouse and refuses to
// close.
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astrology/ephemeris/graphical_ephemeris.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRubberBand;
class QTabWidget;
class TCheckListBox;
class THEditMask;

namespace pendrel {
class TFlickerFreePaintBox;
namespace platform {
class TTimer;
}  // namespace platform
}  // namespace pendrel

class TWW_TabGr : public TAjustXYForm {
  Q_OBJECT

 public:
  // Broadcast after a moment was put into the chart list.
  static constexpr int kChartAddedMessage = 2128;
  // The chart-data dialog's groups for the span's ends: 1, 1, 0, 0, 1, 0
  // as bits from the lowest.
  static constexpr int kMomentDialogFlags = 0b010011;

  explicit TWW_TabGr(QWidget* parent = nullptr);
  ~TWW_TabGr() override;

  void FormShow();
  void Timer1Timer();
  // Options 0 and 2 for positions, 3 and 4 for aspects (not 4 for a
  // mundane aspect).
  void PresetSpecialPointOptions();
  // The orb field into the single plotted aspect, when it is one and the
  // field is not 0.
  void StoreOrbEdit();
  // The series over the current span at the chosen quality, the special
  // points, a repaint.
  void Recalculate();
  // The special points of the series anew, with the list, the legend, the
  // picture button and the orb panel.
  void ComputeSpecialPointList();
  void DrawGraphicalEphemeris(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);

  void MouseDown(int x, int y);
  void MouseMove(int x, int y, bool button_held);
  void MouseUp(int x, int y);
  // The moment at a pixel column of the plot.
  double MomentAtX(int x) const;
  int XOfMoment(double t) const;

  void BitBtn6Click();  // "Recalculate" on the chart page
  void BitBtn1Click();  // "Recalculate" on the options page
  void BitBtn5Click();  // "Back"
  void BitBtn3Click();  // "TMin"
  void BitBtn4Click();  // "TMax"
  void BitBtn2Click();  // "->DB"
  void BitBtn7Click();  // the turning points picture
  void ListBox1Click();

  // The colours of the curves and the legend, by index modulo 4.
  static pendrel::platform::TColor PaletteColor(int k);

  int OpenMode = 0;
  pendrel::TElementList Elements;
  pendrel::TEphemerisSeries Series;
  pendrel::TSpecialPointList SpecialPoints;
  bool HasSpecialPoints = false;
  pendrel::SeriesFunction SeriesFunction = nullptr;
  double StartMoment = 0;
  double EndMoment = 1;
  double ReferenceMoment = 0.5;
  pendrel::TBirthData ReferenceBirthData;
  bool AspectMode = false;
  pendrel::TRect PlotRect;
  std::vector<pendrel::TTInt> IntervalHistory;
  pendrel::TQoraIntegerList GridLines;
  // x0, y0, x1, y1; x0 = -10000 while no drag runs.
  int DragRect[4] = {-10000, 0, 0, 0};
  bool Busy = false;

  QTabWidget* PageControl1;
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QProgressBar* Animate1;
  QPushButton* BitBtn7;
  QListWidget* ListBox1;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn2;
  QPushButton* BitBtn6;
  QFrame* Panel4;
  QLabel* Label1;
  THEditMask* HEditMask1;
  TCheckListBox* CheckListBox2;
  QFrame* GroupBox1;
  QLabel* GroupBox1Caption;
  TCheckListBox* CheckListBox1;
  QCheckBox* CheckBox1;  // "Draw Event's lines"
  QCheckBox* CheckBox2;  // "Horizontal grids"
  QCheckBox* CheckBox3;  // "Fill out past interval"
  QPushButton* BitBtn1;
  QLabel* Label2;
  QComboBox* ComboBox1;
  QPushButton* BitBtn5;
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildChartPage();
  void BuildOptionsPage();
  void EditMoment(bool end);
  int SelectedLegendItem() const;
  void DrawCurves(pendrel::platform::TCanvas& canvas, const pendrel::TRect& axis_strip);

  QRubberBand* rubber_band_ = nullptr;
  bool shown_once_ = false;
};

namespace pendrel {

// The window last made by OpenGraphicalEphemeris (null once closed).
QPointer<TWW_TabGr>& GraphicalEphemerisWindow();

// The caption text of a coordinate kind with its harmonic (" 3H").
std::string CoordinateText(int coord_kind, int harmonic);

// Opens the graphical ephemeris for the selected lines of `list`, whose
// objects `lines` holds line by line: mode 0 its current line, 1 all
// selected lines around the event chart (program chart 2); 2 and 3 the same
// around the natal chart with the birth-time series. Returns the window,
// or null when nothing was opened (no selection, no element, an
// unplottable technique, a failed computation).
TWW_TabGr* OpenGraphicalEphemeris(const QListWidget& list, const TTableStrings& lines, int mode,
                                  const QFont& font);

// What the window's picture button opens: the turning points picture of the
// window's stations. Empty while that picture is not registered.
std::function<void(TWW_TabGr& window)>& TurningPointsPictureHook();

}  // namespace pendrel
