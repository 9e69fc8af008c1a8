#pragma once
// The "Time Metrics" dialog TDD_Metric: the "other" time metric of the
// Spectrum Analyzer and of the solution styles, a planetary time of a pair
// of bodies (geocentric, heliocentric or phase) with its preview against
// universal time from 1950 to 2050, or a price-time measure (stored, not
// computed here). EditTimeMetric edits a TMetricSettings in place.
#include <QPointer>

#include "foundation/lists/typed_lists.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"
#include "shell/time_metric.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;
class TSpectrumPaintBox;

class TDD_Metric : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TDD_Metric(QWidget* parent = nullptr);

  // The preview of the chosen pair: 101 moments 1950..2050, negated when
  // its minimum is negative; empty without the scale's series. Then the
  // description panel and the repaint.
  void ComputePreview();
  // Whether the planetary time cache lies in the program folder.
  static bool CacheFilePresent();

  pendrel::TQoraDoubleList Preview;
  double PreviewStart = 0;
  double PreviewEnd = 0;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;  // "Planetary Time (PT)"
  QWidget* TabSheet2;  // "Price Time Metric"
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  TSpectrumPaintBox* PaintBox1;
  QProgressBar* Gauge1;
  QLabel* Panel2;
  QLabel* Panel1;
  QPushButton* BitBtn3;
  QComboBox* ComboBox4;
  QLabel* Panel4;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
};

namespace pendrel {
// The dialog next to the mouse cursor with the font of `owner`, set from
// the record; on OK the page and the four choices go back into the record
// and true is returned, otherwise the record stays as it was.
bool EditTimeMetric(TMetricSettings& settings, QWidget* owner = nullptr);
}  // namespace pendrel
