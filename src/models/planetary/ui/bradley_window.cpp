#include "models/planetary/ui/bradley_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "astro_events/per_bar/dynamic_table.h"
#include "figures/editing/time_series_export.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/price_index_record.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/price_index_frame.h"
#include "foundation/ui/window_services.h"
#include "models/planetary/bradley_files.h"
#include "models/planetary/bradley_terms.h"
#include "models/planetary/ui/bradley_term_editor.h"
#include "models/planetary/ui/model_index_window.h"
#include "models/planetary/ui/term_panel.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "price/ui/form_parts.h"
#include "shell/commands/solution_defaults.h"
#include "shell/notifications.h"
#include "shell/shell_entry_points.h"
#include "shell/strategy_elements.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/strategy_element_creation.h"
#include "shell/ui/table_progress.h"

using pendrel::Named;
using pendrel::NamedSpin;
namespace platform = pendrel::platform;

namespace {

// Term colours by group number mod 5.
const std::array<QColor, 5> TermColors{QColor(255, 172, 173), QColor(171, 172, 255),
                                       QColor(171, 255, 170), QColor(0, 255, 255),
                                       QColor(255, 255, 0)};

// The two pictures every term panel shows: a small "term" badge and a
// weight badge.
std::array<QPixmap, 2> PanelGlyphs() {
  std::array<QPixmap, 2> glyphs;
  for (int k = 0; k < 2; ++k) {
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setPen(Qt::black);
    p.setBrush(k == 0 ? QColor(255, 255, 255) : QColor(255, 200, 0));
    if (k == 0)
      p.drawRect(2, 2, 11, 11);
    else
      p.drawEllipse(2, 2, 11, 11);
    glyphs[static_cast<std::size_t>(k)] = glyph;
  }
  return glyphs;
}

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint, bool toggles = false) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(caption);
  button->setToolTip(hint);
  button->setCheckable(toggles);
  return button;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& caption) {
  return Named(new QCheckBox(caption, parent), name);
}

bool Exists(const std::string& path) {
  return !platform::FindFileIgnoringCase(path).empty();
}

void MakeFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(platform::NativePath(folder), error);
}

}  // namespace

void TBradleyColorGrid::mousePressEvent(QMouseEvent* event) {
  TColorGrid::mousePressEvent(event);
  if (OnChange) OnChange();
}

TBradley_New_PD::TBradley_New_PD(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("Bradley_New_PD");
  setWindowTitle(QString::fromLatin1(pendrel::kBradleyCaption));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(786, 501);
  ImageList1 = PanelGlyphs();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  // The form keeps its design size; narrow screens clip the tool rows.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  BuildToolBar();
  auto* body = new QHBoxLayout();
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  PageControl1->setFixedWidth(300);
  BuildTermsPage();
  BuildOptionsPage();
  body->addWidget(PageControl1);
  auto* right = new QVBoxLayout();
  BuildTargetPanel();
  right->addWidget(GroupBox4);
  FlickerFreePaintBox1 = Named(new pendrel::TFlickerFreePaintBox(this), "FlickerFreePaintBox1");
  FlickerFreePaintBox1->setCursor(Qt::CrossCursor);
  FlickerFreePaintBox1->Color = platform::clWhite;
  FlickerFreePaintBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  right->addWidget(FlickerFreePaintBox1, 1);
  body->addLayout(right, 1);
  layout->addLayout(body, 1);
  ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setMaximumHeight(10);
  ProgressBar1->setTextVisible(false);
  layout->addWidget(ProgressBar1);
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  auto* moment = Named(new QLabel(StatusBar1), "StatusPanel0");
  moment->setMinimumWidth(50);
  StatusBar1->addWidget(moment);
  layout->addWidget(StatusBar1);

  Timer1 = new QTimer(this);
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, &TBradley_New_PD::Timer1Timer);
  Timer1->start();
  Timer2 = new QTimer(this);
  Timer2->setInterval(1000);
  connect(Timer2, &QTimer::timeout, this, &TBradley_New_PD::Timer2Timer);
  Timer2->start();
  FinishCreate();
}

