/*
 * Lists the strategy elements in two windows, draws the checked ones onto a canvas, and lets the
 * user delete, style, sum and export them. The table of elements lives elsewhere and the lists
 * mirror it: item 0 is the stock chart and item k is slot k. A list is rebuilt on
 * kStrategyElementsMessage, while the window's own commands adjust their list themselves and send
 * kStrategyListMessage. RegisterStrategyWindows hands the main window its access through hooks,
 * and both windows are kept in static pointers that turn null when a window is deleted.
 */
#include "shell/ui/strategy_list_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "events/fundamentals/fundamental_series.h"
#include "figures/editing/time_series_export.h"
#include "figures/ui/line_style_edit.h"
#include "foundation/files/program_files.h"
#include "foundation/ui/check_list_grid.h"
#include "foundation/ui/dialog_parts.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "shell/notifications.h"
#include "shell/strategy_elements.h"
#include "shell/style_export.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/strategy_sum_window.h"
#include "shell/ui/style_dialogs.h"

namespace platform = pendrel::platform;

namespace {

constexpr char kStockChart[] = "Stock Chart";
constexpr char kFundamentalsExtension[] = ".fnd";

// A QPointer inside a function, so it exists on first use and reads null before the window is made
// and after it is deleted.
QPointer<RUR_StratNew>& NewWindow() {
  static QPointer<RUR_StratNew> window;
  return window;
}
QPointer<RUR_Strat>& OldWindow() {
  static QPointer<RUR_Strat> window;
  return window;
}

TQoraCheckListBox* NewList(QWidget* parent) {
  auto* list = new TQoraCheckListBox(parent);
  list->setObjectName("CheckListBox1");
  return list;
}

// "Stock Chart" checked, then one item per element in slot order, checked
// by `checked`, in the element's colour. Item k is slot k because the
// table is compact.
template <typename Checked>
void FillList(TQoraCheckListBox& list, Checked checked) {
  // Colours are reset together with the items, or a shorter list would keep colours of elements
  // that are gone.
  TCheckListStrings& items = list.Items();
  items.Clear();
  list.ItemColors.fill(platform::clBlack);
  items.Add(kStockChart);
  items.SetState(0, cbChecked);
  for (std::int32_t s = 1; s <= pendrel::kStrategySlots; ++s) {
    pendrel::TStrategyElement* e = pendrel::StrategyElement(s);
    if (e == nullptr) continue;
    // Stored as "state|text|enabled|tag": a "|" of the name would split it.
    std::string name = e->Name;
    // Changes the copy only: an element named "a|b" is listed as "a/b" and keeps its name.
    std::replace(name.begin(), name.end(), '|', '/');
    const std::int32_t k = items.Add(name);
    items.SetState(k, checked(*e) ? cbChecked : cbUnchecked);
    // The colour array has a fixed number of rows; items beyond it are listed without a colour of
    // their own.
    if (k < TQoraCheckListBox::kColorRows) list.ItemColors[static_cast<std::size_t>(k)] = e->Color;
  }
  list.viewport()->update();
}

// `draw` of every element whose item is checked (items that do not exist
// count as unchecked), then the pen back to black, width 1, solid.
template <typename Draw>
void DrawCheckedElements(const TQoraCheckListBox& list, platform::TCanvas& canvas, Draw draw) {
  // Starts at 1 because item 0 is the stock chart, which is no element. The count is tested before
  // the checked state, since the table can hold more elements than a list not yet rebuilt.
  for (std::int32_t k = 1; k <= pendrel::kStrategySlots; ++k)
    if (pendrel::TStrategyElement* e = pendrel::StrategyElement(k);
        e && k < list.Items().Count() && list.Checked(k) == cbChecked)
      draw(*e);
  canvas.pen =
      platform::TPen{platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
}

}  // namespace

// ---- RUR_StratNew -------------------------------------------------------------

RUR_StratNew::RUR_StratNew(pendrel::TFindDynamic& table, QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), Table(&table) {
  // Sets up the list with its one fixed item, so item 0 exists before the first rebuild. The table
  // is kept as a pointer and not owned; ShowStrategyWindow and the set-up hook point it at another
  // one when needed.
  setObjectName("RUR_StratNew");
  setWindowTitle("Trader's Strategy");
  setWindowOpacity(200.0 / 255.0);
  CheckListBox1 = NewList(this);
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "Delete");
  BitBtn7 = pendrel::NewNamedButton(this, "BitBtn7", "Clear");
  BitBtn8 = pendrel::NewNamedButton(this, "BitBtn8", "Style");
  BitBtn6 = pendrel::NewNamedButton(this, "BitBtn6", "Sum");
  BitBtn4 = pendrel::NewNamedButton(this, "BitBtn4", "Save");
  BitBtn9 = pendrel::NewNamedButton(this, "BitBtn9", "Fnd");
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "-> Clipboard");
  BitBtn1->setToolTip("Delete");
  BitBtn7->setToolTip("Clear");
  BitBtn8->setToolTip("Style");
  BitBtn6->setToolTip("Sum");
  BitBtn4->setToolTip("Save as Time Series");
  BitBtn9->setToolTip("Save as Fundamentals");
  auto* buttons = new QGridLayout();
  const QPushButton* order[] = {BitBtn1, BitBtn7, BitBtn8, BitBtn6, BitBtn4, BitBtn9, BitBtn2};
  // Four buttons to a row: the fifth, i = 4, lands in row 1, column 0.
  for (int i = 0; i < 7; ++i) buttons->addWidget(const_cast<QPushButton*>(order[i]), i / 4, i % 4);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CheckListBox1, 1);
  layout->addLayout(buttons);
  CheckListBox1->Items().Add(kStockChart);
  CheckListBox1->Items().SetState(0, cbChecked);
  CheckListBox1->OnStateChanged = [this](TQoraCheckListBox*, std::int32_t index, TCheckBoxState) {
    ItemClicked(index);
  };
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  Timer1 = new platform::TTimer(this);
  // The buttons follow the selection by polling, so they can lag behind it by about 300 ms. The
  // click methods therefore test the selection again.
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
  // Called once by hand so that the buttons are right before the first tick.
  Timer1Timer();
  resize(260, 320);
}

