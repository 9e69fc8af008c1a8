#pragma once
// The base of every model window (a "solution": a composite, a cycle model,
// a neural net, a barometer, ...). Each one draws its projection on the
// main chart and keeps a small service panel on the main window; the main
// window asks it, whenever it paints, whether the projection is shown,
// whether it wants a panel of its own and how high, which colour its line
// has, and to draw into a rectangle. Windows and main window talk through
// notification 1374 (kModelWindowMessage), broadcast to every open window,
// its first argument a code (TModelWindowCode).
//
// Creation. Every model command of the main window opens its window with
// CreateModelWindow, which takes these steps in this order:
//   1. the line colour := NextFreeLineColor(), taken before the new window
//      exists;
//   2. the window is made, its Tag := 1 and its font the main window's;
//   3. it gets the links of TModelWindowLinks (per-bar table, LBC profile,
//      main window, panel host, the two glyphs, the chart's paint box and
//      the six viewed-range fields), by reference and without ownership;
//   4. it makes its service panel (CreateServePanel);
//   5. SetLineColor: the line colour, the panel's colour, the name label's
//      font colour, the colour mark's brush and the window's own swatch;
//   6. it is shown; 1374 with 1 (lay out the panels), then 1374 with 2
//      (repaint) are broadcast.
//
// Closing. A model window goes by one of three roads:
//   1. The user closes it: Closing := 1, its service panel goes, and the
//      window is freed after the close. Its destructor sets Tag 1000, sends
//      nothing (Closing is 1) and repaints the main chart's paint box.
//   2. The close-all request, 1374 with 101, when its keep-open mark
//      (DescendantState of the base window) is 0: Tag := 1000, 1374 with 5
//      when it holds the chart mouse (MouseOwnerWindow), and a deferred
//      release after the current message. Its destructor, with Closing
//      still 0, frees the panel, sets Tag 1000, broadcasts 1374 with 1 and
//      with 2, 1374 with 5 when it still holds the mouse, and repaints the
//      paint box.
//   3. Notification 1352 (the data of open models is no longer valid):
//      a deferred release, the destructor as in road 2; a window whose
//      FreedWhenDataInvalid is false stays.
// Tag 1000 takes a window out of the panel layout and the mouse hand-over
// at once, before it is actually freed. The main window clears every
// keep-open mark (ClearKeepOpenMarks) before "Close All Solutions" and at
// exit, so that 101 then closes everything.
//
// A window that answers 1374 itself overrides ModelWindowMessage; one that
// may refuse to close ignores the close event without passing it on.
// The base is TPredictorForm.
#include <QFrame>
#include <QIcon>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QToolButton;
class TShape;
class TPredictorForm;

namespace pendrel {
class TEventsList;
class TFindDynamic;
class TPredictorProfile;
class TPrice_Ev_TTime_Set;
}  // namespace pendrel

// The model-window protocol and the notification that the data of open
// models is no longer valid.
inline constexpr int kModelWindowMessage = 1374;
inline constexpr int kModelDataInvalidMessage = 1352;

// Codes of 1374 (its first argument).
enum TModelWindowCode : int {
  kRefreshStatusCode = 0,  // the main window rewrites its status figures only
  kLayoutPanelsCode = 1,   // lay out the service panels (LayoutServePanels)
  kRepaintCode = 2,        // repaint the main chart
  kTakeMouseCode = 3,      // a TPredictorFormActiveMouse window (second argument) takes the mouse
  kMouseBackCode = 5,      // the mouse goes back to the main window
  kReleaseMouseToolCode = 100,  // the main window's pointer (0) or magnifier (1) tool up
  kCloseAllCode = 101,          // close every model window without its keep-open mark
  kLbcMovedCode = 1001,         // the LBC moved: recompute when its bar index changed
};

// Tag of an open model window and of one about to be freed.
inline constexpr int kModelWindowOpenTag = 1;
inline constexpr int kModelWindowClosingTag = 1000;

// The projection line colours in the order new windows take them: red,
// blue, green, fuchsia, navy, olive, teal.
inline constexpr std::array<pendrel::platform::TColor, 7> StandardLineColors{
    0x0000FF, 0xFF0000, 0x00A300, 0xFF00FF, 0x800000, 0x008080, 0x808000};

