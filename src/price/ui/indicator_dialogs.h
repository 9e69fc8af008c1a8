#pragma once
// The small modal windows in which the user chooses an indicator's
// parameters before the main window computes it: smoothing (moving
// averages, oscillators, RSI, ADX, Hurst), the relative price oscillator
// with its parameter files, "Big Changes", "Volatility" and "Smooth
// Momentum".
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;
class TLongEditMask;
class TNumInp;

// The sixteen basic colours in a grid of 8 x 2 cells, one selected.
class TColorGrid : public QWidget {
  Q_OBJECT

 public:
  static const std::array<pendrel::platform::TColor, 16> kColors;
  explicit TColorGrid(QWidget* parent = nullptr);
  int Selected() const { return selected_; }
  void SetSelected(int cell);
  pendrel::platform::TColor SelectedColor() const;
  // The first cell of that colour, or the default cell (black) when none is.
  void SelectColor(pendrel::platform::TColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int selected_ = 0;
};

// The smoothing window: window, averaging method and field.
class TII_I1 : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TII_I1(QWidget* parent = nullptr);
  QLabel* Label1;
  TLongEditMask* LongEditMask1;
  QLabel* Label2;
  QComboBox* ComboBox1;
  QLabel* Label3;
  QComboBox* ComboBox2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QFrame* Bevel1;
  QLabel* Panel1;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

// The relative price oscillator (MA1 - MA2) / |MA3| with its colour, width
// and *.rpo parameter files.
class TII_I1_Relative : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TII_I1_Relative(QWidget* parent = nullptr);
  // The six controls an *.rpo file keeps.
  std::vector<QObject*> FileControls();
  // The parameters into `file_name` (".rpo" put on), and back.
  bool SaveParameters(const std::string& file_name);
  void LoadParameters(const std::string& file_name);

  QLabel* Label1;
  TLongEditMask* LongEditMask1;  // MA1
  QLabel* Label2;
  QComboBox* ComboBox1;
  QLabel* Label3;
  QComboBox* ComboBox2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QLabel* Label4;
  QLabel* Label5;
  TLongEditMask* LongEditMask2;  // MA2
  QLabel* Label6;
  TLongEditMask* LongEditMask3;  // MA3
  QLabel* Label7;
  TColorGrid* ColorGrid1;
  QLabel* Label8;
  QSpinBox* SpinEdit1;
  QLabel* Label9;
  QPushButton* BitBtn3;  // "Default"
  QFrame* Bevel1;
  QToolButton* SpeedButton1;  // open a parameter file
  QToolButton* SpeedButton2;  // save a parameter file

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

class TII_I5 : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TII_I5(QWidget* parent = nullptr);
  QComboBox* ComboBox1;  // "Absolute Changes", "% Changes"
  QLabel* Label1;
  TNumInp* NumInp1;
  QLabel* Label2;  // the unit
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QFrame* Bevel1;
};

class TII_I4 : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit TII_I4(QWidget* parent = nullptr);
  // Alpha follows the smoothed period: 2 / (period + 1).
  void UpdateAlpha();
  QComboBox* ComboBox1;  // "MA Method"
  QLabel* Label1;
  QLabel* Label3;
  TNumInp* NumInp1;  // alpha
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QLabel* Label2;
  QComboBox* ComboBox2;  // "Kind"
  TNumInp* NumInp2;      // smoothed period
  QLabel* Label4;
  QTimer* Timer1;
  QLabel* Label5;
  TNumInp* NumInp3;  // set-to-zero level
  QLabel* Label6;
  QPushButton* BitBtn3;
};

class TII_I_Sm_RCO : public TForm {
  Q_OBJECT

 public:
  explicit TII_I_Sm_RCO(QWidget* parent = nullptr);
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QLabel* Label30;
  QComboBox* ComboBox12;  // index
  QLabel* Label31;
  QSpinBox* SpinEdit4;    // smoothing window
  QComboBox* ComboBox13;  // method
  QLabel* Label32;
  QSpinBox* SpinEdit6;  // momentum lag
};

namespace pendrel {

// The key X, in either case, or the Cyrillic letter on the same key.
bool IsBreakKey(const QString& text);

// A variable holding -1 hides its row. On OK the shown rows go back into
// the variables and the result is true; otherwise nothing changes.
bool EditSmoothingSettings(QWidget* owner, const std::string& caption, std::int32_t& window,
                           std::int32_t& field, std::int32_t& method,
                           const std::string& panel_text);
bool EditRelativeOscillatorSettings(QWidget* owner, const std::string& caption,
                                    std::int32_t& window1, std::int32_t& window2,
                                    std::int32_t& window3, std::int32_t& field,
                                    std::int32_t& method, platform::TColor& colour,
                                    std::int32_t& width);

}  // namespace pendrel
