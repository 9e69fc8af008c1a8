/*
 * Creates, wires and retires the model windows and their service panels. CreateModelWindow picks a
 * line colour, makes the window, hands it the links, has it build its panel, shows it and then
 * broadcasts a layout and a repaint request. From then on the panel's buttons and the window's end
 * send the same codes, and LayoutServePanels restacks the panels that remain. Tag and Closing
 * carry the state between these steps: Tag 1000 takes a window out of the layout, and a nonzero
 * Closing silences its broadcasts.
 */
#include "shell/ui/model_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "platform/forms.h"
#include "platform/shape.h"

using pendrel::BroadcastToForms;
using pendrel::platform::TColor;

namespace {

constexpr int kPanelWidth = 133;
constexpr int kPanelHeight = 40;
constexpr int kButtonTop = 17;
constexpr int kButtonHeight = 22;

void Broadcast(int code) {
  BroadcastToForms(kModelWindowMessage, static_cast<std::uint16_t>(code), 0);
}

}  // namespace

// ---- service panels

QToolButton* TServePanel::MakeButton(QWidget* parent, const char* name, const char* hint, int x,
                                     int width, bool toggles) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setGeometry(x, kButtonTop, width, kButtonHeight);
  button->setAutoRaise(true);
  // A toggle of no group: pressing one never lets another panel's go up.
  button->setCheckable(toggles);
  button->setAutoExclusive(false);
  return button;
}

// The children sit at fixed places and are clipped at the panel's edge: a check box at 82 with
// width 100 shows only 133 - 82 = 51 pixels.
TServePanel::TServePanel(QWidget* parent, const Layout& layout) : QFrame(parent) {
  resize(kPanelWidth, kPanelHeight);
  NameLabel = new QLabel("YES", this);
  NameLabel->setObjectName("NameLabel");
  NameLabel->setGeometry(0, 0, kPanelWidth, 16);
  NameLabel->setAutoFillBackground(true);
  NameLabel->setFont(QFont("Arial", 8));
  move(1, y());

  ColorShape = new TShape(this);
  ColorShape->setObjectName("ColorShape");
  ColorShape->SetShapeKind(TShape::Kind::RoundSquare);
  ColorShape->setGeometry(layout.mark_x, layout.mark_y, layout.mark_size, layout.mark_size);
  LampShape = new TShape(this);
  LampShape->setObjectName("LampShape");
  LampShape->SetShapeKind(TShape::Kind::Circle);
  LampShape->SetPenColor(pendrel::platform::clYellow);
  LampShape->SetBrushColor(pendrel::platform::clWhite);
  LampShape->setGeometry(layout.lamp_x, layout.lamp_y, layout.lamp_size, layout.lamp_size);

  ShowWindowButton = MakeButton(this, "ShowWindowButton", "Show Window", layout.show_x,
                                layout.button_width, false);
  SeparatePanelButton = MakeButton(this, "SeparatePanelButton", "Separate Panel", layout.separate_x,
                                   layout.button_width, true);
  CheckBoxVisible = new QCheckBox("<", this);
  CheckBoxVisible->setObjectName("CheckBoxVisible");
  CheckBoxVisible->setGeometry(layout.check_x, kButtonTop, layout.check_width, kButtonHeight);
  CheckBoxVisible->setChecked(true);
  // Comes last because SetColor writes to both NameLabel and ColorShape, which must exist by then.
  SetColor(pendrel::platform::clRed);
}

// TColor keeps red in the lowest byte, so 0x0000FF is red; the palette needs it converted to a
// QColor, while the shape takes it as it is.
void TServePanel::SetColor(TColor color) {
  Color = color;
  QPalette palette = NameLabel->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, pendrel::platform::ToQColor(color));
  NameLabel->setPalette(palette);
  ColorShape->SetBrushColor(color);
}

TEEServePanel::TEEServePanel(QWidget* parent)
    : TServePanel(parent, {.mark_x = 1,
                           .mark_y = 21,
                           .mark_size = 15,
                           .lamp_x = 17,
                           .lamp_y = 23,
                           .lamp_size = 10,
                           .button_width = 27,
                           .show_x = 27,
                           .separate_x = 54,
                           .check_x = 82,
                           .check_width = 100}) {
  setObjectName("EEServePanel");
}

