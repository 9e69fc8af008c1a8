// The turning points picture opened from the graphical ephemeris window's
// stations: letters, list lines, the aspect lists for the orb and when they
// are refilled, the chart opened from a station, the painted wheel.
#include "astrology/ui/ephemeris/turning_points_picture.h"

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include "astro_kernel/chart/chart_computation.h"
#include "astrology/ui/ephemeris/graphical_ephemeris_window.h"
#include "astrology/ui/wheels/chart_wheel_window.h"
#include "foundation/chart/name_tables.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/mask_edits.h"
#include "platform/forms.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

using platform::FromQt;

class TurningPointsPictureTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    TChartRec& natal = ProgramCharts()[0];
    natal.ObjectFlags.fill(0);
    natal.ObjectFlags[0] = 1;
    ComputeChart(natal, 0);
  }
  void TearDown() override {
    delete TurningPointsWindow().data();
    delete ChartWheelWindow().data();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Mercury's stations at these longitudes, ten days apart, alternating
  // retrograde and direct; one sign ingress among them carries no value.
  void AddStations(std::initializer_list<double> longitudes) {
    const TTableElement mercury(kTableRadixObject, 0, 1, 0, 0, 1e10, 2, nullptr);
    source_.SpecialPoints.push_back(
        std::make_unique<TTableElementSpecPoint>(mercury, 0.2, 1e10, kSpecPointSign, 3));
    int i = 0;
    for (double longitude : longitudes) {
      source_.SpecialPoints.push_back(std::make_unique<TTableElementSpecPoint>(
          mercury, 1.24 + 10 * i * DayInCenturies, longitude, kSpecPointStation, 2 - i % 2));
      ++i;
    }
  }
  TWW_TabGr source_;
};

TEST_F(TurningPointsPictureTest, StationsAreLetteredAndListedWithArcsAndTimes) {
  EXPECT_EQ(TWW_TabGr_1::TurningPointLetter(0), 'A');
  EXPECT_EQ(TWW_TabGr_1::TurningPointLetter(24), 'Y');
  EXPECT_EQ(TWW_TabGr_1::TurningPointLetter(25), 'A');
  AddStations({10, 100, 190});
  TWW_TabGr_1* w = OpenTurningPointsPicture(source_);
  ASSERT_EQ(TurningPointsWindow(), w);
  ASSERT_EQ(w->SpecialPoints.size(), 3u);
  EXPECT_EQ(w->TurningObject, 2);
  EXPECT_EQ(FromQt(w->windowTitle()),
            ObjectNames()[2] + " " + platform::Cp1251(u8" - Точки Разворотов"));
  EXPECT_EQ(FromQt(w->GroupBox1->title()), platform::Cp1251(u8"Точки Разворотов"));
  ASSERT_EQ(w->ListBox1->count(), 3);
  const std::string first = FromQt(w->ListBox1->item(0)->text());
  EXPECT_EQ(first.substr(0, 3), "A  ");
  EXPECT_NE(first.find("\xF7RETRO"), std::string::npos);
  EXPECT_NE(FromQt(w->ListBox1->item(1)->text())
                .find("\xF7"
                      "DIR"),
            std::string::npos);
  ASSERT_EQ(w->ListBox4->count(), 2);
  EXPECT_EQ(FromQt(w->ListBox4->item(0)->text()).substr(0, 5), "A  B ");
}

TEST_F(TurningPointsPictureTest, EveryPairIsTestedAndTheListsWaitForTheButton) {
  // A-B and B-C squares, A-C an opposition; not neighbours only.
  AddStations({10, 100, 190});
  TWW_TabGr_1* w = OpenTurningPointsPicture(source_);
  std::vector<std::string> lines;
  for (int i = 0; i < w->ListBox3->count(); ++i)
    lines.push_back(FromQt(w->ListBox3->item(i)->text()));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 1), "A");
  EXPECT_EQ(lines[1].substr(0, 1), "A");
  EXPECT_EQ(lines[2].substr(0, 1), "B");
  EXPECT_NE(lines[1].find("  C  "), std::string::npos);
  // The natal Sun, the only object on, is compared with the last station too.
  const int natal = w->ListBox2->count();
  // A changed orb alone refills nothing.
  w->HEditMask1->SetValue(0.0001);
  EXPECT_EQ(w->ListBox3->count(), 3);
  w->SWYIUYI->click();
  EXPECT_EQ(w->ListBox3->count(), 3);  // exact aspects stay
  w->HEditMask1->SetValue(90);
  platform::SendUserMessage(w, TWW_TabGr_1::kWheelDesignMessage, 0, 0);
  EXPECT_GE(w->ListBox2->count(), natal);
}

TEST_F(TurningPointsPictureTest, AStationOpensAsAChartWheelAndTheWheelIsPainted) {
  AddStations({10, 12});
  TWW_TabGr_1* w = OpenTurningPointsPicture(source_);
  w->resize(800, 600);
  const QImage picture = w->FlickerFreePaintBox1->grab().toImage();
  EXPECT_FALSE(picture.isNull());
  w->BitBtn1Click();  // no selection: nothing
  EXPECT_EQ(ChartWheelWindow(), nullptr);
  w->ListBox1->setCurrentRow(1);
  w->BitBtn1Click();
  ASSERT_NE(ChartWheelWindow(), nullptr);
  EXPECT_NEAR(ChartUTCenturies(ChartWheelWindow()->WheelChart.BirthData),
              w->SpecialPoints[1]->Moment, DayInCenturies / 1440);
  // The caption and the chart's name spell the line's glyphs: the object's
  // name, "->" for the station mark, not the codes' letters.
  const std::string title = FromQt(ChartWheelWindow()->windowTitle());
  const std::string head = platform::Cp1251(u8"Карта : ") + "B  " + ObjectNames()[2] + " ->DIR ";
  EXPECT_EQ(title.rfind(head, 0), 0u) << title;
  EXPECT_EQ(title.find('\xF7'), std::string::npos) << title;
  EXPECT_EQ(ChartWheelWindow()->WheelChart.ChartName,
            title.substr(platform::Cp1251(u8"Карта : ").size()));
}

}  // namespace
}  // namespace pendrel::test
