// The least squares against certified regression data sets of the statistical reference
// data (the certified values typed in from their publication): Norris, a well-conditioned
// straight line, and Longley, six highly collinear regressors with an intercept.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/data/least_squares_system.h"

namespace kelmor {
namespace {

struct Observation {
  double y;
  std::vector<double> x;  // without the intercept's 1
};

// y, x
const std::vector<Observation> kNorris = {
    {0.1, {0.2}},     {338.8, {337.4}}, {118.1, {118.2}}, {888.0, {884.6}}, {9.2, {10.1}},
    {228.1, {226.5}}, {668.5, {666.3}}, {998.5, {996.3}}, {449.1, {448.6}}, {778.9, {777.0}},
    {559.2, {558.2}}, {0.3, {0.4}},     {0.1, {0.6}},     {778.1, {775.5}}, {668.8, {666.9}},
    {339.3, {338.0}}, {448.9, {447.5}}, {10.8, {11.6}},   {557.7, {556.0}}, {228.3, {228.1}},
    {998.0, {995.8}}, {888.8, {887.6}}, {119.6, {120.2}}, {0.3, {0.3}},     {0.6, {0.3}},
    {557.6, {556.8}}, {339.3, {339.1}}, {888.0, {887.2}}, {998.5, {999.0}}, {778.9, {779.0}},
    {10.2, {11.1}},   {117.6, {118.3}}, {228.9, {229.2}}, {668.4, {669.1}}, {449.2, {448.9}},
    {0.2, {0.5}},
};
const std::vector<double> kNorrisCertified = {-0.262323073774029, 1.00211681802045};

// TOTEMP; GNP deflator, GNP, UNEMP, ARMFORCE, POP, YEAR
const std::vector<Observation> kLongley = {
    {60323, {83.0, 234289, 2356, 1590, 107608, 1947}},
    {61122, {88.5, 259426, 2325, 1456, 108632, 1948}},
    {60171, {88.2, 258054, 3682, 1616, 109773, 1949}},
    {61187, {89.5, 284599, 3351, 1650, 110929, 1950}},
    {63221, {96.2, 328975, 2099, 3099, 112075, 1951}},
    {63639, {98.1, 346999, 1932, 3594, 113270, 1952}},
    {64989, {99.0, 365385, 1870, 3547, 115094, 1953}},
    {63761, {100.0, 363112, 3578, 3350, 116219, 1954}},
    {66019, {101.2, 397469, 2904, 3048, 117388, 1955}},
    {67857, {104.6, 419180, 2822, 2857, 118734, 1956}},
    {68169, {108.4, 442769, 2936, 2798, 120445, 1957}},
    {66513, {110.8, 444546, 4681, 2637, 121950, 1958}},
    {68655, {112.6, 482704, 3813, 2552, 123366, 1959}},
    {69564, {114.2, 502601, 3931, 2514, 125368, 1960}},
    {69331, {115.7, 518173, 4806, 2572, 127852, 1961}},
    {70551, {116.9, 554894, 4007, 2827, 130081, 1962}},
};
const std::vector<double> kLongleyCertified = {
    -3482258.63459582, 15.0618722713733, -0.358191792925910E-01, -2.02022980381683,
    -1.03322686717359, -0.511041056535807E-01, 1829.15146461355};

// Digits in which Value agrees with Certified: -log10 of the relative error (15 for
// an exact match), as the reference data's users count them.
double AgreeingDigits(double value, double certified) {
  const double error = std::fabs(value - certified) / std::fabs(certified);
  return error == 0 ? 15 : std::min(15.0, -std::log10(error));
}

// The fitted coefficients, intercept first.
std::vector<double> Fit(const std::vector<Observation>& data) {
  TLeastSquaresSystem system;
  system.ClearDesign();
  const int n = static_cast<int>(data.front().x.size()) + 1;
  for (int row = 1; row <= static_cast<int>(data.size()); ++row) {
    const Observation& o = data[static_cast<size_t>(row - 1)];
    system.SetDesignValue(row, 1, 1);
    for (int j = 2; j <= n; ++j) system.SetDesignValue(row, j, o.x[static_cast<size_t>(j - 2)]);
    system.SetObservation(row, o.y);
  }
  EXPECT_TRUE(system.Correlate(static_cast<int>(data.size()), n)) << system.StatusText;
  std::vector<double> solution;
  for (int j = 1; j <= n; ++j) solution.push_back(system.Coefficient(j));
  return solution;
}

TEST(LeastSquaresReferenceData, NorrisLineToAtLeastThirteenDigits) {
  const std::vector<double> fit = Fit(kNorris);
  for (size_t j = 0; j < fit.size(); ++j)
    EXPECT_GE(AgreeingDigits(fit[j], kNorrisCertified[j]), 13) << "b" << j << " = " << fit[j];
}

TEST(LeastSquaresReferenceData, LongleyCollinearRegressorsToAtLeastTenDigits) {
  const std::vector<double> fit = Fit(kLongley);
  for (size_t j = 0; j < fit.size(); ++j)
    EXPECT_GE(AgreeingDigits(fit[j], kLongleyCertified[j]), 10) << "b" << j << " = " << fit[j];
}

}  // namespace
}  // namespace kelmor
