#pragma once
// The "Astronomical Cycle" dialog TWWPD_Annual: the user picks a cycle (two
// of the active objects and a coordinate, the annual cycle first) and how
// its projection is laid over the chart, a single projection or a
// committee; the dialog tells whether the history before the LBC holds
// enough cycles for either. It is made at start-up and kept for the run;
// the main window's annual-cycle command shows it through
// ShellEntryPoints().ChooseAstronomicalCycle.
#include <QComboBox>
#include <QWidget>
#include <cstdint>
#include <string>

#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class TColorGrid;
class TNumInp;

namespace pendrel {
class TFindDynamic;
class TPredictorProfile;
struct TAstronomicalCycleChoice;

// The coordinates in list order and the codes the cycle is computed with.
inline constexpr const char* kCycleCoordinateCaptions[] = {
    "Geo", "Right Asc", "Helio", "Decl", "Geo Lat", "Phase", "In Mundo"};
inline constexpr int kCycleCoordinateCodes[] = {0, 1, 2, 5, 4, 7, 8};
inline constexpr int kInMundoItem = 6;

// What the history before the LBC allows: n = (LBC - start) / period
// cycles; "Single Projection" above 1.2 of them, "Committee" above 4.
struct TCycleSufficiency {
  bool Single = false;
  bool Committee = false;
  std::string Text = "Non Available";
};
// A period of 1e10 (no cycle) or an unset LBC gives nothing.
TCycleSufficiency CycleSufficiency(double lbc, double start, double period);

}  // namespace pendrel

// A list of objects shown by their glyphs in the glyph font.
class TGlyphComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TGlyphComboBox(QWidget* parent = nullptr);
  // The object number of the chosen item, -1 with none.
  int CurrentObject() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The committee colour preview: a gradient from the first colour to the
// second.
class TGradientBox : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  pendrel::platform::TColor First = pendrel::platform::clRed;
  pendrel::platform::TColor Last = pendrel::platform::clBlue;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TWWPD_Annual : public TQoraFontForm {
  Q_OBJECT
 public:
  static constexpr char kClassName[] = "TWWPD_Annual";
  explicit TWWPD_Annual(QWidget* parent = nullptr);

  TGlyphComboBox* ComboBox2;  // first object
  TGlyphComboBox* ComboBox1;  // second object
  QComboBox* ComboBox5;       // coordinate
  TNumInp* NumInp1;           // "Basis" ... "cycles"
  QSpinBox* SpinEdit1;        // "Width"
  TColorGrid* ColorGrid1;
  QSpinBox* SpinEdit2;        // "Amount Intervals"
  QComboBox* ComboBox3;       // "Logarithm Basis", "Linear Basis"
  QToolButton* SpeedButton1;  // first committee colour
  QToolButton* SpeedButton2;  // second committee colour
  TGradientBox* PaintBox1;
  QLabel* Panel1;
  QPushButton* BitBtn1;  // "Single Projection"
  QPushButton* BitBtn3;  // "Committee"
  QPushButton* BitBtn2;  // Cancel

  // Set by the main window before each showing.
  pendrel::TFindDynamic* Table = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  // 0 single projection, 1 committee: the last closing button used.
  std::int32_t Mode = 0;

  // Centuries; 1e10 when the chosen pair has no period for the coordinate.
  double CyclePeriod() const;
  std::string CycleName() const;
  // Refills the lists for the table and runs the check; the showing does it.
  void FormShow();
  // Enables the closing buttons the history allows and writes the status.
  void Check();
  // The choice as the annual-cycle command reads it.
  void FillChoice(pendrel::TAstronomicalCycleChoice& choice) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void PickColour(bool first);
  bool filling_ = false;
};

namespace pendrel {

// Registers the dialog's class for the start-up and fills the shell's
// ChooseAstronomicalCycle with the dialog the start-up made.
void RegisterAstronomicalCycleDialog();

}  // namespace pendrel
