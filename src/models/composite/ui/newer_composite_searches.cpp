// The newer composite window's searches and quick settings: the orb and
// alpha searches judged by the composite's correlation, the wave scan of
// the alpha, the standard economic cycles, the term templates of the
// Composite Box and the committees of composites over several memory
// lengths.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/shared_dialogs.h"
#include "models/composite/box/box_term.h"
#include "models/composite/box/composite_box.h"
#include "models/composite/busy_scope.h"
#include "models/composite/composite_settings.h"
#include "models/composite/newer/newer_composite.h"
#include "models/composite/older/older_composite.h"
#include "models/composite/smoothing_orbs.h"
#include "models/composite/ui/composite_box_window.h"
#include "models/composite/ui/newer_composite_window.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"

namespace {

using pendrel::platform::TColor;

// Uneven on purpose of coverage: close steps for narrow orbs, wide ones later. The values must
// stay whole degrees, because OrbLine casts them to int for display.
constexpr double kTrialOrbs[] = {2, 3, 5, 7, 10, 12, 15, 20, 25, 30};
constexpr int kAlphaTrials = 21;              // 0.01 .. 1.0 in steps of 0.99 / 20
constexpr int kWaveTrials = 30;               // 0.01 .. 1.0 in steps of 0.99 / 29
constexpr TColor kCommitteeFirst = 0x0000FF;  // red
constexpr TColor kCommitteeLast = 0xFF0000;   // blue

using pendrel::StrFormat;

// The committee member's memory as its name shows it.
std::string CyclesText(double cycles) {
  // The width of 5 pads short numbers with blanks, which are trimmed here since the text goes
  // inside a curve name.
  return pendrel::TrimShort(StrFormat("%5.1f", cycles));
}

// Takes the correlation as a fraction and shows it in percent: 0.1234 becomes " 12.34%", padded to
// six characters before the sign.
std::string CorrelationText(double r) {
  return StrFormat("%6.2f", 100 * r) + "%";
}

std::string OrbLine(double orb, double r) {
  return "Orb=" + std::to_string(static_cast<int>(orb)) + " deg.   r=" + CorrelationText(r);
}

// Two decimals are for display; the exact alpha is kept in OptimisationResults, which is what
// BitBtn19Click reads back. The sorted list has one blank less before "r=" than the lines added
// during the trials.
std::string AlphaLine(double alpha, double r, bool sorted) {
  return "Alpha=" + StrFormat("%6.2f", alpha) + (sorted ? "   r=" : "    r=") + CorrelationText(r);
}

// Member j of a committee of c: geometric from 1.1 to `last` cycles.
double CommitteeCycles(int j, int c, double last) {
  // A committee of one has no last step, and this return also keeps c - 1 below from being a zero
  // divisor.
  if (c < 2) return 1.1;
  // Returned as it is, so the longest member has the exact value and not one rounded through exp
  // and log. For c = 3 and last = 20 the members are 1.1, about 4.69 and 20.
  if (j == c - 1) return last;
  return std::exp(std::log(1.1) + (std::log(last) - std::log(1.1)) * j / (c - 1));
}

}  // namespace

// ---- orb and alpha searches

