#pragma once
// The neural-net criteria master: the modal window in which the user puts
// together the input events (criteria) of a neural-net model. Its one piece
// of data is an event list: the category buttons add generated or chosen
// events to it, it is opened from and saved to model files in "Lib", pasted
// from and copied to the events clipboard, and edited by deleting items. A
// protected list shows its items as "******" and cannot be saved or copied
// as text.
//
// The standard models library lists the model files of "Lib" with their
// headers and reads the chosen one.
#include <QWidget>
#include <string>
#include <vector>

#include "events/models/event_models.h"
#include "foundation/ui/base_forms.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace pendrel {
class TFindDynamic;
class TPredictorProfile;
}  // namespace pendrel

class TTPD_NN_StandLib : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit TTPD_NN_StandLib(QWidget* parent = nullptr);

  // Lists the models of the library folder.
  void LoadLibrary();
  void ListBox1Click();
  void OkClick();
  // "Replace Events" chosen.
  bool ReplaceEvents() const;

  // One entry per model file, in list order.
  std::vector<std::string> FileNames;
  std::vector<std::string> Headers;
  std::vector<int> ProtectedMarks;
  // The chosen model after OK.
  pendrel::TEvList Result;

  QLabel* Panel1;
  QComboBox* ComboBox1;  // "Action"
  QListWidget* ListBox1;
  QPlainTextEdit* Memo1;  // "Description"
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

// The header shown for a plain model file: the first line holding
// "HEADER=" without its first seven characters, or "No Info" when no line
// before the last holds it (the last line is not looked at).
std::string ModelFileHeader(const std::string& path);

class TTPD_NN_Inputs : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit TTPD_NN_Inputs(QWidget* parent = nullptr);

  // Set by the caller before the window is shown.
  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  pendrel::TEvList InputList;

  // The switches applied to the category buttons and the list box filled,
  // as when the window is shown.
  void PrepareShow();
  // The list box from the list.
  void FillList();
  // The 500 ms step: the buttons by the list's state.
  void Timer1Timer();

  void OpenClick();
  void SaveClick();
  // Saves under a name the file dialog gives, with the extension forced.
  void SaveAsEventsFile(bool protected_form);
  void DeleteClick();
  void DeleteAllClick();
  void FromClipboardClick();
  void ToClipboardClick();
  void OkClick();

  void StandardLibraryClick();
  void AutoregressionClick();
  void PriceBarClick();
  void DivisorsClick();
  void WaveletClick();
  void SpectrumClick();
  void NaturalCyclesClick();
  void FamModelClick();
  void FamDetailedClick();
  void AstrologyClick();

  QGroupBox* GroupBox1;  // "NN Inputs"
  QListWidget* ListBox1;
  QLabel* Panel1;  // item count
  QPushButton* ButtonOpen;
  QPushButton* ButtonSave;
  QPushButton* ButtonDelete;
  QPushButton* ButtonDeleteAll;
  QPushButton* ButtonFromClipboard;
  QPushButton* ButtonToClipboard;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  QMenu* SaveMenu;

  QGroupBox* GroupBox2;  // "NN Inputs Categories"
  QGroupBox* GroupBoxLibrary;
  QPushButton* ButtonStandardLibrary;
  QGroupBox* GroupBoxPrice;
  QPushButton* ButtonAutoregression;
  QPushButton* ButtonPriceBar;
  QPushButton* ButtonDivisors;
  QPushButton* ButtonWavelet;
  QGroupBox* GroupBoxCycles;
  QPushButton* ButtonSpectrum;
  QPushButton* ButtonNaturalCycles;
  QPushButton* ButtonFamModel;
  QPushButton* ButtonFamDetailed;
  QGroupBox* GroupBoxAstrology;
  QPushButton* ButtonAstrology;
  QGroupBox* GroupBoxFundamentals;
  QPushButton* ButtonFundamentals;
  QTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildListGroup();
  void BuildCategories();
  void ApplyRussianCaptions();
  // After every category: the cycle items checked when it added events,
  // and the list shown again.
  void CategoryDone(bool added);
};

namespace pendrel {

// What the workspace does with the master: a window on a copy of `inputs`
// beside the cursor, run modally; on OK the list comes back with its orb
// shift mode switched on. False, `inputs` unchanged, on Cancel.
bool RunCriteriaMaster(TEvList& inputs, TFindDynamic* table, TPredictorProfile* profile,
                       const QFont& font);

// "Standard Models Library" beside the cursor, modally, in the font: the
// file name of the entry chosen on OK, empty on Cancel or with none chosen.
std::string ChooseLibraryModel(const QFont& font);
// Fills the shell's library-model slot.
void RegisterLibraryModelChooser();

}  // namespace pendrel
