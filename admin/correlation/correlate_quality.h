// The least-squares fit of the program's system LiGlSys() as the correlation and the
// reaction window run it: solved, then rated by the correlation coefficient R of the
// observations against the fitted values (1 for a perfect fit).
#pragma once

namespace kelmor {

// Rows and Coefficients as filled into LiGlSys(). True with Quality (R) when solved and
// rated; false with LiGlSys().StatusText telling why (Quality 0). One row and one
// coefficient are solved directly ("Trivial Equation System ; E187" for a zero design).
bool CorrelateWithQuality(int rows, int coefficients, double& quality);

}  // namespace kelmor
