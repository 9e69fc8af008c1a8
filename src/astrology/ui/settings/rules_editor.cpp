/*
 * Shows the rulership tables one sign at a time and works on a private copy, copy_, until OK. The
 * first show fills copy_ from pendrel::Dignities(); the edit, preset and read handlers change
 * copy_ and then call RefreshRulesView, which redraws the buttons for the sign chosen in the
 * combo. Writing to a file takes copy_ as it stands, whether or not OK follows. OkClick is the one
 * place that assigns to Dignities().
 */
#include "astrology/ui/settings/rules_editor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>
#include <filesystem>

#include "astro_events/ui/object_set_dialog.h"
#include "astrology/settings/rulership_file.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/glyph_text.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "price/ui/form_parts.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::Named;

namespace {

constexpr char kFilter[] = "Rules (*.rlsh)";
// The order is the table index: entry n of both arrays labels copy_.Levels[n], so 2 is detriment.
// Reordering one array alone would make a button edit a table other than the one it names.
const char* const kLevelCaptions[] = {"Rulers", "Exaltation", "Detriment", "Fall"};
const char* const kLevelNames[] = {"BitBtnRulers", "BitBtnExalt", "BitBtnDetriment", "BitBtnFall"};

// MainRulerClick searches the same range 0 to 9 for the chosen object, so widen both together.
const pendrel::ObjectSet kOffered = pendrel::ObjectSet::Range(0, 9);

std::string SetText(const pendrel::ObjectSet& set) {
  std::string text;
  pendrel::SignGroupsText(set, 0, text);
  return text;
}

// Replaces whatever extension was typed and adds one where there is none: "mine.txt" and "mine"
// both end up as "mine" with the rulership extension. Only the part after the last dot counts, so
// "set1.2" loses its ".2".
std::string WithExtension(const std::string& chosen) {
  return std::filesystem::path(chosen).replace_extension(pendrel::kRulershipExtension).string();
}

}  // namespace

TDD_Rules::TDD_Rules(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("DD_Rules");
  setWindowTitle("Rules");
  ComboBox2 = Named(new QComboBox(this), "ComboBox2");
  ComboBox2->setFont(pendrel::platform::GlyphControlFont(font()));
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Sign", this), 0, 0);
  grid->addWidget(ComboBox2, 0, 1);
  for (int level = 0; level < 4; ++level) {
    auto* label = new QLabel(kLevelCaptions[level], this);
    LevelButtons[static_cast<std::size_t>(level)] =
        pendrel::NewNamedButton(this, kLevelNames[level], QString());
    grid->addWidget(label, level + 1, 0);
    grid->addWidget(LevelButtons[static_cast<std::size_t>(level)], level + 1, 1);
    // level is captured by value because the loop variable is gone by the time a button is
    // clicked.
    connect(LevelButtons[static_cast<std::size_t>(level)], &QPushButton::clicked, this,
            [this, level] { EditLevel(level); });
  }
  BitBtnMain = pendrel::NewNamedButton(this, "BitBtnMain", QString());
  grid->addWidget(new QLabel("Main Ruler", this), 5, 0);
  grid->addWidget(BitBtnMain, 5, 1);
  BitBtnClassical = pendrel::NewNamedButton(this, "BitBtnClassical", "Classical");
  BitBtnModern = pendrel::NewNamedButton(this, "BitBtnModern", "Modern");
  BitBtnRead = pendrel::NewNamedButton(this, "BitBtnRead", "Read");
  BitBtnWrite = pendrel::NewNamedButton(this, "BitBtnWrite", "Write");
  BitBtnDefault = pendrel::NewNamedButton(this, "BitBtnDefault", "Save As default");
  auto* presets = new QHBoxLayout;
  for (QPushButton* b : {BitBtnClassical, BitBtnModern, BitBtnRead, BitBtnWrite, BitBtnDefault})
    presets->addWidget(b);
  QHBoxLayout* buttons = pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2);
  // OK copies the tables back before the window closes.
  disconnect(BitBtn1, &QPushButton::clicked, nullptr, nullptr);
  // Has to come after the disconnect, which drops every receiver of the clicked signal and would
  // take this handler with it.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(presets);
  layout->addLayout(buttons);
  for (QPushButton* b : LevelButtons) b->setFont(pendrel::platform::GlyphControlFont(font()));
  BitBtnMain->setFont(pendrel::platform::GlyphControlFont(font()));

  // activated fires only when the user picks an entry, not on setCurrentIndex, which is why
  // FormShow refreshes the view itself.
  connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Click(); });
  connect(BitBtnMain, &QPushButton::clicked, this, [this] { MainRulerClick(); });
  connect(BitBtnClassical, &QPushButton::clicked, this, [this] { ClassicalClick(); });
  connect(BitBtnModern, &QPushButton::clicked, this, [this] { ModernClick(); });
  connect(BitBtnRead, &QPushButton::clicked, this, [this] { ReadClick(); });
  connect(BitBtnWrite, &QPushButton::clicked, this, [this] { WriteClick(); });
  connect(BitBtnDefault, &QPushButton::clicked, this, [this] { SaveAsDefaultClick(); });
}

// Loads the tables on the first show only, so a later show of the same window keeps the edits in
// copy_.
void TDD_Rules::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  if (!shown_) FormShow();
}

