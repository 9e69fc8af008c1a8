#include "foundation/ui/base_forms.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/notifications.h"
#include "foundation/text/glyph_bitmaps.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/window_sizes.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "temp_dir.h"

// A small options window written the way every window of the system is:
// its controls are members named as their objectName, its settings live in
// its own file, read when it is created and written when it is destroyed.
class TWW_TestOptions : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit TWW_TestOptions(QWidget* parent = nullptr) : TAjustXYForm(parent) {
    setWindowTitle("Options");
    resize(300, 200);
    auto* layout = new QVBoxLayout(this);
    NumInp1 = new TNumInp(this);
    NumInp1->setObjectName("NumInp1");
    NumInp1->SetMax(1000);
    HEditMask1 = new THEditMask(this);
    HEditMask1->setObjectName("HEditMask1");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setFont(QFont("QoraFont", 12));
    ListBox1->addItem("Sun");
    layout->addWidget(NumInp1);
    layout->addWidget(HEditMask1);
    layout->addWidget(ListBox1);
    pendrel::TSpecIniFile ini(SettingsFile());
    ini.ReadControls("OPTIONS", {NumInp1, HEditMask1});
  }
  ~TWW_TestOptions() override {
    pendrel::TSpecIniFile ini(SettingsFile());
    ini.WriteControls("OPTIONS", {NumInp1, HEditMask1});
  }
  static std::string SettingsFile() { return pendrel::ProgramFilePath("") + "WW_TestOptions.ini"; }

  TNumInp* NumInp1;
  THEditMask* HEditMask1;
  QListWidget* ListBox1;
};

namespace pendrel {
namespace {

class BaseFormsTest : public test::ProgramDirTest {
 protected:
  static std::unique_ptr<TWW_TestOptions> Open() {
    auto w = std::make_unique<TWW_TestOptions>();
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    return w;
  }
  static int KeptWidth() {
    const TSpecIniFile ini(FormSizeFileName());
    return ini.ReadInteger("OPTIONS", "W_TWW_TestOptions", -1);
  }
};

TEST_F(BaseFormsTest, SizeAndControlValuesComeBackAfterReopening) {
  {
    auto w = Open();
    EXPECT_EQ(w->size(), QSize(300, 200));
    EXPECT_EQ(w->DesignWidth(), 300);
    w->resize(420, 330);
    w->NumInp1->setFocus(Qt::TabFocusReason);
    w->NumInp1->selectAll();
    QTest::keyClicks(w->NumInp1, "512.25");
    w->HEditMask1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->HEditMask1, Qt::Key_Home);
    QTest::keyClicks(w->HEditMask1, "073015");
    w->NumInp1->setFocus(Qt::TabFocusReason);
    EXPECT_DOUBLE_EQ(w->NumInp1->Value(), 512.25);
    EXPECT_DOUBLE_EQ(w->HEditMask1->Value(), 7.3015);
  }  // closed and destroyed
  EXPECT_EQ(KeptWidth(), 420);

