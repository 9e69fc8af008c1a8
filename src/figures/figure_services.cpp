/*
 * Passes the price history's figure calls on to TPrimitive. Each call that gets an abstract figure
 * casts it first, and a figure of another type yields a neutral answer or no action. The service
 * object holds no state; the one shared value is the chooser hook, which is looked up at each
 * choice and so may be set before or after registration.
 */
#include "figures/figure_services.h"

#include "figures/primitive.h"

namespace pendrel {

namespace {

// Being a local static, the hook is constructed on first use, so setting it does not depend on the
// order in which source files are initialised.
ChooseFigureHook& ChooseHook() {
  static ChooseFigureHook hook;
  return hook;
}

// Null for a figure that is not a TPrimitive; callers test the result before using it.
const TPrimitive* AsFigure(const TPrimitiveAbstract& figure) {
  return dynamic_cast<const TPrimitive*>(&figure);
}
TPrimitive* AsFigure(TPrimitiveAbstract& figure) {
  return dynamic_cast<TPrimitive*>(&figure);
}

}  // namespace

void SetChooseFigureHook(ChooseFigureHook hook) {
  ChooseHook() = std::move(hook);
}

std::unique_ptr<TPrimitiveAbstract> TPrimitiveServices::Create(int kind, int sub_kind,
                                                               TTime_Set& history, int time_bar) {
  return std::make_unique<TPrimitive>(kind, time_bar, &history,
                                      static_cast<std::uint8_t>(sub_kind));
}

std::string TPrimitiveServices::Caption(const TPrimitiveAbstract& figure) {
  const TPrimitive* f = AsFigure(figure);
  return f != nullptr ? f->Caption() : std::string();
}

// The price history passes the panel with its moments t1..t2 across and its
// prices p1 at the top to p2 at the bottom.
double TPrimitiveServices::HitDistance(const TPrimitiveAbstract& figure, const TRect& chart, int x,
                                       std::uint8_t layout, int y, double t1, double t2, double p1,
                                       double p2) {
  const TPrimitive* f = AsFigure(figure);
  // TPrimitive takes the bottom price before the top one, hence p2 before p1. 1e10 is also its own
  // answer for no hit.
  return f != nullptr ? f->HitDistance(chart, x, y, layout, t1, t2, p2, p1) : 1e10;
}

void TPrimitiveServices::NearAnchor(TPrimitiveAbstract& figure, const TRect& chart,
                                    std::uint8_t layout, double moment, double price, double t1,
                                    double t2, double p1, double p2) {
  // Two pairs change order here: the pointer's price goes before its moment, and p2 before p1.
  if (TPrimitive* f = AsFigure(figure)) f->NearAnchor(chart, layout, price, moment, t1, t2, p2, p1);
}

void TPrimitiveServices::ReadIni(TPrimitiveAbstract& figure, TSpecIniFile& ini,
                                 const std::string& section, std::uint8_t mode) {
  if (TPrimitive* f = AsFigure(figure)) f->ReadIni(ini, section, mode != 0);
}

void TPrimitiveServices::WriteIni(const TPrimitiveAbstract& figure, TSpecIniFile& ini,
                                  const std::string& section) {
  if (const TPrimitive* f = AsFigure(figure)) f->WriteIni(ini, section);
}

int TPrimitiveServices::ChooseFigure(const std::vector<std::string>& captions,
                                     const std::vector<TPrimitiveAbstract*>& figures) {
  // An empty std::function would throw when called, so without a hook the answer is -1, nothing
  // chosen.
  return ChooseHook() ? ChooseHook()(captions, figures) : -1;
}

void RegisterFigureServices() {
  // Static because its address is handed out and has to stay valid after this function returns.
  static TPrimitiveServices services;
  SetFigureServices(&services);
}

}  // namespace pendrel
