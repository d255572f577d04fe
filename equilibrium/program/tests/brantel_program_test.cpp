/*
 * Drives the whole Brantel program through its widgets and checks what a user would see: which
 * phase windows open, close or shrink, what is saved, and what a start reads back. One test builds
 * the program itself; the others work through the fixture's main_ and program_ and call Start
 * again where a restart matters. The message log, the fluid model and the user settings file are
 * shared beyond a single window, so tests reset them before checking what a start does. Saving and
 * loading are checked as a pair: change widgets, save, start, read the new widgets.
 */
#include "equilibrium/program/brantel_program.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/data/behaviour_of_system.h"
#include "common/ui/grid_view.h"
#include "equilibrium/program/tests/brantel_fixture.h"

namespace kelmor {
namespace {

TEST(BrantelProgram, StartsWithTitleMainWindowAndMessageWindow) {
  // Qt needs its application object before the first widget is made. The home is declared ahead of
  // the program, so it is also destroyed after it.
  TestApplication();
  IsolatedHome home;
  AplMsg().Clear();
  BrantelProgram program;
  ExpectProgramDataLoaded("Brantel", home, true);
  // The program's set-up names its message window.
  ExpectProgramStarted("Kelmor Equilibrium", program.EqlMainWnd.get(), "Equilibrium",
                       program.Shared->AplMsgWnd.get(), "Equilibrium - Messages");
}

TEST_F(BrantelTest, StartOpensGasLiquidAndSolidOneAndBindsTheSharedWindows) {
  EXPECT_EQ(OpenSlots(), (std::vector<int>{1, 3, 6}));
  // The three phase windows and the chart.
  EXPECT_EQ(main_->MdiArea->subWindowList().size(), 4);
  // The captions count within a kind, the slots run through all kinds: slot 3 is the first liquid
  // and slot 6 the first solid.
  EXPECT_EQ(Phase(1)->windowTitle(), "Gas.1");
  EXPECT_EQ(Phase(3)->windowTitle(), "Liq.1");
  EXPECT_EQ(Phase(6)->windowTitle(), "Sol.1");
  EXPECT_EQ(Phase(3)->SGPhase->objectName(), "Liquid1");
  EXPECT_EQ(Phase(6)->Grid().Cell(pcActivity, 0), "a");
  EXPECT_EQ(main_->Slots.CurrentSlot, 6);
  // Indexed by slot number, so entry 0 belongs to no phase window; the ones stand at 1, 3 and 6.
  const std::array<unsigned char, 9> exists = {0, 1, 0, 1, 0, 0, 1, 0, 0};
  EXPECT_EQ(main_->PhaseWindowExists, exists);
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot)
    EXPECT_EQ(main_->MnuWindowSlots[static_cast<size_t>(slot)]->isVisible(),
              exists[static_cast<size_t>(slot)] == 1)
        << slot;
  EXPECT_EQ(main_->MnuWindowSlots[3]->text(), "Liq.1");
  // Item 0 is the constant pressure; each open gas window adds a constant volume item, so opening
  // Gas.2 later gives item 2.
  EXPECT_EQ(main_->CbxPV->count(), 2);
  EXPECT_EQ(main_->CbxPV->itemText(1), "V Const.(Gas.1)");

  // The element buttons show the element table; the record table offers its two
  // program commands.
  EXPECT_FALSE(program_->ElementsDlg->ElementButtons[1]->text().isEmpty());
  EXPECT_TRUE(program_->TablOprtWnd->BtnFieldDef->isVisible());
  EXPECT_TRUE(program_->TablOprtWnd->BtnSearch->isVisible());
  EXPECT_TRUE(program_->TablOprtWnd->OnTableChanged);

