#pragma once
// How the output of a trained net translates back into price terms.
// TWWPD_NN_Experiment1 ("Reconstruction", modal) draws two reconstruction
// records side by side as scatter plots of (net output, price change) and
// lists the reconstructed value for the net outputs 0, 0.1, ..., 1.
// TWWPD_NN_Experiment2A ("Reconstruction Close", not modal) draws the
// reconstructed close against the real close and saves the data as text.
// Both free themselves when closed.
#include <QStringList>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "platform/canvas.h"
#include "platform/forms.h"

class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QToolButton;

namespace pendrel {
class TBTPaintBox;
class TRPO_Reconstr;

// Record r drawn into a box of width x height with its value list: the box
// white, and unless r holds fewer than 5 points the scatter of its points,
// the y axis, the "%" axis, the x axis, the zero line where the percentage
// range crosses 0, and the 11 reconstructed values into `lines`.
void DrawReconstruction(platform::TCanvas& canvas, int width, int height, const TRPO_Reconstr& r,
                        QListWidget& lines);
// Series b (black) and then a (red) on their common scale, with its axis.
void DrawReconstructionClose(platform::TCanvas& canvas, int width, int height,
                             const TQoraDoubleList& a, const TQoraDoubleList& b);
}  // namespace pendrel

class TWWPD_NN_Experiment1 : public TForm {
  Q_OBJECT

 public:
  explicit TWWPD_NN_Experiment1(QWidget* parent = nullptr);

  // Set by the workspace before showing; not owned.
  const pendrel::TRPO_Reconstr* First = nullptr;
  const pendrel::TRPO_Reconstr* Second = nullptr;

  QGroupBox* GroupBox1;
  QGroupBox* GroupBox2;
  pendrel::TBTPaintBox* PaintBox1;
  pendrel::TBTPaintBox* PaintBox2;
  QListWidget* ListBox1;
  QListWidget* ListBox2;
};

class TWWPD_NN_Experiment2A : public TForm {
  Q_OBJECT

 public:
  explicit TWWPD_NN_Experiment2A(QWidget* parent = nullptr);

  // Filled by the workspace: A the reconstructed close, B the real close,
  // the tab-separated lines that SpeedButton1 saves; owned.
  pendrel::TQoraDoubleList A;
  pendrel::TQoraDoubleList B;
  std::vector<std::string> Lines;

  // Asks for a file name ("Text file", overwrite prompt, no extension
  // added) and writes Lines to it; nothing when the dialog is cancelled.
  void SpeedButton1Click();

  pendrel::TBTPaintBox* PaintBox1;
  QGroupBox* GroupBox1;  // "Data"
  QPlainTextEdit* RichEdit1;
  QToolButton* SpeedButton1;
};