void TDD_Rules::FormShow() {
  shown_ = true;
  copy_ = pendrel::Dignities();
  ComboBox2->clear();
  // The glyph table is read from index 1 to 12 while combo entries and rulership tables count from
  // 0: the glyph at 1 becomes entry 0 and goes with Levels[level][0].
  for (int s = 1; s <= 12; ++s)
    ComboBox2->addItem(
        pendrel::platform::GlyphTextForControl(pendrel::SignGlyphs()[static_cast<std::size_t>(s)]));
  ComboBox2->setCurrentIndex(0);
  RefreshRulesView();
}

int TDD_Rules::Sign() const {
  return ComboBox2->currentIndex();
}

void TDD_Rules::ComboBox2Click() {
  RefreshRulesView();
}

void TDD_Rules::RefreshRulesView() {
  const int sign = Sign();
  // The combo reports -1 while nothing is selected. As an index that would turn into a huge
  // std::size_t, so each method that indexes by sign makes this check first.
  if (sign < 0 || sign > 11) return;
  const auto i = static_cast<std::size_t>(sign);
  for (std::size_t level = 0; level < 4; ++level)
    pendrel::platform::SetGlyphCaption(LevelButtons[level], SetText(copy_.Levels[level][i]));
  // The main ruler is stored as one object number, not a set, so it is wrapped in a set of one to
  // go through the same text routine as the levels.
  pendrel::platform::SetGlyphCaption(BitBtnMain,
                                     SetText(pendrel::ObjectSet{copy_.SignMainRuler[i]}));
}

void TDD_Rules::EditLevel(int level) {
  const int sign = Sign();
  if (sign < 0 || sign > 11 || level < 0 || level > 3) return;
  // The dialog gets the set inside copy_ itself, so there is no result to store afterwards, only
  // the caption to redraw.
  pendrel::ChooseObjectSet(
      copy_.Levels[static_cast<std::size_t>(level)][static_cast<std::size_t>(sign)], kOffered, "",
      0, 10);
  RefreshRulesView();
}

void TDD_Rules::MainRulerClick() {
  const int sign = Sign();
  if (sign < 0 || sign > 11) return;
  std::uint8_t& main = copy_.SignMainRuler[static_cast<std::size_t>(sign)];
  pendrel::ObjectSet chosen{main};
  pendrel::ChooseObjectSet(chosen, kOffered, "", 0, 1);
  // Only a choice of exactly one object is taken. The loop turns the set back into a number: {4}
  // stores 4, while an empty set leaves the previous main ruler in place.
  if (chosen.Count() == 1)
    for (int object = 0; object <= 9; ++object)
      if (chosen.Contains(object)) main = static_cast<std::uint8_t>(object);
  RefreshRulesView();
}

void TDD_Rules::ClassicalClick() {
  // Replaces the tables of all twelve signs, so edits made so far in the window are lost; the sign
  // chosen in the combo stays.
  copy_ = pendrel::ClassicalRules();
  RefreshRulesView();
}

void TDD_Rules::ModernClick() {
  copy_ = pendrel::ModernRules();
  RefreshRulesView();
}

void TDD_Rules::ReadClick() {
  const std::optional<std::string> chosen =
      pendrel::platform::OpenFileDialog("Read", pendrel::ProgramFilePath(""), kFilter);
  // A cancelled dialog gives no value or an empty name; copy_ is then untouched and the refresh
  // below redraws the same captions.
  if (chosen && !chosen->empty()) {
    const pendrel::TSpecIniFile ini(*chosen);
    pendrel::ReadRulesFile(ini, copy_);
  }
  RefreshRulesView();
}

void TDD_Rules::WriteClick() {
  const std::optional<std::string> chosen =
      pendrel::platform::SaveFileDialog("Write", pendrel::ProgramFilePath(""), kFilter);
  if (!chosen || chosen->empty()) return;
  const std::string file = WithExtension(*chosen);
  pendrel::TSpecIniFile ini(file);
  pendrel::WriteRulesFile(ini, copy_);
  // UpdateFile is what reports whether the file could be written. On failure the user gets a
  // message and the window stays open with copy_ intact, so another name can be tried.
  if (!ini.UpdateFile())
    pendrel::platform::ShowFileError(file, pendrel::platform::FileAccess::Write);
}

void TDD_Rules::SaveAsDefaultClick() {
  // The same output as WriteClick but under a fixed name in the program folder, with no file
  // dialog. The tables the program is using now change only with OK.
  const std::string file = pendrel::ProgramFilePath("") + pendrel::kDefaultRulershipFile;
  pendrel::TSpecIniFile ini(file);
  pendrel::WriteRulesFile(ini, copy_);
  if (!ini.UpdateFile())
    pendrel::platform::ShowFileError(file, pendrel::platform::FileAccess::Write);
}

void TDD_Rules::OkClick() {
  // The copy goes back before the window finishes, so code that runs after ExecModal already sees
  // the new tables.
  pendrel::Dignities() = copy_;
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

namespace pendrel {

void ShowRulesEditor() {
  TDD_Rules window;
  // The font is set before ExecModal because showing the window is what triggers FormShow and the
  // first captions.
  window.setFont(MainWindowFont());
  platform::ExecModal(window);
}

void RegisterRulesEditor() {
  // Stores the editor behind the shell's hook, so the caller needs no include of this window. It
  // has to run before the hook is first used.
  ShellDialogs().ShowRulershipDialog = [] { ShowRulesEditor(); };
}

}  // namespace pendrel