void RUR_S22_NewNew::BitBtnOptClick() {
  // Tries a series of orbs or alphas for the current term, recalculating the composite for each,
  // and lists them by correlation. The tried setting is put back at the end: the search proposes,
  // and BitBtn19Click applies the row the user picks. A search or calculation already under way
  // makes the click do nothing.
  if (model_ == nullptr || searching_ || Calculating()) return;
  const pendrel::TBusyScope search(searching_);
  ListBox4->clear();
  OptimisationResults.Clear();
  // Item 0 of the list is "Orb"; the other item searches alpha instead.
  const bool orbs = ComboBoxOrbRPO->currentIndex() == 0;
  const int kind = ComboBox5->currentIndex();
  const int first = ComboBox1->currentData().toInt();
  const int second = ComboBox2->currentData().toInt();
  // These indexes go straight into the orb table, so all three are range checked first. The
  // coordinate list can offer kinds the table has no orbs for; the alpha search does not need the
  // entry and runs regardless.
  const bool orb_entry = kind >= 0 && kind < pendrel::kOrbCoordinates && first >= 0 &&
                         first < pendrel::kOrbObjects && second >= 0 &&
                         second < pendrel::kOrbObjects;
  // The lists are already cleared at this point, so an orb search without a table entry ends with
  // empty results.
  if (orbs && !orb_entry) return;
  pendrel::TSmoothingOrbTable& table = pendrel::SmoothingOrbTable();
  // The entry and its mirror; one entry twice for a term of one object.
  const auto set_orb = [&](float orb) {
    table.At(kind, first, second) = orb;
    table.At(kind, second, first) = orb;
  };
  // The 0 is a filler for an alpha search outside the table; it is not written back, since set_orb
  // runs for orb searches alone.
  const float kept_orb = orb_entry ? table.At(kind, first, second) : 0.0F;
  const double kept_alpha = NumInp3->Value();

  // One trial: the new orb or alpha must already be stored, because Recalculate works from the
  // stored settings. A trial whose correlation is missing leaves no line, so the list can be
  // shorter than the number of trials.
  const auto trial = [&](double value) {
    Recalculate(false);
    // Recalculate may leave no model, so the pointer is tested again before the correlation is
    // read.
    if (model_ == nullptr) return;
    const double r = model_->CompositeCorrelation;
    if (pendrel::IsMissing(r)) return;
    OptimisationResults.Add(value, r, 0);
    ListBox4->addItem(
        pendrel::platform::ToQt(orbs ? OrbLine(value, r) : AlphaLine(value, r, false)));
  };
  if (orbs) {
    for (const double orb : kTrialOrbs) {
      set_orb(static_cast<float>(orb));
      trial(orb);
    }
  } else {
    for (int k = 0; k < kAlphaTrials; ++k) {
      // The steps include both ends: k = 0 gives 0.01, k = 1 gives 0.0595 and k = 20 gives 1.0.
      NumInp3->SetValue(0.01 + 0.99 * k / (kAlphaTrials - 1));
      // The setting is read back from the field, so the composite uses, and the results record,
      // the same value the user sees there.
      pendrel::CompositeSettings().Alpha = NumInp3->Value();
      trial(NumInp3->Value());
    }
  }

  // Best first; equal correlations keep the order of the trials.
  std::vector<pendrel::TDoubleAndDouble> pairs;
  // The pairs are copied out because the result table is emptied and refilled below in the new
  // order.
  for (std::int32_t k = 0; k < OptimisationResults.Count(); ++k)
    pairs.push_back(OptimisationResults.Get(k));
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const auto& a, const auto& b) { return a.Y > b.Y; });
  // Table and list are rebuilt together, row for row. BitBtn19Click uses the row number of the
  // list as the index into the table, so one must not be reordered without the other.
  OptimisationResults.Clear();
  ListBox4->clear();
  for (const pendrel::TDoubleAndDouble& p : pairs) {
    OptimisationResults.Add(p.X, p.Y, 0);
    ListBox4->addItem(
        pendrel::platform::ToQt(orbs ? OrbLine(p.X, p.Y) : AlphaLine(p.X, p.Y, true)));
  }

  // Puts back the setting from before the search, then recalculates so that the composite on
  // screen belongs to it again and not to the last trial.
  if (orbs) {
    set_orb(kept_orb);
  } else {
    NumInp3->SetValue(kept_alpha);
    pendrel::CompositeSettings().Alpha = NumInp3->Value();
  }
  Recalculate(false);
}

void RUR_S22_NewNew::BitBtn19Click() {
  const int row = ListBox4->currentRow();
  // A list can keep a current row while nothing is selected, so the selection is tested as well as
  // the range.
  if (row < 0 || row >= OptimisationResults.Count() || ListBox4->selectedItems().isEmpty()) return;
  // X holds an orb in degrees or an alpha, depending on which kind of search filled the table.
  const double x = OptimisationResults.Get(row).X;
  // The orb goes into the entry of the term shown at this moment, read from the boxes again.
  if (ComboBoxOrbRPO->currentIndex() == 0) {
    const int kind = ComboBox5->currentIndex();
    const int first = ComboBox1->currentData().toInt();
    const int second = ComboBox2->currentData().toInt();
    if (kind < 0 || kind >= pendrel::kOrbCoordinates || first < 0 ||
        first >= pendrel::kOrbObjects || second < 0 || second >= pendrel::kOrbObjects)
      return;
    // Both orders of the two bodies are written, as set_orb does in the search, so the term finds
    // the same orb whichever body comes first.
    pendrel::SmoothingOrbTable().At(kind, first, second) = static_cast<float>(x);
    pendrel::SmoothingOrbTable().At(kind, second, first) = static_cast<float>(x);
  } else {
    NumInp3->SetValue(x);
    pendrel::CompositeSettings().Alpha = NumInp3->Value();
  }
  Recalculate(false);
}

