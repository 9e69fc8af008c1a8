#include "foundation/ui/base_forms.h"

#include <QComboBox>
#include <QEvent>
#include <QItemDelegate>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QShowEvent>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <array>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "foundation/text/glyph_bitmaps.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/item_pictures.h"
#include "foundation/ui/window_sizes.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::FromQColor;
using pendrel::platform::FromQt;
using pendrel::platform::TColor;

namespace {

// Selected items: red 40, green 161, blue 255.
constexpr TColor kSelectedColour = 16752936;
// Items holding "И" (code 200) show in dark red, items holding "З" (code 199)
// in dark blue.
constexpr TColor kIColour = 183;
constexpr TColor kZColour = 9306112;
constexpr char kFieldSeparator = '\x01';

// Font names are compared exactly, letter case counting.
bool InGlyphFont(const QWidget* w) {
  return w->font().family() == QLatin1String(pendrel::platform::kGlyphFontName);
}

// A list still drawn by the toolkit's own delegate; one with a delegate of
// the window's own (a class derived from the toolkit's, with or without its
// own meta object) draws its items itself and is left alone.
bool DrawnByToolkit(const QAbstractItemDelegate* delegate) {
  if (delegate == nullptr) return true;
  const std::type_info& type = typeid(*delegate);
  if (type == typeid(QStyledItemDelegate) || type == typeid(QItemDelegate)) return true;
  // The combo box's own delegates are private classes of the toolkit.
  const QLatin1String name(delegate->metaObject()->className());
  return name == QLatin1String("QComboBoxDelegate") || name == QLatin1String("QComboMenuDelegate");
}

// Font height in pixels on a 96 dots-per-inch screen.
int FontPixelHeight(const QFont& font) {
  if (font.pixelSize() > 0) return font.pixelSize();
  return static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
}
std::string ItemText(QWidget* control, int index) {
  if (auto* combo = qobject_cast<QComboBox*>(control)) return FromQt(combo->itemText(index));
  if (auto* list = qobject_cast<QListWidget*>(control)) {
    const QListWidgetItem* item = list->item(index);
    if (item == nullptr) return {};
    // An item given glyph codes shows them: its text is their symbols, which
    // the code page cannot hold.
    if (std::string codes = pendrel::platform::GlyphCaption(item); !codes.empty()) return codes;
    return FromQt(item->text());
  }
  return {};
}

// The colour of a list item: by its marker letters, else by the integer in
// its second field, else the list's own.
TColor ItemColour(const std::string& text, TColor list_colour) {
  if (text.find('\xC8') != std::string::npos) return kIColour;
  if (text.find('\xC7') != std::string::npos) return kZColour;
  if (text.find(kFieldSeparator) == std::string::npos) return list_colour;
  std::int32_t v = 0;
  if (pendrel::StrToIntCheck(pendrel::ExtractWord(2, text, pendrel::CharSet{kFieldSeparator}), v))
    return static_cast<TColor>(v);
  return list_colour;
}

// Hands the items of one glyph-font list to the window's item drawing; for a
// combo box also the face that shows the current item.
class GlyphItemDelegate : public QStyledItemDelegate {
 public:
  GlyphItemDelegate(TQoraFontForm* form, QWidget* control, int item_height)
      : QStyledItemDelegate(control), form_(form), control_(control), item_height_(item_height) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!form_) return;
    const bool focused = option.state & QStyle::State_HasFocus;
    const bool selected = (option.state & QStyle::State_Selected) || focused;
    QRect rect = option.rect;
    if (qobject_cast<TCheckListBox*>(control_)) {
      // The check mark stays the toolkit's; the text goes to its right.
      QStyleOptionViewItem opt = option;
      initStyleOption(&opt, index);
      rect = pendrel::DrawItemCheckBox(control_, *painter, opt);
    }
    form_->ListBox1DrawItem(control_, *painter, index.row(), rect, selected, focused);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (item_height_ > 0) size.setHeight(item_height_);
    return size;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (!combo) return QStyledItemDelegate::eventFilter(watched, event);
    // The combo box is watched for its face alone. It is no editor of this
    // delegate: handed on, its focus leaving would commit and close it as
    // one, in the combo box's own list, which holds no such editor.
    if (combo->isEditable() || event->type() != QEvent::Paint || !form_) return false;
    QStylePainter painter(combo);
    const QRect field = pendrel::PaintComboFace(combo, painter);
    if (combo->currentIndex() >= 0)
      form_->ListBox1DrawItem(combo, painter, combo->currentIndex(), field, false, false);
    return true;
  }

 private:
  QPointer<TQoraFontForm> form_;
  QWidget* control_;
  int item_height_;
};

}  // namespace

