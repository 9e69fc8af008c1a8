#pragma once
// The progress window of a back-testing run, TWWPD_NN_BT_3 ("Back Testing"):
// the overall gauge and the position among the shifts, the current model
// and LBC, the remaining time and free memory, the net's options, the best
// result so far and the run's history, and the buttons that act on the run
// between its steps: Pause, Skip, Break, Backup, Preview, Debug and
// Background. The run drives it through TBackTestingProgress.
//
// While a run is in progress the window refuses to close; the run hides it
// at its end.
#include <QPointer>
#include <functional>
#include <string>

#include "foundation/ui/base_forms.h"
#include "models/neural/backtest/backtest_runner.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QToolButton;

class TWWPD_NN_BT_3 : public TQoraFontForm, public pendrel::TBackTestingProgress {
  Q_OBJECT
 public:
  static constexpr char kClassName[] = "TWWPD_NN_BT_3";
  // Notification 1424: 0 entering background mode, 1 leaving it or the end
  // of a run.
  static constexpr int kBackgroundMessage = 1424;

  explicit TWWPD_NN_BT_3(QWidget* parent = nullptr);

  // TBackTestingProgress.
  void Start(pendrel::TBack_Testing_Info& info, std::uint8_t* break_flag, std::uint8_t* skip_flag,
             std::int32_t increments) override;
  void SetPercent(std::int32_t percent) override;
  void SetShiftPosition(std::int32_t percent) override;
  void Update(const pendrel::TBack_Testing_Info& info, std::int32_t model) override;
  void SetModelText(const std::string& text) override;
  void SetLbcText(const std::string& text) override;
  void SetEstimateText(const std::string& text) override;
  void AddHistory(const std::string& line) override;
  void EnablePreview() override;
  std::int32_t DelaySeconds() const override;
  std::int32_t LeftMargin() const override;
  std::int32_t RightMargin() const override;
  void ShowResults(pendrel::TBack_Testing_Info& info) override;
  void Finish() override;

  bool Running() const { return info_ != nullptr; }
  // "LR=" ... "  Momentum=" ... "   NN Variance=" ... of the program's net
  // settings.
  static std::string OptionsText();

  // The buttons.
  void BitBtn1Click();       // "Break"
  void BitBtn3Click();       // "Skip"
  void SpeedButton1Click();  // "Pause"
  void BitBtn4Click();       // "Backup"
  void BitBtn2Click();       // "Preview"
  void SpeedButton10Click();
  void SpeedButton2Click();  // "Background"
  void BitBtn6Click();       // "Transparency"
  void BitBtn7Click();       // "General Options"
  void BitBtn5Click();       // "Clear" of the history

  // The results viewer and the general-options dialog of the scenario,
  // given by whoever builds them; without one the buttons do nothing.
  std::function<void(pendrel::TBack_Testing_Info&)> ResultsViewer;
  std::function<void(pendrel::TBack_Testing_Info&)> GeneralOptionsDialog;
  // The windows "Background" minimises beside this one.
  QPointer<QWidget> HostWindow;

  QTabWidget* PageControl1;
  QLabel* StaticText1;
  QProgressBar* Gauge1;
  QProgressBar* ProgressBar1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Panel1;
  QLabel* Panel2;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* RichEdit1;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit3;
  QSpinBox* SpinEdit2;
  QToolButton* SpeedButton1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn2;
  QToolButton* SpeedButton10;
  QToolButton* SpeedButton2;
  QPushButton* BitBtn6;
  QPushButton* BitBtn7;
  QPlainTextEdit* RichEdit2;
  QPushButton* BitBtn5;

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyTransparency();
  pendrel::TBack_Testing_Info* info_ = nullptr;
  std::uint8_t* break_flag_ = nullptr;
  std::uint8_t* skip_flag_ = nullptr;
};

namespace pendrel {
// Set while "Background" is down.
bool& BackTestingInBackground();
}  // namespace pendrel
