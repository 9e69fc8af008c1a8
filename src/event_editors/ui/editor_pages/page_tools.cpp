// The pickers, page tools and small handlers of the events model editor:
// the set pickers with the members each may offer, the single-object
// pickers, the leave checks of the orb and bound edits, the lists that store
// at once, the sample and pattern pictures, the phase fills, the cycle and
// asteroid tools, the search of the bar-proportion targets, the owner-drawn
// lists, the help and clipboard buttons, and the fundamentals and step
// pages.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>

#include "astro_events/engine/event_value.h"
#include "astro_events/engine/series_run.h"
#include "astro_events/price_events/price_event_source.h"
#include "astro_events/ui/object_set_dialog.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "event_editors/editor_tools.h"
#include "event_editors/event_page_conversions.h"
#include "event_editors/ui/editor_help_windows.h"
#include "event_editors/ui/editor_pages/editor_texts.h"
#include "event_editors/ui/editor_pages/page_controls.h"
#include "event_editors/ui/events_model_editor.h"
#include "event_editors/ui/fundamentals_single_events.h"
#include "event_editors/ui/price_change_frame.h"
#include "event_editors/ui/standard_criteria_dialog.h"
#include "event_editors/ui/status_filter_dialog.h"
#include "events/records/event_kind.h"
#include "events/records/position_conditions.h"
#include "events/tables/aspect_patterns.h"
#include "events/utilities/pattern_figure.h"
#include "figures/ui/tool_pages/owner_drawn_items.h"
#include "foundation/chart/element_record.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/item_pictures.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/shared_dialogs.h"
#include "foundation/ui/window_services.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "shell/lbc_profile.h"
#include "shell/ui/dialog_hooks.h"

using namespace pendrel::editor_pages;
using pendrel::EventKind;
using pendrel::EventTemplates;
using pendrel::ObjectSet;
using pendrel::TEventDef;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// Number of samples in the track, with indexes 0 to 199. Drawing stops at 197, and SampleBars uses
// this number to keep the later bars of a group inside the track.
constexpr int kSampleCount = 200;
constexpr int kIndicatorRowHeight = 16;
constexpr pendrel::platform::TColor kSelectedGround = 16752936;
// The companion fundamentals tool, unless the editor's settings name
// another program.
constexpr const char* kFundamentalsTool = "TimeSet";
constexpr const char* kAsteroidFilter = "Asteroid List (*.asteroid_list)";

// A paint box: its picture comes from the owner.
class TPaintBox : public QWidget {
 public:
  explicit TPaintBox(QWidget* parent) : QWidget(parent) {}
  std::function<void(pendrel::platform::TCanvas&, int, int)> OnPaint;

 protected:
  // The canvas wraps a painter that lives only for this call, so OnPaint must not keep it. Without
  // a callback nothing is drawn.
  void paintEvent(QPaintEvent* /*event*/) override {
    if (!OnPaint) return;
    QPainter painter(this);
    pendrel::platform::TCanvas canvas(painter);
    OnPaint(canvas, width(), height());
  }
};

// The tabs of a page control whose page only the program chooses: every
// click, wheel turn and key on the tab bar is swallowed.
class TRefuseUserPageChange : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true ends the event before the tab bar sees it. Painting, resizing and the other
  // events pass on, so the bar still looks normal, and setCurrentIndex called by the program still
  // works because it does not go through these events.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
        return true;
      default:
        return QObject::eventFilter(watched, event);
    }
  }
};

// The indicators that matter most get a red mark in the list.
bool ImportantIndicator(int index) {
  // These are row positions of ComboBox5 and follow the item order set in BuildIndicatorPages.
  // They have to be adjusted when an entry is inserted or moved.
  return index == 1 || index == 7 || index == 11 || index == 13 || index == 14;
}

// QRect::right() and bottom() name the last pixel inside, while the result ends one pixel past it.
// A 16 by 16 rectangle at 0, 0 has right() 15 and becomes {0, 0, 16, 16}.
pendrel::TRect ToRect(const QRect& r) {
  return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

void Repaint(QWidget* box) {
  if (box) box->update();
}

// The bars of the sample track around sample i: i .. i + 3, one day apart.
void SampleBars(int i, int object, std::array<pendrel::TElementRecord, 4>& bars) {
  const auto& track = pendrel::SampleTrack();
  for (int k = 0; k < 4; ++k) {
    pendrel::TElementRecord& bar = bars[static_cast<std::size_t>(k)];
    pendrel::ClearElementRecord(bar);
    // Near the end the index is held at the last sample: for i = 197 the four bars take the
    // samples 197, 198, 199 and 199.
    const int sample = std::min(i + k, kSampleCount - 1);
    // Sample numbers are days and moments are Julian centuries of 36525 days, so neighbouring bars
    // differ by 1 / 36525.
    bar.Moment = sample / 36525.0;
    bar.Longitudes[static_cast<std::size_t>(object)] =
        pendrel::DoubleToReal6OrMissing(track[static_cast<std::size_t>(sample)]);
  }
}

}  // namespace

