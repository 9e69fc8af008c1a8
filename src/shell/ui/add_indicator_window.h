#pragma once
// "Add Indicator": the kind of a new indicator of the main price history,
// with a live preview of the kinds that need no parameters and the
// preview's colour and line width. The main window fills the two lists,
// runs it modally, computes the previews it asks for (1403) and adds or
// removes the indicator afterwards.
#include <QWidget>
#include <cstdint>
#include <string>

#include "foundation/ui/base_forms.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class TColorGrid;

namespace pendrel {
class TFindDynamic;
class TTime_Set;
}  // namespace pendrel

class RUR_AddIndex : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit RUR_AddIndex(pendrel::TFindDynamic& table, QWidget* parent = nullptr);

  QListWidget* ListBox1;  // the kinds, "More ..." last
  QListWidget* ListBox2;  // the extra series of "More ..."
  QCheckBox* CheckBox1;   // "Preview"
  TColorGrid* ColorGrid1;
  QLabel* Label1;  // "Width"
  QSpinBox* SpinEdit1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  pendrel::TFindDynamic* Table;
  // The history's slot holding the preview, -1 for none.
  std::int32_t PreviewSlot = -1;

  void FormShow();
  void ListBox1Click();
  void ListBox2Click();
  void CheckBox1Click();
  // The grid's colour and the width to the preview's slot (1349).
  void ApplyPreviewStyle();
  // The kinds without parameters ask the main window for a preview (1403);
  // any other kind drops the preview there is.
  void Preview();
  // After the main window computed a preview: the grid and "Width" show
  // its colour and width, unless the colour is not one of the grid's.
  void SyncPreviewControls();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  pendrel::TTime_Set& History() const;
  // The preview's slot, if any, freed and forgotten (so that no later step
  // frees the indicator that moved into that slot), then 1350 and 1349.
  void DropPreview();
};

namespace pendrel {

// "Ini/AddIndexWin.ini" under the program folder.
std::string AddIndicatorSettingsFile();

}  // namespace pendrel
