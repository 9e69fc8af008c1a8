/*
 * Lists the model files of a folder in a grid and returns the one the user picks.
 * PickModelFromIndex builds the window, fills it, runs it modally and turns the way it ended into
 * a text. FillIndex loads entries_ and makes one grid row per entry in the same order, so the
 * current row number serves as the index for the file name, the information box and deletion. A
 * timer enables OK and Delete only while a row is current.
 */
#include "models/planetary/ui/model_index_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/ui/ask_yes.h"
#include "foundation/ui/busy_animation.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"
#include "shell/shell_entry_points.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// Sizes the colour tables, the widths and the cell texts alike; the header labels in the
// constructor must be kept in step by hand.
constexpr int kColumns = 4;
const QColor kHeaderColor(210, 209, 209);
const std::array<QColor, kColumns> kRowColors{QColor(210, 209, 209), QColor(212, 254, 255),
                                              QColor(255, 221, 255), QColor(255, 255, 199)};
const std::array<QColor, kColumns> kCurrentRowColors{QColor(255, 255, 111), QColor(224, 255, 162),
                                                     QColor(255, 210, 162), QColor(228, 227, 162)};

// Five small rating badges, from a pale one for 1 to a strong one for 5.
std::array<QPixmap, 5> RatingIcons() {
  std::array<QPixmap, 5> icons;
  for (int k = 0; k < 5; ++k) {
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::darkGray);
    // Hue falls from 120 to 0 while saturation rises from 60 to 240, so badge 1 is pale green and
    // badge 5 a strong red.
    p.setBrush(QColor::fromHsv(120 - 30 * k, 60 + 45 * k, 255));
    p.drawEllipse(1, 1, 13, 13);
    p.setPen(Qt::black);
    p.drawText(QRect(1, 1, 13, 13), Qt::AlignCenter, QString::number(k + 1));
    icons[static_cast<std::size_t>(k)] = icon;
  }
  return icons;
}

// Paints the cells: a colour per column, other colours for the current
// row with a red mark before its file, and the rating icon in place of a
// description's leading digit.
class TIndexCellPainter : public QStyledItemDelegate {
 public:
  // The window is both parent and data source, so the painter is destroyed with it and the
  // reference stays valid.
  TIndexCellPainter(TMM_BB_Read& window) : QStyledItemDelegate(&window), window_(window) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const int column = index.column();
    // Taken from the grid's current row, not from the option's state flags, so all cells of that
    // row change colour together. That is why a change of current cell has to repaint the whole
    // viewport.
    const bool current = index.row() == window_.StringGrid1->currentRow();
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r,
                      (current ? kCurrentRowColors : kRowColors)[static_cast<std::size_t>(column)]);
    QString text = index.data().toString();
    int left = r.left() + 2;
    if (current && column == 0) {
      const QPolygon mark({QPoint(r.left() + 1, r.top()), QPoint(r.left() + 5, r.center().y()),
                           QPoint(r.left() + 1, r.bottom() - 1)});
      painter->setPen(Qt::red);
      painter->setBrush(Qt::red);
      painter->drawPolygon(mark);
      left += 5;
    }
    if (column == 2) {
      // A rating of 3 selects ImageList1[2], drops the first character of the text and moves the
      // rest right to clear the icon. With a rating of 0 the description is drawn unchanged.
      const int rating = pendrel::ModelRating(FromQt(text));
      if (rating > 0) {
        painter->drawPixmap(r.left(), r.top() + 1,
                            window_.ImageList1[static_cast<std::size_t>(rating - 1)]);
        text = text.mid(1);
        left = r.left() + 17;
      }
    }
    painter->setPen(Qt::black);
    painter->drawText(QRect(left, r.top(), r.right() - left, r.height()),
                      Qt::AlignVCenter | Qt::AlignLeft, text);
    painter->restore();
  }

 private:
  TMM_BB_Read& window_;
};

}  // namespace

// An empty folder is replaced by the program folder here, so later code can put folder_ in front
// of a file name without testing it. The grid stays empty until FillIndex is called.
TMM_BB_Read::TMM_BB_Read(const std::string& masks, const std::string& folder, QWidget* parent)
    : TQoraFontForm(parent),
      masks_(masks),
      folder_(folder.empty() ? pendrel::ProgramFilePath("") : folder) {
  setObjectName("MM_BB_Read");
  setWindowTitle("Read Black Box Index");
  resize(790, 584);
  ImageList1 = RatingIcons();

  auto* layout = new QVBoxLayout(this);
  StringGrid1 = pendrel::Named(new QTableWidget(0, kColumns, this), "StringGrid1");
  StringGrid1->setHorizontalHeaderLabels({"File", "Tradable", "Description", "Created"});
  StringGrid1->horizontalHeader()->setStyleSheet(
      QString("QHeaderView::section { background-color: %1; }").arg(kHeaderColor.name()));
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  const std::array<int, kColumns> widths{120, 120, 314, 66};
  for (int c = 0; c < kColumns; ++c)
    StringGrid1->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setItemDelegate(new TIndexCellPainter(*this));
  layout->addWidget(StringGrid1, 3);

  Panel4 = pendrel::Named(new QLabel("Info", this), "Panel4");
  layout->addWidget(Panel4);
  Memo1 = pendrel::Named(new QTextEdit(this), "Memo1");
  Memo1->setReadOnly(true);
  layout->addWidget(Memo1, 1);

  auto* buttons = new QHBoxLayout();
  BitBtn1 = pendrel::Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = pendrel::Named(new QPushButton("Create New", this), "BitBtn2");
  BitBtn4 = pendrel::Named(new QPushButton("Close", this), "BitBtn4");
  BitBtn3 = pendrel::Named(new QPushButton("Delete", this), "BitBtn3");
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn4, BitBtn3}) buttons->addWidget(b);
  // The stretch goes in after the first three buttons and pushes Delete to the far right, apart
  // from the others.
  buttons->insertStretch(3);
  layout->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Escape clicks "Create New", so both take the same path: mrCancel with ClosedByClose left
  // false.
  connect(escape, &QShortcut::activated, BitBtn2, &QPushButton::click);
  connect(BitBtn4, &QPushButton::clicked, this, [this] {
    // "Close" and "Create New" both end with mrCancel; this flag is the only thing that tells them
    // apart, so it is set before the modal loop is finished.
    ClosedByClose = true;
    pendrel::FinishModal(*this, pendrel::platform::mrCancel);
  });
  connect(BitBtn3, &QPushButton::clicked, this, &TMM_BB_Read::DeleteClick);
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] {
    StringGrid1->viewport()->update();
    ShowInfo();
  });
  connect(StringGrid1, &QTableWidget::cellPressed, this,
          [this] { StringGrid1->viewport()->update(); });

  Timer1 = new QTimer(this);
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, &TMM_BB_Read::Timer1Timer);
  Timer1->start();
  // Called once directly so that OK and Delete start out disabled instead of waiting for the first
  // tick.
  Timer1Timer();
  FinishCreate();
}

