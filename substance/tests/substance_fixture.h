// A started Vindral or Ridovero in a private home, and the steps the tests take on its
// element and substance dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <initializer_list>
#include <memory>

#include "common/data/element_selection.h"
#include "common/data/message_log.h"
#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"
#include "substance/ridovero_program.h"
#include "substance/vindral_program.h"

namespace kelmor {

inline QStringList ListCaptions(const QTreeWidget* list) {
  QStringList captions;
  for (int i = 0; i < list->topLevelItemCount(); ++i) captions << list->topLevelItem(i)->text(0);
  return captions;
}

inline QStringList ComboItems(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// H, O and the species of Kelmor.tdb made of them alone, in database order.
inline const QStringList kHydrogenOxygenSpecies = {"H (g)",   "H2 (g)",  "O (g)",   "O2 (g)",
                                                   "O3 (g)",  "OH (g)",  "HO2 (g)", "H2O (g)",
                                                   "H2O (l)", "H2O (s)", "H2O2 (g)"};

template <typename Program>
class SubstanceProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    AplMsg().Clear();
    saved_filter_ = AplMsg().Filter;
    // The selection is the process's own; each program starts without one.
    ElementsSelection().ForgetSelection();
    program_ = std::make_unique<Program>();
  }
  void TearDown() override {
    program_.reset();
    ElementsSelection().ForgetSelection();
    AplMsg().Clear();
    AplMsg().Filter = saved_filter_;
  }

  TSubstSelDlg& Dialog() const { return *program_->SubstSelDlg; }
  TElementsDlg& Elements() const { return *program_->ElementsDlg; }

  // Toggles the elements of these indices and presses the element dialog's "Accept".
  void AcceptElements(std::initializer_list<int> toggled) const {
    for (int index : toggled) Elements().ElementButtons[static_cast<size_t>(index)]->click();
    Elements().BtnAccept->click();
  }
  void Select(const QString& caption) const {
    const QList<QTreeWidgetItem*> found = Dialog().LVSubst->findItems(caption, Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1) << caption.toStdString();
    Dialog().LVSubst->setCurrentItem(found.first());
  }
  bool Listed(int id, const std::string& text) const {
    for (const MessageEntry& entry : AplMsg().Entries())
      if (entry.Id == "E:" + std::to_string(id) && entry.Event == text) return true;
    return false;
  }

  IsolatedHome home_;  // before the program, which writes into it
  std::unique_ptr<Program> program_;
  int saved_filter_ = mlInformation;
};

}  // namespace kelmor
