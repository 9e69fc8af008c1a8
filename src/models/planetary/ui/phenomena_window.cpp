/*
 * Builds the Phenomena window, turns its controls into a request for ComputePhenomena and paints
 * the resulting bands in the panel under the chart. Three build methods fill one shared grid; the
 * kind chosen in ComboBox1 then decides which controls show and whether a run may start. During a
 * run the progress callback lets the event loop in, so Busy, BreakFlag and close_pending_ carry
 * what happens meanwhile back to the running method. DrawProjection, the change list and the
 * calendar export read Bands, which a new kind, object set or parallax choice empties. Loading and
 * saving settings go through the same list of controls.
 */
#include "models/planetary/ui/phenomena_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/object_set_dialog.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/shared_dialogs.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/shell_entry_points.h"

namespace platform = pendrel::platform;
using pendrel::ObjectSet;

namespace {

// These names are shared by LoadSettings and SaveSettings; a changed name would leave values in
// existing settings files unread.
constexpr char kOptions[] = "OPTIONS";
constexpr char kPlanets[] = "PLANETS";
constexpr char kPlanetsKey[] = "LP_S";
constexpr char kCalendarSection[] = "CALENDAR";
constexpr char kCalendarProgramKey[] = "PROGRAM";
constexpr platform::TColor kRowLineColor = 0x525555;
constexpr platform::TColor kProlongColor = 0x808000;

// The items of 'Parallax'.
enum : int { kParallaxDefault = 0, kParallaxUse = 1, kParallaxOff = 2 };

// The lists are narrower than their longest items, so that the window
// keeps its small size; an open list shows the items whole.
QComboBox* Choice(QWidget* parent, const char* name, const QStringList& items, int index) {
  QComboBox* box = pendrel::NewNamedCombo(parent, name, items);
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(6);
  // Set before the caller connects any signal, so the first selection runs no handler on a
  // half-built window.
  box->setCurrentIndex(index);
  return box;
}

using pendrel::NewNamedLabel;

}  // namespace

TMM_Phenomen1::TMM_Phenomen1(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("MM_Phenomen1");
  setWindowTitle("Phenomena");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(kClientWidth, kClientHeight);
  // Installed as the window's layout here, which is what lets the three builders fetch it again
  // through layout().
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(2);
  // The window keeps its small size; the controls share what it has.
  grid->setSizeConstraint(QLayout::SetNoConstraint);
  BuildKindGroup();
  BuildRunGroup();
  BuildViewGroup();
  ShowPlanetSet();
  // ComboBox1Change shows and hides controls of the first group and enables BitBtn1 of the second,
  // so it can run only after the builders.
  ComboBox1Change();
  ComboBox2Change();
}

TMM_Phenomen1::~TMM_Phenomen1() {
  // The base's destructor repaints the chart: nothing is drawn from here on.
  Bands.Clear();
}

