// The frame's input sets: the FAM sub-menus and aspect sets of the criteria
// menu, the builders of other parts of the program that only one entry
// reaches, cycles dropped from a Spectrum Analyzer onto "Step 2: Criteria",
// and the two analyses of the trained net's inputs (Sort Inputs and the
// non-linear spectrum).
#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "foundation/program/notifications.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/ui/nonlin_spectrum_window.h"
#include "models/neural/workspace/input_sets.h"
#include "platform/check_list_box.h"
#include "shell/criteria_sources.h"
#include "shell/ui/event_editor_hooks.h"

namespace {

// The sorted-criteria notifications: the list was sorted.
constexpr int kCriteriaSortedMessage = 1411;
constexpr int kCriteriaListMessage = 1410;
// Training steps after cycles were dropped.
constexpr std::int32_t kDropTrainingSteps = 5000;

// One leaf of a sub-menu. Caption is only display text, so the orb that takes effect is Orb;
// changing one means changing the other by hand.
struct TFamItem {
  const char* Name;
  const char* Caption;
  int Bodies;  // 0 the planets, 1 the Moon, 2 Mercury to Pluto
  // One of kGeoInputs, kHelioInputs or kPhaseInputs, passed on unchanged to AddPositionInputs.
  int Coordinate;
  double Orb;
};

// Name becomes the Qt object name of the sub-menu's action, and Caption is what the user reads.
// Items appear in the order they are listed.
struct TFamMenu {
  const char* Name;
  const char* Caption;
  std::vector<TFamItem> Items;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. A new row here is enough to get a new menu entry, because BuildInputSetMenus makes
// its actions from this table.
const std::vector<TFamMenu>& FamMenus() {
  using pendrel::kGeoInputs;
  using pendrel::kHelioInputs;
  using pendrel::kPhaseInputs;
  static const std::vector<TFamMenu> menus = {
      {"AddAstroGeoCycles1",
       "Add Astro Geo Cycles (FAM for All planets)",
       {{"PlanetsOrb151", "Planets, Orb=15", 0, kGeoInputs, 15},
        {"PlanetsOrb101", "Planets, Orb=10", 0, kGeoInputs, 10},
        {"PlanetsOrb81", "Planets, Orb=8", 0, kGeoInputs, 8},
        {"PlanetsOrb51", "Planets, Orb=5", 0, kGeoInputs, 5},
        {"MoonOrb301", "Moon, Orb=30", 1, kGeoInputs, 30},
        {"MoonOrb601", "Moon, Orb=60", 1, kGeoInputs, 60}}},
      {"AddAstroHelioCycles1",
       "Add Astro Helio Cycles (FAM for All planets)",
       {{"PlanetsOrb152", "Planets, Orb=15", 0, kHelioInputs, 15},
        {"PlanetsOrb103", "Planets, Orb=10", 0, kHelioInputs, 10},
        {"PlanetsOrb83", "Planets, Orb=8", 0, kHelioInputs, 8},
        {"PlanetsOrb53", "Planets, Orb=5", 0, kHelioInputs, 5}}},
      {"AddAstroPhaseCycles1",
       "Add Astro Phase Cycles (FAM for All planets)",
       {{"PlanetsOrb153", "Planets, Orb=15", 2, kPhaseInputs, 15},
        {"PlanetsOrb102", "Planets, Orb=10", 2, kPhaseInputs, 10},
        {"PlanetsOrb82", "Planets, Orb=8", 2, kPhaseInputs, 8},
        {"PlanetsOrb52", "Planets, Orb=5", 2, kPhaseInputs, 5},
        {"MoonOrb101", "Moon, Orb=30", 1, kPhaseInputs, 30},
        {"Moon1", "Moon, Orb=60", 1, kPhaseInputs, 60}}},
  };
  return menus;
}

// Turns the Bodies code of a menu item into the set of objects. Any value other than 0 or 1 falls
// through to PhasePlanets().
pendrel::ObjectSet FamBodies(int which) {
  return which == 0   ? pendrel::FamPlanets()
         : which == 1 ? pendrel::MoonOnly()
                      : pendrel::PhasePlanets();
}

// Drags onto "Step 2: Criteria" go to the frame.
class TCriteriaDropTarget : public QObject {
 public:
  TCriteriaDropTarget(TTPD_NN_Window& frame, QObject* parent) : QObject(parent), frame_(frame) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The three drag events end here with true, so the label's own handlers do not see them.
    // Everything else takes the default path.
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // The cast also holds for DragEnter, because QDragEnterEvent derives from QDragMoveEvent.
        // A drag from another program has a null source, which StaticText2DragOver refuses.
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (frame_.StaticText2DragOver(e->source()))
          e->acceptProposedAction();
        else
          e->ignore();
        return true;
      }
      case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (frame_.StaticText2DragOver(e->source())) {
          e->acceptProposedAction();
          frame_.StaticText2DragDrop(e->source());
        }
        return true;
      }
      default:
        return QObject::eventFilter(watched, event);
    }
  }

 private:
  TTPD_NN_Window& frame_;
};

}  // namespace