// Results of one kind must not outlive a switch to the other: BitBtn19Click would take a stored
// orb of 15 for an alpha.
void RUR_S22_NewNew::ComboBoxOrbRPOChange() {
  ListBox4->clear();
  OptimisationResults.Clear();
}

// Unchecks the line that stands for the group in the list of views, so that the list and the
// hidden group agree.
void RUR_S22_NewNew::BitBtn18Click() {
  CheckListBox1->SetChecked(kOptimizeLine, false);
  GroupBoxCompOpt->hide();
}

// Scans alpha over 30 values, judged on interval A whatever interval the user has chosen, and
// keeps the best one in the field. This differs from BitBtnOptClick, which puts the old alpha
// back.
void RUR_S22_NewNew::SpeedButton1OptimizeWaveClick() {
  if (model_ == nullptr || searching_ || Calculating()) return;
  const pendrel::TBusyScope search(searching_);
  ListBox2->clear();
  const int interval = ComboBox10->currentIndex();
  {
    // The blocker ends with this block, so the interval list changes silently here and signals
    // work again during the scan.
    const QSignalBlocker quiet(ComboBox10);
    ComboBox10->setCurrentIndex(pendrel::kIntervalA);
  }
  // Both start values lie outside what a trial can give: the correlation below any real one, and
  // the alpha negative to mean that no trial counted. The scanned alphas start at 0.01.
  double best_r = -100000, best_alpha = -1;
  for (int k = 1; k <= kWaveTrials; ++k) {
    // k runs from 1, so the first trial is 0.01 and the thirtieth 1.0, about 0.034 apart.
    NumInp3->SetValue(0.01 + 0.99 * (k - 1) / (kWaveTrials - 1));
    BitBtn7Click();
    pendrel::ProcessPendingMessages();
    pendrel::ProcessPendingMessages();
    // Pending messages have been handled in between, and one of them may have taken the model
    // away; hence the test after each pair of calls.
    if (model_ == nullptr) return;
    // The interval is forced and the correlation computed again before it is read, so that the
    // trials are compared on the same interval.
    model_->Options.CorrelationInterval = pendrel::kIntervalA;
    model_->ComputeCorrelation();
    pendrel::ProcessPendingMessages();
    pendrel::ProcessPendingMessages();
    if (model_ == nullptr) return;
    const double r = model_->CompositeCorrelation;
    if (pendrel::IsMissing(r)) continue;
    const double alpha = NumInp3->Value();
    ListBox2->addItem(
        pendrel::platform::ToQt(StrFormat("%6.4f", alpha) + "  -  r=" + StrFormat("%7.5f", r)));
    // A strict comparison: of equal correlations the smaller alpha, tried first, stays the best.
    if (r > best_r) {
      best_r = r;
      best_alpha = alpha;
    }
  }
  // Skipped when all trials gave a missing correlation; the field then keeps the last alpha tried.
  if (best_alpha > 0) {
    NumInp3->SetValue(best_alpha);
    BitBtn7Click();
    pendrel::ProcessPendingMessages();
    pendrel::ProcessPendingMessages();
  }
  {
    const QSignalBlocker quiet(ComboBox10);
    ComboBox10->setCurrentIndex(interval);
  }
  // The result line shows the correlation of the interval shown again.
  ComboBox10Change();
}

// ---- standard cycles

void RUR_S22_NewNew::SetSpecialCycle(int harmonic_item, double sun_harmonic) {
  {
    // Without the blockers the coordinate list would start a recalculation of its own while the
    // other boxes still hold the old term. One Recalculate at the end covers all four changes.
    const QSignalBlocker quiet1(ComboBox1), quiet2(ComboBox2), quiet5(ComboBox5), quiet6(ComboBox6);
    // Both bodies go to the first object in the boxes, or to no item when the boxes are empty.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    ComboBox5->setCurrentIndex(0);
    // The item is a position in the list made by FillHarmonics: 0 to 99 are 1H to 100H, 100 to 110
    // the fractions, and the manual entry comes last.
    ComboBox6->setCurrentIndex(harmonic_item);
  }
  // A missing value means that the list item alone defines the harmonic; the manual harmonic and
  // its label then stay untouched. The setting must be stored before Recalculate below.
  if (!pendrel::IsMissing(sun_harmonic) && sun_harmonic > 0) {
    pendrel::CompositeSettings().ManualHarmonic = sun_harmonic;
    {
      // With the field's signals blocked its change handler does not run, so the label is written
      // here as well.
      const QSignalBlocker quiet(NumInp4);
      NumInp4->SetValue(sun_harmonic);
    }
    Label17->setText(pendrel::platform::ToQt(
        "Period for Sun harmonic=" +
        pendrel::PeriodToStr(0, pendrel::kTropicalYearDays / sun_harmonic)));
  }
  Recalculate(false);
  StringGrid1->viewport()->update();
}

