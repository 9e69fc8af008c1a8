/*
 * Shows the progress of a solution run and carries the user's Break and Continue back to it
 * through plain flags. The run adds its stages first and then calls SetStage as it advances;
 * CurrentIndex moves on and the list's delegate colours each row by its position relative to that
 * index. Nothing here runs on a thread of its own: the window reacts only while the message queue
 * is served, which WaitForContinue does during a pause. A timer brings the buttons and the
 * window's visibility into line with the flags.
 */
#include "scripts/ui/solution_progress_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <array>

#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/help_viewer.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"

using pendrel::platform::TColor;

namespace {

// One pixel more than the 16-pixel stage icons.
constexpr int kItemHeight = 17;
constexpr int kItemFontPixels = 14;
// Leaves three pixels between the 16-pixel icon and the text.
constexpr int kTextLeft = 19;
constexpr int kTimerMs = 300;
// The window's alpha while the program runs in the background.
constexpr double kBackgroundOpacity = 180.0 / 255.0;

// The two stage icons: done (a tick) and current (an arrow).
std::array<QPixmap, 2> StageIcons() {
  std::array<QPixmap, 2> icons{QPixmap(16, 16), QPixmap(16, 16)};
  // A new pixmap has undefined contents, so it is cleared before drawing.
  for (QPixmap& p : icons) p.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmaps are returned; a pixmap should not be
    // copied while it is being painted on.
    QPainter g(&icons[0]);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 128, 0), 2));
    g.drawPolyline(QPolygon({QPoint(3, 8), QPoint(7, 12), QPoint(13, 4)}));
  }
  {
    QPainter g(&icons[1]);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 255, 0));
    g.drawPolygon(QPolygon({QPoint(3, 3), QPoint(13, 8), QPoint(3, 13)}));
  }
  return icons;
}

// Draws a stage row from the form's CurrentIndex, read anew at each paint, so moving the index
// needs a repaint but no change to the items. The form is its parent and frees it, which keeps
// form_ valid.
class TStageDelegate : public QStyledItemDelegate {
 public:
  explicit TStageDelegate(TWWPD_T_Solutions* form)
      : QStyledItemDelegate(form), form_(form), icons_(StageIcons()) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const TStageItemLook look = StageItemLook(index.row(), form_->CurrentIndex);
    const QRect r = option.rect;
    painter->save();
    // Fills the whole row itself and ignores the selection state, so the stage colours are not
    // covered by the selection highlight.
    painter->fillRect(r, pendrel::platform::ToQColor(look.Back));
    // Image is -1 for a stage still to come, which must not reach the array.
    if (look.Image >= 0) painter->drawPixmap(r.left(), r.top(), icons_[look.Image]);
    QFont font = option.font;
    font.setPixelSize(kItemFontPixels);
    font.setBold(look.Bold);
    painter->setFont(font);
    painter->setPen(pendrel::platform::ToQColor(look.Text));
    painter->drawText(r.adjusted(kTextLeft, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      index.data().toString());
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The height is the same for every row, which the list's uniform item sizes depend on.
    return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
  }

 private:
  TWWPD_T_Solutions* form_;
  std::array<QPixmap, 2> icons_;
};

}  // namespace

// Returns a reference, so the caller can put another function in place of the default one.
std::function<void()>& SolutionQueuePump() {
  static std::function<void()> pump = [] { pendrel::ProcessPendingMessages(); };
  return pump;
}

void ServeSolutionQueue(int times) {
  // The pump is looked up again on each pass, so a replacement made meanwhile takes effect at
  // once, and an empty function is skipped.
  for (int i = 0; i < times; ++i)
    if (const auto& pump = SolutionQueuePump()) pump();
}

// Colours are 0x00BBGGRR, text first and then background. With current 2, item 1 is teal with a
// tick, item 2 yellow on red with an arrow, and item 3 black on white without an icon. With
// current -1 all stages are still to come.
TStageItemLook StageItemLook(int item, int current) {
  if (item == current) return {0x00FFFF, 0x0000FF, true, 1};
  if (item < current) return {0x808000, 0xD3DEFF, false, 0};
  return {0x000000, 0xFFFFFF, false, -1};
}

