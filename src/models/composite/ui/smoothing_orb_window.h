#pragma once
// The "Smoothing Orb" window: the special smoothing orbs of one coordinate
// system as a grid of first objects (columns) by second objects (rows),
// edited in place. Every edit changes the program-wide table at once and
// writes both halves of the pair; there is no cancel.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <cstdint>

#include "foundation/ui/base_forms.h"
#include "foundation/ui/mask_edits.h"

class RUR_S22_Orb : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit RUR_S22_Orb(QWidget* parent = nullptr);

  QLabel* Label4;             // "Zodiac"
  QComboBox* ComboBox5;       // the coordinate systems 0..6 of the table
  QPushButton* SpeedButton1;  // "Clear"
  QLabel* Label1;             // "Double Click Value"
  THEditMask* HEditMask1;     // 0..180 degrees
  QPushButton* BitBtn1;       // "Set Selected"
  // 41 x 41: row 0 and column 0 hold the objects' glyphs; cell (c, r) is
  // the orb of first object c - 1 with second object r - 1.
  QTableWidget* StringGrid1;

  // The grid from the chosen coordinate's entries: "*" for none, else the
  // orb in degrees and minutes.
  void ComboBox5Change();
  // A cell's text was edited: its number (a "," read as ".") into the pair
  // and its mirror, the text into the mirror cell; a text that is no number
  // changes nothing.
  void StringGrid1SetEditText(int column, int row);
  // The "Double Click Value" into the current cell's pair.
  void StringGrid1DblClick();
  // "Set Selected": the "Double Click Value" into every selected cell's pair.
  void SpeedButton2Click();
  // "Clear": no special orb left in the shown coordinate.
  void SpeedButton1Click();

 private:
  void BuildTopPanel();
  void BuildGrid();
  // The shown coordinate, -1 when none is chosen.
  std::int32_t Coordinate() const { return ComboBox5->currentIndex(); }
  // The text of a cell, as the grid keeps it without signalling an edit.
  void SetCellText(int column, int row, const QString& text);
};

// Shows the window modally in the given font and frees it when it closes.
void ShowSmoothingOrbWindow(const QFont& font);
