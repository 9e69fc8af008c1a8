#pragma once
// The Bradley term editor TWBradley_New_Edit ("Edit Model"): the window in
// which the user edits the terms (groups) of the Bradley window's model:
// adds and deletes terms, fills the current term with events from model
// files, the events clipboard, the events editor, the criteria chooser and
// the event-set builders, deletes events, sets the orb or the weight of many
// events at once and edits each weight in the grid. Every change is told to
// the Bradley window with notification 1381 (0 weights changed, 1 events
// added or removed, 2 terms added or removed). The Bradley window makes it
// when it is shown, hands it its model and shows it from its "Edit" button;
// closing it only hides it.
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "events/records/event_records.h"
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QTableWidget;
class QToolButton;
class THEditMask;
class TNumInp;

namespace pendrel {
class TBradleyTEvList;
class TEvList;
class TFindDynamic;
class TPredictorProfile;
struct TEvListItem;
namespace platform {
class TTimer;
}
}  // namespace pendrel

class TWBradley_New_Edit : public TQoraFontForm {
  Q_OBJECT
 public:
  static constexpr int kTermModelMessage = 1381;
  static constexpr int kTimerInterval = 300;
  // The graded-speed models of "Add Graded Speed Model" in "Lib".
  static constexpr char kSpeedModelWithMoon[] = "stand_graded_speed.hyp";
  static constexpr char kSpeedModelNoMoon[] = "stand_graded_speed_no_moon.hyp";

  explicit TWBradley_New_Edit(QWidget* parent = nullptr);
  ~TWBradley_New_Edit() override;

  // The Bradley window's table, model and LBC profile, not owned.
  void SetModel(pendrel::TFindDynamic* dynamic, pendrel::TBradleyTEvList* model,
                pendrel::TPredictorProfile* profile);
  // The first and last bar of the Bradley window's view, not owned.
  void SetViewRange(const std::int32_t* first, const std::int32_t* last);
  // The term list anew from the model's headers, `term` current (with its
  // events listed); no term empties the list.
  void FillTerms(std::int32_t term);
  // The current term's events listed again (after the in-view marks or the
  // events changed), then the grid.
  void RefreshTerms();
  void FillGrid();
  // "Add Term" and "Del Term".
  void AddTermClick();
  void DelTermClick();
  // Appends the events to the current term, each weighted by its default
  // sign; then 1381 with 1.
  void AddEventsToTerm(const pendrel::TEvList& events);
  // The sources of events.
  void AddListClick();
  void LoadFromFileClick();
  void LoadFromClipboardClick();
  void AddOneEventClick();
  void AddAspectsModelClick();
  void AddTermsModelClick();
  void AddLibraryModel(const std::string& file_name);
  // "Delete", "Clear", and "All" / "Selected".
  void DeleteClick();
  void ClearClick();
  void ApplyToEvents(bool all);
  // Every row's weight text read back into its event, then 1381 with 0.
  void ReadWeights();
  void Timer1Timer();
  // The current term, -1 for none.
  std::int32_t CurrentTerm() const;

  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TBradleyTEvList* Model = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  const std::int32_t* ViewFirst = nullptr;
  const std::int32_t* ViewLast = nullptr;

  // The model's items of the current term, in model order.
  std::vector<pendrel::TEvListItem*> Listed;
  // The event "Add one Event" starts from: the kind-0 template at first,
  // then the last event added that way.
  pendrel::TEventDef Template;
  double TermWeight = 0;
  double TermWeightMin = 0;
  double TermWeightMax = 0;
  std::int32_t TermUse = 0;
  std::string TermHeader;

  QLabel* Label1;  // "Terms"
  QComboBox* ComboBox1;
  QToolButton* SpeedButton2;  // "Add Term"
  QToolButton* SpeedButton7;  // "Del Term"
  QLabel* Panel3;             // shown while there is no term
  QFrame* Panel2;             // the event tools
  QLabel* Label2;             // "Events in Terms"
  QToolButton* SpeedButton6;  // opens PopupMenu1
  QToolButton* SpeedButton3;  // "Add List"
  QToolButton* SpeedButton4;  // "Delete"
  QToolButton* SpeedButton5;  // "Clear"
  QToolButton* SpeedButton1;  // "Close"
  QCheckBox* CheckBox1;       // "Active Only"
  QComboBox* ComboBox3;       // "Set Orb", "Set Weight"
  THEditMask* HEditMask1;
  TNumInp* NumInp1;
  QPushButton* BitBtn1;  // "All"
  QPushButton* BitBtn2;  // "Selected"
  QTableWidget* StringGrid1;
  QMenu* PopupMenu1;
  QAction* LoadEventsFromFile1;
  QAction* LoadEventsFromClipboard1;
  QAction* AddOneEvent1;
  QAction* AspectsModel1;
  QAction* TermsModel1;
  QAction* PlanetsAndMoon1;
  QAction* Planets1;
  pendrel::platform::TTimer* Timer1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildTermRow(QWidget* host);
  void BuildEventTools(QWidget* host);
  void BuildGrid(QWidget* host);
  void BuildPopupMenu();
  // The grid's columns by its own width: the mark 25 pixels, the weight
  // 100, the event the rest less 39. The grid is hidden until the model has
  // a term, so its width is known only once it shows.
  void LayOutColumns();
  // Appends one item to the current term.
  void AppendToTerm(const pendrel::TEvListItem& item, double weight);
  // The model indexes of the listed items of the rows (1-based rows).
  std::vector<int> ModelIndexes(const std::vector<int>& rows) const;
  void DeleteRows(const std::vector<int>& rows);
  void Changed(int code);
  bool filling_ = false;
};