TWWPD_T_Solutions::TWWPD_T_Solutions(QWidget* parent)
    : TForm(parent,
            Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("WWPD_T_Solutions");
  // The controls have to exist before the timer starts, because its handler shows and hides the
  // buttons.
  BuildControls();
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(kTimerMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
}

TWWPD_T_Solutions::~TWWPD_T_Solutions() = default;

void TWWPD_T_Solutions::BuildControls() {
  using pendrel::platform::Cp1251;
  using pendrel::platform::ToQt;
  auto* layout = new QVBoxLayout(this);
  Panel1 = new QLabel(this);
  Panel1->setObjectName("Panel1");
  Panel1->setAlignment(Qt::AlignCenter);
  Panel1->setAutoFillBackground(true);
  layout->addWidget(Panel1);

  GroupBox1 = new QGroupBox(ToQt(Cp1251(u8"Стадии")), this);
  GroupBox1->setObjectName("GroupBox1");
  auto* group = new QVBoxLayout(GroupBox1);
  ListBox1 = new QListWidget(GroupBox1);
  ListBox1->setObjectName("ListBox1");
  // setItemDelegate does not take ownership; the form given as parent frees the delegate.
  ListBox1->setItemDelegate(new TStageDelegate(this));
  ListBox1->setUniformItemSizes(true);
  group->addWidget(ListBox1);
  layout->addWidget(GroupBox1, 1);

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  layout->addWidget(Label1);

  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(ToQt(Cp1251(u8"Прервать")), this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton(ToQt(Cp1251(u8"Продолжить")), this);
  BitBtn2->setObjectName("BitBtn2");
  // Continue and Help start hidden; Timer1Timer shows them when there is a pause or a help page.
  BitBtn2->setVisible(false);
  BitBtn3 = new QPushButton(ToQt(Cp1251(u8"Справка")), this);
  BitBtn3->setObjectName("BitBtn3");
  BitBtn3->setVisible(false);
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void TWWPD_T_Solutions::AddStage(const std::string& stage) {
  ListBox1->addItem(pendrel::platform::ToQt(stage));
}

// The stage is not looked up by name: each non-empty call moves one row on, so the calls have to
// follow the order of AddStage. The first call takes the index from -1 to 0.
void TWWPD_T_Solutions::SetStage(const std::string& stage) {
  if (!stage.empty()) {
    History.push_back(stage);
    ++CurrentIndex;
    // Past the last row the index still grows while the selection stays put, and all rows are then
    // drawn as done.
    if (CurrentIndex < ListBox1->count()) ListBox1->setCurrentRow(CurrentIndex);
  }
  CurrentStage = stage;
  // The view knows nothing of CurrentIndex, so the rows are repainted explicitly.
  ListBox1->viewport()->update();
}

void TWWPD_T_Solutions::WaitForContinue() {
  // Serving the queue may run code that frees this window. The guarded pointer then turns null and
  // the loop ends without reading Paused from freed memory.
  const QPointer<TWWPD_T_Solutions> self(this);
  while (self && Paused) ServeSolutionQueue(4);
}

void TWWPD_T_Solutions::SetMode(bool final_forecast) {
  // Colours as 0x00BBGGRR: blue with white text, or red with yellow text.
  const TColor back = final_forecast ? 0x0000FF : 0xFF0000;
  const TColor text = final_forecast ? 0x00FFFF : 0xFFFFFF;
  QPalette palette = Panel1->palette();
  palette.setColor(QPalette::Window, pendrel::platform::ToQColor(back));
  palette.setColor(QPalette::WindowText, pendrel::platform::ToQColor(text));
  Panel1->setPalette(palette);
  Panel1->setText(final_forecast ? "Final Forecast Mode" : "Back Testing Mode");
}

// The flag has to live as long as its owner, since only the owner's life is watched. A null owner
// drops the flag too.
void TWWPD_T_Solutions::SetModuleBreak(QObject* owner, bool* flag) {
  module_owner_ = owner;
  module_break_ = owner != nullptr ? flag : nullptr;
}

bool* TWWPD_T_Solutions::ModuleBreak() const {
  // module_owner_ turns null by itself when the owner is freed, and the stale flag pointer is then
  // not handed out.
  return module_owner_ ? module_break_ : nullptr;
}

// Both break flags are set before Paused is cleared, so a run released from WaitForContinue
// already finds the break.
void TWWPD_T_Solutions::BitBtn1Click() {
  if (MainBreak != nullptr) *MainBreak = true;
  if (bool* module = ModuleBreak()) *module = true;
  Paused = false;
  ServeSolutionQueue(1);
}

// Leaves the break flags alone, so the run goes on from its pause.
void TWWPD_T_Solutions::BitBtn2Click() {
  Paused = false;
  ServeSolutionQueue(1);
}

void TWWPD_T_Solutions::BitBtn3Click() {
  pendrel::ShowHtmlHelp(pendrel::ProgramFilePath("Help") + HelpPage, false, 1);
}

void TWWPD_T_Solutions::Timer1Timer() {
  BitBtn2->setVisible(Paused);
  BitBtn3->setVisible(!HelpPage.empty());
  // The flag is watched, not the button, so a break set elsewhere also hides the window, within
  // about 300 ms.
  if (MainBreak != nullptr && *MainBreak) hide();
}

void TWWPD_T_Solutions::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // Evaluated only when the window is shown; minimising the program later does not change the
  // opacity until the next show. 180 of 255 is about 71 percent.
  setWindowOpacity(pendrel::Program().ProgramMinimized ? kBackgroundOpacity : 1.0);
}

void TWWPD_T_Solutions::closeEvent(QCloseEvent* event) {
  // The run owns the window and frees it at its end: closing only hides it
  // and stops the run.
  BitBtn1Click();
  ServeSolutionQueue(1);
  event->ignore();
  hide();
}
