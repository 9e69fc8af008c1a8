// The newer composite window and its Composite Box: opening and linking the
// Box, the current term as a Box term and back, the term's caption, the
// target's description, the diagram's picture and the answer to a moved
// LBC.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "foundation/drawing/watermark.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/shared_dialogs.h"
#include "foundation/ui/window_services.h"
#include "models/composite/box/box_term.h"
#include "models/composite/box/composite_box.h"
#include "models/composite/composite_settings.h"
#include "models/composite/newer/newer_composite.h"
#include "models/composite/smoothing_orbs.h"
#include "models/composite/ui/box_optimization_window.h"
#include "models/composite/ui/composite_box_window.h"
#include "models/composite/ui/composite_report_options.h"
#include "models/composite/ui/newer_composite_window.h"
#include "models/composite/ui/picture_attributes.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/indicators/indicator_settings.h"
#include "shell/lbc_profile.h"

namespace {

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// a byte such as 0xB0 becomes where char is signed.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// ---- the Box

void RUR_S22_NewNew::BitBtn1Click() {
  // Used on both paths below, so a Box that is merely shown again also gets this window's present
  // pointers.
  const auto link = [this](RUR_S22NNN_SumNew3& box) {
    box.OwnerFlip = SpeedButtonFlip;
    box.OwnerGrid = StringGrid1;
    box.OwnerAutoOptimize = CheckBox19;
    box.OptionsWindow = OptimizeWindow;
  };
  // An open Box keeps its terms, font and context; it is shown and linked again, and no second one
  // is made.
  if (RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data()) {
    box->show();
    link(*box);
    return;
  }
  // A window of its own; this window frees it with itself.
  auto* box = new RUR_S22NNN_SumNew3(nullptr);
  CompositeBoxWindow = box;
  link(*box);
  box->PictureOptions = ReportOptionsWindow->ScrollBar1;
  box->setFont(font());
  box->SetContext(Dynamic(), Profile());
  box->MainChartPaintBox = Links().ChartPaintBox;
  // Compact: the term list without the charts.
  box->SpeedButton14->setChecked(false);
  // setChecked does not emit clicked, so the handler is called by hand to follow the new button
  // state.
  box->ChartClick();
  pendrel::PlaceNearCursor(*box, true, true);
  box->show();
}

// Makes no Box just to save: without one the result is false, and otherwise it is whatever
// SaveTermList reports.
bool RUR_S22_NewNew::SaveBoxTerms(const std::string& file_name) {
  const RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data();
  return box != nullptr && box->SaveTermList(file_name);
}

// BitBtn1Click shows the existing Box or makes one, so the file is read into the same Box the user
// works with. The Box is closed again after loading.
void RUR_S22_NewNew::LoadBoxTerms(const std::string& file_name) {
  BitBtn1Click();
  pendrel::ProcessPendingMessages();
  // The queue may have closed this window's Box with it.
  RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data();
  if (box == nullptr) return;
  box->LoadTermList(file_name);
  box->close();
}

namespace {

// The options keep combo boxes by their item index; one the box does not
// hold leaves the box as it is.
void SetItemIndex(QComboBox& box, std::int32_t index) {
  // QComboBox drops its selection when given an index outside its items, hence the test. In a box
  // of 5 items, 4 is selected, while 5 and -1 change nothing.
  if (index >= 0 && index < box.count()) box.setCurrentIndex(index);
}

}  // namespace

// Counterpart of ApplyWorksheetOptions: a field added here has to be applied there too. Without a
// serve panel DrawButton keeps its default.
pendrel::TCompositeWindowOptions RUR_S22_NewNew::WorksheetOptions() const {
  pendrel::TCompositeWindowOptions options;
  if (const TServePanel* panel = ServePanel())
    options.DrawButton = panel->SeparatePanelButton->isChecked();
  for (std::size_t i = 0; i < options.Lines.size(); ++i)
    options.Lines[i] = CheckListBox1->Checked(static_cast<int>(i));
  options.Target = TargetSettings;
  options.Algorithm = ComboBox8->currentIndex();
  options.MidPoint = SpeedButton16->isChecked();
  // The order is a contract with ApplyWorksheetOptions, which reads entries 0 to 3 back into
  // ComboBox2, ComboBox1, ComboBox5 and ComboBox6. ComboBox2 comes first.
  options.Current = {ComboBox2->currentIndex(), ComboBox1->currentIndex(),
                     ComboBox5->currentIndex(), ComboBox6->currentIndex()};
  return options;
}

// No signals are blocked here, so slots connected to these controls can run while just part of the
// options is in place. The closing Recalculate(true) sees the full set.
void RUR_S22_NewNew::ApplyWorksheetOptions(const pendrel::TCompositeWindowOptions& options) {
  if (TServePanel* panel = ServePanel()) panel->SeparatePanelButton->setChecked(options.DrawButton);
  for (std::size_t i = 0; i < options.Lines.size(); ++i)
    CheckListBox1->SetChecked(static_cast<int>(i), options.Lines[i]);
  TargetSettings = options.Target;
  SetItemIndex(*ComboBox8, options.Algorithm);
  SpeedButton16->setChecked(options.MidPoint);
  SetItemIndex(*ComboBox2, options.Current[0]);
  SetItemIndex(*ComboBox1, options.Current[1]);
  SetItemIndex(*ComboBox5, options.Current[2]);
  SetItemIndex(*ComboBox6, options.Current[3]);
  Recalculate(true);
  ShowTargetCaption();
}

// Gives null when there is no model or table, when the curve cannot be computed and on any
// exception, so callers have one failure to test. Objects, harmonic and cells come from the model,
// while periods, edits and modes are read from the controls; the model must therefore be up to
// date with the selection.
std::unique_ptr<pendrel::TCompositeBoxTerm> RUR_S22_NewNew::MakeCompositeBoxTerm(bool train) {
  if (model_ == nullptr || Dynamic() == nullptr) return nullptr;
  const pendrel::TNewerCompositeModel& m = *model_;
  try {
    auto term = std::make_unique<pendrel::TCompositeBoxTerm>(m.Cells());
    // The mask is taken when CheckBox9 is both checked and enabled, CheckBox12 is checked and the
    // model has zone cells. The term gets the address of the model's list and no copy, so the list
    // must outlive every use of MaskList.
    if (CheckBox9->isChecked() && CheckBox9->isEnabled() && CheckBox12->isChecked() &&
        m.PredictableZoneCells.Count() > 0)
      term->MaskList = &model_->PredictableZoneCells;
    term->Header = TermCaption();
    // The value counts just when GetSmoothingOrb returns true; otherwise ForceOrb keeps what the
    // term's constructor gave it.
    double special = 0;
    if (pendrel::GetSmoothingOrb(m.FirstObject, m.SecondObject, ComboBox5->currentIndex(), special,
                                 m.SmoothingOrb))
      term->ForceOrb = special;
    // The Box's terms keep the orbs as the degree edits hold them.
    const bool computed = term->ComputeAstroCurve(
        ZoneContext, std::max(ComboBox11->currentIndex(), 0), NumInp8->Value(), Dynamic(),
        Profile(), static_cast<std::uint8_t>(m.CoordinateKind), m.FirstObject, m.SecondObject,
        TargetSettings, HEditMask1->Value(), HEditMask2->Value(), HEditMask3->Value(),
        HEditMask4->Value(), HEditMask6->Value(), std::max(ComboBox8->currentIndex(), 0),
        m.Harmonic, 1, SpeedButton16->isChecked(), CheckBox13->isChecked(), CheckBox17->isChecked(),
        train);
    if (!computed) return nullptr;
    return term;
  } catch (...) {
    // The unique_ptr has already freed the half-built term by the time this is reached.
    return nullptr;
  }
}

// Adds the current term to the Box. The term is computed first, so a failed computation neither
// opens a Box nor changes the terms of an open one.
void RUR_S22_NewNew::SpeedButton4Click() {
  std::unique_ptr<pendrel::TCompositeBoxTerm> term = MakeCompositeBoxTerm();
  if (term == nullptr) return;
  if (CompositeBoxWindow.isNull()) BitBtn1Click();
  RUR_S22NNN_SumNew3& box = *CompositeBoxWindow;
  box.PictureOptions = ReportOptionsWindow->ScrollBar1;
  pendrel::TCompositeBoxModel& sum = box.Box();
  // Ownership passes to the Box here, and term is empty afterwards. The sum is recalculated before
  // the list is refreshed, so the list is filled from a Box that already counts the new term.
  sum.Terms.push_back(std::move(term));
  sum.Offset = 0;
  box.RecalculateSum();
  box.RefreshTermList();
  box.OwnerGrid = StringGrid1;
  box.OwnerAutoOptimize = CheckBox19;
  box.OptionsWindow = OptimizeWindow;
  // Optimization needs at least two terms: the click that adds the first one stops here, and the
  // click that adds the second runs it if CheckBox19 is checked. The optimize window gets its
  // profile and interval before the run.
  if (sum.Terms.size() >= 2 && CheckBox19->isChecked()) {
    OptimizeWindow->Profile = Profile();
    OptimizeWindow->IntervalChanged();
    box.RunOptimization();
  }
}

// ---- terms and captions

void RUR_S22_NewNew::SelectTerm(std::int32_t kind, std::int32_t first, double h,
                                std::int32_t second) {
  // Only the controls: the caller recalculates when it wants to.
  const QSignalBlocker quiet5(ComboBox5), quiet1(ComboBox1), quiet2(ComboBox2), quiet6(ComboBox6);
  // Boxed terms hold a kind code and not a list position, so the code is translated to an item
  // here, as the harmonic is below.
  ComboBox5->setCurrentIndex(pendrel::NewerKindItem(kind));
  // Objects are looked up by their item data. For an object the list does not hold, findData gives
  // -1 and the box keeps its present selection.
  if (const int i = ComboBox1->findData(first); i >= 0) ComboBox1->setCurrentIndex(i);
  if (const int i = ComboBox2->findData(second); i >= 0) ComboBox2->setCurrentIndex(i);
  ComboBox6->setCurrentIndex(
      pendrel::NewerHarmonicItemOf(h, pendrel::CompositeSettings().ManualHarmonic));
}

// A null term or one that is not selected leaves the controls alone. SelectTerm blocks the
// signals, so nothing is recalculated from here.
void RUR_S22_NewNew::SelectTermOfBoxTerm(const pendrel::TCompositeBoxTerm* term) {
  if (term == nullptr || !term->Selected) return;
  SelectTerm(term->Zod, term->Obj1, term->Harmonic, term->Obj2);
}

// Names ComboBox2's object before ComboBox1's. With "Mars" in ComboBox2, "Venus" in ComboBox1 and
// SpeedButton16 up, the text starts "Mars -  Venus  ", followed by the coordinate keyword in
// capitals; with the same item in both boxes it starts "Mars  ". MakeCompositeBoxTerm stores this
// text as the term's header.
std::string RUR_S22_NewNew::TermCaption() const {
  using pendrel::platform::FromQt;
  const std::string a = FromQt(ComboBox2->currentText());
  const std::string b = FromQt(ComboBox1->currentText());
  const std::string k = Upper(pendrel::CoordinateKeyword(ComboBox5->currentIndex()));
  const bool one = ComboBox1->currentIndex() == ComboBox2->currentIndex();
  const char* join = SpeedButton16->isChecked() ? " / " : " - ";
  std::string caption = one ? a + "  " + k : a + join + " " + b + "  " + k;
  // Item 0 of the harmonic list adds nothing to the caption.
  if (ComboBox6->currentIndex() > 0) caption += "  " + Upper(FromQt(ComboBox6->currentText()));
  // The Sun's own cycle of the manual harmonic is named by its period.
  if (ComboBox1->currentIndex() == 0 && ComboBox2->currentIndex() == 0 &&
      ComboBox5->currentIndex() == 0 && ComboBox6->currentIndex() == pendrel::kNewerManualHarmonic)
    caption = Upper(pendrel::PeriodToStr(
                  0, pendrel::kTropicalYearDays / pendrel::CompositeSettings().ManualHarmonic)) +
              " CYCLE";
  // The limit counts bytes, not characters.
  return caption.substr(0, 255);
}

// The period and the orb come from the model, so this is called after a calculation, as
// BitBtn7Click does. Without a model both are shown as 0.
void RUR_S22_NewNew::ShowTargetText() {
  std::string i;
  pendrel::IndicatorCaption(TargetSettings, i);
  const std::string q = "\"";
  std::string text;
  switch (ComboBox8->currentIndex()) {
    case pendrel::kSynodicTarget:
      // Two equal objects have no conjunction, so the text names a fixed point instead. The space
      // after \xB0 must stay: a letter A right behind it would be read as part of the hex escape.
      text = "Target= " + q + i + q + " minus " + q + i + q +
             (ComboBox1->currentIndex() != ComboBox2->currentIndex() ? " for conjunction"
                                                                     : " for 0\xB0 Aries");
      break;
    case pendrel::kAutoAdjustTarget:
      text = "Target=RPO " + i +
             " (Period=" + std::to_string(model_ != nullptr ? model_->TrendPeriod : 0) + ")";
      break;
    case pendrel::kSimpleIndexTarget:
      text = "Target= " + i;
      break;
    default:
      // No target text of its own: the orb part alone, so that no earlier
      // term's target stays in the line.
      break;
  }
  const double orb = model_ != nullptr ? model_->SmoothingOrb : 0;
  // The smoothing part shows the number in NumInp8 just for kDependingOnPeriod, the same choice
  // that makes ComboBox11Click show that edit; otherwise it reads "All".
  text += " (Orb=" + pendrel::AngleToStr(1, orb) + ", sm=" +
          (ComboBox11->currentIndex() == pendrel::kDependingOnPeriod
               ? pendrel::platform::FromQt(NumInp8->text())
               : std::string("All")) +
          ")";
  StatusBar1->setText(pendrel::platform::ToQt(text));
}

// ---- the diagram's picture

void RUR_S22_NewNew::SpeedButton14Click() {
  TDD_WWW dialog(this);
  dialog.setFont(font());
  dialog.Edit1->clear();
  if (pendrel::platform::ExecModal(dialog) != pendrel::platform::mrOk) return;
  const std::string header = pendrel::platform::FromQt(dialog.Edit1->text());
  const int w = pendrel::CompositeSettings().PictureWidth;
  const int h = pendrel::CompositeSettings().PictureHeight;
  // Without a header there is no title strip, and the diagram takes the whole picture.
  const int title = header.empty() ? 0 : pendrel::Watermark().title_box_height + 3;
  // The strip is added to the set height, so the diagram does not lose its room to the title. With
  // a set height of 600 and a title box of 20, title is 23, the picture is 623 high and the
  // diagram runs from 26 to 623.
  QImage bitmap(w, h + title, QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  {
    // Lives in a block of its own, so that drawing has ended before the bitmap is written to the
    // file.
    pendrel::platform::TCanvas canvas(&bitmap);
    pendrel::TRect diagram{0, title, w, h + title};
    diagram.Top += 3;
    DrawCompositeDiagram(canvas, diagram, false, true, false);
    if (!header.empty()) pendrel::DrawTitleBox(canvas, pendrel::TRect{0, 0, w, title}, header);
  }
  const std::optional<std::string> name = pendrel::platform::SaveFileDialog(
      "", pendrel::ProgramFilePath(""), "JPEG Image File (*.jpg)");
  if (!name) return;
  // Whatever extension was typed is replaced: "a.png" and "a" both become "a.jpg".
  pendrel::SavePictureJpeg(bitmap, std::filesystem::path(*name).replace_extension(".jpg").string());
}

// ---- the LBC moved

bool RUR_S22_NewNew::ModelWindowMessage(std::intptr_t code, std::intptr_t argument) {
  // Codes other than the moved LBC belong to the base class.
  if (code != kLbcMovedCode) return TPredictorForm::ModelWindowMessage(code, argument);
  if (Profile() == nullptr) return true;
  // Compares with the bar of the last message, so repeated messages for the same bar cost no
  // calculation. The Box terms follow just when both CheckBox14 here and CheckBoxLbc in the Box
  // are checked.
  if (Profile()->LbcBarIndex() != LastLbcCell) {
    Recalculate(true);
    Recalculate(false);
    RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data();
    if (CheckBox14->isChecked() && box != nullptr && box->CheckBoxLbc->isChecked())
      box->RecomputeAllTerms();
  }
  // Stored after the work, since the test above needs the earlier bar.
  LastLbcCell = Profile()->LbcBarIndex();
  return true;
}