  // The calculation, documents, records, chart, variation, element balance and export
  // are bound at start; a command without its entry stays disabled.
  EXPECT_TRUE(main_->BtnCalc->isEnabled());
  const std::pair<const char*, bool> commands[] = {
      {"MnuOpen", true},     {"MnuSave", true},        {"MnuSaveAs", true},
      {"MnuCalcVar", true},  {"MnuRecordVar", true},   {"MnuGrfVar", true},
      {"MnuGraphic", true},  {"MnuWndGraphic", true},  {"MnuToExcel", true},
      {"MnuElBalance", true}};
  for (const auto& [name, enabled] : commands) {
    // The lookup goes by object name and yields null for an unknown one, hence the ASSERT before
    // the pointer is used.
    QAction* item = main_->findChild<QAction*>(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->isEnabled(), enabled) << name;
  }
  QAction* balance = main_->findChild<QAction*>("MnuElBalance");
  // The enabled state follows from whether the entry is bound, and is worked out again by
  // RefreshEntryPoints.
  main_->Entries.ElementBalance = nullptr;
  main_->RefreshEntryPoints();
  EXPECT_FALSE(balance->isEnabled());
}

TEST_F(BrantelTest, NewPhaseOpensTheNextFreeSlotUntilTheKindIsFull) {
  struct Step {
    PhaseKind kind;
    int opened;  // 0: nothing opens
  };
  // From slots 1, 3 and 6 open, gas can only add 2, liquid 4 and 5, solid 7 and 8. The extra gas
  // and liquid steps ask for a window when their kind is already full.
  const Step steps[] = {{PhaseKind::Gas, 2},    {PhaseKind::Gas, 0},    {PhaseKind::Liquid, 4},
                        {PhaseKind::Liquid, 5}, {PhaseKind::Liquid, 0}, {PhaseKind::Solid, 7},
                        {PhaseKind::Solid, 8}};
  for (const Step& step : steps) {
    const std::vector<int> before = OpenSlots();
    main_->MnuNewPhaseClick(step.kind);
    // Expected slots come from the state just before the click, so a step with 0 checks that the
    // list stays the same.
    std::vector<int> expected = before;
    if (step.opened) {
      expected.push_back(step.opened);
      // OpenSlots lists the slots in ascending order, while the new one is appended: 1, 2, 3, 6
      // plus 4 must become 1, 2, 3, 4, 6.
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(main_->Slots.CurrentSlot, step.opened);
      EXPECT_EQ(Phase(step.opened)->windowTitle().toStdString(), SlotInfo(step.opened).Caption);
    }
    EXPECT_EQ(OpenSlots(), expected);
  }
  for (QAction* item : main_->MnuNewPhase) EXPECT_FALSE(item->isEnabled());
  EXPECT_EQ(main_->CbxPV->itemText(2), "V Const.(Gas.2)");

  // An empty window closes its slot; New Phase fills that gap again.
  Phase(4)->close();
  SettleDeletes();
  EXPECT_EQ(Phase(4), nullptr);
  // A row count of -1 marks a slot without a window; 0, checked after reopening, is an open window
  // without counted rows.
  EXPECT_EQ(main_->Slots.SlotRowCount[4], -1);
  EXPECT_FALSE(main_->MnuWindowSlots[4]->isVisible());
  EXPECT_TRUE(main_->MnuNewPhase[1]->isEnabled());
  main_->MnuNewPhaseClick(PhaseKind::Liquid);
  ASSERT_NE(Phase(4), nullptr);
  EXPECT_EQ(main_->Slots.SlotRowCount[4], 0);
}

TEST_F(BrantelTest, AWindowWithSubstancesIsOnlyMinimized) {
  // The first row was emptied by hand, a substance stands below it.
  TPhaseWnd* gas = Phase(1);
  // Row 0 is the heading, so this leaves rows 1 and 2. Row 1 stays blank: a check of the first row
  // alone would take the window for empty and lose row 2.
  gas->Grid().SetRowCount(3);
  gas->Grid().SetCell(pcSubstance, 2, "CO2 (g)");
  gas->Grid().SetCell(pcIn, 2, "3");
  gas->close();
  SettleDeletes();
  // The same pointer shows that the window was kept, not closed and made again.
  ASSERT_EQ(Phase(1), gas);
  EXPECT_TRUE(gas->isMinimized());
  EXPECT_EQ(gas->Grid().Cell(pcIn, 2), "3");

  // A "0" as the name counts as no substance, so this window really closes.
  Phase(3)->Grid().SetCell(pcSubstance, 1, "0");
  Phase(3)->close();
  SettleDeletes();
  EXPECT_EQ(Phase(3), nullptr);
  EXPECT_EQ(OpenSlots(), (std::vector<int>{1, 6}));
}

TEST_F(BrantelTest, SaveNowWritesWhatTheNextStartReads) {
  // A file of an older run with sections and keys this program does not write.
  {
    // Binary mode keeps the line ends exactly as written here, on any platform.
    std::ofstream(AplStgs().UserFile, std::ios::binary)
        << "[MainWnd]\r\n  Custom=7\r\n[Graphic]\r\n  Style=1\r\n[Gas1]\r\n  CW01=91\r\n";
  }
  main_->EditTsys->setText("800");
  // Switching the unit leaves the typed number alone: 800 is saved as 800 and now means kelvin.
  main_->MnuTempK->trigger();
  main_->EditPVsys->setText("2.5");
  main_->MnuSaveByExit->trigger();
  // setChecked changes the mark without emitting triggered, whereas trigger acts like a click on
  // the command.
  main_->MnuFixCol->setChecked(true);
  main_->MnuShowCaption->setChecked(true);
  main_->MnuToolBars->trigger();  // off: the window may be narrower than the tool bar
  AplMsg().Filter = mlDetail;
  TDynOprt().SetFluidModel(fmIdealGas);
  // A maximized window would not take the size set next, and the saved width is checked against
  // 700.
  main_->setWindowState(Qt::WindowNoState);
  main_->setGeometry(120, 90, 700, 480);
  ASSERT_TRUE(main_->MnuSaveNowClick());

  const std::string text = UserFileText();
  EXPECT_TRUE(
      text.starts_with("[Information]\r\n  Created by Kelmor Equilibrium:\r\n  Brantel\r\n"))
      << text;
  // One search text for the whole run of keys also fixes their order and that nothing stands
  // between them.
  EXPECT_NE(text.find("  T=800\r\n  P=2.5\r\n  Temp=T[ K ]\r\n  SaveByExit=1\r\n  MsgFilter=6\r\n"
                      "  FluidModel=0\r\n  FixCol=1\r\n  ToolBars=0\r\n  ShowCaption=1\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  Custom=7\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Graphic]\r\n  Style=1\r\n"), std::string::npos) << text;
  // The old column width stays in its section and the new keys follow it.
  EXPECT_NE(text.find("[Gas1]\r\n  CW01=91\r\n  FontName="), std::string::npos) << text;
  // Section names join the kind with the slot number, so the window captioned Liq.1 is stored
  // under Liquid3.
  EXPECT_NE(text.find("[Liquid3]\r\n  FontName="), std::string::npos) << text;
  EXPECT_NE(text.find("[Solid6]\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Color="), std::string::npos) << text;
  EXPECT_NE(text.find("  Width=700\r\n"), std::string::npos) << text;

  // Both settings live outside the program object. Without this reset the checks after Start would
  // pass on leftover values even if nothing was read from the file.
  AplMsg().Filter = mlInformation;
  TDynOprt().SetFluidModel(kDefaultFluidModel);
  Start();
  EXPECT_EQ(FluidModel, fmIdealGas);
  // The fluid model is global and would otherwise carry over into later tests.
  TDynOprt().SetFluidModel(kDefaultFluidModel);
  EXPECT_EQ(main_->EditTsys->text(), "800");
  EXPECT_EQ(main_->LabelT->text(), "T[ K ]");
  EXPECT_TRUE(main_->MnuTempK->isChecked());
  EXPECT_FALSE(main_->MnuTempC->isChecked());
  // The status panel shows the other unit: 800 K - 273.15 = 526.85 °C.
  EXPECT_EQ(main_->StatusPanels[0]->text(), "T[C]526.85");
  EXPECT_EQ(main_->EditPVsys->text(), "2.5");
  EXPECT_TRUE(main_->MnuSaveByExit->isChecked());
  EXPECT_EQ(AplMsg().Filter, mlDetail);
  EXPECT_TRUE(main_->MnuShowCaption->isChecked());
  EXPECT_FALSE(main_->MnuToolBars->isChecked());
  // isVisibleTo asks whether the bar would show along with its window, so the answer does not
  // depend on the window being on screen.
  EXPECT_FALSE(main_->ToolBar->isVisibleTo(main_));
  EXPECT_FALSE(Phase(1)->ToolBar1->isVisibleTo(Phase(1)));
  // "Fix Substance Column" is checked, the windows stay as they are until it is used.
  EXPECT_TRUE(main_->MnuFixCol->isChecked());
  EXPECT_EQ(Phase(1)->SGPhase->Options().FixedCols, 0);
  // The 91 is the CW01 of the hand-written file, which the save left in place.
  EXPECT_EQ(Phase(1)->Grid().ColWidth(1), 91);
  EXPECT_EQ(main_->width(), 700);
  EXPECT_EQ(main_->height(), 480);
  // The file written before went to its backup name at the second save.
  ASSERT_TRUE(main_->MnuSaveNowClick());
  EXPECT_TRUE(std::filesystem::exists(home_.Path() + "/Documents/.Kelmor/Brantel.~usr"));
}

TEST_F(BrantelTest, AFontChosenForTheGridsComesBack) {
  QFont font = Phase(1)->GridFont();
  // Relative to the present size, so that the chosen font cannot equal the default by chance.
  font.setPointSize(font.pointSize() + 5);
  font.setBold(true);
  chosen_font_ = font;
  main_->MnuFontClick();
  // The font was taken from slot 1 but must reach the other grids as well.
  EXPECT_EQ(Phase(6)->GridFont().pointSize(), font.pointSize());
  ASSERT_TRUE(main_->MnuSaveNowClick());

  Start();
  for (int slot : {1, 3, 6}) {
    EXPECT_EQ(Phase(slot)->GridFont().pointSize(), font.pointSize()) << slot;
    EXPECT_TRUE(Phase(slot)->GridFont().bold()) << slot;
  }
  // A window opened after the start gets the saved font too, not just those opened by it.
  main_->MnuNewPhaseClick(PhaseKind::Gas);
  EXPECT_EQ(Phase(2)->GridFont().pointSize(), font.pointSize());
}

TEST_F(BrantelTest, AFailedSaveByExitIsNotPassedOver) {
  // Turns saving at exit on, so that the close below has to try the save.
  main_->MnuSaveByExit->trigger();
  // A folder in place of the user settings file can be neither read nor replaced.
  std::filesystem::remove(AplStgs().UserFile);
  std::filesystem::create_directory(AplStgs().UserFile);
  EXPECT_FALSE(main_->MnuSaveNowClick());
  EXPECT_TRUE(AplMsg().Contains(AplStgs().UserFile + " can not be saved !"));

  // Answering no makes the window refuse the close event, and close then returns false.
  dialogs_.Answers = {false};
  EXPECT_FALSE(main_->close());
  ASSERT_EQ(dialogs_.Questions.size(), 1u);
  EXPECT_EQ(dialogs_.Questions[0],
            "Equilibrium: " + AplStgs().UserFile + " can not be saved ! Exit anyway ?");
  EXPECT_TRUE(main_->isVisible());
  dialogs_.Answers = {true};
  EXPECT_TRUE(main_->close());
}

// Every reader at start-up looks at the user settings file; the user hears of a folder in
// its place once.
TEST_F(BrantelTest, AFolderAsTheUserSettingsFileIsReportedOnceAtAStart) {
  const std::string user_file = AplStgs().UserFile;
  std::filesystem::remove(user_file);
  std::filesystem::create_directory(user_file);
  // Drops what the fixture's own start logged, so that the count covers one start.
  AplMsg().Clear();
  Start();
  const auto& entries = AplMsg().Entries();
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                          [&](const MessageEntry& e) {
                            return e.Event.starts_with(user_file + " can not be opened !");
                          }),
            1);
}

