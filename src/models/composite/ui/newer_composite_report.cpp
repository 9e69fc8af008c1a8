// The report of the newer composite window: its 'Report' and 'Break'
// commands and the run over the chosen coordinate kinds, objects, pairs
// and harmonics, with the kept terms' list lines, events, Box terms,
// pictures and HTML document.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "events/models/event_models.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/help_viewer.h"
#include "foundation/ui/num_input.h"
#include "models/composite/box/composite_box.h"
#include "models/composite/busy_scope.h"
#include "models/composite/newer/newer_composite.h"
#include "models/composite/newer/newer_report.h"
#include "models/composite/ui/composite_box_window.h"
#include "models/composite/ui/composite_report_options.h"
#include "models/composite/ui/newer_composite_window.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"
#include "shell/run_options.h"

namespace {

using pendrel::platform::ToQt;

// The main window's neural-net command trains on the events the run left
// in the events clipboard.
constexpr int kRunNeuralNetMessage = 1402;
// The coordinate kinds whose terms are tested for a break once more right
// after their calculation.
constexpr std::int32_t kGeoLatItem = 4;
constexpr std::int32_t kInMundoItem = 6;
// A kind reported for single objects only: ReportClick goes on to the next section before the pair
// modes.
constexpr std::int32_t kPhaseItem = 5;

// Keeps the final slash, so that a picture name can simply be appended: "out/rep.htm" gives
// "out/". A name without a slash gives an empty folder, and the pictures go to the current
// directory.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The report runs inside one command, so a press of the break button or a repaint gets through
// only where the queue is served like this.
void ServeEvents(int times) {
  for (int i = 0; i < times; ++i) pendrel::ProcessPendingMessages();
}

}  // namespace

// What one run carries from step to step. Section collects the lines of the section in progress,
// and FlushReportSection moves them to Body, with Heading before them and Link added to Contents.
// Computed counts the terms calculated, Kept those that passed the filters.
struct RUR_S22_NewNew::TReportRun {
  std::int32_t Action = pendrel::kReportCreate;
  bool Document = false;  // a document and pictures are written
  bool ToBox = false;     // "Add to Composite Box"
  std::string DocumentName;
  std::string Folder;  // of the document and its pictures
  std::string Prefix;
  std::vector<std::string> Section;
  std::vector<std::string> Body;
  std::vector<std::string> Contents;
  std::string Heading;
  std::string Link;
  // Indexed by object number, so only objects 0 to 39 are counted.
  std::array<std::int32_t, 40> Counts{};
  std::int32_t Computed = 0;
  std::int32_t Kept = 0;
  pendrel::TEvList Events;
};

// ---- the commands

void RUR_S22_NewNew::BitBtn3Click() {
  // Shows the options, runs the report and then restores the zone controls it changed. ReportClick
  // returns only when the run is over, so the lines after it also restore them when the run was
  // broken off or never started.
  if (Calculating() || model_ == nullptr) return;
  RUR_S22_AddSum1A& o = *ReportOptionsWindow;
  o.setFont(font());
  o.Objects = &ReportObjects;
  o.Owner = this;
  o.Table = Dynamic();
  o.IntervalKind = std::max(ComboBox10->currentIndex(), 0);
  pendrel::IntervalCaption(o.IntervalKind, o.IntervalName);
  o.CorrelationAvailable = model_->HasEnoughPoints;
  o.PredictableAvailable = CheckBox9->isChecked();
  o.CheckBox3->setEnabled(CheckBox9->isChecked());
  // An option that cannot apply is also unchecked, so the filters and the zone lines do not ask
  // for zones that are not analysed.
  if (!o.CheckBox3->isEnabled()) o.CheckBox3->setChecked(false);
  o.CheckBox4->setEnabled(ComboBox7->currentIndex() != pendrel::kZoneKindNone);
  if (!o.CheckBox4->isEnabled()) o.CheckBox4->setChecked(false);
  if (pendrel::platform::ExecModal(o) != pendrel::platform::mrOk) return;

  // Zones that the filter does not look at are not analysed during the run.
  const int zone_kind = ComboBox7->currentIndex();
  const bool use_zones = CheckBox9->isChecked();
  bool predictable = false, active = false;
  o.NeededZones(predictable, active);
  if (!active) ComboBox7->setCurrentIndex(pendrel::kZoneKindNone);
  if (!predictable) CheckBox9->setChecked(false);
  // The run goes on reading the dialog's controls after it was accepted; here its close, minimise,
  // maximise and system menu buttons are taken away.
  o.setWindowFlags(
      (o.windowFlags() | Qt::CustomizeWindowHint) &
      ~(Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));
  BitBtn3->setEnabled(false);
  ServeEvents(3);
  // The row is -1 when nothing is chosen, and ComboBox6 then keeps its entry. Its signals are
  // blocked so that the choice does not announce itself just before the run.
  if (const int item = o.CheckListBox1->currentRow(); item >= 0 && item < ComboBox6->count()) {
    const QSignalBlocker quiet(ComboBox6);
    ComboBox6->setCurrentIndex(item);
  }
  Zones.Settings.StatLevel = std::max(o.ComboBox3->currentIndex(), 0);
  ReportClick();
  BitBtn3->setEnabled(true);
  ServeEvents(1);
  ComboBox7->setCurrentIndex(zone_kind);
  CheckBox9->setChecked(use_zones);
}

