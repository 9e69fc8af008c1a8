#pragma once
// The "Intermarket Analysis" model window TMM_Intermarket: a list of other
// instruments, each loaded from a price file, a similarity model or a
// worksheet and shown as one row of controls, correlated with the main
// history over a range of lags (analysis/intermarket/lag_correlation.h)
// and drawn over the main chart through the window's service panel
// (intermarket_projection.h). Lists of instruments with the window's
// settings are kept in ".intermarket" files; a worksheet keeps the same
// file for each open window through SaveSettings and reopens it through
// the main window's opener, which calls LoadSettings.
//
// "Calculate" lets the event loop run after every lag. Meanwhile the
// buttons that free or add instruments ("Open List of Instruments",
// "Clear", the add menu) do nothing, a pending "Del" waits for the run's
// end, the window refuses to close and a second run is refused (the
// Algorithm page's "OK" included); 1352 ends the run after its current lag
// and closes the window once the run has returned.
#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/intermarket/lag_correlation.h"
#include "analysis/ui/intermarket/last_bars_dialog.h"
#include "foundation/ui/base_forms.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TShape;

namespace pendrel {
class TTime_Set;
}

// The row of one instrument.
class TIntermarketRow : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kHeight = 36;
  TIntermarketRow(QWidget* parent, std::uint32_t color, const std::string& name);
  TShape* ColourShape;
  QLabel* ScoreLabel;
  QLabel* CandidateImage;
  QCheckBox* ShowCheck;
  QToolButton* StyleButton;
  QLineEdit* NameEdit;
  QComboBox* CandidateBox;
  QToolButton* TableButton;
  QToolButton* DeleteButton;
  // The colour mark and the row's tint.
  void SetColor(std::uint32_t color);
};

class TMM_Intermarket : public TPredictorForm,
                        public pendrel::TWindowHandOverReceiver,
                        public pendrel::TWindowSettingsWriter {
  Q_OBJECT
 public:
  static constexpr int kTimerMs = 300;
  static constexpr std::size_t kNameMax = 50;
  explicit TMM_Intermarket(QWidget* parent = nullptr);
  ~TMM_Intermarket() override;

  // Page "Model".
  QPushButton* BitBtnAdd;  // "Add Instrument", with its menu
  QAction* FromFile1;
  QAction* FromSimilarity1;  // hidden
  QAction* FromWorksheet1;
  QPushButton* BitBtnOpen;
  QPushButton* BitBtnSave;
  QPushButton* BitBtnClear;
  QSpinBox* SpinEdit1;  // "W="
  QPushButton* BitBtnCalculate;
  QSlider* TrackBar1;    // height
  QComboBox* ComboBox1;  // "Chart", "Chart+Scale"
  QSlider* TrackBar2;    // "Transparency"
  QProgressBar* ProgressBar1;
  QFrame* ProgressPanel;  // the small white panel of a loading
  QWidget* RowsArea;
  // Page "Algorithm".
  QComboBox* ComboBox2;  // method
  QSpinBox* SpinEdit2;   // "Period="
  QLabel* PeriodLabel;
  QComboBox* ComboBox3;  // "View"
  QComboBox* ComboBox4;  // "Adjust"
  QSpinBox* SpinEdit3;   // "Max lag size"
  QComboBox* ComboBox5;  // "Sorting criteria, looking for"
  QPushButton* BitBtnOK;
  QTabWidget* PageControl1;
  QTimer* Timer1;

  // The instruments in row order, and their rows.
  std::vector<std::unique_ptr<pendrel::TSmallTickArray1>> Instruments;
  std::vector<TIntermarketRow*> Rows;
  pendrel::TQoraDoubleList MainSeries;
  std::int32_t PendingDelete = -1;
  // Pictures 0 .. 6: no result, coincident, lagging, leading (direct,
  // inverted each).
  std::array<QPixmap, 7> Images;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  void CreateServePanel() override;
  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  int PanelHeightPercent() const override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // The new instrument (appended, its row made) or null when its source
  // gave no tick. `text` is an instrument's text form; without one
  // `source` is used.
  pendrel::TSmallTickArray1* AddInstrument(const std::string& text,
                                           const pendrel::TDownload_From_File* source,
                                           std::int32_t keep_bars);
  std::uint32_t NextInstrumentColour() const;
  void DeleteInstrument(std::int32_t index);
  void ClearInstruments();
  // The lag correlation of every instrument; refused during a run.
  void Calculate();
  bool Running() const { return running_; }
  void ShowCandidates(std::int32_t index);
  void CandidateClick(std::int32_t index);
  void ShowLagTable(std::int32_t index);

  void SaveSettings(const std::string& file);
  // A worksheet's section: the settings above.
  bool SaveSettings(const std::string& file, const std::string& second_file) override;
  void LoadSettings(const std::string& file, std::int32_t keep_bars);
  // The opener's call with a settings file.
  Q_INVOKABLE void LoadSettingsFile(const QString& file, int keep_bars);

  // The add menu's items and the list buttons.
  void AddFromFile();
  void AddFromSimilarityLibrary();
  void AddFromWorksheet();
  void OpenList();
  void SaveList();
  // The 300 ms tick: a pending deletion, the chart box's visibility.
  void TimerTick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  pendrel::TIntermarketRun RunSettings() const;
  std::vector<pendrel::TSmallTickArray1*> InstrumentList() const;
  std::vector<QObject*> StoredControls() const;
  std::int32_t RowIndex(const QObject* control) const;
  void AppendRow(pendrel::TSmallTickArray1& instrument);
  void AddSources(const std::vector<pendrel::TDownload_From_File>& sources, std::int32_t keep);
  void ApplyAlpha();
  void RepaintChart();
  void SetRunControls(bool enabled);

  const pendrel::TTime_Set* history_ = nullptr;
  bool running_ = false;
  bool close_pending_ = false;
};

namespace pendrel {

inline constexpr char kIntermarketClassName[] = "TMM_Intermarket";
inline constexpr char kIntermarketBarsClassName[] = "TMMM_Intermarket_LastNBars";
inline constexpr char kIntermarketFolder[] = "Intermarket";

// The window's alpha for a "Transparency" of 0 .. 100.
int IntermarketAlpha(int transparency);

// Registers "TMM_Intermarket" for the main window's opener and
// "TMMM_Intermarket_LastNBars" for the worksheets' bar count.
void RegisterIntermarketWindow();

}  // namespace pendrel
