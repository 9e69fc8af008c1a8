#pragma once
// "Edit Planetary Lines" (TS_S37Edit): the planetary lines analyzer opens
// it modally on its own line list and the per-bar table
// (RunLinesEditor). The user picks a line, sees it with all its copies
// over the whole price history, switches single copies on and off,
// recolours it, deletes it or all of them. Every change acts at once on
// the opener's list; the window keeps no settings and writes no file.
#include <QImage>

#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TCheckListBox;
class TShape;

namespace pendrel {
class TFindDynamic;
class TLineAbstract;
class TLineList;
class TLinesChartBox;
}  // namespace pendrel

class TS_S37Edit : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit TS_S37Edit(QWidget* parent = nullptr);
  ~TS_S37Edit() override;

  // Set by the opener, not owned.
  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TLineList* Lines = nullptr;
  // The chart background, made when the window is shown and on each
  // resize; null once it is closed.
  QImage Background;
  pendrel::TRect ChartRect;

  pendrel::TLinesChartBox* PaintBox1;
  QLabel* Label2;
  QListWidget* ListBox1;
  TShape* Shape1;
  QPushButton* BitBtn1;  // "Delete"
  QPushButton* BitBtn2;  // "Clear"
  QPushButton* BitBtn5;  // "Color"
  QPushButton* BitBtn4;  // OK
  QLabel* Label1;
  QWidget* Panel6;
  TCheckListBox* CheckListBox1;
  QPushButton* BitBtn3;  // "Uncheck All"

  void FormShow();
  void FillLineList(int index);
  void FillCopyList();
  void RenderBackground();
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box);
  void ListBox1Click();
  void CheckListBox1ClickCheck();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn5Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The selected line; null when none is.
  pendrel::TLineAbstract* Selected() const;
};

namespace pendrel {

// Shows the editor modally on the list and the table, then frees it.
void RunLinesEditor(const QFont& font, TFindDynamic& dynamic, TLineList& lines);

}  // namespace pendrel