void TMM_Phenomen1::BuildKindGroup() {
  auto* grid = static_cast<QGridLayout*>(layout());
  InfoShape = new TShape(this);
  InfoShape->setObjectName("InfoShape");
  InfoShape->SetShapeKind(TShape::Kind::RoundSquare);
  InfoShape->setFixedSize(14, 14);
  // The index of an item is the kind itself: it is compared with the kPhenomena constants and
  // passed on as request.Kind. "Planetary Hours" at index 5 is kind 5, so items cannot be
  // reordered or inserted alone.
  ComboBox1 = Choice(this, "ComboBox1",
                     {"Moon Position", "Planetary Positions", "Planet Direct/Retrograde",
                      "Planetary Position In Mundo", "Terms/Faces/Dec./Degrees/Duads",
                      "Planetary Hours", "Planetary Phases"},
                     0);
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "");
  BitBtn2->setFont(QFont(platform::kGlyphFontName, 10));
  // The glyph text grows with the number of chosen objects; ignoring its width hint keeps a long
  // set from widening the grid.
  BitBtn2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // Here too the index is the value handed over, as request.Subdivision. The text of the item at
  // kPartsDivision is rewritten by SpinEdit1Change, so only its position identifies it.
  ComboBox2 = Choice(this, "ComboBox2",
                     {"Egyptian Terms", "Ptolemey Terms", "Faces", "Decanates", "Degrees", "Parts",
                      "Classic Duads", "Modern Duads", "Duad Zodiac", "Egypt.Terms of Duads",
                      "Ptol.Terms of Duads"},
                     pendrel::kFacesDivision);
  Label1 = NewNamedLabel(this, "Label1", "H");
  // The lower limit of 2 also keeps the division by this value in SpinEdit1Change away from zero.
  SpinEdit1 = pendrel::NamedSpin(this, "SpinEdit1", 2, 2000000, 72);
  ComboBox3 = Choice(this, "ComboBox3", {"Geo", "Helio", "In Mundo", "R. Asc", "Sidereal"}, 0);
  ComboBox4 = Choice(this, "ComboBox4", {"Tropical", "Sidereal"}, 0);
  CheckBox3 = pendrel::NewNamedCheck(this, "CheckBox3", "Subdivision");
  SpinEdit2 = pendrel::NamedSpin(this, "SpinEdit2", 2, 1000, 7);
  SpinEdit3 = pendrel::NamedSpin(this, "SpinEdit3", 4, 1000, 24);
  // The arrows go from 24 to 26 or 22; an odd number can still be typed.
  SpinEdit3->setSingleStep(2);
  Label4 = NewNamedLabel(this, "Label4", "hours per day");

  grid->addWidget(InfoShape, 0, 0);
  grid->addWidget(ComboBox1, 0, 1, 1, 3);
  grid->addWidget(BitBtn2, 1, 0, 1, 4);
  grid->addWidget(ComboBox2, 2, 0, 1, 2);
  grid->addWidget(Label1, 2, 2);
  grid->addWidget(SpinEdit1, 2, 3);
  grid->addWidget(ComboBox3, 3, 0, 1, 2);
  grid->addWidget(ComboBox4, 3, 2, 1, 2);
  grid->addWidget(CheckBox3, 4, 0);
  grid->addWidget(SpinEdit2, 4, 1);
  grid->addWidget(SpinEdit3, 4, 2);
  grid->addWidget(Label4, 4, 3);

  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
  // Follows the tick alone, without looking at the kind; ComboBox1Change applies the full rule,
  // tick and kind together.
  connect(CheckBox3, &QCheckBox::toggled, SpinEdit2, &QSpinBox::setVisible);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TMM_Phenomen1::BuildRunGroup() {
  auto* grid = static_cast<QGridLayout*>(layout());
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "Calculate");
  BitBtn3 = pendrel::NewNamedButton(this, "BitBtn3", "Break");
  BitBtn3->hide();
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName("Gauge1");
  Gauge1->setRange(0, 100);
  Gauge1->hide();
  SpeedButton5 = pendrel::NewSpeedButton(this, "SpeedButton5", "Cal");
  SpeedButton5->setToolTip("Calendar");
  BitBtn4 = pendrel::NewNamedButton(this, "BitBtn4", "Info");
  BitBtn5 = pendrel::NewSpeedButton(this, "BitBtn5", "Def");
  BitBtn5->setToolTip("Use these settings as defailt");
  // 'Break' stands where 'Calculate' is.
  grid->addWidget(BitBtn1, 5, 0);
  grid->addWidget(BitBtn3, 5, 0);
  grid->addWidget(Gauge1, 5, 1);
  grid->addWidget(SpeedButton5, 5, 2);
  auto* row = new QHBoxLayout;
  row->addWidget(BitBtn4);
  row->addWidget(BitBtn5);
  grid->addLayout(row, 5, 3);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // Only raises the flag. The progress callback in BitBtn1Click reads it and ends the run from
  // there.
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BreakFlag = true; });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
  connect(BitBtn5, &QToolButton::clicked, this,
          [this] { SaveSettings(pendrel::PhenomenaDefaultSettingsFile()); });
}

