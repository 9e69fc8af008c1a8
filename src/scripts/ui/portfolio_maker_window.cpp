#include "scripts/ui/portfolio_maker_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/price_index_frame.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/source/portfolio.h"
#include "scripts/script_header.h"
#include "scripts/style_files.h"
#include "scripts/ui/solution_target.h"
#include "scripts/ui/style_list_delegate.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/main_window.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace pendrel {
namespace {

using pendrel::Named;

}  // namespace

std::vector<std::string> ListPortfolioScripts() {
  std::vector<std::string> names = platform::FindFiles(SolutionsFolder(), "*.PDS");
  for (std::string& name : platform::FindFiles(SolutionsFolder(), "*.PD"))
    names.push_back(std::move(name));
  return names;
}

std::string PortfolioDataFolderPath() {
  const std::string folder = ProgramFilePath(kPortfolioDataFolderName);
  // The dialogs open there.
  std::error_code error;
  std::filesystem::create_directories(platform::NativePath(folder), error);
  return folder;
}

}  // namespace pendrel

using namespace pendrel;

TWWPortfolio_Maker::TWWPortfolio_Maker(TFindDynamic* table, TPredictorProfile* profile,
                                       QWidget* parent)
    : TQoraFontForm(parent, Qt::Dialog), table_(table), profile_(profile) {
  setObjectName("WWPortfolio_Maker");
  setWindowTitle("Portfolio Maker");
  resize(860, 560);
  auto* layout = new QHBoxLayout(this);

  auto* left = new QVBoxLayout();
  auto* histories = new QGroupBox("Price History Data", this);
  auto* histories_layout = new QVBoxLayout(histories);
  ListBox1 = Named(new TCheckListBox(histories), "ListBox1");
  histories_layout->addWidget(ListBox1);
  left->addWidget(histories, 1);

  auto* forecast = new QGroupBox("Forecast Based on ...", this);
  auto* forecast_layout = new QHBoxLayout(forecast);
  auto* scripts = new QGroupBox("Solution's Script", forecast);
  auto* scripts_layout = new QVBoxLayout(scripts);
  ListBox2 = Named(new QListWidget(scripts), "ListBox2");
  scripts_layout->addWidget(ListBox2);
  forecast_layout->addWidget(scripts);
  auto* styles = new QGroupBox("Solution's Style", forecast);
  auto* styles_layout = new QVBoxLayout(styles);
  ListBox3 = Named(new QListWidget(styles), "ListBox3");
  ListBox3->setItemDelegate(new TStyleListDelegate(
      this, [this](int row) { return StyleItemText(row); }, false));
  ListBox3->setUniformItemSizes(true);
  styles_layout->addWidget(ListBox3);
  forecast_layout->addWidget(styles);
  left->addWidget(forecast, 1);

  auto* target = new QGroupBox("Target", this);
  auto* target_layout = new QVBoxLayout(target);
  Frame_Stock_Index1 = Named(new TFrame_Stock_Index(target), "Frame_Stock_Index1");
  target_layout->addWidget(Frame_Stock_Index1);
  left->addWidget(target);

  auto* info = new QGroupBox("Info", this);
  auto* info_layout = new QHBoxLayout(info);
  info_layout->addWidget(new QLabel("Name", info));
  Edit1 = Named(new QLineEdit(info), "Edit1");
  info_layout->addWidget(Edit1, 1);
  info_layout->addWidget(new QLabel("Comment", info));
  Edit2 = Named(new QLineEdit(info), "Edit2");
  info_layout->addWidget(Edit2, 2);
  left->addWidget(info);
  layout->addLayout(left, 3);

  BitBtn1 = Named(new QPushButton(">>", this), "BitBtn1");
  BitBtn1->setToolTip("Add to Portfolio");
  BitBtn1->setEnabled(false);
  layout->addWidget(BitBtn1, 0, Qt::AlignVCenter);

  auto* content = new QGroupBox("Portfolio Content", this);
  auto* content_layout = new QVBoxLayout(content);
  ListBox4 = Named(new QListWidget(content), "ListBox4");
  content_layout->addWidget(ListBox4, 1);
  auto* buttons = new QHBoxLayout();
  SpeedButton1 = Named(new QPushButton("Open Portfolio", content), "SpeedButton1");
  SpeedButton2 = Named(new QPushButton("Save Portfolio", content), "SpeedButton2");
  BitBtn2 = Named(new QPushButton("Delete", content), "BitBtn2");
  BitBtn3 = Named(new QPushButton("Clear", content), "BitBtn3");
  for (QPushButton* button : {SpeedButton1, SpeedButton2, BitBtn2, BitBtn3})
    buttons->addWidget(button);
  content_layout->addLayout(buttons);
  layout->addWidget(content, 3);

  Timer1 = new platform::TTimer(this);
  Timer1->SetInterval(500);
  Timer1->OnTimer = [this] { Timer1Timer(); };

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  Timer1->SetEnabled(true);
}

