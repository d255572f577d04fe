// Equilibrium runs of process workbooks in the fake office, with the real kernel and the
// example database: what is read, what lands in which cell, the counter, the end mark.
#include "processcalc/workbook/eql_workbook_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/data/element_table.h"
#include "processcalc/workbook/tests/workbook_run_fixture.h"

namespace kelmor {
namespace {

using testing::CellSet;
using testing::kBook;
using testing::Strings;

// The tests fill cells of a fake workbook, clear the office's log where the writes are to be
// checked, run the calculation through run_ and then compare cells with kernel_ and calc_.
// Clearing comes after the filling because Written() and Accesses() would otherwise also report
// the test's own preparation.
class EqlWorkbookRunTest : public testing::WorkbookRunFixture {};

// ---- runs through ----

TEST_F(EqlWorkbookRunTest, HydrogenOxygenResultsLandInTheirCellsAndNowhereElse) {
  HydrogenOxygen();
  run_.NextParameters = "-x:/w/Proc.xls -c:System ";
  History().ReopenMenu = [](const Strings&) {};

  ASSERT_EQ(run_.RunEqlCalculation(), 0) << calc_.BreakReason;
  EXPECT_TRUE(calc_.CalcSuccess);
  EXPECT_EQ(run_.NextParameters, "");  // nothing chained without the chaining
  // Row 4 of the condition sheet spells the name "gas" while the sheet is "Gas". The lookup
  // ignores case, finds sheet 2, and the spelling of row 4 is what captions and messages show.
  EXPECT_EQ(run_.ProcessSheets, (Strings{"System", "gas"}));
  EXPECT_EQ(run_.PhaseSheetIndex[1], 2);
  EXPECT_EQ(calc_.Slots[1].Caption, "gas");
  for (int s = 1; s <= kPhaseSlotCount; ++s) EXPECT_EQ(calc_.Slots[s].Shown, s == 1) << s;

  EXPECT_EQ(At("System", "C2"), "3000");
  EXPECT_EQ(At("System", "C3"), "1");
  const Strings headers = {"In [mol]", "Out [mol]", "x [mol/mol]",         "f",      "f.c.",
                           "rel.",     "inf.",      "H [kJ/mol] (3000 K)", "comment"};
  // Sheet column c takes headers[c - 2], so B is the first entry and J the last. J1 "comment" is
  // compared here but is absent from the expected writes below, since it belongs to the user.
  for (int c = 2; c <= 10; ++c)
    EXPECT_EQ(office_->Input(kBook, 2, 1, c), headers[static_cast<size_t>(c - 2)]) << c;
  const Strings labels = {"H2 (g)", "O2 (g)", "H2O (g)", "OH (g)", "H (g)", "O (g)"};
  long double hydrogen = 0, fugacities = 0;
  for (int r = 1; r <= 6; ++r) {
    SCOPED_TRACE(labels[r - 1]);
    // SlotEnd[s - 1] is the kernel index of the last substance before slot s, so the substances of
    // slot 1 start at SlotEnd[0] + 1. The same rule gives SlotEnd[5] + 1 for slot 6 in the calcite
    // test.
    const int m = calc_.SlotEnd[0] + r;
    const int row = r + 1;  // sheet row of grid row r
    EXPECT_EQ(kernel_.SubstanceLabel(m), labels[r - 1]);
    EXPECT_EQ(office_->Input(kBook, 2, row, 3), FloatToText8(kernel_.Moles(m)));
    EXPECT_EQ(office_->Input(kBook, 2, row, 4), FloatToText8(kernel_.MoleFraction(m)));
    EXPECT_EQ(office_->Input(kBook, 2, row, 5), FloatToText8(kernel_.SubstanceActivity(m)));
    EXPECT_EQ(office_->Input(kBook, 2, row, 8), std::to_string(kernel_.SubstanceStatus(m)));
    // The kernel value is divided by 1000 to match the kJ/mol of the header. The tolerance is
    // taken from the undivided value, so it amounts to one part in a thousand of the number in the
    // cell.
    EXPECT_NEAR(Number(office_->Input(kBook, 2, row, 9)), static_cast<double>(kernel_.H(m)) / 1000,
                1e-6 * std::fabs(kernel_.H(m)));
    // The sums use the numbers parsed back from the cells, not the kernel's, so a value written to
    // the wrong row would upset the balance.
    hydrogen += Number(office_->Input(kBook, 2, row, 3)) * ElementCount("H", kernel_.MolDef(m));
    fugacities += Number(office_->Input(kBook, 2, row, 5));
  }
  // The 2 mol of H2 put in carry 4 mol of hydrogen atoms, and however they are spread over the six
  // species the total must stay 4.
  EXPECT_NEAR(static_cast<double>(hydrogen), 4, 4e-5);
  // At a pressure of 1 bar the fugacities of the gas have to add up to 1.
  EXPECT_NEAR(static_cast<double>(fugacities), 1, 1e-5);

  // The layout's cells only: names, inputs, the user's cells and other sheets stay.
  CellSet expected = {{"System", 2, 3}, {"System", 3, 3}};
  for (int col : {2, 6, 7}) expected.insert({"Gas", 1, col});
  for (int col : {3, 4, 5, 8, 9})
    for (int row = 1; row <= 7; ++row) expected.insert({"Gas", row, col});
  EXPECT_EQ(Written(), expected);
  EXPECT_EQ(At("Gas", "A8"), "EOT");
  EXPECT_EQ(At("Gas", "B2"), "2");
  EXPECT_EQ(At("Gas", "K2"), "user");
  EXPECT_EQ(At("Gas", "C9"), "below the list");

  EXPECT_EQ(Logged("I:1593"), Strings{"Proc.xls[System] Calculation success "});
  EXPECT_EQ(statuses_.front(), "Reading phase (gas), please wait");
  EXPECT_EQ(statuses_.back(), "System: Calculation success");
  EXPECT_EQ(History().Paths, Strings{"/w/Proc.xls"});

  // The end mark is a separate step: B1 is not among the cells written by the run itself and
  // changes when MarkRunEnd is called.
  ASSERT_TRUE(run_.MarkRunEnd());
  EXPECT_EQ(At("System", "B1"), "success");
}

TEST_F(EqlWorkbookRunTest, CalciteDecompositionFromSheetsSpreadOverRowFourInCelsius) {
  Open({"System", "Gas", "Calcite", "Lime"});
  // C4 empty: the sheets of B4 and D4 onward are read all the same.
  Conditions("T [C]", "876.85", "1", {"Gas", "", "calcite", "Lime"});
  // Headers are given from column B on, so "w%" stands in D1 and replaces the mole fraction by
  // mass percent. The 0.2 belongs to N2; CO2 starts without an amount and gets its share from the
  // decomposition.
  Phase("Gas", "Gaseous", {"", "", "w%"}, {"N2", "CO2"}, {"0.2"});
  Phase("Calcite", "solid", {"in [g]", "out [g]", "", "", "", "", "", "Cp [J/g K]"}, {"CaCO3"},
        {"200.18"});
  Phase("Lime", "(s)", {}, {"CaO"}, {});
  office_->ClearLog();
  AplMsg().Clear();

  ASSERT_EQ(run_.RunEqlCalculation(), 0) << calc_.BreakReason;
  // The gas goes to slot 1 and the two solids to slots 6 and 7 in the order of row 4. The empty C4
  // uses up no slot, and the values are sheet positions in the workbook.
  EXPECT_EQ(run_.PhaseSheetIndex[1], 2);
  EXPECT_EQ(run_.PhaseSheetIndex[6], 3);
  EXPECT_EQ(run_.PhaseSheetIndex[7], 4);
  // 876.85 °C + 273.15 = 1150 K: the calculation works in kelvin, while C2 repeats the temperature
  // in the unit of the sheet.
  EXPECT_DOUBLE_EQ(static_cast<double>(calc_.Tsys), 1150);
  EXPECT_EQ(Logged("I:2134"), (Strings{"[calcite] CaCO3 (s) regarded as pure substance",
                                       "[Lime] CaO (s) regarded as pure substance"}));

  EXPECT_EQ(At("System", "C2"), "876.85");
  // 200.18 g of calcite are 2 mol.
  const int calcite = calc_.SlotEnd[5] + 1;
  const double molar_mass = Periodica().MolarMass(kernel_.MolDef(calcite));  // [g/mol]
  EXPECT_NEAR(static_cast<double>(kernel_.InputMoles(calcite)), 200.18 / molar_mass, 1e-9);
  EXPECT_NEAR(static_cast<double>(kernel_.InputMoles(calcite)), 2, 1e-3);
  EXPECT_EQ(At("Calcite", "C1"), "Out [g]");
  EXPECT_EQ(At("Calcite", "C2"), FloatToText8(kernel_.SubstanceMass(calcite)));
  EXPECT_NEAR(Number(At("Calcite", "E2")), 1, 1e-5);
  // The header is rewritten with the temperature of the run, in the sheet's unit and rounded to
  // whole degrees: 876.85 becomes 877.
  EXPECT_EQ(At("Calcite", "I1"), "Cp[J/g K] (877°C)");
  TStateFnRec rec;
  StateFunctions(TDynOprt().FindDatasetAnyPhase("CaCO3", "(s)", 1150), fmIdealGas, rec, 1150, 1);
  // The data set gives Cp per mole, so dividing by the molar mass in g/mol yields the J/g K asked
  // for in the header.
  EXPECT_NEAR(Number(At("Calcite", "I2")), rec.Cp / molar_mass, 1e-6 * rec.Cp / molar_mass);
  EXPECT_NEAR(Number(At("Lime", "E2")), 1, 1e-5);

  // Both solids pure and present: the CO2 fugacity is the equilibrium constant [bar].
  const double t = 1150, rt = static_cast<double>(kKernelGasConstant) * t;
  // For CaCO3 -> CaO + CO2 the constant is exp(-dG/RT), with dG the products' G minus that of
  // calcite. Using the kernel's own gas constant keeps a differing R from using up the narrow
  // tolerance of the comparison.
  const double k = std::exp(
      -(StandardG("CaO", "(s)", t) + StandardG("CO2", "(g)", t) - StandardG("CaCO3", "(s)", t)) /
      rt);
  EXPECT_NEAR(Number(At("Gas", "E3")), k, 1e-5 * k);
  EXPECT_EQ(At("Gas", "D1"), "w%");
  EXPECT_NEAR(Number(At("Gas", "D2")) + Number(At("Gas", "D3")), 100, 1e-5);
  EXPECT_EQ(At("Gas", "A1"), "Gaseous");
}

TEST_F(EqlWorkbookRunTest, AReadOnlyRunCalculatesAndWritesNothing) {
  HydrogenOxygen();
  Put("System", "B1", "RO");
  // In a run that may write, this label would raise B6 from 3 to 4, so an unchanged 3 shows that
  // the read-only mark also holds back the counter.
  Put("System", "A6", "Count +C");
  Put("System", "B6", "3");
  Put("System", "B10", "*");
  Put("System", "C10", "*");
  office_->ClearLog();
  int recorded = 0;
  run_.WriteRecorder = [&](EqlWorkbookRun&) { ++recorded; };
  run_.ChainNext = [](EqlWorkbookRun& run) { run.NextParameters = "-x:* -c:*"; };

  EXPECT_EQ(run_.RunEqlCalculation(), 0);
  EXPECT_TRUE(calc_.CalcSuccess);
  EXPECT_TRUE(run_.ReadOnlyRun);
  EXPECT_EQ(run_.NextParameters, "");
  EXPECT_EQ(recorded, 0);
  // Grid cells are addressed by column, then row, with row 0 as the header. Column 2 of row 1 is
  // therefore the output amount of the first substance, which would go to C2 of the sheet.
  EXPECT_EQ(calc_.Slots[1].Grid.Cell(2, 1), FloatToText8(kernel_.Moles(1)));  // in the window
  EXPECT_TRUE(office_->Accesses("SetCell").empty());

  // MarkRunEnd reports success without writing, so "RO" stays in B1 and is not replaced by
  // "success".
  EXPECT_TRUE(run_.MarkRunEnd());
  EXPECT_EQ(At("System", "B1"), "RO");
  EXPECT_EQ(At("System", "B6"), "3");
  EXPECT_TRUE(office_->Accesses("SetCell").empty());
}

// ---- failures ----

TEST_F(EqlWorkbookRunTest, FailuresGiveTheirMessagesWriteNoResultsAndMarkError) {
  // change spoils a workbook that would otherwise calculate, and id and text are the one log entry
  // the run must then leave.
  struct Case {
    const char* what;
    std::function<void(EqlWorkbookRunTest&)> change;
    std::string id, text;
  };
  using T = EqlWorkbookRunTest;
  const std::vector<Case> cases = {
      {"missing sheet", [](T& t) { t.Put("System", "C4", "Nope"); }, "E:618",
       "Table: [Nope] does not exist !"},
      {"sheet named twice", [](T& t) { t.Put("System", "C4", "GAS"); }, "E:619",
       "Table: [GAS] is named twice !"},
      {"blank name above more names", [](T& t) { t.Put("Gas", "A4", ""); }, "E:483",
       "[gas][A4]: blank cell before \"EOT\"; the substances below it are not read"},
      {"missing substance", [](T& t) { t.Put("Gas", "A4", "Xyz"); }, "E:1168",
       "[gas][A4]: Xyz (g) does not exist in the database !"},
      {"temperature no number", [](T& t) { t.Put("System", "B2", "abc"); }, "E:1462",
       "Irregular Temperature Value"},
      {"temperature below 0 K",
       [](T& t) {
         // -300 °C is -26.85 K, so the check has to come after the conversion to kelvin.
         t.Put("System", "A2", "T [C]");
         t.Put("System", "B2", "-300");
       },
       "E:1472", "Irregular Temperature (T<=0) "},
      {"pressure 0", [](T& t) { t.Put("System", "B3", "0"); }, "E:1481", "Irregular pressure"},
      {"no phase sheet", [](T& t) { t.Put("System", "B4", ""); }, "E:523",
       "Phase sheets is not defined in [System] !"},
      {"kind unknown", [](T& t) { t.Put("Gas", "A1", "phase"); }, "E:514",
       "State of the phase must be defined in [A1] for:gas"},
      {"column A empty", [](T& t) { t.Put("System", "C4", "Empty"); }, "E:638",
       "[Empty]: Phase sheets Col.1 must begin \"(g)\",\"(l)\",\"(s)\" und ends \"EOT\" without "
       "blanc cell"},
      {"constant volume without gas",
       [](T& t) {
         t.Put("System", "A3", "V [m3]");
         t.Put("System", "B4", "Solid");
       },
       "E:427", "No any gas phase is defined for constant volume"},
      {"input that cannot be read",
       [](T& t) {
         // The second substance's amount in B3 of the gas sheet fails on reading. The predicate is
         // called long after change has returned; t refers to the fixture object, so the captured
         // reference is still valid then.
         t.office_->FailWhen = [&t](const FakeAccess& a) {
           return a.Op.starts_with("Cell") && a.Sheet == t.SheetIndex("Gas") && a.Row == 3 &&
                  a.Col == 2;
         };
       },
       "E:488", "Error in O2 (g) Input Value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *office_ = FakeOffice();
    // A fresh office drops the sheets, the log and the FailWhen of the previous case, so no case
    // depends on the one before. Running has to be set again on the new object.
    office_->Running = true;
    // "Solid", "Empty" and "Notes" exist in every case but take part only when row 4 names them.
    HydrogenOxygen({"System", "Gas", "Notes", "Solid", "Empty"});
    Phase("Solid", "(s)", {}, {"C"}, {"1"});
    // "+C": a counter raised for the run goes back when the run fails.
    Put("System", "A6", "Count +C");
    Put("System", "B6", "3");
    c.change(*this);
    office_->ClearLog();
    AplMsg().Clear();
    calc_.CalcSuccess = true;  // an earlier run's success must not survive
    bool chained = false;
    run_.ChainNext = [&](EqlWorkbookRun&) { chained = true; };

    EXPECT_EQ(run_.RunEqlCalculation(), -1);
    EXPECT_FALSE(calc_.CalcSuccess);
    EXPECT_FALSE(chained);
    EXPECT_EQ(Logged(c.id), Strings{c.text});
    EXPECT_TRUE(Logged("I:1593").empty());
    // The injected failure is removed first, so that the checks below and MarkRunEnd meet an
    // office that answers again.
    office_->FailWhen = nullptr;
    // Row 6, column 2 gives 62, the counter cell B6. Raising it and putting it back are the writes
    // a failed run may make; a run that stops before touching it passes with none.
    for (const auto& [sheet, row, col] : Written()) EXPECT_EQ(row * 10 + col, 62) << sheet;
    EXPECT_EQ(At("System", "B6"), "3");
    EXPECT_EQ(At("System", "C2"), "");
    EXPECT_EQ(At("Gas", "C2"), "");

    ASSERT_TRUE(run_.MarkRunEnd());
    EXPECT_EQ(At("System", "B1"), "error");
  }
}

TEST_F(EqlWorkbookRunTest, AFailedResultWriteIsAFailedRunWithTheCounterLeftRaised) {
  HydrogenOxygen();
  Put("System", "A6", "Count +C");
  Put("System", "B6", "3");
  // The write to C3 of the gas sheet fails, which is the second amount. C2 is already filled by
  // then, and nothing takes it back.
  office_->FailWhen = [](const FakeAccess& a) {
    return a.Op == "SetCell" && a.Sheet == 2 && a.Row == 3 && a.Col == 3;
  };
  bool recorded = false, chained = false;
  run_.WriteRecorder = [&](EqlWorkbookRun&) { recorded = true; };
  run_.ChainNext = [&](EqlWorkbookRun&) { chained = true; };

  EXPECT_EQ(run_.RunEqlCalculation(), -1);
  EXPECT_FALSE(calc_.CalcSuccess);
  EXPECT_FALSE(recorded);
  EXPECT_FALSE(chained);
  EXPECT_EQ(At("System", "B6"), "4");  // the calculation took place
  EXPECT_EQ(At("System", "C2"), "3000");
  EXPECT_EQ(At("Gas", "C2"), FloatToText8(kernel_.Moles(1)));  // written before the failure
  office_->FailWhen = nullptr;
  ASSERT_TRUE(run_.MarkRunEnd());
  EXPECT_EQ(At("System", "B1"), "error");
}

TEST_F(EqlWorkbookRunTest, BreakBeforeTheCalculation) {
  HydrogenOxygen();
  Put("System", "A6", "Count +C");
  Put("System", "B6", "3");
  // The break comes from inside a status message, while the inputs are being read. The kernel must
  // then still hold no substances, and the counter raised for the run must be back at 3.
  calc_.StatusHook = [this](const std::string& text, int) {
    if (text == "Reading gas, please wait") calc_.BreakByUser = true;
  };
  EXPECT_EQ(run_.RunEqlCalculation(), -1);
  EXPECT_FALSE(calc_.CalcSuccess);
  EXPECT_EQ(kernel_.SubstanceCount(), 0);
  EXPECT_EQ(At("System", "B6"), "3");
  EXPECT_EQ(At("System", "C2"), "");
}

// ---- the counter row ----

TEST_F(EqlWorkbookRunTest, PlusCountRaisesTheCounterBeforeTheInputsAreRead) {
  struct Case {
    std::string found, raised;
  };
  // The counter goes up by one from 3 to 4, while a negative or blank cell counts as 0 and becomes
  // 1.
  for (const Case& c : {Case{"3", "4"}, Case{"-5", "1"}, Case{"", "1"}}) {
    SCOPED_TRACE("B6 '" + c.found + "'");
    *office_ = FakeOffice();
    office_->Running = true;
    HydrogenOxygen();
    Put("System", "A6", "Count +C");
    Put("System", "B6", c.found);
    // Temperature and an amount follow the counter.
    Put("System", "B2", "=2000+1000*B6/" + c.raised);
    // With 3 found and 4 raised, this gives 4/4 = 1 mol and the temperature 2000 + 1000 = 3000.
    // Read before the raise they would be 0.75 mol and 2750, so a wrong order shows in both
    // values.
    Put("Gas", "B3", "=System!B6/" + c.raised);
    office_->ClearLog();

    ASSERT_EQ(run_.RunEqlCalculation(), 0) << calc_.BreakReason;
    EXPECT_EQ(run_.Counter, std::stoi(c.raised));
    EXPECT_EQ(At("System", "B6"), c.raised);
    EXPECT_DOUBLE_EQ(static_cast<double>(calc_.Tsys), 3000);
    EXPECT_EQ(At("System", "C2"), "3000");
    EXPECT_DOUBLE_EQ(static_cast<double>(kernel_.InputMoles(2)), 1);
    // The very first write of the run must be the counter, ahead of every result.
    EXPECT_EQ(office_->Accesses("SetCell").front().Row, kCountRow);
  }

  // A failed calculation puts back what it found, also a counter below 0.
  *office_ = FakeOffice();
  office_->Running = true;
  HydrogenOxygen();
  Put("System", "A6", "Count +C");
  Put("System", "B6", "-5");
  Put("Gas", "A4", "Xyz");
  EXPECT_EQ(run_.RunEqlCalculation(), -1);
  EXPECT_EQ(At("System", "B6"), "-5");
}

TEST_F(EqlWorkbookRunTest, TheNormalCountLeavesTheCounterToTheChaining) {
  HydrogenOxygen();
  Put("System", "B6", "3");
  Put("System", "C6", "5");
  office_->ClearLog();
  ASSERT_EQ(run_.RunEqlCalculation(), 0);
  EXPECT_FALSE(run_.PlusCount);
  EXPECT_EQ(At("System", "B6"), "3");
  // Sheet name and row are joined into one key, so any write to row 6 of the condition sheet fails
  // here, whatever its column.
  for (const auto& [sheet, row, col] : Written()) EXPECT_NE(sheet + std::to_string(row), "System6");
}

// ---- after the results ----

TEST_F(EqlWorkbookRunTest, RecorderThenChainingDecideWhatFollows) {
  HydrogenOxygen();
  Put("System", "B11", "Rec");
  run_.SwitchPositions[psStayOpen] = 1;
  run_.PresentationRow = kPresentationRow;
  run_.NextParameters = "-x:* -c:System";
  History().ReopenMenu = [](const Strings&) {};
  Strings order;
  run_.WriteRecorder = [&](EqlWorkbookRun& run) {
    order.push_back("record " + std::to_string(run.RecorderRow));
    EXPECT_EQ(At("System", "C2"), "3000");  // after the results
  };
  run_.ChainNext = [&](EqlWorkbookRun& run) {
    order.push_back("chain");
    run.NextParameters = "-x:/w/Other.xls -c:Next ";
  };
  run_.RefreshVisualisation = [&] { order.push_back("visual"); };

  // The return value is 1 because the chaining left parameters for a following run; with nothing
  // chained a successful run returns 0.
  EXPECT_EQ(run_.RunEqlCalculation(), 1);
  EXPECT_EQ(order, (Strings{"record 11", "visual", "chain"}));
  EXPECT_EQ(run_.NextParameters, "-x:/w/Other.xls -c:Next ");
  EXPECT_TRUE(History().Paths.empty());  // a string with "*" is no workbook to reopen
}

TEST_F(EqlWorkbookRunTest, AnEmptyPhaseReceivesNothingOfAnEarlierRun) {
  Open({"System", "Water", "Other", "Gas", "Dry"});
  Conditions("T [K]", "350", "1", {"Water"});
  Phase("Water", "(l)", {}, {"H2O"}, {"1"});
  PutDown("Other", "A1", {"eql", "T [K]", "P [bar]", "Phases"});
  PutAcross("Other", "B2", {"3000"});
  PutAcross("Other", "B3", {"1"});
  PutAcross("Other", "B4", {"Gas", "Dry"});
  Phase("Gas", "(g)", {}, {"H2", "O2", "H2O"}, {"2", "1"});
  // Without substances the end mark stands directly in A2, the row where the first substance's
  // results would otherwise go.
  Phase("Dry", "(l)", {}, {}, {});
  ASSERT_EQ(run_.RunEqlCalculation(), 0) << calc_.BreakReason;
  // This makes sure that slot 3 really held results of water, without which the second run could
  // not show any leftovers.
  ASSERT_EQ(At("Water", "C2"), FloatToText8(kernel_.Moles(1)));

  // The next sheet places an empty liquid in the same slot.
  run_.ConditionSheetIndex = SheetIndex("Other");
  ASSERT_EQ(run_.RunEqlCalculation(), 0) << calc_.BreakReason;
  EXPECT_EQ(run_.PhaseSheetIndex[3], SheetIndex("Dry"));
  // The second run counts the three gas substances alone; water from the first run must be gone
  // from the kernel. A leftover row would show up in C2, E2 or H2 beside the end mark of "Dry".
  EXPECT_EQ(kernel_.SubstanceCount(), 3);
  EXPECT_EQ(At("Dry", "A2"), "EOT");
  EXPECT_EQ(At("Dry", "C2"), "");
  EXPECT_EQ(At("Dry", "E2"), "");
  EXPECT_EQ(At("Dry", "H2"), "");
}

// ---- reading the process ----

TEST_F(EqlWorkbookRunTest, ReadProcessTakesTheOptionsOfWindowRunsOnly) {
  HydrogenOxygen();
  // The list runs down from B5: the precision is in B7, the iteration limit in B8 with the
  // approach factor beside it in C8, the presentation sheet in B9 and the recorder in B11.
  PutDown("System", "B5", {"g", "3", "0.001", "5000", "Vis", "", "Rec"});
  Put("System", "C8", "0.9");
  Put("System", "A3", "Volume [m3]");
  kernel_.Options.HighEntropy = true;

  // The flag holds for one reading: ReadProcess clears it, so it must be set again before each
  // reading that is to take the options.
  run_.ReadExtended = true;
  ASSERT_TRUE(run_.ReadProcess());
  EXPECT_FALSE(run_.ReadExtended);
  EXPECT_EQ(kernel_.Options.Precision, 0.001);
  EXPECT_EQ(kernel_.Options.IterLimit, 5000);
  EXPECT_EQ(kernel_.Options.ApprFactor, 0.9);
  // "g" in B5 switches HighEntropy off and "S" switches it on. Unlike precision and limits, this
  // choice is also taken by an unattended run, as the second reading shows.
  EXPECT_FALSE(kernel_.Options.HighEntropy);
  EXPECT_EQ(run_.PresentationSheet, "Vis");
  EXPECT_EQ(run_.PresentationRow, kPresentationRow);
  EXPECT_EQ(run_.RecorderRow, kRecorderRow);
  EXPECT_EQ(calc_.PVMode, cmVolumeOfGas1);
  EXPECT_EQ(calc_.LabelPV, "V [m³]");
  EXPECT_EQ(calc_.LabelT, "T[ K ]");
  EXPECT_EQ(calc_.EditTsys, "3000");
  EXPECT_EQ(calc_.Slots[1].Grid.RowCount(), 7);
  // Column 0 holds the names, and row 5 is the fifth substance below the header row. Six
  // substances and the header make the seven rows.
  EXPECT_EQ(calc_.Slots[1].Grid.Cell(0, 5), "H (g)");

  // An unattended run keeps the options; values out of range never reach them.
  PutDown("System", "B5", {"S", "3", "0.5", "-1", "Other", "", ""});
  ASSERT_TRUE(run_.ReadProcess());
  EXPECT_EQ(kernel_.Options.Precision, 0.001);
  EXPECT_TRUE(kernel_.Options.HighEntropy);
  EXPECT_EQ(run_.PresentationSheet, "Vis");
  EXPECT_EQ(run_.RecorderRow, 0);
  // Now the options are read, but a precision of 2, a factor of 1 and the limit of -1 still in B8
  // are all out of range, so each keeps its value from the first reading.
  run_.ReadExtended = true;
  Put("System", "B7", "2");
  Put("System", "C8", "1");
  ASSERT_TRUE(run_.ReadProcess());
  EXPECT_EQ(kernel_.Options.Precision, 0.001);
  EXPECT_EQ(kernel_.Options.ApprFactor, 0.9);
  EXPECT_EQ(kernel_.Options.IterLimit, 5000);
  EXPECT_TRUE(office_->Accesses("SetCell").empty());
}

}  // namespace
}  // namespace kelmor
