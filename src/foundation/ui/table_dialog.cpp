/*
 * Asks where and in what form a table is to be put out: a file, the clipboard or the printer, with
 * a preview of its lines. The caller fills the public fields first; each show loads them into the
 * controls through FormShow. OK writes the choices back to the same fields and sets the
 * modalResult property, while Cancel sets only the property. The output itself is left to the
 * caller, who reads those fields afterwards.
 */
#include "foundation/ui/table_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/text/glyph_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/text_printing.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

using pendrel::NewRadioButton;

}  // namespace

TWW_TabInf::TWW_TabInf(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setWindowTitle(ToQt(Cp1251(u8"Сохраняем Таблицу ...")));
  setFont(QApplication::font());
  resize(640, 460);
  auto* layout = new QGridLayout(this);

  DirectoryListBox1 = new TFolderTree(this);
  DirectoryListBox1->setObjectName("DirectoryListBox1");

  files_ = new QFileSystemModel(this);
  // Only files are listed; folders are chosen in the tree beside the list.
  files_->setFilter(QDir::Files);
  FileListBox1 = new QListView(this);
  FileListBox1->setObjectName("FileListBox1");
  FileListBox1->setModel(files_);

  auto* name_label = new QLabel(ToQt(Cp1251(u8"файл")), this);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  name_label->setBuddy(Edit1);

  auto* output = new QGroupBox(this);
  output->setObjectName("GroupBox3");
  auto* output_layout = new QVBoxLayout(output);
  RadioButton1 = NewRadioButton(output, "RadioButton1", "File");
  RadioButton2 = NewRadioButton(output, "RadioButton2", "Clipboard");
  RadioButton3 = NewRadioButton(output, "RadioButton3", "Print");
  RadioButton1->setChecked(true);
  for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3}) output_layout->addWidget(b);

  // Radio buttons exclude each other within one parent, so the coding pair needs a box of its own
  // to stay independent of the output choice.
  GroupBox2 = new QGroupBox(this);
  GroupBox2->setObjectName("GroupBox2");
  auto* code_layout = new QVBoxLayout(GroupBox2);
  RadioButton4 = NewRadioButton(GroupBox2, "RadioButton4", "Dos File");
  RadioButton5 = NewRadioButton(GroupBox2, "RadioButton5", "Windows File");
  RadioButton5->setChecked(true);
  code_layout->addWidget(RadioButton4);
  code_layout->addWidget(RadioButton5);

  CheckBox1 = new QCheckBox(ToQt(Cp1251(u8"Табуляция")), this);
  CheckBox1->setObjectName("CheckBox1");

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  auto* print_layout = new QHBoxLayout(Panel1);
  SpinEdit1 = new QSpinBox(Panel1);
  SpinEdit1->setObjectName("SpinEdit1");
  // The spin box clamps to this range, so a value outside 4 to 72 cannot be read from it.
  SpinEdit1->setRange(4, 72);
  SpinEdit1->setValue(10);
  BitBtn3 = pendrel::NewNamedButton(Panel1, "BitBtn3", "Printer Setup");
  print_layout->addWidget(SpinEdit1);
  print_layout->addWidget(BitBtn3);
  // Matches the File choice set above; the toggled signal of RadioButton3 shows the panel when
  // Print is chosen.
  Panel1->hide();

  GroupBox1 = new QGroupBox(ToQt(Cp1251(u8"Просмотр")), this);
  GroupBox1->setObjectName("GroupBox1");
  auto* preview_layout = new QVBoxLayout(GroupBox1);
  CheckBox2 = new QCheckBox(ToQt(Cp1251(u8"Текст")), GroupBox1);
  CheckBox2->setObjectName("CheckBox2");
  CheckBox2->setToolTip("Text Format");
  Memo1 = new QPlainTextEdit(GroupBox1);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  preview_layout->addWidget(CheckBox2);
  preview_layout->addWidget(Memo1);

  Edit2 = new QLineEdit(this);
  Edit2->setObjectName("Edit2");
  // FillPreview works only while this field is hidden, so showing it would freeze the preview.
  Edit2->hide();

  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "OK");
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "Cancel");

  layout->addWidget(DirectoryListBox1, 0, 0, 3, 1);
  layout->addWidget(FileListBox1, 0, 1, 3, 1);
  layout->addWidget(name_label, 3, 0);
  layout->addWidget(Edit1, 3, 1);
  layout->addWidget(output, 0, 2);
  layout->addWidget(GroupBox2, 1, 2);
  layout->addWidget(CheckBox1, 2, 2);
  layout->addWidget(Panel1, 3, 2);
  layout->addWidget(GroupBox1, 4, 0, 1, 3);
  layout->addWidget(Edit2, 5, 0, 1, 3);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  layout->addLayout(buttons, 6, 0, 1, 3);

  connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    // setRootPath returns the model index of the folder, and the view needs that index to show the
    // folder's files.
    FileListBox1->setRootIndex(files_->setRootPath(ToQt(DirectoryListBox1->Folder())));
  });
  // Takes over the bare file name; the folder is added from the tree when OK is pressed.
  connect(FileListBox1, &QListView::clicked, this,
          [this](const QModelIndex& index) { Edit1->setText(files_->fileName(index)); });
  // clicked() answers only the user, so code that sets this box has to call FillPreview itself.
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { FillPreview(); });
  // Connected after the default was checked, so nothing runs during construction. A change of
  // coding toggles both buttons and updates the box twice, with the same final result.
  connect(RadioButton4, &QRadioButton::toggled, this, [this] { UpdateTabBox(); });
  connect(RadioButton5, &QRadioButton::toggled, this, [this] { UpdateTabBox(); });
  connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) { Panel1->setVisible(on); });
  connect(BitBtn3, &QPushButton::clicked, this,
          [] { pendrel::platform::PrintDialog(pendrel::ProgramPrinter()); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { CancelClick(); });
}

