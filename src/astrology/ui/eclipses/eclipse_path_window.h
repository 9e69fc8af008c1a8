#pragma once
// The coverage path of one event of the eclipse finder over the whole world
// map, in a window of its own (TEEclipsePath_Quor) computed on a 2-degree
// grid with 25 time steps. The finder's "Create wheel" button opens one per
// use; each keeps its own path and map, so the finder's zoom, another
// event or closing the finder leaves it as it is. It stays on top and is
// freed when closed.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "astrology/eclipses/eclipse_path.h"
#include "astrology/eclipses/world_map.h"
#include "platform/forms.h"

class QCloseEvent;
class QResizeEvent;
class QShowEvent;
class TMapPaintBox;

namespace pendrel::platform {
class TCanvas;
}

class TEEclipsePath_Quor : public TForm {
  Q_OBJECT

 public:
  explicit TEEclipsePath_Quor(QWidget* parent = nullptr);
  ~TEEclipsePath_Quor() override;

  void PaintBox1Paint(pendrel::platform::TCanvas& canvas);

  std::unique_ptr<pendrel::TEclipsePath> Path;
  std::unique_ptr<pendrel::TMapFile> Map;
  TMapPaintBox* PaintBox1;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

namespace pendrel {

// The last path window made, empty when none is open.
QPointer<TEEclipsePath_Quor>& EclipsePathWindow();

}  // namespace pendrel