// The small panel a model window keeps on the main window: its name, its
// colour, a signal lamp, "Show Window", "Separate Panel" and the check box
// that shows or hides the projection. The two kinds differ in their sizes
// and places and in the neural net's two further buttons.
class TServePanel : public QFrame {
  Q_OBJECT
 public:
  // The model window the panel belongs to.
  QPointer<TPredictorForm> OwnerWindow;
  // White, 16 pixels high across the panel; "YES" until the window writes
  // its caption; its text in the line colour.
  QLabel* NameLabel;
  TShape* ColorShape;  // rounded square, black pen, the line colour
  TShape* LampShape;   // circle, yellow pen, white
  QToolButton* ShowWindowButton;
  // Toggles on its own: no other panel's button goes up with it.
  QToolButton* SeparatePanelButton;
  QCheckBox* CheckBoxVisible;  // "<", checked at creation
  // Red at creation; the main window gives it the line colour.
  pendrel::platform::TColor Color = pendrel::platform::clRed;

  // The colour, the name label's text colour and the colour mark's brush.
  void SetColor(pendrel::platform::TColor color);

 protected:
  // Places and sizes of the children, relative to the panel.
  struct Layout {
    int mark_x, mark_y, mark_size;
    int lamp_x, lamp_y, lamp_size;
    int button_width;
    int show_x, separate_x, check_x, check_width;
  };
  TServePanel(QWidget* parent, const Layout& layout);
  static QToolButton* MakeButton(QWidget* parent, const char* name, const char* hint, int x,
                                 int width, bool toggles);
};

class TEEServePanel : public TServePanel {
  Q_OBJECT
 public:
  explicit TEEServePanel(QWidget* parent);
};

// The neural-net window's panel, with "Show Target (Price Events)" and
// "Inverse Projection Line", each a toggle of its own.
class TNNServePanel : public TServePanel {
  Q_OBJECT
 public:
  explicit TNNServePanel(QWidget* parent);
  QToolButton* ShowTargetButton;
  QToolButton* InverseLineButton;
};

// What the main window hands every model window it opens. Nothing of it is
// owned by the window; the main window outlives every model window.
struct TModelWindowLinks {
  // The per-bar table, and with it the price history it holds.
  pendrel::TFindDynamic* BarTable = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  QPointer<QWidget> MainWindow;
  // The widget the service panels stand on, one under the other.
  QPointer<QWidget> PanelHost;
  // The main window's glyphs: 0 "Show Window", 1 "Separate Panel".
  std::array<QIcon, 2> Glyphs;
  QPointer<QWidget> ChartPaintBox;
  // The main window's busy animation, for the lists a model window reads
  // in its name.
  QPointer<QWidget> Animation;
  // The main window's viewed range: first and last table bar, first and
  // last time-axis position, first and last moment.
  std::int32_t* ViewFirstSlot = nullptr;
  std::int32_t* ViewLastSlot = nullptr;
  std::int32_t* ViewFirstIndex = nullptr;
  std::int32_t* ViewLastIndex = nullptr;
  double* ViewFirstMoment = nullptr;
  double* ViewLastMoment = nullptr;
  // The price-event source on the table's history and the simple model's
  // event list.
  pendrel::TPrice_Ev_TTime_Set* PriceEvents = nullptr;
  pendrel::TEventsList* ModelEvents = nullptr;
  // The view-time choice ("Time" or "Bar").
  QPointer<QComboBox> ViewTimeChoice;
  // The price range of the main panel, as its last paint left it.
  double* ViewPriceLow = nullptr;
  double* ViewPriceHigh = nullptr;
  // The new window's line colour; CreateModelWindow sets it from
  // NextFreeLineColor before the window is made.
  pendrel::platform::TColor LineColor = pendrel::platform::clBlack;
};