TBradley_New_PD::~TBradley_New_PD() {
  Tag = kModelWindowClosingTag;
  FreeTermPanels();
  delete Editor.data();
}

void TBradley_New_PD::BuildToolBar() {
  auto* row = new QHBoxLayout();
  SpeedButton1 = ToolButton(this, "SpeedButton1", "Open", "Open Bradley Model");
  SpeedButton2 = ToolButton(this, "SpeedButton2", "Edit", "Edit Bradley Model");
  SpeedButton3 = ToolButton(this, "SpeedButton3", "Save", "Save");
  SpeedButton13 = ToolButton(this, "SpeedButton13", "Save As", "Save As");
  BitBtn1 = Named(new QPushButton("Calculate", this), "BitBtn1");
  CheckBoxDerive = CheckBox(this, "CheckBoxDerive", "ROC");
  CheckBoxInverse = CheckBox(this, "CheckBoxInverse", "Inverted");
  CheckBoxTurnPoints = CheckBox(this, "CheckBoxTurnPoints", "Turning");
  CheckBoxZones = CheckBox(this, "CheckBoxZones", "Zones");
  SpinEdit7 = NamedSpin(this, "SpinEdit7", 100, 1'000'000, 3000);
  BitBtn2 = Named(new QPushButton("OK", this), "BitBtn2");
  InfoShape = Named(new TShape(this), "InfoShape");
  InfoShape->setFixedSize(16, 16);
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton13, BitBtn1, CheckBoxDerive,
           CheckBoxInverse, CheckBoxTurnPoints, CheckBoxZones})
    row->addWidget(w);
  row->addWidget(new QLabel("View Last", this));
  row->addWidget(SpinEdit7);
  row->addWidget(new QLabel("ticks", this));
  row->addWidget(BitBtn2);
  row->addWidget(InfoShape);
  row->addStretch();
  static_cast<QVBoxLayout*>(layout())->addLayout(row);

  // The chart box's buttons: mode, view range, exports, target panel, undo.
  auto* box_row = new QHBoxLayout();
  SpeedButton5 = ToolButton(this, "SpeedButton5", "Pan", "Pan", true);
  SpeedButton6 = ToolButton(this, "SpeedButton6", "Zoom", "Zoom a rectangle", true);
  SpeedButton5->setAutoExclusive(true);
  SpeedButton6->setAutoExclusive(true);
  SpeedButton5->setChecked(true);
  SpeedButton8 = ToolButton(this, "SpeedButton8", "All", "Whole range");
  SpeedButton7 = ToolButton(this, "SpeedButton7", "<>", "Widen");
  SpeedButton9 = ToolButton(this, "SpeedButton9", "><", "Narrow");
  SpeedButton10 = ToolButton(this, "SpeedButton10", ">", "Shift right");
  SpeedButton11 = ToolButton(this, "SpeedButton11", "<", "Shift left");
  SpeedButtonExel = ToolButton(this, "SpeedButtonExel", "Table", "Barometer as a table");
  SpeedButton4 = ToolButton(this, "SpeedButton4", "Strategy", "Barometer to strategy elements");
  SpeedButton12 = ToolButton(this, "SpeedButton12", "Target", "Target", true);
  Button1 = ToolButton(this, "Button1", "Undo", "Undo");
  Button1->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton5, SpeedButton6, SpeedButton8, SpeedButton7, SpeedButton9, SpeedButton10,
           SpeedButton11, SpeedButtonExel, SpeedButton4, SpeedButton12, Button1})
    box_row->addWidget(w);
  box_row->addStretch();
  static_cast<QVBoxLayout*>(layout())->addLayout(box_row);

  connect(SpeedButton1, &QToolButton::clicked, this, &TBradley_New_PD::OpenClick);
  connect(SpeedButton2, &QToolButton::clicked, this, &TBradley_New_PD::EditClick);
  connect(SpeedButton3, &QToolButton::clicked, this, &TBradley_New_PD::SaveClick);
  connect(SpeedButton13, &QToolButton::clicked, this, &TBradley_New_PD::SaveAsClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TBradley_New_PD::CalculateClick);
  connect(CheckBoxInverse, &QCheckBox::clicked, this, [this] { RecomputeBarometer(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { RecomputeBarometer(); });
  for (QCheckBox* display : {CheckBoxDerive, CheckBoxTurnPoints, CheckBoxZones})
    connect(display, &QCheckBox::clicked, this, [this] { RepaintBoxAndChart(); });
  connect(SpeedButtonExel, &QToolButton::clicked, this, &TBradley_New_PD::TableExportClick);
  connect(SpeedButton4, &QToolButton::clicked, this, &TBradley_New_PD::StrategyExportClick);
  connect(SpeedButton12, &QToolButton::toggled, this,
          [this](bool down) { GroupBox4->setVisible(down); });
}

void TBradley_New_PD::BuildTermsPage() {
  ScrollBox1 = Named(new QScrollArea(this), "ScrollBox1");
  ScrollBox1->setWidgetResizable(true);
  ScrollBoxContents = new QWidget(ScrollBox1);
  auto* stack = new QVBoxLayout(ScrollBoxContents);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(1);
  stack->addStretch();
  ScrollBox1->setWidget(ScrollBoxContents);
  PageControl1->addTab(ScrollBox1, "Terms");
}

void TBradley_New_PD::BuildOptionsPage() {
  auto* page = new QWidget(PageControl1);
  auto* layout = new QVBoxLayout(page);
  auto* projection = Named(new QGroupBox("Projection Line", page), "GroupBox1");
  auto* grid = new QGridLayout(projection);
  SpinEdit1 = NamedSpin(projection, "SpinEdit1", 1, 10, 2);
  ColorGrid1 = Named(new TBradleyColorGrid(projection), "ColorGrid1");
  ColorGrid1->SetSelected(9);
  CheckBoxColored = CheckBox(projection, "CheckBoxColored", "Colored Style");
  SpinEdit2 = NamedSpin(projection, "SpinEdit2", 1, 10, 2);
  grid->addWidget(new QLabel("Result Line Width=", projection), 0, 0);
  grid->addWidget(SpinEdit1, 0, 1);
  grid->addWidget(ColorGrid1, 1, 0, 1, 2);
  grid->addWidget(CheckBoxColored, 2, 0, 1, 2);
  grid->addWidget(new QLabel("Term Line Width=", projection), 3, 0);
  grid->addWidget(SpinEdit2, 3, 1);
  layout->addWidget(projection);

  auto* speed = Named(new QGroupBox("Speed", page), "GroupBox2");
  auto* speed_grid = new QGridLayout(speed);
  SpinEdit3 = NamedSpin(speed, "SpinEdit3", 1, 10, 2);
  ColorGrid2 = Named(new TBradleyColorGrid(speed), "ColorGrid2");
  ColorGrid2->SetSelected(12);
  SpinEdit4 = NamedSpin(speed, "SpinEdit4", 0, 50, 0);
  speed_grid->addWidget(new QLabel("Derive Line Width=", speed), 0, 0);
  speed_grid->addWidget(SpinEdit3, 0, 1);
  speed_grid->addWidget(ColorGrid2, 1, 0, 1, 2);
  speed_grid->addWidget(new QLabel("Smooth Speed", speed), 2, 0);
  speed_grid->addWidget(SpinEdit4, 2, 1);
  speed_grid->addWidget(new QLabel("times", speed), 2, 2);
  layout->addWidget(speed);
  layout->addStretch();
  PageControl1->addTab(page, "Options");

  for (QSpinBox* width : {SpinEdit1, SpinEdit2, SpinEdit3})
    connect(width, &QSpinBox::valueChanged, this, [this] { RepaintBoxAndChart(); });
  connect(CheckBoxColored, &QCheckBox::clicked, this, [this] { RepaintBoxAndChart(); });
  connect(SpinEdit4, &QSpinBox::valueChanged, this, [this] { RecomputeBarometer(); });
  for (TBradleyColorGrid* colors : {ColorGrid1, ColorGrid2})
    colors->OnChange = [this] {
      ApplyLineColor();
      RepaintBoxAndChart();
    };
}

void TBradley_New_PD::BuildTargetPanel() {
  // The training controls fill this panel; the target frame is kept here
  // between runs.
  GroupBox4 = Named(new QGroupBox("Target", this), "GroupBox4");
  auto* layout = new QVBoxLayout(GroupBox4);
  Frame_Stock_Index1 = Named(new TFrame_Stock_Index(GroupBox4), "Frame_Stock_Index1");
  layout->addWidget(Frame_Stock_Index1);
  auto* row = new QHBoxLayout();
  CheckBoxTarget = CheckBox(GroupBox4, "CheckBoxTarget", "Target");
  BitBtnOpt = Named(new QPushButton("Start", GroupBox4), "BitBtnOpt");
  row->addWidget(CheckBoxTarget);
  row->addWidget(BitBtnOpt);
  row->addStretch();
  layout->addLayout(row);
  connect(CheckBoxTarget, &QCheckBox::clicked, this, [this] { RepaintBoxAndChart(); });
  GroupBox4->hide();
}

void TBradley_New_PD::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  const TModelWindowLinks& links = hand_over.Links;
  Dynamic = links.BarTable;
  Profile = links.Profile;
  PriceEvents = links.PriceEvents;
  setFont(hand_over.Font);
  ViewFirst = 1;
  ViewLast = Dynamic != nullptr ? std::max(Dynamic->BarCount(), 1) : 1;
  ViewFirstTime = Dynamic != nullptr ? Dynamic->FirstMoment() : 0;
  ViewLastTime = Dynamic != nullptr ? Dynamic->LastMoment() : 0;
}

