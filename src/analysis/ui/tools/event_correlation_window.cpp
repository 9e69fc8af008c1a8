/*
 * Shows how one value per bar relates to a price indicator: a scatter over tinted cells, a
 * correlation text and a read-out under the pointer. BitBtn1Click is the centre: it takes the
 * indicator from the frame, lets CalculateEventCorrelation fill Result and requests a repaint. The
 * paint handler draws from Result and stores PlotRect, which the mouse handler needs to turn
 * pixels back into data values. TakeHandOver has to run before the first show, because showEvent
 * then calls FormShow, which calculates at once. The indicator is read from the settings file
 * there and written back by the destructor.
 */
#include "analysis/ui/tools/event_correlation_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/price_index_frame.h"
#include "platform/canvas.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "price/series/temp_array.h"

using pendrel::platform::ToQt;

namespace pendrel {

namespace {

// The frame starts at 1, not 0, so 1 stands for the left or top edge of a box and 100 for its
// right or bottom edge.
constexpr TRect kPercentFrame{1, 1, 100, 100};

TRect Part(const TRect& box, int left, int top, int right, int bottom) {
  TRect r;
  MapRect(kPercentFrame, TRect{left, top, right, bottom}, box, r);
  return r;
}

using pendrel::NewNamedLabel;

// A yellow panel in bold, as the results are shown.
QLabel* ResultPanel(QWidget* parent, const char* name) {
  QLabel* panel = NewNamedLabel(parent, name, {});
  panel->setStyleSheet("background-color: yellow; font-weight: bold;");
  panel->setMinimumHeight(22);
  return panel;
}

}  // namespace

// Paints from back to front: white ground, tinted cells, dots, then scales and texts, so that the
// dots stay visible on the cells. Here critical sets just the pale end of the tints; which cells
// carry a ChiValue other than 0 is already settled in the result.
void PaintCorrelationScatter(platform::TCanvas& canvas, const TRect& box,
                             const TEventCorrelation& r, std::int32_t critical, std::int32_t radius,
                             const std::string& event_name, const std::string& indicator_caption,
                             TRect& plot) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  // Set ahead of the return below, so the caller gets a current plot rectangle even when nothing
  // is drawn into it.
  plot = Part(box, 17, 2, 99, 80);
  // The comparisons are negated so that a NaN limit ends the painting too, as does a range of zero
  // width, which gives no scale to place anything on.
  if (r.Points.Count() == 0 || !(r.MaxX > r.MinX) || !(r.MaxY > r.MinY)) return;

  // The cells more populated than expected in reds, the less in blues,
  // deeper the more significant.
  const double low = std::fabs(static_cast<double>(critical));
  const auto x_of = [&](double x) { return ValueToPixel(plot.Left, plot.Right, r.Lx, r.Hx, x); };
  // Bottom comes before Top because pixel rows grow downwards while values grow upwards.
  const auto y_of = [&](double y) { return ValueToPixel(plot.Bottom, plot.Top, r.Ly, r.Hy, y); };
  for (const auto& column : r.Grid)
    for (const TChiCell& cell : column) {
      if (cell.ChiValue == 0) continue;
      // Colours are written blue, green, red: 0xD3D4FF has its full byte in red, 0xFFD4D6 in blue.
      // A negative term is turned into its magnitude first, so both tints run from low up to the
      // strongest term of their sign.
      canvas.brush.color =
          cell.ChiValue > 0
              ? ColorByValue(0xD3D4FF, 0xA1A0FF, low, r.ChiMax, cell.ChiValue)
              : ColorByValue(0xFFD4D6, 0xFF979A, low, std::fabs(r.ChiMin), -cell.ChiValue);
      canvas.brush.style = platform::BrushStyle::Solid;
      // YTo gives the upper edge and YFrom the lower one, since y_of puts the larger value on the
      // smaller pixel row.
      canvas.FillRect(x_of(cell.XFrom), y_of(cell.YTo), x_of(cell.XTo), y_of(cell.YFrom));
    }
  canvas.brush = platform::TBrush{platform::clYellow, platform::BrushStyle::Solid};
  r.Points.DrawPoints(canvas, plot, r.MinX, r.MaxX, r.MinY, r.MaxY, radius, -1);

