/*
 * Edits the Swiss Ephemeris folders and usage mode in pendrel::Calculation(), and can search a
 * drive for ephemeris folders or count the available asteroids. The constructor builds the
 * controls and FormCreate fills them from the settings; only OK writes them back. Search and count
 * run inside their click handlers on the window's own thread and let events through from their
 * callbacks, so buttons still work meanwhile. The flags SearchStopped and CountBreak carry a stop
 * request from those buttons, or from closing the window, to the running loop. A timer keeps
 * button visibility in step with this state.
 */
#include "astrology/ui/settings/swiss_settings_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astrology/settings/swiss_folders.h"
#include "foundation/ui/named_controls.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// The longest a button normally lags behind the state it reflects; places that need it sooner call
// Timer1Timer themselves.
constexpr int kTimerMs = 300;

using pendrel::NewNamedButton;

QLineEdit* MakeFolderBox(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

}  // namespace

TWW_Swess::TWW_Swess(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("WW_Swess");
  setWindowTitle("Swiss Ephemeris");
  auto* root = new QVBoxLayout(this);
  PanelTop = new QLabel(this);
  PanelTop->setObjectName("PanelTop");
  root->addWidget(PanelTop);
  auto* grid = new QGridLayout;
  Label1 = new QLabel("Swiss Ephemeris folder", this);
  Edit1 = MakeFolderBox(this, "Edit1");
  BitBtn3 = NewNamedButton(this, "BitBtn3", "Check");
  Label2 = new QLabel("Swiss Ephemeris additional folder", this);
  Edit2 = MakeFolderBox(this, "Edit2");
  BitBtn7 = NewNamedButton(this, "BitBtn7", "Check");
  BitBtn8 = NewNamedButton(this, "BitBtn8", "Clear");
  grid->addWidget(Label1, 0, 0, 1, 3);
  grid->addWidget(Edit1, 1, 0);
  grid->addWidget(BitBtn3, 1, 1);
  grid->addWidget(Label2, 2, 0, 1, 3);
  grid->addWidget(Edit2, 3, 0);
  grid->addWidget(BitBtn7, 3, 1);
  grid->addWidget(BitBtn8, 3, 2);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  grid->addWidget(ComboBox1, 4, 0, 1, 3);
  root->addLayout(grid);

  auto* search = new QGridLayout;
  Label3 = new QLabel("Drive", this);
  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setObjectName("DriveComboBox1");
  BitBtn4 = NewNamedButton(this, "BitBtn4", "Find folder");
  BitBtn5 = NewNamedButton(this, "BitBtn5", "Stop search");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  // The list stays hidden until the first search. Timer1Timer relies on that to keep the two "Set"
  // buttons away.
  ListBox1->hide();
  BitBtn6 = NewNamedButton(this, "BitBtn6", "Set this folder");
  BitBtn9 = NewNamedButton(this, "BitBtn9", "Set as additional folder");
  search->addWidget(Label3, 0, 0);
  search->addWidget(DriveComboBox1, 0, 1);
  search->addWidget(BitBtn4, 0, 2);
  search->addWidget(BitBtn5, 0, 3);
  search->addWidget(ListBox1, 1, 0, 1, 4);
  search->addWidget(BitBtn6, 2, 0, 1, 2);
  search->addWidget(BitBtn9, 2, 2, 1, 2);
  root->addLayout(search);

  auto* count = new QHBoxLayout;
  BitBtn10 = NewNamedButton(this, "BitBtn10", "Count available asteroids");
  BitBtn11 = NewNamedButton(this, "BitBtn11", "Break");
  // Shown only while a count runs; closeEvent reads its visibility as the sign that one is in
  // progress.
  BitBtn11->hide();
  PanelCount = new QLabel(this);
  PanelCount->setObjectName("PanelCount");
  count->addWidget(BitBtn10);
  count->addWidget(BitBtn11);
  count->addWidget(PanelCount, 1);
  root->addLayout(count);

  auto* buttons = new QHBoxLayout;
  StatusBar1 = new QLabel(this);
  StatusBar1->setObjectName("StatusBar1");
  BitBtn1 = NewNamedButton(this, "BitBtn1", "OK");
  BitBtn2 = NewNamedButton(this, "BitBtn2", "Cancel");
  buttons->addWidget(StatusBar1, 1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  root->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    // The settings are stored first, then the window finishes, so the caller finds the new values
    // as soon as ExecModal returns.
    BitBtn1Click();
    pendrel::FinishModal(*this, pendrel::platform::mrOk);
  });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
  connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
  connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtn6Click(); });
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(kTimerMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
  // Needs every control above to exist, since it fills, renames and disables them. It also sets
  // SearchStopped before the timer can first fire, as no events are handled inside the
  // constructor.
  FormCreate();
  resize(560, 460);
}

