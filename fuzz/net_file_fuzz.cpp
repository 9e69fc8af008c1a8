// Neural-net files: the input is read as a net file. A net that loads is
// built, runs both passes and comes back the same through a save and a
// second read; one that does not is empty and leaves the regime alone.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "models/neural/engine/neuro_net.h"
#include "platform/dialogs.h"

using pendrel::fuzz::Check;

// The net is loaded from a temporary file, and its layer count decides the path. With no layers,
// only the traces of a refusal are checked. Otherwise both passes run on simple inputs, and the
// net is saved and compared with a second one, connection by connection.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pendrel::fuzz::EnsureApplication();
  pendrel::platform::TestDialogs dialogs;  // the format message answers itself
  const std::string file = pendrel::fuzz::TempFolder() + "input.nn3";
  const std::string again = pendrel::fuzz::TempFolder() + "again.nn3";
  pendrel::fuzz::WriteTempFile(file, pendrel::fuzz::Bytes(data, size));
  pendrel::TNNSettings settings;
  pendrel::TUniformRandom random;
  pendrel::TTrainingRegime regime;
  // A marker set before the load: if a refused file wrote another value here, the check below
  // would show it.
  regime.Bars = 12345;
  auto net = pendrel::TNeuroNet::CreateFromFile(file, regime, settings, random);
  if (net->LayerCount() == 0) {
    Check(!net->IsBuilt() && net->LinRows() == 0, "a refused file left a partial net");
    Check(regime.Bars == 12345, "a refused file changed the regime");
    // Exactly one message is required, so silence and a repeated message both fail.
    Check(dialogs.Shown().size() == 1, "a refused file showed no message");
    return 0;
  }
  Check(net->IsBuilt(), "a loaded net is not built");
  Check(dialogs.Shown().empty(), "a loaded net showed a message");
  // The inputs are sized by layer 1, the first layer, since layers count from 1 and units from 0.
  pendrel::TInputsSimple inputs(net->LayerSize(1));
  net->SetInputs(&inputs);
  // The net itself tells how large the value buffer must be, and both passes get the same buffer.
  // Each input has a scale of 1.0.
  std::vector<double> values(net->ValuesRoom()),
      scales(static_cast<std::size_t>(inputs.Count()), 1.0);
  Check(net->Forward(0, 0, true, scales, values, pendrel::kNoProbe, false), "forward pass refused");
  Check(net->LinearForward(0, 0, scales, values, pendrel::kNoProbe), "linear pass refused");
  Check(net->SaveToFile(again, regime), "a loaded net could not be saved");
  pendrel::TTrainingRegime second_regime;
  auto second = pendrel::TNeuroNet::CreateFromFile(again, second_regime, settings, random);
  // The loops below use the layer and unit numbers of the first net on the second, so the shapes
  // must match first.
  Check(second->Topology() == net->Topology(), "the saved net reads back with another shape");
  for (std::int32_t l = 1; l <= net->LayerCount(); ++l)
    for (std::int32_t u = 0; u < net->LayerSize(l); ++u) {
      const pendrel::TNeuro &a = net->Unit(l, u), &b = second->Unit(l, u);
      Check(a.Count() == b.Count() && a.Capacity() == b.Capacity(), "a unit changed its room");
      // Runs to the capacity, not the count: with a count of 2 and a capacity of 5, slots 0 to 4
      // are all compared.
      for (std::int32_t j = 0; j < a.Capacity(); ++j) {
        const pendrel::TNeuroConnection x = a.Connection(j), y = b.Connection(j);
        Check(pendrel::fuzz::SameDouble(x.weight, y.weight) && x.active == y.active &&
                  x.source_layer == y.source_layer && x.source_unit == y.source_unit,
              "a connection changed through a save");
      }
    }
  Check(second_regime.Bars == regime.Bars, "the regime changed through a save");
  return 0;
}
