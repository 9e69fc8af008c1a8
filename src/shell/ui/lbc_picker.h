#pragma once
// "Learning Border Cursor (LBC)": puts the LBC exactly on one price bar,
// chosen from the list of the bars' dates and times, with a preview of the
// training, verification and testing bands that the choice gives. The LBC
// follows every click while the dialog is open; only OK keeps it and tells
// the other windows.
#include <QWidget>

#include "foundation/ui/base_forms.h"

class QGroupBox;
class QListWidget;
class QPushButton;

namespace pendrel {
class TFindDynamic;
class TPredictorProfile;
}  // namespace pendrel

class TWW_TestVerify1 : public TQoraFontForm {
  Q_OBJECT

 public:
  TWW_TestVerify1(pendrel::TFindDynamic& table, pendrel::TPredictorProfile& profile,
                  QWidget* parent = nullptr);

  QWidget* PaintBox1;    // 272 x 89, the band preview
  QGroupBox* GroupBox1;  // "Price Bars"
  QListWidget* ListBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  pendrel::TFindDynamic* Table;
  pendrel::TPredictorProfile* Profile;
  // The LBC when the dialog was shown; every end but OK puts it back.
  double SavedLbc;

  void FormShow();
  void ListBox1Click();
  void PaintBox1Paint(QPainter& painter);
  void BitBtn2Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

namespace pendrel {

inline constexpr char kFinalForecastMark[] = "  Final Forecast";

// The dialog beside the mouse cursor on the table's history and the
// profile; true on OK (the LBC then stands on the chosen bar, and the
// repaint request 1349 with 1001 has gone out), false with the LBC as it
// was.
bool PickLbcFromPriceBars(TFindDynamic& table, TPredictorProfile& profile);

}  // namespace pendrel
