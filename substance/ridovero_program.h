// The windows of Ridovero, each created once in start-up order and kept until the
// program ends.
#pragma once

#include "substance/substance_program.h"

namespace kelmor {

class RidoveroProgram : public SubstanceProgram {
 public:
  // Sets the application title, creates the windows, loads the system settings, the
  // database and its references, links the shared windows and shows the frame.
  RidoveroProgram();
};

}  // namespace kelmor
