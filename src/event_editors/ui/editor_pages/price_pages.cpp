// Pages 34 to 39: the price regression and the price bar proportions, each
// with its price-change targets; the other price and data pages show a
// caption.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

#include "event_editors/ui/editor_pages/page_controls.h"
#include "event_editors/ui/events_model_editor.h"
#include "event_editors/ui/price_change_frame.h"
#include "events/records/event_kind.h"
#include "events/targets/price_change_targets.h"
#include "foundation/chart/name_tables.h"
#include "platform/text_codec_qt.h"

using namespace pendrel::editor_pages;
using pendrel::EventKind;
using pendrel::platform::ToQt;

namespace {

// The mark beside a frame whose target is active.
QPixmap ActiveTargetPicture() {
  // A new QImage holds uninitialised pixels, so the transparent fill has to come before the
  // painter draws. The alpha format keeps the area around the tick see-through on whatever
  // background the page has.
  QImage image(14, 14, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 150, 0), 2));
  p.drawLine(2, 7, 6, 11);
  p.drawLine(6, 11, 12, 2);
  // The painter has to release the image before it is converted and before the function returns
  // it.
  p.end();
  return QPixmap::fromImage(image);
}

// The label starts without text and carries just the tick. Whether it is seen is decided later by
// UpdateCombinationCount, which pairs the picture with its frame.
QLabel* AddPicture(QWidget* page, const char* name) {
  QLabel* picture = AddLabel(page, name, "");
  picture->setPixmap(ActiveTargetPicture());
  return picture;
}

// The page is the Qt parent and so deletes the frame; the returned pointer is for access and must
// not be deleted by the caller.
TFFr_Changes* AddFrame(QWidget* page, const char* name, const std::string& label) {
  auto* frame = new TFFr_Changes(page);
  frame->setObjectName(name);
  AddRow(page, label, frame);
  return frame;
}

}  // namespace

// Creates the widgets that ShowPricePages, ReadPricePages and the two Update methods dereference
// without a null check, so it has to run before them.
void TWW_EdEv::BuildPricePages() {
  QWidget* p = Page(EventKind::PriceRegression);
  PageGrid(p, "Price Regression");
  ComboBox3 = AddCombo(p, "ComboBox3", "", {});
  // Filling the list before the signals are connected matters: adding the first item to an empty
  // combo box changes its current index, and the handler would then run before the labels and spin
  // boxes below exist.
  for (const std::string& name : pendrel::PriceFieldNames()) ComboBox3->addItem(ToQt(name));
  Panel14 = AddLabel(p, "Panel14", "");
  Label122 = AddLabel(p, "Label122", "current");
  SpinEdit4 = AddSpin(p, "SpinEdit4", "", 0, 1000);
  FFr_Changes_Event34_Kind0 = AddFrame(p, "FFr_Changes_Event34_Kind0", "");
  Label2 = AddLabel(p, "Label2", "than");
  Panel15 = AddLabel(p, "Panel15", "");
  Label77 = AddLabel(p, "Label77", "current");
  // Laid out for 700; made 2 when the window is made.
  SpinEdit2 = AddSpin(p, "SpinEdit2", "", 0, 700);
  Label59 = AddLabel(p, "Label59", "depth");
  Label19 = AddLabel(p, "Label19", "trades ago");
  Label123 = AddLabel(p, "Label123", "");
  for (QSpinBox* spin : {SpinEdit4, SpinEdit2})
    connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [this] { UpdatePriceSentence(); });
  // Connected last for the same reason: UpdatePriceSentence touches the combo box, both spin boxes
  // and the labels made above.
  connect(ComboBox3, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { UpdatePriceSentence(); });

  p = Page(EventKind::PriceBarProperties);
  PageGrid(p, "Price bar proportions");
  SpinEdit3 = AddSpin(p, "SpinEdit3", "trades ago from the current moment", 0, 700);
  Fr_PriceEv_PrBarStruct_LowHigh = AddFrame(p, "Fr_PriceEv_PrBarStruct_LowHigh", "High-Low=");
  Image5 = AddPicture(p, "Image5");
  Fr_PriceEv_PrBarStruct_OpenClose = AddFrame(p, "Fr_PriceEv_PrBarStruct_OpenClose", "Close-Open=");
  Image6 = AddPicture(p, "Image6");
  Fr_PriceEv_PrBarStruct_LowOpen = AddFrame(p, "Fr_PriceEv_PrBarStruct_LowOpen", "Open-Low=");
  Image7 = AddPicture(p, "Image7");
  Panel17 = AddLabel(p, "Panel17", "");
  // The search over the targets comes with the page tools.
  BitBtnBest = AddButton(p, "BitBtnBest", "");
  BitBtnBest->setText("Set to LBC");
  BitBtnBest->setEnabled(false);
  // The callback is attached once the three frames, their pictures and Panel17 exist, because
  // UpdateCombinationCount uses the whole group whichever frame changed.
  for (TFFr_Changes* frame : {Fr_PriceEv_PrBarStruct_LowHigh, Fr_PriceEv_PrBarStruct_OpenClose,
                              Fr_PriceEv_PrBarStruct_LowOpen})
    frame->OnKindChange = [this] { UpdateCombinationCount(); };

  PageGrid(Page(EventKind::PricePatterns), "Price Patterns");
  PageGrid(Page(EventKind::PriceItself), "Price Itself");
  PageGrid(Page(EventKind::Reserved), "Reserved");
  PageGrid(Page(EventKind::BeforeAfterData), "Before/After Data");
}

