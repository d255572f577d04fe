// The "[ActivityCoefficients]" section of an equilibrium document: read, every relation
// evaluated for phase-grid references, written back and read again.
#include <cmath>

#include "equilibrium/kernel/activity_relations.h"
#include "fuzz/fuzz_support.h"

using namespace kelmor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetGlobals();
  const std::string_view text = fuzz::Text(data, size);
  SettingsFile settings;
  if (settings.LoadSettingsFile(fuzz::InputFile(text)) != 1) return 0;
  ActivityRelations relations;
  relations.LoadRelations(settings);
  // Relations count from 1, so 0 and Count() + 1 also try a reference just outside either end.
  for (int k = 0; k <= relations.Count() + 1; ++k) {
    // Empty, non-numeric and hugely negative texts must give a finite coefficient just as ordinary
    // fractions do.
    for (const char* x : {"", "0", "0.5", "1", "abc", "-1e308"}) {
      const double gamma =
          relations.EvaluateRelation(ActivityRelations::ReferenceText(k), x, 298.15).Gamma;
      fuzz::Require(std::isfinite(gamma), "an activity coefficient is a finite number");
    }
  }
  // Adds a relation made of raw input text, so the round trip also covers strings the loader never
  // produced. Starting at 0, substr cuts short input without throwing.
  relations.AddRelation(9, text.substr(0, 32), text.substr(0, 16), text);
  relations.SaveRelations(settings);
  ActivityRelations again;
  again.LoadRelations(settings);
  fuzz::Require(again.Count() == relations.Count(), "the relations read back");
  for (int k = 1; k <= again.Count(); ++k)
    fuzz::Require(ActivityRelations::RelationLine(again.Relation(k)) ==
                      ActivityRelations::RelationLine(relations.Relation(k)),
                  "every relation reads back as written");
  return 0;
}
