/*
 * Saves the state of a window full of controls to a settings file and reads it back into a second
 * window built the same way. WriteControls and ReadControls walk the list that Controls() returns
 * and use the object name of a control as its key in the section. The round trip ends the writing
 * file object before it opens another on the same path. Further tests cover bad or absent keys,
 * exact matching of checked items, controls that are passed over, and kinds registered at run
 * time.
 */
#include "foundation/ui/control_states.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include <gtest/gtest.h>

#include "foundation/files/settings_file.h"
#include "platform/check_list_box.h"
#include "platform/shape.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using platform::Cp1251;
using platform::FromQt;
using platform::ToQt;

// A window with one control of every kind whose state is kept.
struct Window {
  // Parent of the controls below, so deleting it deletes them. It has to be declared first because
  // their initialisers call widget.get().
  std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
  QTabWidget* PageControl1 = new QTabWidget(widget.get());
  QCheckBox* CheckBox1 = new QCheckBox(widget.get());
  QComboBox* ComboBox1 = new QComboBox(widget.get());
  QSpinBox* SpinEdit1 = new QSpinBox(widget.get());
  QListWidget* ListBox1 = new QListWidget(widget.get());
  QScrollBar* ScrollBar1 = new QScrollBar(Qt::Horizontal, widget.get());
  TCheckListBox* CheckListBox1 = new TCheckListBox(widget.get());
  QLineEdit* Edit1 = new QLineEdit(widget.get());
  TShape* Shape1 = new TShape(widget.get());
  QSlider* TrackBar1 = new QSlider(Qt::Horizontal, widget.get());

  Window() {
    auto* layout = new QVBoxLayout(widget.get());
    // The pointers are valid here already, since member initialisers run before the constructor
    // body.
    for (QObject* c : Controls()) layout->addWidget(qobject_cast<QWidget*>(c));
    PageControl1->setObjectName("PageControl1");
    CheckBox1->setObjectName("CheckBox1");
    ComboBox1->setObjectName("ComboBox1");
    SpinEdit1->setObjectName("SpinEdit1");
    ListBox1->setObjectName("ListBox1");
    ScrollBar1->setObjectName("ScrollBar1");
    CheckListBox1->setObjectName("CheckListBox1");
    Edit1->setObjectName("Edit1");
    Shape1->setObjectName("Shape1");
    TrackBar1->setObjectName("TrackBar1");
    for (const char* page : {"Main", "Extra", "More"}) PageControl1->addTab(new QWidget, page);
    ComboBox1->addItems({"one", "two", "three"});
    // A spin box starts with the range 0 to 99, which would clamp the -42 set later to 0.
    SpinEdit1->setRange(-100, 100);
    ListBox1->addItems({"a", "b", "c"});
    // The default maximum of 99 would clamp the 321 used later.
    ScrollBar1->setRange(0, 500);
    // "Sun" is also the tail of "Black Sun", so a substring search in the stored text would tick
    // the wrong entry.
    for (const char* item : {"Sun", "Black Sun", "Mars", "Moon"}) CheckListBox1->AddItem(item);
    TrackBar1->setRange(0, 10);
    Edit1->setText("start");
  }

  std::vector<QObject*> Controls() const {
    return {PageControl1, CheckBox1,     ComboBox1, SpinEdit1, ListBox1,
            ScrollBar1,   CheckListBox1, Edit1,     Shape1,    TrackBar1};
  }
  // The flags come in list order, so index 0 stands for "Sun" and index 3 for "Moon".
  std::vector<bool> Checks() const {
    std::vector<bool> out;
    for (int i = 0; i < CheckListBox1->count(); ++i) out.push_back(CheckListBox1->Checked(i));
    return out;
  }
};

class ControlStatesTest : public test::ProgramDirTest {
 protected:
  std::string Path() const { return dir_.file("window.ini"); }
};