void TMM_Phenomen1::BuildViewGroup() {
  auto* grid = static_cast<QGridLayout*>(layout());
  Label2 = NewNamedLabel(this, "Label2", "Height");
  TrackBar1 = new QSlider(Qt::Horizontal, this);
  TrackBar1->setObjectName("TrackBar1");
  // A percentage that PanelHeightPercent scales: 100 stands for the full height of a panel with
  // one row per object.
  TrackBar1->setRange(10, 200);
  TrackBar1->setValue(100);
  Label3 = NewNamedLabel(this, "Label3", "Parallax");
  ComboBox5 = Choice(this, "ComboBox5", {"Default", "Use", "Do not use"}, kParallaxDefault);
  CheckBox1 = pendrel::NewNamedCheck(this, "CheckBox1", "Prolong");
  CheckBox2 = pendrel::NewNamedCheck(this, "CheckBox2", "Transp.");
  grid->addWidget(Label2, 6, 0);
  grid->addWidget(TrackBar1, 6, 1, 1, 3);
  grid->addWidget(Label3, 7, 0);
  grid->addWidget(ComboBox5, 7, 1);
  grid->addWidget(CheckBox1, 7, 2);
  grid->addWidget(CheckBox2, 7, 3);
  grid->setRowStretch(8, 1);

  connect(TrackBar1, &QSlider::valueChanged, this, [this] { RepaintChart(); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { RepaintChart(); });
  connect(CheckBox2, &QCheckBox::toggled, this,
          [this](bool transparent) { setWindowOpacity(transparent ? kAlphaBlend / 255.0 : 1.0); });
  // Parallax enters the calculation itself, unlike the slider and the two ticks, which change only
  // the drawing; so the bands are emptied instead of being repainted as they are.
  connect(ComboBox5, &QComboBox::currentIndexChanged, this, [this] { ClearBands(); });
}

// ---- the visibility rules

bool TMM_Phenomen1::Intraday() const {
  // False as long as no table is linked, which keeps the kinds that need bars within the day
  // disabled until TakeHandOver.
  return Table() != nullptr && Table()->History().IsIntraday();
}

// Besides a change of the kind, the constructor, TakeHandOver and LoadSettings call this, because
// the linked table and the stored values also affect what may be shown or started.
void TMM_Phenomen1::ComboBox1Change() {
  const int k = ComboBox1->currentIndex();
  BitBtn2->setVisible(k != pendrel::kPhenomenaMoon && k != pendrel::kPhenomenaHours);
  ComboBox2->setVisible(k == pendrel::kPhenomenaSubdivisions);
  ComboBox3->setVisible(k == pendrel::kPhenomenaSubdivisions);
  // Has to follow the lines that show or hide ComboBox2, whose hidden state it reads.
  ComboBox2Change();
  ComboBox4->setVisible(k == pendrel::kPhenomenaSigns);
  const bool hours = k == pendrel::kPhenomenaHours;
  CheckBox3->setVisible(hours);
  SpinEdit3->setVisible(hours);
  Label4->setVisible(hours);
  SpinEdit2->setVisible(hours && CheckBox3->isChecked());
  // Mundane sectors and planetary hours need bars within the day.
  BitBtn1->setEnabled(
      !((k == pendrel::kPhenomenaInMundo || k == pendrel::kPhenomenaHours) && !Intraday()));
  ClearBands();
}

void TMM_Phenomen1::ComboBox2Change() {
  // isHidden tells whether the box itself was hidden. isVisible would be false for every control
  // while the window is not yet on screen, as in the constructor, and the parts controls would
  // then be hidden wrongly.
  const bool parts = !ComboBox2->isHidden() && ComboBox2->currentIndex() == pendrel::kPartsDivision;
  SpinEdit1->setVisible(parts);
  Label1->setVisible(parts);
}

void TMM_Phenomen1::SpinEdit1Change() {
  const int n = SpinEdit1->value();
  // Style 1 serves parts of whole degrees, style 2 the rest: 72 parts give 5 degrees in style 1,
  // while 7 parts give about 51.43 degrees in style 2.
  const int style = 360 % n == 0 ? 1 : 2;
  ComboBox2->setItemText(pendrel::kPartsDivision,
                         platform::ToQt(pendrel::AngleToStr(style, 360.0 / n) + " intervals"));
}

void TMM_Phenomen1::ShowPlanetSet() {
  std::string text;
  pendrel::SignGroupsText(PlanetSet, 0, text);
  BitBtn2->setText(platform::ToQt(text));
}

void TMM_Phenomen1::BitBtn2Click() {
  // Phases exist for the Moon and the planets; the chart points that move
  // within a day only for histories of bars within the day.
  ObjectSet offered = ObjectSet::Range(0, 39);
  if (ComboBox1->currentIndex() == pendrel::kPhenomenaPhases) {
    offered = ObjectSet::Range(1, 9);
  } else if (!Intraday()) {
    // Together with the next line this withdraws 16 of the 40 numbers; 30 to 34 and 37 stay on
    // offer.
    for (int j = 18; j <= 29; ++j) offered.Remove(j);
    for (int j : {35, 36, 38, 39}) offered.Remove(j);
  }
  // No result is examined, so the bands are emptied below even if the set comes back unchanged.
  pendrel::ChooseObjectSet(PlanetSet, offered, "", 0, 100);
  ShowPlanetSet();
  ClearBands();
}

// ---- the calculation

void TMM_Phenomen1::ClearBands() {
  Bands.Clear();
  RepaintChart();
}

void TMM_Phenomen1::RepaintChart() {
  // update() only queues a paint, so several calls in a row cost one repaint, and the drawing
  // happens when the event loop next runs.
  if (QWidget* chart = Links().ChartPaintBox) chart->update();
}

// The title is more than decoration: DrawProjection reads it back as the caption beside the panel.
void TMM_Phenomen1::SetCaption(const std::string& caption) {
  setWindowTitle(platform::ToQt(caption));
  if (TServePanel* panel = ServePanel()) panel->NameLabel->setText(windowTitle());
}

void TMM_Phenomen1::BitBtn1Click() {
  // The event loop runs during a calculation, so a second call can arrive, for instance through
  // ClickCalculate, while the first is still on the stack.
  if (Busy || Table() == nullptr) return;
  // A reference to the program-wide switch, so the assignments below act on the whole program
  // until the remembered value is put back at the end. With "Default" the switch is left as found.
  std::uint8_t& topocentric = pendrel::Calculation().ParalaksDetect;
  const std::uint8_t remembered = topocentric;
  if (ComboBox5->currentIndex() == kParallaxUse) topocentric = 1;
  if (ComboBox5->currentIndex() == kParallaxOff) topocentric = 0;
  const int kind = ComboBox1->currentIndex();
  Bands.BandKind = static_cast<std::uint8_t>(kind);
  ClearBands();
  std::string caption = platform::FromQt(ComboBox1->currentText());
  if (kind == pendrel::kPhenomenaSubdivisions) {
    caption = platform::FromQt(ComboBox2->currentText());
    // The coordinate is named only when it is not the usual one: "Faces" with "Helio" becomes
    // "Faces Helio", with "Geo" it stays "Faces".
    if (ComboBox3->currentIndex() != pendrel::kGeoCoordinate)
      caption += " " + platform::FromQt(ComboBox3->currentText());
  }
  SetCaption(caption);
  // Must be up before the first callback processes events, since painting, closing and a second
  // start all test it.
  Busy = true;

  // Filled completely before the run, because the controls remain usable while events are
  // processed and could otherwise change the values halfway.
  pendrel::TPhenomenaRequest request;
  request.Kind = kind;
  request.Planets = PlanetSet;
  request.Subdivision = ComboBox2->currentIndex();
  request.Coordinate = ComboBox3->currentIndex();
  request.Sidereal = ComboBox4->currentIndex() == 1;
  request.Parts = SpinEdit1->value();
  request.SubdivideHours = CheckBox3->isChecked();
  request.HourParts = SpinEdit2->value();
  request.HoursPerDay = SpinEdit3->value();
  request.Intraday = Intraday();
  // Read after the override above, so the request and the program-wide switch agree.
  request.Topocentric = topocentric != 0;
  request.First = Table()->FirstMoment();
  request.Last = Table()->LastMoment();
  const pendrel::TTime_Set& history = Table()->History();
  pendrel::TChartSky sky(pendrel::PackedDMSToDecimal(history.DLatitude),
                         pendrel::PackedDMSToDecimal(history.DLongitude));

  BitBtn1->hide();
  BitBtn3->show();
  // A Break left over from an earlier run would otherwise stop this one at its first step.
  BreakFlag = false;
  Gauge1->setValue(0);
  Gauge1->show();
  pendrel::ComputePhenomena(request, sky, Bands, [this](std::int32_t percent) {
    Gauge1->setValue(percent);
    // Tested before the messages are processed, so a Break clicked during this call takes effect
    // at the next one, after one more step.
    if (BreakFlag) return false;
    pendrel::ProcessPendingMessages();
    return true;
  });

  // Looks at the flag and not at how the calculation ended: a Break that arrives with the last
  // callback still empties the bands, though the run was complete.
  if (BreakFlag) ClearBands();
  // Has to be down before the chart paints again, or DrawProjection would leave the panel white.
  Busy = false;
  Gauge1->hide();
  RepaintChart();
  BitBtn3->hide();
  BitBtn1->show();
  topocentric = remembered;
  // A close put off by UserMessage is carried out here, when nothing of the run needs the window
  // any more. The tag stops DrawProjection from drawing bands in the meantime, and Release stays
  // last so that no member is touched after it.
  if (close_pending_) {
    Tag = kModelWindowClosingTag;
    Release();
  }
}

// ---- the change list and the calendar

void TMM_Phenomen1::BitBtn4Click() {
  if (Table() == nullptr) return;
  const auto changes = pendrel::PhenomenaChangeList(Bands, Table()->FirstMoment());
  std::vector<std::string> lines;
  for (std::int32_t i = 0; i < changes->Count(); ++i) {
    const pendrel::TDoubleAndString& item = changes->Get(i);
    std::string moment;
    Table()->History().TimeToText(1, true, item.Value, true, false, false, moment);
    lines.push_back(moment + "  " + item.Text);
  }
  pendrel::ShowInfoPopup("Phenomena", lines, platform::kGlyphFontName);
}

void TMM_Phenomen1::SpeedButton5Click() {
  const auto& write = pendrel::ShellEntryPoints().WriteCalendarFile;
  if (!write || Table() == nullptr) return;
  const std::string folder = pendrel::ProgramFilePath("Work");
  const auto changes = pendrel::PhenomenaChangeList(Bands, Table()->FirstMoment());
  pendrel::TCalendarFileRequest request;
  request.Lines = pendrel::PhenomenaCalendarLines(*changes);
  const std::optional<std::string> chosen =
      platform::SaveFileDialog("Save Calendar", folder, "PD Calendar (*.pd_ics)");
  // Cancelling the file dialog ends here, before anything is written or started; the header is
  // asked for only afterwards.
  if (!chosen) return;
  request.CalendarName =
      pendrel::LeftShort(platform::InputBox("Input Header for your Calendar", "Header", ""), 255);
  const pendrel::TTime_Set& history = Table()->History();
  // The writer and the calendar program must get the same name, so both use this converted one and
  // not the name as chosen.
  request.FileName = pendrel::CalendarFileName(*chosen);
  // Points into the table's history, so the table has to outlive the call of the writer.
  request.ZoneHistory = &history.ExchangeZone;
  request.Longitude = history.DLongitude;
  request.Latitude = history.DLatitude;
  request.ZoneHours = Table()->SeriesZoneHours();
  request.Headers = "Date@Event";
  request.Name = "PHENOMENA";
  request.Table = "Arial@QoraFont";
  write(request);
  pendrel::ProcessPendingMessages();
  // The calendar file is the program's one argument, never part of a
  // command line; it keeps "%20" for its blanks, which the program reads.
  platform::StartProgram(pendrel::CalendarProgramFile(),
                         {pendrel::CalendarProgramArgument(request.FileName)});
}

// ---- the model-window protocol

void TMM_Phenomen1::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  SetLinks(hand_over.Links);
  // Repeated because the links have just brought the table: for a history within the day,
  // Calculate can now be enabled for mundane positions and planetary hours.
  ComboBox1Change();
}