void TMM_BB_Read::FillIndex() {
  // The caller's busy animation, when it is one, runs as well as shows.
  auto* busy = dynamic_cast<pendrel::TBusyAnimation*>(Animation.data());
  if (Animation) Animation->show();
  if (busy != nullptr) busy->Start();
  // Replaced before the rows are rebuilt, because changes to the grid can fire ShowInfo, which
  // indexes entries_ after a range check.
  entries_ = pendrel::ListModelFiles(folder_, masks_);
  StringGrid1->clearContents();
  StringGrid1->setRowCount(static_cast<int>(entries_.size()));
  for (int r = 0; r < static_cast<int>(entries_.size()); ++r) {
    const pendrel::TModelIndexRow row =
        pendrel::ModelIndexRow(entries_[static_cast<std::size_t>(r)].Line);
    // Pointers into row, valid for this pass of the loop only. Their order has to match the header
    // labels.
    const std::array<const std::string*, kColumns> texts{&row.File, &row.Tradable, &row.Description,
                                                         &row.Created};
    for (int c = 0; c < kColumns; ++c)
      StringGrid1->setItem(r, c, new QTableWidgetItem(ToQt(*texts[static_cast<std::size_t>(c)])));
  }
  // The first row becomes current, or none (-1) when the listing is empty.
  StringGrid1->setCurrentCell(entries_.empty() ? -1 : 0, 0);
  if (busy != nullptr) busy->Stop();
  if (Animation) Animation->hide();
  // Needed although the grid's signal also calls it: if the current cell was already the first
  // one, as after deleting the top file, no change is signalled and the box would keep the old
  // text.
  ShowInfo();
  Timer1Timer();
}

std::string TMM_BB_Read::CurrentFileName() const {
  const int row = StringGrid1->currentRow();
  if (row < 0 || row >= static_cast<int>(entries_.size())) return {};
  return entries_[static_cast<std::size_t>(row)].FileName;
}

// Clears first, so the box is left empty when no row is current.
void TMM_BB_Read::ShowInfo() {
  Memo1->clear();
  const int row = StringGrid1->currentRow();
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  for (const std::string& line :
       pendrel::ModelIndexInfo(entries_[static_cast<std::size_t>(row)].Line))
    Memo1->append(ToQt(line));
}

// The name is taken before the confirmation, so the file that was current at the click is the one
// removed. If removal fails a message is shown, but the listing is read again either way and the
// first row becomes current.
void TMM_BB_Read::DeleteClick() {
  const std::string name = CurrentFileName();
  if (name.empty() || !AskYes()) return;
  const std::string path = folder_ + name;
  if (std::remove(pendrel::platform::NativePath(path).c_str()) != 0)
    pendrel::platform::ShowMessage("The file " + path + " could not be deleted.");
  for (int i = 0; i < 3; ++i) pendrel::ProcessPendingMessages();
  FillIndex();
  StringGrid1->viewport()->update();
}

void TMM_BB_Read::Timer1Timer() {
  const bool row = !CurrentFileName().empty();
  BitBtn1->setEnabled(row);
  BitBtn3->setEnabled(row);
}

namespace pendrel {

// Returns folder plus file name after OK, so "data/" and "x.txt" give "data/x.txt". A dismissal
// other than OK leaves the text empty, unless ClosedByClose turns it into "CLOSE"; callers must
// test for that word before treating the result as a path.
std::string PickModelFromIndex(const std::string& masks, const std::string& folder,
                               const std::string& caption, QWidget* animation) {
  std::string file_name;
  TMM_BB_Read window(masks, folder);
  window.setFont(QApplication::font());
  if (!caption.empty()) window.setWindowTitle(platform::ToQt(caption));
  window.Animation = animation;
  // The listing is read before the window appears, so that it opens full.
  window.FillIndex();
  // Subtracting the window's own centre from the screen's gives the top left corner that centres
  // the window.
  window.move(window.screen()->availableGeometry().center() - window.rect().center());
  const int result = platform::ExecModal(window);
  // OK without a current row is treated like a cancel, so a bare folder is never returned.
  if (result == platform::mrOk && !window.CurrentFileName().empty())
    file_name = (folder.empty() ? ProgramFilePath("") : folder) + window.CurrentFileName();
  if (window.ClosedByClose) file_name = "CLOSE";
  return file_name;
}

void RegisterModelIndex() {
  ShellEntryPoints().PickModelFromIndex = &PickModelFromIndex;
}

}  // namespace pendrel