// The buttons stand edge to edge: 21 + 22 = 43, 43 + 22 = 65, 65 + 18 = 83, 83 + 18 = 101, and the
// check box starts at 102.
TNNServePanel::TNNServePanel(QWidget* parent)
    : TServePanel(parent, {.mark_x = 1,
                           .mark_y = 21,
                           .mark_size = 12,
                           .lamp_x = 14,
                           .lamp_y = 23,
                           .lamp_size = 7,
                           .button_width = 22,
                           .show_x = 21,
                           .separate_x = 43,
                           .check_x = 102,
                           .check_width = 50}) {
  setObjectName("NNServePanel");
  ShowTargetButton =
      MakeButton(this, "ShowTargetButton", "Show Target (Price Events)", 65, 18, true);
  InverseLineButton =
      MakeButton(this, "InverseLineButton", "Inverse Projection Line", 83, 18, true);
  CheckBoxVisible->setFont(QFont("Arial", 8));
}

// ---- the model window

TPredictorForm::TPredictorForm(QWidget* parent) : TQoraFontForm(parent) {}

TPredictorForm::~TPredictorForm() {
  // Set before the broadcasts, so that a layout they set off skips this window, which still exists
  // while they run.
  Tag = kModelWindowClosingTag;
  // The panel may already be gone, after closeEvent or together with its host; the QPointer is
  // then null and the delete does nothing.
  delete panel_.data();
  if (Closing == 0) {
    Broadcast(kLayoutPanelsCode);
    Broadcast(kRepaintCode);
    if (MouseOwnerWindow() == this) Broadcast(kMouseBackCode);
  }
  if (links_.ChartPaintBox) links_.ChartPaintBox->update();
}

// Without a panel the answer is false, so a closed window's projection counts as hidden as soon as
// closeEvent has deleted the panel, before the window itself is freed.
bool TPredictorForm::ProjectionVisible() const {
  return panel_ && panel_->CheckBoxVisible->isChecked();
}

bool TPredictorForm::SeparatePanel() const {
  return panel_ && panel_->SeparatePanelButton->isChecked();
}

// May be called before a panel exists; the colour is then only stored and passed to the window's
// own swatch.
void TPredictorForm::SetLineColor(TColor color) {
  line_color_ = color;
  if (panel_) panel_->SetColor(color);
  ShowLineColor(color);
}

void TPredictorForm::CreateServePanel() {
  AttachServePanel(new TEEServePanel(links_.PanelHost));
}

// The links and the window title must be set before this call: the glyphs and the caption are
// copied here once, and a later change of the title does not reach the label by this code.
void TPredictorForm::AttachServePanel(TServePanel* panel) {
  panel_ = panel;
  // Without a host the panel would become a window of its own.
  panel->setVisible(links_.PanelHost != nullptr);
  panel->OwnerWindow = this;
  panel->NameLabel->setText(windowTitle());
  panel->ShowWindowButton->setIcon(links_.Glyphs[0]);
  panel->SeparatePanelButton->setIcon(links_.Glyphs[1]);
  // A plain show() would leave a minimised window minimised, hence showNormal() in that case.
  connect(panel->ShowWindowButton, &QToolButton::clicked, this, [this] {
    if (isMinimized())
      showNormal();
    else
      show();
    raise();
  });
  // Tied to clicked rather than toggled, so setting a button or the check box from code with
  // setChecked sends no repaint.
  const auto repaint = [this] {
    if (Closing == 0) Broadcast(kRepaintCode);
  };
  connect(panel->SeparatePanelButton, &QToolButton::clicked, this, repaint);
  connect(panel->CheckBoxVisible, &QCheckBox::clicked, this, repaint);
}

// True means the message was dealt with, and that includes a window that stays open because of its
// keep-open mark. Other codes give false, so an override can handle its own codes and leave 101 to
// this one.
bool TPredictorForm::ModelWindowMessage(std::intptr_t code, std::intptr_t) {
  if (code != kCloseAllCode) return false;
  if (DescendantState != 0) return true;
  Tag = kModelWindowClosingTag;
  // The mouse is handed back now, not only in the destructor, because the release is deferred and
  // the window lives on until then.
  if (MouseOwnerWindow() == this) Broadcast(kMouseBackCode);
  // Inside its own message handler: freed once the message is done.
  Release();
  return true;
}

