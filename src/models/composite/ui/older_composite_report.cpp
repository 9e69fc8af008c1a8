// The report of the older composite window: its "Report" command, the scan
// over the chosen coordinates, objects, pairs and harmonics, the kept
// terms' pictures, list items, events and Box terms, and the document; and
// the window's "Picture" export.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "events/models/event_models.h"
#include "foundation/drawing/watermark.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/report_frame.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/help_viewer.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/picture_files.h"
#include "models/composite/box/box_term.h"
#include "models/composite/composite_settings.h"
#include "models/composite/older/older_composite.h"
#include "models/composite/older/older_report.h"
#include "models/composite/ui/composite_report_options.h"
#include "models/composite/ui/older_composite_box_window.h"
#include "models/composite/ui/older_composite_view.h"
#include "models/composite/ui/older_composite_window.h"
#include "models/composite/ui/picture_attributes.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"

namespace {

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

// The main window's neural-net signals command works on the events the
// report left in the events clipboard.
constexpr int kRunNeuralNetMessage = 1402;

// Keeps the trailing slash so that a picture name can be appended directly: "a/b.htm" gives "a/",
// and a name without a slash gives an empty folder.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// State of one scan, local to ReportClick and handed by reference to each step. Section collects
// the lines of the part being scanned, while Heading and Link wait beside it until
// ReportFlushSection moves all three into Body and Contents.
struct RUR_S22_New::TReportRun {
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
  std::int32_t Kept = 0;
  std::int64_t Steps = 0;
  std::int64_t Total = 0;
  pendrel::TEvList Events;
};

// Prepares the options dialog from the window's current state, runs the report, then puts back the
// zone settings it changed for speed. A cancelled dialog returns before those settings are
// touched; with Silent set the dialog is skipped altogether.
void RUR_S22_New::BitBtn3Click(bool from_main_window) {
  if (model_ == nullptr || model_->Busy || ReportBusy) return;
  RUR_S22_AddSum1A& o = *ReportOptions;
  o.setFont(font());
  o.Objects = &ActiveObjects;
  o.IntervalKind = std::max(ComboBox10->currentIndex(), 0);
  o.CheckBox3->setEnabled(CheckBox9->isChecked());
  // An option that cannot apply is also unchecked, because later code reads its checked state and
  // not whether it is enabled.
  if (!o.CheckBox3->isEnabled()) o.CheckBox3->setChecked(false);
  o.CheckBox4->setEnabled(ComboBox7->currentIndex() != pendrel::kZonesEmpty);
  if (!o.CheckBox4->isEnabled()) o.CheckBox4->setChecked(false);
  o.Owner = this;
  o.CorrelationAvailable = model_->EnoughTargetPoints;
  o.PredictableAvailable = CheckBox9->isChecked();
  pendrel::IntervalCaption(o.IntervalKind, o.IntervalName);
  if (from_main_window) {
    o.ComboBox2->setCurrentIndex(pendrel::kReportDoNotCreate);
    o.CheckBoxNN->setChecked(true);
    o.GroupBox8->hide();
    o.CursorToOk = true;
  }
  if (!o.Silent && pendrel::platform::ExecModal(o) != pendrel::platform::mrOk) return;

  // The zones the filter does not need are not calculated during the scan.
  const int zone_kind = ComboBox7->currentIndex();
  // Both zone settings are saved before NeededZones can switch them off, and restored after
  // ReportClick returns, whichever way it ended.
  const bool calculate = CheckBox9->isChecked();
  bool predictable = false, active = false;
  o.NeededZones(predictable, active);
  if (!active) ComboBox7->setCurrentIndex(pendrel::kZonesEmpty);
  if (!predictable) {
    CheckBox9->setChecked(false);
    Recalculate(false);
  }
  // Qt needs CustomizeWindowHint before it lets the individual title bar buttons be taken away.
  o.setWindowFlags(
      (o.windowFlags() | Qt::CustomizeWindowHint) &
      ~(Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));
  BitBtn3->setEnabled(false);
  for (int i = 0; i < 3; ++i) pendrel::ProcessPendingMessages();
  // No current row gives -1, which leaves ComboBox6 as it is.
  if (const int item = o.CheckListBox1->currentRow(); item >= 0 && item < ComboBox6->count())
    ComboBox6->setCurrentIndex(item);
  model_->ReportDetailMode = std::max(o.ComboBox3->currentIndex(), 0);
  ReportClick();
  BitBtn3->setEnabled(true);
  pendrel::ProcessPendingMessages();
  ComboBox7->setCurrentIndex(zone_kind);
  CheckBox9->setChecked(calculate);
}

// The list rows and ResultTerms run in parallel, row i belonging to term i, so they are emptied
// together; ReportKeepTerm likewise adds to both.
void RUR_S22_New::ClearResults() {
  ListBox1->clear();
  ResultTerms.clear();
}

void RUR_S22_New::SetTermPanelEnabled(bool on) {
  PageControl1->setEnabled(on);
  PageControl2->setEnabled(on);
}

// Other kinds of Box term are ignored, since only an astro term is shown through a coordinate, two
// objects and a harmonic.
void RUR_S22_New::ShowBoxTerm(const pendrel::TCompositeBoxTerm* term) {
  if (term == nullptr || term->Kind != pendrel::kAstroBoxTerm) return;
  ShowTerm(term->Zod, term->Obj1, term->Harmonic, term->Obj2);
}

// Calculates the term now selected in the controls. ReportTerm depends on this having run, because
// its filter reads the model's results and not the controls.
void RUR_S22_New::ReportRecalculate() {
  CollectAndCalculate(false);
  ComputeBuySell();
  ShowTargetCaption();
  ShowResults();
  for (QWidget* box : std::initializer_list<QWidget*>{PaintBox1, PaintBox4, PaintBox2})
    box->update();
}

// When both boxes hold the same object, as in the scan of single positions, the set has one
// member.
pendrel::ObjectSet RUR_S22_New::TermObjectSet() const {
  pendrel::ObjectSet set;
  if (ComboBox2->currentIndex() >= 0) set.Add(ComboBox2->currentData().toInt());
  if (ComboBox1->currentIndex() >= 0) set.Add(ComboBox1->currentData().toInt());
  return set;
}

bool RUR_S22_New::ReportTermPasses() const {
  if (model_ == nullptr) return false;
  // The marks "PZ" and "AZ Present" show these flags.
  return pendrel::ReportTermPasses(ReportOptions->ComboBox1->currentIndex(), model_->Correlation,
                                   model_->PredictableZones, model_->ActiveZonesPresent,
                                   ReportOptions->NumInpMinCorrelation->Value());
}

// Signals are blocked so that the scan can switch modes without setting off the button's handlers;
// the next ReportTerm recalculates anyway.
void RUR_S22_New::SelectPairMode(bool midpoint) {
  const QSignalBlocker block(SpeedButton16);
  SpeedButton16->setChecked(midpoint);
  SpeedButton16->setText(midpoint ? "/" : "-");
}

// The predictable zones are listed only if their option is checked and CheckBox9 is still on, that
// is, if they were calculated for this scan.
void RUR_S22_New::ReportZoneTexts(std::vector<std::string>& lines) const {
  const RUR_S22_AddSum1A& o = *ReportOptions;
  for (std::string& line : pendrel::ReportZoneLines(
           o.CheckBox3->isChecked() && CheckBox9->isChecked(), model_->PredictableZones,
           model_->PredictableZonesText, o.CheckBox4->isChecked(), model_->ActiveZonesText))
    lines.push_back(std::move(line));
}

// A part that kept no lines leaves neither a heading nor a contents link, so the two stay matched.
// Heading and Link must be set before the part is scanned.
void RUR_S22_New::ReportFlushSection(TReportRun& run) {
  if (run.Section.empty()) return;
  run.Body.push_back(run.Heading);
  run.Contents.push_back(run.Link);
  run.Body.insert(run.Body.end(), run.Section.begin(), run.Section.end());
  run.Section.clear();
}

// Turns the term on screen into a list row, a stored result and events. The controls must still
// show the term that ReportTerm has just accepted.
void RUR_S22_New::ReportKeepTerm(TReportRun& run) {
  std::unique_ptr<pendrel::TCompositeBoxTerm> term = MakeBoxTerm();
  if (term == nullptr) return;
  std::string item = term->Header;
  // A term without a known period gets no "(T ...)" suffix.
  if (const double days = model_->TermPeriodDays(); !pendrel::IsMissing(days))
    item += "  (T " + pendrel::UpperAscii(pendrel::PeriodToStr(0, days)) + ")";
  ListBox1->addItem(ToQt(item));
  const RUR_S22_AddSum1A& o = *ReportOptions;
  const std::int32_t bars = table_ != nullptr ? table_->History().BarCount() : 0;
  pendrel::AddReportTermEvents(*term, o.NumInp1->Value(), bars, SpeedButton16->isChecked(),
                               o.CheckBox7->isChecked(), model_->ZonesMask, run.Events);
  ResultTerms.push_back(std::move(term));
}

// Handles one combination already selected in the controls: recalculates, filters, then records
// it. Next means carry on, whether the term was kept or not; Break ends the scan but keeps the
// results; Failed means a picture could not be written and drops the document.
RUR_S22_New::TTermStep RUR_S22_New::ReportTerm(TReportRun& run, const std::string& picture,
                                               bool pair) {
  ReportRecalculate();
  ++run.Steps;
  // Steps counts rejected terms too, so the gauge follows the work done: 50 of 200 steps shows 25.
  if (run.Total > 0)
    Gauge1->setValue(static_cast<int>(std::min<std::int64_t>(run.Steps * 100 / run.Total, 100)));
  // The flag is tested before the pending messages for a pair and after them for a single
  // position. A break arriving in that call therefore drops the current position at once, while a
  // current pair is still judged and the next one stops.
  if (pair && BreakFlag) return TTermStep::Break;
  pendrel::ProcessPendingMessages();
  if (!pair && BreakFlag) return TTermStep::Break;

  const RUR_S22_AddSum1A& o = *ReportOptions;
  const pendrel::ObjectSet objects = TermObjectSet();
  // Each object of the term must be active; one inactive member rejects the whole pair.
  for (int k = 0; k < 256; ++k)
    if (objects.Contains(k) && !ActiveObjects.Contains(k)) return TTermStep::Next;
  // Cheap checks come first: an invalid model is never asked for its cycles or put through the
  // filter.
  if (!model_->Valid || !(model_->CyclesBeforeLbc() >= o.NumInp2->Value()) || !ReportTermPasses())
    return TTermStep::Next;

  // A single object counts twice.
  for (const QComboBox* box : {ComboBox2, ComboBox1}) {
    const int object = box->currentData().toInt();
    if (object >= 0 && object < 40) ++run.Counts[static_cast<std::size_t>(object)];
  }
  // The picture line goes in before the file is written. That leaves no dangling entry, because a
  // failed save abandons the whole document.
  if (run.Document) run.Section.push_back(pendrel::PictureLine(picture));
  ReportZoneTexts(run.Section);
  if (run.Document &&
      !SaveDiagramPicture(run.Folder + picture, o.SpinEdit1->value(), o.SpinEdit2->value()))
    return TTermStep::Failed;
  ++run.Kept;
  ReportKeepTerm(run);
  pendrel::ProcessPendingMessages();
  if (run.ToBox) {
    SpeedButton4Click();
    // The window pointer is tested again after the call, as the Box may not be open.
    if (CompositeBox != nullptr)
      StatusBar1->setText(QString::number(CompositeBox->Box().Terms.size()) + " terms added");
    pendrel::ProcessPendingMessages();
  }
  return TTermStep::Next;
}

// Scans every checked section: first each object alone, then each pair once per checked pair mode.
// Old results are cleared before the options are examined, so a report with no pair mode checked
// still empties the list.
void RUR_S22_New::ReportClick() {
  if (model_ == nullptr || model_->Busy || ReportBusy) return;
  // The Box stays closed during the scan and is shown again at the end if terms were sent to it.
  if (CompositeBox != nullptr) CompositeBox->close();
  ClearResults();
  RUR_S22_AddSum1A& o = *ReportOptions;
  const std::vector<const pendrel::TReportPairMode*> modes = o.CheckedPairModes();
  if (modes.empty()) return;

  TReportRun run;
  run.Action = o.ComboBox2->currentIndex();
  run.ToBox = o.CheckBox12->isChecked();
  bool scan = true;
  if (run.Action == pendrel::kReportSaveIntoFile) {
    const std::optional<std::string> chosen = pendrel::platform::SaveFileDialog(
        "", ReportFileName.empty() ? pendrel::ProgramFilePath("") : ReportFileName,
        "HTML File (*.htm)");
    // The chosen name is remembered, to be offered next time and to form the picture prefix.
    if (chosen)
      ReportFileName = *chosen;
    else
      scan = false;
  }
  SetTermPanelEnabled(false);
  if (run.ToBox) {
    if (CompositeBox != nullptr)
      CompositeBox->ClearAllTermsClick();
    else
      BitBtn1Click(false);
  }
  // Cancelling the file dialog skips the scan only: the panels are enabled again, the Box is shown
  // if wanted and the neural-net command is still sent.
  if (!scan) {
    ReportRestore();
    if (run.ToBox && CompositeBox != nullptr) CompositeBox->show();
    if (o.CheckBoxNN->isChecked())
      if (TForm* main = pendrel::platform::FindWindowByClass("TForm1"))
        pendrel::platform::SendUserMessage(main, kRunNeuralNetMessage, 0, 0);
    return;
  }

  PageControl1->setCurrentIndex(0);
  run.Document = o.ReportWanted();
  const std::string temp = pendrel::ProgramFilePath("Temp");
  run.DocumentName = pendrel::ReportDocumentName(run.Action, ReportFileName, temp);
  if (run.Action == pendrel::kReportCreate) {
    // Passing an error_code keeps a failure to create the folder from throwing.
    std::error_code error;
    std::filesystem::create_directories(pendrel::platform::NativePath(temp), error);
  }
  run.Folder = FolderOf(run.DocumentName);

  const std::vector<const pendrel::TReportSection*> sections =
      o.CheckedSections(pendrel::ReportSections());
  // One entry per checked section, so that the step total can allow for sections with different
  // numbers of harmonics.
  std::vector<std::int32_t> harmonics;
  for (const pendrel::TReportSection* section : sections)
    harmonics.push_back(
        o.HarmonicCountByCode(pendrel::OlderCoordinateCode(section->CoordinateItem)));
  const std::int32_t n = ComboBox2->count();
  // Every pair mode that runs scans the pairs once more.
  run.Total = pendrel::ReportStepCount(harmonics, n, static_cast<std::int32_t>(modes.size()));

  Panel13->show();
  Gauge1->setValue(0);
  // Cleared before the first term, or a break from the previous report would stop this one
  // immediately.
  BreakFlag = false;
  PaintBox2->hide();
  ListBox1->setEnabled(false);
  // ReportTerm processes pending messages, so clicks can arrive in the middle of the scan; this
  // flag makes BitBtn3Click and ReportClick refuse them.
  ReportBusy = true;
  run.Prefix = pendrel::ReportPicturePrefix(ReportFileName);

  TTermStep step = TTermStep::Next;
  const auto select = [this](std::int32_t harmonic, std::int32_t second, std::int32_t first) {
    // A harmonic row outside the list leaves the present one selected.
    if (harmonic >= 0 && harmonic < ComboBox6->count()) ComboBox6->setCurrentIndex(harmonic);
    ComboBox1->setCurrentIndex(second);
    ComboBox2->setCurrentIndex(first);
  };
  for (const pendrel::TReportSection* running : sections) {
    const pendrel::TReportSection& section = *running;
    const std::int32_t item = section.CoordinateItem;
    {
      // The coordinate changes without signals; the terms that follow are calculated one by one in
      // ReportTerm.
      const QSignalBlocker block(ComboBox5);
      ComboBox5->setCurrentIndex(item);
    }
    run.Section.clear();
    run.Heading = pendrel::PositionsHeading(section);
    run.Link = pendrel::PositionsLink(section);
    SelectPairMode(false);
    const std::int32_t k = o.HarmonicCount(item);
    for (std::int32_t i = 0; i < n && step == TTermStep::Next; ++i)
      for (std::int32_t h = 0; h < k && step == TTermStep::Next; ++h) {
        // Passing i for both objects selects a single position.
        select(o.HarmonicIndex(item, h), i, i);
        step = ReportTerm(run, pendrel::PositionPictureName(run.Prefix, section, i, h), false);
      }
    // Leaves before the flush, as nothing of a failed document is kept. A break does reach the
    // flush below, so the positions found so far are saved.
    if (step == TTermStep::Failed) break;
    ReportFlushSection(run);
    for (const pendrel::TReportPairMode* mode : modes) {
      if (step != TTermStep::Next) break;
      run.Section.clear();
      run.Heading = pendrel::PairHeading(section, *mode);
      run.Link = pendrel::PairLink(section, *mode);
      SelectPairMode(mode->MidPoint);
      // Starting j after i visits each unordered pair once and never an object with itself: four
      // objects give 6 pairs, each repeated for k harmonics.
      for (std::int32_t i = 0; i + 1 < n && step == TTermStep::Next; ++i)
        for (std::int32_t j = i + 1; j < n && step == TTermStep::Next; ++j)
          for (std::int32_t h = 0; h < k && step == TTermStep::Next; ++h) {
            select(o.HarmonicIndex(item, h), j, i);
            step = ReportTerm(run, pendrel::PairPictureName(run.Prefix, section, *mode, i, j, h),
                              true);
          }
      if (step == TTermStep::Failed) break;
      // After a break the terms kept so far still go into the document.
      ReportFlushSection(run);
    }
    // Carries a break or a failure out of the section loop.
    if (step != TTermStep::Next) break;
  }
  // After a failed picture the events clipboard is left alone and no document is written, though
  // the terms already listed remain.
  if (step == TTermStep::Failed) {
    ReportRestore();
    return;
  }
  ReportEnd(run);
}

// Undoes the changes made for the scan on the paths that end early. ReportEnd makes the same
// changes itself, spread around its messages.
void RUR_S22_New::ReportRestore() {
  SetTermPanelEnabled(true);
  Panel13->hide();
  PaintBox2->show();
  ListBox1->setEnabled(true);
  ReportBusy = false;
}

void RUR_S22_New::ReportEnd(TReportRun& run) {
  const RUR_S22_AddSum1A& o = *ReportOptions;
  // Must come before the neural-net command at the end, which works on these events.
  pendrel::CopyToEventsClipboard(run.Events);
  for (int i = 0; i < 3; ++i) pendrel::ProcessPendingMessages();
  if (run.Document && table_ != nullptr) {
    pendrel::TReportDocument document;
    document.Contents = std::move(run.Contents);
    document.Body = std::move(run.Body);
    document.Kept = run.Kept;
    document.Counts = run.Counts;
    // Without a profile the document is written as if the LBC were at bar 1.
    const std::int32_t lbc = profile_ != nullptr ? profile_->LbcTableBar() : 1;
    if (!o.WriteReportDocument(run.DocumentName, std::move(document), *table_, lbc,
                               CheckBox9->isChecked())) {
      ReportRestore();
      return;
    }
  }
  SetTermPanelEnabled(true);
  for (int i = 0; i < 4; ++i) pendrel::ProcessPendingMessages();
  Panel13->hide();
  // ReportBusy is still set while this message is open, so no new report can begin behind it.
  if (run.Action == pendrel::kReportSaveIntoFile)
    pendrel::platform::MessageBox("Document " + run.DocumentName +
                                      " has been created!\nIt contains " +
                                      std::to_string(run.Kept) + " pictures.",
                                  "Document");
  pendrel::ProcessPendingMessages();
  // A report ended by a break is written but not opened.
  if (run.Action == pendrel::kReportCreate && !BreakFlag)
    pendrel::ShowHtmlHelp(run.DocumentName, false, 1);
  PaintBox2->show();
  ListBox1->setEnabled(true);
  if (run.ToBox && CompositeBox != nullptr) CompositeBox->show();
  // Cleared before the message to the main window, so its handler finds the report finished.
  ReportBusy = false;
  if (o.CheckBoxNN->isChecked())
    if (TForm* main = pendrel::platform::FindWindowByClass("TForm1"))
      pendrel::platform::SendUserMessage(main, kRunNeuralNetMessage, 0, 0);
}

// Draws the current diagram off screen at one pixel less than the given size each way: 600 by 400
// gives a 599 by 399 image. The lower limit of 1 keeps the image valid for sizes of 0 or 1.
bool RUR_S22_New::SaveDiagramPicture(const std::string& file_name, int width, int height) {
  QImage bitmap(std::max(width - 1, 1), std::max(height - 1, 1), QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  if (view_ != nullptr) {
    // The canvas lives only in this block, so drawing has ended before the image is saved.
    pendrel::platform::TCanvas canvas(&bitmap);
    view_->DrawCompositeDiagram(canvas, pendrel::TRect{0, 3, width - 1, height - 1}, false, false,
                                false);
  }
  return ReportOptions->SaveReportPicture(bitmap, file_name);
}

// Exports the diagram with an optional title. The picture is drawn before the file name is asked
// for, and cancelling that second dialog simply discards it.
void RUR_S22_New::SpeedButton14Click() {
  if (view_ == nullptr) return;
  TDD_WWW dialog(this);
  dialog.setFont(font());
  dialog.Edit1->clear();
  dialog.DisableHeader();
  if (pendrel::platform::ExecModal(dialog) != pendrel::platform::mrOk) return;
  const std::string header = FromQt(dialog.Edit1->text());
  const int width = pendrel::CompositeSettings().PictureWidth;
  const int height = pendrel::CompositeSettings().PictureHeight;
  // The title strip is added to the height, so the diagram keeps its full size: a height of 400
  // with a title box of 20 gives a 423 pixel image whose diagram area starts at 23.
  const int title = header.empty() ? 0 : pendrel::Watermark().title_box_height + 3;
  QImage bitmap(width, height + title, QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  {
    pendrel::platform::TCanvas canvas(&bitmap);
    pendrel::TRect diagram{0, title, width, height + title};
    pendrel::DrawWatermark(canvas, diagram, false, CheckBox3->isChecked() ? 2 : 1);
    // The watermark uses the whole area; only the diagram, drawn over it, starts 3 pixels lower.
    diagram.Top += 3;
    view_->DrawCompositeDiagram(canvas, diagram, false, true, false);
    if (!header.empty()) pendrel::DrawTitleBox(canvas, pendrel::TRect{0, 0, width, title}, header);
  }
  const std::optional<std::string> name = pendrel::platform::SaveFileDialog(
      "", pendrel::ProgramFilePath(""), "JPEG Image File (*.jpg)");
  if (name) pendrel::SavePictureJpeg(bitmap, *name);
}
