/*
 * Checks the chart window itself: curve check boxes, axis boxes, zoom and mouse read-out, saved
 * settings, pictures and the size panel. Tests act through the window's controls or their click
 * handlers and read the result from its public Curves, Axes and Ranges, or from files in a test
 * folder. Each of the eight Y axes has ten curve numbers, so curves 1 to 10 belong to axis 1 and
 * 71 to 80 to axis 8. A curve is drawn by its Visible flag, which its check box sets. Settings are
 * restored after the curves are defined, because their check boxes have to exist by then.
 */
#include "common/chart/grf_wnd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <cerrno>
#include <cmath>
#include <system_error>

#include "common/chart/core/jpeg_codec.h"
#include "common/chart/grf_para_dlg.h"
#include "common/chart/tests/chart_test_fixture.h"
#include "common/data/text_encoding.h"
#include "common/ui/testing/text_fit.h"
#include "common/ui/widget_settings.h"

namespace kelmor {
namespace {

using GrfWndTest = ChartTest;

TEST_F(GrfWndTest, CurveCheckBoxesDecideWhatIsDrawn) {
  // The number alone decides the place: 3 is the third curve of axis 1 and 14 the fourth of axis
  // 2, while 85 lies beyond the eight axes and gets no check box.
  wnd_->DefineCurve(3, "x(H2O)");
  wnd_->DefineCurve(14, "");
  wnd_->DefineCurve(85, "never drawn");
  QCheckBox* box = wnd_->CheckBox(3);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->parentWidget(), wnd_->AxisBox(1));
  EXPECT_EQ(box->text(), "x(H2O)");
  // The first box sits at 18 and each further one 16 lower, so the third is at 50.
  EXPECT_EQ(box->y(), 16 * 2 + 18);
  // A curve without a name is labelled with "y" and its number.
  EXPECT_EQ(wnd_->CheckBox(14)->text(), "y14");
  EXPECT_EQ(wnd_->CheckBox(14)->parentWidget(), wnd_->AxisBox(2));
  EXPECT_EQ(wnd_->CheckBox(85), nullptr);
  // Defining a curve does not show it; that takes a click on its box.
  EXPECT_FALSE(wnd_->Curves[3].Visible);

  box->click();
  EXPECT_TRUE(wnd_->Curves[3].Visible);
  // While Updating is set, a change of the check box is not passed on to the curve.
  wnd_->Updating = true;
  box->click();
  EXPECT_TRUE(wnd_->Curves[3].Visible);  // ignored while updating
  wnd_->Updating = false;
  // The ignored click unchecked the box although the curve stayed visible, so the two are brought
  // back in line.
  box->setChecked(true);

  // With 0 the boxes of the curves are hidden but kept, so DefineCurve can bring them back. With
  // -1, used at the end, they are removed.
  wnd_->HideCurve(0);
  // Hiding unchecks the boxes itself. If Updating stayed set afterwards, later clicks by the user
  // would have no effect.
  EXPECT_FALSE(wnd_->Updating);
  EXPECT_FALSE(wnd_->Curves[3].Visible);
  EXPECT_TRUE(box->isHidden());
  EXPECT_FALSE(box->isChecked());
  wnd_->DefineCurve(3, "x(H2O)");
  box->click();  // takes effect after hiding all
  EXPECT_TRUE(wnd_->Curves[3].Visible);

  box->hide();
  wnd_->SyncCurveCheck(3);  // a hidden box makes the curve invisible and unchecked
  EXPECT_FALSE(wnd_->Curves[3].Visible);
  EXPECT_FALSE(box->isChecked());

