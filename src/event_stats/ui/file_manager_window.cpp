/*
 * Lists the files of one kind in one folder and shows, prints or deletes them. The left column
 * picks kind, folder and files, and the right column shows the clicked file. folder_ and mask_
 * decide what is listed: the handlers that change them end in SetFileFolder, which re-reads the
 * list through BitBtn3Click. A click fills RichEdit1 and shown_ together, and printing uses shown_
 * without reading the file again. picture_ exists from FormShow to FormClose, so code that draws
 * or loads it checks for null first.
 */
#include "event_stats/ui/file_manager_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "event_stats/ui/preview_lines.h"
#include "foundation/files/program_files.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/text_printing.h"
#include "foundation/ui/window_sizes.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/ui/window_registry.h"

using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr int kClientWidth = 600;
constexpr int kClientHeight = 447;
// Shared by the preview and the printout, so event lines have the same colour in both.
const QColor kEventColour(255, 0, 0);

using pendrel::Named;

// The masks' parts ("*.ASC;*.TXT") matched in `folder`, letter case
// ignored, sorted by name, each name once.
std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& mask) {
  // Walks the mask from semicolon to semicolon. With "*.ASC;*.TXT" (11 characters) the first pass
  // takes 0 to 5 and goes on at 6, the second finds no semicolon, takes 6 to 11 and sets start to
  // 12, which ends the loop. An empty mask makes one pass and gives no names.
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= mask.size()) {
    std::size_t end = mask.find(';', start);
    if (end == std::string::npos) end = mask.size();
    const std::string pattern = mask.substr(start, end - start);
    // Empty parts, as from a trailing semicolon, are skipped and never reach FindFiles.
    if (!pattern.empty())
      for (std::string& name : pendrel::platform::FindFiles(folder, pattern))
        names.push_back(std::move(name));
    start = end + 1;
  }
  // std::unique drops equal neighbours only, so the sort has to come first. A file that matches
  // two parts of the mask is then listed once.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace

namespace pendrel {

const std::vector<TFileKind>& FileManagerKinds() {
  // Built on the first call and kept, so references into it stay valid. The position in this table
  // is also the index in ComboBox2, and FormShow takes the first entry as the starting kind; a new
  // order changes both.
  static const std::vector<TFileKind> kinds = {
      {"Stock Charts", "TIME_SET", "*.ASC;*.TXT;*.PRN", true},
      {"Information Files", "", "*.INF;*.DAT", true},
      {"Hypothesis Files", "DYN", "*.HYP", true},
      {"S.Search Models", "DYN", "*.LMD", false},
      {"Black Box Files", "DYN", "*.DMD", true},
      {"Dornavel Models", "DYN", "*.CYC", true},
      {"Bradley Models", "BRADLEY", "*.BMD", true},
      {"Knowledge DB Files", "DYN", "*.KNW", true},
  };
  return kinds;
}

}  // namespace pendrel

RUR_S36::RUR_S36(QWidget* parent) : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("RUR_S36");
  setWindowTitle("File Manager");
  // Closing deletes the object, so it must be created with new and its pointer must not be used
  // after a close.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(kClientWidth, kClientHeight);
  // The row layout has to be installed before the two Build calls, because both cast layout() to
  // QHBoxLayout to add their column.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 4, 4, 4);
  BuildFileColumn();
  BuildPreviewColumn();
}

RUR_S36::~RUR_S36() = default;

