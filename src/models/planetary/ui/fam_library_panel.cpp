// The FAM builder's cycle library panel ("Library") and the e-mail exchange
// of its grids.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/files/program_files.h"
#include "foundation/text/hex_section.h"
#include "foundation/text/mail_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/ask_yes.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/mail_text_window.h"
#include "models/planetary/fam_library.h"
#include "models/planetary/ui/fam_builder_window.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr char kLibraryFilter[] = "Astro Cycles Library (*.fam_library)";
constexpr char kMailSubject[] = "Pendrel: ";
constexpr char kAddModelPrompt[] = "Short Model decription";

class LibraryCellDelegate : public QStyledItemDelegate {
 public:
  LibraryCellDelegate(TWWEv_FAM* window, QObject* parent)
      : QStyledItemDelegate(parent), window_(window) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    window_->StringGrid1DrawCell(*painter, option.rect, index.column(), index.row());
  }

 private:
  TWWEv_FAM* window_;
};

QPushButton* LibraryButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  QPushButton* button = pendrel::NewNamedButton(parent, name, text);
  button->setToolTip(hint);
  return button;
}

std::string LibraryFolder() {
  return pendrel::ProgramFilePath("Lib");
}

}  // namespace

void TWWEv_FAM::BuildLibraryPanel() {
  auto* root = new QVBoxLayout(GroupBox5);
  auto* buttons = new QHBoxLayout;
  root->addLayout(buttons);
  BitBtn9 = LibraryButton(GroupBox5, "BitBtn9", "Open ", "Open Cycles Library");
  BitBtn10 = LibraryButton(GroupBox5, "BitBtn10", "Save", "Save Cycles Library");
  BitBtn13 = LibraryButton(GroupBox5, "BitBtn13", "New", "Create New Cycles Library");
  BitBtn15 = LibraryButton(GroupBox5, "BitBtn15", "", "Use this Library \"As Default\"");
  BitBtn11 = LibraryButton(GroupBox5, "BitBtn11", "from Linbrary", "Get from Library");
  BitBtn12 = LibraryButton(GroupBox5, "BitBtn12", "Add Model", "Add Model to Library");
  BitBtn14 = LibraryButton(GroupBox5, "BitBtn14", "", "Delete from Library");
  for (QPushButton* b : {BitBtn9, BitBtn10, BitBtn13, BitBtn15, BitBtn11, BitBtn12, BitBtn14})
    buttons->addWidget(b);
  buttons->addStretch();
  StringGrid1 = pendrel::Named(new QTableWidget(1, 2, GroupBox5), "StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setColumnWidth(0, 200);
  StringGrid1->horizontalHeader()->setStretchLastSection(true);
  StringGrid1->setItemDelegate(new LibraryCellDelegate(this, StringGrid1));
  root->addWidget(StringGrid1, 3);
  Memo1 = pendrel::Named(new QPlainTextEdit(GroupBox5), "Memo1");
  Memo1->setReadOnly(true);
  root->addWidget(Memo1, 1);
  connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
  connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
  connect(BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
  connect(BitBtn15, &QPushButton::clicked, this, [this] { BitBtn15Click(); });
  connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
  connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
  connect(BitBtn14, &QPushButton::clicked, this, [this] { BitBtn14Click(); });
  connect(StringGrid1, &QTableWidget::cellClicked, this, [this] { StringGrid1Click(); });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this,
          [this] { StringGrid1->viewport()->update(); });
}

void TWWEv_FAM::LoadDefaultLibrary() {
  Library.clear();
  LibraryFile.clear();
  const std::string file =
      pendrel::platform::FindFileIgnoringCase(LibraryFolder() + pendrel::kDefaultFamLibrary);
  if (!file.empty() && pendrel::ReadFamLibrary(file, Library)) LibraryFile = file;
  LibraryChanged = false;
  FillLibraryGrid();
}

std::string TWWEv_FAM::DescribeCycles(const std::string& text, bool with_periods) const {
  return pendrel::DescribeCycles(text, with_periods);
}

void TWWEv_FAM::FillLibraryGrid() {
  StringGrid1->setVisible(!Library.empty());
  StringGrid1->clearContents();
  StringGrid1->setRowCount(static_cast<int>(Library.size()) + 1);
  auto cell = [this](int row, int column, const std::string& text) {
    StringGrid1->setItem(row, column, new QTableWidgetItem(ToQt(text)));
  };
  cell(0, 0, "Model for");
  cell(0, 1, "Involved Astro Cycles");
  for (std::size_t i = 0; i < Library.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    cell(row, 0, pendrel::FamLibraryDescription(Library[i]));
    cell(row, 1, DescribeCycles(pendrel::FamLibraryCycles(Library[i]), false));
  }
}

void TWWEv_FAM::StringGrid1Click() {
  Memo1->clear();
  const int row = StringGrid1->currentRow();
  if (row >= 1 && row <= static_cast<int>(Library.size()))
    Memo1->setPlainText(ToQt(DescribeCycles(
        pendrel::FamLibraryCycles(Library[static_cast<std::size_t>(row - 1)]), true)));
}

void TWWEv_FAM::StringGrid1DrawCell(QPainter& painter, const QRect& rect, int column, int row) {
  const QTableWidgetItem* item = StringGrid1->item(row, column);
  const bool data = row > 0;
  QColor ground = QColor(255, 230, 235);
  if (!data) ground = QColor(223, 209, 210);
  if (data && row == StringGrid1->currentRow()) ground = Qt::yellow;
  if (data && column == 1 && row != StringGrid1->currentRow()) ground = Qt::white;
  painter.save();
  painter.fillRect(rect, ground);
  QFont font("Arial", 9);
  font.setBold(true);
  QColor ink = Qt::black;
  if (data && column == 1) {
    font = QFont("Arial", 8);
    ink = QColor(0, 128, 128);
  }
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   item != nullptr ? item->text() : QString());
  painter.restore();
}