// Rebuilds the sentence from the current widget values, not from the record, so it follows the
// user's edits before they are read back. With shift 3 and depth 2 the first part says "3 trades
// ago", Label19 says "+3 trades ago" and Label123 ends in "5 trades ago".
void TWW_EdEv::UpdatePriceSentence() {
  const QString index = ComboBox3->currentText();
  Panel14->setText(index);
  Panel15->setText(index);
  const int shift = SpinEdit4->value();
  const int depth = SpinEdit2->value();
  if (shift == 0) {
    Label122->setText("current");
    Label77->setText("current");
    Label19->setText("trades ago");
  } else {
    const QString ago = QString::number(shift) + " trades ago";
    Label122->setText(ago);
    Label77->setText(ago);
    Label19->setText("+" + ago);
  }
  // A depth of 0 leaves nothing to compare with, so the second half of the sentence is hidden. The
  // first spin box, its label and the change frame stay visible.
  for (QWidget* part : std::initializer_list<QWidget*>{Label2, Label59, Panel15, Label19, Label123})
    part->setVisible(depth != 0);
  // The depth counts back from the shifted moment, not from the current one, hence the sum.
  Label123->setText("than " + index + " " + QString::number(shift + depth) + " trades ago");
}

// The total is a product because a choice in one frame can be combined with those in the other
// two: counts of 3, 2 and 4 give 24, and a count of 0 in one frame makes the total 0. The High-Low
// frame is the one that passes true.
void TWW_EdEv::UpdateCombinationCount() {
  const int count = pendrel::TargetCombinationCount(*Fr_PriceEv_PrBarStruct_LowHigh, true) *
                    pendrel::TargetCombinationCount(*Fr_PriceEv_PrBarStruct_OpenClose, false) *
                    pendrel::TargetCombinationCount(*Fr_PriceEv_PrBarStruct_LowOpen, false);
  const QString text = QString::number(count) + " combinations";
  // The text is set just when it differs, which spares the label a needless update.
  if (Panel17->text() != text) Panel17->setText(text);
  const std::pair<TFFr_Changes*, QLabel*> pictures[] = {{Fr_PriceEv_PrBarStruct_LowHigh, Image5},
                                                        {Fr_PriceEv_PrBarStruct_OpenClose, Image6},
                                                        {Fr_PriceEv_PrBarStruct_LowOpen, Image7}};
  for (const auto& [frame, picture] : pictures) {
    pendrel::TPriceChangeTarget target;
    pendrel::GetPriceChangeTarget(*frame, target);
    // A Qt list with no current row returns -1. The tick then stays hidden, whatever the target
    // holds.
    picture->setVisible(frame->ListBoxKind->currentRow() >= 0 && pendrel::TargetIsActive(target));
  }
}

void TWW_EdEv::ShowPricePages() {
  auto& regress = WorkingFields<EventKind::PriceRegression>();
  {
    // With signals blocked, the three assignments cannot rebuild the sentence from a mixture of
    // the previous record and the new one. The inner scope ends the blocking before the sentence
    // is refreshed.
    const QSignalBlocker b1(SpinEdit4), b2(SpinEdit2), b3(ComboBox3);
    SpinEdit4->setValue(regress.PRICE0);
    SpinEdit2->setValue(regress.PRICE2);
    ShowIndex(ComboBox3, regress.PRICE5);
  }
  // Has to be called by hand, since the blocked widgets sent no change signal.
  UpdatePriceSentence();
  pendrel::SetPriceChangeTarget(*FFr_Changes_Event34_Kind0, regress.PRICE3);

  auto& bar = WorkingFields<EventKind::PriceBarProperties>();
  SpinEdit3->setValue(bar.PRICE1);
  pendrel::SetPriceChangeTarget(*Fr_PriceEv_PrBarStruct_LowHigh, bar.PRICE3);
  pendrel::SetPriceChangeTarget(*Fr_PriceEv_PrBarStruct_OpenClose, bar.PRICE5);
  pendrel::SetPriceChangeTarget(*Fr_PriceEv_PrBarStruct_LowOpen, bar.PRICE7);
}

// The reverse of ShowPricePages: a field must be paired with the same widget in both methods, or
// showing and reading a record would move values between fields.
void TWW_EdEv::ReadPricePages() {
  auto& regress = WorkingFields<EventKind::PriceRegression>();
  regress.PRICE0 = ReadSpin(SpinEdit4, regress.PRICE0);
  regress.PRICE2 = ReadSpin(SpinEdit2, regress.PRICE2);
  regress.PRICE5 = ReadIndex32(ComboBox3, regress.PRICE5);
  pendrel::GetPriceChangeTarget(*FFr_Changes_Event34_Kind0, regress.PRICE3);

  auto& bar = WorkingFields<EventKind::PriceBarProperties>();
  bar.PRICE1 = ReadSpin(SpinEdit3, bar.PRICE1);
  pendrel::GetPriceChangeTarget(*Fr_PriceEv_PrBarStruct_LowHigh, bar.PRICE3);
  pendrel::GetPriceChangeTarget(*Fr_PriceEv_PrBarStruct_OpenClose, bar.PRICE5);
  pendrel::GetPriceChangeTarget(*Fr_PriceEv_PrBarStruct_LowOpen, bar.PRICE7);
}
