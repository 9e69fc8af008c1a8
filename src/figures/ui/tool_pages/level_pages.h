#pragma once
// The page of the advanced support and resistance levels: their mode,
// line, prolongation and marks, the formulas one a line with the library
// and level files, and the notations the formulas understand.
#include "figures/ui/tool_pages/tool_page_group.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;

class TLevelPages : public TToolPageGroup {
 public:
  explicit TLevelPages(TToolWindowPages& window);
  void ShowFigure(pendrel::TPrimitive& figure) override;

  // The lines of the "Notations" page.
  static const std::vector<const char*>& NotationLines();

  QComboBox* ComboBox13;   // "Last Bar", "LBC (backtest)"
  QPushButton* BitBtn26;   // default line style
  QComboBox* ComboBox12;   // prolongation
  QCheckBox* CheckBox21;   // marks
  QTabWidget* LevelPages;  // "Lines", "Notations"
  QPlainTextEdit* Memo1;
  QPushButton* BitBtn27;       // OK
  QToolButton* SpeedButton13;  // clear
  QToolButton* SpeedButton12;  // library
  QPushButton* BitBtn29;       // read from file
  QPushButton* BitBtn28;       // save into file
  QTextEdit* RichEdit1;        // notations

 private:
  void FillMemo1(const std::string& text);
  void SetMemoLines(const std::vector<std::string>& lines);
  void Apply();
  void FromLibrary();
  void ReadFile();
  void SaveFile();
};