void TBradley_New_PD::CreateServePanel() {
  TPredictorForm::CreateServePanel();
  TServePanel* panel = ServePanel();
  panel->NameLabel->setText(platform::ToQt(ModelName));
  panel->SeparatePanelButton->setChecked(true);
}

void TBradley_New_PD::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  if (shown_once_) return;
  shown_once_ = true;
  FirstShow();
}

void TBradley_New_PD::FirstShow() {
  const std::int32_t bars = Dynamic != nullptr ? Dynamic->BarCount() : 0;
  const std::int32_t history_bars = Dynamic != nullptr ? Dynamic->History().BarCount() : 0;
  Target.assign(static_cast<std::size_t>(std::max(history_bars, bars)) + 1, pendrel::kMissing);
  Frame_Stock_Index1->Init(-1, 0, Dynamic != nullptr ? &Dynamic->History() : nullptr,
                           pendrel::AllPriceIndexKinds());
  if (Exists(TargetFile())) {
    const pendrel::TSpecIniFile ini(TargetFile());
    pendrel::TPriceIndexRecord target;
    pendrel::ReadIndicatorSettings(ini, pendrel::kSolutionsTargetSection, target);
    Frame_Stock_Index1->LoadIndex(target);
  }
  if (Dynamic != nullptr) {
    Model = std::make_unique<pendrel::TBradleyTEvList>(*Dynamic);
    Model->InitGroups();
  }
  auto* editor = new TWBradley_New_Edit();
  editor->setFont(font());
  editor->SetModel(Dynamic, Model.get(), Profile);
  Editor = editor;
  UpdateTermPanelControls();
  ApplyLineColor();
  for (int i = 0; i < 4; ++i) pendrel::ProcessPendingMessages();
  if (OpenFile.empty()) OpenClick();
  Running = 0;
  if (!OpenFile.empty() && Exists(OpenFile)) OpenModelFile(OpenFile);
}

