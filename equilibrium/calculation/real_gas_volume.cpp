#include "equilibrium/calculation/real_gas_volume.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/text_tools.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/gas_fugacities.h"
#include "equilibrium/kernel/kernel_input.h"

namespace kelmor {

namespace {

// Below this a relative difference is rounding, whatever the Precision asked.
constexpr long double kSmallestTolerance = 1e-12L;
// A bracket on ln P this many times narrower than the Precision has found its pressure.
constexpr long double kClosedBracket = 1e-3L;

using Rows = std::vector<GivenRow>;

// Every substance of the kernel came from a row, in the kernel's order.
bool RowsGaveTheKernel(const TEqlKernel& kernel, const GivenRows& given) {
  const int n = kernel.SubstanceCount();
  if (static_cast<int>(given.size()) <= n) return false;
  for (int i = 1; i <= n; ++i)
    if (given[i].Formula != kernel.SubstanceName(i) || given[i].MolDef != kernel.MolDef(i))
      return false;
  return true;
}

// The states of every row at T [K] and P [bar].
void TakeStatesAt(Rows& rows, long double t, long double p) {
  for (size_t i = 1; i < rows.size(); ++i)
    TakeState(rows[i], RowStateAt(rows[i].Dataset, t, p), t, p);
}

// G without the R T ln P that the kernel takes care of itself [J/mol].
long double GibbsBesidePressure(const GivenRow& row, long double t, long double p) {
  const bool gas_slot = row.Slot == 1 || row.Slot == 2;
  return gas_slot ? row.G - kKernelGasConstant * t * std::log(p) : row.G;
}

// The states of A (at pressure Pa) and B (at Pb) give the same equilibrium and totals
// within Tol: G and H of every substance that may form differ by less than Tol R T.
bool SameStates(const Rows& a, long double pa, const Rows& b, long double pb, long double t,
                long double tol) {
  const long double limit = tol * kKernelGasConstant * t;
  for (size_t i = 1; i < a.size(); ++i) {
    if (a[i].Status == 0) continue;
    const long double dg = GibbsBesidePressure(a[i], t, pa) - GibbsBesidePressure(b[i], t, pb);
    if (!(std::fabs(dg) <= limit) || !(std::fabs(a[i].H - b[i].H) <= limit)) return false;
  }
  return true;
}

// The volume of the gas of Slot as the volumes shown take it, n Z R T / P with the
// database's R and Z at P [bar], over the kernel's ideal n R T / P.
long double VolumeFactor(const TEqlKernel& kernel, const Rows& rows, int slot, long double t,
                         long double p) {
  long double n = 0, nz = 0;  // [mol]
  for (size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].Slot != slot) continue;
    const long double moles = kernel.Moles(static_cast<int>(i));
    if (!(moles > 0)) continue;
    n += moles;
    nz += moles *
          DatasetCompressibility(rows[i].Dataset, static_cast<double>(t), static_cast<double>(p));
  }
  const long double ratio = Database().DatabaseGasConstant / kKernelGasConstant;
  return n > 0 ? ratio * nz / n : ratio;
}

// The pressure of the next round: the secant of the last two rounds on ln P, kept within
// the bracket the rounds give. A round that took its states at x = ln P found x + r; the
// states are right where r is 0, and r falls as x rises.
class PressureSearch {
 public:
  long double Next(long double x, long double r) {
    if (r > 0 && (!low_ || x > *low_)) low_ = x;
    if (r < 0 && (!high_ || x < *high_)) high_ = x;
    long double next = x + r;
    if (last_ && r != last_->second) {
      const long double secant = x - r * (x - last_->first) / (r - last_->second);
      if (std::isfinite(secant)) next = secant;
    }
    if (low_ && high_ && !(next > *low_ && next < *high_)) next = (*low_ + *high_) / 2;
    last_ = {x, r};
    return next;
  }
  // The pressures [bar] between which the states went from too low to too high, when
  // they lie closer than Width on ln P.
  std::optional<std::pair<long double, long double>> Closed(long double width) const {
    if (!low_ || !high_ || !(*high_ - *low_ <= width)) return std::nullopt;
    return std::pair{std::exp(*low_), std::exp(*high_)};
  }

 private:
  std::optional<long double> low_, high_;
  std::optional<std::pair<long double, long double>> last_;
};

class FoundPressureRounds {
 public:
  FoundPressureRounds(TEqlKernel& kernel, std::span<const unsigned char> element_flags,
                      const GivenRows& given, GasFugacities& fugacities, std::string& reason)
      : kernel_(kernel),
        flags_(element_flags),
        fugacities_(fugacities),
        reason_(reason),
        rows_(given.begin(), given.begin() + kernel.SubstanceCount() + 1),
        mode_(kernel.ConditionMode()),
        t_(kernel.T()),
        volume_(kernel.TargetVolume()),
        p_(kernel.P()) {
    forced_.resize(rows_.size());
    for (size_t i = 1; i < rows_.size(); ++i) forced_[i] = kernel.Forced(static_cast<int>(i));
  }

