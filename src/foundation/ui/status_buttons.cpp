/*
 * Builds two strips of small controls on top of a flat push button that goes on clicking while the
 * mouse holds it. In the status strip a press on a cell first moves the focus mark and the
 * keyboard focus, then the click stores the status and recolours the captions. The switch strip
 * keeps its answers in its check boxes and passes button clicks on to callbacks set by the owner.
 * Both strips place their children by fixed arithmetic, from SetBounds as well as from resize
 * events, and both settle the keyboard focus through MoveFocusAfterPress. Text in the glyph font
 * is drawn from the stored caption bytes, other text from the decoded string.
 */
#include "foundation/ui/status_buttons.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <initializer_list>

#include "platform/canvas.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"

using pendrel::platform::ToQColor;
using pendrel::platform::ToQt;

namespace {

// A size of 0 leaves the font at Qt's default size; callers that pass 0 either accept that or
// shrink the result with FittedFont.
QFont MakeFont(const char* family, int point_size, bool bold = false) {
  QFont font(family);
  if (point_size > 0) font.setPointSize(point_size);
  font.setBold(bold);
  return font;
}

// `font`, made smaller a pixel at a time (down to 6 pixels) until every text
// fits `width` and its line fits `height`.
QFont FittedFont(QFont font, std::initializer_list<QString> texts, int width, int height) {
  constexpr int kSmallest = 6;
  // QFontInfo gives the pixel size really in use; a font set in points would itself report -1
  // here.
  int pixels = QFontInfo(font).pixelSize();
  const auto fits = [&] {
    const QFontMetrics metrics(font);
    // The line height does not depend on the texts, so it is tested once before their widths.
    if (metrics.height() > height) return false;
    for (const QString& text : texts)
      if (metrics.horizontalAdvance(text) > width) return false;
    return true;
  };
  while (pixels > kSmallest && !fits()) font.setPixelSize(--pixels);
  // A font that fits at once comes back untouched, still sized in points if it was. At 6 pixels
  // the loop ends even if a text is still too wide, so fitting is not guaranteed for very narrow
  // cells.
  return font;
}

// Draws a one-line caption centred in `r`, through the glyph layer when the
// font is the glyph font.
void DrawCaption(QPainter& p, const QFont& font, const QRect& r, const std::string& caption,
                 Qt::Alignment align) {
  p.setFont(font);
  // The glyph layer takes the stored bytes and a position instead of a rectangle, so the alignment
  // has to be worked out here.
  if (pendrel::platform::IsGlyphFontName(font.family().toStdString())) {
    const QSizeF size = pendrel::platform::GlyphTextSize(font, caption);
    // Left alignment starts at the edge; anything else is centred. A 20 pixel caption in a 32
    // pixel button starts 6 pixels in, and one wider than the rectangle starts to the left of it.
    const qreal x = (align & Qt::AlignLeft) ? r.left() : r.left() + (r.width() - size.width()) / 2;
    pendrel::platform::DrawGlyphText(
        p, font, QPointF(x, r.top() + (r.height() - size.height()) / 2), caption);
  } else {
    p.drawText(r, static_cast<int>(align | Qt::AlignVCenter | Qt::TextSingleLine), ToQt(caption));
  }
}

// The focus moves to the owner's focus control when it can take the focus
// and lacks it, else to the container itself when it is a tab stop.
void MoveFocusAfterPress(QWidget& container, QWidget* focus_control) {
  // isHidden() looks only at the widget's own flag, so a control inside a parent that is not shown
  // yet still counts as able to take the focus.
  auto can_focus = [](const QWidget* w) {
    return w->isEnabled() && !w->isHidden() && w->focusPolicy() != Qt::NoFocus;
  };
  // Once a focus control is set the container never takes the focus itself, even when that control
  // is disabled or hidden.
  if (focus_control) {
    // The window's own focus widget is compared, which holds also while the window is inactive.
    // Skipping the call when it already matches avoids needless focus events.
    if (can_focus(focus_control) && focus_control->window()->focusWidget() != focus_control)
      focus_control->setFocus(Qt::MouseFocusReason);
    return;
  }
  // The status strip passes this test through its StrongFocus policy. The switch strip sets no
  // policy, so with no focus control a press there moves nothing.
  if ((container.focusPolicy() & Qt::TabFocus) && can_focus(&container))
    container.setFocus(Qt::MouseFocusReason);
}

}  // namespace