// Ties a button to a set in the working record: the caption shows the set, and a click opens the
// picker and writes the answer directly into the record. An empty `frame` means that the offer
// does not depend on a chart frame. The function objects are copied into the connection, so they
// must not refer to locals of the caller.
void TWW_EdEv::BindSetButton(QPushButton* button, std::function<ObjectSet&()> field, int mode,
                             int limit, TFrameField frame, const std::string& caption) {
  auto refresh = [button, field, mode] {
    std::string text;
    pendrel::SignGroupsText(field(), mode, text);
    button->setText(ToQt(text));
  };
  // Kept so that RefreshSetButtons can rebuild the captions after the record was replaced without
  // a click on the button.
  set_buttons_.push_back({button, refresh});
  connect(button, &QPushButton::clicked, this, [this, field, mode, limit, frame, caption, refresh] {
    // The controls go into the record before anything is asked. `frame` can read its value from
    // the record, so without this step a frame list changed just before the click would still
    // offer the members of the old frame.
    ReadCurrentEvent();
    const std::optional<std::uint8_t> kind_frame = frame ? frame() : std::nullopt;
    const ObjectSet offered =
        pendrel::AllowedMembers(mode, kind_frame, pendrel::ProgramCharts()[0]);
    pendrel::ChooseObjectSet(field(), offered, caption, static_cast<std::uint8_t>(mode),
                             static_cast<std::uint8_t>(limit));
    refresh();
  });
}

// The single-object form of BindSetButton. The object's byte is wrapped in a set of one member,
// because caption and dialog work on sets, and the answer is turned back into a byte. When
// `offered` is given, it replaces the members that the frame would allow.
void TWW_EdEv::BindObjectButton(QPushButton* button, std::function<std::uint8_t&()> field,
                                TFrameField frame, int last, std::optional<ObjectSet> offered) {
  auto refresh = [button, field] {
    std::string text;
    pendrel::SignGroupsText(ObjectSet{field()}, 0, text);
    button->setText(ToQt(text));
  };
  set_buttons_.push_back({button, refresh});
  connect(button, &QPushButton::clicked, this, [this, field, frame, last, offered, refresh] {
    ReadCurrentEvent();
    const std::optional<std::uint8_t> kind_frame = frame ? frame() : std::nullopt;
    const ObjectSet members =
        offered ? *offered : pendrel::AllowedObjects(kind_frame, pendrel::ProgramCharts()[0]);
    // The dialog works on this temporary set and not on the record, since the field is a byte. The
    // final 1 in the next call is the limit, where BindSetButton passes its own.
    ObjectSet one{field()};
    pendrel::ChooseObjectSet(one, members, "", 0, 1);
    field() = pendrel::SingleObjectFromAnswer(one, last);
    refresh();
  });
}

void TWW_EdEv::BindStatusButton(QPushButton* button,
                                std::function<pendrel::TPositionCondition&()> field) {
  set_buttons_.push_back({button, [button, field] {
                            button->setText(ToQt(pendrel::PositionConditionText(field())));
                          }});
  connect(button, &QPushButton::clicked, this, [this, button, field] {
    ReadCurrentEvent();
    pendrel::EditPositionCondition(field(), font());
    button->setText(ToQt(pendrel::PositionConditionText(field())));
  });
}

// `page` selects both the dialog's criteria and, through StandardCriteriaKind, the template they
// are written to. The controls are read first so that the dialog starts from what the user sees.
void TWW_EdEv::BindStandardCriteria(QPushButton* button, int page) {
  connect(button, &QPushButton::clicked, this, [this, page] {
    ReadCurrentEvent();
    pendrel::TEventDef& def =
        pendrel::EventTemplates()[static_cast<std::size_t>(pendrel::StandardCriteriaKind(page))];
    if (pendrel::RunStandardCriteria(def, page, font(), this)) {
      // The dialog has changed the template behind the controls. They must be filled again here,
      // or the next ReadCurrentEvent would write the old values over the chosen criteria.
      ShowCurrentEvent();
      if (page == 1) Repaint(PaintBox1);
    }
  });
}

// Needed after a whole record was exchanged, since the buttons do not watch their fields.
void TWW_EdEv::RefreshSetButtons() {
  for (const TSetButton& b : set_buttons_) b.refresh();
}

// The tools of the pages, made once the pages stand.
void TWW_EdEv::BuildPageTools() {
  BuildSampleTrack();
  ConnectStoringLists();
  BuildPhaseAndPatternTools();
  BuildAsteroidAndCycleTools();
  BuildPictureLists();
  BuildSeriesAndStepTools();
}

void TWW_EdEv::BuildSampleTrack() {
  // Page 1: the sample track and its arrow button.
  auto* track = new TPaintBox(Page(EventKind::DirectRetro));
  track->setObjectName("PaintBox1");
  track->setMinimumSize(200, 120);
  track->OnPaint = [this](pendrel::platform::TCanvas& c, int w, int h) {
    DrawSampleTrack(c, w, h);
  };
  PaintBox1 = track;
  // Added before PaintBox1 joins the grid, so the button stands in the row above the picture.
  BitBtn9 = AddButton(Page(EventKind::DirectRetro), "BitBtn9", "");
  BitBtn9->setText("->");
  AddRow(Page(EventKind::DirectRetro), {}, PaintBox1);
  connect(BitBtn9, &QPushButton::clicked, this, [this] {
    ReadCurrentEvent();
    Repaint(PaintBox1);
  });
  // `activated` is sent for a choice by the user and not for setCurrentIndex. The record is read
  // before the repaint is asked for, because DrawSampleTrack takes its values from the template
  // and not from the controls.
  connect(Vel_ComboBox3, qOverload<int>(&QComboBox::activated), this, [this](int mode) {
    ReadCurrentEvent();
    Label18->setText(mode == 1 ? "or" : "and");
    Repaint(PaintBox1);
  });
}

