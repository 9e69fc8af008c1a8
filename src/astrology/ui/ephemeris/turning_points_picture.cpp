/*
 * Shows the turning points of one object as lettered lists beside a zodiac wheel.
 * OpenTurningPointsPicture gives a new window its own points, reference birth data and object
 * number before showing it; the show event then fills the lists. A point's index in SpecialPoints
 * ties everything together: its row in ListBox1, its letter, its label offset and its pointer on
 * the wheel. Both the wheel and the natal aspects read program chart 0 afresh each time, so a
 * wheel design message recomputes the aspects and repaints. The graphical ephemeris window gets
 * here through a hook that must be registered first.
 */
#include "astrology/ui/ephemeris/turning_points_picture.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <cmath>

#include "astro_kernel/chart/aspect_tests.h"
#include "astro_kernel/time/date_time_text.h"
#include "astrology/settings/astro_options.h"
#include "astrology/ui/ephemeris/graphical_ephemeris_window.h"
#include "astrology/ui/wheels/chart_wheel_window.h"
#include "astrology/wheel/wheel_layout.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/label_spreading.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/mask_edits.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// Station labels stay this many degrees apart; their marks stay true.
constexpr double kLabelSpread = 3;
constexpr char kStationMark = static_cast<char>(247);

// The size is in pixels, not points, so rows keep their height whatever the screen's font scaling.
// The parent owns the list.
QListWidget* MakeList(QWidget* parent, const char* name, const char* family, int pixels) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  QFont font(family);
  font.setPixelSize(pixels);
  list->setFont(font);
  return list;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* title) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(name);
  return group;
}

}  // namespace