TTimerSpeedButton::TTimerSpeedButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);  // speed buttons take no focus
}

// The caption is kept twice: the bytes are what paintEvent draws, while the decoded copy serves
// the base class as the button's text.
void TTimerSpeedButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  setText(ToQt(caption));
  update();
}

void TTimerSpeedButton::SetFontColor(std::uint32_t color) {
  font_color_ = color;
  update();
}

// Fixed whatever the caption; the strips set the geometry of their buttons directly and do not ask
// for it.
QSize TTimerSpeedButton::sizeHint() const {
  return QSize(23, 22);
}

// The base class goes first because it sets the down state and emits pressed(), so an owner's
// press handler has already run before the timer is armed.
void TTimerSpeedButton::mousePressEvent(QMouseEvent* event) {
  QAbstractButton::mousePressEvent(event);
  if (event->button() != Qt::LeftButton || !isDown()) return;
  captured_ = true;
  if (!AllowTimer) return;
  // One timer serves all later presses and, being a child of the button, is deleted with it.
  if (!RepeatTimer) {
    RepeatTimer = new pendrel::platform::TTimer(this);
    RepeatTimer->OnTimer = [this] { Repeat(); };
  }
  // Off, new interval, on: an earlier hold may have left the interval at 100 ms, and each hold has
  // to begin with the full 400 ms wait.
  RepeatTimer->SetEnabled(false);
  RepeatTimer->SetInterval(kFirstRepeatMs);
  RepeatTimer->SetEnabled(true);
}

// Shortens the wait after the first tick and emits the click without letting the button up, so
// isDown() stays true for the next tick. A hold of about 650 ms clicks near 400, 500 and 600 ms,
// and the release adds a fourth.
void TTimerSpeedButton::Repeat() {
  RepeatTimer->SetInterval(kRepeatMs);
  // Dragged off the button, it is no longer down and stops repeating until
  // the pointer comes back.
  if (isDown() && captured_) emit clicked(false);
}

void TTimerSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
  // Cleared before the base class emits the final click, so that a tick arriving while a click
  // handler runs its own event loop sends no further click.
  if (event->button() == Qt::LeftButton) captured_ = false;
  QAbstractButton::mouseReleaseEvent(event);
  if (RepeatTimer) RepeatTimer->SetEnabled(false);
}

void TTimerSpeedButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, palette().button());
  // Only the pressed state has edges: dark at the top and left and light at the bottom and right,
  // which makes the button look sunken.
  if (isDown()) {
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
  }
  QRect text_rect = r;
  // The caption, and below it the focus rectangle, move one pixel right and down along with the
  // pressed look.
  if (isDown()) text_rect.translate(1, 1);
  p.setPen(ToQColor(font_color_));
  DrawCaption(p, font(), text_rect, caption_, Qt::AlignHCenter);
  if (FocusRect) {
    QRect focus = r.adjusted(3, 3, -3, -3);
    if (isDown()) focus.translate(1, 1);
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A one pixel pen draws a rectangle one pixel larger than its size each way. On a 40 by 20
    // button the inset leaves 34 by 14, so 33 by 13 is drawn to cover just that.
    p.drawRect(focus.adjusted(0, 0, -1, -1));
  }
}

TGlyphCheckBox::TGlyphCheckBox(QWidget* parent) : QCheckBox(parent) {}

// The bytes are for the glyph drawing in paintEvent; the decoded text is what the style uses when
// the font is an ordinary one.
void TGlyphCheckBox::SetCaption(const std::string& caption) {
  caption_ = caption;
  setText(ToQt(caption));
}