// Meant to run once per frame: a second call would add the entries again and install a second
// filter, so one drop would be handled twice.
void TTPD_NN_Window::BuildInputSetMenus(QMenu* fam) {
  for (const TFamMenu& sub : FamMenus()) {
    QMenu* menu = fam->addMenu(sub.Caption);
    menu->menuAction()->setObjectName(sub.Name);
    for (const TFamItem& item : sub.Items) {
      QAction* action = menu->addAction(item.Caption);
      action->setObjectName(item.Name);
      // The item is captured by value, so the action keeps its own copy. Choosing "Moon, Orb=60"
      // under the Geo menu calls AddPositionInputs(MoonOnly(), kGeoInputs, 60). Passing this as
      // context ends the connection when the frame is destroyed.
      connect(action, &QAction::triggered, this, [this, item] {
        AddPositionInputs(FamBodies(item.Bodies), item.Coordinate, item.Orb);
      });
    }
  }
  QAction* one = PopupMenu3->addAction("Astrology add one event");
  one->setObjectName("Astrologyaddoneevent1");
  connect(one, &QAction::triggered, this, [this] { Astrologyaddoneevent1Click(); });
  // Without this Qt sends the label no drag events and the filter would have nothing to handle.
  // The label is the filter's parent and deletes it.
  StaticText2->setAcceptDrops(true);
  StaticText2->installEventFilter(new TCriteriaDropTarget(*this, StaticText2));
}

// The common last step of the menu builders: each fills a local list completely, then hands it
// over here in one go.
void TTPD_NN_Window::AppendInputs(const pendrel::TEvList& built) {
  AddBuiltCriteria(built, false);
}

void TTPD_NN_Window::AddPositionInputs(const pendrel::ObjectSet& bodies, int coordinate,
                                       double orb) {
  pendrel::TEvList built;
  // The pendrel:: prefix is required. Inside the class the plain name finds the member, which
  // hides the free function; the same holds for the three builders below.
  pendrel::AddPositionInputs(built, bodies, coordinate, orb);
  AppendInputs(built);
}

void TTPD_NN_Window::AddAspectInputs(double orb) {
  pendrel::TEvList built;
  pendrel::AddAspectInputs(built, orb);
  AppendInputs(built);
}

void TTPD_NN_Window::AddMoonAspectInputs(double orb) {
  pendrel::TEvList built;
  pendrel::AddMoonAspectInputs(built, orb);
  AppendInputs(built);
}

void TTPD_NN_Window::AddFamInputs(int body_a, int body_b, int coordinate, double orb) {
  pendrel::TEvList built;
  pendrel::AddFamInputs(built, body_a, body_b, coordinate, orb);
  AppendInputs(built);
}

void TTPD_NN_Window::AddFamInputsForObjects(int body_a, const pendrel::ObjectSet& bodies,
                                            int coordinate, double orb) {
  pendrel::TEvList built;
  pendrel::AddFamInputsForObjects(built, body_a, bodies, coordinate, orb);
  AppendInputs(built);
}

void TTPD_NN_Window::Orb151Click() {
  AddAspectInputs(15);
}
void TTPD_NN_Window::Orb101Click() {
  AddAspectInputs(10);
}
void TTPD_NN_Window::Orb81Click() {
  AddAspectInputs(8);
}
void TTPD_NN_Window::Orb51Click() {
  AddAspectInputs(5);
}
void TTPD_NN_Window::MoonOrb302Click() {
  AddMoonAspectInputs(30);
}
void TTPD_NN_Window::MoonOrb602Click() {
  AddMoonAspectInputs(60);
}

