#pragma once
// The two dialogs around saved neural nets: the browser TWWPD_NN_Read
// ("Read Neural Net"), which lists the complete net sets of a folder with
// the fields of their headers, filters them by strategy, shows a net's
// description page, deletes a net after the user types "YES" and returns
// the one picked; and the save dialog TWWPD_NN_Write ("Save Neural Net"),
// in which the user fills those fields when a net is saved under a new
// name.
#include <QTextBrowser>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "models/neural/workspace/net_files.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class TCheckListBox;

namespace pendrel {
class TFindDynamic;
}

// A viewer of local description pages: no link is followed and nothing is
// fetched from outside the page's own folder.
class TNetPageViewer : public QTextBrowser {
  Q_OBJECT
 public:
  explicit TNetPageViewer(QWidget* parent = nullptr);
  QVariant loadResource(int type, const QUrl& name) override;
};

class TWWPD_NN_Read : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit TWWPD_NN_Read(QWidget* parent = nullptr);

  // Lists the nets of the folder (which becomes the browser's folder).
  void Scan(const std::string& folder);
  // The filtered list into the grid.
  void FillGrid();
  // A row was chosen: the three lists and the description page.
  void SelectRow(int row);
  void ChangeDirectoryClick();
  // Asks for "YES" and then erases the chosen net's three files.
  void DeleteClick();
  void Timer1Timer();
  // The ".nn1" name of the chosen row; empty for none.
  std::string ChosenName() const;

  std::string Folder;
  double AvailableDays = 0;
  std::vector<pendrel::TNNInfo> Nets;
  std::vector<std::size_t> Shown;

  QComboBox* ComboBox1;          // "All NN", "Selected "
  TCheckListBox* CheckListBox1;  // "Short", "Medium", "Long Term", "All"
  QTableWidget* StringGrid1;
  QListWidget* ListBox1;  // "Price Events"
  QListWidget* ListBox2;  // "Information"
  QListWidget* ListBox3;  // "Training Interval"
  QGroupBox* GroupBox4;   // "Info", with the description page
  TNetPageViewer* WebBrowser1;
  QCheckBox* CheckBox1;  // "As Template"
  QPushButton* BitBtn3;  // "Change Directory"
  QPushButton* BitBtn4;  // "Delete NN"
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  QTimer* Timer1;

 private:
  pendrel::TNetFilter Filter() const;
  void FillLists(const pendrel::TNNInfo& net);
};

// The browser, modally, near the mouse: scans the net folder, adds the
// available history length to the interval list and, on OK, gives the path
// of the chosen ".nn1" (empty when no row was chosen) and "As Template".
// Both outputs are cleared first.
void ShowNeuralNetBrowser(pendrel::TFindDynamic* table, bool& as_template, std::string& file_name,
                          double available_days);

class TWWPD_NN_Write : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit TWWPD_NN_Write(QWidget* parent = nullptr);

  // "Created" gets the date text, the optimal interval `days`, the minimum
  // 0.66 and the maximum 1.5 times it.
  void Prepare(const std::string& date_text, double days);
  // The three interval buttons' captions from the intervals.
  void ShowIntervals();
  // An interval button: the time-interval dialog on its interval.
  void EditInterval(int which);
  // 1e10 for an interval whose "Use" box is unchecked.
  double MinInterval() const;
  double OptimalInterval() const;
  double MaxInterval() const;
  // Everything the dialog gives the net's header.
  pendrel::TNetHeaderFields Fields() const;

  std::array<double, 3> Intervals{1e10, 1e10, 1e10};

  QLineEdit* Edit1;              // "Author"
  QLineEdit* Edit2;              // "Created"
  TCheckListBox* CheckListBox1;  // "Recommended Strategy"
  QSpinBox* SpinEdit1;           // steps for re-training
  QPlainTextEdit* Memo1;
  QGroupBox* GroupBox1;  // "Recommended Training Interval"
  std::array<QPushButton*, 3> IntervalButtons{};
  QCheckBox* CheckBox1;  // "Use" the minimum
  QCheckBox* CheckBox2;  // "Use" the maximum
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};
