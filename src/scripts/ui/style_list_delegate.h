#pragma once
// How the windows that list style files draw an entry: the style's name
// and " (" file ")", in a font as high as the fixed item, transparently
// over the item's background (after its check box, where the list has
// them).
#include <QStyledItemDelegate>
#include <functional>
#include <string>

namespace pendrel {

// The text of a style entry: the file name alone for a style without a
// name (a single blank).
std::string StyleEntryText(const std::string& name, const std::string& file);

class TStyleListDelegate : public QStyledItemDelegate {
 public:
  static constexpr int kItemHeight = 16;
  // `text` gives the text of row i; `check_boxes` for a check list.
  TStyleListDelegate(QObject* parent, std::function<std::string(int)> text, bool check_boxes);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  std::function<std::string(int)> text_;
  bool check_boxes_;
};

}  // namespace pendrel
