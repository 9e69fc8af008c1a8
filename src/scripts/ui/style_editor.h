#pragma once
// The solution-style editor "Pendrels Style": edits the current solution
// style and manages the style files "*.pdo" of the Solutions folder; sends
// a style by e-mail and pastes one back from a received message. Other
// windows open it modally through ExecuteStyleEditor with the pages they
// need.
#include <bitset>
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "shell/solution_style.h"
#include "shell/time_metric.h"

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace pendrel {
class TFindDynamic;
}

// One entry of the style list: the style file's name (no folder; empty for
// the current style) and its style.
struct TT_T1 {
  std::string FileName;
  pendrel::T_PD_All_Options Style;
};

class TWWPD_T_Solutions_Options : public TQoraFontForm {
  Q_OBJECT

 public:
  // The window's height at a font scale of 100 per cent, details shown.
  static constexpr int kDesignHeight = 600;
  // The file-name list's mark of entry 0.
  static constexpr char kCurrentEntryMark[] = "_NULL";

  explicit TWWPD_T_Solutions_Options(QWidget* parent = nullptr);

  // Every control from the style; remembers its metric and its name.
  void StyleToControls(const pendrel::T_PD_All_Options& style);
  // The style from the controls, the remembered name and metric.
  void ControlsToStyle(pendrel::T_PD_All_Options& style) const;
  // Rebuilds the list: entry 0 the current style, then every style file;
  // chooses the entry of `file_name` (letter case ignored), else entry 0.
  // False, with a message and the list left as it was, when a style file
  // cannot be read.
  bool LoadStyleList(const std::string& file_name);

  // The text the list shows for an entry: "Current: " + name (at most 59
  // characters) for entry 0, the style's name and " (" + file + ")" for a
  // file entry.
  std::string EntryText(int index) const;
  const std::vector<TT_T1>& Entries() const { return entries_; }
  const std::vector<std::string>& FileNames() const { return file_names_; }
  const pendrel::TMetricSettings& Metric() const { return metric_; }

  // Handlers.
  void StyleListClick();
  void BasicIntervalChange();
  void MetricChange();
  void MetricButtonClick();
  void StarClick();
  void SetPlanetaryMetric(std::int32_t object, std::int32_t coordinate);
  void SaveStyleClick();
  void AddStyleClick();
  void DeleteStyleClick();
  void DefaultClick();
  void RestoreDefaultClick();
  void ClipboardClick();
  void SendByMailClick();
  void GetStyleClick();
  void OkClick();
  // The panel of the pages follows "Details ...", and the height with it.
  void ApplyDetails();
  // Hides the training-regime groups and the style-file buttons.
  void Restrict();

  pendrel::TFindDynamic* Dynamic = nullptr;

  QComboBox* ComboBoxStyles;
  QPlainTextEdit* Memo1;  // the description of a file entry
  QPushButton* SpeedButtonDetails;
  QWidget* PanelDetails;
  QTabWidget* PageControl1;
  QWidget* TabSheetAstro;     // "Astro Cycles"
  QWidget* TabSheetSpectrum;  // "Spectrum Model (Fixed Cycles)"
  QGroupBox* GroupBoxAstro;
  QGroupBox* GroupBoxAstroRegime;
  QGroupBox* GroupBoxFixed;
  QGroupBox* GroupBoxFixedRegime;
  // The subsystems' frames, or null while their maker is not registered.
  QWidget* CriteriaFrame = nullptr;
  QWidget* AstroRegimeFrame = nullptr;
  QWidget* FixedRegimeFrame = nullptr;

  // "Extract Fixed Cycles".
  QComboBox* ComboBoxBasic;
  QLabel* LabelMemory;  // "Cycles (stock market memory)"
  QDoubleSpinBox* EditMemory;
  QLabel* LabelBars;  // "bars"
  QSpinBox* EditLastBars;
  QSpinBox* EditOvertones;
  QSpinBox* EditMinOvertoneTicks;
  QSpinBox* EditMinCycleTicks;
  QSpinBox* EditCriticalPeriod;
  QComboBox* ComboBoxMetric;
  QPushButton* BitBtnMetric;  // "Time Metrics"
  QPushButton* BitBtnStar;    // "*"
  QMenu* PopupPlanetary;
  QLabel* LabelExtractFirst;  // "Extract first"
  QSpinBox* EditWavelet;
  QLabel* LabelWavelet;  // "Wavelet Cycles (Astro)"
  QSpinBox* EditRestriction;
  QComboBox* ComboBoxWaveForm;
  QComboBox* ComboBoxBorders;
  QSpinBox* EditStrongest;

  QPushButton* BitBtnSave;
  QPushButton* BitBtnAdd;
  QPushButton* BitBtnDelete;
  QPushButton* BitBtnDefault;
  QPushButton* BitBtnRestore;
  QPushButton* BitBtnClipboard;  // "cl->"
  QPushButton* BitBtnMail;       // hint "Send Style by e-mail"
  QPushButton* BitBtnGet;        // hint "get Style"
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void EnableForEntry(int index);
  int FixedGroupHeight() const;

  pendrel::TMetricSettings metric_;
  std::string shown_name_;
  // The style last shown, for the parts whose frame is not there.
  pendrel::T_PD_All_Options shown_;
  std::vector<TT_T1> entries_;
  std::vector<std::string> file_names_;
  bool shown_once_ = false;
};

namespace pendrel {

// The planetary-time menu: caption, object and coordinate (0 geocentric,
// 1 heliocentric) of each item; a separator stands before item 6.
struct TPlanetaryTimeItem {
  const char* Caption;
  std::int32_t Object;
  std::int32_t Coordinate;
};
inline constexpr TPlanetaryTimeItem kPlanetaryTimeItems[] = {
    {"Sun Time", 0, 0},         {"Mercury Time", 2, 0},       {"Venus Time", 3, 0},
    {"Mars Time", 4, 0},        {"Jupiter Time", 5, 0},       {"Moon Time", 1, 0},
    {"Earth Helio Time", 0, 1}, {"Mercury Helio Time", 2, 1}, {"Venus Helio Time", 3, 1},
    {"Mars Helio Time", 4, 1},  {"Jupiter Helio Time", 5, 1},
};

// The editor modally on the current style with the pages in `pages` (1
// "Astro Cycles", 2 "Spectrum Model (Fixed Cycles)"); restricted hides the
// training regimes and the style-file buttons. On OK the edited style
// becomes current and true is returned.
bool ExecuteStyleEditor(TFindDynamic* table, const std::bitset<256>& pages, bool restricted);

// Fills the shell's style-editor slot.
void RegisterStyleEditor();

}  // namespace pendrel
