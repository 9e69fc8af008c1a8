/*
 * Builds the modal dialog that collects a status and a short text for an event, and plugs it into
 * the knowledge base's hook. ShowEventInformationDialog fills the widgets, runs the dialog and, on
 * OK, reads them back through ChosenStatus and Information. List rows and status values are tied
 * by kKnowledgeStatusMin, the status of row 0, so the order of the list items carries meaning.
 */
#include "events/ui/knowledge_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "events/knowledge/knowledge_base.h"
#include "foundation/math/rect.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

TDD_KnEd::TDD_KnEd(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("DD_KnEd");
  setWindowTitle("Event's Information");
  setFont(QApplication::font());
  resize(420, 330);
  auto* layout = new QVBoxLayout(this);

  Label1 = new QLabel(ToQt(Cp1251(u8"Статус")), this);
  Label1->setObjectName("Label1");
  layout->addWidget(Label1);
  auto* status_row = new QHBoxLayout;
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  for (const char8_t* item :
       {u8"Сильно пониж.", u8"Понижающий", u8"Внимание !", u8"Повышающий", u8"Сильно повыш."})
    ListBox1->addItem(ToQt(Cp1251(item)));
  // Makes room for the five rows plus the frame at top and bottom. The items must already be in
  // the list, because sizeHintForRow measures row 0.
  ListBox1->setFixedHeight(5 * ListBox1->sizeHintForRow(0) + 2 * ListBox1->frameWidth());
  PaintBox1 = new pendrel::TFlickerFreePaintBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setFixedSize(48, 32);
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box,
                              pendrel::platform::TCanvas& canvas) {
    // Without a chosen row no mark is drawn; past this test ChosenStatus never uses its fallback
    // 0.
    if (ListBox1->currentRow() < 0) return;
    pendrel::DrawKnowledgeStatus(canvas, pendrel::TRect{0, 0, box->width(), box->height()},
                                 ChosenStatus(0));
  };
  status_row->addWidget(ListBox1, 1);
  status_row->addWidget(PaintBox1, 0, Qt::AlignTop);
  layout->addLayout(status_row);
  // The mark depends on the current row, so a new choice has to trigger a repaint. PaintBox1 as
  // the context object ends the connection when the box is destroyed.
  connect(ListBox1, &QListWidget::currentRowChanged, PaintBox1, [this] { PaintBox1->update(); });

  GroupBox1 = new QGroupBox(ToQt(Cp1251(u8"Краткая информация")), this);
  GroupBox1->setObjectName("GroupBox1");
  auto* memo_layout = new QVBoxLayout(GroupBox1);
  Memo1 = new QPlainTextEdit(GroupBox1);
  Memo1->setObjectName("Memo1");
  memo_layout->addWidget(Memo1);
  layout->addWidget(GroupBox1, 1);

  GroupBox2 = new QGroupBox(ToQt(Cp1251(u8"События")), this);
  GroupBox2->setObjectName("GroupBox2");
  auto* event_layout = new QVBoxLayout(GroupBox2);
  Panel1 = new pendrel::TFlickerFreePaintBox(GroupBox2);
  Panel1->setObjectName("Panel1");
  Panel1->setMinimumHeight(24);
  Panel1->Font.name = pendrel::platform::kGlyphFontName;
  Panel1->Font.size = 10;
  Panel1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, pendrel::platform::TCanvas& canvas) {
    canvas.brush.style = pendrel::platform::BrushStyle::Clear;
    canvas.TextOut(4, (box->height() - canvas.TextHeight(event_text_)) / 2, event_text_);
  };
  event_layout->addWidget(Panel1);
  layout->addWidget(GroupBox2);

  layout->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
}

void TDD_KnEd::SetEventText(const std::string& text) {
  // Kept as a copy because the paint handler of Panel1 reads it later, whenever a repaint arrives.
  event_text_ = text;
  Panel1->update();
}

std::int32_t TDD_KnEd::ChosenStatus(std::int32_t fallback) const {
  const int row = ListBox1->currentRow();
  // Row 0 is the lowest status, so with a minimum of -2 row 4 gives 2.
  return row < 0 ? fallback : row + pendrel::kKnowledgeStatusMin;
}

std::string TDD_KnEd::Information() const {
  const QStringList lines = Memo1->toPlainText().split('\n');
  std::string text;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // An empty line still adds its blank, so "a", "" and "b" are joined with two blanks between
    // the letters. The cut follows the joining, so these blanks count towards the limit.
    if (i > 0) text += ' ';
    text += FromQt(lines[i]);
  }
  return pendrel::LeftShort(text, pendrel::kKnowledgeInformationMax);
}

namespace pendrel {

bool ShowEventInformationDialog(std::int32_t& status, std::string& information,
                                const std::string& event_text) {
  // Cleared before the dialog exists, so the memo opens empty and Cancel hands back an empty text
  // whatever the caller passed in.
  information.clear();
  TDD_KnEd dialog;
  // A status outside the list selects no row; ChosenStatus then returns the status passed to it,
  // so OK leaves it unchanged.
  dialog.ListBox1->setCurrentRow(status - kKnowledgeStatusMin);
  dialog.Memo1->setPlainText(ToQt(information));
  dialog.SetEventText(event_text);
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  status = dialog.ChosenStatus(status);
  information = dialog.Information();
  return true;
}

void RegisterKnowledgeDialog() {
  KnowledgeHooks().edit_information = &ShowEventInformationDialog;
}

}  // namespace pendrel
