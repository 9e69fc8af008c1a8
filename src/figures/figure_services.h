#pragma once
// The figures' side of the price history's figure interface: making,
// naming, picking, storing and choosing figures. Registered at start-up.
#include <functional>
#include <string>
#include <vector>

#include "price/history/price_history.h"

namespace pendrel {

class TPrimitive;

// The modal list from which the user chooses one of several figures under
// the pointer (each caption's figure at the same index): the chosen index,
// or -1. The figures' window library sets it.
using ChooseFigureHook = std::function<int(const std::vector<std::string>& captions,
                                           const std::vector<TPrimitiveAbstract*>& figures)>;
void SetChooseFigureHook(ChooseFigureHook hook);

class TPrimitiveServices : public TFigureServices {
 public:
  // `time_bar`: the chart's layout, 0 by time, 1 by bar.
  std::unique_ptr<TPrimitiveAbstract> Create(int kind, int sub_kind, TTime_Set& history,
                                             int time_bar) override;
  std::string Caption(const TPrimitiveAbstract& figure) override;
  // `layout`: 0 by time, 1 by bar.
  double HitDistance(const TPrimitiveAbstract& figure, const TRect& chart, int x,
                     std::uint8_t layout, int y, double t1, double t2, double p1,
                     double p2) override;
  void NearAnchor(TPrimitiveAbstract& figure, const TRect& chart, std::uint8_t layout,
                  double moment, double price, double t1, double t2, double p1, double p2) override;
  void ReadIni(TPrimitiveAbstract& figure, TSpecIniFile& ini, const std::string& section,
               std::uint8_t mode) override;
  void WriteIni(const TPrimitiveAbstract& figure, TSpecIniFile& ini,
                const std::string& section) override;
  int ChooseFigure(const std::vector<std::string>& captions,
                   const std::vector<TPrimitiveAbstract*>& figures) override;
};

// Makes the price histories use the figures of this library.
void RegisterFigureServices();

}  // namespace pendrel
