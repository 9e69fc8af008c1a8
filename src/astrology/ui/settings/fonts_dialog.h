#pragma once
// "Astrology Fonts": edits the glyph records of the 40 objects, the signs
// and the aspects in the program's style tables directly, with the glyph
// texts of a page following each character-cell click; Cancel gives all six
// tables back as they were when the dialog was made.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "foundation/chart/glyph_tables.h"
#include "foundation/program/variable_saver.h"
#include "platform/forms.h"

class QShowEvent;

class TDD_Font : public TForm {
  Q_OBJECT

 public:
  explicit TDD_Font(QWidget* parent = nullptr);

  // Captions, the grid and the three lists, each on its first item, and
  // the current record.
  void FormShow();
  // The record of the page's chosen entry becomes the current one.
  void SelectRecord();
  pendrel::TGlyphStyle& Current();
  void StyleClick();         // "Bold", "Italic"
  void SpeedButton1Click();  // "Color"
  // The character of column c, row r is code 16 r + c.
  void CellClick(int row, int column);
  void CellDoubleClick(int row, int column);
  void Edit1Change();
  void CancelClick();
  // The six tables as they were when the dialog was made.
  void RestoreTables() const { saver_.Restore(); }

  QLabel* Label1;
  QTabWidget* PageControl1;
  QWidget* TabSheetObj;
  QWidget* TabSheetAsp;
  QWidget* TabSheetZod;
  QComboBox* ComboBoxObj;
  QComboBox* ComboBoxAsp;
  QComboBox* ComboBoxZod;
  QGroupBox* GroupBox1;
  QLineEdit* Edit1;      // the glyph's codes, for typing
  QLabel* Preview;       // the glyph as drawn
  QCheckBox* CheckBox1;  // "Bold"
  QCheckBox* CheckBox2;  // "Italic"
  QPushButton* SpeedButton1;
  QTableWidget* StringGrid1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowCurrent();
  // The glyph text table of the page takes the record's glyph.
  void UpdateGlyphText();
  // On the objects page, the added object of that number takes the record.
  void UpdateAddedObject();
  int Entry(const QComboBox* list, int first) const;
  pendrel::TSaver saver_;
  bool showing_ = false;
  bool shown_ = false;
};

namespace pendrel {

// Opens the dialog modally with the font.
void ShowFontsDialog(const QFont& font);
// Makes it the program options' "Astrological Font".
void RegisterFontsDialog();

}  // namespace pendrel