void RUR_StratNew::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // A spontaneous event comes from the window system, as when a minimized window is restored; the
  // list and the bar range are then left alone.
  if (!event->spontaneous()) FormShow();
}

// Takes the whole table as the range, bars counting from 1. BitBtn2Click draws this stored range,
// so it has to be refreshed whenever Table changes.
void RUR_StratNew::FormShow() {
  RebuildList();
  AddButtonPictures();
  First = 1;
  Last = Table->Positions();
  FirstMoment = Table->TimeOfBar(First);
  LastMoment = Table->TimeOfBar(Last);
}

void RUR_StratNew::AddButtonPictures() {
  // Made once: the window lives for the whole run and is shown many times.
  if (!ImageList1.empty()) return;
  const auto blank = [] {
    QPixmap picture(16, 16);
    // A new pixmap has undefined contents until it is filled.
    picture.fill(Qt::transparent);
    return picture;
  };
  QFont font = platform::GlyphControlFont(this->font());
  font.setPixelSize(15);
  font.setBold(true);

  QPixmap sum = blank();
  {
    // The painter sits in a block of its own so that it has finished before the pixmap is copied
    // into ImageList1.
    QPainter painter(&sum);
    painter.setPen(QColor(0, 0, 128));
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QChar(0x03A3)));
  }
  // A series of points on a rising and falling line over its base line.
  QPixmap series = blank();
  {
    QPainter painter(&series);
    painter.setPen(QColor(0, 0, 0));
    painter.drawLine(1, 14, 14, 14);
    painter.setPen(QPen(QColor(255, 0, 0), 2));
    const QPoint points[] = {{1, 11}, {5, 4}, {9, 9}, {14, 2}};
    painter.drawPolyline(points, 4);
  }
  ImageList1 = {sum, series};
  BitBtn6->setIcon(QIcon(ImageList1[0]));
  BitBtn4->setIcon(QIcon(ImageList1[1]));
  BitBtn6->setIconSize(QSize(16, 16));
  BitBtn4->setIconSize(QSize(16, 16));
  // The hints name what the pictures stand for.
  BitBtn6->setText(QString());
  BitBtn4->setText(QString());
}

