#pragma once
// The "Orbs" dialog of the program-wide aspect settings (the per-object orb
// matrix of the aspects in use, the orbs by coordinate kind for one and for
// two charts, the declination orb, the orb-table files) and the "Add
// Aspect" dialog that defines the next aspect. Cancel in "Orbs" puts back
// the aspect settings found at opening; the fonts, glyphs and abbreviations
// that "Add" or a file read changed meanwhile stay.
#include <QWidget>
#include <cstdint>
#include <string>

#include "astrology/settings/orb_grid.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/ui/base_forms.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class THEditMask;

namespace pendrel::platform {
class TTimer;
}

class TDD_Orb : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit TDD_Orb(QWidget* parent = nullptr);
  ~TDD_Orb() override;

  // The Russian captions, the controls filled from the settings.
  void FormShow();
  void FillOrbControls();
  void ApplyOrbControls();
  void OrbMatrixToGrid();
  void GridToOrbMatrix();

  void BitBtn1Click();  // "Добавить"
  void BitBtn2Click();  // "Удалить"
  void StringGridOrbisClick(int row, int column);
  void BitBtn7Click();  // "Установить выдел."
  void BitBtn5Click();  // "Чтение"
  void BitBtn6Click();  // "Запись"
  void BitBtn8Click();  // "По умолч."
  void BitBtn3Click();  // OK
  void BitBtn4Click();  // Cancel
  void Timer1Timer();

  // The working copy the matrix grid shows.
  pendrel::TOrbMatrix& WorkingMatrix() { return working_; }
  // Whether Cancel (or closing the window) has put the settings back.
  bool Restored() const { return restored_; }

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QGroupBox* GroupBox2;
  QTableWidget* StringGridOrbis;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  THEditMask* HEditMask1;
  QPushButton* BitBtn7;
  QGroupBox* GroupBox1;
  QTableWidget* StringGrid1;
  QLabel* Label31;
  THEditMask* HEditMaskDecl;
  QGroupBox* GroupBox3;
  QTableWidget* StringGrid2;
  QPushButton* BitBtn5;
  QPushButton* BitBtn6;
  QPushButton* BitBtn8;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  pendrel::platform::TTimer* Timer1;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildNatalPage();
  void BuildSynastryPage();
  void BuildButtons();
  void Restore();

  pendrel::TOrbMatrix working_{};
  pendrel::TOrbSettingsCopy opened_;
  bool restored_ = false;
};

class TDD_OrbAdd : public TForm {
  Q_OBJECT

 public:
  explicit TDD_OrbAdd(QWidget* parent = nullptr);

  // The Russian captions; the grid's current cell column 1, row 1.
  void FormShow();
  void StringGrid1Click(int row, int column);
  void StringGrid1DblClick(int row, int column);
  void Edit2Change(const QString& text);
  void BitBtn3Click();  // "Цвет"

  // The glyph-font record being edited; its glyph text follows Edit2 only
  // once the user edits it.
  pendrel::TGlyphStyle Glyph;
  bool GlyphEdited() const { return glyph_edited_; }
  std::string GlyphText() const { return glyph_text_; }

  QLabel* Label1;
  THEditMask* HEditMask1;
  QLabel* Label2;
  THEditMask* HEditMask2;
  QLabel* Label4;
  QLineEdit* Edit1;
  QGroupBox* GroupBox1;
  QTableWidget* StringGrid1;
  QLineEdit* Edit2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 private:
  void SetGlyphText(const std::string& codes);
  void ShowGlyphColor();
  std::string glyph_text_;
  bool glyph_edited_ = false;
};

namespace pendrel {

// The filter of the orb-table file dialogs.
inline constexpr char kOrbTableFilter[] = "Qoradine Orbis (*.OR3)";

// Shows "Orbs" modally with the caller's font.
void ShowOrbsDialog(const QFont& font);
// Shows "Add Aspect" on the angle and orb (decimal degrees), the name and
// the glyph-font record; on OK gives them back (the name cut to
// `name_length` characters) and returns true; on Cancel changes nothing.
bool ShowAddAspectDialog(const QFont& font, double& angle, double& orb, std::string& name,
                         TGlyphStyle& glyph, std::uint8_t name_length);

// Fills the shell's entry that "Customize Aspects" and the options dialog's
// "Orbis" call.
void RegisterOrbsDialog();

}  // namespace pendrel
