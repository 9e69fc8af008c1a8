/*
 * Lets the user pick two objects and a coordinate, derives the period of their cycle and offers it
 * as a single projection or a committee. The shell entry point registered at the end sets the
 * table and the profile on the dialog, runs it modally and copies the widgets into the caller's
 * choice. Showing the dialog refills the object lists; after that, a change in one of the three
 * cycle boxes leads to Check, which compares the period with the history before the LBC and
 * enables the two projection buttons accordingly. Objects are drawn as glyphs, both in the open
 * list and in the closed box.
 */
#include "models/spectrum/ui/astronomical_cycle_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/chart/object_set.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/num_input.h"
#include "models/spectrum/ui/turbo_window_parts.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "price/ui/indicator_dialogs.h"
#include "shell/annual_cycle.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/window_registry.h"

namespace platform = pendrel::platform;

namespace {

// Object numbers run from 0 to 39; the same bound limits the lists and guards the name lookup in
// CycleName.
constexpr int kObjectCount = 40;
constexpr int kGlyphPixels = 16;
// The item's glyph text, as bytes of the glyph font.
constexpr int kGlyphRole = Qt::UserRole + 1;

QFont GlyphFont() {
  QFont font(platform::kGlyphFontName);
  font.setPixelSize(kGlyphPixels);
  return font;
}

// Centres the glyphs vertically, two pixels in from the left edge. toLatin1 undoes the fromLatin1
// of FormShow, so every character turns back into the one font byte it came from.
void DrawGlyphs(QPainter& painter, const QRect& cell, const QString& glyphs) {
  const QFont font = GlyphFont();
  const std::string codes = glyphs.toLatin1().toStdString();
  const QSizeF size = platform::GlyphTextSize(font, codes);
  const qreal top = cell.top() + (cell.height() - size.height()) / 2;
  platform::DrawGlyphText(painter, font, QPointF(cell.left() + 2, top), codes);
}

// Paints the rows of the open list. An item's ordinary text is the object's name, while the glyph
// bytes lie under kGlyphRole, so the default painting would show names.
class TGlyphItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // With the text removed the style draws only the row's background and selection; otherwise the
    // name would appear beneath the glyphs.
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : nullptr;
    if (style == nullptr) return;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    painter->save();
    // A selected row needs the highlighted text colour, or the glyphs could vanish into the
    // selection background.
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                         : QPalette::Text));
    DrawGlyphs(*painter, option.rect, index.data(kGlyphRole).toString());
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Rows are at least 22 pixels high (16 + 6), leaving room around the glyphs even when the
    // name's font is smaller.
    size.setHeight(std::max(size.height(), kGlyphPixels + 6));
    return size;
  }
};

}  // namespace

namespace pendrel {

TCycleSufficiency CycleSufficiency(double lbc, double start, double period) {
  TCycleSufficiency out;
  // Without an LBC there is no history before it to count cycles in.
  if (IsMissing(period) || !(period > 0) || IsMissing(lbc) || IsMissing(start)) return out;
  // The number of whole and partial cycles between the first moment and the LBC, both in the unit
  // of the period. A span of 1,000 and a period of 250 give n = 4: enough for a single projection,
  // but not for a committee, as the limit itself does not count. A period of 900 gives 1.11, which
  // refuses both and adds the warning. A start after the LBC makes n negative and refuses both
  // too.
  const double n = (lbc - start) / period;
  out.Committee = n > 4;
  out.Single = n > 1.2;
  out.Text = "Max Period=" + StrFormat("%f", n) + " cycles";
  if (!out.Single) out.Text += " not sufficient data!";
  return out;
}

}  // namespace pendrel

// ---- the glyph list

TGlyphComboBox::TGlyphComboBox(QWidget* parent) : QComboBox(parent) {
  // The delegate serves the open list only; paintEvent draws the closed box, so a change to the
  // glyph drawing has to suit both.
  setItemDelegate(new TGlyphItemDelegate(this));
  setMinimumHeight(kGlyphPixels + 8);
  setMinimumWidth(64);
}