// The check marks come from Visible, so a rebuild keeps what the user has switched off.
void RUR_StratNew::RebuildList() {
  FillList(*CheckListBox1, [](const pendrel::TStrategyElement& e) { return e.Visible; });
}

// The message is used up here with true; others go to the base class.
bool RUR_StratNew::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == pendrel::kStrategyElementsMessage) {
    RebuildList();
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

void RUR_StratNew::DrawElementsRange(platform::TCanvas& canvas, const pendrel::TRect& rect,
                                     std::int32_t first, std::int32_t last, std::uint8_t mode) {
  DrawCheckedElements(*CheckListBox1, canvas, [&](pendrel::TStrategyElement& e) {
    e.DrawRange(canvas, rect, first, last, mode);
  });
}

void RUR_StratNew::DrawElements(platform::TCanvas& canvas, const pendrel::TRect& rect,
                                std::uint8_t mode) {
  DrawCheckedElements(*CheckListBox1, canvas,
                      [&](pendrel::TStrategyElement& e) { e.Draw(canvas, rect, mode); });
}

// Gives -1 for no selection, for the stock chart and for an empty slot, so callers may use the
// element of a result of 1 or more without a null test.
std::int32_t RUR_StratNew::SelectedSlot() const {
  const std::int32_t k = CheckListBox1->ItemIndex();
  return k >= 1 && pendrel::StrategyElement(k) != nullptr ? k : -1;
}

// Visible is flipped, not copied from the check mark, so the two agree only if they agreed before
// the click; FillList sets them equal. Item 0 has no element, but its click is broadcast as well.
void RUR_StratNew::ItemClicked(std::int32_t index) {
  if (index >= 1)
    if (pendrel::TStrategyElement* e = pendrel::StrategyElement(index)) e->Visible = !e->Visible;
  platform::BroadcastUserMessage(pendrel::kStrategyListMessage, 0, 0);
}

void RUR_StratNew::BitBtn1Click() {
  const std::int32_t k = SelectedSlot();
  if (k < 1) return;
  // The list is then mended by hand instead of rebuilt, which keeps the selection near the deleted
  // item.
  pendrel::DeleteStrategyElement(k);
  // The later items move up with their elements, colours included.
  auto& colors = CheckListBox1->ItemColors;
  // With k = 2, colours black, red, green, blue become black, red, blue, and green goes to the end
  // of the array.
  std::rotate(colors.begin() + k, colors.begin() + k + 1, colors.end());
  CheckListBox1->Items().Delete(k);
  // Selects the item that moved up. Deleting item 3 of 0..3 leaves a count of 3, and min(3, 2)
  // selects the new last one. With only the stock chart left the index is 0, which SelectedSlot
  // reports as -1.
  CheckListBox1->SetItemIndex(std::min(k, CheckListBox1->Items().Count() - 1));
  platform::BroadcastUserMessage(pendrel::kStrategyListMessage, 0, 0);
}

void RUR_StratNew::BitBtn7Click() {
  pendrel::ClearStrategyElements();
  // The table is empty by now, so only the stock chart comes back.
  RebuildList();
  platform::BroadcastUserMessage(pendrel::kStrategyListMessage, 0, 0);
}

void RUR_StratNew::BitBtn8Click() {
  const std::int32_t k = SelectedSlot();
  if (k < 1) return;
  pendrel::TStrategyElement& e = *pendrel::StrategyElement(k);
  // The dialog edits copies; the element changes only if it reports true.
  auto color = static_cast<std::int32_t>(e.Color);
  std::int32_t width = e.Width;
  if (pendrel::EditLineWidthColor(color, width)) {
    e.Color = static_cast<platform::TColor>(color);
    e.Width = width;
  }
  // The list holds its own copy of the colour, which would otherwise stay old until the next
  // rebuild.
  if (k < TQoraCheckListBox::kColorRows)
    CheckListBox1->ItemColors[static_cast<std::size_t>(k)] = e.Color;
  CheckListBox1->viewport()->update();
  platform::BroadcastUserMessage(pendrel::kStrategyListMessage, 0, 0);
}

void RUR_StratNew::BitBtn6Click() {
  // A sum needs two curves, so with 0 or 1 the user gets the message below instead of the window.
  if (pendrel::SummableElementCount() > 1) {
    RUR_StratS sum(*Table, this);
    sum.setFont(font());
    sum.Profile = Profile;
    platform::ExecModal(sum);
    return;
  }
  platform::MessageBox(
      platform::Cp1251(u8"Для суммирования должно быть построено по крайней мере 2 кривые !"), "",
      platform::MsgButtons::Ok);
}

void RUR_StratNew::BitBtn4Click() {
  const std::int32_t k = SelectedSlot();
  // An element without curve values has no series to save.
  if (k < 1 || !pendrel::HasCurveValues(*pendrel::StrategyElement(k))) return;
  pendrel::TTimeSeriesExport series;
  series.mode = 1;
  // A pointer to the history's own zone, not a copy, so the history has to stay alive while the
  // export uses it.
  series.zone = &Table->History().ViewTimeZone();
  series.pairs = pendrel::ElementTimeSeries(*Table, *pendrel::StrategyElement(k));
  pendrel::ShowSaveTimeSeries(std::move(series));
}

void RUR_StratNew::BitBtn9Click() {
  const std::int32_t k = SelectedSlot();
  if (k < 1 || !pendrel::HasCurveValues(*pendrel::StrategyElement(k))) return;
  const std::optional<std::string> chosen = platform::SaveFileDialog(
      "", pendrel::ProgramFilePath(pendrel::kFundamentalsFolder), "Fundamentals (*.fnd)");
  // Empty when the user cancels; nothing is written then.
  if (!chosen) return;
  // The file always gets the .fnd ending, whichever one was typed: "curve.txt" becomes
  // "curve.fnd".
  const std::string path = pendrel::ChangeFileExt(*chosen, kFundamentalsExtension);
  const auto pairs = pendrel::ElementTimeSeries(*Table, *pendrel::StrategyElement(k));
  if (!platform::WriteFileAtomic(path, pendrel::FundamentalsFileBytes(pairs)))
    platform::MessageBox("Cannot write " + path, "", platform::MsgButtons::Ok,
                         platform::MsgIcon::Error);
  QCoreApplication::processEvents();
}

void RUR_StratNew::BitBtn2Click() {
  if (!pendrel::AskPictureSize(font())) return;
  const pendrel::TPictureSizes& size = pendrel::PictureSizes();
  QImage picture(size.PictureWidth, size.PictureHeight, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    // The canvas is closed at the end of the block, so painting on the image is over before the
    // clipboard gets it.
    platform::TCanvas canvas(&picture);
    const pendrel::TRect whole{0, 0, size.PictureWidth, size.PictureHeight};
    // Draws the checked elements only, over the range stored by the last FormShow.
    DrawElementsRange(canvas, whole, First, Last, pendrel::kDrawByBar);
    pendrel::DrawModelCaption(*Table, canvas, whole, true);
  }
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(picture);
}

// Delete needs just an element; the two save buttons also need one with curve values.
void RUR_StratNew::Timer1Timer() {
  const std::int32_t k = SelectedSlot();
  BitBtn1->setEnabled(k >= 1);
  const bool curve = k >= 1 && pendrel::HasCurveValues(*pendrel::StrategyElement(k));
  BitBtn4->setEnabled(curve);
  BitBtn9->setEnabled(curve);
}

// ---- RUR_Strat ------------------------------------------------------------------

RUR_Strat::RUR_Strat(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("RUR_Strat");
  setWindowTitle("Trader's Strategy");
  CheckListBox1 = NewList(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CheckListBox1);
  CheckListBox1->Items().Add(kStockChart);
  CheckListBox1->Items().SetState(0, cbChecked);
}

// Checks every element whatever its Visible says, unlike the list of the other window.
void RUR_Strat::RebuildList() {
  FillList(*CheckListBox1, [](const pendrel::TStrategyElement&) { return true; });
}

bool RUR_Strat::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == pendrel::kStrategyElementsMessage) {
    RebuildList();
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

// The list may lag behind a deletion until the next rebuild; empty slots
// are skipped.
void RUR_Strat::DrawElementsRange(platform::TCanvas& canvas, const pendrel::TRect& rect,
                                  std::int32_t first, std::int32_t last) {
  DrawCheckedElements(*CheckListBox1, canvas, [&](pendrel::TStrategyElement& e) {
    e.DrawRange(canvas, rect, first, last, pendrel::kDrawByBar);
  });
}

// ---- The program's windows --------------------------------------------------------

namespace pendrel {

// Null until the window has been made, so callers have to test it.
RUR_StratNew* StrategyWindow() {
  return NewWindow().data();
}

RUR_Strat* HiddenStrategyWindow() {
  return OldWindow().data();
}

// Installs the functions through which the main window reaches these windows; until it has run the
// hooks do nothing for them. The lambdas capture nothing and look the window up at each call, so
// they keep working after a window is deleted and made again.
void RegisterStrategyWindows() {
  TMainWindowHooks& hooks = MainWindowHooks();
  hooks.SetUpStrategyWindow = [](TFindDynamic& table, const QFont& font) {
    if (NewWindow().isNull()) NewWindow() = new RUR_StratNew(table);
    if (OldWindow().isNull()) OldWindow() = new RUR_Strat();
    // A window from an earlier call is kept and pointed at the new table.
    NewWindow()->Table = &table;
    NewWindow()->setFont(font);
  };
  // Without a window the answer is 1, the same as for a list that holds the stock chart alone.
  hooks.StrategyEntryCount = [] {
    return NewWindow().isNull() ? 1 : NewWindow()->CheckListBox1->Items().Count();
  };
  hooks.ExtendPriceScalesForElements = [](TFindDynamic& table, std::uint8_t mode, double first,
                                          double last) {
    ExtendPriceScalesForElements(table, mode, first, last);
  };
  hooks.DrawStrategyElements = [](platform::TCanvas& canvas, const TRect& panel, std::uint8_t mode,
                                  std::int32_t first, std::int32_t last) {
    // Only the visible kind of window draws here; the hidden one has its own DrawElementsRange.
    if (RUR_StratNew* w = StrategyWindow()) w->DrawElementsRange(canvas, panel, first, last, mode);
  };
}

void ShowStrategyWindow(TFindDynamic& table, TPredictorProfile* profile, const QFont& font) {
  if (NewWindow().isNull()) NewWindow() = new RUR_StratNew(table);
  RUR_StratNew& w = *NewWindow();
  // Set before FormShow and show, since both lead to code that reads the bar range from Table.
  w.Table = &table;
  w.Profile = profile;
  w.setFont(font);
  // Calling show on a window already visible brings no show event, so the refresh is done by hand.
  // A hidden window gets it from showEvent.
  if (w.isVisible()) w.FormShow();
  w.show();
  w.raise();
}

// For changes to the table made without the message; a window that does not exist is passed over.
void RefreshStrategyWindows() {
  if (RUR_StratNew* w = StrategyWindow()) w->RebuildList();
  if (RUR_Strat* w = HiddenStrategyWindow()) w->RebuildList();
}

// Neither window is given a parent here, so nothing else deletes them. The QPointers turn null by
// themselves and deleting null does nothing, so a second call has no effect and a later show makes
// a new window.
void FreeStrategyWindows() {
  delete NewWindow().data();
  delete OldWindow().data();
}

}  // namespace pendrel