void RUR_S22_NewNew::AnnualCycle1Click() {
  SetSpecialCycle(0, pendrel::kMissing);
}

void RUR_S22_NewNew::PresidentialCycle1Click() {
  // Item 103 of the harmonic list is "1/4H": a quarter of the yearly harmonic, hence four years.
  SetSpecialCycle(103, pendrel::kMissing);
}

void RUR_S22_NewNew::KitchenCycle34years1Click() {
  // The period is the year divided by the harmonic: 1 / 0.3 gives about 3.33 years.
  SetSpecialCycle(pendrel::kNewerManualHarmonic, 0.3);
}

void RUR_S22_NewNew::JuglarCycle9years1Click() {
  SetSpecialCycle(pendrel::kNewerManualHarmonic, 1.0 / 9);
}

void RUR_S22_NewNew::DecimalCycle10years1Click() {
  // Item 109 is "1/10H", a period of ten years.
  SetSpecialCycle(109, pendrel::kMissing);
}

// Like SetSpecialCycle with harmonic 1H, but in another coordinate, which is why it sets the boxes
// itself.
void RUR_S22_NewNew::DailyCycleforintraday1Click() {
  {
    const QSignalBlocker quiet1(ComboBox1), quiet2(ComboBox2), quiet5(ComboBox5), quiet6(ComboBox6);
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    ComboBox5->setCurrentIndex(6);  // "In Mundo"
    ComboBox6->setCurrentIndex(0);
  }
  Recalculate(false);
  StringGrid1->viewport()->update();
}

void RUR_S22_NewNew::Other1Click() {
  double& period = pendrel::CompositeSettings().SpecialCyclePeriod;
  // The dialog edits a copy, so a cancelled dialog or a period that is not positive leaves the
  // stored one as it was. The negated comparison also turns away a value that is not a number.
  double edited = period;
  if (!pendrel::EditTimeInterval(edited, "Cycle Period") || !(edited > 0)) return;
  period = edited;
  // The period is in days: two tropical years give a harmonic of 0.5.
  SetSpecialCycle(pendrel::kNewerManualHarmonic, pendrel::kTropicalYearDays / period);
}

// Works on the raw text while the user types. Text that is not yet a positive number leaves the
// last label standing, and the division below cannot meet a zero.
void RUR_S22_NewNew::NumInp4Change() {
  bool number = false;
  const double h = NumInp4->text().trimmed().toDouble(&number);
  if (!number || !(h > 0)) return;
  Label17->setText(pendrel::platform::ToQt(
      "Period for Sun harmonic=" + pendrel::PeriodToStr(0, pendrel::kTropicalYearDays / h)));
}

// ---- templates

void RUR_S22_NewNew::FillTemplateList() {
  ComboBox12->clear();
  // The folder is listed by its full path: the program's current folder
  // stays where it is.
  std::vector<std::string> names;
  std::error_code error;
  const std::filesystem::path folder = pendrel::platform::NativePath(pendrel::TermListFolder());
  // The error code forms are used, so nothing is thrown: a folder that cannot be opened ends the
  // loop at once and leaves the list empty.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string file = pendrel::platform::FromNativePath(it->path().filename().string());
    const std::string extension = pendrel::kTermTemplateExtension;
    // Skips names too short to have anything before the extension, and keeps the substr below
    // within range.
    if (file.size() <= extension.size()) continue;
    std::string tail = file.substr(file.size() - extension.size());
    // The cast to unsigned char matters because tolower is undefined for negative values. The
    // file's tail is lowered and the constant is not, so the constant has to be written in lower
    // case.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (tail != extension) continue;
    names.push_back(file.substr(0, file.find('.')));
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    if (!name.empty()) ComboBox12->addItem(pendrel::platform::ToQt(name));
  // Qt makes the first item added to an empty box current. This undoes it, so that no template
  // seems chosen before the user picks one.
  ComboBox12->setCurrentIndex(-1);
  // The two groups have a use only when there are templates, so they appear and vanish with the
  // list's content.
  const bool any = ComboBox12->count() > 0;
  GroupBox2->setVisible(any);
  GroupBox4->setVisible(any);
}

