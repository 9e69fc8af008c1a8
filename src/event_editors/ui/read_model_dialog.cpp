/*
 * Lets the user pick a model file from a folder or from the categorised library and returns its
 * name. ReadModelDialog drives it: it sets the mask, calls FormShow to fill the lists and restore
 * stored choices, runs the dialog modally, then saves the choices. Each list has a vector of paths
 * or prefixes beside it with the same row order, so a row number leads to its file. TakeChoice
 * turns the current page's row into FileName, and for library models with replace keys it
 * substitutes a prepared copy. A timer enables the buttons to match the current selection.
 */
#include "event_editors/ui/read_model_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "event_editors/model_library.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/shared_dialogs.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::platform::ToQt;

namespace {

constexpr char kOptions[] = "OPTIONS";

int Row(const QListWidget* list) {
  return list->currentRow();
}

}  // namespace

TDD_GetHypFile::TDD_GetHypFile(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("DD_GetHypFile");
  setWindowTitle("Read Model");
  resize(520, 380);
  auto* root = new QVBoxLayout(this);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  root->addWidget(PageControl1, 1);
  BuildFilePage();
  BuildLibraryPage();
  auto* buttons = new QHBoxLayout;
  root->addLayout(buttons);
  buttons->addStretch(1);
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  // The library page is the one the dialog opens on.
  PageControl1->setCurrentWidget(TabSheet2);
  // Only the folder is set here. The lists stay empty until FormShow, which has to wait for the
  // caller's FileMask.
  ModelFolder = pendrel::DefaultModelFolder();

  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(500);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
  // The dialog stays open when TakeChoice returns false. With nothing chosen it returns true, so
  // the dialog closes with an empty FileName.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    if (TakeChoice()) pendrel::FinishModal(*this, pendrel::platform::mrOk);
  });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
}

TDD_GetHypFile::~TDD_GetHypFile() = default;

