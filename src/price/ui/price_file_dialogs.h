#pragma once
// Three small windows of the price-file window: the bar grid (the loaded
// bars, editable), the column positions of the price fields in a text file,
// and the choice of a portfolio entry. Each runs modally through
// platform::ExecModal for one showing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "platform/forms.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace pendrel {
class TTime_Set;
}

// At most this many bars are shown in the grid.
inline constexpr std::int32_t kViewGridMaxBars = 35'000;

class TFF_Vew : public TForm {
  Q_OBJECT

 public:
  explicit TFF_Vew(QWidget* parent = nullptr);

  pendrel::TTime_Set* TimeSet = nullptr;
  void FormShow();
  // An edited cell: a number (point or comma) goes into the bar's field.
  void SetEditText(int column, int row, const std::string& text);

  QTableWidget* StringGrid1;

 private:
  bool filling_ = false;
};

class TFF_Open3_Format : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TFF_Open3_Format(QWidget* parent = nullptr);

  QLabel* Panel1;
  std::array<QGroupBox*, 6> GroupBoxes{};
  std::array<QSpinBox*, 6> SpinEdits{};
  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
};

class TFF_Open7_Portfolio : public TForm {
  Q_OBJECT

 public:
  explicit TFF_Open7_Portfolio(QWidget* parent = nullptr);

  // The portfolio list into the list box.
  void FillList();

  QPushButton* SpeedButton1;  // Delete
  QPushButton* SpeedButton2;  // Clear
  QListWidget* ListBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  QTimer* Timer1;
};

namespace pendrel {

// The bar grid on the history; the caller recomputes the field ranges.
void ViewPriceBars(TTime_Set& history, QWidget* owner = nullptr);
// The positions of Open, High, Low, Close, Volume and Open Int (1..50);
// changed only on OK (then true). The lines, when given, show below.
bool EditColumnPositions(std::array<std::uint8_t, 6>& positions,
                         const std::vector<std::string>* lines, QWidget* owner = nullptr);
// The chosen portfolio entry; "" when nothing was chosen or on Cancel.
// Delete and Clear change the portfolio list at once, whatever the ending.
std::string ChoosePortfolioEntry(QWidget* owner = nullptr);

}  // namespace pendrel