std::string TWW_TabInf::Folder() const {
  return DirectoryListBox1->Folder();
}

void TWW_TabInf::SetFolder(const std::string& folder) {
  DirectoryListBox1->SetFolder(folder);
  // The folder is read back from the tree, so the list follows what the tree settled on. Doing it
  // here also covers a folder that was already current, where no change signal comes.
  FileListBox1->setRootIndex(files_->setRootPath(ToQt(DirectoryListBox1->Folder())));
}

// False without a source list, so a true result also means that SourceList may be used.
bool TWW_TabInf::SourceIsGlyphFont() const {
  return SourceList && pendrel::platform::IsGlyphFontName(FromQt(SourceList->font().family()));
}

// Tabs can be chosen only with a nonzero TabsOption and Windows File selected. Disabling does not
// clear the check mark, which is why OkClick tests both.
void TWW_TabInf::UpdateTabBox() {
  CheckBox1->setEnabled(TabsOption != 0 && RadioButton5->isChecked());
}

void TWW_TabInf::FormShow() {
  const std::string name = pendrel::platform::NormalizeSlashes(FileName);
  // Splits at the last slash, which stays with the folder: "out/tab.txt" gives "tab.txt" and
  // "out/". A name without a slash goes whole into the edit field, with an empty folder.
  const std::size_t slash = name.rfind('/');
  Edit1->setText(ToQt(slash == std::string::npos ? name : name.substr(slash + 1)));
  SetFolder(slash == std::string::npos ? std::string() : name.substr(0, slash + 1));
  // A nonzero GlyphFont forces Windows File, and the lines below lock that choice.
  if (GlyphFont) RadioButton5->setChecked(true);
  GroupBox2->setEnabled(GlyphFont == 0);
  RadioButton4->setEnabled(GlyphFont == 0);
  RadioButton5->setEnabled(GlyphFont == 0);
  CheckBox1->setChecked(UseTabs != 0);
  UpdateTabBox();
  // This goes by the list's actual font, not by the GlyphFont field.
  CheckBox2->setVisible(SourceIsGlyphFont());
  FillPreview();
}

void TWW_TabInf::showEvent(QShowEvent* event) {
  FormShow();
  TForm::showEvent(event);
}

void TWW_TabInf::FillPreview() {
  if (!Edit2->isHidden()) return;
  // An earlier fill may have left the glyph font on the memo, so it is reset before a branch
  // chooses another.
  Memo1->setFont(QApplication::font());
  Memo1->clear();
  preview_lines_.clear();
  std::vector<std::string> source;
  if (SourceList)
    for (int i = 0; i < SourceList->count(); ++i)
      source.push_back(FromQt(SourceList->item(i)->text()));
  const bool glyphs = SourceIsGlyphFont();
  // Glyph lines are shown as they are, in the list's font and without a heading. The two other
  // branches put SuggestedName first, so three rows make three lines here and four there.
  if (glyphs && !CheckBox2->isChecked()) {
    Memo1->setFont(SourceList->font());
    preview_lines_ = source;
  } else if (glyphs) {
    preview_lines_.push_back(SuggestedName);
    for (const std::string& line : source) {
      std::string text;
      // Turns each glyph line into readable text, which is why this branch keeps the application
      // font.
      pendrel::GlyphText(line, text);
      preview_lines_.push_back(text);
    }
  } else {
    // Without a source list the preview is just the SuggestedName line.
    if (SourceList) Memo1->setFont(SourceList->font());
    preview_lines_.push_back(SuggestedName);
    preview_lines_.insert(preview_lines_.end(), source.begin(), source.end());
  }
  QStringList shown;
  for (const std::string& line : preview_lines_) shown << ToQt(line);
  Memo1->setPlainText(shown.join('\n'));
}

void TWW_TabInf::OkClick() {
  // No separator is added between the two parts, so it has to come from the end of Folder().
  FileName = Folder() + pendrel::platform::FromQtPath(Edit1->text());
  WindowsText = RadioButton4->isChecked() ? 0 : 1;
  // File gives 0, Clipboard 1 and Print 2.
  OutputKind = RadioButton1->isChecked() ? 0 : RadioButton2->isChecked() ? 1 : 2;
  // A mark left on a disabled box counts as no tabs.
  UseTabs = CheckBox1->isEnabled() && CheckBox1->isChecked() ? 1 : 0;
  // Set before hiding, so the result is already in place when the dialog disappears.
  setProperty("modalResult", pendrel::platform::mrOk);
  hide();
}

// The fields keep the values they had before the show, whatever was changed in the controls.
void TWW_TabInf::CancelClick() {
  setProperty("modalResult", pendrel::platform::mrCancel);
  hide();
}