  wnd_->HideCurve(-1);
  EXPECT_EQ(wnd_->CheckBox(3), nullptr);
  EXPECT_EQ(wnd_->CheckBox(14), nullptr);
}

// The curve list keeps room for the names of its curves and the titles of its axes, so
// they show whole beside the plot at the window's default size.
TEST_F(GrfWndTest, TheCurveListShowsLongNamesWhole) {
  wnd_->AxisBox(1)->setTitle(QStringLiteral("Database: H(g)"));
  wnd_->DefineCurve(1, "CO2 (g) | f - Argon and carbon dioxide");
  wnd_->DefineCurve(2, "x(H2O)");
  // Laying out the list can post further events, so a few rounds let the sizes settle before the
  // texts are measured.
  for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
  const auto cuts = testing::CutTexts(wnd_);
  EXPECT_TRUE(cuts.empty()) << testing::Describe(cuts);
}

TEST_F(GrfWndTest, PlusAndMinusChangeTheMarkerSize) {
  wnd_->DefineCurve(1, "a");
  QCheckBox* box = wnd_->CheckBox(1);
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int size;
  } steps[] = {
      {Qt::Key_Plus, {}, 4},  {Qt::Key_Minus, {}, 3}, {Qt::Key_Minus, {}, 2},
      {Qt::Key_Minus, {}, 1}, {Qt::Key_Minus, {}, 2}, {Qt::Key_Plus, Qt::KeypadModifier, 2},
  };
  // The size starts at 3, and each step goes on from the one before. Minus at size 1 leads to 2
  // and not to 0, and a plus with the keypad modifier leaves the size alone.
  for (const Step& s : steps) {
    QTest::keyClick(box, s.key, s.modifiers);
    EXPECT_EQ(wnd_->Curves[1].MarkSize, s.size);
  }
  wnd_->Curves[1].MarkSize = 8;
  QTest::keyClick(box, Qt::Key_Plus);
  // 8 is the largest marker; a further plus changes nothing.
  EXPECT_EQ(wnd_->Curves[1].MarkSize, 8);
}

TEST_F(GrfWndTest, AxisBoxesFollowTheMaskAndTheFormatTabs) {
  wnd_->AxisBox(3)->setTitle("Energy");
  // Bit 0 of the mask stands for axis 1, so 0b101 shows axes 1 and 3. The format dialog must show
  // the same tabs.
  wnd_->ArrangeAxisBoxes(0b101, true);
  for (int a = 1; a <= 8; ++a) {
    EXPECT_EQ(!wnd_->AxisBox(a)->isHidden(), a == 1 || a == 3) << a;
    EXPECT_EQ(para_->TabVisible(a), a == 1 || a == 3) << a;
  }
  ASSERT_EQ(wnd_->CBVarID->count(), 3);
  EXPECT_EQ(wnd_->CBVarID->itemText(0), "[all]");
  EXPECT_EQ(wnd_->CBVarID->itemText(2), "Energy");
  wnd_->CBVarID->setCurrentIndex(2);
  // The selector lists just the shown axes after "[all]", so position 2 means axis 3 here.
  EXPECT_EQ(wnd_->SelectedAxis(), 3);
  wnd_->SetAxisExponent(3, 3);
  wnd_->AxisSelectorChange(2);
  // Exponent 3 is written out as the factor 1 000 behind the axis title.
  EXPECT_EQ(wnd_->StatusPanel(2)->text(), "Energy x 1 000");
  wnd_->ArrangeAxisBoxes(1, true);
  EXPECT_TRUE(wnd_->AxisBox(3)->isHidden());
  EXPECT_EQ(wnd_->CBVarID->count(), 2);
  // Axis 3 was the selected one, so its text must leave the status bar when its box is hidden.
  EXPECT_TRUE(wnd_->StatusPanel(2)->text().isEmpty());
}

TEST_F(GrfWndTest, ZoomActsOnTheSelectedAxisOrOnAllIncluded) {
  SimpleAxes();
  wnd_->Axes[3] = {true, false, 10, 0, 100, "S"};
  wnd_->Axes[5] = {false, false, 10, 0, 100, "Z"};
  // The mask shows axes 1 to 3, which makes position 3 of the selector axis 3.
  wnd_->ArrangeAxisBoxes(0b111, false);
  wnd_->CBVarID->setCurrentIndex(0);  // [all]
  wnd_->YAxisCommandClick(YAxisCommand::ZoomIn);
  // Zooming in takes a tenth of the range off each end: 0 to 10 starts at 1, and 0 to 100 becomes
  // 10 to 90 with a range of 80.
  EXPECT_DOUBLE_EQ(wnd_->Axes[1].From, 1);
  EXPECT_DOUBLE_EQ(wnd_->Axes[3].To, 90);
  EXPECT_DOUBLE_EQ(wnd_->Axes[5].To, 100);  // not included
  EXPECT_DOUBLE_EQ(wnd_->Ranges[3], 80);
  wnd_->CBVarID->setCurrentIndex(3);  // Y3
  wnd_->YAxisCommandClick(YAxisCommand::MoveUp);
  EXPECT_DOUBLE_EQ(wnd_->Axes[3].From, 20);
  // With Y3 selected, the move raises that axis from 10 to 20 and leaves Y1 where it was.
  EXPECT_DOUBLE_EQ(wnd_->Axes[1].From, 1);
  // X commands do not depend on the Y axis selector.
  wnd_->XAxisCommandClick(XAxisCommand::MoveRight);
  EXPECT_DOUBLE_EQ(wnd_->Axes[0].From, 10);
}