// Gives the object number stored with the item, not its row, because inactive objects are left out
// of the list. With objects 0, 3 and 7 active, row 1 gives 3. An empty list gives -1.
int TGlyphComboBox::CurrentObject() const {
  return currentIndex() >= 0 ? currentData().toInt() : -1;
}

void TGlyphComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  opt.currentText.clear();
  // Draws the frame and the arrow; the label is a separate control element that is not drawn, and
  // the glyphs take its place in the edit field.
  painter.drawComplexControl(QStyle::CC_ComboBox, opt);
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  painter.setPen(palette().color(QPalette::Text));
  if (currentIndex() >= 0) DrawGlyphs(painter, field, currentData(kGlyphRole).toString());
}

// Blends from First at the left edge to Last at the right. Changing either colour needs an
// update() afterwards, as PickColour does.
void TGradientBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient gradient(0, 0, width(), 0);
  gradient.setColorAt(0, platform::ToQColor(First));
  gradient.setColorAt(1, platform::ToQColor(Last));
  painter.fillRect(rect(), gradient);
}

// ---- the dialog

TWWPD_Annual::TWWPD_Annual(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WWPD_Annual");
  setWindowTitle("Astronomical Cycle");
  resize(420, 330);
  auto* layout = new QVBoxLayout(this);

  auto* cycle = pendrel::Named(new QGroupBox("Cycle", this), "GroupBox1");
  auto* cycle_row = new QHBoxLayout(cycle);
  ComboBox2 = pendrel::Named(new TGlyphComboBox(cycle), "ComboBox2");
  ComboBox1 = pendrel::Named(new TGlyphComboBox(cycle), "ComboBox1");
  ComboBox5 = pendrel::Named(new QComboBox(cycle), "ComboBox5");
  // The row of a caption is later used as the index into kCycleCoordinateCodes, so both tables
  // must keep the same order.
  for (const char* caption : pendrel::kCycleCoordinateCaptions) ComboBox5->addItem(caption);
  cycle_row->addWidget(ComboBox2);
  cycle_row->addWidget(ComboBox1);
  cycle_row->addWidget(ComboBox5, 1);
  layout->addWidget(cycle);

  auto* single = new QGridLayout;
  layout->addLayout(single);
  NumInp1 = pendrel::TurboNumberBox(this, "NumInp1", 1, 500, 12, 1);
  SpinEdit1 = pendrel::NamedSpin(this, "SpinEdit1", 1, 15, 1);
  ColorGrid1 = pendrel::Named(new TColorGrid(this), "ColorGrid1");
  single->addWidget(new QLabel("Basis", this), 0, 0);
  single->addWidget(NumInp1, 0, 1);
  single->addWidget(new QLabel("cycles", this), 0, 2);
  single->addWidget(new QLabel("Width", this), 1, 0);
  single->addWidget(SpinEdit1, 1, 1);
  single->addWidget(ColorGrid1, 0, 3, 2, 1);

  auto* committee = pendrel::Named(new QGroupBox("Committee", this), "GroupBox2");
  auto* grid = new QGridLayout(committee);
  SpinEdit2 = pendrel::NamedSpin(committee, "SpinEdit2", 2, 100, 4);
  ComboBox3 = pendrel::Named(new QComboBox(committee), "ComboBox3");
  // FillChoice takes row 0 as logarithmic, so the order of these two items matters. Row 0 is also
  // the initial one, since a combo box selects the first item it receives.
  ComboBox3->addItems({"Logarithm Basis", "Linear Basis"});
  SpeedButton1 = pendrel::Named(new QToolButton(committee), "SpeedButton1");
  SpeedButton1->setText("Color");
  SpeedButton2 = pendrel::Named(new QToolButton(committee), "SpeedButton2");
  SpeedButton2->setText("Color");
  PaintBox1 = pendrel::Named(new TGradientBox(committee), "PaintBox1");
  PaintBox1->setMinimumSize(80, 16);
  grid->addWidget(new QLabel("Amount Intervals", committee), 0, 0);
  grid->addWidget(SpinEdit2, 0, 1);
  grid->addWidget(ComboBox3, 0, 2, 1, 3);
  grid->addWidget(SpeedButton1, 1, 0);
  grid->addWidget(PaintBox1, 1, 1, 1, 3);
  grid->addWidget(SpeedButton2, 1, 4);
  layout->addWidget(committee);

  Panel1 = pendrel::Named(new QLabel("Non Available", this), "Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  layout->addWidget(Panel1);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  BitBtn1 = pendrel::Named(new QPushButton("Single Projection", this), "BitBtn1");
  BitBtn3 = pendrel::Named(new QPushButton("Committee", this), "BitBtn3");
  BitBtn2 = pendrel::Named(new QPushButton("Cancel", this), "BitBtn2");
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn3);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn2);

  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    // Mode has to be set before the dialog closes, because FillChoice reads it once the modal run
    // has ended: 0 for a single projection, 1 for a committee.
    Mode = 0;
    pendrel::FinishModal(*this, platform::mrOk);
  });
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    Mode = 1;
    pendrel::FinishModal(*this, platform::mrOk);
  });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, platform::mrCancel); });
  // The casts give the list one common pointer type, which the compiler cannot deduce from a mix
  // of derived and base pointers.
  for (QComboBox* box :
       {static_cast<QComboBox*>(ComboBox2), static_cast<QComboBox*>(ComboBox1), ComboBox5})
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
      // Clearing and filling the boxes emits this signal as well; the flag keeps Check from
      // running on half-filled lists.
      if (!filling_) Check();
    });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { PickColour(true); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { PickColour(false); });
}

