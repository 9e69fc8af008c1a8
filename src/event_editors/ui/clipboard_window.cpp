/*
 * Shows the program-wide events clipboard as a list of coloured lines and lets the user change it,
 * save it or pass it to the events model editor. The lines are a snapshot: changes go to the
 * clipboard and are then broadcast as kEventsClipboardChanged, which comes back through
 * UserMessage to Refresh and rebuilds the list. Every line carries the index of its clipboard
 * item, and LineItem checks that index before it is used. The editor actions also need the target
 * event list, which TakeHandOver or SetTarget must have supplied; without it they do nothing.
 */
#include "event_editors/ui/clipboard_window.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "event_editors/clipboard_formula.h"
#include "event_editors/ui/editor_hand_over.h"
#include "events/definitions/event_operations.h"
#include "events/models/event_models.h"
#include "events/models/formula_models.h"
#include "events/names/event_display_names.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/text/glyph_bitmaps.h"
#include "foundation/ui/table_output.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::TEvList;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr int kItemHeight = 14;
// Two values ride on each line besides its text: the index of its clipboard item, and its event's
// colour for the delegate to paint with.
constexpr int kItemRole = Qt::UserRole + 1;
constexpr int kColorRole = Qt::UserRole + 2;
// A TColor holds blue, green and red from the high byte down, as kRed below shows: 0xFFDAE2 is red
// E2, green DA and blue FF.
constexpr pendrel::platform::TColor kSelectedBackground = 0xFFDAE2;
constexpr pendrel::platform::TColor kRed = 0x0000FF;
constexpr pendrel::platform::TColor kLime = 0x00FF00;

// A line on the list's background, or on pale violet when selected or
// focused, in its event's colour; the focused line (the list's current
// one) with a small red mark.
class TClipboardLineDelegate : public QStyledItemDelegate {
 public:
  explicit TClipboardLineDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    namespace platform = pendrel::platform;
    painter->save();
    platform::TCanvas canvas(*painter);
    const QRect r = option.rect;
    // The focus state goes away when another control takes the keyboard; the test for the current
    // row keeps the line marked even then.
    const bool focused =
        (option.state & QStyle::State_HasFocus) != 0 || index.row() == list_->currentRow();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const platform::TColor background =
        selected || focused ? kSelectedBackground
                            : platform::FromQColor(option.palette.color(QPalette::Base));
    canvas.brush = {background, platform::BrushStyle::Solid};
    canvas.FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.font = {};
    canvas.font.name = platform::kGlyphFontName;
    canvas.font.color = static_cast<platform::TColor>(index.data(kColorRole).toInt());
    // The cell is 13 high in a line of 14, which leaves one pixel between neighbouring lines.
    canvas.font.SetCellHeight(kItemHeight - 1);
    pendrel::GlyphTextOut(canvas, r.left() + 5, r.top(),
                          FromQt(index.data(Qt::DisplayRole).toString()));
    if (focused) {
      // A triangle pointing right at the left edge. For a line from top 0 to bottom 13 its corners
      // are (0,0), (4,6) and (0,12), so it ends before the text, which starts 5 pixels in.
      const QPoint mark[] = {{r.left(), r.top()},
                             {r.left() + 4, (r.top() + r.bottom()) / 2},
                             {r.left(), r.bottom() - 1}};
      canvas.pen = platform::TPen{kRed, 1};
      canvas.brush = {kRed, platform::BrushStyle::Solid};
      canvas.Polygon(mark);
    }
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // Only the height matters: the width 0 asks for no room across, and the list view still gives
    // a line the width of its viewport.
    return QSize(0, kItemHeight);
  }

 private:
  QListWidget* list_;
};

}  // namespace

TWWPD_Clipboard::TWWPD_Clipboard(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WWPD_Clipboard");
  setWindowTitle("Events Clipboard Content");
  setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
  resize(460, 320);
  auto* root = new QVBoxLayout(this);
  // The row is added through layout(), so the form's layout must exist by now; calling this before
  // the list is added puts the buttons on top.
  BuildToolRow();
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  ListBox1->setFont(QFont(pendrel::platform::kGlyphFontName));
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1->setItemDelegate(new TClipboardLineDelegate(ListBox1));
  ListBox1->setUniformItemSizes(true);
  root->addWidget(ListBox1, 1);
  StatusBar1 = Named(new QLabel(this), "StatusBar1");
  StatusBar1->setMinimumWidth(50);
  root->addWidget(StatusBar1);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { HandOverOneEvent(); });
}

