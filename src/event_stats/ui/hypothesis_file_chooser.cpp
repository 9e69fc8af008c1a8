/*
 * Lists the hypothesis and prediction files of one folder and returns the names the user picks.
 * Each show resets the choice and refills the file list together with a parallel vector of names,
 * so a row number identifies a file everywhere. Clicking a row previews the file, while a double
 * click, the arrow button or a drag adds the row number to a set from which the second list is
 * rebuilt. OK turns the set into names; leaving in another way keeps the result empty. The current
 * row is stored in shared state at closing and selected again at the next show.
 */
#include "event_stats/ui/hypothesis_file_chooser.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "event_stats/ui/preview_lines.h"
#include "events/definitions/event_ini.h"
#include "events/names/event_display_names.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/sound.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/hypothesis_test.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr int kClientWidth = 627;
constexpr int kClientHeight = 392;
// The events of a file that the preview shows: sections 0..50.
constexpr int kPreviewLastSection = 50;
// The format of rows dragged out of a list widget.
const char* const kRowsFormat = "application/x-qabstractitemmodeldatalist";

// File names are appended straight to this result, so it is expected to end with a separator.
std::string DynFolder() {
  return pendrel::ProgramFilePath("DYN");
}

}  // namespace

RUR_S15::RUR_S15(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("SS_S15");
  setWindowTitle("Read Hypothesis Files");
  setFixedSize(kClientWidth, kClientHeight);

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setDragEnabled(true);
  GroupBox1 = new QGroupBox("Preview", this);
  GroupBox1->setObjectName("GroupBox1");
  Memo1 = new QListWidget(GroupBox1);
  Memo1->setObjectName("Memo1");
  Memo1->setItemDelegate(new pendrel::TGlyphLineDelegate(Memo1));
  Memo1->setSelectionMode(QAbstractItemView::NoSelection);
  Label1 = new QLabel("....", GroupBox1);
  Label1->setObjectName("Label1");
  Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* preview = new QVBoxLayout(GroupBox1);
  preview->addWidget(Memo1);
  preview->addWidget(Label1);
  auto* left = new QVBoxLayout;
  left->addWidget(ListBox1, 1);
  left->addWidget(GroupBox1, 1);

  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setArrowType(Qt::RightArrow);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(SpeedButton1);
  middle->addStretch();

  Label2 = new QLabel("Choosen Hypothesis Files", this);
  Label2->setObjectName("Label2");
  ListBox2 = new QListWidget(this);
  ListBox2->setObjectName("ListBox2");
  ListBox2->setAcceptDrops(true);
  ListBox2->viewport()->setAcceptDrops(true);
  // Drag events can arrive at the list or at its viewport, so the filter is installed on both, and
  // eventFilter tests for both.
  ListBox2->viewport()->installEventFilter(this);
  ListBox2->installEventFilter(this);
  BitBtn3 = new QPushButton("Clear", this);
  BitBtn3->setObjectName("BitBtn3");
  auto* right = new QVBoxLayout;
  right->addWidget(Label2);
  right->addWidget(ListBox2, 1);
  right->addWidget(BitBtn3);

  auto* lists = new QHBoxLayout;
  lists->addLayout(left, 1);
  lists->addLayout(middle);
  lists->addLayout(right, 1);
  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton("Cancel", this);
  BitBtn2->setObjectName("BitBtn2");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addLayout(buttons);

  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
    pendrel::platform::Beep();
    ChooseRow(ListBox1->currentRow());
  });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { ChooseRow(ListBox1->currentRow()); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
}

void RUR_S15::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window; running FormShow for them would wipe the choice.
  if (!event->spontaneous()) FormShow();
}

void RUR_S15::FormShow() {
  using pendrel::platform::Cp1251;
  Label2->setText(ToQt(Cp1251(u8"Выбранные файлы")));
  BitBtn3->setText(ToQt(Cp1251(u8"Очистка")));
  result_.clear();
  chosen_.Clear();
  // While signals are blocked, filling the list and restoring the remembered row do not run
  // ListBox1Click, so no preview is loaded before the user picks a row.
  ListBox1->blockSignals(true);
  ListBox1->clear();
  ListBox2->clear();
  file_names_.clear();
  const std::string dyn = DynFolder();
  // All *.HYP files come before the *.PRD files. The name is pushed in the same step as the row,
  // which keeps file_names_ parallel to ListBox1 even though prediction rows show just their
  // header.
  for (const bool hypotheses : {true, false}) {
    for (const std::string& name :
         pendrel::platform::FindFiles(dyn, hypotheses ? "*.HYP" : "*.PRD")) {
      const pendrel::TSpecIniFile ini(dyn + name);
      const std::string header = ini.ReadString("OPTIONS", "HEADER", "Nonname");
      file_names_.push_back(name);
      ListBox1->addItem(ToQt(hypotheses ? name + " (" + header + ")" : header));
    }
  }
  const int row = pendrel::HypothesisState().ChooserRow;
  // The remembered row may be -1 or lie past the end if the folder now holds fewer files; then no
  // row is selected here.
  if (row >= 0 && row < ListBox1->count()) ListBox1->setCurrentRow(row);
  ListBox1->blockSignals(false);
  if (QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - rect().center());
}

