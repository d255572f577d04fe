/*
 * Solves for equilibrium amounts with a search over condensed phases wrapped around a Newton
 * iteration. SolveOracle tries up to two starting assemblages; for each, SolveFrom calls Iterate
 * with the condensed phases held fixed, then removes or adds one phase and repeats until nothing
 * changes and Settled accepts the result. OracleResult is working state as well as output: Iterate
 * starts from the moles and gas_moles it finds there, so they must be seeded first, and the
 * potentials it leaves decide whether an absent phase should join.
 */
#include "equilibrium/kernel/tests/equilibrium_oracle.h"

#include <algorithm>
#include <cmath>

namespace kelmor::testing {

namespace {

constexpr long double kGasConstant = 8.3143L;  // [J/(mol K)]

// Gaussian elimination with partial pivoting; false when singular.
bool SolveLinear(std::vector<std::vector<long double>> a, std::vector<long double> b,
                 std::vector<long double>& x) {
  const size_t n = b.size();
  for (size_t col = 0; col < n; ++col) {
    size_t pivot = col;
    for (size_t r = col + 1; r < n; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    // Only a pivot that is practically zero counts as singular, since the bound is absolute and
    // not scaled to the matrix.
    if (std::fabs(a[pivot][col]) < 1e-300L) return false;
    std::swap(a[pivot], a[col]);
    std::swap(b[pivot], b[col]);
    for (size_t r = col + 1; r < n; ++r) {
      const long double f = a[r][col] / a[col][col];
      for (size_t k = col; k < n; ++k) a[r][k] -= f * a[col][k];
      b[r] -= f * b[col];
    }
  }
  x.assign(n, 0);
  // Back substitution runs from the last row up, because each row needs the unknowns after it. The
  // test before the decrement lets the unsigned index stop after row 0.
  for (size_t r = n; r-- > 0;) {
    long double s = b[r];
    for (size_t k = r + 1; k < n; ++k) s -= a[r][k] * x[k];
    x[r] = s / a[r][r];
  }
  return true;
}

// One Newton solve for a fixed condensed assemblage.
bool Iterate(const std::vector<OracleSpecies>& species, const std::vector<long double>& b0,
             long double t, long double pressure, long double volume,
             const std::vector<bool>& present, OracleResult& result) {
  const size_t ns = species.size(), m = b0.size();
  const bool constant_volume = volume > 0;
  std::vector<long double>& n = result.moles;
  long double& total = result.gas_moles;
  std::vector<size_t> gases, condensed;
  for (size_t j = 0; j < ns; ++j) {
    if (species[j].gas) {
      gases.push_back(j);
    } else if (present[j]) {
      condensed.push_back(j);
    } else {
      // The element sums below run over all species, so an absent phase must hold exactly nothing.
      n[j] = 0;
    }
  }
  // Unknowns in order: m element potentials, one amount change per present condensed phase and, at
  // constant pressure, the change of ln(total) last. Two elements and one solid at constant
  // pressure give 4.
  const size_t size = m + condensed.size() + (constant_volume ? 0 : 1);
  std::vector<long double> mu(ns, 0);
  for (int iteration = 0; iteration < 2000; ++iteration) {
    result.iterations = iteration;
    for (size_t j : gases) {
      const long double log_p = constant_volume
                                    ? std::log(n[j] * kGasConstant * t / (volume * 100000))
                                    : std::log(n[j] / total) + std::log(pressure);
      mu[j] = species[j].g + log_p;
    }
    std::vector<std::vector<long double>> a(size, std::vector<long double>(size, 0));
    std::vector<long double> rhs(size, 0);
    for (size_t i = 0; i < m; ++i) {
      long double bi = 0;
      for (size_t j = 0; j < ns; ++j) bi += species[j].counts[i] * n[j];
      // The right side starts as the element amount still missing, so an unbalanced start is
      // corrected along the way. The gas terms come from putting the expression for dln[j] below
      // into the element balance, which leaves no unknown per gas species.
      rhs[i] = b0[i] - bi;
      for (size_t j : gases) {
        const long double aij = species[j].counts[i];
        if (aij == 0) continue;
        for (size_t k = 0; k < m; ++k) a[i][k] += species[j].counts[k] * aij * n[j];
        rhs[i] += aij * n[j] * mu[j];
        if (!constant_volume) a[i][size - 1] += aij * n[j];
      }
      for (size_t c = 0; c < condensed.size(); ++c) a[i][m + c] = species[condensed[c]].counts[i];
    }
    for (size_t c = 0; c < condensed.size(); ++c) {
      for (size_t k = 0; k < m; ++k) a[m + c][k] = species[condensed[c]].counts[k];
      // A present phase must be in equilibrium with its elements: the potentials weighted by its
      // counts add up to its g.
      rhs[m + c] = species[condensed[c]].g;
    }
    if (!constant_volume) {
      const size_t r = size - 1;
      long double gas_sum = 0;
      for (size_t j : gases) {
        gas_sum += n[j];
        for (size_t k = 0; k < m; ++k) a[r][k] += species[j].counts[k] * n[j];
        rhs[r] += n[j] * mu[j];
      }
      // This is zero whenever the gas amounts add up to total, as they do at a fresh start, so the
      // elimination depends on row pivoting.
      a[r][r] = gas_sum - total;
      rhs[r] += total - gas_sum;
    }
    std::vector<long double> x;
    // Two present phases with the same counts, for instance, give two equal rows and no unique
    // solution.
    if (!SolveLinear(a, rhs, x)) return false;
    const long double dln_total = constant_volume ? 0 : x[size - 1];
    long double reference = total;
    // At constant volume total is never updated, so mole fractions need the actual sum of the
    // gases.
    if (constant_volume) {
      reference = 0;
      for (size_t j : gases) reference += n[j];
    }
    std::vector<long double> dln(ns, 0);
    long double largest = 5 * std::fabs(dln_total), lambda2 = 1;
    for (size_t j : gases) {
      long double s = 0;
      for (size_t k = 0; k < m; ++k) s += species[j].counts[k] * x[k];
      dln[j] = -mu[j] + s + dln_total;
      const long double fraction = n[j] / reference;
      // The limit is ln(1e-8). Above it, growth is held to a factor of e^2 per step: a dln of 8
      // gives lambda 2 / 8 = 0.25.
      if (std::log(fraction) > -18.420681L) {
        if (dln[j] > 0) largest = std::max(largest, dln[j]);
      } else if (dln[j] >= 0 && dln[j] - dln_total != 0) {
        // A growing trace gas may reach a mole fraction of about 1e-4 in one step. At 1e-10 (ln =
        // -23.03) with a relative growth of 50, lambda2 is 13.82 / 50 = 0.276.
        lambda2 =
            std::min(lambda2, std::fabs((-std::log(fraction) - 9.2103404L) / (dln[j] - dln_total)));
      }
    }
    const long double lambda = std::min({1.0L, largest > 0 ? 2 / largest : 1.0L, lambda2});
    long double change = std::fabs(dln_total);
    // Relative changes count in full from a mole fraction of 1e-6 on, less below: the
    // round-off of a trace species in an ill-conditioned system stays small in amount.
    for (size_t j : gases) {
      // A floor far below anything compared keeps the logarithms finite.
      n[j] = std::max(n[j] * std::exp(lambda * dln[j]), 1e-300L * reference);
      change = std::max(change, std::fabs(dln[j]) * std::min(1.0L, n[j] / reference / 1e-6L));
    }
    long double b_total = 0;
    for (long double bi : b0) b_total += std::fabs(bi);
    for (size_t c = 0; c < condensed.size(); ++c) {
      n[condensed[c]] += lambda * x[m + c];
      change = std::max(change, std::fabs(x[m + c]) / std::max(1e-12L, std::fabs(n[condensed[c]])));
      // Far below zero the phase is leaving; the caller takes it out.
      if (n[condensed[c]] < -10 * b_total) return false;
    }
    if (!constant_volume) total *= std::exp(lambda * dln_total);
    // These are the potentials themselves, not corrections, so they are stored without the damping
    // factor.
    result.potentials.assign(x.begin(), x.begin() + static_cast<long>(m));
    if (lambda == 1 && change < 1e-10L) return true;
  }
  return false;
}

// Element balance, present phases with positive amounts, no absent phase below the
// potentials of its elements.
bool Settled(const std::vector<OracleSpecies>& species, const std::vector<long double>& b0,
             const std::vector<bool>& present, const OracleResult& result) {
  for (size_t i = 0; i < b0.size(); ++i) {
    long double held = 0, scale = 0;
    for (size_t j = 0; j < species.size(); ++j) {
      held += species[j].counts[i] * result.moles[j];
      // Absolute values keep the scale meaningful where contributions cancel; the floor below lets
      // an element that occurs nowhere pass with 0 against 0.
      scale += std::fabs(species[j].counts[i] * result.moles[j]);
    }
    if (std::fabs(held - b0[i]) > 1e-10L * std::max(scale, 1e-30L)) return false;
  }
  for (size_t j = 0; j < species.size(); ++j) {
    if (species[j].gas) continue;
    if (present[j] && result.moles[j] < 0) return false;
    long double mu = 0;
    for (size_t k = 0; k < b0.size(); ++k) mu += species[j].counts[k] * result.potentials[k];
    // This bound is wider than the -1e-10 for joining in SolveFrom, so a marginal phase left out
    // there is not refused here.
    if (!present[j] && species[j].g - mu < -1e-9L) return false;
  }
  return true;
}

// From one starting assemblage: converge, then let the most negative present phase
// leave or the most supersaturated absent one join, from the amounts reached.
bool SolveFrom(const std::vector<OracleSpecies>& species, const std::vector<long double>& b0,
               long double t, long double pressure, long double volume, std::vector<bool> present,
               OracleResult& result) {
  const size_t ns = species.size();
  size_t gas_count = 0;
  for (const auto& s : species) gas_count += s.gas ? 1 : 0;
  auto fresh = [&] {
    result.moles.assign(ns, 0);
    // Every gas needs a positive amount because Iterate takes its logarithm. The shares add up to
    // the 0.1 mol set as gas_moles.
    for (size_t j = 0; j < ns; ++j) result.moles[j] = species[j].gas ? 0.1L / gas_count : 0.1L;
    result.gas_moles = 0.1L;
  };
  fresh();
  for (int round = 0; round < 40; ++round) {
    const bool converged = Iterate(species, b0, t, pressure, volume, present, result);
    // Looked at before convergence, since Iterate also gives up when a phase runs far below zero,
    // and its amounts then still show which one to remove.
    size_t leave = ns;
    for (size_t j = 0; j < ns; ++j)
      if (!species[j].gas && present[j] && result.moles[j] < 0 &&
          (leave == ns || result.moles[j] < result.moles[leave]))
        leave = j;
    if (leave < ns) {
      present[leave] = false;
      result.moles[leave] = 0;
      // Converged amounts serve as the next starting point; those of a failed run are discarded.
      if (!converged) fresh();
      continue;
    }
    if (!converged) return false;

    // Starting just below zero keeps a phase that is merely at equilibrium from joining on
    // round-off.
    long double worst = -1e-10L;
    size_t join = ns;
    for (size_t j = 0; j < ns; ++j) {
      if (species[j].gas || present[j]) continue;
      long double mu = 0;
      for (size_t k = 0; k < b0.size(); ++k) mu += species[j].counts[k] * result.potentials[k];
      if (species[j].g - mu < worst) {
        worst = species[j].g - mu;
        join = j;
      }
    }
    if (join < ns) {
      present[join] = true;
      result.moles[join] = 0;
      continue;
    }
    if (!Settled(species, b0, present, result)) return false;
    // Summed anew because gas_moles still holds its seed value at constant volume. The pressure
    // follows from it: 80.183 mol at 300 K in 1 m3 give 2 bar.
    long double gas = 0;
    for (size_t j = 0; j < ns; ++j)
      if (species[j].gas) gas += result.moles[j];
    result.gas_moles = gas;
    result.pressure = volume > 0 ? gas * kGasConstant * t / (volume * 100000) : pressure;
    result.converged = true;
    return true;
  }
  return false;
}

}  // namespace

OracleResult SolveOracle(const std::vector<OracleSpecies>& species,
                         const std::vector<long double>& element_totals, long double t,
                         long double pressure, long double volume, std::vector<bool> present) {
  // A short or empty list is padded, so species not mentioned start as absent.
  present.resize(species.size(), false);
  OracleResult result;
  // The given assemblage first, then the gas alone.
  for (const std::vector<bool>& start : {present, std::vector<bool>(species.size(), false)}) {
    result = {};
    if (SolveFrom(species, element_totals, t, pressure, volume, start, result)) return result;
  }
  // The amounts of the last attempt stay in the result, so callers must check converged before
  // using them.
  result.converged = false;
  return result;
}

}  // namespace kelmor::testing