void RUR_S22_NewNew::ComboBox12Change() {
  ListBox3->clear();
  TemplateTerms.clear();
  // The name is a template's name inside "DYN", never a path.
  const std::string name = pendrel::platform::FromQtPath(ComboBox12->currentText());
  const std::filesystem::path base = std::filesystem::path(name).filename();
  // A name with a folder in it differs from its own last part, as "x/y" does from "y", and is
  // turned away. Nothing chosen gives an empty name and ends here too, with the terms already
  // cleared.
  if (name.empty() || base.string() != name || name == "." || name == "..") return;
  const std::string file = pendrel::TermTemplateFileName(name);
  std::error_code error;
  if (!std::filesystem::is_regular_file(pendrel::platform::NativePath(file), error)) return;
  pendrel::ReadTermTemplate(file, TemplateTerms);
  // Lines are added in the order of TemplateTerms; ListBox3Click relies on equal positions.
  for (const auto& term : TemplateTerms) {
    pendrel::ProcessPendingMessages();
    ListBox3->addItem(pendrel::platform::ToQt(pendrel::BoxTermCaption(*term, false)));
  }
}

void RUR_S22_NewNew::ListBox3Click() {
  const int row = ListBox3->currentRow();
  if (row < 0 || row >= static_cast<int>(TemplateTerms.size())) return;
  const pendrel::TCompositeBoxTerm& term = *TemplateTerms[static_cast<std::size_t>(row)];
  {
    const QSignalBlocker quiet1(ComboBox1), quiet2(ComboBox2), quiet5(ComboBox5);
    // The boxes carry the object number as item data, so the search is by number and not by name.
    // An object the price table does not have is not found, and the box keeps its choice.
    if (const int i = ComboBox1->findData(term.Obj1); i >= 0) ComboBox1->setCurrentIndex(i);
    if (const int i = ComboBox2->findData(term.Obj2); i >= 0) ComboBox2->setCurrentIndex(i);
    // Kinds the list does not hold leave the coordinate as it is.
    const std::int32_t item = pendrel::NewerKindItem(term.Zod);
    // The conversion is checked by going back: the item is accepted when it stands for exactly the
    // term's kind.
    if (pendrel::NewerKindCode(item) == term.Zod) ComboBox5->setCurrentIndex(item);
  }
  Recalculate(false);
}

// ---- committees

