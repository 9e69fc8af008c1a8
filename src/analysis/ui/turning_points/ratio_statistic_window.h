#pragma once
// The "Ratio Statistic" window TWW_Zigzag_Stat of the turning-points
// analyzer: two pools of swing ratios, price and time, that the analyzer's
// "Add" (and "Sum", which presses it for a series of swing heights) fills,
// each drawn as a density over its range with the standard ratios marked on
// request, and a read-out of the ratio under the mouse. The analyzer makes
// it with itself and frees it with itself; closing it only hides it, so
// the pools stay until "Clear". Nothing is stored in files.
#include <cstdint>

#include "analysis/ui/turning_points/zigzag_window.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;

namespace pendrel {
class TPicturePaintBox;
}

class TWW_Zigzag_Stat : public TQoraFontForm, public pendrel::TRatioStatisticTarget {
  Q_OBJECT
 public:
  static constexpr std::uint8_t kKeepPercent = 85;
  static constexpr std::int32_t kRemovals = 100;
  static constexpr std::int32_t kBins = 70;
  static constexpr std::int32_t kSteps = 10;

  explicit TWW_Zigzag_Stat(QWidget* parent = nullptr);

  pendrel::TQoraDoubleList PriceRatios;
  pendrel::TQoraDoubleList TimeRatios;
  std::int32_t ZigzagCount = 0;
  // The ranges of the last drawings; the minimum 1e10 while nothing is drawn.
  double PriceMin = pendrel::kMissing, PriceMax = pendrel::kMissing;
  double TimeMin = pendrel::kMissing, TimeMax = pendrel::kMissing;
  pendrel::TRect PricePlotRect, TimePlotRect;

  QGroupBox* GroupBox1;  // "Price Ratio Distribution"
  QLabel* Panel2;        // the read-out
  QCheckBox* CheckBox6;  // "Fib"
  QPushButton* BitBtn1;  // "Clear"
  pendrel::TPicturePaintBox* PaintBox1;
  QSplitter* Splitter1;
  QGroupBox* GroupBox2;  // "Time Ratio Distribution"
  pendrel::TPicturePaintBox* PaintBox2;

  // What the analyzer hands over.
  void ShowStatistic(const QFont& font) override;
  void AddPriceRatios(const pendrel::TQoraDoubleList& ratios) override;
  void AddTimeRatios(const pendrel::TQoraDoubleList& ratios) override;
  void RepaintPictures() override;

  void BitBtn1Click();
  // The read-out at x over the price (PaintBox1) or time picture.
  void PaintBox1MouseMove(int x);
  void PaintBox2MouseMove(int x);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // One pool's picture into `rect`; its range and plot band are kept.
  void DrawPool(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                const pendrel::TQoraDoubleList& pool, double& low, double& high,
                pendrel::TRect& plot, const std::string& sample);
  QWidget* BuildPriceGroup();
  QWidget* BuildTimeGroup();
};
