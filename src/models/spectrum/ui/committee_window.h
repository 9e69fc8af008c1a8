#pragma once
// The 'Spectrum Committee' window TWSp_Committee: the spectrum components
// (periodograms at different learning borders or on different targets),
// each normalised to a mean of 1, overlaid on one logarithmic period axis
// (models/spectrum/spectrum_committee.h), with zoom by dragging and by
// buttons, deleting components and marking period intervals in
// CommitteeIntervals. The program makes one at start (window class
// "TWSp_Committee", form "WSp_Committee"); the Spectrum Analyzer's
// committee panel adds components through AddComponent, and the neural-net
// cycles window draws the committee into its own canvas through
// DrawCommittee and DrawMarks.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "models/spectrum/spectrum_committee.h"
#include "platform/canvas.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;
class TCheckListBox;
class TSpectrumPaintBox;

class TWSp_Committee : public TQoraFontForm {
  Q_OBJECT

 public:
  static constexpr std::int32_t kNoDrag = -9999;

  explicit TWSp_Committee(QWidget* parent = nullptr);
  ~TWSp_Committee() override;

  // Appends a normalised copy of the pairs (X period in days, Y spectrum)
  // with a ticked list line of that name, widens the period range, shows it
  // all and repaints.
  void AddComponent(const pendrel::TQoraDoubleAndDoubleList& pairs, const std::string& name);
  // The committee in any canvas: white, the marked intervals in yellow, the
  // ticked components over the shown range, the period axis and the marked
  // periods. Nothing without a component. `keep_rect`: the curve rectangle
  // becomes the one the mouse maps through.
  void DrawCommittee(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                     bool keep_rect);
  // Teal lines at the periods inside the whole range, over the curve area
  // of the rectangle.
  void DrawMarks(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                 const pendrel::TQoraDoubleList& periods) const;
  // The paint box of a committee without components: how to add them, so
  // that the window opened from the menu does not stand empty unexplained.
  void DrawEmptyHint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  // The periods of up to `count` of the strongest peaks of the ticked
  // components (CommitteePeaks), which the neural-net wavelet generator
  // takes as its cycles.
  std::vector<double> StrongestPeriods(int count) const;
  void SpeedButton8Click();  // whole range
  void SpeedButton1Click();  // delete the selected component
  void SpeedButton2Click();  // clear
  void SpeedButton4Click();  // clear the intervals
  void StepView(double fraction, int widen, int shift);
  void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
  void PaintBox1MouseMove(Qt::MouseButton button, int x, int y);
  void PaintBox1MouseUp(Qt::MouseButton button, int x, int y);

  pendrel::TCommitteeAxis Axis;
  pendrel::TRect PlotRect{};
  std::vector<std::unique_ptr<pendrel::TQoraDoubleAndDoubleList>> Components;
  std::int32_t DragX0 = kNoDrag, DragY0 = kNoDrag, DragX1 = kNoDrag, DragY1 = kNoDrag;
  Qt::MouseButton DragButton = Qt::NoButton;
  pendrel::TQoraDoubleList MarkedPeriods;

  QGroupBox* GroupBox1;  // "Spectrum"
  TCheckListBox* CheckListBox1;
  QPushButton* SpeedButton1;
  QPushButton* SpeedButton2;
  QLabel* Label1;
  QSpinBox* SpinEdit1;
  QLabel* Panel3;
  TSpectrumPaintBox* PaintBox1;
  QWidget* Panel5;
  QPushButton* SpeedButton8;
  QPushButton* SpeedButton3;  // cursor: mark an interval
  QPushButton* SpeedButton6;  // cursor: magnify
  QPushButton* SpeedButton4;
  QPushButton* SpeedButton7;
  QPushButton* SpeedButton9;
  QPushButton* SpeedButton10;
  QPushButton* SpeedButton11;

 private:
  void BuildSpectrumGroup(QWidget* side);
  void BuildToolbar();
  void Repaint();
  void DrawBand();
};

namespace pendrel {
// The window kept for the run, when the start-up made it.
TWSp_Committee* SpectrumCommittee();
}  // namespace pendrel