// Only raises the flag. ReportTermStep looks at it between terms, so a calculation under way is
// finished first. The terms kept so far still go through FinishReport, which writes the document
// but does not open it.
void RUR_S22_NewNew::BitBtn8Click() {
  ReportBreak = true;
  ServeEvents(3);
}

// ---- the report's steps

void RUR_S22_NewNew::ClearResultsList() {
  // Row i of the list belongs to ResultTerms[i], so the two are cleared together.
  ListBox1->clear();
  ResultTerms.clear();
}

void RUR_S22_NewNew::SetTermPanelLocked(bool locked) {
  PageControl1->setEnabled(!locked);
}

// Does the work of Recalculate without asking CheckBox2 and without collecting zone points. The
// results are shown before it returns, because the report filter reads one of the pictures
// ShowResults sets.
void RUR_S22_NewNew::RecalculateForReport() {
  {
    const pendrel::TBusyScope busy(pendrel::RunOptions().MainBusyFlag);
    const pendrel::TBusyScope running(recalculating_);
    ReadOptions();
    model_->CalculateComposite();
    WaitWhileBusy();
    model_->ComputeBuySellPoints();
  }
  ShowTargetText();
  ShowResults();
  for (QWidget* box : std::initializer_list<QWidget*>{PaintBox1, PaintBox4, PaintBox2})
    box->update();
}

bool RUR_S22_NewNew::TermPassesReportFilter() const {
  const RUR_S22_AddSum1A& o = *ReportOptionsWindow;
  return pendrel::NewerReportTermPasses(o.ComboBox1->currentIndex(), model_->CompositeCorrelation,
                                        o.NumInpMinCorrelation->Value(), model_->ZonesFound,
                                        !Image3->isHidden());
}

// Takes the objects from the model and uses the boxes only to see whether something is selected.
// For a position term both are the same object, and the set holds it once.
pendrel::ObjectSet RUR_S22_NewNew::CurrentTermObjects() const {
  pendrel::ObjectSet set;
  if (ComboBox1->currentIndex() >= 0) set.Add(model_->FirstObject);
  if (ComboBox2->currentIndex() >= 0) set.Add(model_->SecondObject);
  return set;
}

void RUR_S22_NewNew::AddZoneLines(TReportRun& run) const {
  const RUR_S22_AddSum1A& o = *ReportOptionsWindow;
  for (std::string& line : pendrel::ReportZoneLines(
           o.CheckBox3->isChecked() && CheckBox9->isChecked(), !Image4->isHidden(),
           Zones.PredictableZoneText, o.CheckBox4->isChecked(), Zones.ActiveZoneText))
    run.Section.push_back(std::move(line));
}

// A section in which no term was kept leaves neither a heading nor a link, so the contents do not
// point to an empty place.
void RUR_S22_NewNew::FlushReportSection(TReportRun& run) const {
  if (run.Section.empty()) return;
  run.Body.push_back(run.Heading);
  run.Contents.push_back(run.Link);
  run.Body.insert(run.Body.end(), run.Section.begin(), run.Section.end());
  run.Section.clear();
}