void TWW_EdEv::ConnectStoringLists() {
  // Lists that store their choice at once.
  connect(Pos_ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int item) {
    auto& z = WorkingFields<EventKind::Zodiac>();
    z.P4 = pendrel::CoordinateCode(pendrel::ZodiacCoordinateCodes(), item, z.P4);
    Pos_BitBtn5->setEnabled(item == 0);
  });
  connect(Vel_ComboBox_Rasw, qOverload<int>(&QComboBox::activated), this, [](int item) {
    WorkingFields<EventKind::DirectRetro>().V0 = static_cast<std::uint8_t>(item);
  });
  connect(Vel_ComboBox2, qOverload<int>(&QComboBox::activated), this, [](int item) {
    WorkingFields<EventKind::DirectRetro>().V5 = static_cast<std::uint8_t>(item);
  });
  connect(Pos_ComboBox3, qOverload<int>(&QComboBox::activated), this,
          [this](int item) { Label3->setText(ToQt(ZodiacModeLabel(item == 1 ? 1 : 0))); });
  // The spherical angle has no range of its own: it is read as the
  // heliocentric longitude.
  connect(Cord_ComboBox_Mera, qOverload<int>(&QComboBox::activated), this, [this](int item) {
    // setCurrentIndex does not send `activated`, so this correction does not call the handler
    // again.
    if (item == 3) Cord_ComboBox_Mera->setCurrentIndex(2);
  });

  // The leave checks of the orb and bound edits.
  for (THEditMask* orb : {Asp_HEditMask1, Med_HEditMask, Angl_Orb_HEditMask})
    connect(orb, &QLineEdit::editingFinished, this, [this] { OrbExitChecks(); });
  // Item 1 needs aspect type 2. OrbExitChecks sets the same pair when the orb is zero, so the two
  // places have to change together.
  connect(Angl_Continue_ComboBox, qOverload<int>(&QComboBox::activated), this, [this](int item) {
    if (item == 1) Angl_AspType_ComboBox->setCurrentIndex(2);
  });
  // The number beside each pair is the event kind handed to BoundsExitCheck, whose switch finds
  // the same two edits again together with their mode list.
  const std::pair<int, std::array<THEditMask*, 2>> bounds[] = {
      {4, {Cord_HEditMask_AngleMin, Cord_HEditMask_AngleMax}},
      {5, {Vel1_HEditMask_VelMin, Vel1_HEditMask_VelMax}},
      {6, {VelDif_HEditMask_VelMin, VelDif_HEditMask_VelMax}}};
  // The kind is copied into the lambda under a new name, since the connection outlives the loop.
  // Both edits of a pair run the same check, so it does not matter which bound is left last.
  for (const auto& [kind, edits] : bounds)
    for (THEditMask* edit : edits)
      connect(edit, &QLineEdit::editingFinished, this, [this, k = kind] { BoundsExitCheck(k); });
}

void TWW_EdEv::BuildPhaseAndPatternTools() {
  // Page 7: 'Waxing' and 'Waning'.
  BitBtn27 = AddButton(Page(EventKind::PlanetaryPhase), "BitBtn27", "");
  BitBtn27->setText("Waxing");
  BitBtn28 = AddButton(Page(EventKind::PlanetaryPhase), "BitBtn28", "");
  BitBtn28->setText("Waning");
  // Sets all eight phase boxes, including those that become unticked, so nothing of an earlier
  // choice remains. The boxes in Fasa_CheckBox_Part are all ticked for the same reason. The helper
  // is copied into both button handlers.
  auto fill_phases = [this](const std::array<bool, 8>& phases) {
    for (std::size_t i = 0; i < 8; ++i) Fasa_CheckBox[i]->setChecked(phases[i]);
    for (QCheckBox* third : Fasa_CheckBox_Part) third->setChecked(true);
  };
  // The planet list is read at the click and not when the button is made, so the phases fit the
  // planet chosen at that time.
  connect(BitBtn27, &QPushButton::clicked, this, [this, fill_phases] {
    fill_phases(pendrel::WaxingPhases(ComboBox_Phase_Pl->currentIndex()));
  });
  connect(BitBtn28, &QPushButton::clicked, this, [this, fill_phases] {
    fill_phases(pendrel::WaningPhases(ComboBox_Phase_Pl->currentIndex()));
  });

  // Page 9: the orbit points that the standard criteria search.
  Panel21->setText(ToQt("Perihelion,Aphelion,Perigee,Apogee see on \"" +
                        FromQt(PageControl_1A->tabText(31)) +
                        "\" page (Standard criteria button) or Click here"));
  Panel21->setCursor(Qt::PointingHandCursor);
  // The panel is watched by the window itself; eventFilter below recognises it and turns its click
  // into the change of page.
  Panel21->installEventFilter(this);

  // Page 10: the pattern picture.
  auto* pattern = new TPaintBox(Page(EventKind::PlanetaryPatterns));
  pattern->setObjectName("PaintBox2");
  pattern->setMinimumSize(120, 120);
  pattern->OnPaint = [this](pendrel::platform::TCanvas& c, int w, int h) {
    DrawPatternPicture(c, w, h);
  };
  PaintBox2 = pattern;
  AddRow(Page(EventKind::PlanetaryPatterns), {}, PaintBox2);
  connect(Figure_Kind_CheckListBox, &QListWidget::currentRowChanged, this,
          [this] { Repaint(PaintBox2); });
  // A click on the row that is already current sends no currentRowChanged, so the click is
  // connected as well. The picture follows the current row, not the ticks.
  connect(Figure_Kind_CheckListBox, &QListWidget::itemClicked, this,
          [this] { Repaint(PaintBox2); });
}

