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
      n[j] = 0;
    }
  }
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
      a[r][r] = gas_sum - total;
      rhs[r] += total - gas_sum;
    }
    std::vector<long double> x;
    if (!SolveLinear(a, rhs, x)) return false;
    const long double dln_total = constant_volume ? 0 : x[size - 1];
    long double reference = total;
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
      if (std::log(fraction) > -18.420681L) {
        if (dln[j] > 0) largest = std::max(largest, dln[j]);
      } else if (dln[j] >= 0 && dln[j] - dln_total != 0) {
        lambda2 =
            std::min(lambda2, std::fabs((-std::log(fraction) - 9.2103404L) / (dln[j] - dln_total)));
      }
    }
    const long double lambda = std::min({1.0L, largest > 0 ? 2 / largest : 1.0L, lambda2});
    long double change = std::fabs(dln_total);
    for (size_t j : gases) {
      n[j] *= std::exp(lambda * dln[j]);
      if (n[j] / reference > 1e-14L) change = std::max(change, std::fabs(dln[j]));
    }
    for (size_t c = 0; c < condensed.size(); ++c) {
      n[condensed[c]] += lambda * x[m + c];
      change = std::max(change, std::fabs(x[m + c]) / std::max(1e-12L, std::fabs(n[condensed[c]])));
    }
    if (!constant_volume) total *= std::exp(lambda * dln_total);
    result.potentials.assign(x.begin(), x.begin() + static_cast<long>(m));
    if (lambda == 1 && change < 1e-13L) return true;
  }
  return false;
}

}  // namespace

OracleResult SolveOracle(const std::vector<OracleSpecies>& species,
                         const std::vector<long double>& element_totals, long double t,
                         long double pressure, long double volume, std::vector<bool> present) {
  const size_t ns = species.size();
  present.resize(ns, false);
  OracleResult result;
  for (int round = 0; round < 20; ++round) {
    size_t gas_count = 0;
    for (const auto& s : species) gas_count += s.gas ? 1 : 0;
    result.moles.assign(ns, 0);
    for (size_t j = 0; j < ns; ++j) result.moles[j] = species[j].gas ? 0.1L / gas_count : 0.1L;
    result.gas_moles = 0.1L;
    if (!Iterate(species, element_totals, t, pressure, volume, present, result)) return result;

    // The assemblage: a present phase with a negative amount leaves, the most
    // supersaturated absent one joins.
    bool changed = false;
    for (size_t j = 0; j < ns; ++j) {
      if (!species[j].gas && present[j] && result.moles[j] < 0) {
        present[j] = false;
        changed = true;
      }
    }
    if (!changed) {
      long double worst = -1e-10L;
      size_t join = ns;
      for (size_t j = 0; j < ns; ++j) {
        if (species[j].gas || present[j]) continue;
        long double mu = 0;
        for (size_t k = 0; k < element_totals.size(); ++k)
          mu += species[j].counts[k] * result.potentials[k];
        if (species[j].g - mu < worst) {
          worst = species[j].g - mu;
          join = j;
        }
      }
      if (join < ns) {
        present[join] = true;
        changed = true;
      }
    }
    if (!changed) {
      long double gas = 0;
      for (size_t j = 0; j < ns; ++j)
        if (species[j].gas) gas += result.moles[j];
      result.gas_moles = gas;
      result.pressure = volume > 0 ? gas * kGasConstant * t / (volume * 100000) : pressure;
      result.converged = true;
      return result;
    }
  }
  return result;
}

}  // namespace kelmor::testing