void TDD_GetHypFile::BuildFilePage() {
  TabSheet1 = Named(new QWidget(PageControl1), "TabSheet1");
  PageControl1->addTab(TabSheet1, "Model from File");
  auto* page = new QHBoxLayout(TabSheet1);
  auto* models = Named(new QGroupBox("Models", TabSheet1), "GroupBox1");
  auto* models_layout = new QVBoxLayout(models);
  ListBox1 = Named(new QListWidget(models), "ListBox1");
  models_layout->addWidget(ListBox1, 1);
  BitBtn3 = Named(new QPushButton("Change Directory", models), "BitBtn3");
  models_layout->addWidget(BitBtn3);
  page->addWidget(models, 1);
  auto* description = Named(new QGroupBox("Model Description", TabSheet1), "GroupBox2");
  auto* description_layout = new QVBoxLayout(description);
  BitBtn4 = Named(new QPushButton("More Information", description), "BitBtn4");
  description_layout->addWidget(BitBtn4);
  Memo1 = Named(new QPlainTextEdit(description), "Memo1");
  Memo1->setReadOnly(true);
  description_layout->addWidget(Memo1, 1);
  page->addWidget(description, 1);

  // This signal also comes when code changes the row, so preselecting a file in FillModelFileList
  // fills the description too.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { FolderClick(); });
  // A double click takes the choice as OK does, but leaves the dialog open.
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { TakeChoice(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { ChangeDirectoryClick(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { MoreInformationClick(); });
}

void TDD_GetHypFile::BuildLibraryPage() {
  TabSheet2 = Named(new QWidget(PageControl1), "TabSheet2");
  PageControl1->addTab(TabSheet2, "Model from Library");
  auto* page = new QHBoxLayout(TabSheet2);
  auto* category = Named(new QGroupBox("Category", TabSheet2), "GroupBox3");
  auto* category_layout = new QVBoxLayout(category);
  ListBoxCategory = Named(new QListWidget(category), "ListBoxCategory");
  category_layout->addWidget(ListBoxCategory);
  page->addWidget(category, 1);
  auto* models = Named(new QGroupBox("Models", TabSheet2), "GroupBox4");
  auto* models_layout = new QVBoxLayout(models);
  PanelObject = Named(new QWidget(models), "PanelObject");
  auto* object_row = new QHBoxLayout(PanelObject);
  object_row->setContentsMargins(0, 0, 0, 0);
  LabelObject = Named(new QLabel(PanelObject), "LabelObject");
  ComboBoxObject = Named(new QComboBox(PanelObject), "ComboBoxObject");
  // The index in this box is what TakeChoice passes on and what is stored as "I3", so the order of
  // the bodies matters to saved settings.
  for (const std::string& body : pendrel::PlaceholderBodies()) ComboBoxObject->addItem(ToQt(body));
  ComboBoxObject->setCurrentIndex(1);
  object_row->addWidget(LabelObject);
  object_row->addWidget(ComboBoxObject, 1);
  PanelObject->setVisible(false);
  models_layout->addWidget(PanelObject);
  ListBoxModels = Named(new QListWidget(models), "ListBoxModels");
  models_layout->addWidget(ListBoxModels, 1);
  page->addWidget(models, 2);

  // itemClicked is raised by the mouse and not by setCurrentRow. FormShow therefore calls
  // CategoryClick and ModelClick itself after it sets a row.
  connect(ListBoxCategory, &QListWidget::itemClicked, this, [this] { CategoryClick(); });
  connect(ListBoxModels, &QListWidget::itemClicked, this, [this] { ModelClick(); });
}

void TDD_GetHypFile::FillModelFileList() {
  // The paths are emptied before the list, so a row change raised meanwhile finds no path and
  // FolderClick stops at its range check.
  FilePaths.clear();
  ListBox1->clear();
  const std::string last = pendrel::UpperAscii(pendrel::LastReadModelFile());
  int selected = -1;
  for (const pendrel::TModelFile& file : pendrel::ListModelFolder(ModelFolder, FileMask)) {
    // The comparison ignores the case of ASCII letters. Before any file has been accepted the
    // stored name is empty and nothing is preselected.
    if (!last.empty() && pendrel::UpperAscii(file.Path) == last)
      selected = static_cast<int>(FilePaths.size());
    FilePaths.push_back(file.Path);
    ListBox1->addItem(ToQt(file.Shown));
  }
  if (selected >= 0) ListBox1->setCurrentRow(selected);
  setWindowTitle(ToQt("Read Model : " + ModelFolder));
}

void TDD_GetHypFile::FormShow() {
  FillModelFileList();
  CategoryPrefixes.clear();
  ListBoxCategory->clear();
  for (const pendrel::TModelCategory& category :
       pendrel::ReadModelCategories(pendrel::ModelLibraryFolder() + pendrel::kModelLibraryIndex)) {
    CategoryPrefixes.push_back(category.Prefix);
    ListBoxCategory->addItem(ToQt(category.Name));
  }
  // Without categories the stored choices are not read at all, and the body chooser keeps its
  // starting index.
  if (ListBoxCategory->count() == 0) return;
  ListBoxCategory->setCurrentRow(0);
  // The first category is shown as a fallback, which stands when there is no settings file or its
  // category no longer fits the list.
  CategoryClick();
  const std::string file = pendrel::ReadModelSettingsFile();
  if (pendrel::platform::FindFileIgnoringCase(file).empty()) return;
  const pendrel::TSpecIniFile ini(file);
  const int category = ini.ReadInteger(kOptions, "I1", -1);
  if (category >= 0 && category < ListBoxCategory->count()) {
    ListBoxCategory->setCurrentRow(category);
    CategoryClick();
    // The model row has meaning only within its category, so it is read only once that category
    // has been restored and its models listed.
    const int model = ini.ReadInteger(kOptions, "I2", -1);
    if (model >= 0 && model < ListBoxModels->count()) {
      ListBoxModels->setCurrentRow(model);
      ModelClick();
    }
  }
  // The current index serves as the default, so a missing entry leaves the chooser unchanged.
  const int body = ini.ReadInteger(kOptions, "I3", ComboBoxObject->currentIndex());
  if (body >= 0 && body < ComboBoxObject->count()) ComboBoxObject->setCurrentIndex(body);
}

void TDD_GetHypFile::CategoryClick() {
  ListBoxModels->clear();
  LibraryPaths.clear();
  const int row = Row(ListBoxCategory);
  if (row >= 0 && row < static_cast<int>(CategoryPrefixes.size())) {
    for (const pendrel::TModelFile& model :
         pendrel::ListLibraryModels(pendrel::ModelLibraryFolder(), FileMask,
                                    CategoryPrefixes[static_cast<std::size_t>(row)])) {
      LibraryPaths.push_back(model.Path);
      ListBoxModels->addItem(ToQt(model.Shown));
    }
  }
  // The keys belong to the model clicked before. They are dropped with the old list so that they
  // cannot be applied to a model of the new category.
  ReplaceKeys.clear();
  PanelObject->setVisible(false);
}

void TDD_GetHypFile::ModelClick() {
  ReplaceKeys.clear();
  const int row = Row(ListBoxModels);
  if (row >= 0 && row < static_cast<int>(LibraryPaths.size())) {
    std::string caption;
    ReplaceKeys = pendrel::ReadReplaceKeys(LibraryPaths[static_cast<std::size_t>(row)], caption);
    LabelObject->setText(ToQt(caption));
  }
  // The body chooser appears only when the model has something to replace. Empty keys hide it, and
  // TakeChoice then returns the library file itself.
  PanelObject->setVisible(!ReplaceKeys.empty());
}

void TDD_GetHypFile::FolderClick() {
  // The old description goes first, so that with no valid row the memo is left empty instead of
  // describing another file.
  Memo1->clear();
  const int row = Row(ListBox1);
  if (row < 0 || row >= static_cast<int>(FilePaths.size())) return;
  Memo1->appendPlainText(
      ToQt(pendrel::ReadModelDescription(FilePaths[static_cast<std::size_t>(row)])));
}

void TDD_GetHypFile::ChangeDirectoryClick() {
  std::string folder = ModelFolder;
  pendrel::ChooseDirectory(ModelFolder, folder);
  // An empty result keeps the present folder. The list is refilled in either case, which also
  // picks up files added meanwhile.
  if (!folder.empty()) ModelFolder = pendrel::AddBackslash(folder);
  FillModelFileList();
}

void TDD_GetHypFile::MoreInformationClick() {
  const int row = Row(ListBox1);
  if (row < 0 || row >= static_cast<int>(FilePaths.size())) return;
  pendrel::platform::OpenDocument(
      pendrel::ModelDocumentFile(FilePaths[static_cast<std::size_t>(row)]));
}

bool TDD_GetHypFile::TakeChoice() {
  // The result is cleared first, so a name left by an earlier double click cannot survive a later
  // OK with nothing chosen.
  FileName.clear();
  const bool library = PageControl1->currentWidget() == TabSheet2;
  if (!library) {
    const int row = Row(ListBox1);
    if (row >= 0 && row < static_cast<int>(FilePaths.size()))
      FileName = FilePaths[static_cast<std::size_t>(row)];
  } else {
    const int row = Row(ListBoxModels);
    if (row >= 0 && row < static_cast<int>(LibraryPaths.size()))
      FileName = LibraryPaths[static_cast<std::size_t>(row)];
  }
  if (FileName.empty()) return true;
  // The chosen file is remembered here, before FileName may be replaced by the copy, so the next
  // opening looks for the original in the folder list.
  pendrel::LastReadModelFile() = FileName;
  // Three cases need no copy: a folder file, a model without replace keys, and a file that cannot
  // be found, whose name is returned as it stands.
  if (!library || ReplaceKeys.empty() || pendrel::platform::FindFileIgnoringCase(FileName).empty())
    return true;
  const auto copy =
      pendrel::PreparePlaceholderCopy(FileName, ReplaceKeys, ComboBoxObject->currentIndex());
  if (!copy) {
    pendrel::platform::ShowMessage("The model copy cannot be written into " +
                                   pendrel::ProgramFilePath("Ini") + " !");
    // Clearing the name keeps the unprepared library file from being returned, and false makes OK
    // leave the dialog open for another choice.
    FileName.clear();
    return false;
  }
  FileName = *copy;
  return true;
}

void TDD_GetHypFile::Timer1Timer() {
  if (PageControl1->currentWidget() == TabSheet1) {
    const int row = Row(ListBox1);
    const bool chosen = row >= 0 && row < static_cast<int>(FilePaths.size());
    BitBtn1->setEnabled(chosen);
    // The test of chosen must come first, because it guards the index into FilePaths when no row
    // is selected.
    BitBtn4->setEnabled(chosen &&
                        !pendrel::platform::FindFileIgnoringCase(
                             pendrel::ModelDocumentFile(FilePaths[static_cast<std::size_t>(row)]))
                             .empty());
  } else {
    BitBtn1->setEnabled(Row(ListBoxModels) >= 0);
  }
}

void TDD_GetHypFile::SaveChoices() const {
  pendrel::TSpecIniFile ini(pendrel::ReadModelSettingsFile());
  // With no row selected -1 is written, which the range checks in FormShow pass over on the next
  // opening.
  ini.WriteInteger(kOptions, "I1", Row(ListBoxCategory));
  ini.WriteInteger(kOptions, "I2", Row(ListBoxModels));
  ini.WriteInteger(kOptions, "I3", ComboBoxObject->currentIndex());
  ini.UpdateFile();
}

namespace pendrel {

std::string& LastReadModelFile() {
  // The string lives as long as the program and is shared by all dialogs. TakeChoice assigns to it
  // through the returned reference.
  static std::string last;
  return last;
}

std::string ReadModelSettingsFile() {
  return ProgramFilePath("Ini") + "D_GetHypFile.ini";
}

bool ReadModelDialog(const std::string& mask, int page, std::string& fileName) {
  (void)page;
  fileName.clear();
  TDD_GetHypFile dialog;
  dialog.setFont(QApplication::font());
  // The mask must be set before FormShow, which lists both the folder and the library with it.
  dialog.FileMask = mask;
  dialog.FormShow();
  // One direct call sets the buttons correctly for the first display, before the timer has fired.
  dialog.Timer1Timer();
  const int result = platform::ExecModal(dialog);
  // The choices are saved after Cancel as well as after OK.
  dialog.SaveChoices();
  // FileName may be filled by a double click even though the user then cancels, so it is handed
  // out only when the result is mrOk.
  if (result == platform::mrOk) fileName = dialog.FileName;
  return !fileName.empty();
}

}  // namespace pendrel
