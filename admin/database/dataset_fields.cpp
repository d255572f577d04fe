/*
 * Describes the fields of a dataset to the user and reads a grid column into a typed record.
 * Headers, hints, notes and record all go by the same field index, so a change in field order has
 * to reach each of them.
 */
#include "admin/database/dataset_fields.h"
#include "common/data/physical_constants.h"

#include "common/data/text_tools.h"

namespace kelmor {

// The position of a text is its field index, and the array is built once and handed out by
// reference. OpenDatabase and AddDatabase accept a file by the Substance and Phase texts, so
// changing either would make files with the present header be refused.
const std::array<std::string, kDatasetFieldCount>& DatasetHeaders() {
  static const std::array<std::string, kDatasetFieldCount> headers = {
      "n",          "Substance",
      "Phase",      "T[K]>",
      "T[K]<",      "To [K]",
      "Ho [J/mol]", "So [J/mol K]",
      "a",          "b",
      "c",          "d",
      "e",          "f",
      "Tc [K]",     "Pc [bar]",
      "w",          "Mol-Definition",
      "Descr.",     "Ref.",
      "Time",       "Comment"};
  return headers;
}

bool IsEmpiricalRef(std::string_view ref) {
  return ref.find("<hgt>") != std::string_view::npos;
}

std::string DatasetFieldHint(int row, bool empirical_mode, std::string_view reference_texts) {
  // Tested before the switch, because in empirical mode the six coefficients belong to the
  // equations for H and G and their Cp hints would mislead.
  if (empirical_mode && row >= dfCpA && row <= dfCpF)
    return "H=a + b T + c T\u00B2;  G=d + e T + f T\u00B2 , empirical equations";
  switch (row) {
    case dfSubstance:
      return "Formula of the substance ";
    case dfPhase:
      return "Phase of the substance: (g), (l) or (s) ";
    case dfTMin:
      return "Data are valid from T [K]";
    case dfTMax:
      return "Data are valid to T [K]";
    case dfTRef:
      return "Reference temperature Tr[K]";
    case dfHRef:
      return "Reference enthalpy Hr[J/mol]";
    case dfSRef:
      return "Reference entropy Sr[J/mol K]";
    case dfCpA:
      return "Cp constante a [J/mol K]  (in Shomate Equation A) ";
    case dfCpB:
      return "Cp constante b [J/mol K\u00B2] (in Shomate Equation B) ";
    case dfCpC:
      return "Cp constante c [J K\u00B2/mol] (in Shomate Equation E) ";
    case dfCpD:
      return "Cp constante d [J /mol K\u00B3](in Shomate Equation C) ";
    case dfCpE:
      return "Cp constante e (in Shomate Equation is zero) ";
    case dfCpF:
      return "Cp constante f (in Shomate Equation D) ";
    case dfTc:
      return "Critical temperature Tc[K]";
    case dfPc:
      return "Critical pressure Pc[bar]";
    case dfOmega:
      return "Acentric factor w";
    case dfMolDef:
      return "Elementary mol definition";
    case dfDescr:
      return "Description, subtance name";
    case dfRef:
      return "Reference  " + std::string(reference_texts);
    case dfTime:
      return "Time of the creation of the dataset";
    case dfComment:
      return "Comment";
    default:
      return {};
  }
}

// The three range and reference temperatures get a note for any non-empty text, even 0, while Tc
// gets one only above 0, so an unset critical temperature shows none. With an offset of 273.15, a
// value of 373.15 reads as 100 [C].
std::string DatasetFieldNote(int row, std::string_view value) {
  const bool temperature = row == dfTMin || row == dfTMax || row == dfTRef;
  if (temperature && !value.empty())
    return FloatToText8(TextToFloat(value) - kCelsiusOffset) + " [C]";
  if (row == dfTc) {
    const double tc = TextToFloat(value);
    if (tc > 0) return FloatToText8(tc - kCelsiusOffset) + " [C]";
  }
  return {};
}

// Fields are read down column col, the layout of the dataset grid and not of the table. Texts are
// taken untrimmed, and the number, time and comment fields are left out.
DatasetRecord DatasetRecordOfGrid(const StringGrid& grid, int col) {
  DatasetRecord record;
  TDS& d = record.Dataset;
  auto number = [&](TDatasetField field) { return TextToFloat(grid.Cell(col, field)); };
  d.Formula = grid.Cell(col, dfSubstance);
  d.Phase = grid.Cell(col, dfPhase);
  d.TMin = number(dfTMin);
  d.TMax = number(dfTMax);
  d.TRef = number(dfTRef);
  d.HRef = number(dfHRef);
  d.SRef = number(dfSRef);
  d.CpA = number(dfCpA);
  d.CpB = number(dfCpB);
  d.CpC = number(dfCpC);
  d.CpD = number(dfCpD);
  d.CpE = number(dfCpE);
  d.CpF = number(dfCpF);
  d.Tc = number(dfTc);
  d.Pc = number(dfPc);
  // The result of the parse is kept, so that an acentric factor of 0 can be told from a cell
  // without a number; ChartDatasetOfGrid needs this for liquids.
  record.OmegaGiven = TryTextToFloat(grid.Cell(col, dfOmega), d.Omega);
  d.MolDef = grid.Cell(col, dfMolDef);
  d.Descr = grid.Cell(col, dfDescr);
  d.Ref = grid.Cell(col, dfRef);
  return record;
}

}  // namespace kelmor
