#pragma once
// The composite windows' "Spectrum": the window their button opens and the
// period of its strongest point once "Calculate" filled it.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolButton>

#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "models/composite/ui/composite_spectrum.h"

namespace pendrel::test {

// The owner's "Spectrum" button pressed, periods of 20 to 100 days in 161
// points asked for and "Calculate" pressed; the period (days) of the
// strongest point, 0 when nothing was filled.
template <class Owner>
double SpectrumPeakPeriod(Owner& owner) {
  owner.SpeedButtonSpectrum->click();
  RUR_S22_New_Spectrum* spectrum = owner.SpectrumWindow.data();
  EXPECT_NE(spectrum, nullptr);
  if (spectrum == nullptr) return 0;
  EXPECT_TRUE(spectrum->isVisible());
  EXPECT_EQ(spectrum->parent(), &owner) << "freed with its owner";
  spectrum->NumInp1->SetValue(20);
  spectrum->NumInp2->SetValue(100);
  spectrum->LongEditMask1->SetValue(161);
  spectrum->BitBtn1->click();
  if (!spectrum->HasData()) return 0;
  std::int32_t peak = 0;
  for (std::int32_t i = 1; i < spectrum->Spectrum.Count(); ++i)
    if (spectrum->Spectrum.Get(i) > spectrum->Spectrum.Get(peak)) peak = i;
  const double f = spectrum->FirstFrequency + (spectrum->LastFrequency - spectrum->FirstFrequency) *
                                                  peak / (spectrum->Spectrum.Count() - 1);
  // The button shows the same window again.
  owner.SpeedButtonSpectrum->click();
  EXPECT_EQ(owner.SpectrumWindow.data(), spectrum);
  return 1 / f;
}

}  // namespace pendrel::test
