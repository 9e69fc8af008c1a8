#pragma once
// The scenario-open dialog TWWPD_NN_BT_Open ("Open Back Testing Scenario"):
// the saved scenarios ("*.bt") and results ("*.bt_results") of "Lib" and
// the results files ("*.bt_result") the runs wrote into "Reports"; for the
// highlighted one whether the history has the testing points it needs and
// its model files, and its legend in a read-only page.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "models/neural/backtest/backtest_record.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class TNetPageViewer;

namespace pendrel {
class TPerBarTable;
class TPredictorProfile;
}  // namespace pendrel

class TWWPD_NN_BT_Open : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit TWWPD_NN_BT_Open(pendrel::TPerBarTable& table, const pendrel::TQoraDoubleList& moments,
                            std::int32_t bars_after_lbc, pendrel::TPredictorProfile* profile,
                            QWidget* parent = nullptr);
  ~TWWPD_NN_BT_Open() override;

  // The listed files, in list order (full paths).
  const std::vector<std::string>& Files() const { return files_; }
  // Highlights the entry whose file part equals that of `file` (letter
  // case ignored).
  void Highlight(const std::string& file);
  // The check text and the legend of the highlighted entry.
  void RefreshCheck();
  // The 300 ms step: OK while an entry is highlighted and the check passes.
  void Timer1Timer();
  void BitBtn8Click();  // "Training/Testing Intervals"
  void BitBtn7Click();  // "Options"
  std::string Chosen() const;
  bool CheckFailed() const { return failed_; }

  QListWidget* ListBox1;
  TNetPageViewer* WebBrowser1;
  QLabel* Panel3;
  QPushButton* BitBtn8;
  QPushButton* BitBtn7;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QTimer* Timer1;

 private:
  pendrel::TPerBarTable& table_;
  const pendrel::TQoraDoubleList& moments_;
  std::int32_t bars_after_lbc_;
  pendrel::TPredictorProfile* profile_;
  std::unique_ptr<pendrel::TBack_Testing_Info> info_;
  std::vector<std::string> files_;
  std::int64_t needed_ = 0;
  bool failed_ = true;
};

namespace pendrel {

// The files the dialog lists: "*.bt", then "*.bt_results" of "Lib", then
// "*.bt_result" of "Reports", each group by name and letter case ignored.
std::vector<std::string> BackTestingScenarioFiles();
// The dialog, modally; the chosen file's full name, "" on Cancel.
std::string ChooseBackTestingScenario(const std::string& current_file, TPerBarTable& table,
                                      const TQoraDoubleList& moments, std::int32_t bars_after_lbc,
                                      TPredictorProfile* profile);

}  // namespace pendrel