void TWW_Swess::FormCreate() {
  Label1->setText(ToQt(Cp1251(u8"Swiss Ephemeris директория")));
  Label2->setText(ToQt(Cp1251(u8"Swiss Ephemeris доп. директория")));
  ComboBox1->clear();
  // The position in this list is the stored UseSwissEphemStatus: 0 is not used, 1 is Pluto only, 2
  // is used. Reordering the entries would change the meaning of saved settings.
  for (const char8_t* mode : {u8"Не используем", u8"Используем только для Плутона", u8"Используем"})
    ComboBox1->addItem(ToQt(Cp1251(mode)));
  BitBtn3->setText(ToQt(Cp1251(u8"Тестируем")));
  BitBtn7->setText(ToQt(Cp1251(u8"Тестируем")));
  Label3->setText(ToQt(Cp1251(u8"Дисковод")));
  BitBtn4->setText(ToQt(Cp1251(u8"Найти директорию")));
  BitBtn5->setText(ToQt(Cp1251(u8"Прервать поиск")));
  BitBtn6->setText(ToQt(Cp1251(u8"Установить эту директорию")));
  BitBtn9->setText(ToQt(Cp1251(u8"Установить как доп. директорию")));
  BitBtn8->setText(ToQt(Cp1251(u8"Очистить")));
  // Without the library OK is disabled too, so the window can then only be left without saving.
  const bool loaded = pendrel::SwissBinding().loaded;
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Label1, BitBtn1, BitBtn3, ComboBox1})
    w->setEnabled(loaded);
  if (loaded) {
    PanelTop->setText("Swiss Ephemeris  https://www.astro.com/swisseph/");
    PanelTop->setStyleSheet(QString());
  } else {
    PanelTop->setText("It's impossible to use Swiss Ephemeris");
    PanelTop->setStyleSheet("color: red;");
  }
  const pendrel::CalculationSettings& settings = pendrel::Calculation();
  // A stored status outside 0 to 2 selects nothing instead of a wrong mode, and BitBtn1Click then
  // leaves the stored value as it is.
  ComboBox1->setCurrentIndex(settings.UseSwissEphemStatus >= 0 && settings.UseSwissEphemStatus <= 2
                                 ? settings.UseSwissEphemStatus
                                 : -1);
  Edit1->setText(ToQt(settings.SwessPath));
  Edit2->setText(ToQt(settings.SwessPathAdd));
  // The roots of the mounted volumes and the home folder.
  DriveComboBox1->clear();
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
      roots << volume.rootPath();
  roots.sort();
  // Added after the sort, so the home folder is always the last entry.
  roots << QDir::homePath();
  DriveComboBox1->addItems(roots);
  SearchStopped = true;
}

void TWW_Swess::FormShow() {
  // Sets the buttons at once; otherwise "Stop search" and the two "Set" buttons would be visible
  // until the first tick.
  Timer1Timer();
  CountBreak = false;
}

void TWW_Swess::Timer1Timer() {
  BitBtn5->setVisible(!SearchStopped);
  BitBtn4->setEnabled(pendrel::SwissBinding().loaded);
  // isHidden tells whether the list itself was hidden, even when the window is not on screen yet,
  // as in the call from FormShow. The item must also be selected, because a list can have a
  // current item that is not highlighted.
  const bool chosen = !ListBox1->isHidden() && ListBox1->currentItem() != nullptr &&
                      ListBox1->currentItem()->isSelected();
  BitBtn6->setVisible(chosen);
  BitBtn9->setVisible(chosen);
}

void TWW_Swess::closeEvent(QCloseEvent* event) {
  // The search and the count run from inside this window's event loop.
  if (!SearchStopped || BitBtn11->isVisible()) {
    // Closing during a run only raises both stop flags and keeps the window, as the loop's
    // callbacks still use its controls. Once the loop has returned, the next attempt to close goes
    // through.
    SearchStopped = true;
    CountBreak = true;
    event->ignore();
    return;
  }
  TQoraFontForm::closeEvent(event);
}

void TWW_Swess::BitBtn1Click() {
  pendrel::CalculationSettings& settings = pendrel::Calculation();
  // Index -1 means no mode is selected, and the stored status is kept.
  if (ComboBox1->currentIndex() >= 0) settings.UseSwissEphemStatus = ComboBox1->currentIndex();
  settings.SwessPath = pendrel::SwissFolderText(pendrel::platform::FromQtPath(Edit1->text()));
  settings.SwessPathAdd = pendrel::SwissFolderText(pendrel::platform::FromQtPath(Edit2->text()));
}

