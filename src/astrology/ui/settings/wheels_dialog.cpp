/*
 * Lets the user try wheel designs and colours on the program's shared wheel state, with a way
 * back. The constructor copies that state before a click can change it; a click on a file then
 * reads it straight into the shared objects and broadcasts a redraw. OK leaves what was read in
 * memory, "По умолчанию" writes it to files, and any other way out puts the copies back through
 * RestoreOpening.
 */
#include "astrology/ui/settings/wheels_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "astrology/settings/astro_settings.h"
#include "foundation/files/program_files.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/dialog_parts.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// One design file holds both wheel designs, each under its own section. Reading and writing use
// the same two names, so a file written here can be picked from the list later.
constexpr char kFirstSection[] = "ZOD_1";
constexpr char kSecondSection[] = "ZOD_2";

QListWidget* FileList(QGroupBox* group, const char* name) {
  auto* list = Named(new QListWidget(group), name);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(list);
  return list;
}

// The chosen file of a list as a full path; empty when none is chosen.
std::string ChosenFile(const QListWidget* list) {
  // A list can keep a current item while nothing is selected, so both are checked. The list shows
  // bare file names, and the program folder is put in front here.
  const QListWidgetItem* item = list->currentItem();
  if (item == nullptr || list->selectedItems().isEmpty()) return {};
  return pendrel::ProgramFilePath("") + pendrel::platform::FromQtPath(item->text());
}

void Redraw() {
  pendrel::BroadcastToForms(TDD_ChZod::kWheelDesignMessage, 0, 0);
}

}  // namespace

TDD_ChZod::TDD_ChZod(QWidget* parent) : TAjustXYForm(parent, Qt::Dialog) {
  setObjectName("DD_ChZod");
  setWindowTitle(ToQt(Cp1251(u8"Круги")));
  Splitter1 = Named(new QSplitter(Qt::Horizontal, this), "Splitter1");
  GroupBox1 = Named(new QGroupBox(ToQt(Cp1251(u8"Пропорции")), Splitter1), "GroupBox1");
  FileListBox1 = FileList(GroupBox1, "FileListBox1");
  GroupBox2 = Named(new QGroupBox(ToQt(Cp1251(u8"Цвета")), Splitter1), "GroupBox2");
  FileListBox2 = FileList(GroupBox2, "FileListBox2");
  Splitter1->addWidget(GroupBox1);
  Splitter1->addWidget(GroupBox2);
  BitBtn3 = pendrel::NewNamedButton(this, "BitBtn3", ToQt(Cp1251(u8"По умолчанию")));
  QHBoxLayout* buttons = pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2);
  buttons->insertWidget(0, BitBtn3);
  // Cancel puts the state at opening back before the window closes.
  disconnect(BitBtn2, &QPushButton::clicked, nullptr, nullptr);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Splitter1, 1);
  layout->addLayout(buttons);
  resize(420, 320);
  connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
  connect(FileListBox2, &QListWidget::itemClicked, this, [this] { FileListBox2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

  FillFileLists();
  // The copies must be taken before the dialog runs, because from then on each click overwrites
  // the shared objects in place.
  colors_ = pendrel::WheelColors();
  layout1_ = pendrel::WheelLayout1();
  layout2_ = pendrel::WheelLayout2();
}

void TDD_ChZod::FillFileLists() {
  const std::string folder = pendrel::ProgramFilePath("");
  // The lists are emptied first, so another call refills them instead of adding the same names
  // twice.
  FileListBox1->clear();
  for (const std::string& name : pendrel::platform::FindFiles(folder, "*.ZDI"))
    FileListBox1->addItem(ToQt(name));
  FileListBox2->clear();
  for (const std::string& name : pendrel::platform::FindFiles(folder, "*.PLT"))
    FileListBox2->addItem(ToQt(name));
}

void TDD_ChZod::FileListBox1Click() {
  const std::string file = ChosenFile(FileListBox1);
  if (file.empty()) return;
  // Both designs come from the one file, and the redraw follows only after the second read, so the
  // wheel windows are told once.
  pendrel::ReadWheelLayout(pendrel::WheelLayout1(), file, kFirstSection);
  pendrel::ReadWheelLayout(pendrel::WheelLayout2(), file, kSecondSection);
  Redraw();
}

void TDD_ChZod::FileListBox2Click() {
  const std::string file = ChosenFile(FileListBox2);
  if (file.empty()) return;
  pendrel::ReadWheelColors(pendrel::WheelColors(), file);
  Redraw();
}

void TDD_ChZod::BitBtn3Click() {
  const std::string folder = pendrel::ProgramFilePath("");
  const std::string designs = folder + pendrel::kDefaultWheelDesignFile;
  // The second section is written only if the first one was, and a failure of either gives a
  // single message. The colours below are still written after such a failure, since they go to a
  // file of their own.
  const bool written = pendrel::WriteWheelLayout(pendrel::WheelLayout1(), designs, kFirstSection) &&
                       pendrel::WriteWheelLayout(pendrel::WheelLayout2(), designs, kSecondSection);
  if (!written) pendrel::platform::ShowFileError(designs, pendrel::platform::FileAccess::Write);
  const std::string colours = folder + pendrel::kWheelColoursFileName;
  // Only the wheel colours group is passed, so this call names no other group of the settings.
  if (!pendrel::WriteAstroSettings(colours,
                                   {static_cast<int>(pendrel::AstroSettingsGroup::WheelColours)}))
    pendrel::platform::ShowFileError(colours, pendrel::platform::FileAccess::Write);
}

void TDD_ChZod::RestoreOpening() {
  // Cancel runs this before it ends the dialog, and ShowWheelsDialog then calls it again for the
  // result mrCancel. The flag makes the second call do nothing, which saves another broadcast.
  if (restored_) return;
  restored_ = true;
  pendrel::WheelColors() = colors_;
  pendrel::WheelLayout1() = layout1_;
  pendrel::WheelLayout2() = layout2_;
  Redraw();
}

void TDD_ChZod::BitBtn2Click() {
  RestoreOpening();
  pendrel::FinishModal(*this, pendrel::platform::mrCancel);
}

namespace pendrel {

void ShowWheelsDialog(const QFont& font) {
  // A new window for each opening gives fresh copies and a cleared restored_ flag. It is still
  // alive after ExecModal, so its copies can be put back then.
  TDD_ChZod window;
  window.setFont(font);
  // Closing the window any way but OK is a Cancel.
  if (platform::ExecModal(window) != platform::mrOk) window.RestoreOpening();
}

}  // namespace pendrel
