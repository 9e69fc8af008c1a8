#pragma once
// "Trader's Strategy": the user's list of strategy elements, one check per
// element to show or hide it on the main chart, with buttons to delete,
// clear, restyle, sum, export and copy them. Item 0 is "Stock Chart"; item
// k stands for slot k of the (compact) table. The list is rebuilt from the
// table when the window is shown and on the strategy change (1362); its own
// edits tell the main chart to repaint (1368).
//
// A second window of the same caption (RUR_Strat) is never shown: the
// golden-mean analyzer draws every element through its list.
//
// Both are made at the main window's first show (RegisterStrategyWindows
// fills the main window's strategy hooks) and live to the end of the run.
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <cstdint>
#include <vector>

#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"

class QPushButton;
class TQoraCheckListBox;

namespace pendrel {
class TFindDynamic;
class TPredictorProfile;
namespace platform {
class TTimer;
}
}  // namespace pendrel

class RUR_StratNew : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit RUR_StratNew(pendrel::TFindDynamic& table, QWidget* parent = nullptr);

  TQoraCheckListBox* CheckListBox1;
  QPushButton* BitBtn1;  // "Delete"
  QPushButton* BitBtn7;  // "Clear"
  QPushButton* BitBtn8;  // "Style"
  QPushButton* BitBtn6;  // Sum
  QPushButton* BitBtn4;  // Save as time series
  QPushButton* BitBtn9;  // "Fnd"
  QPushButton* BitBtn2;  // "-> Clipboard"
  pendrel::platform::TTimer* Timer1;
  // The two 16 x 16 pictures of the icon buttons, drawn at the first show
  // in the window's glyph font: the sum sign (BitBtn6) and a time series
  // (BitBtn4).
  std::vector<QPixmap> ImageList1;

  pendrel::TFindDynamic* Table;
  pendrel::TPredictorProfile* Profile = nullptr;
  std::int32_t First = 1, Last = 1;
  double FirstMoment = 0, LastMoment = 0;

  // The checked elements, by slot, over first..last or whole.
  void DrawElementsRange(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                         std::int32_t first, std::int32_t last, std::uint8_t mode);
  void DrawElements(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                    std::uint8_t mode);
  void RebuildList();

  void FormShow();
  void BitBtn1Click();
  void BitBtn7Click();
  void BitBtn8Click();
  void BitBtn6Click();
  void BitBtn4Click();
  void BitBtn9Click();
  void BitBtn2Click();
  void Timer1Timer();

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The element of the selected item, null for "Stock Chart" or none.
  std::int32_t SelectedSlot() const;
  void AddButtonPictures();
  void ItemClicked(std::int32_t index);
};

class RUR_Strat : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit RUR_Strat(QWidget* parent = nullptr);

  TQoraCheckListBox* CheckListBox1;

  // Every listed element by bar, over first..last.
  void DrawElementsRange(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                         std::int32_t first, std::int32_t last);
  void RebuildList();

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;
};

namespace pendrel {

// The two windows; null before the main window's first show.
RUR_StratNew* StrategyWindow();
RUR_Strat* HiddenStrategyWindow();
// Fills the main window's strategy hooks: the windows made on its table at
// its first show, the list's entry count, the widening of the price panel
// and the drawing of the checked elements.
void RegisterStrategyWindows();
// The main window's "Strategy" command: the window on the table, profile
// and font, shown.
void ShowStrategyWindow(TFindDynamic& table, TPredictorProfile* profile, const QFont& font);
// Both lists rebuilt from the table, as on the strategy change.
void RefreshStrategyWindows();
// At the end of the run.
void FreeStrategyWindows();

}  // namespace pendrel