void TGlyphCheckBox::paintEvent(QPaintEvent* event) {
  if (!pendrel::platform::IsGlyphFontName(font().family().toStdString())) {
    QCheckBox::paintEvent(event);
    return;
  }
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // With no text the style draws only the check mark's box; otherwise the decoded letters would
  // appear underneath the glyphs.
  option.text.clear();
  p.drawControl(QStyle::CE_CheckBox, option);
  // The text is put back before the style is asked for the contents rectangle, so that the answer
  // is for the box as it really is.
  option.text = text();
  const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
  p.setPen(palette().color(QPalette::WindowText));
  DrawCaption(p, font(), contents, caption_, Qt::AlignLeft);
}

// ---- TObjStatusButton -----------------------------------------------------

TObjStatusButton::TObjStatusButton(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  // The cells take no focus themselves, so the strip is the tab stop and handles the keys for
  // them.
  setFocusPolicy(Qt::StrongFocus);
  setMinimumWidth(kMinWidth);
  // pressed() moves the focus mark and clicked() stores the status. While a cell is held its
  // repeated clicks store the same status again, so repeating changes nothing.
  auto make_cell = [this](const char* name, std::uint8_t status) {
    auto* cell = new TTimerSpeedButton(this);
    cell->setObjectName(name);
    cell->AllowTimer = true;
    connect(cell, &QAbstractButton::pressed, this, [this, cell] { CellPressed(cell); });
    connect(cell, &QAbstractButton::clicked, this, [this, status] { SetStatus(status); });
    return cell;
  };
  // These numbers must agree with the choice of the marked cell in UpdateCaptions.
  Cell1 = make_cell("Cell1", 1);
  Cell2 = make_cell("Cell2", 9);
  Cell3 = make_cell("Cell3", 0);
  Label = new QLabel(this);
  Label->setObjectName("Label");
  StarButton = new TTimerSpeedButton(this);
  StarButton->setObjectName("StarButton");
  StarButton->AllowTimer = true;
  StarButton->SetCaption("*");
  // The star sets the captions, colours and fonts again but leaves the status alone. Its press is
  // not connected, so it does not move the focus mark either.
  connect(StarButton, &QAbstractButton::clicked, this, [this] { UpdateCaptions(); });
  // Must be set before any key or focus event, since their handlers use it without a null test.
  FocusedCell = Cell1;
  // Needs the cells and the label to exist. It fits the fonts to sizes that are not final yet;
  // LayOut below fits them again.
  UpdateCaptions();
  resize(kMinWidth, 16);
  LayOut();
}

// Emits no signal, so an owner reads the result through Status(). A value that belongs to no cell
// is stored all the same.
void TObjStatusButton::SetStatus(std::uint8_t status) {
  status_ = status;
  UpdateCaptions();
}

void TObjStatusButton::SetCaption(const std::string& caption) {
  caption_ = caption.substr(0, kMaxCaption);
  UpdateCaptions();
}

void TObjStatusButton::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, std::max(width, kMinWidth), height);
  LayOut();  // a hidden control gets its resize event only when shown
}

void TObjStatusButton::UpdateCaptions() {
  const std::pair<TTimerSpeedButton*, const char*> cells[] = {
      {Cell1, "Use"}, {Cell2, "No Asp"}, {Cell3, "No Use"}};
  // Every cell is turned black first, which removes the old mark. Going from status 1 to 9, Cell1
  // loses its red here and Cell2 gets it below.
  for (const auto& [cell, caption] : cells) {
    cell->SetCaption(caption);
    cell->SetFontColor(pendrel::platform::clBlack);
  }
  Label->setText(ToQt(caption_));
  // Has to follow the label's new text, because its width decides the label's font.
  FitFonts();
  TTimerSpeedButton* marked = status_ == 1   ? Cell1
                              : status_ == 9 ? Cell2
                              : status_ == 0 ? Cell3
                                             : nullptr;
  if (marked) marked->SetFontColor(pendrel::platform::clRed);
}

void TObjStatusButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void TObjStatusButton::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // FitFonts sets fonts on the children only, so it does not bring another font change back to
  // this widget.
  if (event->type() == QEvent::FontChange) FitFonts();
}

