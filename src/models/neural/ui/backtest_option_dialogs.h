#pragma once
// The small modal dialogs of neural-net back testing: a scenario's general
// net options (TWWPD_NN_BT_General_Opt), its auto-break rule
// (TWWPD_NN_BT_AutoBreak), the LBC filter's intervals
// (TWWPD_NN_BT_LBC_Filter), the training and testing interval calculator
// (TWWPD_NN_BT_Calc) and the program-wide back-testing options
// (TWWPD_NN_BT_Opt). Each Edit/Show function makes its dialog for one use
// in the font of `owner` (when given), runs it and frees it; a cancelled
// dialog changes nothing.
#include <cstdint>
#include <string>

#include "foundation/ui/base_forms.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTimer;
class TNumInp;

namespace pendrel {
class TBTPaintBox;
class TBack_Testing_Info;
class TFindDynamic;
class TQoraDoubleAndDoubleList;
class TQoraDoubleList;
struct TBTGeneralOptions;
struct TBackTestingSettings;
namespace platform {
class TCanvas;
}
}  // namespace pendrel

class TWWPD_NN_BT_General_Opt : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit TWWPD_NN_BT_General_Opt(QWidget* parent = nullptr);
  void SetOptions(const pendrel::TBTGeneralOptions& options);
  void GetOptions(pendrel::TBTGeneralOptions& options) const;

  TNumInp* NumInp5;     // "Neural Net" random-weight variance
  TNumInp* NumInp6;     // "Linear Model" random-weight variance
  TNumInp* NumInp1;     // "Learning Rate"
  TNumInp* NumInp2;     // "Momentum"
  QSpinBox* SpinEdit1;  // "Redraw" ... "times"
  QSpinBox* SpinEdit2;  // "%X trads after LBC needs" ... "bars"
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

class TWWPD_NN_BT_AutoBreak : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit TWWPD_NN_BT_AutoBreak(QWidget* parent = nullptr);
  // The two edits only while the check box is set (the 300 ms step).
  void Timer1Timer();

  QCheckBox* CheckBox1;  // "Auto break when"
  TNumInp* NumInp1;      // minimum percentage
  QSpinBox* SpinEdit1;   // "On sample size"
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QTimer* Timer1;
};

// The intervals (start and end moment) in which a randomly placed LBC may
// lie, edited in place.
class TWWPD_NN_BT_LBC_Filter : public TAjustXYForm {
  Q_OBJECT
 public:
  TWWPD_NN_BT_LBC_Filter(pendrel::TQoraDoubleAndDoubleList& intervals, pendrel::TFindDynamic& table,
                         const pendrel::TQoraDoubleList& bar_moments, QWidget* parent = nullptr);

  void FillList();
  // A drag over the paint box from x1 to x2 adds its interval.
  void AddDraggedInterval(int x1, int x2);
  void BitBtn1Click();  // "Use All Points"
  void BitBtn2Click();  // "Clear"
  void BitBtn3Click();  // "Delete"
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas, int width, int height);

  pendrel::TBTPaintBox* PaintBox1;
  QListWidget* ListBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

 private:
  pendrel::TQoraDoubleAndDoubleList& intervals_;
  pendrel::TFindDynamic& table_;
  const pendrel::TQoraDoubleList& bar_moments_;
  int drag_x_ = -1;
  int drag_to_ = -1;
};

class TWWPD_NN_BT_Calc : public TAjustXYForm {
  Q_OBJECT
 public:
  TWWPD_NN_BT_Calc(pendrel::TFindDynamic& table, std::int32_t lbc_bar, QWidget* parent = nullptr);
  // The four texts for the two counts.
  void ShowTexts();

  QSpinBox* SpinEdit1;   // "Training Interval" ... "bars"
  QSpinBox* SpinEdit2;   // "Testing Interval" ... "bars"
  QLabel* Panel1;        // training from .. to
  QLabel* Panel2;        // its average length
  QLabel* Panel3;        // testing from .. to
  QLabel* Panel4;        // its average length
  QPushButton* BitBtn1;  // "Add Training Interval"
  QPushButton* BitBtn2;  // "Add Testing Interval"
  QPushButton* BitBtn3;  // Cancel
  QWidget* TrainingHalf;
  QWidget* TestingHalf;

 private:
  pendrel::TFindDynamic& table_;
  std::int32_t lbc_bar_;
};

class TWWPD_NN_BT_Opt : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit TWWPD_NN_BT_Opt(QWidget* parent = nullptr);
  void SetSettings(const pendrel::TBackTestingSettings& settings);
  // The names cut to 100 characters.
  void GetSettings(pendrel::TBackTestingSettings& settings) const;

  QLabel* Label1;          // the "Reports" folder of the report
  QLineEdit* MaskEdit1;    // report name, before ".htm"
  QLabel* Label2;          // the "Reports" folder of the backup
  QLineEdit* MaskEdit2;    // backup name, before ".bt_result"
  QSpinBox* SpinEdit3;     // "Save after" ... "steps"
  QSpinBox* SpinEdit1;     // picture "Width"
  QSpinBox* SpinEdit2;     // picture "Height"
  QScrollBar* ScrollBar1;  // JPEG "Quality"
  QCheckBox* CheckBox1;    // "Strictly Style (recalculate indicators)"
  QCheckBox* CheckBox8;    // astro cycles from the first output
  QCheckBox* CheckBox2;    // "Fast Calculations (for Astro NN Model)"
  TNumInp* NumInp1;        // "Min R (0.0..1.0)"
  QSpinBox* SpinEdit4;     // "Validate Interval (bars before LBC)"
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

namespace pendrel {

// The record's general options; true on OK.
bool EditBackTestingGeneralOptions(TBTGeneralOptions& options, QWidget* owner = nullptr);
// The record's auto-break flag, minimum percentage and sample size.
bool EditBackTestingAutoBreak(TBack_Testing_Info& info, QWidget* owner = nullptr);
// The LBC filter's intervals over the table's history; changed in place
// (the dialog has no Cancel).
void EditLbcFilter(TQoraDoubleAndDoubleList& intervals, TFindDynamic& table,
                   const TQoraDoubleList& bar_moments, QWidget* owner = nullptr);
// The calculator around the LBC bar (1..bars) with its testing half
// (`training` true, for the models dialog) or its training half hidden;
// on OK the chosen count is appended to `interval_text` unless it is
// already there.
bool ShowIntervalCalculator(bool training, TFindDynamic& table, std::int32_t lbc_bar,
                            std::string& interval_text, QWidget* owner = nullptr);
// The program-wide back-testing options; true on OK.
bool ShowBackTestingOptions(QWidget* owner = nullptr);

// Fills the shell's entry for the options dialog and registers the results
// viewer's window class.
void RegisterBackTestingWindows();

}  // namespace pendrel
