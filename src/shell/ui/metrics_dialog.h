#pragma once
// "Creating Metrics Data File ....": shown while the planetary time cache is
// built the first time it is asked for; it builds the cache as soon as it
// is up, then waits for "Click here to continue ...".
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "foundation/ui/base_forms.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace pendrel {
class TProgressBarRef;
class TProgressGaugeRef;
}  // namespace pendrel

class TDDD_Metric_Create : public TQoraFontForm {
  Q_OBJECT

 public:
  // The cache builder: (longitude, latitude, gauge, progress line); false
  // when the cache could not be made.
  using TBuilder = std::function<bool(double, double, pendrel::TProgressGaugeRef*,
                                      const std::function<void(const std::string&)>&)>;

  explicit TDDD_Metric_Create(QWidget* parent = nullptr);
  ~TDDD_Metric_Create() override;

  QLabel* Label1;  // "First Run ...", then how the build ended
  QLabel* Label2;
  QLabel* Label3;  // the progress line
  QProgressBar* Gauge1;
  QPushButton* BitBtn1;  // "Click here to continue ..."

  bool Intraday = false;
  double Longitude = 0;
  double Latitude = 0;
  TBuilder Build;

  // Builds the cache and offers the way on.
  void FormActivate();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<pendrel::TProgressBarRef> gauge_ref_;
  bool built_ = false;
};

namespace pendrel {

inline constexpr char kMetricsFinishedText[] = "Finished!";
// Shown in place of "Finished!" when the cache file could not be written.
inline constexpr char kMetricsFailedText[] = "The metrics data file could not be created.";

// The dialog, modal, with the font of `owner`'s window; the flag and the
// place go to the builder.
void ShowMetricsCreateDialog(QWidget* owner, bool intraday, double longitude, double latitude);

}  // namespace pendrel