TEST_F(GrfWndTest, MouseReadOutShowsTheValuesUnderThePointer) {
  SimpleAxes();
  wnd_->ArrangeAxisBoxes(1, false);
  // The plot width and height used below must come from a finished drawing.
  wnd_->RenderNow();
  const int w = wnd_->Geometry.PlotWidth, h = wnd_->Geometry.PlotHeight;
  wnd_->CBVarID->setCurrentIndex(0);
  wnd_->ShowMousePosition(w / 2, h / 4);
  // X runs from 0 to 100. The halved width is doubled again to keep its integer rounding: at a
  // width of 401 the pointer is at 200 and reads 50 * 400 / 401, not 50.
  EXPECT_EQ(wnd_->StatusPanel(1)->text().toStdString(), FloatToText8(50.0 * (w / 2 * 2) / w));
  EXPECT_EQ(wnd_->StatusPanel(3)->text(), "0");  // "[all]"
  wnd_->CBVarID->setCurrentIndex(1);
  wnd_->ShowMousePosition(0, h / 2);
  // Pixels count down from the top while values grow upward, so the height is taken from the
  // bottom edge.
  EXPECT_EQ(wnd_->StatusPanel(3)->text().toStdString(), FloatToText8(10.0 * (h - h / 2) / h));
  wnd_->Axes[1].Log = true;
  wnd_->Axes[1].From = 0;
  wnd_->Axes[1].To = std::log(100.0);
  // Ranges holds To minus From and does not follow a direct change of the axis.
  wnd_->RecomputeRanges();
  wnd_->ShowMousePosition(0, h);
  // The bottom edge is logarithm 0, which is shown as the value 1.
  EXPECT_EQ(wnd_->StatusPanel(3)->text(), "1");
}

TEST_F(GrfWndTest, TimeModeRetitlesTheXAxisAndShowsFollowTime) {
  wnd_->TimeUnit = 60;
  wnd_->UpdateTimeMode();
  EXPECT_EQ(wnd_->Axes[0].Title, "t [min]");
  EXPECT_TRUE(wnd_->MnuFollowTime->isVisible());
  wnd_->MnuFollowTime->trigger();
  // The main menu and the popup menu have an item each for the same switch, so both must change
  // together.
  EXPECT_TRUE(wnd_->PopFollowTime->isChecked());
  wnd_->TimeUnit = -1;
  wnd_->UpdateTimeMode();
  EXPECT_FALSE(wnd_->MnuFollowTime->isVisible());
  // Leaving time mode also switches following off; otherwise it would stay on behind a hidden menu
  // item.
  EXPECT_FALSE(wnd_->MnuFollowTime->isChecked());
  EXPECT_FALSE(wnd_->PopFollowTime->isChecked());
}

TEST_F(GrfWndTest, AutoSizeButtonShowsTheBoxesAndCallsTheHookOnAClick) {
  std::vector<bool> calls;
  wnd_->OnAutoSizeChanged = [&](bool on) { calls.push_back(on); };
  para_->SetTabVisible(2, true);
  para_->Controls(2).CBsw->setChecked(false);
  // Triggering the action counts as a user click and calls the hook, while setChecked with
  // BtnGraFitClick(false) further down does not.
  wnd_->BtnGraFit->trigger();  // a user click
  EXPECT_TRUE(wnd_->AutoSize);
  EXPECT_EQ(calls, std::vector<bool>{true});
  EXPECT_FALSE(para_->Controls(1).CBas->isHidden());
  EXPECT_TRUE(para_->Controls(1).CBas->isChecked());
  EXPECT_FALSE(para_->Controls(2).CBas->isChecked());  // "Include" unchecked
  EXPECT_TRUE(para_->Controls(3).CBas->isHidden());    // tab hidden
  EXPECT_TRUE(para_->Controls(0).CBas->isChecked());
  wnd_->BtnGraFit->setChecked(false);
  wnd_->BtnGraFitClick(false);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(para_->Controls(1).CBas->isHidden());
}