void TMM_Phenomen1::CreateServePanel() {
  // The base comes first, as it provides the panel that is adjusted below.
  TPredictorForm::CreateServePanel();
  if (TServePanel* panel = ServePanel()) {
    panel->SeparatePanelButton->setChecked(true);
    panel->SeparatePanelButton->hide();
  }
}

void TMM_Phenomen1::ShowLineColor(platform::TColor color) {
  InfoShape->SetBrushColor(color);
}

int TMM_Phenomen1::PanelHeightPercent() const {
  const bool one_band =
      Bands.BandKind == pendrel::kPhenomenaMoon || Bands.BandKind == pendrel::kPhenomenaHours;
  // Halves round away from zero: with the slider at 30, one band gets 30 * 25 / 100 = 7.5, hence
  // 8, while a panel of object rows gets 30.
  return static_cast<int>(std::lround(TrackBar1->value() * (one_band ? 25 : 100) / 100.0));
}

bool TMM_Phenomen1::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  // While a run is on, a close waits for its end: the run stops after its
  // current step.
  const bool closes =
      message == kModelDataInvalidMessage ||
      (message == kModelWindowMessage && arg1 == kCloseAllCode && DescendantState == 0);
  // Returning true keeps the message from the base, which would otherwise act on the close while
  // BitBtn1Click is still using the window. Raising BreakFlag makes the run end early, and
  // BitBtn1Click then closes the window.
  if (Busy && closes) {
    close_pending_ = true;
    BreakFlag = true;
    return true;
  }
  return TPredictorForm::UserMessage(message, arg1, arg2);
}

