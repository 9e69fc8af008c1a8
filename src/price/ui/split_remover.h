#pragma once
// The "Split (Gap) Remover": lists the jumps between the closes of
// neighbouring bars of a history and rescales every bar before a chosen jump
// by a share ratio, as after a stock split. The window changes the bars of
// its history in place.
// The window is TFF_Open5_Splite, shown by ShowSplitRemover.
#include <cstdint>
#include <vector>

#include "platform/forms.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;

namespace pendrel {
class TTime_Set;
}

class TFF_Open5_Splite : public TForm {
  Q_OBJECT

 public:
  explicit TFF_Open5_Splite(QWidget* parent = nullptr);

  // Set by the opener before the window is shown.
  pendrel::TTime_Set* TimeSet = nullptr;
  // Item k: the gap from bar k+1 to bar k+2, in per cent.
  std::vector<double> Gaps;

  // Rebuilds the gaps, the list and the count message, and selects the
  // first gap of at least Min Gap.
  void FindGaps();
  void SelectLine(int k);
  void BitBtn2Click();  // Next
  void BitBtn1Click();  // Remove Split (Gap)
  void Timer1Timer();
  // The gap of a line reaches Min Gap (such lines are highlighted).
  bool Highlighted(int k) const;

  QListWidget* ListBox1;
  QSpinBox* SpinEdit3;  // Min Gap, per cent
  QSpinBox* SpinEdit1;  // shares yesterday
  QSpinBox* SpinEdit2;  // shares today
  QLabel* Panel4;
  QLabel* Panel5;
  QLabel* Panel6;
  QLabel* Panel7;
  QPushButton* BitBtn2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn4;
  QPushButton* BitBtn3;
  QTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowDetails();
  std::string CloseText(double value) const;
  std::string DateText(std::int32_t bar) const;
};

namespace pendrel {

// Runs the remover on `history` modally, then brings its field ranges up to
// date.
void ShowSplitRemover(TTime_Set& history, const QFont* font = nullptr);

}  // namespace pendrel