std::string TBradley_New_PD::TargetFile() const {
  return pendrel::ProgramFilePath("Solutions") + pendrel::kSolutionsTargetFile;
}

void TBradley_New_PD::changeEvent(QEvent* event) {
  TPredictorForm::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && Editor &&
      Editor->isVisible())
    Editor->raise();
}

void TBradley_New_PD::closeEvent(QCloseEvent* event) {
  // A training run serves the event loop; it holds the model until it ends.
  if (Running != 0) {
    event->ignore();
    return;
  }
  if (!closed_once_) {
    closed_once_ = true;
    pendrel::TPriceIndexRecord target;
    Frame_Stock_Index1->SaveIndex(target);
    MakeFolder(pendrel::ProgramFilePath("Solutions"));
    pendrel::TSpecIniFile ini(TargetFile());
    pendrel::WriteIndicatorSettings(ini, pendrel::kSolutionsTargetSection, target);
    ini.UpdateFile();
    FreeTermPanels();
    if (Editor) Editor->SetModel(Dynamic, nullptr, Profile);
    Model.reset();
  }
  TPredictorForm::closeEvent(event);
}

bool TBradley_New_PD::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  switch (message) {
    case kModelDataInvalidMessage:
      for (int i = 0; i < 3; ++i) pendrel::ProcessPendingMessages();
      close();
      return true;
    case pendrel::kRepaintMessage:
      FlickerFreePaintBox1->update();
      return true;
    case kTermModelMessage:
      TermModelChanged(arg1);
      return true;
    case kTermPanelControlsMessage:
      UpdateTermPanelControls();
      return true;
    default:
      return TPredictorForm::UserMessage(message, arg1, arg2);
  }
}