  bool Run() {
    // The first solve is the calculation as it stood: its notes are the user's.
    if (!Solve(true)) return false;
    const long double tol =
        std::max(static_cast<long double>(kernel_.Precision()), kSmallestTolerance);
    PressureSearch search;
    for (int round = 0;; ++round) {
      const long double found = kernel_.P();
      if (!(found > 0) || !std::isfinite(found))
        return Fail("At constant volume the kernel found no pressure");
      Rows at_found = rows_;
      TakeStatesAt(at_found, t_, found);
      const long double found_factor = VolumeFactor(kernel_, rows_, mode_, t_, found);
      if (SameStates(at_found, found, rows_, p_, t_, tol) &&
          std::fabs(std::log(found_factor / factor_)) <= tol) {
        // f = phi x P with phi of the pressure shown.
        fugacities_.Clear();
        for (size_t i = 1; i < at_found.size(); ++i)
          fugacities_.Add(static_cast<int>(i), at_found[i].Slot, at_found[i].ResidualG, t_);
        return true;
      }
      if (round == kFoundPressureRounds)
        return Fail("At constant volume the pressure did not settle under the fluid model: " +
                    FloatToText8(p_) + " and " + FloatToText8(found) + " bar after " +
                    std::to_string(round) + " rounds");
      // The first solve took its states at the input's pressure and the ideal volume: the
      // search starts where its gas, with its Z, would fill the volume.
      const long double next = round == 0
                                   ? found * found_factor
                                   : std::exp(search.Next(std::log(p_), std::log(found / p_)));
      // Pressures this close give states this far apart: the model's own states jump
      // there (a root it finds only to its own tolerance, or none on one side).
      if (const auto closed = search.Closed(tol * kClosedBracket))
        return Fail(
            "At constant volume the states of the fluid model jump by more than the "
            "Precision at " +
            FloatToText8(std::sqrt(closed->first * closed->second)) +
            " bar, where the pressure lies");
      factor_ = VolumeFactor(kernel_, rows_, mode_, t_, next);
      if (next == found) {
        rows_ = std::move(at_found);
      } else {
        TakeStatesAt(rows_, t_, next);
      }
      p_ = next;
      if (!GiveAgain() || !Solve(false)) return false;
    }
  }

 private:
  // The rows again, with their states at p_, into a volume that makes the kernel's
  // pressure the real gas's.
  bool GiveAgain() {
    const bool cancel = kernel_.Cancel;
    kernel_.ResetSystem(flags_);
    kernel_.Cancel = cancel;
    kernel_.SetConditions(mode_, t_, p_, volume_ / factor_);
    fugacities_.Clear();
    for (size_t i = 1; i < rows_.size(); ++i) {
      const int index = static_cast<int>(i);
      if (AddGivenRow(kernel_, fugacities_, rows_[i], t_) != index)
        return Fail(KernelBreakReason(kernel_.Result()));
      if (forced_[i]) kernel_.ForceSubstance(index);
    }
    return true;
  }

  // The later rounds start from the solution before; their notes tell only why one failed.
  bool Solve(bool first) {
    const TEqlResult* result = nullptr;
    if (first) {
      result = &kernel_.Calculate();
    } else {
      WarmStartScope warm(kernel_.Options);
      result = &kernel_.Calculate();
    }
    const bool solved = result->Succeeded();
    if (first || !solved) LogKernelNotes(kernel_);
    if (solved) return true;
    if (std::string given = KernelBreakReason(*result); !given.empty()) reason_ = std::move(given);
    return false;
  }

  bool Fail(std::string why) {
    if (!why.empty()) reason_ = std::move(why);
    return false;
  }

  TEqlKernel& kernel_;
  std::span<const unsigned char> flags_;
  GasFugacities& fugacities_;
  std::string& reason_;
  Rows rows_;  // with the states of the pressure p_
  std::vector<unsigned char> forced_;
  int mode_;
  long double t_, volume_;
  long double p_;           // [bar]
  long double factor_ = 1;  // the volume over the kernel's
};

}  // namespace

bool CalculateEquilibrium(TEqlKernel& kernel, std::span<const unsigned char> element_flags,
                          const GivenRows& given, GasFugacities& fugacities, std::string& reason) {
  if (kernel.ConditionMode() == cmConstantPressure || FluidModel == fmIdealGas ||
      !RowsGaveTheKernel(kernel, given))
    return CalculateAndLog(kernel, reason);
  return FoundPressureRounds(kernel, element_flags, given, fugacities, reason).Run();
}

}  // namespace kelmor
