#pragma once
// The 'Harmonics Box' window RUR_S29NN_Gr: the harmonics of the Spectrum
// Analyzer's cycle model as separate curves over the whole per-bar time
// axis, the sum of the ticked ones, the target and optionally the price
// chart, with the learning border marked; zoom by dragging and by buttons,
// and the sum exported as a time series. The analyzer's 'Harmonics Box'
// fills it through Fill (the HarmonicsBoxWindow hook, which
// InstallHarmonicsBoxWindow sets) and shows it.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/rect.h"
#include "models/spectrum/harmonics_box.h"
#include "platform/canvas.h"
#include "platform/forms.h"

class QCheckBox;
class QPushButton;
class QWidget;
class TCheckListBox;
class TSpectrumPaintBox;

namespace pendrel {
class TFindDynamic;
class TPredictorProfile;
struct THarmonicsBoxContent;
}  // namespace pendrel

class RUR_S29NN_Gr : public TForm {
  Q_OBJECT

 public:
  static constexpr std::int32_t kNoDrag = -10000;

  explicit RUR_S29NN_Gr(QWidget* parent = nullptr);
  ~RUR_S29NN_Gr() override;

  // What the opener sets: the table, the profile, the target, the curves
  // with their colours and their ticked list lines; then the sum.
  void Fill(const pendrel::THarmonicsBoxContent& content);
  // The sum of the ticked curves, then the linked view and the chart
  // repainted.
  void CheckListBox1ClickCheck();
  void SpeedButton8Click();  // the whole range
  void StepView(int button);
  void BitBtn1Click();  // export
  void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
  void PaintBox1MouseMove(Qt::MouseButton button, int x, int y);
  void PaintBox1MouseUp(Qt::MouseButton button, int x, int y);
  // The index under x over the visible range, clamped to the axis.
  std::int32_t IndexAtX(int x) const;
  std::int32_t IndexCount() const { return Target.Count(); }

  std::int32_t DragX0 = kNoDrag, DragY0 = -9999, DragX1 = kNoDrag, DragY1 = -9999;
  pendrel::TRect PlotRect{};
  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  pendrel::THarmonicsView View;
  pendrel::TQoraDoubleList Target;
  pendrel::TQoraDoubleList HarmonicSum;
  std::vector<std::unique_ptr<pendrel::TQoraDoubleList>> Harmonics;
  std::vector<pendrel::platform::TColor> Colours;
  bool CanClose = true;
  QPointer<QWidget> LinkedView;

  QWidget* Panel8;
  QPushButton* SpeedButton8;
  QPushButton* SpeedButton7;
  QPushButton* SpeedButton9;
  QPushButton* SpeedButton10;
  QPushButton* SpeedButton11;
  QPushButton* BitBtn1;
  TSpectrumPaintBox* PaintBox1;
  QCheckBox* CheckBox1;  // "Show Harmonics"
  QCheckBox* CheckBox2;  // "Target Function"
  QCheckBox* CheckBox3;  // "Price Chart"
  TCheckListBox* CheckListBox1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildToolbar();
  void BuildSidePanel(QWidget* side);
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void Repaint();
  void DrawBand();
  // The moments of the first and last visible index.
  double ViewStartTime() const;
  double ViewEndTime() const;
};

namespace pendrel {
// The window of the run (made at the first fill).
RUR_S29NN_Gr* HarmonicsBox();
// Sets HarmonicsBoxWindow to fill and show HarmonicsBox().
void InstallHarmonicsBoxWindow();
}  // namespace pendrel