// The answer for both "Check" buttons. They test the text in the box as typed, without saving it.
void TWW_Swess::ReportTest(bool works) {
  pendrel::platform::MessageBox(
      Cp1251(works ? u8"Директория задана верно!" : u8"Директория задана неверно!"), "",
      pendrel::platform::MsgButtons::Ok);
}

void TWW_Swess::BitBtn3Click() {
  ReportTest(pendrel::TestSwissFolder(pendrel::platform::FromQtPath(Edit1->text())));
}

void TWW_Swess::BitBtn7Click() {
  ReportTest(pendrel::TestSwissFolder(pendrel::platform::FromQtPath(Edit2->text())));
}

void TWW_Swess::BitBtn8Click() {
  Edit2->clear();
}

void TWW_Swess::BitBtn4Click() {
  // A second click can arrive through processEvents while a search is running; without this check
  // it would start another search inside the first and clear its results.
  if (!SearchStopped) return;
  SearchStopped = false;
  ListBox1->show();
  ListBox1->clear();
  // SearchStopped is already false here, so "Stop search" appears before the search starts and
  // does not wait for the timer.
  Timer1Timer();
  pendrel::SearchSwissFolders(
      pendrel::platform::FromQtPath(DriveComboBox1->currentText()),
      [this](const std::string& folder) {
        // Shows the folder being visited; the event pass lets the label repaint while the search
        // holds the thread.
        StatusBar1->setText(ToQt(folder));
        QCoreApplication::processEvents();
      },
      [this](const std::string& folder) { ListBox1->addItem(ToQt(folder)); },
      [this] {
        // One pass handles every pending event, "Stop search" among them.
        QCoreApplication::processEvents();
        // True means go on. The flag is read after the events are handled, so a click on "Stop
        // search" counts in this same step.
        return !SearchStopped;
      });
  // Needed when the search ends by itself; otherwise closeEvent would refuse to close and "Find
  // folder" would do nothing.
  SearchStopped = true;
  Timer1Timer();
}

void TWW_Swess::BitBtn5Click() {
  // Only raises the flag. The search ends when it next asks whether to go on, and BitBtn4Click
  // then tidies up.
  SearchStopped = true;
}

void TWW_Swess::BitBtn6Click() {
  QListWidgetItem* item = ListBox1->currentItem();
  // A double click on an entry also leads here, and a list without a current item changes nothing.
  if (item == nullptr) return;
  // Only the text box changes; the path reaches the settings with OK.
  Edit1->setText(item->text());
  pendrel::platform::MessageBox(
      "Restart the program now !\r\nThese options will be enabled after restarting.", "",
      pendrel::platform::MsgButtons::Ok);
}

void TWW_Swess::BitBtn9Click() {
  if (QListWidgetItem* item = ListBox1->currentItem()) Edit1->setText(item->text());
}

void TWW_Swess::BitBtn10Click() {
  BitBtn11->show();
  // A previous "Break" or a refused close leaves the flag true, which would end the new count at
  // its first check.
  CountBreak = false;
  pendrel::CountSwissAsteroids(
      pendrel::platform::FromQtPath(Edit1->text()),
      [this](int count, int n) {
        // Updates the running total while the count is still going, and the event pass below makes
        // it visible.
        PanelCount->setText(ToQt(pendrel::AsteroidCountText(count, n)));
        QCoreApplication::processEvents();
      },
      [this] {
        QCoreApplication::processEvents();
        // As in the search, pending clicks are handled first, so "Break" takes effect at this
        // check.
        return !CountBreak;
      });
  // Hides the button whether the count finished or was broken off, which lets closeEvent accept
  // again.
  BitBtn11->hide();
}

void TWW_Swess::BitBtn11Click() {
  CountBreak = true;
}

namespace pendrel {

void ShowSwissEphemerisSettings(const QFont& font) {
  TWW_Swess dialog;
  dialog.setFont(font);
  // This window has no show handler of its own that calls FormShow, so it must be called here,
  // before the modal loop starts.
  dialog.FormShow();
  platform::ExecModal(dialog);
}

void RegisterSwissSettingsDialog() {
  // The hook passes the caller's font on, so the window matches the dialog that opened it.
  ShellDialogs().ShowSwissEphemerisSettings = [](const QFont& font) {
    ShowSwissEphemerisSettings(font);
  };
}

}  // namespace pendrel