  auto again = Open();
  EXPECT_EQ(again->size(), QSize(420, 330));
  EXPECT_EQ(again->DesignWidth(), 300);
  EXPECT_DOUBLE_EQ(again->NumInp1->Value(), 512.25);
  EXPECT_EQ(again->NumInp1->text(), "512.25");
  EXPECT_DOUBLE_EQ(again->HEditMask1->Value(), 7.3015);
  EXPECT_EQ(again->HEditMask1->Text(), "07  h 30 m  15 s");
}

TEST_F(BaseFormsTest, Message1433GivesTheDesignSizeOrRereadsTheKeptOne) {
  SaveFormSize("TWW_TestOptions", 500, 400);
  auto w = Open();
  EXPECT_EQ(w->size(), QSize(500, 400));
  EXPECT_GE(BroadcastToForms(TQoraFontForm::kChangeFormSizeMessage, 100, 0), 1);
  EXPECT_EQ(w->size(), QSize(300, 200));
  SaveFormSize("TWW_TestOptions", 640, 480);
  EXPECT_TRUE(w->UserMessage(TQoraFontForm::kChangeFormSizeMessage, 0, 0));
  EXPECT_EQ(w->size(), QSize(640, 480));
  EXPECT_FALSE(w->UserMessage(1349, 0, 0));  // not a message of the base window
  w->UserMessage(TQoraFontForm::kChangeFormSizeMessage, 100, 0);
  w.reset();
  EXPECT_EQ(KeptWidth(), 300);  // the next close writes the design size
}

TEST_F(BaseFormsTest, AMaximizedWindowNeitherRestoresNorKeepsItsSize) {
  SaveFormSize("TWW_TestOptions", 500, 400);
  {
    TWW_TestOptions w;
    w.setWindowState(Qt::WindowMaximized);
    w.show();
    EXPECT_TRUE(w.Created());
    EXPECT_NE(w.size(), QSize(500, 400));
    // The size commands leave it maximized, at its size.
    const QSize maximized = w.size();
    for (const std::intptr_t wparam : {0, 100}) {
      EXPECT_TRUE(w.UserMessage(TQoraFontForm::kChangeFormSizeMessage, wparam, 0));
      EXPECT_TRUE(w.windowState() & Qt::WindowMaximized) << wparam;
      EXPECT_EQ(w.size(), maximized) << wparam;
    }
  }
  EXPECT_EQ(KeptWidth(), 500);

  // A window never shown has not taken its kept size and writes nothing.
  { TWW_TestOptions hidden; }
  EXPECT_EQ(KeptWidth(), 500);
}

// A delegate of the window's own: the list draws its items itself.
class OwnDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
};

TEST_F(BaseFormsTest, GlyphFontListsAreDrawnByTheWindow) {
  TWW_TestOptions w;
  auto* owner_drawn = new QListWidget(&w);
  owner_drawn->setFont(QFont("QoraFont", 12));
  auto* own = new OwnDelegate(owner_drawn);
  owner_drawn->setItemDelegate(own);
  auto* plain = new QListWidget(&w);
  plain->setFont(QFont("DejaVu Sans", 12));
  auto* lower_case = new QListWidget(&w);
  lower_case->setFont(QFont("qorafont", 12));
  auto* checks = new TCheckListBox(&w);
  checks->setFont(QFont("QoraFont", 9));
  checks->AddItem("Mars");
  auto* combo = new QComboBox(&w);
  combo->setFont(QFont("QoraFont", 10));
  combo->addItem("Sun");
  const QAbstractItemDelegate* plain_delegate = plain->itemDelegate();
  w.show();

  // The toolkit's delegates of lists and combo boxes.
  const auto drawn_by_window = [](const QAbstractItemDelegate* d) {
    const std::string name = d->metaObject()->className();
    return typeid(*d) != typeid(QStyledItemDelegate) && name != "QComboMenuDelegate" &&
           name != "QComboBoxDelegate";
  };
  EXPECT_TRUE(drawn_by_window(w.ListBox1->itemDelegate()));
  EXPECT_TRUE(drawn_by_window(checks->itemDelegate()));
  EXPECT_TRUE(drawn_by_window(combo->itemDelegate()));
  EXPECT_EQ(owner_drawn->itemDelegate(), own);
  EXPECT_EQ(plain->itemDelegate(), plain_delegate);
  EXPECT_FALSE(drawn_by_window(lower_case->itemDelegate()));
  // Item height: the font's pixel height (12 points are 16 pixels) and 2.
  EXPECT_EQ(w.ListBox1->sizeHintForRow(0), 18);

  // The glyph combo box losing the focus (to a button the user presses) is
  // no editor leaving a view: nothing complains on standard error.
  static std::vector<std::string> warnings;
  warnings.clear();
  const QtMessageHandler kept =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        warnings.push_back(text.toStdString());
      });
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(combo, &in);
  QCoreApplication::sendEvent(combo, &out);
  qInstallMessageHandler(kept);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Ink columns and colours of one drawn item.
struct Drawn {
  int right_ink = -1;       // rightmost column with ink
  bool has_colour = false;  // some pixel has exactly the colour looked for
  bool all_grey = true;     // every ink pixel is a grey
};

