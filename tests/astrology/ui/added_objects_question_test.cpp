// "Calculate" on the main window with added objects stored: the question
// whether to use them, and the object-use window's box that a Yes ticks.
#include <QCheckBox>
#include <QPushButton>

#include "astrology/objects/added_objects.h"
#include "astrology/ui/object_use_window.h"
#include "foundation/program/added_object_store.h"
#include "main_window_fixture.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

constexpr char kQuestion[] = "Will you use customized objects in your models?";

class AddedObjectsQuestion : public MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    RegisterObjectUseWindow();
    options_.reset(qobject_cast<TUUPD_UseObj*>(CreateWindowOfClass("TUUPD_UseObj")));
    ASSERT_NE(options_, nullptr);
    AddStartupWindow("UUPD_UseObj", options_.get(), false);
  }
  static void StoreOnePoint() {
    TNewObjectDef def;
    def.Kind = kObjectFixedPoint;
    def.Name = "Point";
    ASSERT_TRUE(AddNewObject(MakeAddedObject(def)));
  }
  // "Calculate" pressed; the questions it asked.
  int Calculate(TForm1& w) {
    dialogs_.ClearShown();
    w.BitBtn1->click();
    int asked = 0;
    for (const platform::ShownDialog& d : dialogs_.Shown())
      if (d.kind == platform::DialogKind::Message && d.text == kQuestion) ++asked;
    return asked;
  }
  static bool BodiesTenToFourteen(const TForm1& w) {
    for (std::size_t k = 10; k <= 14; ++k)
      if (w.BarTable().ActiveObjects[k] != 1) return false;
    return true;
  }
  std::unique_ptr<TUUPD_UseObj> options_;
};

TEST_F(AddedObjectsQuestion, YesTicksTheBoxBeforeTheFill) {
  TForm1& w = ShownWithTable(30);
  StoreOnePoint();
  dialogs_.Answer(platform::mrYes);
  EXPECT_EQ(Calculate(w), 1);
  EXPECT_TRUE(options_->CheckBox1->isChecked());
  EXPECT_TRUE(w.BarTable().BarsFilled);
  EXPECT_TRUE(BodiesTenToFourteen(w));
  // Once the box is on, the next "Calculate" does not ask again.
  EXPECT_EQ(Calculate(w), 0);
  EXPECT_TRUE(BodiesTenToFourteen(w));
}

TEST_F(AddedObjectsQuestion, NoChangesNothingAndAnEmptyStoreIsNotAsked) {
  TForm1& w = ShownWithTable(30);
  EXPECT_EQ(Calculate(w), 0);
  StoreOnePoint();
  dialogs_.Answer(platform::mrNo);
  EXPECT_EQ(Calculate(w), 1);
  EXPECT_FALSE(options_->CheckBox1->isChecked());
  EXPECT_TRUE(w.BarTable().BarsFilled);
  EXPECT_FALSE(BodiesTenToFourteen(w));
}

}  // namespace
}  // namespace pendrel::test