class TPredictorForm : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit TPredictorForm(QWidget* parent = nullptr);
  ~TPredictorForm() override;

  // 1 while open (set by its creator), 1000 once it is about to be freed.
  int Tag = 0;
  // 1 from the user's close on: the window sends nothing more.
  std::uint8_t Closing = 0;

  // Draws the projection into `panel` of the main chart's canvas (the price
  // panel or a separate one); `scale` gives the left and right edges of the
  // price scale strip the window may use for a value scale of its own;
  // `on_screen` is false for pictures and prints; `bar_view` is true when
  // the main chart runs bar by bar rather than by time.
  virtual void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                              const pendrel::TRect& scale, bool on_screen, bool bar_view) = 0;
  // The service panel's check box.
  virtual bool ProjectionVisible() const;
  virtual TServePanel* ServePanel() const { return panel_; }
  // The panel's "Separate Panel" button is down.
  virtual bool SeparatePanel() const;
  virtual pendrel::platform::TColor LineColor() const { return line_color_; }
  // The height of the separate panel in per cent of the view setting.
  virtual int PanelHeightPercent() const { return 100; }

  // Step 5 of the creation, and the window's own colour button.
  void SetLineColor(pendrel::platform::TColor color);
  const TModelWindowLinks& Links() const { return links_; }
  void SetLinks(const TModelWindowLinks& links) { links_ = links; }
  // Makes the service panel on the links' panel host: a TEEServePanel by
  // default, its name label the window's caption, Show Window showing (and
  // restoring) the window, Separate Panel and the check box asking for a
  // repaint unless Closing.
  virtual void CreateServePanel();

  // The base answer to 1374: only 101 is answered (see above).
  virtual bool ModelWindowMessage(std::intptr_t code, std::intptr_t argument);
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Wires a panel made by CreateServePanel of a derived window.
  void AttachServePanel(TServePanel* panel);
  // Whether 1352 frees the window; the few that keep their data say no.
  virtual bool FreedWhenDataInvalid() const { return true; }
  // The window's own colour swatch, where it has one.
  virtual void ShowLineColor(pendrel::platform::TColor) {}

 private:
  QPointer<TServePanel> panel_;
  pendrel::platform::TColor line_color_ = pendrel::platform::clBlack;
  TModelWindowLinks links_;
};

// A model window that can take over the main chart's mouse; the main window
// hands its chart mouse only to windows of this class.
class TPredictorFormActiveMouse : public TPredictorForm {
  Q_OBJECT
 public:
  using TPredictorForm::TPredictorForm;
};

// The model window that holds the main chart's mouse, or none.
QPointer<TPredictorForm>& MouseOwnerWindow();

// The colour for a new model window: the first standard colour in use by no
// model window, else the least used, the earlier on ties. Every model
// window still in existence counts, whatever its tag.
pendrel::platform::TColor NextFreeLineColor();

// The main window's answer to 1374 with 1: every open model window whose
// tag is not 1000 gets its panel at left 1, one under the other from top 1.
// Returns the top below the last panel.
int LayoutServePanels();

// Clears the keep-open mark of every open model window.
void ClearKeepOpenMarks();

// `rect` when the chart grid is on (the view option "Grids"), else nullptr:
// the drawing routines draw grid lines only into a rectangle they are given.
const pendrel::TRect* GridRectIfShown(const pendrel::TRect& rect);

// The six steps of creation above, `make` building the window (without a
// parent: it is a window of the application).
TPredictorForm* CreateModelWindow(const TModelWindowLinks& links,
                                  const std::function<TPredictorForm*()>& make);
// When step 1 chooses the line colour: before the window is made (the
// rule), once it exists (a window that counts itself among the colours in
// use), or never (the window keeps its own colour).
enum class TLineColorChoice { kBeforeCreation, kAfterCreation, kNone };
// The same, `make` given the links with the line colour already chosen
// (with kBeforeCreation); `shown`, when given, runs right after the show,
// before the broadcasts.
TPredictorForm* CreateModelWindow(
    const TModelWindowLinks& links,
    const std::function<TPredictorForm*(const TModelWindowLinks& links)>& make,
    const std::function<void(TPredictorForm& window)>& shown = {},
    TLineColorChoice color_choice = TLineColorChoice::kBeforeCreation);
template <class Window, class... Args>
Window* CreateModelWindow(const TModelWindowLinks& links, Args&&... args) {
  Window* made = nullptr;
  CreateModelWindow(links, [&]() -> TPredictorForm* {
    made = new Window(std::forward<Args>(args)...);
    return made;
  });
  return made;
}
