#pragma once
// "Efficiency Test for Astrological Event": the mean price change around
// one astrological event's bars (a graded event) or occurrences (an
// instantaneous one) drawn as a curve over the offsets -K..K. For an
// instantaneous event the user drags on the curve from an entry to an exit
// offset to list one trade per occurrence and see their moves' distribution,
// or picks a listed trade to see the price chart around it, and hands all
// to 'Events Information' through 'Profit'. The computation is
// TAstroEventTest; the paints are the plain functions below.
//
// The knowledge base editor and the event editors open it through
// ShellEntryPoints().OpenAstroEventEfficiencyTest; every call makes a new
// window, freed when it closes. While a computation lets the event loop
// run, nothing else starts and the window does not close; 1352 ends the
// computation after its current offset and closes the window afterwards.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "event_stats/efficiency/astro_event_test.h"
#include "event_stats/ui/efficiency_test_form.h"
#include "foundation/math/rect.h"
#include "platform/canvas.h"

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class TNumInp;
class RUR_S34A;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
class TPrice_Ev_TTime_Set;
struct TEventDef;
}  // namespace pendrel

class RUR_S8 : public TEfficiencyTestForm {
  Q_OBJECT

 public:
  // The window works on `table`, which must outlive it.
  explicit RUR_S8(pendrel::TFindDynamic& table, QWidget* parent = nullptr);
  ~RUR_S8() override;

  pendrel::TAstroEventTest Test;
  bool Computing() const { return Busy(); }

  QTabWidget* TabbedNotebook1;
  QLabel* Label6;  // "dT=" and the offset under the mouse
  QFrame* Panel6;  // the cursor panel
  QLabel* Panel2;  // the event's text
  QLabel* Label2;
  QSpinBox* SpinEdit1;   // 'Interval'
  QPushButton* BitBtn1;  // 'ReCalculate'
  QPushButton* BitBtn9;  // 'Price Points'
  QCheckBox* CheckBox2;  // 'Smoothed'
  QLabel* Label1;
  TNumInp* NumInp1;      // 'Min %'
  QPushButton* BitBtn3;  // 'Profit'
  QLabel* Label5;
  QSpinBox* SpinEdit2;  // "Chart's Width"
  QLabel* Label8;       // the event kind mark
  QLabel* Label7;
  QPushButton* BitBtn2;  // 'All'
  QLabel* Label3;
  QListWidget* ListBox1;  // 'Details'
  QLabel* Label4;
  pendrel::TFlickerFreePaintBox* PaintBox2;  // price chart or distribution
  QToolButton* SpeedButton1;
  QToolButton* SpeedButtonExel;

  // The handlers, in the order of the controls.
  void FormShow() override;
  void BitBtn1Click();
  void CheckBox2Click();
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas) override;
  void ListBox1Click();
  void PaintBox2Paint(pendrel::platform::TCanvas& canvas);
  void SpeedButton1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn9Click();
  void SpeedButtonExelClick();
  void Timer1Timer() override;

 protected:
  std::int32_t OffsetRange() const override { return Test.K; }
  bool CurveAnswers() const override { return Test.Instantaneous(); }
  void ChooseEntry(std::int32_t k) override;
  void ListTradesTo(std::int32_t k) override;
  QString OffsetText(std::int32_t k) const override;
  void PaintStrip(pendrel::platform::TCanvas& canvas) override;
  void SetIntervalFromStrip(std::int32_t x1, std::int32_t x2, std::int32_t width) override;

 private:
  void BuildCurvePage(QWidget* page);
  void BuildControls(QWidget* page);
  void BuildDetails(QWidget* page);
  void ComputeProfile();
  void RepaintAll();
};

namespace pendrel {

// The curve of the profile over -K..K in `box`, keeping each offset's
// screen point in `points`; "Not enough Info" on grey for a flat profile
// (then false). The unit is "$" for price points, else "%".
bool PaintAstroProfile(platform::TCanvas& canvas, const TRect& box, const TAstroEventTest& test,
                       TOffsetArray<QPoint>& points);
// The lower right box: with an entry offset the distribution of the moves
// with the counts of falls and rises; otherwise the price chart of
// 2 `width` per-bar slots around the selected slot (white without one).
void PaintAstroLowerBox(platform::TCanvas& canvas, const TRect& box, TAstroEventTest& test,
                        std::int32_t selected_slot, double selected_moment, std::int32_t width,
                        bool chart_allowed);
// The strip of the table's span with its time labels and the testing
// interval as a green band along the top.
void PaintTestingStrip(platform::TCanvas& canvas, const TRect& box, const TAstroEventTest& test);

// Makes ShellEntryPoints().OpenAstroEventEfficiencyTest open the window.
void RegisterAstroEventEfficiencyTest();
// The opener: the trade line template from the table's history, a new
// window on a copy of the event, its font, its event text, shown. Returns
// the window.
RUR_S8* OpenAstroEventEfficiencyTest(const TEventDef& event, TFindDynamic& table,
                                     TPrice_Ev_TTime_Set* price_events, const QFont& font);

}  // namespace pendrel
