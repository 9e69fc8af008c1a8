#pragma once
// "Круги" (the Wheels dialog): the two wheel designs from a "*.ZDI" file and
// the wheel colours from a "*.PLT" palette, each picked from a list of such
// files in the program folder and shown at once in the open wheel windows
// (notification 2147). "По умолчанию" makes the choice the next start's;
// Cancel goes back to the state at opening.
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>

#include "astrology/wheel/wheel_layout.h"
#include "foundation/ui/base_forms.h"

class TDD_ChZod : public TAjustXYForm {
  Q_OBJECT

 public:
  // Notification to the wheel windows: the designs or colours changed.
  static constexpr int kWheelDesignMessage = 2147;

  explicit TDD_ChZod(QWidget* parent = nullptr);

  // Fills both lists from the program folder.
  void FillFileLists();
  void FileListBox1Click();  // a design file
  void FileListBox2Click();  // a palette file
  void BitBtn3Click();       // "По умолчанию"
  void BitBtn2Click();       // Cancel
  // The designs and colours of the opening back, with one redraw; once.
  void RestoreOpening();

  QGroupBox* GroupBox1;
  QListWidget* FileListBox1;  // "*.ZDI"
  QGroupBox* GroupBox2;
  QListWidget* FileListBox2;  // "*.PLT"
  QSplitter* Splitter1;
  QPushButton* BitBtn3;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 private:
  // The state at opening, for Cancel.
  pendrel::TWheelColors colors_;
  pendrel::TWheelLayout layout1_;
  pendrel::TWheelLayout layout2_;
  bool restored_ = false;
};

namespace pendrel {

// The design file the start reads, and the one "По умолчанию" writes.
inline constexpr char kDefaultWheelDesignFile[] = "QORADINE.ZDI";

// Opens the dialog modally with the font.
void ShowWheelsDialog(const QFont& font);

}  // namespace pendrel
