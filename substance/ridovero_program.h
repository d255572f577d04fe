// The windows of Ridovero, each created once in start-up order and kept until the
// program ends.
#pragma once

#include <QStringList>
#include <memory>

#include "substance/react_wnd.h"
#include "substance/substance_program.h"

namespace kelmor {

class RidoveroProgram : public SubstanceProgram {
 public:
  // Sets the application title, creates the windows, loads the system settings, the
  // database and its references, links the shared windows, runs the reaction window's
  // set-up with the command line (Arguments without the program's own name) and shows the
  // frame.
  explicit RidoveroProgram(const QStringList& arguments = {});
  ~RidoveroProgram();

  // The calculator window, destroyed before the frame that holds it.
  std::unique_ptr<TReactWnd> ReactWnd;
  QPointer<QMdiSubWindow> ReactSubWindow;
};

}  // namespace kelmor
