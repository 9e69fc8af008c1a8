#pragma once
// "Solution Maker": the user adds models one after another (a spectrum
// model under the current style, or a neural net fed by FAM inputs and
// library models), describes the solution and saves it as a script in the
// Solutions folder. Not modal; it frees itself when closed and puts back
// the current style it found, whatever "Spectrum Options" changed.
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "scripts/solution_maker.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextBrowser;
class QTimer;
class TShape;

namespace pendrel {
class TFindDynamic;
class TPredictorProfile;
}  // namespace pendrel

class TWWPD_Make_PD : public TQoraFontForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TWWPD_Make_PD";

  explicit TWWPD_Make_PD(QWidget* parent = nullptr);
  ~TWWPD_Make_PD() override;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;

  // Handlers.
  void SpectrumOptionsClick();
  void ColorClick();
  void AddFamClick();
  void AddLibraryClick();
  void DeleteLineClick();
  void ClearLinesClick();
  void AddModelClick();
  void DeleteModelClick();
  void ClearModelsClick();
  void OpenHtmlClick();
  void ClearHtmlClick();
  void Timer1Timer();
  // OK: the save dialog, then the script; the window closes unless the
  // script could not be written.
  void OkClick();

  // The model from the "Add Model" controls as they are now.
  pendrel::TModel ModelFromControls() const;
  pendrel::TSolutionDescription Description() const;
  void ShowSpectrumSummary();
  void FillModelList();

  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  std::vector<pendrel::TModel> Models;
  // The chosen description page; empty when none.
  std::string HtmlFile;

  // "Add Model".
  QGroupBox* GroupBoxAdd;
  QLineEdit* EditHeader;
  QSpinBox* SpinEditSteps;
  TShape* ShapeColor;
  QPushButton* BitBtnColor;
  QTabWidget* PageControl1;
  QWidget* TabSheetSpectrum;
  QWidget* TabSheetLibrary;
  QPushButton* BitBtnSpectrumOptions;
  QLabel* PanelSummary;
  // The neural-net library's regime frame, null while no maker is there
  // (the training interval and hidden units then keep their defaults).
  QWidget* RegimeFrame = nullptr;
  QListWidget* ListBoxLibrary;
  QPushButton* BitBtnAddFam;
  QPushButton* BitBtnAddLibrary;
  QPushButton* BitBtnDeleteLine;
  QPushButton* BitBtnClearLines;
  QCheckBox* CheckBoxEmbed;
  QPushButton* BitBtnAddModel;
  // "Models in Solution".
  QListWidget* ListBoxModels;
  QPushButton* BitBtnDeleteModel;
  QPushButton* BitBtnClearModels;
  // "Solution's Description".
  QTabWidget* PageControl2;
  QPlainTextEdit* Memo1;
  QPushButton* BitBtnOpenHtml;
  QPushButton* BitBtnClearHtml;
  // Shows the chosen page as rich text: no scripts run and nothing remote
  // is fetched.
  QTextBrowser* WebBrowser1;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;
  QTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildAddModelGroup();
  QWidget* BuildSpectrumPage();
  QWidget* BuildLibraryPage();
  QGroupBox* BuildModelsGroup();
  QGroupBox* BuildDescriptionGroup();

  pendrel::T_PD_All_Options saved_style_;
};

namespace pendrel {
// Makes the window known to the window registry.
void RegisterSolutionMaker();
}  // namespace pendrel