bool TPredictorForm::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kModelWindowMessage) return ModelWindowMessage(arg1, arg2);
  // A window that keeps its data passes 1352 on to the base class like any other message.
  if (message == kModelDataInvalidMessage && FreedWhenDataInvalid()) {
    Release();
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

// Closing is set first, so the destructor that follows broadcasts nothing. The panel is deleted
// here for good, which is why a derived window that refuses to close must not pass the event on to
// this method.
void TPredictorForm::closeEvent(QCloseEvent* event) {
  Closing = 1;
  delete panel_.data();
  setAttribute(Qt::WA_DeleteOnClose);
  TQoraFontForm::closeEvent(event);
}

// ---- the shell's routines

QPointer<TPredictorForm>& MouseOwnerWindow() {
  // Returned by reference so that callers can also assign the owner. The QPointer turns null by
  // itself when the owning window is destroyed.
  static QPointer<TPredictorForm> owner;
  return owner;
}

// Counts how often each standard colour is in use. With windows in red, blue and red the counts
// are 2, 1, 0, 0, 0, 0, 0, so the third entry, 0x00A300, is chosen. A colour outside the table,
// such as the initial black, adds to no count.
TColor NextFreeLineColor() {
  std::array<int, StandardLineColors.size()> uses{};
  // Every window still in existence, also one released and not yet freed.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const auto* window = qobject_cast<TPredictorForm*>(widget);
    if (window == nullptr) continue;
    const TColor color = window->LineColor();
    for (std::size_t i = 0; i < StandardLineColors.size(); ++i)
      if (StandardLineColors[i] == color) ++uses[i];
  }
  // The least used, the earliest in the table among equals.
  const auto least = std::min_element(uses.begin(), uses.end());
  return StandardLineColors[static_cast<std::size_t>(least - uses.begin())];
}

// Stacks the panels by their actual heights: two panels of 40 go to 1 and 41, and 81 is returned.
// Windows without a panel leave no gap.
int LayoutServePanels() {
  int top = 1;
  for (const QPointer<TForm>& form : pendrel::platform::LiveWindows()) {
    auto* window = qobject_cast<TPredictorForm*>(form.data());
    if (window == nullptr || window->Tag == kModelWindowClosingTag) continue;
    TServePanel* panel = window->ServePanel();
    if (panel == nullptr) continue;
    panel->move(1, top);
    top += panel->height();
  }
  return top;
}

void ClearKeepOpenMarks() {
  for (const QPointer<TForm>& form : pendrel::platform::LiveWindows())
    if (auto* window = qobject_cast<TPredictorForm*>(form.data())) window->DescendantState = 0;
}

// The result points at the caller's own rectangle, so it must not be given a temporary that ends
// before the pointer is used.
const pendrel::TRect* GridRectIfShown(const pendrel::TRect& rect) {
  return pendrel::Program().DrawTimeGrid ? &rect : nullptr;
}

TPredictorForm* CreateModelWindow(const TModelWindowLinks& links,
                                  const std::function<TPredictorForm*()>& make) {
  // Capturing `make` by reference is enough, since the other overload calls it before returning.
  return CreateModelWindow(links, [&make](const TModelWindowLinks&) { return make(); });
}

TPredictorForm* CreateModelWindow(
    const TModelWindowLinks& links,
    const std::function<TPredictorForm*(const TModelWindowLinks& links)>& make,
    const std::function<void(TPredictorForm& window)>& shown, TLineColorChoice color_choice) {
  // A copy, because the colour is written into it while the caller's links stay unchanged.
  TModelWindowLinks given = links;
  if (color_choice == TLineColorChoice::kBeforeCreation) given.LineColor = NextFreeLineColor();
  TPredictorForm* window = make(given);
  // When nothing was made, no panel is built and nothing is broadcast.
  if (window == nullptr) return nullptr;
  if (color_choice == TLineColorChoice::kAfterCreation) given.LineColor = NextFreeLineColor();
  // The window's own colour goes into the links, so the SetLineColor call below gives the panel
  // that colour too.
  if (color_choice == TLineColorChoice::kNone) given.LineColor = window->LineColor();
  window->Tag = kModelWindowOpenTag;
  if (given.MainWindow) window->setFont(given.MainWindow->font());
  // Must come before CreateServePanel, which reads the panel host and the glyphs from the links;
  // SetLineColor follows it so that the new panel is coloured as well.
  window->SetLinks(given);
  window->CreateServePanel();
  window->SetLineColor(given.LineColor);
  window->show();
  // Runs before the broadcasts, so whatever it changes on the window or its panel is already in
  // place for the first layout and repaint.
  if (shown) shown(*window);
  Broadcast(kLayoutPanelsCode);
  Broadcast(kRepaintCode);
  return window;
}