void TWWPortfolio_Maker::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  if (shown_once_) return;
  shown_once_ = true;
  FormShow();
}

void TWWPortfolio_Maker::FormShow() {
  securities_ = PortfolioEntries();
  ListBox1->clear();
  for (const std::string& line : securities_) ListBox1->AddItem(ExtractWord(1, line, CharSet{'*'}));
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);

  ListBox2->clear();
  for (const std::string& name : ListPortfolioScripts()) ListBox2->addItem(ToQt(name));
  if (ListBox2->count() > 0) ListBox2->setCurrentRow(0);

  PriceIndexKindSet kinds;
  for (std::size_t kind = 0; kind <= 72; ++kind) kinds.set(kind);
  ShowSolutionsTarget(*Frame_Stock_Index1, table_, kinds, Target);

  ListBox3->clear();
  style_names_.clear();
  for (const std::string& name : ListStyleFiles()) {
    style_names_.push_back(StyleFileName(SolutionsFolder() + name));
    ListBox3->addItem(ToQt(name));
  }
  if (ListBox3->count() > 0) ListBox3->setCurrentRow(0);
  Timer1Timer();
}

std::string TWWPortfolio_Maker::StyleItemText(int index) const {
  if (index < 0 || index >= ListBox3->count() ||
      static_cast<std::size_t>(index) >= style_names_.size())
    return {};
  const std::string file = pendrel::platform::FromQtPath(ListBox3->item(index)->text());
  return StyleEntryText(style_names_[static_cast<std::size_t>(index)], file);
}

void TWWPortfolio_Maker::BitBtn1Click() {
  // The timer's rule holds at the click too: nothing to add without a
  // script and a style.
  if (ListBox2->currentItem() == nullptr || ListBox3->currentItem() == nullptr) return;
  Frame_Stock_Index1->SaveIndex(Target);
  const std::string solution = pendrel::platform::FromQtPath(ListBox2->currentItem()->text());
  const std::string style = pendrel::platform::FromQtPath(ListBox3->currentItem()->text());
  const std::string name = LeftShort(FromQt(Edit1->text()), kShortStringMax);
  const std::string header = FromQt(Edit2->text());
  for (int i = 0; i < ListBox1->count(); ++i) {
    if (!ListBox1->Checked(i) || static_cast<std::size_t>(i) >= securities_.size()) continue;
    items_.push_back(TPortfolioOneSecurity::Create(securities_[static_cast<std::size_t>(i)], name,
                                                   header, Target, style, solution));
  }
  RefillContent();
}

void TWWPortfolio_Maker::SpeedButton1Click() {
  const auto chosen =
      platform::OpenFileDialog("Open Portfolio", PortfolioDataFolderPath(), kPortfolioFileFilter);
  if (!chosen || chosen->empty()) return;
  LoadPortfolioList(items_, *chosen);
  RefillContent();
}

void TWWPortfolio_Maker::SpeedButton2Click() {
  const auto chosen =
      platform::SaveFileDialog("Save Portfolio", PortfolioDataFolderPath(), kPortfolioFileFilter);
  if (!chosen || chosen->empty()) return;
  const std::string path = WithExtension(*chosen, kPortfolioFileExtension);
  if (!SavePortfolioList(items_, path))
    platform::MessageBox("The file " + path + " could not be written.", "",
                         platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

void TWWPortfolio_Maker::BitBtn2Click() {
  const int row = ListBox4->currentRow();
  if (row < 0 || static_cast<std::size_t>(row) >= items_.size()) return;
  items_.erase(items_.begin() + row);
  RefillContent();
}

void TWWPortfolio_Maker::BitBtn3Click() {
  items_.clear();
  RefillContent();
}

void TWWPortfolio_Maker::Timer1Timer() {
  bool checked = false;
  for (int i = 0; i < ListBox1->count() && !checked; ++i) checked = ListBox1->Checked(i);
  BitBtn1->setEnabled(checked && ListBox2->currentItem() != nullptr &&
                      ListBox3->currentItem() != nullptr);
}

void TWWPortfolio_Maker::RefillContent() {
  ListBox4->clear();
  for (const TPortfolioOneSecurity& item : items_) ListBox4->addItem(ToQt(item.DisplayText()));
}

namespace pendrel {

void MakePortfolio(TFindDynamic* table, TPredictorProfile* profile, const QFont& font) {
  TWWPortfolio_Maker window(table, profile);
  window.setFont(font);
  platform::ExecModal(window);
}

void RegisterPortfolioMaker() {
  ShellEntryPoints().MakePortfolio = [](QWidget& main_window) {
    auto* form = qobject_cast<TForm1*>(&main_window);
    if (form == nullptr) return;
    MakePortfolio(&form->BarTable(), form->LbcProfile(), form->font());
  };
}

}  // namespace pendrel