TEST_F(GrfWndTest, SaveNowAndLoadRestoreTheChart) {
  // No settings file is named for the window, so saving falls back to this user file and remembers
  // it.
  AplStgs().UserFile = folder_.Path("Test.usr");
  wnd_->DefineCurve(1, "a");
  wnd_->DefineCurve(2, "b");
  wnd_->CheckBox(2)->click();
  wnd_->Curves[1].Color = 0x00FF00;
  wnd_->Curves[1].Style = 0;
  wnd_->Axes[1] = {true, false, 4, -2, 6.5, "Cp"};
  wnd_->LayoutSwitchClick(0, false);
  wnd_->MnuSaveNowClick(true);
  EXPECT_EQ(wnd_->SettingsFileName, folder_.Path("Test.usr"));
  const std::string text = folder_.Read("Test.usr");
  EXPECT_NE(text.find("[Graphic]\r\n"), std::string::npos);
  EXPECT_NE(text.find("  grf1fye=6.5\r\n"), std::string::npos);
  EXPECT_NE(text.find("  ToolBars=0\r\n"), std::string::npos);

  // The old window is destroyed first, so what the new one shows has to come from the file.
  windows_.reset();
  windows_ = std::make_unique<ChartWindows>(table_.get());
  wnd_ = windows_->GrfWnd.get();
  // The curves must be defined again before loading: the file restores how they look and whether
  // they show, and that is applied to their check boxes.
  wnd_->DefineCurve(1, "a");
  wnd_->DefineCurve(2, "b");
  wnd_->SettingsFileName = folder_.Path("Test.usr");
  wnd_->LoadGraphicSettings();
  EXPECT_EQ(wnd_->Axes[1].Title, "Cp");
  EXPECT_DOUBLE_EQ(wnd_->Axes[1].From, -2);
  // Ranges are worked out anew from the loaded limits: 6.5 - (-2) = 8.5.
  EXPECT_DOUBLE_EQ(wnd_->Ranges[1], 8.5);
  EXPECT_EQ(wnd_->Curves[1].Color, 0x00FF00);
  EXPECT_EQ(wnd_->Curves[1].Style, 0);
  EXPECT_FALSE(wnd_->Curves[1].Visible);
  EXPECT_TRUE(wnd_->Curves[2].Visible);  // saved visible: its box is checked again
  EXPECT_TRUE(wnd_->CheckBox(2)->isChecked());
  EXPECT_EQ(wnd_->CheckBox(1)->palette().color(QPalette::WindowText), QColor(0, 255, 0));
  EXPECT_TRUE(wnd_->ToolBar1->isHidden());
}

TEST_F(GrfWndTest, SaveNowIntoAMissingFileWritesOnlyItsOwnText) {
  folder_.Write("other.usr", "[Secret]\r\n  Key=other file\r\n");
  // The shared settings object now holds the text of another file, which must not leak into the
  // one written next.
  ASSERT_EQ(AplStgs().LoadSettingsFile(folder_.Path("other.usr")), 1);
  wnd_->SettingsFileName = folder_.Path("new.usr");
  wnd_->MnuSaveNowClick(true);
  const std::string text = folder_.Read("new.usr");
  EXPECT_NE(text.find("[Graphic]"), std::string::npos);
  EXPECT_EQ(text.find("Secret"), std::string::npos);
}

TEST_F(GrfWndTest, ALoadWithoutFileOrSectionChangesNothing) {
  wnd_->Axes[1].From = 7;
  wnd_->SettingsFileName = folder_.Path("missing.usr");
  wnd_->LoadGraphicSettings();
  EXPECT_EQ(wnd_->Axes[1].From, 7);
  // The key looks like an axis setting but stands outside [Graphic], so it has to be ignored.
  folder_.Write("plain.usr", "[Other]\r\n  grf1fya=3\r\n");
  wnd_->SettingsFileName = folder_.Path("plain.usr");
  wnd_->LoadGraphicSettings();
  EXPECT_EQ(wnd_->Axes[1].From, 7);
}