void RUR_S22_NewNew::AddTermToResults(TReportRun& run) {
  // The list's term is only named, selected and walked for events: its
  // curve is never read, so it is not trained (the Box trains its own).
  std::unique_ptr<pendrel::TCompositeBoxTerm> term = MakeCompositeBoxTerm(false);
  if (term == nullptr) return;
  std::string line = term->Header;
  // A period of 1e10 days or more counts as none and is left out of the line.
  if (const double days = model_->ComputeTermPeriod(); days < 1e10)
    line += "  (T " + pendrel::UpperAscii(pendrel::PeriodToStr(0, days)) + ")";
  ListBox1->addItem(ToQt(line));
  const RUR_S22_AddSum1A& o = *ReportOptionsWindow;
  // The walk starts at the range's low end whatever its high end; a term
  // without a positive orb adds no events, as the walk would not move.
  pendrel::AddReportTermEvents(*term, o.NumInp1->Value(), Dynamic()->History().BarCount(),
                               SpeedButton16->isChecked(), o.CheckBox7->isChecked(),
                               model_->PredictableZoneCells, run.Events, true);
  // Reached only together with the new list row, since a missing term returned before both. That
  // keeps rows and terms in step.
  ResultTerms.push_back(std::move(term));
}

bool RUR_S22_NewNew::SaveDiagramJpeg(const std::string& file_name, int width, int height) {
  // The bitmap is one pixel smaller each way than the size asked for: 600 by 400 gives 599 by 399.
  // The lower limit of 1 avoids a null image, which could not be painted on.
  QImage bitmap(std::max(width - 1, 1), std::max(height - 1, 1), QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  {
    // The inner block ends the canvas before the bitmap is saved, as painting on an image has to
    // be finished before its pixels are used.
    pendrel::platform::TCanvas canvas(&bitmap);
    DrawCompositeDiagram(canvas, pendrel::TRect{0, 3, width - 1, height - 1}, false, false, false);
  }
  return ReportOptionsWindow->SaveReportPicture(bitmap, file_name);
}

// Takes one combination through selection, calculation, filters and output. Next means go on,
// whether the term was kept or rejected; Break means the user stopped the run; Failed means the
// picture could not be written. The test against the chosen objects comes first, because it spares
// a calculation.
RUR_S22_NewNew::TTermStep RUR_S22_NewNew::ReportTermStep(TReportRun& run, std::int32_t kind_item,
                                                         int first, int second, int harmonic_item,
                                                         const std::string& picture) {
  Panel34->setText(QString::number(run.Computed));
  ServeEvents(1);
  if (ReportBreak) return TTermStep::Break;
  const RUR_S22_AddSum1A& o = *ReportOptionsWindow;
  if (!ReportObjects.Contains(ComboBox1->itemData(first).toInt()) ||
      !ReportObjects.Contains(ComboBox1->itemData(second).toInt()))
    return TTermStep::Next;
  {
    // first and second are positions, both looked up in ComboBox1 above, so the two boxes must
    // list the same objects in the same order. With the signals blocked, the three changes cause
    // no recalculation of their own and the term is calculated once.
    const QSignalBlocker quiet6(ComboBox6), quiet1(ComboBox1), quiet2(ComboBox2);
    if (harmonic_item >= 0 && harmonic_item < ComboBox6->count())
      ComboBox6->setCurrentIndex(harmonic_item);
    ComboBox1->setCurrentIndex(first);
    ComboBox2->setCurrentIndex(second);
  }
  RecalculateForReport();
  ++run.Computed;
  if (kind_item == kGeoLatItem || kind_item == kInMundoItem) {
    Panel34->setText(QString::number(run.Computed));
    if (ReportBreak) return TTermStep::Break;
  }

  // This second test uses the objects the calculation worked with, not the box entries tested
  // before it.
  const pendrel::ObjectSet objects = CurrentTermObjects();
  for (int k = 0; k < 256; ++k)
    if (objects.Contains(k) && !ReportObjects.Contains(k)) return TTermStep::Next;
  // Written as a negated comparison so that a cycle count that is not a number is rejected as
  // well.
  if (!model_->TermComputable || !(model_->CyclesBeforeLbc() >= o.NumInp2->Value()) ||
      !TermPassesReportFilter())
    return TTermStep::Next;

  // A position term counts twice for its one object.
  for (const std::int32_t object : {model_->FirstObject, model_->SecondObject})
    if (object >= 0 && object < 40) ++run.Counts[static_cast<std::size_t>(object)];
  if (run.Document) run.Section.push_back(pendrel::PictureLine(picture));
  AddZoneLines(run);
  if (run.Document &&
      !SaveDiagramJpeg(run.Folder + picture, o.SpinEdit1->value(), o.SpinEdit2->value()))
    return TTermStep::Failed;
  // Raised only after the picture was written, so the closing message can give it as the number of
  // pictures.
  ++run.Kept;
  AddTermToResults(run);
  ServeEvents(1);
  if (run.ToBox) {
    // Uses the button's own command, so the Box receives the term now selected in the controls.
    SpeedButton4Click();
    if (RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data())
      StatusBar1->setText(QString::number(box->Terms().size()) + " terms added");
    ServeEvents(1);
  }
  return TTermStep::Next;
}

// ---- the run

void RUR_S22_NewNew::ReportClick() {
  // Runs the sections in order: first each object alone, then the pairs for each checked mode,
  // with the harmonics as the innermost loop. The loops stop as soon as a step returns something
  // other than Next.
  if (Calculating() || model_ == nullptr || Dynamic() == nullptr) return;
  if (RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data()) box->close();
  BitBtn1Click();
  ClearResultsList();
  RUR_S22_AddSum1A& o = *ReportOptionsWindow;
  const std::vector<const pendrel::TReportPairMode*> modes = o.CheckedPairModes();
  // Without a checked pair mode nothing runs, not even the single positions. Nothing has been
  // locked or hidden yet, so no clean-up is needed.
  if (modes.empty()) return;

  TReportRun run;
  run.Action = o.ComboBox2->currentIndex();
  run.ToBox = o.CheckBox12->isChecked();
  bool proceed = true;
  if (run.Action == pendrel::kReportSaveIntoFile) {
    const std::optional<std::string> chosen = pendrel::platform::SaveFileDialog(
        "", ReportDialogName.empty() ? pendrel::ProgramFilePath("") : ReportDialogName,
        "HTML File (*.htm)");
    // A cancelled dialog leaves the earlier name in place, to be offered again next time.
    if (chosen)
      ReportDialogName = *chosen;
    else
      proceed = false;
  }
  SetTermPanelLocked(true);
  if (run.ToBox && !CompositeBoxWindow.isNull()) CompositeBoxWindow->ClearAllTermsClick();
  if (!proceed) {
    // The pages are already locked, so a cancelled run has to be cleaned up as well.
    ReportCleanUp(run, true);
    return;
  }

  run.Document = o.ReportWanted();
  const std::string temp = pendrel::ProgramFilePath("Temp");
  if (run.Action == pendrel::kReportCreate) {
    std::error_code ignored;
    std::filesystem::create_directories(pendrel::platform::NativePath(temp), ignored);
  }
  // Seeded from the clock, so that the number for the document's name, 0 to 9999, varies from run
  // to run.
  std::mt19937 random(
      static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  const auto number = static_cast<std::int32_t>(random() % 10000);
  run.DocumentName = pendrel::NewerReportDocumentName(run.Action, ReportDialogName, temp, number);
  run.Folder = FolderOf(run.DocumentName);
  ReportDocument.clear();

  Panel13->show();
  BitBtn3->hide();
  // A break left over from an earlier run would otherwise end this one at its first term.
  ReportBreak = false;
  PaintBox2->hide();
  ListBox1->setEnabled(false);
  // Makes Calculating() true for the whole run and not just during each calculation, so the window
  // cannot be closed and no second report can start between two terms. ReportCleanUp lowers it.
  reporting_ = true;
  run.Prefix = pendrel::ReportPicturePrefix(ReportDialogName);

  const std::int32_t n = ComboBox2->count();
  TTermStep step = TTermStep::Next;
  for (const pendrel::TReportSection* scanned : o.CheckedSections(pendrel::NewerReportSections())) {
    const pendrel::TReportSection& section = *scanned;
    const std::int32_t item = section.CoordinateItem;
    {
      const QSignalBlocker quiet(ComboBox5);
      ComboBox5->setCurrentIndex(item);
    }
    run.Section.clear();
    run.Heading = pendrel::PositionsHeading(section);
    run.Link = pendrel::PositionsLink(section);
    {
      // ReadOptions takes the midpoint choice from this button. Its signals are blocked, so the
      // text is set by hand along with the state.
      const QSignalBlocker quiet(SpeedButton16);
      SpeedButton16->setChecked(false);
      SpeedButton16->setText("-");
    }
    const std::int32_t k = o.HarmonicCount(item);
    // The same position goes into both boxes, which makes a term of a single object. With 3
    // objects and 2 harmonics this gives 6 steps.
    for (std::int32_t i = 0; i < n && step == TTermStep::Next; ++i)
      for (std::int32_t j = 0; j < k && step == TTermStep::Next; ++j)
        step = ReportTermStep(run, item, i, i, o.HarmonicIndex(item, j),
                              pendrel::PositionPictureName(run.Prefix, section, i, j));
    // Leaves before the flush: terms kept in an unfinished section stay in the list, but their
    // lines do not enter the document.
    if (step != TTermStep::Next) break;
    FlushReportSection(run);
    if (item == kPhaseItem) continue;
    for (const pendrel::TReportPairMode* mode : modes) {
      run.Section.clear();
      run.Heading = pendrel::PairHeading(section, *mode);
      run.Link = pendrel::PairLink(section, *mode);
      {
        const QSignalBlocker quiet(SpeedButton16);
        SpeedButton16->setChecked(mode->MidPoint);
        SpeedButton16->setText(mode->MidPoint ? "/" : "-");
      }
      // Visits each pair once: 4 objects give 6 pairs, and with 3 harmonics 18 steps. The higher
      // position goes into ComboBox1 and the lower into ComboBox2.
      for (std::int32_t i = 0; i + 1 < n && step == TTermStep::Next; ++i)
        for (std::int32_t second = i + 1; second < n && step == TTermStep::Next; ++second)
          for (std::int32_t j = 0; j < k && step == TTermStep::Next; ++j)
            step =
                ReportTermStep(run, item, second, i, o.HarmonicIndex(item, j),
                               pendrel::PairPictureName(run.Prefix, section, *mode, i, second, j));
      if (step != TTermStep::Next) break;
      FlushReportSection(run);
    }
    if (step != TTermStep::Next) break;
  }
  // A picture that could not be written ends the run: the list keeps the
  // terms so far, and no document is written.
  if (step == TTermStep::Failed || !FinishReport(run)) {
    ReportCleanUp(run, true);
    return;
  }
  // FinishReport has already unlocked the pages and swapped the panels back, so that part is
  // skipped here.
  ReportCleanUp(run, false);
}

bool RUR_S22_NewNew::FinishReport(TReportRun& run) {
  const RUR_S22_AddSum1A& o = *ReportOptionsWindow;
  // Comes before the document, so the events are on the clipboard even if writing fails, and in
  // any case before ReportCleanUp sends the command that trains on them.
  pendrel::CopyToEventsClipboard(run.Events);
  ServeEvents(3);
  if (run.Document) {
    pendrel::TReportDocument document;
    // The lines are moved out, so run holds no contents or body afterwards; its name and its count
    // of kept terms are still used below.
    document.Contents = std::move(run.Contents);
    document.Body = std::move(run.Body);
    document.Kept = run.Kept;
    document.Counts = run.Counts;
    const std::int32_t lbc = Profile() != nullptr ? Profile()->LbcTableBar() : 1;
    if (!o.WriteReportDocument(run.DocumentName, std::move(document), *Dynamic(), lbc,
                               CheckBox9->isChecked()))
      return false;
    // Set only once the document exists. ReportClick emptied it at the start, so after a failure
    // it names no document.
    ReportDocument = run.DocumentName;
  }
  SetTermPanelLocked(false);
  ServeEvents(4);
  Panel13->hide();
  BitBtn3->show();
  if (run.Action == pendrel::kReportSaveIntoFile)
    pendrel::platform::MessageBox("Document " + run.DocumentName +
                                      " has been created!\nIt contains " +
                                      std::to_string(run.Kept) + " pictures.",
                                  "Document");
  ServeEvents(1);
  if (run.Action == pendrel::kReportCreate && !ReportBreak)
    if (TWW_Html_Help* viewer = pendrel::ShowHtmlHelp(run.DocumentName, false, 1))
      viewer->setWindowTitle(ToQt(run.DocumentName));
  return true;
}

// Ends the run on each path that locked the pages. unlock is true where FinishReport was not
// reached or gave up before its own unlocking.
void RUR_S22_NewNew::ReportCleanUp(const TReportRun& run, bool unlock) {
  PaintBox2->show();
  ListBox1->setEnabled(true);
  if (run.ToBox && !CompositeBoxWindow.isNull()) CompositeBoxWindow->show();
  reporting_ = false;
  if (unlock) {
    SetTermPanelLocked(false);
    Panel13->hide();
    BitBtn3->show();
  }
  // By now reporting_ is down, so the main window's command finds this window idle. Without a main
  // window nothing is sent.
  if (ReportOptionsWindow->CheckBoxNN->isChecked())
    if (TForm* main = pendrel::platform::FindWindowByClass("TForm1"))
      pendrel::platform::SendUserMessage(main, kRunNeuralNetMessage, 0, 0);
}
