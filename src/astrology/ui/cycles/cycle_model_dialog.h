#pragma once
// The "Edit Cycle Model" dialog TCIR_EditW: the events of a cycle model with
// their weights, edited in a working list that replaces the model's events
// only on OK. A line shows the weight ("%g"), two blanks and the event's
// display name. "Ред." edits the selected event in the events editor,
// "Новая" adds a new event (each new one starts from the definition edited
// for the one before), "Удал." and "Очист." delete, "Чтение гипотез" reads
// the events of chosen hypothesis files (weight 1), and "W=" with its "OK"
// gives every selected event the weight typed. The analyzer makes it for
// one modal run and rescores its model after OK.
#include <QPushButton>
#include <string>
#include <vector>

#include "astrology/cycles/cycle_history.h"
#include "foundation/ui/base_forms.h"

class QLabel;
class QListWidget;
class QShowEvent;
class TNumInp;

class TCIR_EditW : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit TCIR_EditW(pendrel::TCir_History& history, QWidget* parent = nullptr);

  // Each showing: the captions, the working list copied from the model and
  // listed with the first line current, the new-event start taken from the
  // aspects' template, its weight 1.
  void FormShow();
  void ListBox1Click();
  void SpeedButton1Click();  // "OK" beside "W="
  void BitBtn1Click();       // edit
  void BitBtn3Click();       // new
  void BitBtn4Click();       // delete
  void BitBtn5Click();       // clear
  void BitBtn8Click();       // read hypothesis files
  void BitBtn6Click();       // OK
  void BitBtn7Click();       // Cancel
  // The working list into the list box, one line per event.
  void RefreshList();

  pendrel::TCir_History& History;
  std::vector<pendrel::TCirEvent> Working;
  pendrel::TEventDef NewEvent;
  double NewWeight = 1.0;

  QListWidget* ListBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QPushButton* BitBtn8;
  QPushButton* BitBtn6;
  QPushButton* BitBtn7;
  QLabel* Label1;
  TNumInp* NumInp1;
  QPushButton* SpeedButton1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The list's current row, -1 when none is current or the list is empty.
  int Selected() const;
  void RestoreRow(int row);
};

namespace pendrel {

// The line of one event of the model.
std::string CycleEventLine(const TCirEvent& event);

}  // namespace pendrel