void TBradley_New_PD::TermModelChanged(std::intptr_t code) {
  if (!Model) return;
  FlickerFreePaintBox1->setEnabled(false);
  BitBtnOpt->setEnabled(false);
  pendrel::ProcessPendingMessages();
  // The model may have gone while the messages were served.
  if (Model) {
    switch (code) {
      case 0:
        if (Model->Calculated) {
          ProgressBar1->setValue(0);
          Model->RecomputeGroupSeries(nullptr);
          ProgressBar1->setValue(100);
          RecomputeBarometer(true);
        }
        break;
      case 1:
        Model->Calculated = false;
        break;
      case 2:
        Model->Calculated = false;
        BuildTermPanels();
        break;
      case 3:
        BuildTermPanels();
        break;
      default:
        break;
    }
  }
  FlickerFreePaintBox1->setEnabled(true);
  BitBtnOpt->setEnabled(true);
  RepaintBoxAndChart();
}

void TBradley_New_PD::ApplyLineColor() {
  const platform::TColor color = ColorGrid1->SelectedColor();
  InfoShape->SetBrushColor(color);
  SetLineColor(color);
}

void TBradley_New_PD::RecomputeBarometer(bool defer_chart) {
  if (!Model) return;
  for (auto it = TermPanels.rbegin(); it != TermPanels.rend(); ++it) {
    TTermPanel1& panel = **it;
    const std::int32_t group = panel.TermIndex;
    if (group < 0 || group >= Model->GroupCount) continue;
    bool use = true;
    double weight = 0;
    panel.GetParam(use, weight);
    Model->Weights.Put(group, weight);
    Model->UseWeights.Put(group, use ? 1 : 0);
  }
  Model->ComputeBarometer(SpinEdit4->value(), CheckBoxInverse->isChecked(), SpinEdit7->value());
  FlickerFreePaintBox1->update();
  if (defer_chart)
    ChartChanged = 1;
  else
    RepaintMainChart();
}