TEST_F(GrfWndTest, PicturesAreSavedAsTheirKindAndAskBeforeReplacing) {
  int asked = 0;
  PictureChoice choice;
  // The choice is captured by reference, so each assignment below decides what the next call of
  // the dialog returns.
  wnd_->PictureSaveDialog = [&](QWidget*, const FileDialogRequest& request) {
    EXPECT_EQ(request.Title, "Save Graphic");
    EXPECT_EQ(request.Filter, "Jpeg (*.jpg)|*.jpg;*.jpeg|Bitmap (*.bmp)|*.bmp");
    ++asked;
    return choice;
  };
  // The name does not end in a known picture kind, so the chosen filter decides and its ending is
  // added: chart.png becomes chart.png.jpg.
  choice = {QString::fromStdString(folder_.Path("chart.png")), 0};
  wnd_->MnuSaveClick();
  const auto jpeg = DecodeJpeg(folder_.Read("chart.png.jpg"));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(QSize(jpeg->Width, jpeg->Height), wnd_->grab().size());

  // A known ending wins over the chosen filter, in capitals too: the filter says Jpeg, but a
  // bitmap is written under the unchanged name.
  choice = {QString::fromStdString(folder_.Path("chart.BMP")), 0};
  wnd_->MnuSaveClick();
  EXPECT_EQ(folder_.Read("chart.BMP").substr(0, 2), "BM");
  EXPECT_TRUE(dialogs_.Questions.empty());

  // The question is answered with no, so the existing file must keep its content.
  dialogs_.Answer = false;
  folder_.Write("old.bmp", "old");
  choice = {QString::fromStdString(folder_.Path("old.bmp")), 1};
  wnd_->MnuSaveClick();
  ASSERT_EQ(dialogs_.Questions.size(), 1u);
  EXPECT_EQ(dialogs_.Questions[0],
            "Graphic Save as|" + folder_.Path("old.bmp") + "  File exists, replace ?");
  EXPECT_EQ(folder_.Read("old.bmp"), "old");

  // A picture that cannot be written is reported, not passed over.
  choice = {QString::fromStdString(folder_.Path("no/such/folder/x.bmp")), 1};
  wnd_->MnuSaveClick();
  ASSERT_EQ(dialogs_.Notes.size(), 1u);
  EXPECT_EQ(dialogs_.Notes[0], "Graphic Save as|" + folder_.Path("no/such/folder/x.bmp") +
                                   ": File can not be saved ! " +
                                   std::generic_category().message(ENOENT) + ".");
  // An empty choice stands for a cancelled dialog. It still counts as asked, which makes five
  // calls in all.
  choice = {};
  wnd_->MnuSaveClick();  // cancelled
  EXPECT_EQ(asked, 5);
}

// The picture's name and kind come from the program's save dialog, which a run without a
// user answers itself instead of waiting on a window.
TEST_F(GrfWndTest, ThePictureIsChosenInTheProgramsSaveDialog) {
  // The dialog function is shared by the program. It is put back right after the click, since the
  // replacement refers to local variables of this test.
  const FileDialogFunction saved = AppSaveDialog();
  std::vector<std::string> asked;
  AppSaveDialog() = [&](QWidget*, const FileDialogRequest& request) {
    asked.push_back(request.Title.toStdString());
    // The dialog reports the filter through this pointer, and position 1 makes the window add .bmp
    // to the bare name.
    if (request.ChosenFilter) *request.ChosenFilter = 1;  // "Bitmap"
    return QString::fromStdString(folder_.Path("chosen"));
  };
  wnd_->MnuSaveClick();
  AppSaveDialog() = saved;
  EXPECT_EQ(asked, std::vector<std::string>{"Save Graphic"});
  EXPECT_EQ(folder_.Read("chosen.bmp").substr(0, 2), "BM");
}

TEST_F(GrfWndTest, CopyPutsTheWindowImageOnTheClipboard) {
  // Cleared first, so that an image from earlier use cannot pass for the copied one.
  QGuiApplication::clipboard()->clear();
  wnd_->MnuCopyClick();
  const QImage image = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), wnd_->grab().size());
}

