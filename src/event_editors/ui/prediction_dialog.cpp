/*
 * Asks for a file name, a short description and notes for a prediction, and offers the files
 * already in the DYN folder as a starting point. Clicking a file loads its texts into the fields;
 * OkClick reduces the typed name to ResultName, writes the notes and asks before an existing file
 * is replaced. ShowSavePredictionDialog then hands the name and description to its caller, and the
 * dialog itself does not write the prediction file.
 */
#include "event_editors/ui/prediction_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "event_editors/prediction_file.h"
#include "foundation/files/program_files.h"
#include "foundation/ui/window_sizes.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// Keeps what follows the last slash: "DYN/a" gives "a", and "DYN/" gives an empty name, which
// OkClick refuses.
std::string BareName(const std::string& path) {
  const std::string normal = pendrel::platform::NormalizeSlashes(path);
  const std::size_t slash = normal.rfind('/');
  return slash == std::string::npos ? normal : normal.substr(slash + 1);
}

QStringList ToLines(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& line : lines) out << ToQt(line);
  return out;
}

}  // namespace

RUR_S20::RUR_S20(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("SS_S20");
  setWindowTitle("Save Prediction File");
  setFixedSize(506, 379);
  auto* root = new QVBoxLayout(this);
  GroupBox1 = Named(new QGroupBox("File : ", this), "GroupBox1");
  auto* box = new QVBoxLayout(GroupBox1);
  auto* file_row = new QHBoxLayout;
  file_row->addWidget(new QLabel("File", GroupBox1));
  Edit1 = Named(new QLineEdit(GroupBox1), "Edit1");
  file_row->addWidget(Edit1, 1);
  box->addLayout(file_row);
  FileListBox1 = Named(new QListWidget(GroupBox1), "FileListBox1");
  box->addWidget(FileListBox1, 1);
  box->addWidget(new QLabel("Short Description", GroupBox1));
  Edit2 = Named(new QLineEdit(GroupBox1), "Edit2");
  box->addWidget(Edit2);
  box->addWidget(new QLabel("Notes", GroupBox1));
  Memo1 = Named(new QPlainTextEdit(GroupBox1), "Memo1");
  box->addWidget(Memo1, 1);
  root->addWidget(GroupBox1, 1);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  root->addLayout(buttons);

  // Polling the edit field keeps the group title right both for typed names and for names set by a
  // click in the list.
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);

  connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    ResultName.clear();
    pendrel::FinishModal(*this, pendrel::platform::mrCancel);
  });
  FillFileList();
}

void RUR_S20::FillFileList() {
  FileListBox1->clear();
  for (const std::string& name :
       pendrel::platform::FindFiles(pendrel::ProgramFilePath("DYN"), "*.PRD"))
    FileListBox1->addItem(ToQt(name));
}

// Runs on each mouse click, so clicking the same file again reloads its texts and discards edits
// to them.
void RUR_S20::FileListBox1Click() {
  QListWidgetItem* item = FileListBox1->currentItem();
  if (item == nullptr) return;
  const std::string name = pendrel::platform::FromQtPath(item->text());
  Edit1->setText(item->text());
  // When no header can be read, the description already in the field stays; the notes are replaced
  // in either case.
  if (auto header = pendrel::ReadPredictionHeader(pendrel::PredictionFilePath(name)))
    Edit2->setText(ToQt(*header));
  Memo1->clear();
  Memo1->setPlainText(
      ToLines(pendrel::ReadPredictionNotes(pendrel::PredictionNotesPath(name))).join('\n'));
}

void RUR_S20::OkClick() {
  ResultName = BareName(pendrel::platform::FromQtPath(Edit1->text()));
  // Without a name the dialog simply stays open.
  if (ResultName.empty()) return;
  std::vector<std::string> notes;
  for (const QString& line : Memo1->toPlainText().split('\n')) notes.push_back(FromQt(line));
  // Splitting an empty text still yields one empty line, so an empty memo would otherwise count as
  // one blank note.
  if (Memo1->toPlainText().isEmpty()) notes.clear();
  pendrel::WritePredictionNotes(pendrel::PredictionNotesPath(ResultName), notes);
  const std::string existing =
      pendrel::platform::FindFileIgnoringCase(pendrel::PredictionFilePath(ResultName));
  if (!existing.empty()) {
    char text[600];
    // A very long name is cut to fit the buffer, which shortens the question but not ResultName.
    std::snprintf(text, sizeof text, "File %s is already exist , replace(Y) ?", ResultName.c_str());
    // Any answer but Yes returns to the open dialog, where another name can be typed.
    if (pendrel::platform::MessageBox(text, "", pendrel::platform::MsgButtons::YesNo) !=
        pendrel::platform::mrYes)
      return;
  }
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

void RUR_S20::Timer1Timer() {
  GroupBox1->setTitle("File : " + Edit1->text());
}

namespace pendrel {

bool ShowSavePredictionDialog(QWidget* owner, const QFont& font, std::string& description,
                              std::string& file_name, std::size_t description_max) {
  RUR_S20 dialog(owner);
  dialog.setFont(font);
  dialog.Edit2->setText(platform::ToQt(description));
  CentreOnScreen(dialog);
  const int result = platform::ExecModal(dialog);
  // ResultName alone proves nothing: it stays set after a refused replacement, even if the window
  // is then closed, so the modal result is tested too. On failure the file name is emptied and the
  // description keeps its value.
  if (result != platform::mrOk || dialog.ResultName.empty()) {
    file_name.clear();
    return false;
  }
  file_name = dialog.ResultName;
  // The limit is applied after the conversion, so it counts bytes of the std::string and not
  // characters in the field.
  description = platform::FromQt(dialog.Edit2->text()).substr(0, description_max);
  return true;
}

}  // namespace pendrel