  canvas.pen = platform::TPen{platform::clBlack, 1};
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font = platform::TFontSpec{"Arial", 8};
  // Each strip shares its long side with the plot, 17 to 99 across and 2 to 80 down, so the scales
  // line up with the dots.
  const TRect lower = Part(box, 17, 80, 99, 100), left = Part(box, 2, 2, 17, 80);
  DrawValueAxisVertical(canvas, lower, "", r.MinX, r.MaxX, 0);
  DrawValueAxis(canvas, left, 1, r.MinY, r.MaxY, "");
  canvas.font = platform::TFontSpec{"QoraFont", 10};
  const int width = canvas.TextWidth(event_name), height = canvas.TextHeight(event_name);
  // Centres the name in the strip: in one from 0 to 400 a name 100 pixels wide starts at 150. Its
  // lower edge stays 2 pixels above the strip's bottom.
  canvas.TextOut(lower.Left + (lower.Right - lower.Left - width) / 2, lower.Bottom - 2 - height,
                 event_name);
  canvas.font = platform::TFontSpec{"Arial", 8};
  canvas.TextOut(left.Left + 1, left.Top + 1, r.InsideText);
  DrawRotatedText(canvas, left, indicator_caption, "Arial", 8);
}

// Runs the scaling of the dots backwards, with Bottom again before Top for the upward axis. The
// pointer is not limited to the plot here. A range of zero width still gives a text, unlike in the
// painter, which needs a real extent.
std::string CorrelationReadout(const TEventCorrelation& r, const TRect& plot, int x, int y) {
  if (!(r.MaxX >= r.MinX) || !(r.MaxY >= r.MinY)) return {};
  const double vx = LinearInterpolate(r.MinX, r.MaxX, plot.Left, plot.Right, x);
  const double vy = LinearInterpolate(r.MinY, r.MaxY, plot.Bottom, plot.Top, y);
  return "X=" + TrimShort(FloatToAdaptive(false, vx)) +
         "  Y=" + TrimShort(FloatToAdaptive(false, vy));
}

void RegisterEventCorrelationWindow() {
  RegisterWindowClass(TWWPD_Ev_Corr::kClassName,
                      [](QWidget* parent) { return new TWWPD_Ev_Corr(parent); });
}

}  // namespace pendrel

using namespace pendrel;

TWWPD_Ev_Corr::TWWPD_Ev_Corr(QWidget* parent) : TForm(parent, Qt::Window) {
  setObjectName("WWPD_Ev_Corr");
  setWindowTitle("Correlation between ZAR Event and Price Indicator");
  resize(760, 560);
  BuildControls();
  ResetMarker2(Marker);
}

// A window that was never shown leaves the file alone: FormShow has not filled Indicator, and
// saving it would overwrite the user's earlier choice. The frame can still be read here because Qt
// deletes child widgets in the base class destructor, after this body.
TWWPD_Ev_Corr::~TWWPD_Ev_Corr() {
  // The indicator chosen survives in the settings file.
  if (!shown_once_) return;
  Frame_Stock_Index1->SaveIndex(Indicator);
  std::error_code error;
  // The overload with an error code does not throw for a folder that cannot be made; an exception
  // leaving a destructor would end the program. The error itself is not looked at.
  std::filesystem::create_directories(
      std::filesystem::path(platform::NativePath(SettingsFile())).parent_path(), error);
  TSpecIniFile ini(SettingsFile());
  WriteIndicatorSettings(ini, kSettingsSection, Indicator);
}

std::string TWWPD_Ev_Corr::SettingsFile() {
  return ProgramFilePath("") + "Ini/Correlation_ULE.ini";
}