void TBradley_New_PD::CalculateClick() {
  if (!Model) return;
  pendrel::TProgramTableProgress progress;
  Model->Calculate(PriceEvents, &progress);
  Model->ComputeBarometer(SpinEdit4->value(), CheckBoxInverse->isChecked(), SpinEdit7->value());
  MarkEventsInView();
  WeightsReset = 0;
  RepaintBoxAndChart();
}

void TBradley_New_PD::MarkEventsInView() {
  if (!Model) return;
  std::vector<pendrel::TEvListItem>& items = Model->Events.ItemList();
  for (pendrel::TEvListItem& item : items) item.event.SeriesTag = 0;
  for (std::int32_t bar = std::max(ViewFirst, 0); bar <= ViewLast; ++bar)
    for (const pendrel::TEvInfoElementAbout& hit : Model->BarHits(bar))
      if (hit.Index >= 0 && hit.Index < static_cast<std::int32_t>(items.size()))
        items[static_cast<std::size_t>(hit.Index)].event.SeriesTag = 1;
  if (Editor) Editor->RefreshTerms();
}

void TBradley_New_PD::OpenClick() {
  const std::string chosen = pendrel::PickModelFromIndex(
      "*.brd;*.legend", pendrel::ProgramFilePath(pendrel::kBradleyFolder),
      "Select the Bradley Style Model", Animation);
  if (chosen == "CLOSE") return;
  if (chosen.empty()) {
    EditClick();
    if (Editor) {
      Editor->raise();
      Editor->AddTermClick();
    }
    return;
  }
  OpenModelFile(chosen);
}

void TBradley_New_PD::OpenModelFile(const std::string& file_name) {
  if (!Model) return;
  FreeTermPanels();
  Model->ClearGroups();
  Model->LoadFromIni(file_name);
  BuildTermPanels();
  if (Editor) Editor->FillTermList(0);
  ModelName = pendrel::LeftShort(pendrel::BradleyDescription(Model->Events.HEADER), 255);
  setWindowTitle(platform::ToQt(std::string(pendrel::kBradleyCaption) + ": " + ModelName));
  if (TServePanel* panel = ServePanel()) {
    panel->NameLabel->setText(platform::ToQt(pendrel::ShortenWithDots(ModelName, 20)));
    panel->NameLabel->setToolTip(platform::ToQt(ModelName));
  }
  UpdateTermPanelControls();
  CalculateClick();
  WeightsReset = 0;
  Button1->hide();
  Running = 0;
}

void TBradley_New_PD::EditClick() {
  if (!Editor) return;
  pendrel::PlaceNearCursor(*Editor, true, true);
  Editor->SetViewRange(&ViewFirst, &ViewLast);
  Editor->show();
  WeightsReset = 0;
}

void TBradley_New_PD::SaveClick() {
  if (!Model) return;
  const std::string file = pendrel::BradleySaveFile(Model->Events.FileName);
  // A model that has no file yet is named by the user, not written as a
  // bare ".brd" that the next unnamed model would overwrite.
  if (file.empty()) {
    SaveAsClick();
    return;
  }
  MakeFolder(pendrel::ProgramFilePath(pendrel::kBradleyFolder));
  Model->SaveToIni(file);
}