void RUR_S22_NewNew::CurrentComposite2Click() {
  // Draws the current composite once for each of several memory lengths, from 1.1 cycles up to all
  // the history before the LBC, as separate curves. It drives the window's own controls for this
  // and sets them back afterwards.
  if (model_ == nullptr || Dynamic() == nullptr || Profile() == nullptr || searching_ ||
      Calculating())
    return;
  const pendrel::TTime_Set& history = Dynamic()->History();
  const double period = model_->ComputeTermPeriod();  // days
  const double lbc = Profile()->Lbc();
  double cycles_before = 0;
  bool found = false;
  if (!pendrel::IsMissing(period) && period > 0 && !pendrel::IsMissing(lbc) &&
      history.BarCount() >= 2) {
    // Moments are counted in centuries, so the period in days is converted before the two are
    // combined.
    const double p = period * pendrel::DayInCenturies;
    // The moment 1.1 periods before the LBC, where the shortest memory of the committee begins.
    const double s = lbc - 1.1 * p;
    // Bars are numbered from 1. A product of zero or less means that s lies between two
    // neighbouring bars, or on one of them; the loop stops one short because it reads bar i + 1.
    for (std::int32_t i = 1; i < history.BarCount() && !found; ++i)
      found = (history.Bar(i)->Moment - s) * (history.Bar(i + 1)->Moment - s) <= 0;
    // Counts the periods between the first bar and the LBC; this becomes the memory of the longest
    // member.
    if (found) cycles_before = (lbc - history.Bar(1)->Moment) / p;
  }
  // The longest memory must be at least 1.9 times the shortest, that is 2.09 cycles. With 2 cycles
  // of history the ratio is about 1.82 and the message appears.
  if (!found || cycles_before / 1.1 < 1.9) {
    pendrel::platform::MessageBox("Not enough price history!", "Information",
                                  pendrel::platform::MsgButtons::Ok,
                                  pendrel::platform::MsgIcon::Information);
    return;
  }
  const pendrel::TBusyScope search(searching_);
  const int kept_mode = ComboBox11->currentIndex();
  const double kept_cycles = NumInp8->Value();
  const int kept_emphasis = ComboBox13->currentIndex();
  // This mode makes the composite depend on the number of cycles in NumInp8; changing it also
  // enables that field.
  ComboBox11->setCurrentIndex(pendrel::kDependingOnPeriod);
  // Emphasis is switched off so that the members differ in memory length alone.
  ComboBox13->setCurrentIndex(0);
  const int c = SpinEdit1->value();
  // A negative bar index counts as 0. The name mentions the test interval when more than ten bars
  // follow the LBC.
  const std::int32_t after_lbc = history.BarCount() - std::max(Profile()->LbcBarIndex(), 0);
  const std::string interval =
      after_lbc > 10
          ? " ( Test. Interval " + pendrel::platform::FromQt(ComboBox10->currentText()) + " )"
          : "";
  for (int j = 0; j < c; ++j) {
    const double cycles = CommitteeCycles(j, c, cycles_before);
    NumInp8->SetValue(cycles);
    pendrel::ProcessPendingMessages();
    if (model_ == nullptr) return;
    // The composite has to be recalculated with the new memory before its curve is added, or the
    // curve would repeat the previous member.
    Recalculate(false);
    const std::string name = "Composite, Basis=" + pendrel::PeriodToStr(0, period) +
                             " (SM=" + CyclesText(cycles) + ") " + interval;
    AddCompositeCurveElement(name,
                             pendrel::ColorByValue(kCommitteeFirst, kCommitteeLast, 0, c - 1, j),
                             j == c - 1 ? 2 : 1);
  }
  PaintBox2->update();
  PaintBox4->update();
  ComboBox11->setCurrentIndex(kept_mode);
  NumInp8->SetValue(kept_cycles);
  ComboBox13->setCurrentIndex(kept_emphasis);
}

// The same committee for the sum in the Composite Box: the memory length is forced on all its
// terms together, and the resulting sum is added as one curve per member.
void RUR_S22_NewNew::CompositeBox2Click() {
  RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data();
  if (box == nullptr || box->Terms().size() < 2 || searching_ || Calculating()) return;
  const pendrel::TBusyScope search(searching_);
  const int c = SpinEdit1->value();
  // The terms come first, because the sum is built from them.
  const auto recompute = [this, box] {
    for (const auto& term : box->Terms()) term->Recompute(Dynamic(), Profile());
    box->RecalculateSum();
  };
  // Saved before the first ForceCycles, so that each term gets its own memory back at the end.
  for (const auto& term : box->Terms()) term->SaveCycles();
  const std::int32_t after_lbc =
      Dynamic() != nullptr && Profile() != nullptr
          ? Dynamic()->History().BarCount() - std::max(Profile()->LbcBarIndex(), 0)
          : 0;
  const std::string interval =
      after_lbc > 10
          ? " ( Test. Interval " + pendrel::platform::FromQt(box->ComboBox1->currentText()) + " )"
          : "";
  for (int j = 0; j < c; ++j) {
    // The upper end is a fixed 20 cycles here, since the terms have different periods and no
    // common count of cycles in the history.
    const double cycles = CommitteeCycles(j, c, 20);
    for (const auto& term : box->Terms()) term->ForceCycles(cycles);
    recompute();
    box->SumToStrategyElement("Composite, SM=" + CyclesText(cycles) + interval,
                              pendrel::ColorByValue(kCommitteeFirst, kCommitteeLast, 0, c - 1, j),
                              j == c - 1 ? 2 : 1);
    pendrel::ProcessPendingMessages();
    // The user can close the box while messages are handled. The local pointer would not notice,
    // so the window's own pointer is asked before the terms are touched again.
    if (CompositeBoxWindow.isNull()) return;
  }
  for (const auto& term : box->Terms()) term->RestoreCycles();
  // Restoring the cycles alone would leave the box showing the sum of the last member.
  recompute();
}