// Gives the spin boxes their start values before the signals are connected at the end, so building
// the window starts no calculation. That order has to stay, as there is no table yet.
void TWWPD_Ev_Corr::BuildControls() {
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  PaintBox1 = new TFlickerFreePaintBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->Color = platform::clWhite;
  PaintBox1->setCursor(Qt::CrossCursor);
  // Without tracking Qt reports moves only while a button is held, and the read-out would not
  // follow a free pointer.
  PaintBox1->setMouseTracking(true);
  PaintBox1->OnMouseMove = [this](auto*, const auto& m) {
    PaintBox1MouseMove(m.X, m.Y, m.Buttons, m.Shift);
  };
  left->addWidget(PaintBox1, 1);
  StatusBar1 = new QFrame(this);
  StatusBar1->setObjectName("StatusBar1");
  auto* status = new QHBoxLayout(StatusBar1);
  status->setContentsMargins(0, 0, 0, 0);
  const int widths[2] = {150, 50};
  for (int i = 0; i < 2; ++i) {
    StatusBar1Panels[i] = new QLabel(StatusBar1);
    StatusBar1Panels[i]->setFrameShape(QFrame::Panel);
    StatusBar1Panels[i]->setFrameShadow(QFrame::Sunken);
    StatusBar1Panels[i]->setMinimumWidth(widths[i]);
    status->addWidget(StatusBar1Panels[i]);
  }
  status->addStretch(1);
  left->addWidget(StatusBar1);
  outer->addLayout(left, 1);

  auto* side = new QVBoxLayout;
  Frame_Stock_Index1 = new TFrame_Stock_Index(this);
  Frame_Stock_Index1->setObjectName("Frame_Stock_Index1");
  side->addWidget(Frame_Stock_Index1);
  BitBtn1 = NewNamedButton(this, "BitBtn1", "Calculate");
  side->addWidget(BitBtn1);
  Panel4 = ResultPanel(this, "Panel4");
  side->addWidget(Panel4);
  Panel3 = ResultPanel(this, "Panel3");
  Panel3->hide();
  side->addWidget(Panel3);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Amount of bins", this), 0, 0);
  // The form's own maximum of 50 is lowered: the grid has 29 usable bins.
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 3, kMaxCorrelationBins, 5);
  grid->addWidget(SpinEdit1, 0, 1);
  grid->addWidget(new QLabel("Critical Chi Sq.", this), 1, 0);
  SpinEdit4 = NamedSpin(this, "SpinEdit4", 1, 30, 4);
  grid->addWidget(SpinEdit4, 1, 1);
  Label5 = NewNamedLabel(this, "Label5", "Exclude");
  grid->addWidget(Label5, 2, 0);
  SpinEdit5 = NamedSpin(this, "SpinEdit5", 0, 30, 3);
  grid->addWidget(SpinEdit5, 2, 1);
  Label6 = NewNamedLabel(this, "Label6", "% extreme points");
  grid->addWidget(Label6, 2, 2);
  grid->addWidget(new QLabel("Min Sample Size (amount points one cell)", this), 3, 0, 1, 3);
  SpinEdit3 = NamedSpin(this, "SpinEdit3", 10, 3000, 50);
  SpinEdit3->setSingleStep(10);
  grid->addWidget(SpinEdit3, 4, 1);
  grid->addWidget(new QLabel("Radius", this), 5, 0);
  SpinEdit2 = NamedSpin(this, "SpinEdit2", 0, 10, 1);
  grid->addWidget(SpinEdit2, 5, 1);
  side->addLayout(grid);
  side->addStretch(1);
  BitBtn2 = NewNamedButton(this, "BitBtn2", "Close");
  side->addWidget(BitBtn2);
  outer->addLayout(side);

  PaintBox1->OnPaint = [this](TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    const TRect r{0, 0, box->width(), box->height()};
    // The caption is made from Indicator, not from the frame, so a choice changed in the frame
    // appears in the picture only after the next calculation.
    std::string caption;
    IndicatorCaption(Indicator, caption);
    PaintCorrelationScatter(canvas, r, Result, SpinEdit4->value(), SpinEdit2->value(), EventName,
                            caption, PlotRect);
    EraseCursorLines(Marker, canvas, r);
  };
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
  // These four enter Settings() and so need a new calculation. The radius changes nothing but the
  // dots, which is why SpinEdit2 below asks for a repaint alone.
  for (QSpinBox* spin : {SpinEdit1, SpinEdit3, SpinEdit4, SpinEdit5})
    connect(spin, &QSpinBox::valueChanged, this, [this] {
      if (!showing_) BitBtn1Click();
    });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { PaintBox1->update(); });
}

