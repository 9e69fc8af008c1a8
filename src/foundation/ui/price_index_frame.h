#pragma once
// The price-index frame: the panel, embedded in the analysis windows, on
// which the user chooses the series an analysis works on (the close, a
// moving average, an oscillator, a zigzag line, ...) and its parameters; and
// the "Price Index" dialog that shows the frame alone. The choice is a
// TPriceIndexRecord; computing the series belongs to the price histories.
#include <QFrame>
#include <bitset>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/program/price_index_record.h"
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TLongEditMask;
class TNumInp;

namespace pendrel {

class TTime_Set;  // a loaded price history, defined by the price histories

// The kinds a frame offers (members 0..12 count).
using PriceIndexKindSet = std::bitset<256>;
PriceIndexKindSet AllPriceIndexKinds();

// Services of the price histories and the main window that the frame calls.
// They register at start-up; while one is missing its button stays disabled.
//
// Opens the zigzag dialog on the zigzag fields of `index`; true when it was
// accepted with an output chosen (the kind is then 5 and the fields are
// written back), false with `index` unchanged otherwise.
using EditZigzagSettingsHook =
    std::function<bool(const QFont& font, TPriceIndexRecord& index, TTime_Set* history)>;
// Lets the user choose one of the indicators shown on the main chart; true
// with its record copied into `index`, false with `index` unchanged.
using ChooseMainWindowIndicatorHook =
    std::function<bool(TTime_Set* history, TPriceIndexRecord& index)>;
void RegisterEditZigzagSettings(EditZigzagSettingsHook hook);
void RegisterChooseMainWindowIndicator(ChooseMainWindowIndicatorHook hook);
bool EditZigzagSettings(const QFont& font, TPriceIndexRecord& index, TTime_Set* history);
bool ChooseMainWindowIndicator(TTime_Set* history, TPriceIndexRecord& index);

}  // namespace pendrel

class TFrame_Stock_Index : public QFrame {
  Q_OBJECT

 public:
  explicit TFrame_Stock_Index(QWidget* parent = nullptr);

  // Stores the notification (-1 = none) and the price history, offers the
  // allowed kinds in kind order with their pages, sets the default choices
  // and loads the program's default price index.
  void Init(int notify_message, std::int32_t notify_argument, pendrel::TTime_Set* history,
            const pendrel::PriceIndexKindSet& allowed_kinds);
  // Shows the record: its kind in the selector and its page's fields.
  void LoadIndex(const pendrel::TPriceIndexRecord& index);
  // Writes the kind of the selector and that kind's fields into `index`;
  // every other byte keeps its value.
  void SaveIndex(pendrel::TPriceIndexRecord& index) const;

  // The 300 ms step: the volatility alpha follows a changed smooth field, and
  // the zigzag "ok" button is enabled while there is a price history to tune
  // the zigzag on.
  void Timer1Timer();

  bool Initialized() const { return initialized_; }
  // The kind of each selector item.
  const std::vector<int>& SelectorKinds() const { return kinds_; }

  QComboBox* KindBox;
  QToolButton* IndexFromMainWindow;
  QTabWidget* PageControl1;
  QTimer* Timer1;
  // Page of each kind 0..12.
  std::array<QWidget*, pendrel::kPriceIndexKindCount> Pages{};

  QListWidget* SeriesList;
  TLongEditMask* MaPeriod;
  QComboBox* MaMethod;
  QComboBox* MaField;
  TLongEditMask* OscPeriod;
  QComboBox* OscMethod;
  QComboBox* OscField;
  TLongEditMask* RpoMa1;
  TLongEditMask* RpoMa2;
  TLongEditMask* RpoMa3;
  QComboBox* RpoMethod;
  QComboBox* RpoField;
  QTabWidget* ZigPages;
  QCheckBox* ZigHighLow;
  QComboBox* ZigField;
  TLongEditMask* ZigSmooth;
  TNumInp* ZigCritical;
  QComboBox* ZigOutput;
  TNumInp* ZigCurvature;
  QComboBox* ZigSwing;
  QCheckBox* ZigForce;
  TLongEditMask* ZigLastSwing;
  QPushButton* ZigOk;
  QComboBox* VolKind;
  QComboBox* VolMethod;
  TLongEditMask* VolSmooth;
  TNumInp* VolAlpha;
  TNumInp* VolThreshold;
  TLongEditMask* RsiPeriod;
  QComboBox* BigKind;
  TNumInp* BigMinChange;
  QLabel* BigUnit;
  TLongEditMask* AdxWindow;
  TLongEditMask* HurstWindow;
  QComboBox* HurstKind;
  QComboBox* SmIndex;
  TLongEditMask* SmWindow;
  QComboBox* SmMethod;
  TLongEditMask* SmLag;

 private:
  void BuildPages();
  void ShowKindPage();
  void Changed();
  void ZigOkClick();
  void IndexFromMainWindowClick();
  // The smooth field as typed, or its last accepted value.
  std::int32_t VolSmoothValue() const;

  bool initialized_ = false;
  int notify_message_ = -1;
  std::int32_t notify_argument_ = 0;
  pendrel::TTime_Set* history_ = nullptr;
  std::vector<int> kinds_;
  // The record last loaded, so that the zigzag dialog and the main window's
  // list start from it and keep its other fields.
  pendrel::TPriceIndexRecord record_;
  // The smooth value the alpha was last derived from or loaded with; the
  // alpha follows only a change of the smooth field, so a loaded alpha is
  // kept as it was stored.
  std::int32_t applied_smooth_ = -1;
};

// The "Price Index" dialog.
class TDD_Stock_Index : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit TDD_Stock_Index(QWidget* parent = nullptr);

  TFrame_Stock_Index* Frame_Stock_Index1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
};

namespace pendrel {

// Shows the "Price Index" dialog on `index` with every kind offered; on OK
// the record takes the dialog's choice and the result is true, on Cancel it
// stays byte for byte as it was and the result is false.
bool EditPriceIndex(TPriceIndexRecord& index, TTime_Set* history);

}  // namespace pendrel
