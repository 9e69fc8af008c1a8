#pragma once
// The atlas window: a country, one of its states and one of its towns are
// chosen from the atlas files of the program folder (astro_kernel/atlas/
// atlas_towns.h); the town's name, place and time zone are the answer. A
// world map shows the chosen town when "Atlas.atl" is there.
#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astro_kernel/atlas/atlas_towns.h"
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QTimer;
class QToolButton;

namespace pendrel {
class TBusyAnimation;
class TFlickerFreePaintBox;
class TMultiFile;
namespace platform {
class TCanvas;
}
}  // namespace pendrel

class TDD_Towns : public TQoraFontForm {
  Q_OBJECT

 public:
  // Opens the container "TOWNS.ND" and the map "Atlas.atl" of the program
  // folder, by their full paths.
  explicit TDD_Towns(QWidget* parent = nullptr);
  ~TDD_Towns() override;

  // Fills the country list from "TOWNS.NDX" and selects the stored country,
  // state and town (the town without its information line).
  void LoadAtlasIndex();
  // The handlers of the three lists.
  void CountryChosen();
  void StateChosen();
  void TownChosen();
  // OK with a town selected: the answer and the stored choice; the window
  // ends with OK.
  void AcceptTown();
  // Writes "TOWNS.NDX" again from the headers of the container's sections.
  void RebuildIndex();
  // Where the map mark of a place falls in a map of that size; none for a
  // place off the globe.
  static std::optional<QPoint> MapPoint(int width, int height, double latitude, double longitude);

  std::vector<pendrel::TAtlasCountry> Countries;
  std::vector<std::string> TownLines;
  std::vector<std::string> TimeLines;
  std::unique_ptr<pendrel::TMultiFile> AtlasFile;
  QImage MapBitmap;
  // Packed; 1e10: no mark.
  double MarkLatitude = 1e10;
  double MarkLongitude = 1e10;
  // The answer: name (at most 90 characters), packed place and zone.
  std::string ResultName;
  double ResultLatitude = 1e10;
  double ResultLongitude = 1e10;
  double ResultZone = 0;
  // Julian centuries: the moment at which zone offsets are taken.
  double ZoneMoment = 0;

  QGroupBox* GroupBox1;
  QSplitter* Splitter1;
  QFrame* Panel4;
  QFrame* Panel5;
  QLabel* Label1;
  QLineEdit* Edit2;
  QToolButton* SpeedButton1;
  QListWidget* ListBox2;  // countries
  QFrame* Panel3;
  QFrame* Panel8;
  QLabel* Label3;
  QLineEdit* Edit3;
  QToolButton* SpeedButton3;
  QListWidget* ListBox3;  // states
  pendrel::TBusyAnimation* Animate1;
  QGroupBox* GroupBox2;
  QFrame* Panel6;
  QLabel* Label2;
  QLineEdit* Edit1;
  QToolButton* SpeedButton2;
  QListWidget* ListBox1;  // towns
  QGroupBox* GroupBox3;
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QFrame* Panel1;
  QLabel* Panel7;  // information line
  QCheckBox* CheckBox1;
  QPushButton* BitBtn1;  // index rebuild
  QPushButton* BitBtn2;  // OK
  QPushButton* BitBtn3;  // Cancel
  QTimer* Timer1;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Finish(int result);
  void ClearTowns();
  void RemoveMark();
  void UpdateOk();
  // Selects the first entry from `from` on whose text begins with `text`
  // (letter case ignored); false when none does.
  static bool SelectByPrefix(QListWidget& list, int from, const QString& text);
  void PaintMap(pendrel::TFlickerFreePaintBox* box, pendrel::platform::TCanvas& canvas);
  void FitMap();

  bool rebuilding_ = false;
};

namespace pendrel {

// The moment at which the market-location dialog takes the zone of a town:
// 1 January 1999.
inline constexpr double kMarketAtlasMoment = 0.99;

// Runs the atlas window with the caller's font (none: the application's)
// and the zone taken at `moment`. True when the user accepted a town; then
// `name` (cut to `max_name_length`), `latitude`, `longitude` (1e10 when the
// town's did not read) and `zone` (1e10 when unknown or not asked for) are
// the town's. After Cancel the name is empty, the zone 0, and latitude and
// longitude stay as given. The stored country, state and town are read from
// "DDataTownsOptions.ini" before and written back after. `place` is the
// caller's current place name; the window does not use it.
bool SelectTownFromAtlas(const QFont* font, const std::string& place, std::string& name,
                         double moment, double& zone, double& longitude, double& latitude,
                         int max_name_length);

}  // namespace pendrel