void TObjStatusButton::FitFonts() {
  // A fault of the layout, not of the user: a cell narrower than its word
  // or a name wider than the label would run into its neighbour.
  const int c = Cell1->width(), h = std::max(height(), 1);
  // Shrinking starts afresh from the full-size font each time, so the text grows back when the
  // strip is widened. Cell1 stands for all three because LayOut gives them one width; the 2 pixels
  // leave a margin.
  const QFont cells = FittedFont(MakeFont("Arial", 0), {"Use", "No Asp", "No Use"}, c - 2, h);
  for (TTimerSpeedButton* cell : {Cell1, Cell2, Cell3}) cell->setFont(cells);
  // Names keep trailing blanks to their table's width; those take no room.
  Label->setFont(FittedFont(font(), {Label->text().trimmed()}, Label->width(), h));
}

// At the minimum width of 210 with a 69 pixel label, each cell gets (210 - 69 - 38 - 3) / 3 = 33
// pixels. The cells then start at 107, 141 and 175, one pixel apart, and end at 208. A changed
// LabelWidth takes effect the next time this runs.
void TObjStatusButton::LayOut() {
  const int w = std::max(width(), kMinWidth);
  const int h = height();
  const int c = (w - LabelWidth - kStarWidth - 3) / 3;
  StarButton->setGeometry(0, 0, kStarWidth - 1, h);
  QFont star(pendrel::platform::kGlyphFontName);
  // The star follows the strip's height; the lower bound is there because Qt rejects a pixel size
  // of 0 or less.
  star.setPixelSize(std::max(1, h - 1));
  StarButton->setFont(star);
  Label->setGeometry(kStarWidth, 0, LabelWidth - 2, h);
  const int x = kStarWidth + LabelWidth;
  Cell1->setGeometry(x, 0, c, h);
  Cell2->setGeometry(x + c + 1, 0, c, h);
  Cell3->setGeometry(x + 2 * c + 2, 0, c, h);
  // Last, because it reads the widths just given to the cells and the label.
  FitFonts();
}

// Moves the mark; the dotted rectangle goes along only while the strip itself holds the focus, and
// otherwise waits for focusInEvent.
void TObjStatusButton::SetFocusedCell(TTimerSpeedButton* cell) {
  if (FocusedCell == cell) return;
  const bool focused = hasFocus();
  FocusedCell->FocusRect = false;
  FocusedCell->update();
  FocusedCell = cell;
  FocusedCell->FocusRect = focused;
  FocusedCell->update();
}

void TObjStatusButton::CellPressed(TTimerSpeedButton* cell) {
  // The mark moves before the focus does, so that focusInEvent puts the rectangle on the newly
  // pressed cell and not on the old one.
  SetFocusedCell(cell);
  MoveFocusAfterPress(*this, FocusControl);
}

// click() also emits pressed(), so a key passes through CellPressed just as the mouse does and may
// hand the focus to FocusControl. Up and Down do not step from cell to cell: Up always chooses
// Cell1 (status 1) and Down Cell2 (status 9).
void TObjStatusButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
      FocusedCell->click();
      break;
    case Qt::Key_Up:
      SetFocusedCell(Cell1);
      Cell1->click();
      break;
    case Qt::Key_Down:
      SetFocusedCell(Cell2);
      Cell2->click();
      break;
    default:
      QWidget::keyPressEvent(event);
      // Returns without accepting, which lets keys not used here travel on to the parent.
      return;
  }
  event->accept();
}

void TObjStatusButton::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FocusedCell->FocusRect = true;
  FocusedCell->update();
}

void TObjStatusButton::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  FocusedCell->FocusRect = false;
  FocusedCell->update();
}

// ---- TRaswStatus ----------------------------------------------------------

namespace {

// Order of the eight check boxes along the strip.
constexpr int kBoxCount = 8;

}  // namespace

