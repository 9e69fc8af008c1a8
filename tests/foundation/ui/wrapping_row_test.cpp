#include "foundation/ui/wrapping_row.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <cstdlib>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

// A row narrower than its buttons: the last one goes to a second line, every
// button keeps its caption's width, a label sits in the middle of its line
// and the panel asks for the height of both lines.
TEST(WrappingRowTest, ALineTooShortGoesOnBelowWithCaptionsWhole) {
  QWidget panel;
  auto* row = new TWrappingRowLayout(&panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  auto* label = new QLabel("View Last", &panel);
  auto* first = new QPushButton("A button with a long caption", &panel);
  auto* second = new QPushButton("Another long caption", &panel);
  auto* third = new QPushButton("Third", &panel);
  for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(first),
                     static_cast<QWidget*>(second), static_cast<QWidget*>(third)})
    row->addWidget(w);
  row->addStretch();
  ASSERT_LT(label->sizeHint().height(), first->sizeHint().height());
  const int width = label->sizeHint().width() + first->sizeHint().width() +
                    second->sizeHint().width() + 8 + third->sizeHint().width() / 2;
  row->setGeometry(QRect(0, 0, width, 200));

  for (QPushButton* b : {first, second, third})
    EXPECT_EQ(b->width(), b->sizeHint().width()) << b->text().toStdString();
  EXPECT_EQ(first->y(), second->y());
  EXPECT_EQ(third->x(), 0);
  EXPECT_GT(third->y(), first->geometry().bottom());
  EXPECT_LE(std::abs(label->geometry().center().y() - first->geometry().center().y()), 1);
  EXPECT_EQ(panel.minimumHeight(), third->geometry().bottom() + 1);
  EXPECT_EQ(row->heightForWidth(width), panel.minimumHeight());
}

}  // namespace
}  // namespace pendrel
