// The composite-term reader: the input is a term list file. Every term the
// import would read must come back with a short header and a byte coordinate,
// and its orb must be worked out without a fault whatever the stored values.
#include <cstdint>
#include <cstdio>
#include <string>

#include "events/terms/composite_term.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = pendrel::fuzz::TempFolder();
  const std::string name = folder + "in.ini";
  pendrel::fuzz::WriteTempFile(name, pendrel::fuzz::Bytes(data, size));
  {
    const pendrel::TSpecIniFile ini(name);
    const int count = ini.ReadInteger("Options", "Count", 0);
    // A damaged count may be huge: a few sections are enough to reach every key.
    for (int i = 0; i < count && i < 64; ++i) {
      pendrel::TCompTerm term;
      term.ReadFrom("Term" + std::to_string(i), ini);
      Check(term.Header.size() <= 255, "a header longer than a short string");
      term.ComputeOrb();
      if (term.Zod == 8)
        Check(pendrel::fuzz::SameDouble(term.orb, term.VHEditMask6Value),
              "the in-mundo orb is not the stored value");
      else
        Check(term.orb != 0.0, "an orb of 0 outside in mundo");
    }
  }
  std::remove(name.c_str());
  return 0;
}