Drawn DrawItem(TQoraFontForm& form, QWidget* control, int index, QRgb colour) {
  QImage image(260, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    form.ListBox1DrawItem(control, painter, index, QRect(0, 0, 260, 30), false, false);
  }
  Drawn d;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y) & 0xFFFFFF;
      if (p == 0xFFFFFF) continue;
      d.right_ink = std::max(d.right_ink, x);
      d.has_colour |= p == (colour & 0xFFFFFF);
      d.all_grey &= qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
    }
  return d;
}

TEST_F(BaseFormsTest, ListItemsShowTheirFirstFieldInTheirColour) {
  TWW_TestOptions w;
  QListWidget* list = w.ListBox1;
  list->clear();
  list->addItem("Name");
  list->addItem(QString("Name") + QChar(1) + "255");
  list->addItem(QString::fromUtf8("ИName") + QChar(1) + "255");
  list->addItem(QString::fromUtf8("ЗName"));

  const Drawn name = DrawItem(w, list, 0, qRgb(0, 0, 0));
  const Drawn red = DrawItem(w, list, 1, qRgb(255, 0, 0));
  EXPECT_TRUE(red.has_colour);
  EXPECT_EQ(red.right_ink, name.right_ink);  // only the name is drawn
  const Drawn dark_red = DrawItem(w, list, 2, qRgb(183, 0, 0));
  EXPECT_TRUE(dark_red.has_colour);
  EXPECT_FALSE(DrawItem(w, list, 2, qRgb(255, 0, 0)).has_colour);
  EXPECT_TRUE(DrawItem(w, list, 3, qRgb(0, 0, 142)).has_colour);

  // A combo box draws in black whatever its font colour.
  QComboBox combo(&w);
  combo.setFont(QFont("QoraFont", 10));
  QPalette p = combo.palette();
  p.setColor(QPalette::Text, Qt::red);
  combo.setPalette(p);
  combo.addItem("Sun");
  const Drawn in_combo = DrawItem(w, &combo, 0, qRgb(0, 0, 0));
  EXPECT_TRUE(in_combo.all_grey);
  EXPECT_GE(in_combo.right_ink, 5);
}

// An item given glyph codes (an event under the pointer, "<Sun> <opposition>
// NAT") shows those codes, one line of them filling the item less a pixel;
// its text, the codes' symbols, has no place in the code page.
TEST_F(BaseFormsTest, GlyphListItemsShowTheirCodesInALineOfTheItemsHeight) {
  TWW_TestOptions w;
  QListWidget* list = w.ListBox1;
  list->clear();
  const std::string codes =
      std::string(1, static_cast<char>(platform::kObjectGlyphCodes[0])) + " " +
      std::string(1, static_cast<char>(platform::kAspectGlyphCodes[4])) + " NAT";
  platform::SetGlyphCaption(new QListWidgetItem(list), list->font(), codes);
  const QRect rect(0, 0, 260, 18);
  const auto draw = [&](const std::function<void(QPainter&)>& paint) {
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    return image;
  };
  const QImage drawn =
      draw([&](QPainter& p) { w.ListBox1DrawItem(list, p, 0, rect, false, false); });
  const QImage expected = draw([&](QPainter& p) {
    platform::TCanvas canvas(p);
    canvas.brush.color = platform::FromQColor(list->palette().color(QPalette::Base));
    canvas.FillRect(rect);
    canvas.font.name = platform::kGlyphFontName;
    canvas.font.color = platform::FromQColor(list->palette().color(QPalette::Text));
    canvas.font.SetCellHeight(rect.height() - 1);
    EXPECT_LE(canvas.TextHeight(codes), rect.height() - 1);
    GlyphTextOut(canvas, rect.left() + 5, rect.top(), codes);
  });
  EXPECT_EQ(drawn, expected);
  // Not the marks that the code page's question marks would draw.
  const QImage marks = draw([&](QPainter& p) {
    platform::TCanvas canvas(p);
    canvas.brush.color = platform::FromQColor(list->palette().color(QPalette::Base));
    canvas.FillRect(rect);
    canvas.font.name = platform::kGlyphFontName;
    canvas.font.SetCellHeight(rect.height() - 1);
    GlyphTextOut(canvas, rect.left() + 5, rect.top(), platform::FromQt(list->item(0)->text()));
  });
  EXPECT_NE(drawn, marks);
}

}  // namespace
}  // namespace pendrel

#include "base_forms_test.moc"