void TWWPD_Annual::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  FormShow();
}

void TWWPD_Annual::FormShow() {
  // Moves on to the next colour at each showing and wraps from the last back to the first.
  ColorGrid1->SetSelected((ColorGrid1->Selected() + 1) %
                          static_cast<int>(TColorGrid::kColors.size()));
  filling_ = true;
  pendrel::ObjectSet active;
  if (Table != nullptr) Table->GetActiveObjects(active);
  const auto& glyphs = pendrel::ObjectGlyphs();
  for (TGlyphComboBox* box : {ComboBox2, ComboBox1}) {
    // Clearing drops the previous selection, so each showing starts again from the first active
    // object in both boxes.
    box->clear();
    for (int object = 0; object < kObjectCount; ++object) {
      if (!active.Contains(object)) continue;
      box->addItem(platform::ToQt(pendrel::ObjectNames()[static_cast<std::size_t>(object)]),
                   object);
      box->setItemData(box->count() - 1,
                       QString::fromLatin1(glyphs[static_cast<std::size_t>(object)]), kGlyphRole);
    }
    // An empty list gets row -1; CurrentObject then returns -1, CyclePeriod is missing and Check
    // disables both projection buttons.
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
  }
  const bool intraday = Table != nullptr && Table->History().IsIntraday();
  // An intraday history starts on the in mundo coordinate, which together with the first rows of
  // both lists is named the daily cycle; other histories start on row 0, the annual one.
  ComboBox5->setCurrentIndex(intraday ? pendrel::kInMundoItem : 0);
  filling_ = false;
  // The changes made while filling were ignored, so the buttons and the text are brought up to
  // date once here.
  Check();
}

double TWWPD_Annual::CyclePeriod() const {
  const int first = ComboBox2->CurrentObject();
  const int second = ComboBox1->CurrentObject();
  const int item = ComboBox5->currentIndex();
  // kInMundoItem is the last valid row, so this also bounds the index into the code table. A
  // missing period is a normal result that CycleSufficiency turns into a refusal.
  if (first < 0 || second < 0 || item < 0 || item > pendrel::kInMundoItem) return pendrel::kMissing;
  return pendrel::PairCyclePeriod(first, second,
                                  pendrel::kCycleCoordinateCodes[static_cast<std::size_t>(item)]);
}