TRaswStatus::TRaswStatus(QWidget* parent) : QWidget(parent) {
  using pendrel::platform::kGlyphFontName;
  setAutoFillBackground(true);
  setMinimumWidth(kScanWidth);

  ScanBox = new QCheckBox(this);
  ScanBox->setObjectName("ScanBox");

  auto make_button = [this](const char* name, const std::string& caption, const QFont& font,
                            std::uint32_t color, const char* hint) {
    auto* b = new TTimerSpeedButton(this);
    b->setObjectName(name);
    b->AllowTimer = true;
    b->setFont(font);
    b->SetCaption(caption);
    b->SetFontColor(color);
    b->setToolTip(hint);
    // The button handles its own mouse press, so the strip would not hear of it without this
    // filter.
    b->installEventFilter(this);
    return b;
  };
  ObjButton = make_button("ObjButton", "[_...", QFont(kGlyphFontName), pendrel::platform::clRed,
                          "Technique Objects");
  AspButton = make_button("AspButton", "\xC9\xCF...", QFont(kGlyphFontName),
                          pendrel::platform::clBlue, "Technique Aspects");
  OrbButton = make_button("OrbButton", "Orb", MakeFont("Arial", 0, true),
                          pendrel::platform::clBlack, "Orb");
  // The callback is looked up at each click, so it can be set or replaced after construction, and
  // an empty one is skipped. These buttons repeat, so a held one calls it again and again.
  connect(ObjButton, &QAbstractButton::clicked, this, [this] {
    if (OnObjClick) OnObjClick(this);
  });
  connect(AspButton, &QAbstractButton::clicked, this, [this] {
    if (OnAspClick) OnAspClick(this);
  });
  connect(OrbButton, &QAbstractButton::clicked, this, [this] {
    if (OnOrbClick) OnOrbClick(this);
  });

  // A null font keeps the one inherited from the strip, and a null hint leaves the box without a
  // tooltip.
  auto make_box = [this](const char* name, const std::string& caption, const QFont* font,
                         const char* hint) {
    auto* b = new TGlyphCheckBox(this);
    b->setObjectName(name);
    if (font) b->setFont(*font);
    b->SetCaption(caption);
    if (hint) b->setToolTip(hint);
    b->installEventFilter(this);
    return b;
  };
  const QFont star = MakeFont("Arial", 8);
  const QFont sign = MakeFont("Arial", 9);
  const QFont glyph11 = MakeFont(kGlyphFontName, 11);
  const QFont glyph14 = MakeFont(kGlyphFontName, 14);
  RadixBox = make_box("RadixBox", "p/n", nullptr, "Use Natal-Technique Aspects");
  PromisBox = make_box("PromisBox", "p/p", nullptr, "Use Technique-Technique Aspects");
  StarBox = make_box("StarBox", "Star", &star, nullptr);
  SignBox = make_box("SignBox", "Sign", &sign, nullptr);
  HouseBox = make_box("HouseBox", "\xF7\x84..", &glyph11, nullptr);
  DirectionBox = make_box("DirectionBox", "#", &glyph14, nullptr);
  IngressDegBox = make_box("IngressDegBox", "\xF7\xB0..", &glyph11, nullptr);
  IngressLunarBox = make_box("IngressLunarBox", "\xF7L..", &glyph11, nullptr);
  // This box is not built by make_box, so its filter is installed separately.
  ScanBox->installEventFilter(this);

  FocusedControl = RadixBox;
  resize(620, 20);
  LayOut();
}

