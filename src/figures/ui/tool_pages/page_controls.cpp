/*
 * Gives the tool pages their object names, range-checked list selection and memo text split into
 * lines.
 */
#include "figures/ui/tool_pages/page_controls.h"

#include <QPlainTextEdit>

#include "foundation/chart/name_tables.h"
#include "foundation/text/short_string.h"
#include "platform/text_codec_qt.h"

namespace pendrel {

QStringList FigureObjectNames() {
  QStringList names;
  // The bodies take 0 to 9, which makes "Asc" object 10 and "MC" object 11.
  for (std::size_t body = 0; body < 10; ++body)
    names << platform::ToQt(TrimShort(ObjectNames()[body]));
  names << "Asc"
        << "MC";
  return names;
}

void FillObjectList(QComboBox* list) {
  list->clear();
  list->addItems(FigureObjectNames());
}

void SetIndex(QComboBox* list, int index) {
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

std::vector<std::string> MemoLines(const QPlainTextEdit& memo) {
  std::vector<std::string> lines;
  QString text = memo.toPlainText();
  if (text.isEmpty()) return lines;
  // One closing break is dropped: "a\nb\n" gives two lines, but "a\n\n" still gives "a" and an
  // empty line.
  if (text.endsWith('\n')) text.chop(1);
  for (const QString& line : text.split('\n')) lines.push_back(platform::FromQt(line));
  return lines;
}

}  // namespace pendrel
