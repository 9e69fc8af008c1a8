#pragma once
// The "Choose Figure" list: when a press falls near several figures, the
// user picks one. While it is open only the figure of the selected line is
// shown, so each line can be told by its figure on the chart.
#include <QDialog>
#include <QPoint>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace pendrel {
class TPrimitiveAbstract;
}

class TWWA_T_Set_Primitive : public QDialog {
  Q_OBJECT
 public:
  // The pointer's place now is where it goes back when the list closes.
  explicit TWWA_T_Set_Primitive(QWidget* parent = nullptr);
  ~TWWA_T_Set_Primitive() override;

  // One line per figure, in order; the first line selected.
  void SetCandidates(const std::vector<std::string>& captions,
                     const std::vector<pendrel::TPrimitiveAbstract*>& figures);
  // Notes which figures are shown, then shows only the selected one.
  void BeginPreview();
  // Shows every figure that was shown before the list opened, and only those.
  void EndPreview();

  QListWidget* ListBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 private:
  void Preview();

  std::vector<pendrel::TPrimitiveAbstract*> figures_;
  std::vector<bool> shown_before_;
  bool previewing_ = false;
  QPoint saved_cursor_;
};

namespace pendrel {

// The index of the chosen figure, or -1 on Cancel.
int ChooseFigure(const std::vector<std::string>& captions,
                 const std::vector<TPrimitiveAbstract*>& figures);
// Makes the price history's picking ask through this list.
void RegisterChooseFigureDialog();

// Sent while the list previews a figure: the chart is to be painted again.
inline constexpr int kRepaintChartMessage = 1349;

}  // namespace pendrel