TWW_TabGr_1::TWW_TabGr_1(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WW_TabGr_1");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* root = new QHBoxLayout(this);
  FlickerFreePaintBox1 = new pendrel::TFlickerFreePaintBox(this);
  FlickerFreePaintBox1->setObjectName("FlickerFreePaintBox1");
  // The box's current size is passed on each paint, so the wheel follows a resize without further
  // code.
  FlickerFreePaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box,
                                         pendrel::platform::TCanvas& c) {
    DrawPicture(c, pendrel::TRect{0, 0, box->width(), box->height()});
  };
  root->addWidget(FlickerFreePaintBox1, 3);

  auto* side = new QSplitter(Qt::Vertical, this);
  side->setStyleSheet("QSplitter::handle { background: yellow; }");
  GroupBox1 = MakeGroup(side, "GroupBox1", "Turning Points");
  auto* stations = new QVBoxLayout(GroupBox1);
  BitBtn1 = new QPushButton("W", GroupBox1);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setToolTip("Create Window");
  stations->addWidget(BitBtn1, 0, Qt::AlignRight);
  ListBox1 = MakeList(GroupBox1, "ListBox1", pendrel::platform::kGlyphFontName, 12);
  ListBox4 = MakeList(GroupBox1, "ListBox4", "Arial", 13);
  stations->addWidget(ListBox1, 2);
  stations->addWidget(ListBox4, 1);
  GroupBox2 = MakeGroup(side, "GroupBox2", "Turning/Turning Points Aspects");
  auto* pairs = new QVBoxLayout(GroupBox2);
  ListBox3 = MakeList(GroupBox2, "ListBox3", pendrel::platform::kGlyphFontName, 15);
  pairs->addWidget(ListBox3);
  GroupBox3 = MakeGroup(side, "GroupBox3", "Natal/Turning Points Aspects");
  auto* natal = new QVBoxLayout(GroupBox3);
  ListBox2 = MakeList(GroupBox3, "ListBox2", pendrel::platform::kGlyphFontName, 12);
  natal->addWidget(ListBox2);
  auto* bottom = new QWidget(side);
  auto* orb = new QHBoxLayout(bottom);
  orb->setContentsMargins(0, 0, 0, 0);
  Label1 = new QLabel("Orb=", bottom);
  HEditMask1 = new THEditMask(bottom);
  HEditMask1->setObjectName("HEditMask1");
  HEditMask1->SetEditMaskType(TEditMaskType::L90);
  HEditMask1->SetMaxValue(90);
  // This start value is the orb for the first fill of the aspect lists, since showing the window
  // computes them at once.
  HEditMask1->SetValue(4);
  SWYIUYI = new QPushButton("R", bottom);
  SWYIUYI->setObjectName("SWYIUYI");
  SWYIUYI->setToolTip("Find the aspects for this orb");
  orb->addWidget(Label1);
  orb->addWidget(HEditMask1, 1);
  orb->addWidget(SWYIUYI);
  root->addWidget(side, 2);

  // The current row decides which pointer is drawn thick, so a change of row needs a repaint but
  // no new lists.
  connect(ListBox1, &QListWidget::currentRowChanged, this,
          [this] { FlickerFreePaintBox1->update(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(SWYIUYI, &QPushButton::clicked, this, [this] { ComputeTurningAspects(); });

  // The title begins with a dash because OpenTurningPointsPicture later puts the object's name in
  // front of it. These four texts replace the English group titles set above.
  setWindowTitle(ToQt(Cp1251(u8" - Точки Разворотов")));
  GroupBox1->setTitle(ToQt(Cp1251(u8"Точки Разворотов")));
  GroupBox3->setTitle(ToQt(Cp1251(u8"Natal/Разворот Аспекты")));
  GroupBox2->setTitle(ToQt(Cp1251(u8"Разворот/Разворот Аспекты")));
  resize(900, 600);
}

// Runs from A to Y and then starts over: index 24 gives Y, index 25 gives A again. With more than
// 25 points a letter is therefore not unique, so code must find a point by its index, not by its
// letter.
char TWW_TabGr_1::TurningPointLetter(int i) {
  return static_cast<char>('A' + i % 25);
}

bool TWW_TabGr_1::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kWheelDesignMessage) {
    ComputeTurningAspects();
    FlickerFreePaintBox1->update();
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

// Runs at each show event, not just the first. That is harmless because every list is cleared
// before it is filled.
void TWW_TabGr_1::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  FillStationLists();
}

// Needs SpecialPoints, BirthData and TurningObject to be set already. ListBox1 gets exactly one
// row per point in the same order; BitBtn1Click and DrawPicture use its row number as an index
// into SpecialPoints, so sorting or skipping rows here would break both.
void TWW_TabGr_1::FillStationLists() {
  const double zone = pendrel::PackedDMSToDecimal(BirthData.TimeZone);
  const std::string& glyph =
      pendrel::ObjectGlyphs()[static_cast<std::size_t>(TurningObject % pendrel::kChartObjectCount)];
  ListBox1->clear();
  for (std::size_t i = 0; i < SpecialPoints.size(); ++i) {
    const auto& p = *SpecialPoints[i];
    std::string when;
    pendrel::LocalDateTimeText(1, false, when, p.Moment, zone);
    const std::string line = std::string(1, TurningPointLetter(static_cast<int>(i))) + "  " +
                             glyph + kStationMark + (p.Param == 1 ? "DIR" : "RETRO") + " " + when +
                             " " + pendrel::ZodiacPosToStr(2, p.Value);
    ListBox1->addItem(ToQt(line));
  }
  ListBox4->clear();
  // One row per neighbouring pair, so four points give three rows: A B, B C and C D. The test is i
  // + 1 < size rather than i < size - 1, because the unsigned size would wrap round for an empty
  // list.
  for (std::size_t i = 0; i + 1 < SpecialPoints.size(); ++i) {
    const auto& a = *SpecialPoints[i];
    const auto& b = *SpecialPoints[i + 1];
    // Shows the arc without its sign, then the time between the two points. Moments are in
    // centuries, so dividing by DayInCenturies turns their difference into days.
    const std::string line =
        std::string(1, TurningPointLetter(static_cast<int>(i))) + "  " +
        TurningPointLetter(static_cast<int>(i + 1)) + " " +
        pendrel::AngleToStr(2, std::fabs(pendrel::ArcDifference(a.Value, b.Value))) + "  " +
        pendrel::PeriodToStr(0, (b.Moment - a.Moment) / pendrel::DayInCenturies);
    ListBox4->addItem(ToQt(line));
  }
  ComputeTurningAspects();
}

// Rebuilds both aspect lists from the orb field, the points and program chart 0. The field's input
// is accepted before its value is read, and the packed value is converted to decimal degrees
// before any test uses it.
void TWW_TabGr_1::ComputeTurningAspects() {
  HEditMask1->AcceptInput();
  const double orb = pendrel::PackedDMSToDecimal(HEditMask1->Value());
  const auto letter = [](std::size_t i) {
    return std::string(1, TurningPointLetter(static_cast<int>(i)));
  };
  const auto distance = [](int aspect, double a, double b) {
    return pendrel::AngleToStr(2, std::fabs(pendrel::ArcValueByKind(aspect, a, b)));
  };
  ListBox3->clear();
  // Starting j at i + 1 takes each pair once and never a point with itself: three points give A-B,
  // A-C and B-C. Each aspect is tested as a set of its own, so a wide orb can list one pair under
  // several aspects.
  for (std::size_t i = 0; i < SpecialPoints.size(); ++i)
    for (std::size_t j = i + 1; j < SpecialPoints.size(); ++j)
      for (int a = kFirstAspect; a <= kLastAspect; ++a) {
        const double pi = SpecialPoints[i]->Value, pj = SpecialPoints[j]->Value;
        if (!pendrel::AnyAspectOfSet(pendrel::AspectSet{a}, orb, pj, pi)) continue;
        ListBox3->addItem(ToQt(letter(i) + "  " +
                               pendrel::AspectGlyphs()[static_cast<std::size_t>(a)] + "  " +
                               letter(j) + "  " + distance(a, pj, pi)));
      }
  ListBox2->clear();
  const pendrel::TChartRec& natal = pendrel::ProgramCharts()[0];
  for (std::size_t i = 0; i < SpecialPoints.size(); ++i)
    for (int o = 0; o < pendrel::kChartObjectCount; ++o) {
      // Objects whose flag in the natal chart is not 1 are left out.
      if (natal.ObjectFlags[static_cast<std::size_t>(o)] != 1) continue;
      const double longitude = natal.GeoLongitude[static_cast<std::size_t>(o)];
      for (int a = kFirstAspect; a <= kLastAspect; ++a) {
        const double pi = SpecialPoints[i]->Value;
        if (!pendrel::AnyAspectOfSet(pendrel::AspectSet{a}, orb, longitude, pi)) continue;
        ListBox2->addItem(ToQt(letter(i) + "  " +
                               pendrel::AspectGlyphs()[static_cast<std::size_t>(a)] + " NATAL " +
                               pendrel::ObjectGlyphs()[static_cast<std::size_t>(o)] + "  " +
                               distance(a, longitude, pi)));
      }
    }
}

void TWW_TabGr_1::DrawPicture(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect) {
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  // Copied on every paint, so a changed program chart 0 shows at the next repaint.
  Chart = pendrel::ProgramCharts()[0];
  pendrel::ResetWheelMarks(WheelState);
  pendrel::TPositionsRec first, second;
  pendrel::CopyChartPositions(Chart, first);
  pendrel::CopyChartPositions(Chart, second);
  pendrel::TObjectFlags no_objects{};
  // With its flags cleared and no_objects passed beside it, the second position set adds no
  // objects; only the natal chart is meant to appear on the wheel.
  second.Flags.fill(0);
  pendrel::TBodySpeeds speeds{};
  std::copy(Chart.DailySpeed.begin(), Chart.DailySpeed.end(), speeds.begin());
  pendrel::DrawTechniqueWheel(WheelState, canvas, rect, 0, 1, first, Chart.ObjectFlags, false,
                              second, no_objects, nullptr, pendrel::IdentityGlyphMap(),
                              pendrel::ZodiacOptions().Draw_Elements,
                              pendrel::WheelColors().Color_SkyColor, pendrel::AllWheelParts(),
                              false, true, speeds, speeds, 0, 0);
  // The font the wheel left, its line 1.3 times as high.
  canvas.font.SetCellHeight(
      static_cast<int>(std::lround(canvas.TextHeight(std::string_view()) * 1.3)));
  // Offsets start at 0 and are filled in point order, because the drawing loop reads them back by
  // the same index.
  pendrel::TQoraDoubleList positions, offsets;
  for (const auto& p : SpecialPoints) {
    positions.Add(p->Value);
    offsets.Add(0);
  }
  pendrel::SpreadZodiacLabelList(positions, offsets, kLabelSpread);
  canvas.font.bold = true;
  const pendrel::TWheelLayout& design = pendrel::WheelLayout2();
  // Ring radii are scaled by the design's outer radius; 1 stands in when that is not positive,
  // which avoids a division by zero.
  const double rmax = design.RMax > 0 ? design.RMax : 1;
  // Slightly outside the middle between R2 and R3: with R2 = 0.6, R3 = 0.8 and RMax = 1 this gives
  // 0.57 * 1.4 = 0.798, where the middle is 0.7.
  const double radius = 0.57 * (design.R2 + design.R3) / rmax;
  const double size = design.R_Aspect == 0 ? 0.23 : 0.9 * design.R_Aspect / rmax;
  // Is -1 when no row is current; that matches no index, so every pointer stays thin.
  const int selected = ListBox1->currentRow();
  for (std::size_t i = 0; i < SpecialPoints.size(); ++i) {
    const auto& p = *SpecialPoints[i];
    const pendrel::platform::TColor colour = p.Param == 1 ? pendrel::platform::RGBColor(255, 0, 0)
                                                          : pendrel::platform::RGBColor(0, 0, 255);
    canvas.font.color = colour;
    const int index = static_cast<int>(i);
    // The pointer takes the true position and, separately, the shifted label position. FloatMod
    // brings the label back into the circle: 359 with an offset of 2 makes 361, which becomes 1.
    pendrel::DrawWheelPointer(WheelState, TurningPointLetter(index), canvas, size, radius, p.Value,
                              pendrel::FloatMod(360, p.Value + offsets.Get(index)), colour,
                              index == selected ? 3 : 1);
  }
}

// Opens a chart wheel for the selected point's moment. Without a current row it does nothing. The
// birth data is copied first, so the reference data and its time zone, which the lists use, stay
// unchanged.
void TWW_TabGr_1::BitBtn1Click() {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(SpecialPoints.size())) return;
  pendrel::TBirthData data = BirthData;
  pendrel::SetChartFromCenturies(data, SpecialPoints[static_cast<std::size_t>(row)]->Moment);
  // The line holds glyph codes; the wheel window's caption and chart name
  // take their readable words.
  std::string name;
  pendrel::GlyphText(FromQt(ListBox1->item(row)->text()), name);
  pendrel::OpenChartWheelWindow(data, name);
}