TEST_F(ControlStatesTest, EveryKindComesBackInARebuiltWindow) {
  // These are code page bytes: the stored value is compared with them directly, while the edit box
  // needs the text converted by ToQt.
  const std::string russian = Cp1251(u8"Цена закрытия");
  {
    Window w;
    w.PageControl1->setCurrentIndex(2);
    w.CheckBox1->setChecked(true);
    w.ComboBox1->setCurrentIndex(1);
    w.SpinEdit1->setValue(-42);
    w.ListBox1->setCurrentRow(2);
    w.ScrollBar1->setValue(321);
    w.CheckListBox1->SetChecked(1, true);
    w.CheckListBox1->SetChecked(3, true);
    w.Edit1->setText(ToQt(russian));
    w.Shape1->SetBrushColor(0x00C08040);
    w.TrackBar1->setValue(7);
    TSpecIniFile ini(Path());
    ini.WriteControls("CONTROLS", w.Controls());
  }
  {
    const TSpecIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("CONTROLS", "PageControl1", ""), "2");
    // A "~" follows each checked name, the last one included, so items 1 and 3 give this text.
    EXPECT_EQ(ini.ReadString("CONTROLS", "CheckListBox1", ""), "Black Sun~Moon~");
    EXPECT_EQ(ini.ReadString("CONTROLS", "Edit1", ""), russian);
    // The colour is kept as a decimal number, here 12615744.
    EXPECT_EQ(ini.ReadString("CONTROLS", "Shape1", ""), std::to_string(0x00C08040));
  }
  // A new window starts on tab 0 with nothing ticked, so the states checked below must come from
  // the file.
  Window w;
  TSpecIniFile ini(Path());
  ini.ReadControls("CONTROLS", w.Controls());
  EXPECT_EQ(w.PageControl1->currentIndex(), 2);
  EXPECT_TRUE(w.CheckBox1->isChecked());
  EXPECT_EQ(w.ComboBox1->currentIndex(), 1);
  EXPECT_EQ(w.SpinEdit1->value(), -42);
  EXPECT_EQ(w.ListBox1->currentRow(), 2);
  EXPECT_EQ(w.ScrollBar1->value(), 321);
  // "Sun" stays unchecked although "Black Sun" is checked.
  EXPECT_EQ(w.Checks(), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(FromQt(w.Edit1->text()), russian);
  EXPECT_EQ(w.Shape1->BrushColor(), 0x00C08040u);
  EXPECT_EQ(w.TrackBar1->value(), 7);
  // Restoring the controls must not mark the file as changed.
  EXPECT_FALSE(ini.Modified());
}

TEST_F(ControlStatesTest, MissingOrDamagedKeysLeaveTheCurrentState) {
  // With three tabs and three combo entries, 7 and 99 are too large; -5 is no list row, "abc" is
  // no number, and the check box has an empty value. The scroll bar, the edit box and the
  // check-list box have no key at all.
  ASSERT_TRUE(test::WriteFileBytes(Path(),
                                   "[CONTROLS]\n"
                                   "PageControl1=7\n"
                                   "ComboBox1=99\n"
                                   "SpinEdit1=abc\n"
                                   "ListBox1=-5\n"
                                   "CheckBox1=\n"));
  Window w;
  // These states differ from those of a new window, so a control that the read resets to its
  // default would be noticed.
  w.PageControl1->setCurrentIndex(1);
  w.CheckBox1->setChecked(true);
  w.ComboBox1->setCurrentIndex(2);
  w.SpinEdit1->setValue(5);
  w.ListBox1->setCurrentRow(1);
  w.ScrollBar1->setValue(9);
  w.CheckListBox1->SetChecked(0, true);
  TSpecIniFile ini(Path());
  ini.ReadControls("CONTROLS", w.Controls());
  EXPECT_EQ(w.PageControl1->currentIndex(), 1);
  EXPECT_TRUE(w.CheckBox1->isChecked());
  EXPECT_EQ(w.ComboBox1->currentIndex(), 2);
  EXPECT_EQ(w.SpinEdit1->value(), 5);
  EXPECT_EQ(w.ListBox1->currentRow(), 1);
  EXPECT_EQ(w.ScrollBar1->value(), 9);
  EXPECT_EQ(FromQt(w.Edit1->text()), "start");
  // A check-list box without a key ends with every item unchecked.
  EXPECT_EQ(w.Checks(), (std::vector<bool>{false, false, false, false}));

  // -1 is a valid "nothing selected" for a combo box.
  ini.WriteInteger("CONTROLS", "ComboBox1", -1);
  // The list holds just the combo box, so the read touches no other control; its index goes from 2
  // to -1.
  ini.ReadControls("CONTROLS", {w.ComboBox1});
  EXPECT_EQ(w.ComboBox1->currentIndex(), -1);
}