TEST_F(GrfWndTest, SizePanelKeepsTheChartWithinItsBounds) {
  wnd_->ShowSizePanel();
  EXPECT_FALSE(wnd_->SizePanel()->isHidden());
  wnd_->EditSizeWidth->setText("5000");
  wnd_->EditSizeHeight->setText("abc");
  wnd_->SizeSetClick();
  // 5000 is cut to the largest width of 1000, and a height that is no number gives the smallest,
  // 200.
  EXPECT_EQ(wnd_->FBox()->size(), QSize(1000, 200));
  EXPECT_EQ(wnd_->StatusPanel(3)->text(), QStringLiteral("Grafik Size: %1 : %2")
                                              .arg(wnd_->Geometry.PlotWidth)
                                              .arg(wnd_->Geometry.PlotHeight));
  // The step buttons stop at the same bounds: 1000 cannot grow and 200 cannot shrink.
  wnd_->SizeWidthStep(1);
  EXPECT_EQ(wnd_->EditSizeWidth->text(), "1000");
  wnd_->SizeHeightStep(-1);
  EXPECT_EQ(wnd_->EditSizeHeight->text(), "200");
  wnd_->EditSizeHeight->setText("350");
  wnd_->SizeHeightStep(-1);
  // A button step is 100 pixels, whereas an arrow key changes the size by one; Down makes the
  // chart higher.
  EXPECT_EQ(wnd_->EditSizeHeight->text(), "250");
  QTest::keyClick(wnd_->EditSizeHeight, Qt::Key_Down);
  EXPECT_EQ(wnd_->EditSizeHeight->text(), "251");
  wnd_->SizeAutoClick();
  EXPECT_TRUE(wnd_->SizePanel()->isHidden());
}

TEST_F(GrfWndTest, CurvePopupSelectsAllCurvesOfAnAxis) {
  for (int n : {21, 22, 25}) wnd_->DefineCurve(n, "c");
  wnd_->Axes[3].Include = false;
  wnd_->SelectAllClick(3, true);
  EXPECT_TRUE(wnd_->Curves[21].Visible);
  EXPECT_TRUE(wnd_->Curves[25].Visible);
  EXPECT_FALSE(wnd_->Curves[23].Visible);  // no check box
  // Selecting the curves of an axis also includes the axis, as they could not be seen otherwise.
  EXPECT_TRUE(wnd_->Axes[3].Include);
  // With SelectSetsAxis off, the curves change while the Include flag of the axis stays as it is.
  wnd_->SelectSetsAxis = false;
  wnd_->SelectAllClick(3, false);
  EXPECT_FALSE(wnd_->Curves[22].Visible);
  EXPECT_TRUE(wnd_->Axes[3].Include);
  // Curve number 0 addresses the curves of axis 3 that have a check box, so curve 23 keeps its
  // width of 1.
  wnd_->CurvePenClick(0, 3, 2);
  EXPECT_EQ(wnd_->Curves[21].PenWidth, 2);
  EXPECT_EQ(wnd_->Curves[23].PenWidth, 1);
  // A check box in bold type shows the wider pen.
  EXPECT_TRUE(wnd_->CheckBox(25)->font().bold());
  dialogs_.Color = QColor(10, 20, 30);
  wnd_->CurveColorClick(22);
  EXPECT_EQ(wnd_->Curves[22].Color, BgrFromColor(QColor(10, 20, 30)));
  wnd_->ColorClick(TGrfWnd::ChartColorItem::Inside);
  EXPECT_EQ(wnd_->GrafFG, BgrFromColor(QColor(10, 20, 30)));
  // The axis boxes take the colour of the plot's inside as their background.
  EXPECT_EQ(wnd_->AxisBox(1)->palette().color(QPalette::Window), QColor(10, 20, 30));
  wnd_->StyleClick(0);
  // The style is set for curves without a check box as well, here number 60.
  EXPECT_EQ(wnd_->Curves[60].Style, 0);
  wnd_->PenClick(2);
  EXPECT_EQ(wnd_->DefaultPenWidth, 2);
}

}  // namespace
}  // namespace kelmor