void TWWEv_FAM::WriteLibraryTo(const std::string& file_name) {
  if (!pendrel::WriteFamLibrary(file_name, Library)) {
    pendrel::platform::ShowMessage("The library " + file_name +
                                   " cannot be written (it may be read only); the file is kept "
                                   "as it was.");
    return;
  }
  LibraryChanged = false;
}

void TWWEv_FAM::AskSaveLibrary() {
  if (LibraryFile.empty() || !LibraryChanged) return;
  if (pendrel::platform::MessageBox(
          "The Library " + LibraryFile + " has been changed! Would you like to save it?",
          "Cycles Library", pendrel::platform::MsgButtons::YesNo,
          pendrel::platform::MsgIcon::Question) == pendrel::platform::mrYes)
    WriteLibraryTo(LibraryFile);
}

void TWWEv_FAM::SpeedButton2Click() {
  GroupBox5->setVisible(SpeedButton2->isChecked());
}

void TWWEv_FAM::BitBtn9Click() {
  AskSaveLibrary();
  const std::optional<std::string> chosen =
      pendrel::platform::OpenFileDialog("", LibraryFolder(), kLibraryFilter);
  if (!chosen) return;
  std::vector<std::string> lines;
  if (!pendrel::ReadFamLibrary(*chosen, lines)) {
    pendrel::platform::ShowMessage("The library " + *chosen + " cannot be read.");
    return;
  }
  Library = std::move(lines);
  LibraryFile = *chosen;
  FillLibraryGrid();
  LibraryChanged = false;
  Memo1->clear();
}

void TWWEv_FAM::BitBtn10Click() {
  if (LibraryFile.empty()) {
    const std::optional<std::string> chosen =
        pendrel::platform::SaveFileDialog("", LibraryFolder(), kLibraryFilter);
    if (!chosen) return;
    LibraryFile = pendrel::ChangeFileExt(*chosen, pendrel::kFamLibraryExtension);
  }
  WriteLibraryTo(LibraryFile);
}

void TWWEv_FAM::BitBtn13Click() {
  AskSaveLibrary();
  const std::optional<std::string> chosen =
      pendrel::platform::SaveFileDialog("", LibraryFolder(), kLibraryFilter);
  if (!chosen) return;
  LibraryFile = pendrel::ChangeFileExt(*chosen, pendrel::kFamLibraryExtension);
  Library.clear();
  FillLibraryGrid();
  LibraryChanged = false;
  Memo1->clear();
}

void TWWEv_FAM::BitBtn15Click() {
  LibraryFile = LibraryFolder() + pendrel::kDefaultFamLibrary;
  WriteLibraryTo(LibraryFile);
}

void TWWEv_FAM::BitBtn12Click() {
  std::string description;
  if (!pendrel::platform::InputQuery(kAddModelPrompt, kAddModelPrompt, description)) return;
  description = pendrel::LeftShort(description, pendrel::kFamDescriptionMax);
  if (description.empty()) return;
  Library.push_back(pendrel::FamLibraryLine(description, GridText()));
  LibraryChanged = true;
  FillLibraryGrid();
}

void TWWEv_FAM::BitBtn14Click() {
  const int row = StringGrid1->currentRow();
  if (row < 1 || row > static_cast<int>(Library.size())) return;
  if (!AskYes()) return;
  Library.erase(Library.begin() + (row - 1));
  LibraryChanged = true;
  FillLibraryGrid();
}

void TWWEv_FAM::BitBtn11Click() {
  const int row = StringGrid1->currentRow();
  if (row < 1 || row > static_cast<int>(Library.size())) return;
  SetGridText(pendrel::FamLibraryCycles(Library[static_cast<std::size_t>(row - 1)]));
  SpeedButton2->setChecked(false);
  GroupBox5->hide();
}

std::string TWWEv_FAM::MailAddress() const {
  std::vector<std::string> block;
  pendrel::WriteHexSection(GridText(), block, pendrel::kFamMailSection);
  return pendrel::MailtoAddress(kMailSubject, pendrel::MailBodyLines(block));
}

void TWWEv_FAM::BitBtnSedClick() {
  if (!pendrel::platform::OpenDocument(MailAddress())) pendrel::platform::ShowMessage("Error!");
}

void TWWEv_FAM::BitBtnFromEMailClick() {
  std::vector<std::string> lines;
  if (!pendrel::PasteMailText(font(), lines)) return;
  std::string text;
  pendrel::ReadHexSection(lines, text, pendrel::kFamMailSection);
  SetGridText(text);
}