void RUR_S36::BuildFileColumn() {
  auto* column = new QVBoxLayout;
  ComboBox2 = Named(new QComboBox(this), "ComboBox2");
  for (const pendrel::TFileKind& kind : pendrel::FileManagerKinds()) ComboBox2->addItem(kind.Item);
  DirectoryListBox1 = Named(new TFolderTree(this), "DirectoryListBox1");
  FileListBox1 = Named(new QListWidget(this), "FileListBox1");
  // Several files can be selected for deletion, while the preview follows the single current item.
  FileListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "Delete");
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "Print");
  BitBtn3 = pendrel::NewNamedButton(this, "BitBtn3", "Update");
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) buttons->addWidget(b);
  column->addWidget(ComboBox2);
  column->addWidget(DirectoryListBox1, 1);
  column->addWidget(FileListBox1, 2);
  column->addLayout(buttons);
  static_cast<QHBoxLayout*>(layout())->addLayout(column, 1);

  // The user's choice, also of the same kind again; not the box's own
  // changes.
  connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
  // This signal also comes when code moves the current row, so a SetFolder call can re-read the
  // file list through this handler before its caller goes on.
  connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { DirectoryListBox1Change(); });
  connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void RUR_S36::BuildPreviewColumn() {
  auto* column = new QVBoxLayout;
  Label1 = Named(new QLabel("Preview", this), "Label1");
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  ComboBox1->addItems({"Symbols", "Text"});
  ComboBox1->hide();
  Panel4 = Named(new QWidget(this), "Panel4");
  auto* panel = new QVBoxLayout(Panel4);
  panel->setContentsMargins(0, 0, 0, 0);
  PaintBox1 = Named(new pendrel::TFlickerFreePaintBox(Panel4), "PaintBox1");
  PaintBox1->setMinimumHeight(120);
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box,
                              pendrel::platform::TCanvas& canvas) {
    // A paint can come before a picture has been loaded or after FormClose has dropped it; both
    // cases leave the box without a picture.
    if (picture_ && !picture_->isNull())
      canvas.StretchDraw(QRect(0, 0, box->width(), box->height()), *picture_);
  };
  panel->addWidget(PaintBox1);
  Panel4->hide();
  RichEdit1 = Named(new QListWidget(this), "RichEdit1");
  // A view does not take ownership of its delegate; the parent given here is what frees it.
  RichEdit1->setItemDelegate(new pendrel::TGlyphLineDelegate(RichEdit1));
  RichEdit1->setSelectionMode(QAbstractItemView::NoSelection);
  column->addWidget(Label1);
  column->addWidget(ComboBox1);
  column->addWidget(Panel4, 1);
  column->addWidget(RichEdit1, 2);
  static_cast<QHBoxLayout*>(layout())->addLayout(column, 1);
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
}

// Replaces the English captions given while building. It runs from FormShow, so the window title
// and the kind names stay as they were set.
void RUR_S36::SetRussianCaptions() {
  BitBtn1->setText(ToQt(Cp1251(u8"Удалить")));
  BitBtn2->setText(ToQt(Cp1251(u8"Печать")));
  BitBtn3->setText(ToQt(Cp1251(u8"Обновл.")));
  Label1->setText(ToQt(Cp1251(u8"Просмотр файла")));
}

void RUR_S36::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimized
  // window. Running FormShow for them would throw away the user's kind, folder and preview choice.
  if (!event->spontaneous()) FormShow();
}

void RUR_S36::FormShow() {
  SetRussianCaptions();
  pendrel::CentreOnScreen(*this);
  picture_ = std::make_unique<QImage>();
  DirectoryListBox1->SetFolder(pendrel::ProgramFilePath(""));
  // setCurrentIndex does not emit activated, so ComboBox2Change does not run here; the first
  // kind's folder and mask are therefore applied by hand below.
  ComboBox2->setCurrentIndex(0);
  ComboBox1->setCurrentIndex(0);
  const pendrel::TFileKind& stock = pendrel::FileManagerKinds().front();
  DirectoryListBox1->SetFolder(pendrel::ProgramFilePath(stock.Folder));
  mask_ = stock.Mask;
  // Comes after mask_ is set, because it re-reads the list with the mask of that moment.
  SetFileFolder(pendrel::ProgramFilePath(stock.Folder));
  DirectoryListBox1->setEnabled(false);
}

void RUR_S36::ComboBox2Change() {
  const int index = ComboBox2->currentIndex();
  const auto& kinds = pendrel::FileManagerKinds();
  // The index is -1 when the box has no current item.
  if (index < 0 || index >= static_cast<int>(kinds.size())) return;
  const pendrel::TFileKind& kind = kinds[static_cast<std::size_t>(index)];
  const std::string folder = pendrel::ProgramFilePath(kind.Folder);
  // Set before SetFolder, so that a re-read started by the folder tree already uses the new mask.
  mask_ = kind.Mask;
  DirectoryListBox1->SetFolder(folder);
  SetFileFolder(folder);
  DirectoryListBox1->setEnabled(kind.FolderListEnabled);
}

void RUR_S36::DirectoryListBox1Change() {
  SetFileFolder(DirectoryListBox1->Folder());
}

void RUR_S36::SetFileFolder(const std::string& folder) {
  folder_ = pendrel::platform::NormalizeSlashes(folder);
  // SelectedFiles and FileListBox1Click put the file name straight after folder_, so it must end
  // in a slash: "a/b" becomes "a/b/". An empty folder stays empty, as a lone slash would mean the
  // root.
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  BitBtn3Click();
}

void RUR_S36::BitBtn3Click() {
  // Clearing also drops the selection and the current item, but the preview and shown_ stay until
  // the next click or deletion.
  FileListBox1->clear();
  for (const std::string& name : MatchingFiles(folder_, mask_)) FileListBox1->addItem(ToQt(name));
}