TEST_F(ControlStatesTest, CheckListItemsAreComparedWhole) {
  Window w;
  TSpecIniFile ini(Path());
  // A name counts when a "~" ends it and it equals an item in full. The empty pieces in "~Moon~~"
  // match nothing.
  const struct {
    const char* stored;
    std::vector<bool> expected;
  } cases[] = {
      {"Black Sun~", {false, true, false, false}},
      {"Sun~Mars~", {true, false, true, false}},
      {"Mars~Moo", {false, false, true, false}},  // a cut last item counts not
      {"~Moon~~", {false, false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    ini.WriteString("CONTROLS", "CheckListBox1", c.stored);
    // One window serves all the cases, so a read must also clear old ticks: after "Black Sun~" the
    // second case expects item 1 to be unchecked.
    ini.ReadControls("CONTROLS", {w.CheckListBox1});
    EXPECT_EQ(w.Checks(), c.expected);
  }
}

TEST_F(ControlStatesTest, UnnamedAndUnknownControlsAreSkipped) {
  Window w;
  auto* unnamed = new QCheckBox(w.widget.get());
  auto* other = new QWidget(w.widget.get());
  other->setObjectName("Panel1");
  TSpecIniFile ini(Path());
  // The first control has no name to use as a key, the second has a name but is a plain widget,
  // and the third entry is null. None of them may cause a write.
  ini.WriteControls("CONTROLS", {unnamed, other, nullptr});
  EXPECT_FALSE(ini.Modified());
}

// A control of the program's own, derived from an edit box.
class OwnNumberEdit : public QLineEdit {
 public:
  // Kept apart from the text, so the stored value tells which kind handled the control: the number
  // or the string.
  double value = 0;
};

TEST_F(ControlStatesTest, RegisteredKindsComeBeforeTheBuiltInOnes) {
  // The registration lasts beyond this call, until the kind is removed by its name. It has to be
  // asked before the built-in edit box kind, which also accepts this object because of its base
  // class.
  RegisterControlStateKind(
      {"own number edit",
       [](const QObject* o) { return dynamic_cast<const OwnNumberEdit*>(o) != nullptr; },
       [](TSpecIniFile& ini, const std::string& s, const std::string& k, QObject* o) {
         // The static_cast relies on the predicate above having accepted the object.
         ini.WriteFloat(s, k, static_cast<OwnNumberEdit*>(o)->value);
       },
       [](const TSpecIniFile& ini, const std::string& s, const std::string& k, QObject* o) {
         auto* edit = static_cast<OwnNumberEdit*>(o);
         // The present value is the default, so a missing key leaves it as it was.
         edit->value = ini.ReadFloat(s, k, edit->value);
       }});
  OwnNumberEdit own;
  own.setObjectName("NumInp1");
  own.value = 2.5;
  own.setText("not stored");
  {
    TSpecIniFile ini(Path());
    ini.WriteControls("CONTROLS", {&own});
    EXPECT_EQ(ini.ReadString("CONTROLS", "NumInp1", ""), "2.5000000000");
    // Cleared so that the 2.5 checked below can come only from the file.
    own.value = 0;
    ini.ReadControls("CONTROLS", {&own});
    EXPECT_EQ(own.value, 2.5);
  }
  // Without this the kind would stay registered for later tests. The next write falls back to the
  // edit box kind and replaces the number with the text.
  UnregisterControlStateKind("own number edit");
  TSpecIniFile ini(Path());
  ini.WriteControls("CONTROLS", {&own});
  EXPECT_EQ(ini.ReadString("CONTROLS", "NumInp1", ""), "not stored");
}

}  // namespace
}  // namespace pendrel
