// The one QApplication of a GUI test program, made on first use and never destroyed,
// so widgets of any test outlive nothing they need. An office a test reaches runs headless.
#pragma once

#include <QApplication>

#include "common/sheet/office_use.h"

namespace kelmor {

inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "kelmor_gui_test";
  static char* argv[] = {name, nullptr};
  static QApplication* application = [] {
    SetOfficeUse(OfficeUse::Unattended);
    return new QApplication(argc, argv);
  }();
  return *application;
}

}  // namespace kelmor
