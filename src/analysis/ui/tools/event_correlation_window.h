#pragma once
// "Correlation between ZAR Event and Price Indicator" TWWPD_Ev_Corr: the
// statistics of analysis/tools/event_correlation.h as a scatter of the
// event's value (across) against a price indicator (up), the contingency
// cells tinted by their chi-square terms and every bar a dot, with the
// correlation, its t value and confidence, and a read-out of the data under
// the pointer between two cursor lines.
//
// The main window's two "Statistic" buttons (the chosen event, the event
// formula) open it modally through the window registry with the per-bar
// table, the event's name and its values per bar, and free it afterwards.
// The chosen indicator is kept in "Ini/Correlation_ULE.ini", section
// "CORRELATION".
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/tools/event_correlation.h"
#include "foundation/math/rect.h"
#include "foundation/ui/cursor_lines.h"
#include "platform/forms.h"
#include "shell/ui/window_registry.h"

class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class TFrame_Stock_Index;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;
class TTempArray;
namespace platform {
class TCanvas;
}

// The scatter of `result` into `box`: white, and without points nothing
// more; the plot rectangle (17..99 % across, 2..80 % down) goes to `plot`.
// With ranges on both axes the significant cells tinted, the dots of
// `radius` (a pixel for 0) filled yellow and outlined in their colour, the
// two scales, the event's name in the glyph font under the plot, the inside
// share in the left strip's corner and the indicator's caption turned up.
void PaintCorrelationScatter(platform::TCanvas& canvas, const TRect& box,
                             const TEventCorrelation& result, std::int32_t critical,
                             std::int32_t radius, const std::string& event_name,
                             const std::string& indicator_caption, TRect& plot);

// The read-out of a pointer at (x, y) over `plot`: "X=" and "  Y=" with the
// data values, empty when the ranges are inverted (no points).
std::string CorrelationReadout(const TEventCorrelation& result, const TRect& plot, int x, int y);

}  // namespace pendrel

class TWWPD_Ev_Corr : public TForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TWWPD_Ev_Corr";
  static constexpr char kSettingsSection[] = "CORRELATION";
  // Histories of more bars open with dots of one pixel.
  static constexpr std::int32_t kSinglePixelBars = 5000;

  explicit TWWPD_Ev_Corr(QWidget* parent = nullptr);
  ~TWWPD_Ev_Corr() override;

  // "Ini/Correlation_ULE.ini" in the program folder.
  static std::string SettingsFile();

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;

  void FormShow();
  // "Calculate", then a repaint.
  void BitBtn1Click();
  void PaintBox1MouseMove(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys);
  pendrel::TEventCorrelationSettings Settings() const;

  pendrel::TFindDynamic* FindDynamic = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  std::string EventName;
  // Bars 1 .. N of the table at 0 .. N - 1.
  std::vector<double> EventValues;
  pendrel::TPriceIndexRecord Indicator;
  pendrel::TEventCorrelation Result;
  pendrel::TRect PlotRect;
  pendrel::TCrossHairMarker Marker;

  TFrame_Stock_Index* Frame_Stock_Index1;
  QPushButton* BitBtn1;  // "Calculate"
  QLabel* Panel4;        // the correlation
  QLabel* Panel3;        // t and confidence
  QPushButton* BitBtn2;  // "Close"
  QSpinBox* SpinEdit1;   // "Amount of bins"
  QSpinBox* SpinEdit4;   // "Critical Chi Sq."
  QLabel* Label5;        // "Exclude"
  QSpinBox* SpinEdit5;
  QLabel* Label6;       // "% extreme points"
  QSpinBox* SpinEdit3;  // "Min Sample Size (amount points one cell)"
  QSpinBox* SpinEdit2;  // "Radius"
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QFrame* StatusBar1;
  QLabel* StatusBar1Panels[2];

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  bool shown_once_ = false;
  bool showing_ = false;  // FormShow's own changes do not recalculate
};

namespace pendrel {

// Registers "TWWPD_Ev_Corr", through which the main window's two
// "Statistic" buttons open the window.
void RegisterEventCorrelationWindow();

}  // namespace pendrel