void TWW_EdEv::BuildAsteroidAndCycleTools() {
  // Page 26: the asteroid tools.
  BitBtn38 = AddButton(Panel12, "BitBtn38", "");
  BitBtn38->setText("Swiss Ephemeris");
  connect(BitBtn19, &QPushButton::clicked, this, [this] { AsteroidLoadClick(); });
  connect(BitBtn20, &QPushButton::clicked, this, [this] { AsteroidSaveClick(); });
  connect(BitBtn23, &QPushButton::clicked, this, [this] {
    QStringList lines;
    // One number per line, the form that AsteroidCheckClick splits again. This button replaces the
    // whole text, while BitBtn15 appends to it.
    for (int n : pendrel::MostImportantAsteroids()) lines << QString::number(n);
    Memo_Asteroid_Set->setPlainText(lines.join('\n'));
  });
  connect(BitBtn15, &QPushButton::clicked, this, [this] {
    // The dialog is registered by another subsystem and may not be there yet, so the entry is
    // tested at the click as well as in PageToolsTimer. An empty answer leaves the text unchanged.
    const auto& choose = pendrel::ShellDialogs().ChooseAsteroids;
    if (!choose) return;
    const std::optional<std::vector<std::string>> chosen = choose("", 70);
    if (!chosen) return;
    for (const std::string& number : pendrel::AsteroidNumbersFromDialogLines(*chosen))
      Memo_Asteroid_Set->appendPlainText(ToQt(number));
  });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { Memo_Asteroid_Set->clear(); });
  connect(BitBtn37, &QPushButton::clicked, this, [this] { AsteroidCheckClick(); });
  connect(BitBtn38, &QPushButton::clicked, this, [this] {
    if (const auto& settings = pendrel::ShellDialogs().ShowSwissEphemerisSettings)
      settings(pendrel::MainWindowFont());
  });

  // Page 30: 'Period'.
  connect(BitBtn29, &QPushButton::clicked, this, [this] {
    // The dialog works on a copy, so the edit changes only when the dialog returns true.
    double length = NumInp_Num_Cycle->Value();
    if (pendrel::EditTimeInterval(length, "")) NumInp_Num_Cycle->SetValue(length);
  });
  BitBtn29->setEnabled(true);

  // Page 35: 'Set to LBC'.
  connect(BitBtnBest, &QPushButton::clicked, this, [this] { BitBtnBestClick(); });
  BitBtnBest->setEnabled(true);
  // itemClicked is sent for the user's clicks only. Code that sets the rows itself, as
  // BitBtnBestClick does, has to call UpdateCombinationCount on its own.
  for (TFFr_Changes* frame : {Fr_PriceEv_PrBarStruct_LowHigh, Fr_PriceEv_PrBarStruct_OpenClose,
                              Fr_PriceEv_PrBarStruct_LowOpen})
    connect(frame->ListBoxKind, &QListWidget::itemClicked, this,
            [this] { UpdateCombinationCount(); });
}

void TWW_EdEv::BuildPictureLists() {
  // Page 43: the indicator list, drawn here.
  OwnerDrawCombo(
      ComboBox5, kIndicatorRowHeight,
      [this](QPainter& painter, int index, const QRect& rect, bool selected, bool focused) {
        pendrel::platform::TCanvas canvas(painter);
        canvas.brush.color = selected || focused ? kSelectedGround : pendrel::platform::clWhite;
        canvas.FillRect(rect);
        canvas.font.SetCellHeight(rect.height() - 1);
        canvas.font.color = pendrel::platform::clBlack;
        // The brush is cleared so that the text is drawn over the row's ground without a box of
        // its own. It has to be set back to solid below, or the mark would not be filled.
        canvas.brush.style = pendrel::platform::BrushStyle::Clear;
        // The text starts 12 pixels in on every row, marked or not. The mark takes the pixels 2 to
        // 8, so the texts stay in one column.
        canvas.TextOut(rect.left() + 12, rect.top(), FromQt(ComboBox5->itemText(index)));
        if (ImportantIndicator(index)) {
          canvas.brush.style = pendrel::platform::BrushStyle::Solid;
          canvas.brush.color = pendrel::platform::clRed;
          canvas.pen.color = pendrel::platform::clRed;
          const int mid = rect.top() + rect.height() / 2;
          // A triangle pointing right, centred on the row. For a row at 0, 0 with height 16, `mid`
          // is 8 and the corners are (2, 4), (8, 8) and (2, 12).
          const QPoint mark[] = {
              {rect.left() + 2, mid - 4}, {rect.left() + 8, mid}, {rect.left() + 2, mid + 4}};
          canvas.Polygon(mark);
        }
      });

  // The mode lists and the frame lists with their pictures.
  const auto picture_list = [](QComboBox* combo, bool frame_list) {
    OwnerDrawCombo(combo, 16,
                   [combo, frame_list](QPainter& painter, int index, const QRect& rect,
                                       bool selected, bool focused) {
                     pendrel::platform::TCanvas canvas(painter);
                     // The two flags are joined into one state word, since a row can be selected
                     // and focused at the same time.
                     const std::uint32_t state = (selected ? pendrel::kOdSelected : 0u) |
                                                 (focused ? pendrel::kOdFocus : 0u);
                     if (frame_list)
                       pendrel::DrawPictureComboItem(combo, canvas, index, ToRect(rect), state);
                     else
                       pendrel::DrawPictureListItem(combo, canvas, index, ToRect(rect), state);
                   });
  };
  for (QComboBox* mode : {Pos_ComboBox3, Vel_ComboBox3, Asp_ComboBox4, Med_ComboBox_ContMera,
                          Cord_ComboBox_ContMera, Vel1_ComboBox_ContMera, VelDif_ComboBox_ContMera,
                          AdvAsp_ComboBoxDiskrCont, Angl_Continue_ComboBox, ComboBox_Pict_Cont,
                          ComboBox6, ComboBox15, AstTech_ComboBox_Cont, ComboBox7_Occult})
    picture_list(mode, false);
  for (QComboBox* frame : {Pos_ComboBox2,
                           Vel_ComboBox_Rasw,
                           Asp_ComboBox1,
                           Asp_ComboBox2,
                           Med_ComboBox_Rasw1,
                           Med_ComboBox_Rasw2,
                           Cord_ComboBox_Rasw,
                           Vel1_ComboBox_Rasw1,
                           VelDif_ComboBox_Rasw1,
                           Fasa_ComboBox_Rasw1,
                           Angl_Rasw2_ComboBox,
                           Orbit_Rasw1_ComboBox2,
                           Figure_Rasw1_ComboBox,
                           Figure_Rasw2_ComboBox,
                           LeftRight_ComboBox_Rasw1,
                           LeftRight_ComboBox_Rasw2,
                           Between_ComboBox_Rasw1,
                           Between_ComboBox_Rasw2,
                           ComeTo_ComboBox_Rasw1,
                           ComeTo_ComboBox_Rasw2,
                           ComboBox_Pict_Kind1,
                           ComboBox_Pict_Kind2,
                           ComboBox_First_Rasw,
                           ComboBox_Intercept_Rasw,
                           ComboBox_Intercept_HouseFrom,
                           Zod_Recept_Rasw,
                           House_Recept_Rasw,
                           Hous_Rule_Stattus_Rasw,
                           ComboBox_Rule_Use_House_From,
                           ComboBox_InSector_Rasw,
                           ComboBox_Dignity_Rasw,
                           ComboBox_Ext_Rule_Rasw,
                           ComboBox_MoonAspect_Rasw,
                           ComboBox_AsteroidAsteroid_Rasw,
                           ComboBox_Asteroid_PlanetRasw,
                           ComboBox_NumRasw,
                           ComboBox_NumAngl_Rasw})
    picture_list(frame, true);
}

