#pragma once
// The progress window of a solution run: the script's stages in a list
// that follows the run, the mode of the run, Break, and Continue and Help
// for the pauses of a step-by-step run. A stay-on-top tool window without
// border icons; closing it (from the keyboard) is Break.
//
// Break sets the main window's flag behind MainBreak and the flag of the
// model window that is working (SetModuleBreak). That flag belongs to a
// window the run's commands open and close, so it is kept with its owner
// and forgotten when the owner is freed: Break never writes into a freed
// window.
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/forms.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace pendrel::platform {
class TTimer;
}

// Serves the application's message queue once: the one routine through
// which a run and its window keep the program live (tests count it).
std::function<void()>& SolutionQueuePump();
void ServeSolutionQueue(int times);

// How a stage item is drawn: the current one, those before it (done) and
// those after it (to come).
struct TStageItemLook {
  pendrel::platform::TColor Text;
  pendrel::platform::TColor Back;
  bool Bold;
  int Image;  // of the two stage icons; -1 none
};
TStageItemLook StageItemLook(int item, int current);

class TWWPD_T_Solutions : public TForm {
  Q_OBJECT
 public:
  explicit TWWPD_T_Solutions(QWidget* parent = nullptr);
  ~TWWPD_T_Solutions() override;

  // Appends a stage to the list (the run's first pass).
  void AddStage(const std::string& stage);
  // A non-empty stage joins the history and the selection moves one item
  // on; the current stage is set and the list redrawn in any case.
  void SetStage(const std::string& stage);
  // Serves the queue, four passes a round, until Continue or Break clears
  // Paused.
  void WaitForContinue();
  // Panel1: "Back Testing Mode" in blue with white text, or "Final Forecast
  // Mode" in red with yellow text.
  void SetMode(bool final_forecast);

  // The flag a working model window tests, kept while `owner` lives; null
  // clears it.
  void SetModuleBreak(QObject* owner, bool* flag);
  bool* ModuleBreak() const;

  void BitBtn1Click();  // Break
  void BitBtn2Click();  // Continue
  void BitBtn3Click();  // Help: HelpPage of the "Help" folder in the viewer
  void Timer1Timer();

  // The main window's break flag.
  bool* MainBreak = nullptr;
  bool Paused = false;
  std::string HelpPage;
  std::vector<std::string> History;
  std::string CurrentStage;
  int CurrentIndex = -1;

  QPushButton* BitBtn1;
  QGroupBox* GroupBox1;
  QListWidget* ListBox1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QLabel* Panel1;
  QLabel* Label1;  // a training progress text the neural-net window writes
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();

  QPointer<QObject> module_owner_;
  bool* module_break_ = nullptr;
};