void TWWPD_Clipboard::BuildToolRow() {
  auto* row = new QHBoxLayout;
  SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
  SpeedButton1->setText("M");
  SpeedButton1->setToolTip("Simple Model");
  BitBtn2 = Named(new QPushButton("Clear", this), "BitBtn2");
  BitBtn4 = Named(new QPushButton("X", this), "BitBtn4");
  BitBtn4->setToolTip("Delete");
  BitBtn1 = Named(new QPushButton("S", this), "BitBtn1");
  BitBtn1->setToolTip("Save Model");
  BitBtn3 = Named(new QPushButton("0 deg.", this), "BitBtn3");
  BitBtn3->setToolTip("Make Culminations");
  row->addWidget(SpeedButton1);
  for (QPushButton* b : {BitBtn2, BitBtn4, BitBtn1, BitBtn3}) row->addWidget(b);
  row->addStretch(1);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  SaveAsHyp1 = PopupMenu1->addAction("Save as *.HYP model");
  SaveAsHyp1->setObjectName("SaveAsHyp1");
  SaveAsText1 = PopupMenu1->addAction("Save as text");
  SaveAsText1->setObjectName("SaveAsText1");

  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  // This handler does not touch the lines; they are rebuilt when kEventsClipboardChanged arrives.
  connect(BitBtn2, &QPushButton::clicked, this, [] { pendrel::ClearEventsClipboard(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(SaveAsHyp1, &QAction::triggered, this, [this] { SaveAsModelClick(); });
  connect(SaveAsText1, &QAction::triggered, this, [this] { SaveAsTextClick(); });
}

void TWWPD_Clipboard::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  SetTarget(hand_over.Links.ModelEvents, hand_over.Links.MainWindow);
}

// The event list is borrowed through a plain pointer, so it has to outlive its use here or be
// replaced by another call, null included. The main window is held in a QPointer, which turns null
// by itself when that window is deleted.
void TWWPD_Clipboard::SetTarget(pendrel::TEventsList* target, QWidget* main_window) {
  target_ = target;
  main_window_ = main_window;
}

bool TWWPD_Clipboard::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == pendrel::kEventsClipboardChanged) Refresh(arg2);
  // The base class gets the message as well, even after it has been acted on here.
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

// The focus is kept by row number, not by event. After deleting row 2 of five, the event that was
// in row 3 is focused; after deleting row 4, the last one, no row is set. The selection is not
// carried over.
void TWWPD_Clipboard::Refresh(std::intptr_t show_values) {
  const int focused = ListBox1->currentRow();
  ListBox1->clear();
  show_values_ = show_values;
  const TEvList& clipboard = pendrel::EventsClipboard();
  for (int i = 0; i < clipboard.Count(); ++i) {
    const pendrel::TEvListItem& item = clipboard.ItemList()[static_cast<std::size_t>(i)];
    std::string text = pendrel::EventDisplayName(item.event, true, "MAXORB");
    if (show_values_ != 0) text = pendrel::ClipboardValueText(item.Value) + text;
    auto* line = new QListWidgetItem(ToQt(text), ListBox1);
    line->setData(kItemRole, i);
    line->setData(kColorRole, static_cast<int>(item.event.C));
  }
  if (focused >= 0 && focused < ListBox1->count()) ListBox1->setCurrentRow(focused);
  StatusBar1->setText(QString::number(clipboard.Count()) + "  events");
}

// The lines can be older than the clipboard, so the stored index is measured against the present
// count. With five lines and a clipboard since cut to three items, rows 3 and 4 give -1 instead of
// an index past the end.
int TWWPD_Clipboard::LineItem(int row) const {
  if (row < 0 || row >= ListBox1->count()) return -1;
  const int item = ListBox1->item(row)->data(kItemRole).toInt();
  return item < pendrel::EventsClipboard().Count() ? item : -1;
}

void TWWPD_Clipboard::BitBtn4Click() {
  const int item = LineItem(ListBox1->currentRow());
  if (item < 0) return;
  pendrel::EventsClipboard().Delete(item);
  pendrel::ProcessPendingMessages();
  // The display mode stays.
  pendrel::BroadcastToForms(pendrel::kEventsClipboardChanged, 0,
                            static_cast<std::int32_t>(show_values_));
}

void TWWPD_Clipboard::BitBtn3Click() {
  for (pendrel::TEvListItem& item : pendrel::EventsClipboard().ItemList())
    pendrel::MakeStateEvent(item.event);
  pendrel::ProcessPendingMessages();
  // The last argument reaches Refresh as show_values, so 0 makes the lines come back without their
  // values, whatever was shown before.
  pendrel::BroadcastToForms(pendrel::kEventsClipboardChanged, 0, 0);
}

void TWWPD_Clipboard::SaveAsModelClick() {
  const auto name = pendrel::platform::SaveFileDialog("Save Model", pendrel::ProgramFilePath("Lib"),
                                                      "Events File (*.hyp)");
  if (!name) return;
  // The extension is forced: a name typed as "model.txt" is saved as "model.hyp".
  pendrel::EventsClipboard().SaveToFile(pendrel::ChangeFileExt(*name, ".hyp"), "");
}

void TWWPD_Clipboard::SaveAsTextClick() {
  pendrel::ExportListBox(*ListBox1, "Clipboard");
}

void TWWPD_Clipboard::HandOverOneEvent() {
  const int item = LineItem(ListBox1->currentRow());
  if (item < 0 || target_ == nullptr) return;
  pendrel::HandEventToEditor(*target_, pendrel::EventsClipboard().GetItem(item).event, false, false,
                             main_window_);
}

// Turns the selected lines into a weighted model in the target list. A focused line is required as
// well, although the selection decides what is taken. The target is emptied, and the editor
// refilled, before the selection is examined, so its earlier content is gone even when no line is
// taken.
void TWWPD_Clipboard::SpeedButton1Click() {
  if (LineItem(ListBox1->currentRow()) < 0 || target_ == nullptr) return;
  target_->Clear();
  pendrel::SetEditorFormula("L1");
  target_->RecolorByEffect();
  pendrel::FillEditorList();

  TEvList& clipboard = pendrel::EventsClipboard();
  // Both vectors grow in step, so an index in model.Taken serves for either. With clipboard items
  // 1 and 4 selected, items is {1, 4}, and a taken index of 1 means clipboard item 4.
  std::vector<int> items;
  std::vector<pendrel::TWeightedLine> lines;
  for (int row = 0; row < ListBox1->count(); ++row) {
    const int item = LineItem(row);
    if (item < 0 || !ListBox1->item(row)->isSelected()) continue;
    const pendrel::TEvListItem& held = clipboard.ItemList()[static_cast<std::size_t>(item)];
    items.push_back(item);
    lines.push_back({held.Value, pendrel::EventIsSimpleCycle(held.event)});
  }
  const pendrel::TWeightedModel model = pendrel::BuildWeightedModel(lines);
  for (int taken : model.Taken) {
    pendrel::TEvListItem& held = *clipboard.ItemPtr(items[static_cast<std::size_t>(taken)]);
    // held refers to the clipboard's own item, so the colour is changed there too: lime for a
    // value above 0, red for 0 or less. The lines on screen show it after the next Refresh.
    held.event.C = static_cast<std::int32_t>(held.Value > 0 ? kLime : kRed);
    target_->Add(held.event, true);
  }
  // With nothing taken the target stays empty, under the formula "L1" set above.
  if (target_->Count() == 0) return;
  pendrel::SetEditorFormula(model.Formula);
  target_->RecolorByEffect();
  pendrel::ShowTargetInEditor(*target_, false, false, main_window_);
}

namespace pendrel {

void RegisterEventsClipboardWindow() {
  RegisterWindowClass("TWWPD_Clipboard",
                      [](QWidget* parent) { return new TWWPD_Clipboard(parent); });
}

}  // namespace pendrel