namespace pendrel {

// Holds the window opened last and turns null once that window is deleted, which closing it does.
// Windows opened earlier stay open but are no longer reachable from here.
QPointer<TWW_TabGr_1>& TurningPointsWindow() {
  static QPointer<TWW_TabGr_1> window;
  return window;
}

// The window has no parent and deletes itself on close, so callers must not delete it or keep a
// plain pointer. It builds its own point objects, so the source window may recompute its list or
// close meanwhile. Points with a missing value are dropped before letters are given, which leaves
// no gaps in the lettering.
TWW_TabGr_1* OpenTurningPointsPicture(const TWW_TabGr& source) {
  auto* window = new TWW_TabGr_1;
  TurningPointsWindow() = window;
  window->setFont(source.font());
  for (const auto& p : source.SpecialPoints) {
    if (IsMissing(p->Value)) continue;
    window->SpecialPoints.push_back(std::make_unique<TTableElementSpecPoint>(
        p->Element, p->Moment, p->Value, p->Kind, p->Param));
  }
  // The last point names the object for the whole window, in both the title and the list glyphs.
  // With no points TurningObject keeps its initial value.
  if (!window->SpecialPoints.empty())
    window->TurningObject = window->SpecialPoints.back()->Element.Object;
  window->BirthData = source.ReferenceBirthData;
  const std::string caption = platform::FromQt(window->windowTitle());
  window->setWindowTitle(platform::ToQt(
      ObjectNames()[static_cast<std::size_t>(window->TurningObject % kChartObjectCount)] + " " +
      caption));
  // Must come after the fields are set, because the show event fills the lists from them.
  window->show();
  return window;
}

// Until this has run, the hook stays empty. The returned pointer can be dropped because the window
// manages its own lifetime.
void RegisterTurningPointsPicture() {
  TurningPointsPictureHook() = [](TWW_TabGr& window) { OpenTurningPointsPicture(window); };
}

}  // namespace pendrel
