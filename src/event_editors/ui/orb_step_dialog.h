#pragma once
// "Manual Orb/Step": the criteria chooser's table of the orb (aspects) or
// step (angle pages) used when an object is the fastest transit object of
// an event, one row per object, edited as packed D.MMSS values.
#include <QDialog>

#include "event_editors/chooser_state.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TWWEv_Iter_Step : public QDialog {
  Q_OBJECT

 public:
  explicit TWWEv_Iter_Step(QWidget* parent = nullptr);

  // Row i + 1 holds object i's name and value.
  void ShowTable(const pendrel::TOrbStepTable& table);
  // Every cell that reads as a number replaces its object's value; any
  // other keeps it.
  void ReadTable(pendrel::TOrbStepTable& table) const;

  QLabel* Panel1 = nullptr;
  QTableWidget* StringGrid1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // Cancel
};

namespace pendrel {

// The dialog next to the mouse cursor with the caller's font; true on OK,
// the table then edited.
bool EditOrbStepTable(TOrbStepTable& table, const QFont& font);

}  // namespace pendrel
