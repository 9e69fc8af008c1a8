/*
 * Shows the names of a list of occurrences that this window reads but does not own. A refill
 * starts either from a show event, through FormShow, or from the notification that UserMessage
 * accepts, and both end in RefreshList. RegisterInformationWindow ties the window to the main
 * window: its factory hands over the occurrence list, and its hook lets the main window empty the
 * list box.
 */
#include "event_stats/ui/information_window.h"

#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "events/models/formula_models.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/window_sizes.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/window_registry.h"

using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

namespace {

constexpr int kClientWidth = 368;
constexpr int kClientHeight = 161;
constexpr int kItemHeight = 16;

}  // namespace

RUR_S3::RUR_S3(QWidget* parent) : TForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("RUR_S3");
  setWindowTitle("Information Window");
  resize(kClientWidth, kClientHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  Label1 = new QLabel("Zezud Uvovuv", this);
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignCenter);
  column->addWidget(Label1);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setUniformItemSizes(true);
  ListBox1->setStyleSheet(QString("QListWidget::item { height: %1px; }").arg(kItemHeight));
  column->addWidget(ListBox1, 1);
}

void RUR_S3::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // Spontaneous show events come from the window system, as when a minimised window is restored,
  // and must not move the window back to the centre.
  if (!event->spontaneous()) FormShow();
}

void RUR_S3::FormShow() {
  setWindowTitle(ToQt(Cp1251(u8"Информационное Окно")));
  Label1->setText(ToQt(Cp1251(u8"Логическая модель")));
  pendrel::CentreOnScreen(*this);
  RefreshList();
}

void RUR_S3::RefreshList() {
  // A notification that reaches a hidden window can be dropped, because the next show refills the
  // list through FormShow.
  if (!isVisible()) return;
  // Clearing comes before the null test, so a window without a list shows no old names.
  ListBox1->clear();
  if (Events == nullptr) return;
  std::vector<std::string> names;
  Events->FillNames(names, true);
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(names.size()));
  for (const std::string& name : names) lines << ToQt(name);
  ListBox1->addItems(lines);
}

void RUR_S3::ClearList() {
  ListBox1->clear();
}

bool RUR_S3::UserMessage(int message, std::intptr_t, std::intptr_t) {
  if (message != pendrel::kZezudUvovuvInfoMessage) return false;
  RefreshList();
  return true;
}

namespace pendrel {

void RegisterInformationWindow() {
  RegisterWindowClass("RUR_S3", [](QWidget* parent) {
    auto* window = new RUR_S3(parent);
    // With another kind of parent the cast gives null and Events stays null, which RefreshList
    // accepts.
    if (auto* main = qobject_cast<TForm1*>(parent)) window->Events = &main->SingleEvents();
    return window;
  });
  MainWindowHooks().ClearZezudUvovuvInformation = [] {
    // The window is looked up at each call, so the hook holds no pointer that could dangle.
    if (auto* info = qobject_cast<RUR_S3*>(StartupWindow(kInformationWindowForm)))
      info->ClearList();
  };
}

}  // namespace pendrel
