/*
 * Picks one quantity of a substance by its kind, dividing H and G by 1000 for kJ and taking the
 * molar mass from the element table rather than the state record, and settles a row's temperature
 * in K.
 */
#include "common/data/molar_property.h"

#include "common/data/element_table.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

}  // namespace

double MolarProperty(int kind, const TDS& dataset, const TStateFnRec& rec) {
  switch (kind) {
    case mpMolarMass:
      return Periodica().MolarMass(dataset.MolDef);
    case mpHeatCapacity:
      return rec.Cp;
    case mpEnthalpy:
      return rec.H / 1000;
    case mpEntropy:
      return rec.S;
    case mpGibbsEnergy:
      return rec.G / 1000;
    // Any kind outside the cases above reads as Z.
    default:
      return rec.Z;
  }
}

double RowTemperature(std::string_view text, double t, bool celsius) {
  const std::string_view own = TrimView(text);
  if (own.empty()) return t;
  return TextToFloat(own) + (celsius ? kCelsiusOffset : 0);
}

}  // namespace kelmor
