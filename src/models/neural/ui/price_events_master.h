#pragma once
// The price-events master: the modal dialog in which the user defines one
// output of a neural-net model (the price event the net is to forecast) on
// one of three pages: a price change of at least a percentage, turning
// points of a zigzag, or a price index. "Try" computes the event bars or the
// target series over the whole history and previews them over the viewed
// range; OK leaves the filled definition in the dialog, from which the
// caller builds the output.
//
// A caller creates the dialog, sets OutputsDefined, places it near the
// cursor and calls ShowPriceEventsMaster, then builds its output from
// Definition and frees the dialog.
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "astro_kernel/series/position_series.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "models/neural/engine/output_definition.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class TFrame_Stock_Index;
class TNumInp;

namespace pendrel {
class TPerBarTable;
namespace platform {
class TCanvas;
}
}  // namespace pendrel

// The preview box; it paints and tracks the mouse through its dialog.
class TPriceEventsPreview : public QWidget {
  Q_OBJECT
 public:
  explicit TPriceEventsPreview(QWidget* parent, class TDSS_50Add_New& owner);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  TDSS_50Add_New& owner_;
};

class TDSS_50Add_New : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit TDSS_50Add_New(QWidget* parent = nullptr);
  ~TDSS_50Add_New() override;

  // Runs the dialog over the table's history and the caller's time axis.
  // True after OK with a result: the event list or the series (the other
  // empty), the names cut to their lengths, the event code, the entered
  // percentage, the direction and the TOP and BOTTOM states. False after
  // Cancel, and when the event list handed back is empty; both are then
  // released.
  bool ShowPriceEventsMaster(std::unique_ptr<pendrel::TQoraIntegerList>& events,
                             std::unique_ptr<pendrel::TDArray>& series,
                             const pendrel::TQoraDoubleList& time_axis, std::string& full_name,
                             std::size_t full_name_max, std::string& short_name,
                             std::size_t short_name_max, pendrel::TPerBarTable& table,
                             const QFont& font, std::int32_t& kind, double& percent,
                             std::int32_t& direction, bool& top_down, bool& bottom_down,
                             bool allow_price_index);

  // "NN_Outputs_Def.ini" in the program's "Ini" folder.
  static std::string DefaultsFile();

  // The "Try" of each page, of the active page, OK, Cancel and "Default".
  void TryUpDown();
  void TryTurningPoints();
  void TryPriceIndex();
  void TryActivePage();
  void OkClick();
  void CancelClick();
  void DefaultClick();
  // The 1500 ms step: OK is enabled once a "Try" gave a result.
  void Timer1Timer();
  // The price-index page, or the turning points with trend changes or the
  // detrended zigzag.
  bool IsSeriesPage() const;

  void PaintPreview(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box);
  // The moment under the mouse, in the status bar.
  void PreviewMouseMove(int x);

  pendrel::TOutputDefinition Definition;
  // Set by the caller before the dialog is shown.
  std::int32_t OutputsDefined = 0;
  std::int32_t LastKind = 0;
  std::unique_ptr<pendrel::TQoraIntegerList> EventList;
  std::unique_ptr<pendrel::TDArray> Series;
  double ViewStart = 0;
  double ViewEnd = 0;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  TNumInp* NumInp1;
  QComboBox* ComboBox1;
  QComboBox* ComboBox3;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QPushButton* Button1;
  QGroupBox* GroupBox2;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton5;
  QPushButton* Button2;
  TFrame_Stock_Index* Frame_Stock_Index1;
  QPushButton* Button3;
  QPushButton* BitBtn3;
  QGroupBox* GroupBox1;
  TPriceEventsPreview* PaintBox1;
  QLabel* Label5;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* SpeedButton6;
  QStatusBar* StatusBar1;
  QTimer* Timer1;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildUpDownPage();
  void BuildTurningPointsPage();
  void BuildPriceIndexPage();
  void BuildPreview();
  void BuildButtons();
  void ApplyDefaults();
  // The definition's fields that every page sets the same way.
  void StartDefinition(std::uint8_t out_kind, std::int32_t kind);
  void DrawEventLines(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box) const;
  void DrawSeriesLine(pendrel::platform::TCanvas& canvas, const pendrel::TRect& band) const;
  // The preview's x of time-axis index i; false where the index has no moment.
  bool IndexX(const pendrel::TRect& box, std::int32_t i, std::int32_t& x) const;

  const pendrel::TQoraDoubleList* time_axis_ = nullptr;
  pendrel::TPerBarTable* table_ = nullptr;
};

namespace pendrel {

// The program-wide dialog variable its callers create it in.
TDSS_50Add_New*& DSS_50Add_New();

}  // namespace pendrel
