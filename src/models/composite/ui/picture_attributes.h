#pragma once
// "Picture Attributes" (TDD_WWW): the size of the pictures that the
// composite windows' picture buttons make and whether their watermark
// paints its gradient background. The three settings belong to the
// program and live for the run only (CompositeSettings().PictureWidth and
// PictureHeight, Watermark().gradient_background); the dialog shows them
// and OK takes the values back.
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TDD_WWW : public TQoraFontForm {
  Q_OBJECT

 public:
  static constexpr int kLeast = 50;
  static constexpr int kMost = 2000;

  explicit TDD_WWW(QWidget* parent = nullptr);

  // The caller reads the header from Edit1 after OK; the composite windows
  // title no picture and disable it.
  void DisableHeader();
  // OK: the controls become the program's picture settings.
  void BitBtn1Click();

  QLabel* Label1;
  QLineEdit* Edit1;  // "Header"
  QCheckBox* CheckBox1;
  QSpinBox* SpinEdit1;  // "Width"
  QSpinBox* SpinEdit2;  // "Height"
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 protected:
  void showEvent(QShowEvent* event) override;
};
