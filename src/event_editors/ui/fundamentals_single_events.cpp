/*
 * Edits a plain text in a memo and moves it to and from disk, converting the line ends on the way.
 * ReadTextForMemo brings a file to "\n" between lines, and WriteFundamentalsText turns that back
 * into "\r\n" lines with the last one ended, so a text written by one comes back unchanged through
 * the other. The saved_ flag links the window's parts: a change of the memo clears it, a
 * successful write sets it, and closeEvent reads it to decide whether to ask. A timer keeps the
 * Save button in step with the memo.
 */
#include "event_editors/ui/fundamentals_single_events.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "foundation/files/program_files.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr const char* kOpenFilter = "Text File (*.txt *.csv *.acs *.prn *.lst *.fnd_d)";
constexpr const char* kSaveFilter = "Fundamentals: Single Events (*.fnd_d)";

// The text's lines joined with "\r\n", as the system's text files are.
std::string FileText(const std::string& text) {
  std::string out;
  // Only a capacity hint: each line break grows by one byte, so 1600 characters reserve 1700
  // bytes, enough for 100 breaks. More breaks simply make the string grow.
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n')
      out += "\r\n";
    else if (c != '\r')
      out += c;
  }
  return out;
}

}  // namespace

TWW_EdEv_Fundamental_Diskr::TWW_EdEv_Fundamental_Diskr(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("WW_EdEv_Fundamental_Diskr");
  setWindowTitle("Fundamentals: Single Events (*.fnd_d file)");
  resize(560, 420);
  auto* root = new QVBoxLayout(this);
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  auto* tools = new QHBoxLayout(Panel1);
  tools->setContentsMargins(0, 0, 0, 0);
  SpeedButton1 = new QPushButton(Panel1);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  SpeedButton1->setToolTip("Open");
  SpeedButton2 = new QPushButton(Panel1);
  SpeedButton2->setObjectName("SpeedButton2");
  SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  SpeedButton2->setToolTip("Save");
  tools->addWidget(SpeedButton1);
  tools->addWidget(SpeedButton2);
  tools->addStretch(1);
  root->addWidget(Panel1);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  root->addWidget(Memo1, 1);
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
  // Loading a file changes the text too, so a text just opened counts as unsaved even if nothing
  // is typed.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { saved_ = false; });
  // Called once by hand so that Save has its right state at once and not only after the first 300
  // ms. Memo1 and SpeedButton2 must exist by now.
  Timer1Timer();
  Timer1->SetEnabled(true);
}

// Counts any character, so a memo with just a space or a line break has text.
bool TWW_EdEv_Fundamental_Diskr::HasText() const {
  return !Memo1->toPlainText().isEmpty();
}

void TWW_EdEv_Fundamental_Diskr::Timer1Timer() {
  SpeedButton2->setEnabled(HasText());
}

// A cancelled dialog or a failed read leaves the memo and saved_ untouched.
void TWW_EdEv_Fundamental_Diskr::SpeedButton1Click() {
  const auto file = pendrel::platform::OpenFileDialog("Open", "", kOpenFilter);
  if (!file) return;
  std::string text;
  if (pendrel::ReadTextForMemo(*file, text)) Memo1->setPlainText(ToQt(text));
}

bool TWW_EdEv_Fundamental_Diskr::SpeedButton2Click() {
  const auto chosen = pendrel::platform::SaveFileDialog(
      "Save", pendrel::ProgramFilePath("Fundamentals"), kSaveFilter);
  if (!chosen) return false;
  // A chosen "growth.txt" becomes "growth.fnd_d". The dialog never saw that name, so the test
  // below looks for such a file and asks before replacing it. If "growth.fnd_d" was chosen, the
  // names are equal and no second question comes.
  const std::string file = pendrel::ChangeFileExt(*chosen, ".fnd_d");
  // The dialog asked about the name it gave; a name the extension changed
  // is asked about here.
  if (file != *chosen && !pendrel::platform::FindFileIgnoringCase(file).empty() &&
      pendrel::platform::MessageBox(file + " already exists. Do you want to replace it?", "",
                                    pendrel::platform::MsgButtons::YesNo) !=
          pendrel::platform::mrYes)
    return false;
  if (!pendrel::WriteFundamentalsText(file, FromQt(Memo1->toPlainText()))) return false;
  // Set only after the write has succeeded, so a refused or failed save still leads to the
  // question on closing.
  saved_ = true;
  return true;
}

void TWW_EdEv_Fundamental_Diskr::closeEvent(QCloseEvent* event) {
  // saved_ starts as false, so the text test is what lets an untouched, empty window close without
  // a question.
  if (HasText() && !saved_ &&
      pendrel::platform::MessageBox("Do you want to save your work into file?", "",
                                    pendrel::platform::MsgButtons::YesNo) ==
          pendrel::platform::mrYes)
    SpeedButton2Click();
  Timer1->SetEnabled(false);
  TAjustXYForm::closeEvent(event);
}

namespace pendrel {

bool WriteFundamentalsText(const std::string& file_name, const std::string& text) {
  // Tested before the text is converted, so a read-only file ends the call with nothing written.
  if (CheckReadOnly(file_name, true)) return false;
  std::string bytes = FileText(text);
  // Ends the last line too: "a\nb" is written as the six bytes of "a\r\nb\r\n". An empty text
  // gives an empty file, not one blank line.
  if (!bytes.empty()) bytes += "\r\n";
  if (!platform::WriteFileAtomic(file_name, bytes)) {
    platform::ShowMessage("The file " + file_name + " cannot be written.");
    return false;
  }
  return true;
}

bool ReadTextForMemo(const std::string& file_name, std::string& text) {
  std::string bytes;
  if (!platform::ReadFileBytes(file_name, bytes)) {
    platform::ShowMessage("The file " + file_name + " cannot be read.");
    return false;
  }
  text.clear();
  text.reserve(bytes.size());
  for (char c : bytes)
    if (c != '\r') text += c;
  // Removes exactly one final line break, the one WriteFundamentalsText adds. "a\r\nb\r\n" becomes
  // "a\nb", while a text that ends in a blank line keeps that line.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return true;
}

}  // namespace pendrel
