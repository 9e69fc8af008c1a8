#pragma once
// "Asteroid List": the asteroids of "AsteroidFile.lst" with their mean
// motion and period, searched, sorted and chosen, each chosen one with a
// glyph; the list is rebuilt from the Swiss Ephemeris library on request.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <optional>
#include <string>
#include <vector>

#include "foundation/chart/glyph_tables.h"
#include "foundation/ui/base_forms.h"

class QResizeEvent;
class QShowEvent;

namespace pendrel {
class TBusyAnimation;
}  // namespace pendrel

namespace pendrel::platform {
class TTimer;
}

class TDD_AsteroidFind : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TDD_AsteroidFind(QWidget* parent = nullptr);

  void LoadAsteroidList();
  void RecreateAsteroidList();
  void RefreshAsteroidList();
  void RecreateClick();
  void RefreshClick();
  void SearchChange();  // typing and "Find Next"
  void Choose();
  // The selected chosen entry's glyph; `from_user` takes the entry's own
  // glyph as the start. False when the editor was cancelled.
  bool EditChosenGlyph(bool from_user);
  void DeleteClick();
  void ClearClick();
  void SortClick();
  void Timer1Timer();

  std::vector<std::string> AsteroidLines;
  std::vector<std::string> ChosenAsteroids;
  int FreePlaces = 0;
  pendrel::TGlyphStyle ChoiceGlyph;
  bool BreakRequested = false;
  bool GlyphAccepted = false;

  QLabel* LabelFind;
  QLineEdit* EditFind;
  QComboBox* ComboBoxMode;
  QPushButton* SpeedButtonNext;
  QLabel* LabelSort;
  QComboBox* ComboBoxKey;
  QComboBox* ComboBoxOrder;
  QPushButton* BitBtnSort;
  QTableWidget* ListAvailable;
  QPushButton* SpeedButtonChoose;
  QTableWidget* ListChosen;
  QPushButton* BitBtnDelete;
  QPushButton* BitBtnClear;
  QPushButton* SpeedButtonGlyph;
  QLabel* PanelHint;
  QLabel* PanelCount;
  QLabel* PanelProgress;
  // Runs while the library's names are searched and while the list sorts.
  pendrel::TBusyAnimation* Animate1;
  // Shown under the search row while the list sorts; moves once a pass.
  QProgressBar* ProgressBar1;
  QPushButton* BitBtnRecreate;
  QPushButton* BitBtnRefresh;
  QPushButton* BitBtnBreak;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FillAvailable();
  // The column widths from the lists' widths.
  void FitColumns();
  void FillChosen();
  void SetProgress(bool running);
  void ShowBusy(bool running);
  // Recreates the file from scratch or adds the numbers it lacks.
  void RunRebuild(bool from_scratch);
  bool AskToStart();
  void ServeEvents(int processed);
  bool shown_ = false;
};

namespace pendrel {

// At most `free_places` asteroids chosen with glyphs: the chosen lines
// (file line "@" glyph) on OK, with `glyph` taking the window's glyph
// record (its text the last chosen name); none on Cancel.
std::optional<std::vector<std::string>> ShowAsteroidList(int free_places, TGlyphStyle& glyph);
// Makes it the Customize Objects dialog's asteroid list and the events
// editor's asteroid chooser.
void RegisterAsteroidList();

}  // namespace pendrel