void TBradley_New_PD::SaveAsClick() {
  if (!Model) return;
  const std::string folder = pendrel::ProgramFilePath(pendrel::kBradleyFolder);
  std::string initial = folder;
  if (Model->ModelKind == 4) {
    std::string description = platform::InputBox("Input Model Description", "Description", " ");
    const std::string date =
        platform::FromQt(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    Model->Events.HEADER = pendrel::CustomModelName(description, date);
  } else {
    const std::string& current = Model->Events.FileName;
    const std::size_t slash = current.find_last_of('/');
    initial += slash == std::string::npos ? current : current.substr(slash + 1);
  }
  MakeFolder(folder);
  const std::optional<std::string> chosen =
      platform::SaveFileDialog("Save As", initial, pendrel::kBradleyFileFilter);
  if (!chosen || chosen->empty()) return;
  Model->SaveToIni(pendrel::ChangeFileExt(*chosen, ".brd"));
}

void TBradley_New_PD::TableExportClick() {
  if (!Model || Dynamic == nullptr) return;
  pendrel::TTimeSeriesExport series;
  series.zone = &Dynamic->History().ViewTimeZone();
  const std::int32_t bars = std::min(Dynamic->BarCount(), Model->Barometer.Count() - 1);
  for (std::int32_t bar = 1; bar <= bars; ++bar) {
    const double v = Model->Barometer.Get(bar);
    if (!pendrel::IsMissing(v)) series.pairs.emplace_back(Dynamic->TimeOfBar(bar), v);
  }
  if (series.pairs.size() < 2) return;
  pendrel::ShowSaveTimeSeries(std::move(series));
}

void TBradley_New_PD::StrategyExportClick() {
  if (!Model || Dynamic == nullptr) return;
  const std::int32_t rows = Dynamic->BarCount();
  std::string chosen_name;
  const std::int32_t slot = pendrel::CreateStrategyElement(
      font(), "Bradley",
      [&](const std::string& name) -> std::unique_ptr<pendrel::TStrategyElement> {
        chosen_name = name;
        return std::make_unique<pendrel::TCurveElement>(
            *Dynamic, pendrel::StrategyCurveValues(Model->Barometer, rows), name,
            pendrel::kOwnScale);
      });
  if (slot < 0 || !CheckBoxDerive->isChecked() || pendrel::FreeElementSlot() < 0) return;
  pendrel::TStrategyElement* barometer = pendrel::StrategyElement(slot);
  auto speed = std::make_unique<pendrel::TCurveElement>(
      *Dynamic, pendrel::StrategyCurveValues(Model->Speed, rows), chosen_name + " Derive",
      pendrel::kOwnScale);
  // 70 per cent of the way from white to the barometer's colour.
  speed->Color = pendrel::ColorByValue(platform::clWhite, barometer->Color, 0, 1, 0.7);
  speed->Width = barometer->Width;
  pendrel::PutStrategyElement(pendrel::FreeElementSlot(), std::move(speed));
  platform::BroadcastUserMessage(pendrel::kRepaintMessage, 0, 0);
  platform::BroadcastUserMessage(pendrel::kStrategyElementsMessage, 0, 0);
}

TTermPanel1* TBradley_New_PD::PanelOf(QObject* sender) const {
  for (const auto& panel : TermPanels)
    if (sender == panel->TrackBar || sender == panel->UseCheckBox ||
        sender == panel->ShowCheckBox || sender == panel->IncButton || sender == panel->DecButton)
      return panel.get();
  return nullptr;
}

void TBradley_New_PD::BuildTermPanels() {
  FreeTermPanels();
  if (!Model) return;
  auto* stack = static_cast<QVBoxLayout*>(ScrollBoxContents->layout());
  const auto on_check = [this](QObject* sender) {
    TTermPanel1* panel = PanelOf(sender);
    if (panel != nullptr && sender == panel->ShowCheckBox)
      RepaintBoxAndChart();
    else
      RecomputeBarometer();
  };
  const auto on_track = [this](QObject* sender) {
    if (TTermPanel1* panel = PanelOf(sender)) {
      bool use = true;
      double weight = 0;
      panel->GetParam(use, weight);
      panel->UpdateInfo();
    }
    RecomputeBarometer(true);
  };
  const auto step = [this](QObject* sender, int direction) {
    TTermPanel1* panel = PanelOf(sender);
    if (panel == nullptr || panel->TrackBar == nullptr) return;
    QSlider& bar = *panel->TrackBar;
    if (direction > 0 && bar.value() < bar.maximum()) bar.setValue(bar.value() + 1);
    if (direction < 0 && bar.value() > bar.minimum()) bar.setValue(bar.value() - 1);
  };
  // Built from the last term to the first; each new row goes on top, so
  // the first term ends up first.
  for (std::int32_t g = Model->GroupCount - 1; g >= 0; --g) {
    auto panel = std::make_unique<TTermPanel1>(
        ScrollBoxContents, TermColors[static_cast<std::size_t>(g % 5)],
        Model->Headers[static_cast<std::size_t>(g)], Model->WeightsMin.Get(g),
        Model->WeightsMax.Get(g), on_check, on_track, g, ImageList1[0], ImageList1[1],
        [step](QObject* sender) { step(sender, 1); },
        [step](QObject* sender) { step(sender, -1); });
    stack->removeWidget(panel->MainPanel);
    stack->insertWidget(0, panel->MainPanel, 0, Qt::AlignTop);
    TTermPanel1& made = *panel;
    TermPanels.push_back(std::move(panel));
    made.SetParam(Model->UseWeights.Get(g) != 0, Model->Weights.Get(g));
    made.TrackBar->setVisible(Model->Active.Get(g) == 1);
  }
}

void TBradley_New_PD::FreeTermPanels() {
  TermPanels.clear();
}

void TBradley_New_PD::UpdateTermPanelControls() {
  if (Model)
    for (const auto& panel : TermPanels) {
      const std::int32_t g = panel->TermIndex;
      const bool active = g >= 0 && g < Model->GroupCount && Model->Active.Get(g) == 1;
      for (QWidget* control :
           std::initializer_list<QWidget*>{panel->TrackBar, panel->IncButton, panel->DecButton})
        if (control != nullptr) control->setVisible(active);
    }
  SpeedButton2->setVisible(true);
  SpeedButton12->setVisible(true);
}

void TBradley_New_PD::Timer1Timer() {
  SpeedButton1->setEnabled(!Editor || !Editor->isVisible());
  BitBtn1->setEnabled(Model && Model->Events.Count() > 0);
  const bool history = Dynamic != nullptr && Dynamic->History().Loaded;
  SpeedButton12->setEnabled(Model && Model->Events.Count() >= 2 && Model->Calculated && history &&
                            Model->ModelKind >= 1 && Model->ModelKind <= 5);
}

void TBradley_New_PD::Timer2Timer() {
  if (ChartChanged == 0) return;
  RepaintMainChart();
  ChartChanged = 0;
}

void TBradley_New_PD::RepaintBoxAndChart() {
  FlickerFreePaintBox1->update();
  RepaintMainChart();
}

void TBradley_New_PD::RepaintMainChart() {
  if (QWidget* chart = Links().ChartPaintBox) chart->repaint();
}

namespace pendrel {

void RegisterBradleyWindow() {
  RegisterWindowClass(TBradley_New_PD::kClassName,
                      [](QWidget* parent) { return new TBradley_New_PD(parent); });
  // The main window's 1404 with 100: a Bradley window on the events
  // clipboard, handed over through the transfer file.
  MainWindowHooks().OpenBradleyOnEventsClipboard = [](TForm1& main_window) {
    const std::string file = ModelTransferFileName();
    if (!EventsClipboard().SaveToFile(file, "")) return;
    TWindowHandOver hand_over;
    hand_over.Links = main_window.ModelWindowLinks();
    hand_over.Font = main_window.font();
    CreateModelWindow(hand_over.Links, [&](const TModelWindowLinks& links) -> TPredictorForm* {
      auto* window = new TBradley_New_PD();
      hand_over.Links = links;
      window->SetLinks(links);
      window->TakeHandOver(hand_over);
      window->OpenFile = file;
      return window;
    });
  };
}

}  // namespace pendrel