TQoraFontForm::TQoraFontForm(QWidget* parent, Qt::WindowFlags flags) : TForm(parent, flags) {}

TQoraFontForm::~TQoraFontForm() {
  if (created_ && !(windowState() & Qt::WindowMaximized))
    pendrel::SaveFormSize(class_name_, width(), height());
}

void TQoraFontForm::FinishCreate() {
  if (created_) return;
  created_ = true;
  class_name_ = metaObject()->className();
  design_width_ = width();
  design_height_ = height();
  if (!(windowState() & Qt::WindowMaximized)) pendrel::RestoreFormSize(*this);
  AttachGlyphLists();
}

void TQoraFontForm::showEvent(QShowEvent* event) {
  FinishCreate();
  TForm::showEvent(event);
}

bool TQoraFontForm::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message != kChangeFormSizeMessage) return TForm::UserMessage(message, arg1, arg2);
  FinishCreate();
  F_Trader_Change_Form_Size(arg1);
  return true;
}

void TQoraFontForm::F_Trader_Change_Form_Size(std::intptr_t wparam) {
  // A maximized, minimized or full-screen window keeps its state: the
  // toolkit would take it out of that state for the new size (the main
  // window, maximized, would shrink to its design size at "Normal Size").
  if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
  if (wparam == 100)
    resize(design_width_, design_height_);
  else
    pendrel::RestoreFormSize(*this);
}

void TQoraFontForm::AttachGlyphLists() {
  for (QWidget* w : findChildren<QWidget*>()) {
    if (!InGlyphFont(w)) continue;
    if (auto* list = qobject_cast<QListWidget*>(w)) {
      // Check-list boxes (a list box kind of their own) are handled alike.
      if (DrawnByToolkit(list->itemDelegate()))
        list->setItemDelegate(new GlyphItemDelegate(this, list, FontPixelHeight(list->font()) + 2));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      if (DrawnByToolkit(combo->itemDelegate())) {
        auto* delegate = new GlyphItemDelegate(this, combo, 0);
        combo->setItemDelegate(delegate);
        combo->installEventFilter(delegate);
      }
    }
  }
}

void TQoraFontForm::ListBox1DrawItem(QWidget* control, QPainter& painter, int index,
                                     const QRect& rect, bool selected, bool focused) {
  pendrel::platform::TCanvas canvas(painter);
  std::string text = ItemText(control, index);
  const bool combo = qobject_cast<QComboBox*>(control) != nullptr;
  const bool check_list = qobject_cast<TCheckListBox*>(control) != nullptr;
  const TColor own_colour = FromQColor(control->palette().color(QPalette::Text));
  canvas.font.name = FromQt(control->font().family());
  canvas.font.color = combo || check_list ? own_colour : ItemColour(text, own_colour);

  canvas.brush.style = pendrel::platform::BrushStyle::Solid;
  canvas.brush.color =
      selected ? kSelectedColour : FromQColor(control->palette().color(QPalette::Base));
  canvas.FillRect(rect);

  if (combo) {
    canvas.font.color = pendrel::platform::clBlack;
  } else if (check_list) {
    canvas.font.name = pendrel::platform::kGlyphFontName;
  } else {
    text = pendrel::ExtractWord(1, text, pendrel::CharSet{kFieldSeparator});
  }
  // One line of text fills the item less one pixel.
  canvas.font.SetCellHeight(rect.height() - 1);
  pendrel::GlyphTextOut(canvas, rect.left() + 5, rect.top(), text);

  if (focused) {
    // A red triangle at the item's left edge marks the focused item.
    const int top = rect.top(), bottom = rect.top() + rect.height(), left = rect.left();
    canvas.brush.color = pendrel::platform::clRed;
    canvas.pen.color = pendrel::platform::clRed;
    const std::array<QPoint, 3> corners = {QPoint(left, top), QPoint(left + 4, (top + bottom) / 2),
                                           QPoint(left, bottom - 1)};
    canvas.Polygon(corners);
  }
}