// The check boxes are the only store for these switches, so a user's click and a setter have the
// same effect, and a box hidden by Configure still reports its state.
bool TRaswStatus::UseScanning() const {
  return ScanBox->isChecked();
}
void TRaswStatus::SetUseScanning(bool on) {
  ScanBox->setChecked(on);
}
bool TRaswStatus::UsePromisRadix() const {
  return RadixBox->isChecked();
}
void TRaswStatus::SetUsePromisRadix(bool on) {
  RadixBox->setChecked(on);
}
bool TRaswStatus::UsePromisPromis() const {
  return PromisBox->isChecked();
}
void TRaswStatus::SetUsePromisPromis(bool on) {
  PromisBox->setChecked(on);
}
bool TRaswStatus::UsePromisStar() const {
  return StarBox->isChecked();
}
void TRaswStatus::SetUsePromisStar(bool on) {
  StarBox->setChecked(on);
}
bool TRaswStatus::UsePromisInSign() const {
  return SignBox->isChecked();
}
void TRaswStatus::SetUsePromisInSign(bool on) {
  SignBox->setChecked(on);
}
bool TRaswStatus::UsePromisInHouse() const {
  return HouseBox->isChecked();
}
void TRaswStatus::SetUsePromisInHouse(bool on) {
  HouseBox->setChecked(on);
}
bool TRaswStatus::UsePromisChangeDirection() const {
  return DirectionBox->isChecked();
}
void TRaswStatus::SetUsePromisChangeDirection(bool on) {
  DirectionBox->setChecked(on);
}
bool TRaswStatus::UsePromisIngressDeg() const {
  return IngressDegBox->isChecked();
}
void TRaswStatus::SetUsePromisIngressDeg(bool on) {
  IngressDegBox->setChecked(on);
}
bool TRaswStatus::UsePromisIngressLunar() const {
  return IngressLunarBox->isChecked();
}
void TRaswStatus::SetUsePromisIngressLunar(bool on) {
  IngressLunarBox->setChecked(on);
}
bool TRaswStatus::EnabledRadixPromissor() const {
  return RadixBox->isEnabled();
}
// Disabling leaves the check mark as it was, so UsePromisRadix() can still be true for a disabled
// box.
void TRaswStatus::SetEnabledRadixPromissor(bool on) {
  RadixBox->setEnabled(on);
}

void TRaswStatus::SetCaption(const std::string& caption) {
  caption_ = caption.substr(0, kMaxCaption);
  ScanBox->setText(ToQt(caption_));
}

void TRaswStatus::Configure(const std::string& caption, std::uint8_t owner_index, bool obj_button,
                            bool asp_button, bool promis, bool star, bool sign, bool house,
                            bool direction, bool ingress_deg, bool ingress_lunar, bool radix) {
  SetCaption(caption);
  // Visibility does not change positions: LayOut keeps a fixed slot for each control, and a hidden
  // one leaves a gap.
  ObjButton->setVisible(obj_button);
  AspButton->setVisible(asp_button);
  PromisBox->setVisible(promis);
  StarBox->setVisible(star);
  SignBox->setVisible(sign);
  HouseBox->setVisible(house);
  DirectionBox->setVisible(direction);
  IngressDegBox->setVisible(ingress_deg);
  IngressLunarBox->setVisible(ingress_lunar);
  RadixBox->setVisible(radix);
  OwnerIndex = owner_index;
}

void TRaswStatus::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, std::max(width, kScanWidth), height);
  LayOut();
}

void TRaswStatus::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// The buttons start at 291, 324 and 357. The boxes follow from 398 in steps of 46, so the eighth
// starts at 720 and the strip must be 765 wide to show them all. The minimum width covers only the
// scanning box.
void TRaswStatus::LayOut() {
  const int h = height();
  ScanBox->setGeometry(0, 0, kScanWidth, h);
  TTimerSpeedButton* buttons[] = {ObjButton, AspButton, OrbButton};
  for (int j = 0; j < 3; ++j)
    buttons[j]->setGeometry(kScanWidth + 1 + j * (kButtonWidth + 1), 1, kButtonWidth, h - 2);
  QWidget* boxes[kBoxCount] = {RadixBox, PromisBox,    StarBox,       SignBox,
                               HouseBox, DirectionBox, IngressDegBox, IngressLunarBox};
  for (int k = 0; k < kBoxCount; ++k)
    boxes[k]->setGeometry(kScanWidth + 3 * kButtonWidth + 12 + k * 46, 0, 45, h);
}

bool TRaswStatus::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (auto* child = qobject_cast<QWidget*>(watched)) {
      // Buttons refuse the focus, so pressing one keeps the last check box as FocusedControl.
      if (child->focusPolicy() != Qt::NoFocus) FocusedControl = child;
      MoveFocusAfterPress(*this, FocusControl);
    }
  }
  // The press is only observed: the base class returns false, and the child still receives the
  // event.
  return QWidget::eventFilter(watched, event);
}