void TWW_EdEv::BuildSeriesAndStepTools() {
  // 'Help' and the clipboard.
  connect(BitBtn17, &QPushButton::clicked, this, [this] { OpenHelpWindow(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] {
    // The event is picked into a local one, so a clipboard without a usable event leaves the
    // current event as it is.
    TEventDef def;
    if (pendrel::PickEventFromClipboard(def)) SetCurrentEvent(def);
  });

  // Page 48: the series file, the companion tool and the single events.
  SpeedButton3 = AddButton(Panel22_Fund, "SpeedButton3", "");
  SpeedButton3->setText("Time Set");
  BitBtn33 = AddButton(Panel22_Fund, "BitBtn33", "");
  BitBtn33->setText("Single events");
  connect(SpeedButton3_Fund, &QPushButton::clicked, this, [this] { SpeedButton3_FundClick(); });
  connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
  connect(BitBtn33, &QPushButton::clicked, this, [this] { BitBtn33Click(); });
  // The filter belongs to PageControl2 and is deleted with it. It sits on the tab bar only, so the
  // controls inside the tabs stay usable. The tab then changes only by program, as in
  // SpeedButton3_FundClick and ShowIndicatorPages.
  PageControl2->tabBar()->installEventFilter(new TRefuseUserPageChange(PageControl2));

  // Page 49: the angle-range line.
  Panel23 = AddLabel(Panel22, "Panel23", "");
  Panel23->setFrameShape(QFrame::StyledPanel);
  // Unlike `activated`, the signals used for this line are also sent when the program sets the
  // controls. The line therefore follows a newly shown event, and Step_ComboBox_MeraChange ignores
  // the calls that come while the window is hidden.
  connect(Step_ComboBox_Mera, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { Step_ComboBox_MeraChange(); });
  for (THEditMask* edit : {HEditMask3, HEditMask4})
    connect(edit, &QLineEdit::textChanged, this, [this] { Step_ComboBox_MeraChange(); });
  for (QSpinBox* spin : {SpinEdit7, SpinEdit8})
    connect(spin, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { Step_ComboBox_MeraChange(); });
}

bool TWW_EdEv::eventFilter(QObject* watched, QEvent* event) {
  // Panel21 turns to the page of the orbit points' standard criteria.
  if (watched == Panel21 && event->type() == QEvent::MouseButtonRelease) {
    // 31 is the page whose tab title stands in the text of Panel21. Pending events are handled
    // before the click, so that the new page is drawn by the time BitBtn16 opens its dialog.
    // Returning true keeps the panel from handling the release as well.
    SetEventKind(31);
    QCoreApplication::processEvents();
    BitBtn16->click();
    return true;
  }
  return TAjustXYForm::eventFilter(watched, event);
}

void TWW_EdEv::PageToolsTimer() {
  // editingFinished is sent only when an edit is left or Enter is pressed. The check made here
  // also finds a zero orb that the program has set or that is still being typed.
  OrbExitChecks();
  // The astrology dialogs are there once their subsystem registered them.
  BitBtn15->setEnabled(static_cast<bool>(pendrel::ShellDialogs().ChooseAsteroids));
  BitBtn38->setEnabled(static_cast<bool>(pendrel::ShellDialogs().ShowSwissEphemerisSettings));
}

// Works in one direction: a zero orb selects item 1, but another orb does not switch back to item
// 0. An unreadable text counts as not zero. As PageToolsTimer repeats the check, a user's choice
// of item 0 does not last while the orb is zero.
void TWW_EdEv::OrbExitChecks() {
  // A zero orb asks for the culmination of the aspect.
  auto zero = [](const THEditMask* orb) {
    const auto value = orb->ValidValue(orb->Text());
    return value && *value == 0;
  };
  if (zero(Asp_HEditMask1)) Asp_ComboBox4->setCurrentIndex(1);
  if (zero(Med_HEditMask)) Med_ComboBox_ContMera->setCurrentIndex(1);
  if (zero(Angl_Orb_HEditMask)) {
    Angl_Continue_ComboBox->setCurrentIndex(1);
    Angl_AspType_ComboBox->setCurrentIndex(2);
  }
}

// Equal bounds leave no interval, so the event becomes a moment (mode 1); different bounds make it
// an interval again (mode 0). In contrast to OrbExitChecks this works both ways. Other kinds than
// the three below are ignored.
void TWW_EdEv::BoundsExitCheck(int kind) {
  THEditMask* low = nullptr;
  THEditMask* high = nullptr;
  QComboBox* mode = nullptr;
  switch (kind) {
    case EventKind::Position:
      low = Cord_HEditMask_AngleMin, high = Cord_HEditMask_AngleMax, mode = Cord_ComboBox_ContMera;
      break;
    case EventKind::Speed:
      low = Vel1_HEditMask_VelMin, high = Vel1_HEditMask_VelMax, mode = Vel1_ComboBox_ContMera;
      break;
    case EventKind::SpeedDifference:
      low = VelDif_HEditMask_VelMin, high = VelDif_HEditMask_VelMax,
      mode = VelDif_ComboBox_ContMera;
      break;
    default:
      return;
  }
  // The bounds as they stand in the edits, whether or not they were taken.
  const auto a = low->ValidValue(low->Text());
  const auto b = high->ValidValue(high->Text());
  // The values are compared packed, as equality needs no conversion. 10.30 and 10.30 give 1, 10.30
  // and 11.00 give 0, and so does a bound that cannot be read.
  const std::uint8_t moment = a && b && *a == *b ? 1 : 0;
  mode->setCurrentIndex(moment);
  // Stored together with the list, so record and list agree without waiting for ReadCurrentEvent.
  WorkingMode(kind) = moment;
}

// Runs the DirectRetro event through the real engine on the sample track, once to colour the
// ground and once to draw the line. Each repaint makes 198 and then 197 evaluations, so anything
// added to `evaluate` counts almost four hundred times.
void TWW_EdEv::DrawSampleTrack(pendrel::platform::TCanvas& canvas, int width, int height) {
  using namespace pendrel::platform;
  const auto& track = pendrel::SampleTrack();
  // Sample 0 falls on the left edge and sample 197 on the last pixel column. With a width of 395
  // each day is 2 pixels wide.
  auto x = [width](int i) { return static_cast<int>(std::lround(i * (width - 1) / 197.0)); };
  // Longitude 300 lies on the top row and 160 on the bottom row, a span of 140 degrees. Screen
  // rows grow downwards, hence the subtraction from 300.
  auto y = [height](double longitude) {
    return static_cast<int>(std::lround((300.0 - longitude) * (height - 1) / 140.0));
  };
  canvas.brush.color = clWhite;
  canvas.brush.style = BrushStyle::Solid;
  canvas.FillRect(0, 0, width, height);
  canvas.brush.color = clYellow;

  // The template is read as it is and not through WorkingFields, which would create missing
  // fields. Painting changes no record; without the fields only the white ground is drawn.
  const TEventDef& def = EventTemplates()[EventKind::DirectRetro];
  const auto* v = def.Fields<EventKind::DirectRetro>();
  if (!v) return;
  // The sample shows one object only: the lowest member of the set, or object 4 when the set is
  // empty.
  int object = 4;
  for (int member = 0; member < pendrel::kChartObjectCount; ++member) {
    if (v->V1.Contains(member)) {
      object = member;
      break;
    }
  }
  // The hit takes the header of the template, then its kind fields are filled one by one. SetKind
  // must come before Fields is asked for, since the result is used without a test.
  pendrel::TEventHit hit = pendrel::VariantHeader(def);
  hit.SetKind(EventKind::DirectRetro);
  auto& h = *hit.Fields<EventKind::DirectRetro>();
  h.V0 = 1;  // the sample is a transit track
  h.V1 = static_cast<std::uint8_t>(object);
  h.V2 = v->V2;
  h.V3 = v->V3;
  h.V4 = v->V4;
  h.V5 = 0;
  auto evaluate = [&](int i, bool& exact) {
    std::array<pendrel::TElementRecord, 4> bars;
    SampleBars(i, object, bars);
    pendrel::EventCall call;
    call.Hit = &hit;
    // The call holds pointers to the local bars, so it is valid only until this evaluation
    // returns.
    for (std::size_t k = 0; k < 4; ++k) call.Bars[k] = &bars[k];
    call.BarStepDays = 1;
    // The current bar is the second of the four, sample i + 1, which leaves one bar before it and
    // two after it.
    call.CurBarMoment = bars[1].Moment;
    call.RefineMoment = true;
    pendrel::EventResult result;
    const bool holds = pendrel::EventValueAt(call, result);
    // Only a hit with a moment below 1e10 counts as exact. `holds` is tested first, so the result
    // is looked at only for a condition that is met.
    exact = holds && result.OutHit.Moment < 1e10;
    return holds;
  };
  // The yellow strips are painted in a pass of their own. Painted together with the line, the
  // strip of one day could cover a segment already drawn.
  for (int i = 0; i <= 197; ++i) {
    bool exact = false;
    if (evaluate(i, exact)) canvas.FillRect(x(i), 0, x(i + 1), height);
  }
  // Starts at 1 because each segment joins sample i - 1 to sample i. A segment is black and thin
  // where the condition fails, red and 2 wide where it holds, and 4 wide where the moment is
  // exact. In mode 1 a teal line also marks the day.
  for (int i = 1; i <= 197; ++i) {
    bool exact = false;
    if (evaluate(i, exact)) {
      if (def.CM == 1) {
        canvas.pen = TPen{clTeal, 1};
        canvas.MoveTo(x(i), 0);
        canvas.LineTo(x(i), height);
      }
      canvas.pen = TPen{clRed, exact ? 4 : 2};
    } else {
      canvas.pen = TPen{clBlack, 1};
    }
    canvas.MoveTo(x(i - 1), y(track[static_cast<std::size_t>(i - 1)]));
    canvas.LineTo(x(i), y(track[static_cast<std::size_t>(i)]));
  }
}

void TWW_EdEv::DrawPatternPicture(pendrel::platform::TCanvas& canvas, int width, int height) {
  const int row = Figure_Kind_CheckListBox->currentRow();
  const auto& patterns = pendrel::AspectPatterns();
  // The rows of the list and the patterns are matched by position. Without a current row the
  // picture stays empty.
  if (row < 0 || static_cast<std::size_t>(row) >= patterns.size()) return;
  pendrel::DrawPatternFigure(canvas, {0, 0, width, height},
                             patterns[static_cast<std::size_t>(row)]);
}

void TWW_EdEv::BitBtnBestClick() {
  // A price source with at least one bar and a profile are needed. With no bars the last bar lies
  // before the first, which this test also covers.
  if (!price_events_ || price_events_->LastBar() < price_events_->FirstBar() || !profile_) return;
  ReadCurrentEvent();
  const int kind = GetEventKind();
  if (kind < 0) return;
  const TEventDef copy = EventTemplates()[static_cast<std::size_t>(kind)];
  TFFr_Changes* const frames[] = {Fr_PriceEv_PrBarStruct_LowHigh, Fr_PriceEv_PrBarStruct_OpenClose,
                                  Fr_PriceEv_PrBarStruct_LowOpen};
  for (TFFr_Changes* frame : frames) {
    // The kind is switched first because the grade lists depend on it. Their counts are taken only
    // after KindListChange and PrepareGrades have run.
    frame->ListBoxKind->setCurrentRow(2);  // 'Fuzzy Grade'
    frame->KindListChange();
  }
  {
    // The grades are prepared from the copy made before the frames were switched, so the trial
    // settings do not enter into it.
    pendrel::TPrice_Ev_Calculate_Info info;
    info.AddRecord(copy);
    price_events_->PrepareGrades(info);
  }
  // The order here fixes the meaning of the four numbers in every combination: low-high grade,
  // open-close direction, open-close grade, low-open grade.
  QListWidget* const lists[] = {Fr_PriceEv_PrBarStruct_LowHigh->ListBoxGrade,
                                Fr_PriceEv_PrBarStruct_OpenClose->ListBoxDirection,
                                Fr_PriceEv_PrBarStruct_OpenClose->ListBoxGrade,
                                Fr_PriceEv_PrBarStruct_LowOpen->ListBoxGrade};
  // Tries one combination through the controls: the rows are set, the frames take them over, and
  // ReadCurrentEvent writes the result into the template. The evaluation below reads that
  // template, so leaving out the last step would test the same event each time.
  auto select = [&](const std::array<int, 4>& rows) {
    for (std::size_t k = 0; k < 4; ++k) lists[k]->setCurrentRow(rows[k]);
    for (TFFr_Changes* frame : frames) frame->KindListChange();
    ReadCurrentEvent();
  };
  const std::array<int, 4> counts = {lists[0]->count(), lists[1]->count(), lists[2]->count(),
                                     lists[3]->count()};
  const std::int32_t bar = profile_->LbcBarIndex();
  const pendrel::TCombinationSearch search =
      pendrel::BestCombination(counts, [&](const std::array<int, 4>& rows) {
        select(rows);
        return price_events_->BarShapeValue(EventTemplates()[static_cast<std::size_t>(kind)], bar);
      });
  // The trials have left the lists on the last combination tried, so the best one is selected
  // again. The count is updated afterwards, because rows set by the program send no click.
  if (search.Best) select(*search.Best);
  UpdateCombinationCount();
}

void TWW_EdEv::AsteroidLoadClick() {
  const auto file =
      pendrel::platform::OpenFileDialog("Load List", pendrel::ProgramFilePath(""), kAsteroidFilter);
  if (!file) return;
  std::string text;
  // The extension is forced, so a chosen `list.txt` is read as `list.asteroid_list`, the same rule
  // by which AsteroidSaveClick names its file. When reading fails, the text in the memo stays.
  if (pendrel::ReadTextForMemo(pendrel::ChangeFileExt(*file, ".asteroid_list"), text))
    Memo_Asteroid_Set->setPlainText(ToQt(text));
}

void TWW_EdEv::AsteroidSaveClick() {
  const auto file =
      pendrel::platform::SaveFileDialog("Save List", pendrel::ProgramFilePath(""), kAsteroidFilter);
  if (!file) return;
  const std::string name = pendrel::ChangeFileExt(*file, ".asteroid_list");
  pendrel::WriteFundamentalsText(name, FromQt(Memo_Asteroid_Set->toPlainText()));
}

void TWW_EdEv::AsteroidCheckClick() {
  std::vector<std::string> lines;
  for (const QString& line : Memo_Asteroid_Set->toPlainText().split('\n'))
    lines.push_back(FromQt(line));
  pendrel::TAsteroidSlots asteroids{};
  pendrel::AsteroidSlotsFromLines(lines, asteroids);
  const double moment = pendrel::DateToCenturies(1990, 1, 1, 0);
  auto& mode = pendrel::Calculation().UseSwissEphemStatus;
  // UseSwissEphemStatus is a program-wide setting. It is changed for the check alone and put back
  // before the popup opens, so nothing that runs while the popup is shown sees the changed value.
  const std::int32_t kept = mode;
  mode = 2;
  const std::vector<std::string> report = pendrel::AsteroidCheckLines(
      pendrel::AsteroidNumbers(asteroids), [moment](int n, std::string& name) {
        pendrel::SwissPosition position;
        // The Swiss Ephemeris numbers asteroids from 10000 upwards, so asteroid 433 is body 10433.
        // The name is optional: when the library offers no name function, the text stays empty and
        // the asteroid still counts as found.
        if (!pendrel::SwissBodyPosition(10000 + n, moment, position)) return false;
        char text[pendrel::kSwissTextSize] = "";
        if (const auto get_name = pendrel::SwissBinding().functions.get_planet_name)
          get_name(10000 + n, text);
        name = text;
        return true;
      });
  mode = kept;
  pendrel::ShowInfoPopup("\tAsteroids", report, "");
}

void TWW_EdEv::SpeedButton3_FundClick() {
  const auto file =
      pendrel::platform::OpenFileDialog("Fundamentals", pendrel::ProgramFilePath("Fundamentals"),
                                        "Fundamentals (*.fnd *.fnd_d);;All files (*)");
  if (file) {
    // The file decides both the name shown and the mode. The mode goes into the record at once,
    // the name only when the page is next read.
    const pendrel::TFundamentalChoice choice = pendrel::FundamentalFileChoice(*file);
    Edit1_Fund->setText(ToQt(choice.Name));
    WorkingMode(EventKind::Fundamentals) = choice.Mode;
  }
  // Runs after a cancelled dialog too and sets the tab from the stored mode. A mode without a tab
  // shows tab 0, where ShowIndicatorPages would leave the tab unchanged.
  PageControl2->setCurrentIndex(WorkingMode(EventKind::Fundamentals) < PageControl2->count()
                                    ? WorkingMode(EventKind::Fundamentals)
                                    : 0);
}

void TWW_EdEv::SpeedButton3Click() {
  const std::string settings = pendrel::platform::FindFileIgnoringCase(SettingsFile());
  // The default name serves twice: when there is no settings file, and as the fallback when the
  // file has no such entry.
  std::string name = kFundamentalsTool;
  if (!settings.empty())
    name = pendrel::TSpecIniFile(settings).ReadString("OPTIONS", "FundamentalsTool", name);
  const std::string program = pendrel::ProgramFilePath("Fundamentals") + name;
  // The tool is another program: when it is missing nothing is said.
  pendrel::platform::StartProgram(program, {});
}

void TWW_EdEv::BitBtn33Click() {
  auto* window = new TWW_EdEv_Fundamental_Diskr(this);
  window->setFont(font());
  window->setWindowModality(Qt::ApplicationModal);
  pendrel::platform::ExecModal(*window);
  // deleteLater removes the window once control is back in the event loop, so events still waiting
  // for it can be handled first. Its parent alone would keep it until the editor closes.
  window->deleteLater();
}

void TWW_EdEv::Step_ComboBox_MeraChange() {
  // Filling the page changes these controls one after another and each change calls this method.
  // While the window is hidden those calls are dropped.
  if (!isVisible()) return;
  // The edits as they stand while typing; a text not valid yet counts
  // with the last value taken.
  auto degrees = [](const THEditMask* edit) {
    const auto typed = edit->ValidValue(edit->Text());
    // A typed text comes back packed and must be converted, 10.30 to 10.5 degrees.
    return typed ? pendrel::PackedDMSToDecimal(*typed) : edit->RealValue();
  };
  const double initial = degrees(HEditMask3);
  const double step = degrees(HEditMask4);
  // The steps below (SpinEdit7) are passed before the steps above (SpinEdit8). Both are plain
  // ints, so the compiler would not notice if they were exchanged.
  Panel23->setText(ToQt(pendrel::AngleRangeLine(Step_ComboBox_Mera->currentIndex(), initial, step,
                                                SpinEdit7->value(), SpinEdit8->value())));
}

void TWW_EdEv::OpenHelpWindow() {
  // Keeps a single help window: an open one is brought to the front and no second one is made. A
  // new one has no parent, so it does not depend on the editor's lifetime.
  if (TWW_EdEvHelp* help = pendrel::HelpWindow()) {
    help->raise();
    help->activateWindow();
    return;
  }
  auto* help = new TWW_EdEvHelp(nullptr);
  help->setFont(font());
  help->show();
}
