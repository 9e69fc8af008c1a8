#pragma once
// The 'Projection Line Calculation' and 'Projection Line Verification'
// frame: edits one set of projection-line criteria (how the astro cycles'
// projection lines are fitted and verified before the LBC, and the orbs of
// the position events made from them). The planetary-terms windows carry it
// on their 'Option' tab; other windows fill and read it through SetCriteria
// and GetCriteria.
//
// The controls start from the frame's own defaults, which need not be those
// of a fresh criteria record.
#include <QFrame>
#include <QStyledItemDelegate>
#include <functional>

#include "foundation/chart/object_set.h"
#include "foundation/math/rect.h"
#include "platform/canvas.h"
#include "shell/solution_style.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class THEditMask;
class TNumInp;

namespace pendrel {
class TFindDynamic;

// Paints list items through a canvas.
class TCanvasItemDelegate : public QStyledItemDelegate {
 public:
  using Draw =
      std::function<void(platform::TCanvas& canvas, int index, const TRect& r, bool selected)>;
  TCanvasItemDelegate(QObject* parent, Draw draw);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  Draw draw_;
};

}  // namespace pendrel

class TTFrame_Composite_Criteria : public QFrame {
  Q_OBJECT

 public:
  explicit TTFrame_Composite_Criteria(QWidget* parent = nullptr);

  // Every field from the controls; the orbs in decimal degrees.
  void GetCriteria(pendrel::TProjectionLineCriteria& criteria) const;
  // The controls from the record; keeps the table (which may be null) whose
  // active objects the object chooser offers. The algorithm's change
  // handler is not run.
  void SetCriteria(const pendrel::TProjectionLineCriteria& criteria, pendrel::TFindDynamic* table);
  // The memory edit and its labels are enabled exactly for "Last Cycles".
  void ComboBox1Change();
  // The object chooser "Involved Objects" on the table's active objects.
  void BitBtn5Click();
  // The chosen objects' glyphs on the 'Objects' button.
  void UpdateObjectsCaption();

  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::ObjectSet Objects;

  QGroupBox* GroupBox1;  // 'Projection Line Calculation'
  QComboBox* ComboBox1;
  QLabel* Label2;  // 'To Calculate Projection Line Use'
  TNumInp* NumInp1;
  QLabel* Label3;  // 'cycles (stock market memory)'
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit7;
  QGroupBox* GroupBox2;  // 'Projection Line Verification'
  TNumInp* NumInp2;
  TNumInp* NumInp3;
  QSpinBox* SpinEdit3;
  QSpinBox* SpinEdit2;
  QGroupBox* GroupBox3;  // 'FAM Model'
  QPushButton* BitBtn5;
  THEditMask* HEditMask1;
  THEditMask* HEditMask2;
  THEditMask* HEditMask3;

 private:
  void BuildCalculationBox();
  void BuildVerificationBox();
  void BuildFamBox();
};

namespace pendrel {
// The style editor's astro-cycles frame and its Time Metrics dialog.
void RegisterStyleEditorCriteria();
}  // namespace pendrel
