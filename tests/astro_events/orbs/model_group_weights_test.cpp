// The Bradley group sums of an event model weighed by the engine's own orb
// kernels, registered as the program does at start.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro_events/orbs/orb_kernels.h"
#include "astro_kernel/chart/orb_settings.h"
#include "events/models/model_groups.h"

namespace pendrel {
namespace {

class ModelGroupWeights : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_orbs_ = Orbs();
    saved_weight_ = ModelOrbWeight();
    ModelOrbWeight() = &OrbWeight;
    TEventDef event;
    event.SetKind(14);
    // Weight 2, a window of 4 degrees centred 1 degree off exactness, the
    // shape 2.2.
    model_.Add(event, "", 2, 4, 1, 2.2);
  }
  void TearDown() override {
    Orbs() = saved_orbs_;
    ModelOrbWeight() = saved_weight_;
  }

  double Sum(double distance) {
    std::vector<double> sums(1);
    const std::vector<TEvInfoElementAbout> hits{{0, 1e10, distance}};
    BradleyGroupWeights(model_, hits, sums);
    return sums[0];
  }

  OrbSettings saved_orbs_;
  OrbWeightFunction saved_weight_ = nullptr;
  TEvList model_;
};

TEST_F(ModelGroupWeights, KernelWeighsTheDistanceFromTheCentre) {
  struct Case {
    const char* name;
    int kind;
    double distance;
    double sum;
  };
  // A distance of 2 lies 1 degree, a quarter of the orb, from the centre.
  const Case cases[] = {
      {"triangle", 0, 2, 2 * 0.75},
      {"synodic curve", 1, 2, 2 * (std::cos(M_PI / 4) + 1) / 2},
      {"normal distribution", 2, 2, 2 * std::exp(-(2.2 / 4) * (2.2 / 4))},
      {"constant", 5, 2, 2},
      {"at the centre", 0, 1, 2},
      {"the other side", 0, 0, 2 * 0.75},
      {"beyond the orb", 1, 6, 0},
  };
  Orbs().OrbFigureForExpEqZero = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Orbs().OrbFigureKind = c.kind;
    EXPECT_NEAR(Sum(c.distance), c.sum, 1e-12);
  }
}

}  // namespace
}  // namespace pendrel