// Returns full paths as copies in list order, so they stay usable after the list has been read
// again.
std::vector<std::string> RUR_S36::SelectedFiles() const {
  std::vector<std::string> files;
  for (int i = 0; i < FileListBox1->count(); ++i)
    if (FileListBox1->item(i)->isSelected())
      files.push_back(folder_ + pendrel::platform::FromQtPath(FileListBox1->item(i)->text()));
  return files;
}

void RUR_S36::FileListBox1Click() {
  RichEdit1->clear();
  // Cleared along with RichEdit1, so that printing never sends lines that are no longer on screen.
  shown_.clear();
  const QListWidgetItem* item = FileListBox1->currentItem();
  if (item == nullptr) return;
  ShowPreview(pendrel::PreviewFile(folder_ + pendrel::platform::FromQtPath(item->text()),
                                   ComboBox1->currentIndex() == 0));
}

void RUR_S36::ComboBox1Click() {
  // Reads the current file again, since the choice between symbols and text is applied while the
  // preview is made.
  FileListBox1Click();
}

// Appends to RichEdit1 without clearing it, so the caller must have emptied the list first, as
// FileListBox1Click does.
void RUR_S36::ShowPreview(const pendrel::TFilePreview& preview) {
  ComboBox1->setVisible(preview.SymbolsBox);
  // The tests run from left to right: load is tried only with a path and an existing picture_. A
  // file that cannot be loaded hides the panel just as a missing path does.
  if (!preview.Picture.empty() && picture_ && picture_->load(ToQt(preview.Picture))) {
    Panel4->show();
    PaintBox1->update();
  } else {
    Panel4->hide();
  }
  shown_ = preview.Lines;
  for (const pendrel::TPreviewLine& line : shown_)
    pendrel::AddPreviewLine(*RichEdit1, line.Text, line.Event, font(),
                            line.Event ? kEventColour : QColor(Qt::black));
}

// Asks once for the whole selection and stops at the first file that cannot be deleted; those
// deleted before it stay deleted.
void RUR_S36::BitBtn1Click() {
  const std::vector<std::string> files = SelectedFiles();
  if (files.empty()) return;
  const int answer =
      pendrel::platform::MessageBox("Do you want delete " + std::to_string(files.size()) + " files",
                                    "", pendrel::platform::MsgButtons::YesNo);
  if (answer == pendrel::platform::mrYes) {
    for (const std::string& file : files) {
      bool deleted = true;
      // The companions go before the model itself. If the ".BMP" cannot be deleted, the ".TXT" is
      // already gone but the ".BMD" stays in the list, so the deletion can be tried again. A
      // companion that is not found is passed over.
      if (pendrel::UpperCaseExtension(file) == ".BMD")
        for (const char* companion : {".TXT", ".BMP"}) {
          const std::string found = pendrel::CompanionFile(file, companion);
          if (!found.empty() && !pendrel::DeleteFileIfExists(found)) {
            deleted = false;
            pendrel::platform::ShowMessage("Cannot delete the file " + found);
            // Leaves only the companion loop; the deleted flag then keeps the model file and ends
            // the outer loop.
            break;
          }
        }
      if (deleted && !pendrel::DeleteFileIfExists(file)) {
        deleted = false;
        pendrel::platform::ShowMessage("Cannot delete the file " + file);
      }
      if (!deleted) break;
    }
    RichEdit1->clear();
    shown_.clear();
  }
  // Runs after a No as well, and after a partial deletion it shows what is left.
  BitBtn3Click();
}

void RUR_S36::BitBtn2Click() {
  if (shown_.empty()) return;
  std::vector<pendrel::TPrintedLine> lines;
  lines.reserve(shown_.size());
  for (const pendrel::TPreviewLine& line : shown_)
    lines.push_back({line.Text, line.Event, line.Event ? kEventColour : QColor(Qt::black)});
  pendrel::PrintStyledLines(lines, font(), "Document is printing ...");
}

void RUR_S36::closeEvent(QCloseEvent* event) {
  // Drops the picture before the base class handles the close; a paint arriving after that finds
  // null and draws nothing.
  FormClose();
  TAjustXYForm::closeEvent(event);
}

void RUR_S36::FormClose() {
  picture_.reset();
}

namespace pendrel {

void RegisterFileManagerWindow() {
  // The creator keeps no pointer: the window frees itself on closing.
  RegisterWindowClass("RUR_S36", [](QWidget* parent) { return new RUR_S36(parent); });
}

}  // namespace pendrel
