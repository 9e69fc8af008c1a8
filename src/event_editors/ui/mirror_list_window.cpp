/*
 * Shows the pictures of one program-wide list, one at a time, and lets the user delete one or all.
 * The combo box index is also the index into that list, so each change made here ends in
 * FillFromList, which rebuilds the box and shows the last item. The picture is painted through an
 * event filter on a plain widget.
 */
#include "event_editors/ui/mirror_list_window.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/text_codec_qt.h"
#include "shell/ui/window_registry.h"

using pendrel::platform::ToQt;

namespace pendrel {

// The list is made at the first call and shared by reference, so it outlives any window. An item
// added while the window is open appears only when FillFromList next runs.
std::vector<TMirrorItem>& MirrorList() {
  static std::vector<TMirrorItem> list;
  return list;
}

}  // namespace pendrel

RUR_Mirror::RUR_Mirror(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setWindowTitle("Mirror List");
  resize(400, 320);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  Button1 = new QPushButton("Del", this);
  Button1->setObjectName("Button1");
  Button2 = new QPushButton("Clear", this);
  Button2->setObjectName("Button2");
  top->addWidget(ComboBox1, 1);
  top->addWidget(Button1);
  top->addWidget(Button2);
  layout->addLayout(top);
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName("ScrollBox1");
  PaintBox1 = new QWidget;
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->installEventFilter(this);
  ScrollBox1->setWidget(PaintBox1);
  layout->addWidget(ScrollBox1, 1);

  // This signal comes only from a choice by the user, not from setCurrentIndex, so FillFromList
  // has to call ShowChosen itself.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ShowChosen(); });
  connect(Button1, &QPushButton::clicked, this, [this] { DelClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { ClearClick(); });
}

void RUR_Mirror::showEvent(QShowEvent* event) {
  FillFromList();
  TQoraFontForm::showEvent(event);
}

void RUR_Mirror::FillFromList() {
  const auto& list = pendrel::MirrorList();
  ComboBox1->clear();
  for (const pendrel::TMirrorItem& item : list) ComboBox1->addItem(ToQt(item.Name));
  // An empty list gives -1, which means no choice; the range checks elsewhere rely on it.
  ComboBox1->setCurrentIndex(static_cast<int>(list.size()) - 1);
  ComboBox1->setVisible(!list.empty());
  ShowChosen();
}

void RUR_Mirror::ShowChosen() {
  const auto& list = pendrel::MirrorList();
  const int chosen = ComboBox1->currentIndex();
  if (chosen >= 0 && chosen < static_cast<int>(list.size())) {
    const QImage& picture = list[static_cast<std::size_t>(chosen)].Picture;
    PaintBox1->resize(picture.width(), picture.height());
  }
  // Needed even with nothing chosen, so that a deleted picture disappears.
  PaintBox1->update();
}

void RUR_Mirror::DelClick() {
  auto& list = pendrel::MirrorList();
  const int chosen = ComboBox1->currentIndex();
  if (chosen < 0 || chosen >= static_cast<int>(list.size())) return;
  list.erase(list.begin() + chosen);
  FillFromList();
}

void RUR_Mirror::ClearClick() {
  pendrel::MirrorList().clear();
  FillFromList();
}

bool RUR_Mirror::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PaintBox1 && event->type() == QEvent::Paint) {
    const auto& list = pendrel::MirrorList();
    const int chosen = ComboBox1->currentIndex();
    // Checked again at each paint, as the list can change after the box was filled.
    if (chosen >= 0 && chosen < static_cast<int>(list.size())) {
      QPainter painter(PaintBox1);
      painter.drawImage(0, 0, list[static_cast<std::size_t>(chosen)].Picture);
    }
    // Ends the paint event here, so the widget's own handler does not run.
    return true;
  }
  return TQoraFontForm::eventFilter(watched, event);
}

namespace pendrel {

void RegisterMirrorListWindow() {
  RegisterWindowClass("RUR_Mirror",
                      [](QWidget* parent) -> QWidget* { return new RUR_Mirror(parent); });
}

}  // namespace pendrel
