// The polynomial of a dataset evaluated on its own, a data table generated from it, and
// a correlation dataset grid, for the tests of the fit; the message log and the fluid
// model start afresh and are put back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "admin/correlation/heat_capacity_fit.h"
#include "admin/database/dataset_fields.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"

namespace kelmor::testing {

// Cp = a + b t + c/t² + d t² + e/t³ + f t³ with t = T/1000 [K], integrated by hand here
// so that the fit is checked against formulas of its own.
struct Polynomial {
  double tr = 298.15, hr = 0, sr = 0;  // [K], [J/mol], [J/(mol K)]
  double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;

  double Cp(double temperature) const {
    const double t = temperature / 1000;
    return a + b * t + c / (t * t) + d * t * t + e / (t * t * t) + f * t * t * t;
  }
  double H(double temperature) const {
    auto integral = [&](double t) {
      return 1000 * (a * t + b * t * t / 2 - c / t + d * t * t * t / 3 - e / (2 * t * t) +
                     f * t * t * t * t / 4);
    };
    return hr + integral(temperature / 1000) - integral(tr / 1000);
  }
  double S(double temperature) const {
    auto integral = [&](double t) {
      return a * std::log(t) + b * t - c / (2 * t * t) + d * t * t / 2 - e / (3 * t * t * t) +
             f * t * t * t / 3;
    };
    return sr + integral(temperature / 1000) - integral(tr / 1000);
  }
  double G(double temperature) const { return H(temperature) - temperature * S(temperature); }
};

// Carbon dioxide 298.15 to 1000 K (dataset 139 of the example database) as printed there.
inline Polynomial CarbonDioxide() {
  Polynomial co2;
  co2.hr = -393510;
  co2.sr = 213.7874007;
  co2.a = 29.41055323;
  co2.b = 44.70701891;
  co2.c = -0.5788866569;
  co2.d = -24.26395751;
  co2.e = 0.0777730015;
  co2.f = 4.956584522;
  return co2;
}

// Rows from T1 to T2 [K] in steps, every cell with 17 significant digits.
inline StringGrid DataTable(const Polynomial& p, double t1, double t2, double step) {
  StringGrid data(kDataColumnCount, 2);
  int row = 0;
  for (double t = t1; t <= t2 + step / 2; t += step) {
    data.SetRowCount(++row + 1);
    data.SetCell(kDataT, row, FloatToTextF(t, 17, 0));
    data.SetCell(kDataCp, row, FloatToTextF(p.Cp(t), 17, 0));
    data.SetCell(kDataH, row, FloatToTextF(p.H(t), 17, 0));
    data.SetCell(kDataS, row, FloatToTextF(p.S(t), 17, 0));
    data.SetCell(kDataG, row, FloatToTextF(p.G(t), 17, 0));
  }
  return data;
}

// The correlation dataset grid with field names, phase and the references.
inline StringGrid DatasetGrid(const std::string& phase, const Polynomial& p) {
  StringGrid grid(2, kDatasetFieldCount);
  for (int row = 0; row < kDatasetFieldCount; ++row)
    grid.SetCell(0, row, DatasetHeaders()[static_cast<size_t>(row)]);
  grid.SetCell(1, dfPhase, phase);
  grid.SetCell(1, dfTRef, FloatToTextF(p.tr, 17, 0));
  grid.SetCell(1, dfHRef, FloatToTextF(p.hr, 17, 0));
  grid.SetCell(1, dfSRef, FloatToTextF(p.sr, 17, 0));
  return grid;
}

class CorrelationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_model_ = FluidModel;
    AplMsg().Clear();
    AplMsg().Filter = mlDetail;
  }
  void TearDown() override {
    FluidModel = saved_model_;
    TDynOprt().ModelIndex = saved_model_;
    AplMsg().Filter = mlInformation;
    AplMsg().Clear();
  }
  // The texts of the messages with this ID ("E:681").
  static std::vector<std::string> Logged(const std::string& id) {
    std::vector<std::string> texts;
    for (const MessageEntry& e : AplMsg().Entries())
      if (e.Id == id) texts.push_back(e.Event);
    return texts;
  }
  static std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (const MessageEntry& e : AplMsg().Entries()) ids.push_back(e.Id);
    return ids;
  }

 private:
  TFluidModel saved_model_ = kDefaultFluidModel;
};

}  // namespace kelmor::testing