TEST_F(BrantelTest, ADocumentNamedOnTheCommandLineIsOpened) {
  const std::string document = home_.Path() + "/Test System.eql";
  std::ofstream(document) << "[System]\r\n";
  std::vector<std::string> opened;
  // Replaces the real opening and records each path instead. The vector is captured by reference
  // and has to outlive the calls below.
  main_->Entries.OpenSystemFile = [&opened](const std::string& path) {
    opened.push_back(path);
    return 1;
  };
  const QString folder = QString::fromStdString(home_.Path());
  // Two names are given and just the first is opened.
  main_->OpenStartDocument({QString::fromStdString(document), folder + "/other.eql"});
  main_->OpenStartDocument({folder + "/missing.eql"});
  // The extension fits but it is a directory, so it must be reported and not handed to the entry.
  std::filesystem::create_directory(home_.Path() + "/folder.eql");
  main_->OpenStartDocument({folder + "/folder.eql"});
  main_->OpenStartDocument({folder + "/notes.txt"});
  main_->OpenStartDocument({});
  EXPECT_EQ(opened, std::vector<std::string>{document});
  // The folder is named, as every program names it.
  EXPECT_TRUE(AplMsg().Contains(home_.Path() +
                                "/folder.eql can not be opened ! It is no file but a folder, "
                                "a device or a pipe."));
}

}  // namespace
}  // namespace kelmor
