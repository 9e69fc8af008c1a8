#pragma once
// "Edit Glyph": edits one glyph record of its caller (the symbol of an added
// object or of a chosen asteroid) on a copy: a click on a character cell
// appends that character (at most 12), a double click replaces the glyph
// by it, typing sets it, "Color" sets the colour. Size and style stay.
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "foundation/chart/glyph_tables.h"
#include "platform/forms.h"

class QLabel;
class QGroupBox;

class TDD_EdGlyph : public TForm {
  Q_OBJECT

 public:
  explicit TDD_EdGlyph(QWidget* parent = nullptr);

  // The record shown and edited.
  void SetRecord(const pendrel::TGlyphStyle& record);
  const pendrel::TGlyphStyle& Record() const { return record_; }

  // The character of column c, row r: code 32 + 16 r + c.
  static unsigned char CellCode(int row, int column);
  void CellClick(int row, int column);
  void CellDoubleClick(int row, int column);
  void Edit1Change();
  void BitBtn3Click();  // "Color"

  QLabel* Label2;
  // The glyph's codes as text, for typing; Preview draws them as glyphs.
  QLineEdit* Edit1;
  QLabel* Preview;
  QGroupBox* GroupBox1;
  QTableWidget* StringGrid1;
  QPushButton* BitBtn3;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 private:
  void ShowRecord();
  pendrel::TGlyphStyle record_;
  bool showing_ = false;
};

namespace pendrel {

// Shows the record in "Edit Glyph" with the main window's font; on OK the
// edited record replaces it and the result is true, on Cancel it stays as
// it was.
bool EditGlyph(TGlyphStyle& record);

}  // namespace pendrel