// Keeps plain pointers to the table and the profile, which this class does not delete, so the
// table has to stay alive while the window can calculate. The name is cut to kShortStringMax.
void TWWPD_Ev_Corr::TakeHandOver(const TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  FindDynamic = hand_over.Links.BarTable;
  Profile = hand_over.Links.Profile;
  EventName = LeftShort(hand_over.SeriesName, kShortStringMax);
  EventValues = hand_over.Series;
}

// Qt also sends a show event when a hidden or minimised window comes back. The flag limits
// FormShow to the first one, so a later one does not reset the chosen indicator.
void TWWPD_Ev_Corr::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  if (!shown_once_) {
    shown_once_ = true;
    FormShow();
  }
}

// Fills the indicator in two steps: the default first, then the stored one over it, so a missing
// file simply leaves the default. The frame has to be initialised before LoadIndex, and the
// calculation waits until showing_ is false again.
void TWWPD_Ev_Corr::FormShow() {
  showing_ = true;
  TTime_Set* history = FindDynamic != nullptr ? &FindDynamic->History() : nullptr;
  Frame_Stock_Index1->Init(-1, 0, history, AllPriceIndexKinds());
  Indicator = DefaultPriceIndex();
  Frame_Stock_Index1->LoadIndex(Indicator);
  const std::string file = platform::FindFileIgnoringCase(SettingsFile());
  if (!file.empty()) {
    const TSpecIniFile ini(file);
    ReadIndicatorSettings(ini, kSettingsSection, Indicator);
    Frame_Stock_Index1->LoadIndex(Indicator);
  }
  showing_ = false;
  BitBtn1Click();
  // A history of 5000 bars keeps the radius of 1, one of 5001 gets 0. Setting it after the
  // calculation costs just a repaint.
  if (history != nullptr && history->BarCount() > kSinglePixelBars) SpinEdit2->setValue(0);
}

TEventCorrelationSettings TWWPD_Ev_Corr::Settings() const {
  TEventCorrelationSettings s;
  s.Bins = SpinEdit1->value();
  s.Critical = SpinEdit4->value();
  s.MinSample = SpinEdit3->value();
  s.Exclude = SpinEdit5->value();
  return s;
}

// Takes the indicator from the frame first, so the calculation uses what the user sees there.
// Without a table Result stays as it was, and the texts and the picture are refreshed from it all
// the same.
void TWWPD_Ev_Corr::BitBtn1Click() {
  StatusBar1Panels[1]->clear();
  Frame_Stock_Index1->SaveIndex(Indicator);
  if (FindDynamic != nullptr) {
    TTempArray work(FindDynamic->BarCount());
    if (CalculateEventCorrelation(*FindDynamic, EventValues, Indicator, Settings(), work, Result)) {
      // The controls for excluding extreme points follow TrimAllowed after a successful
      // calculation; after a failed one they keep their state.
      for (QWidget* w : {static_cast<QWidget*>(Label5), static_cast<QWidget*>(SpinEdit5),
                         static_cast<QWidget*>(Label6)})
        w->setEnabled(Result.TrimAllowed);
    }
  }
  Panel4->setText(ToQt(Result.CorrelationText));
  Panel3->setText(ToQt(Result.TestText));
  Panel3->setVisible(!Result.TestText.empty());
  // Cursor lines belong to the old picture, so the marker forgets them before the repaint.
  ResetMarker2(Marker);
  PaintBox1->update();
}

void TWWPD_Ev_Corr::PaintBox1MouseMove(int x, int y, Qt::MouseButtons buttons,
                                       Qt::KeyboardModifiers keys) {
  StatusBar1Panels[0]->setText(ToQt(CorrelationReadout(Result, PlotRect, x, y)));
  {
    // The marker moves; the repaint puts the lines on the fresh picture.
    QImage scratch(1, 1, QImage::Format_RGB32);
    platform::TCanvas canvas(&scratch);
    DrawCursorLines(Marker, x, y, buttons != Qt::NoButton || (keys & Qt::ShiftModifier),
                    TRect{0, 0, PaintBox1->width(), PaintBox1->height()}, canvas);
  }
  PaintBox1->update();
}