std::string TWWPD_Annual::CycleName() const {
  const bool first_items = ComboBox2->currentIndex() == 0 && ComboBox1->currentIndex() == 0;
  if (first_items && ComboBox5->currentIndex() == 0) return "Annual Cycle ";
  if (first_items && ComboBox5->currentIndex() == pendrel::kInMundoItem) return "Daily Cycle ";
  // Trailing blanks are cut so that one space separates the two names. A number out of range, such
  // as the -1 of an empty list, yields an empty name.
  const auto name = [](int object) {
    if (object < 0 || object >= kObjectCount) return std::string();
    std::string text = pendrel::ObjectNames()[static_cast<std::size_t>(object)];
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  };
  return name(ComboBox2->CurrentObject()) + " " + name(ComboBox1->CurrentObject()) + "  " +
         platform::FromQt(ComboBox5->currentText()) + "  ";
}

void TWWPD_Annual::Check() {
  // Without a profile both moments are missing, which disables both projection buttons.
  const double lbc = Profile != nullptr ? Profile->Lbc() : pendrel::kMissing;
  const double start = Profile != nullptr ? Profile->StartTime() : pendrel::kMissing;
  const pendrel::TCycleSufficiency s = pendrel::CycleSufficiency(lbc, start, CyclePeriod());
  BitBtn1->setEnabled(s.Single);
  BitBtn3->setEnabled(s.Committee);
  Panel1->setText(platform::ToQt(s.Text));
}

void TWWPD_Annual::PickColour(bool first) {
  // Bound by reference so that the chosen colour goes straight into the gradient box, where
  // FillChoice later reads it. Cancelling the colour dialog changes nothing.
  platform::TColor& colour = first ? PaintBox1->First : PaintBox1->Last;
  if (const auto chosen = platform::ColorDialog(colour)) {
    colour = *chosen;
    PaintBox1->update();
  }
}

void TWWPD_Annual::FillChoice(pendrel::TAstronomicalCycleChoice& choice) const {
  // The items are rows of the lists, not object numbers. ComboBox2, the left box, supplies the
  // first object and ComboBox1 the second, in the same order as in CyclePeriod and CycleName.
  choice.SecondItem = ComboBox1->currentIndex();
  choice.FirstItem = ComboBox2->currentIndex();
  choice.CoordinateItem = ComboBox5->currentIndex();
  choice.Period = CyclePeriod();
  choice.Caption = CycleName();
  choice.Mode = Mode;
  choice.Basis = NumInp1->Value();
  choice.Colour = ColorGrid1->SelectedColor();
  choice.Width = SpinEdit1->value();
  choice.Members = SpinEdit2->value();
  choice.Logarithmic = ComboBox3->currentIndex() == 0;
  choice.FirstColour = PaintBox1->First;
  choice.LastColour = PaintBox1->Last;
}

namespace pendrel {

void RegisterAstronomicalCycleDialog() {
  RegisterWindowClass(TWWPD_Annual::kClassName,
                      [](QWidget* parent) { return new TWWPD_Annual(parent); });
  // The entry returns false both when the window cannot be obtained and when the user cancels; in
  // either case the choice keeps its former contents.
  ShellEntryPoints().ChooseAstronomicalCycle = [](TAstronomicalCycleChoice& choice,
                                                  TFindDynamic& table, TPredictorProfile* profile) {
    auto* dialog = qobject_cast<TWWPD_Annual*>(StartupWindow("WWPD_Annual"));
    if (dialog == nullptr) return false;
    // Both must be set before the modal run, since showing the dialog calls FormShow and Check,
    // which read them. The dialog only borrows them, and the profile may be null.
    dialog->Table = &table;
    dialog->Profile = profile;
    if (platform::ExecModal(*dialog) != platform::mrOk) return false;
    dialog->FillChoice(choice);
    return true;
  };
}

}  // namespace pendrel
