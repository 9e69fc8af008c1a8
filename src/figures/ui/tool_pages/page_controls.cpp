#include "figures/ui/tool_pages/page_controls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "foundation/chart/name_tables.h"
#include "foundation/text/short_string.h"
#include "platform/text_codec_qt.h"

namespace pendrel {

QStringList FigureObjectNames() {
  QStringList names;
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

QComboBox* NamedCombo(QWidget* parent, const char* name, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->addItems(items);
  return combo;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

QToolButton* NamedToolButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  return button;
}

QCheckBox* NamedCheck(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

QLineEdit* NamedEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

void SetIndex(QComboBox* list, int index) {
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

std::vector<std::string> MemoLines(const QPlainTextEdit& memo) {
  std::vector<std::string> lines;
  QString text = memo.toPlainText();
  if (text.isEmpty()) return lines;
  if (text.endsWith('\n')) text.chop(1);
  for (const QString& line : text.split('\n')) lines.push_back(platform::FromQt(line));
  return lines;
}

}  // namespace pendrel