// Does nothing when no picker is installed or when the picker returns false, even if it has
// already put something in the list.
void TTPD_NN_Window::ExtractAstronomicalCycles1Click() {
  const auto& pick = pendrel::CriteriaSources().PickAstronomicalCycles;
  pendrel::TEvList found;
  if (pick && pick(Model->Table, Model->Profile, found)) AppendInputs(found);
}

void TTPD_NN_Window::Astrologyaddoneevent1Click() {
  const auto& edit = pendrel::EventEditorHooks().EditSingleEvent;
  if (!edit) return;
  pendrel::TEventDef event;
  std::string name;
  // A false result drops the event, leaving the criteria as they were.
  if (!edit(event, name, 255, false)) return;
  pendrel::TEvList built;
  built.Add(event, name, 1.0, 1e10, 1e10, pendrel::kItemOrbKernelParam);
  AppendInputs(built);
}

// Accepts only a check list with a current row whose top-level window is a spectrum cycle source
// with metric 0, 1 or 2. The frame must be neither locked nor have Drag set. It changes nothing,
// so it can run on every mouse move.
bool TTPD_NN_Window::StaticText2DragOver(QObject* source) const {
  if (Locked() || Drag) return false;
  const auto* list = qobject_cast<const TCheckListBox*>(source);
  if (list == nullptr || list->count() < 1 || list->currentRow() < 0) return false;
  const auto* analyzer = dynamic_cast<const pendrel::TSpectrumCycleSource*>(list->window());
  if (analyzer == nullptr) return false;
  const int metric = analyzer->ChosenMetric();
  return metric >= 0 && metric <= 2;
}

void TTPD_NN_Window::StaticText2DragDrop(QObject* source) {
  // Repeats the test for direct callers. It also guarantees that both casts below succeed, which
  // is why their results are used without a null check.
  if (!StaticText2DragOver(source)) return;
  auto* list = qobject_cast<TCheckListBox*>(source);
  auto* analyzer = dynamic_cast<pendrel::TSpectrumCycleSource*>(list->window());
  // The cycles travel through the events clipboard, so this must come before
  // PasteFromEventsClipboard. Whatever the events clipboard held before may be replaced.
  analyzer->PutSelectedCyclesOnClipboard();
  ApplyInputChanges(pendrel::TEvList());
  pendrel::TEvList pasted;
  pendrel::PasteFromEventsClipboard(pasted);
  ApplyInputChanges(pasted);
  QCoreApplication::processEvents();
  // Training starts only with at least two criteria and at least one output; otherwise the dropped
  // cycles are just added.
  if (Model->Criteria.Count() > 1 && !Model->Outputs.empty())
    TrainForSteps(kDropTrainingSteps, true);
}

void TTPD_NN_Window::BitBtn5Click() {
  // The shared sorted list is filled before the broadcasts, so a form that reads it on receiving
  // kCriteriaSortedMessage finds the new order.
  pendrel::SortedCriteria() = pendrel::SortInputsByImportance(*Model);
  QCoreApplication::processEvents();
  pendrel::BroadcastToForms(kCriteriaSortedMessage, 0, 0);
  pendrel::BroadcastToForms(kCriteriaListMessage, 0, 1);
}

TWWPD_NN_NonLinSpectr* TTPD_NN_Window::SpeedButton23Click() {
  auto* window = new TWWPD_NN_NonLinSpectr();
  // The window has no parent and deletes itself on closing, so the returned pointer must not be
  // used after that.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setFont(font());
  window->Records = pendrel::NonLinearSpectrum(*Model);
  // The limits start far outside the expected periods so that the first record replaces both.
  // Periods 20, 90 and 45 end with low 20 and high 90.
  double low = 1e16;
  double high = -1e16;
  for (const auto& record : window->Records) {
    record->CalcRMS();
    low = std::min(low, record->Period);
    high = std::max(high, record->Period);
  }
  // The range and the RMS of every record are set before the curve is built.
  window->RangeMin = low;
  window->RangeMax = high;
  window->BuildSpectrumCurve();
  window->show();
  return window;
}