void RUR_S15::ListBox1Click() {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(file_names_.size())) return;
  Memo1->clear();
  const std::string& name = file_names_[static_cast<std::size_t>(row)];
  const pendrel::TSpecIniFile ini(DynFolder() + name);
  Label1->setText(ToQt("File : " + name));
  pendrel::AddPreviewLine(*Memo1, ini.ReadString("OPTIONS", "HEADER", ""), false, font(),
                          Qt::black);
  // A section that yields no event is skipped and does not end the loop, so gaps in the numbering
  // are allowed.
  for (int i = 0; i <= kPreviewLastSection; ++i) {
    pendrel::TEventDef event;
    std::string event_name;
    double weight = 0, orb_prop = 0, orb_shift = 0;
    if (!pendrel::ReadEventFromIni(event, weight, ini, "Event" + std::to_string(i), event_name,
                                   orb_prop, orb_shift, 0))
      continue;
    const std::string text = pendrel::EventDisplayName(event, true, "MAXORB");
    pendrel::AddPreviewLine(*Memo1, text, true, font(), QColor(255, 0, 0));
  }
}

// The choice is a set of row numbers, so taking a row twice lists it once. Choosing row 5 and then
// row 2 shows 2 before 5, because the list is rebuilt in row order.
void RUR_S15::ChooseRow(int row) {
  if (row < 0 || row >= ListBox1->count()) return;
  chosen_.Include(row);
  RebuildChosenList();
}

void RUR_S15::RebuildChosenList() {
  ListBox2->clear();
  for (int i = 0; i <= kLastChoosableRow && i < ListBox1->count(); ++i)
    if (chosen_.Contains(i)) ListBox2->addItem(ListBox1->item(i)->text());
}

void RUR_S15::BitBtn3Click() {
  chosen_.Clear();
  ListBox2->clear();
}

// This is the one place that fills result_. Cancel merely closes the dialog, and the result stays
// as empty as FormShow left it.
void RUR_S15::BitBtn1Click() {
  result_.clear();
  for (int i = 0; i <= kLastChoosableRow && i < static_cast<int>(file_names_.size()); ++i)
    if (chosen_.Contains(i)) result_.push_back(file_names_[static_cast<std::size_t>(i)]);
  close();
}

void RUR_S15::closeEvent(QCloseEvent* event) {
  // Stored on OK and on Cancel alike.
  pendrel::HypothesisState().ChooserRow = ListBox1->currentRow();
  TForm::closeEvent(event);
}

bool RUR_S15::eventFilter(QObject* watched, QEvent* event) {
  // A row dragged out of the file list is taken as soon as the drag enters
  // the chosen list.
  if (event->type() == QEvent::DragEnter &&
      (watched == ListBox2 || watched == ListBox2->viewport())) {
    auto* drag = static_cast<QDragEnterEvent*>(event);
    // The dragged data is not decoded: its format is checked and ListBox1's current row is taken.
    // A drag without a known source passes too if it carries that format.
    const QObject* source = drag->source();
    if ((source == nullptr || source == ListBox1) && drag->mimeData() != nullptr &&
        drag->mimeData()->hasFormat(kRowsFormat)) {
      ChooseRow(ListBox1->currentRow());
      drag->acceptProposedAction();
      // Returning true ends the handling here, so the list does not process the same event itself.
      return true;
    }
  }
  return TForm::eventFilter(watched, event);
}

namespace pendrel {

bool ChooseHypothesisFiles(QWidget* caller, std::vector<std::string>& result) {
  result.clear();
  RUR_S15 dialog(caller);
  // The font is set before the dialog is shown, because the preview lines are made with the
  // dialog's font().
  if (caller != nullptr) dialog.setFont(caller->font());
  platform::ExecModal(dialog);
  // The result is copied while the dialog, a local object that owns it, still exists.
  result = dialog.Result();
  return !result.empty();
}

}  // namespace pendrel