void TMM_Phenomen1::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  // Checked at each show, not just the first, so a calendar writer registered in the meantime
  // enables the button.
  SpeedButton5->setEnabled(static_cast<bool>(pendrel::ShellEntryPoints().WriteCalendarFile));
  // The defaults are read once; reading them again at a later show would overwrite what the user
  // has set since.
  if (shown_once_) return;
  shown_once_ = true;
  if (!FromWorksheet) LoadSettings(pendrel::PhenomenaDefaultSettingsFile());
  // The constructor does not set the text of the parts item, so this also covers a window that
  // skips the defaults.
  SpinEdit1Change();
}

void TMM_Phenomen1::closeEvent(QCloseEvent* event) {
  // Unlike a close by message, this one is not remembered: the window stays open after the run
  // until it is closed again.
  if (Busy) {
    event->ignore();
    return;
  }
  TPredictorForm::closeEvent(event);
}

void TMM_Phenomen1::DrawProjection(platform::TCanvas& canvas, const pendrel::TRect& rect,
                                   const pendrel::TRect&, bool, bool bar_view) {
  // Pen, brush and font are saved here and put back at the end, since the caller goes on using the
  // same canvas.
  const platform::TPen pen = canvas.pen;
  const platform::TBrush brush = canvas.brush;
  const platform::TFontSpec font = canvas.font;
  canvas.brush = {platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  const TModelWindowLinks& links = Links();
  // By bars the range is that of the time axis's positions, else of moments.
  double low = 0, high = 0;
  if (bar_view && links.ViewFirstIndex != nullptr && links.ViewLastIndex != nullptr) {
    low = *links.ViewFirstIndex;
    high = *links.ViewLastIndex;
  } else if (!bar_view && links.ViewFirstMoment != nullptr && links.ViewLastMoment != nullptr) {
    low = *links.ViewFirstMoment;
    high = *links.ViewLastMoment;
  }
  // If an end of the view is not linked, both values stay 0 and no band is drawn. The test also
  // keeps a range of zero width from being mapped to pixels.
  const bool ranged = low != high;
  if (!Busy && Tag != kModelWindowClosingTag && ranged) {
    const pendrel::TTime_Set* history = Table() != nullptr ? &Table()->History() : nullptr;
    std::vector<double> changes;
    // The band's moments as bar positions on a copy when the chart runs by
    // bars, so that nights and weekends take no width.
    const auto draw = [&](const pendrel::TQoraDoubleAndStringList& band, const pendrel::TRect& r) {
      auto copy = pendrel::TQoraDoubleAndStringList::CreateCopy(band);
      for (std::int32_t i = 0; i < copy->Count(); ++i) {
        pendrel::TDoubleAndString& item = copy->Get(i);
        // Only the copy is converted. Bands must keep moments, because the change list, the
        // calendar and later paints by time read them.
        if (bar_view && history != nullptr) item.Value = history->TimeToAxisPosition(item.Value);
        // Collected in the units of low and high, so the prolonged lines below can be placed with
        // the same range.
        changes.push_back(item.Value);
      }
      copy->DrawTimeBars(canvas, r, low, high);
    };
    canvas.font = {};
    canvas.font.name = platform::kGlyphFontName;
    if (Bands.BandKind == pendrel::kPhenomenaMoon || Bands.BandKind == pendrel::kPhenomenaHours) {
      canvas.font.size = 9;
      draw(Bands.MainBand, rect);
    } else {
      canvas.font.size = 8;
      const int n = Bands.BandSet.Count();
      int c = 0;
      for (int j = 0; j < 40; ++j) {
        if (!Bands.BandSet.Contains(j)) continue;
        pendrel::TRect row;
        // c counts the rows drawn, not the object numbers: for the objects 0, 2 and 3, n is 3 and
        // object 2 takes row 2, leaving no gap for object 1.
        pendrel::GridCellRect(rect, 1, n, row, ++c, 1, 0, 0);
        draw(Bands.ObjectBands[static_cast<std::size_t>(j)], row);
        canvas.pen = {kRowLineColor, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
        canvas.MoveTo(row.Left, row.Top);
        canvas.LineTo(row.Right, row.Top);
      }
    }
    if (CheckBox1->isChecked()) {
      // Each change as a line over the price chart above the panel.
      canvas.pen = {kProlongColor, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
      for (double value : changes) {
        const std::int32_t x = pendrel::ValueToPixel(rect.Left, rect.Right, low, high, value);
        // The bands can hold changes outside the visible range; their lines would fall beside the
        // panel.
        if (x < rect.Left || x > rect.Right) continue;
        canvas.MoveTo(x, rect.Top);
        canvas.LineTo(x, 0);
      }
    }
  }
  if (!Busy) {
    canvas.font = {};
    canvas.font.name = "Arial";
    canvas.font.size = 8;
    canvas.font.color = platform::clBlack;
    canvas.brush.style = platform::BrushStyle::Clear;
    const std::string caption = platform::FromQt(windowTitle());
    // Ends one pixel left of the panel: with Left 60 and a text 50 wide it starts at 9. The font
    // is set beforehand because the width depends on it.
    canvas.TextOut(rect.Left - canvas.TextWidth(caption) - 1, rect.Top + 1, caption);
  }
  canvas.pen = pen;
  canvas.brush = brush;
  canvas.font = font;
}

// ---- settings

std::vector<QObject*> TMM_Phenomen1::StoredControls() const {
  // Used for reading and writing alike, so a control added here is both stored and restored.
  return {ComboBox1, ComboBox2, ComboBox4, SpinEdit1, ComboBox3, ComboBox5,
          CheckBox1, CheckBox2, TrackBar1, CheckBox3, SpinEdit2, SpinEdit3};
}

void TMM_Phenomen1::LoadSettings(const std::string& file) {
  pendrel::TSpecIniFile ini(file);
  ini.ReadControls(kOptions, StoredControls());
  // The rules are applied explicitly after reading, because a stored value equal to the present
  // one emits no change signal. This also corrects SpinEdit2, which the tick alone may have shown
  // under another kind. The bands are emptied on the way.
  ComboBox1Change();
  ComboBox2Change();
  SpinEdit1Change();
  // PlanetSet is both the fallback and the target, so a copy is passed as the fallback; without a
  // stored set the present one remains.
  ini.ReadSet(kPlanets, kPlanetsKey, ObjectSet(PlanetSet), PlanetSet);
  setWindowOpacity(CheckBox2->isChecked() ? kAlphaBlend / 255.0 : 1.0);
  ShowPlanetSet();
}

// The section is ignored, as the section names are fixed.
void TMM_Phenomen1::LoadSettings(const std::string& file_name, const std::string&) {
  LoadSettings(file_name);
}

bool TMM_Phenomen1::SaveSettings(const std::string& file) {
  std::error_code error;
  // With an error code a failure does not throw, and an existing folder is no error. The code is
  // not examined; the caller learns the outcome from UpdateFile.
  std::filesystem::create_directories(
      std::filesystem::path(platform::NativePath(file)).parent_path(), error);
  pendrel::TSpecIniFile ini(file);
  ini.WriteControls(kOptions, StoredControls());
  ini.WriteSet(kPlanets, kPlanetsKey, PlanetSet);
  return ini.UpdateFile();
}

bool TMM_Phenomen1::SaveSettings(const std::string& file_name, const std::string&) {
  return SaveSettings(file_name);
}

namespace pendrel {

std::string PhenomenaDefaultSettingsFile() {
  // The file name is appended directly, so the folder path has to end with a separator.
  return ProgramFilePath("Ini") + kPhenomenaDefaultSettings;
}

std::string CalendarProgramFile() {
  const TSpecIniFile ini(PhenomenaDefaultSettingsFile());
  std::string name = ini.ReadString(kCalendarSection, kCalendarProgramKey, kCalendarProgramDefault);
  // A key that is present but empty also falls back to the default, which guarantees a first
  // character for the test on the next line.
  if (name.empty()) name = kCalendarProgramDefault;
  // Only a leading slash marks a full path; "tools/cal" is looked for under the program folder.
  const std::string path = name.front() == '/' ? name : ProgramFilePath("") + name;
  const std::string found = platform::FindFileIgnoringCase(path);
  // If no file matches, the path as composed is returned, so the result is never empty.
  return found.empty() ? path : found;
}

void RegisterPhenomenaWindow() {
  RegisterWindowClass(kPhenomenaWindowClassName,
                      [](QWidget* parent) { return new TMM_Phenomen1(parent); });
}

}  // namespace pendrel
