/*
 * Shows the state held in Panel as line edits over a background picture and turns keys, mouse
 * drags and menu commands into changes of that state. Changes go to Panel first and reach the
 * widgets through ShowPanel; only the background can also be set directly by the user. UpdateView
 * reads the sheet into Panel, and EnterValue and the saving of positions hand Panel the session to
 * write to. The event filter sits on the canvas, the picture and each line edit, and finds the
 * field number from the watched object. Field numbers start at 1, and 0 stands for no field.
 */
#include "processcalc/pres_view_wnd.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>
#include <filesystem>

#include "common/chart/core/jpeg_codec.h"
#include "common/data/message_log.h"
#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/file_drops.h"

namespace kelmor {

namespace {

constexpr int kStatusWidth = 128;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Geometry("X;Y: ", 12, 40) gives "X;Y: 12;40".
std::string Geometry(const char* label, int a, int b) {
  return std::string(label) + std::to_string(a) + ";" + std::to_string(b);
}

// A JPEG through the suite's codec, anything else (BMP) through Qt.
QImage ReadPicture(const std::string& path) {
  // All failures end in a null image, which is what LoadBackground tests for.
  if (!IsRegularFile(path)) return {};
  // The comparison is made in lower case so that "PLAN.JPG" also goes to the JPEG codec.
  const std::string lower = LowerAscii(path);
  if (lower.ends_with(".jpg") || lower.ends_with(".jpeg")) {
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) return {};
    std::string problem;
    const std::optional<RgbImage> image = DecodeJpeg(*bytes, &problem);
    if (!image) {
      // A picture too large to show is worth saying; a file that is no picture stays quiet.
      if (!problem.empty()) AplMsg().AddMessage(mlWarning, 453, path + ": " + problem);
      return {};
    }
    // Copied row by row because QImage pads its lines to 4 bytes: a picture 5 pixels wide has 15
    // bytes of colour in a line of 16. One copy of the whole block would shear it.
    QImage picture(image->Width, image->Height, QImage::Format_RGB888);
    for (int y = 0; y < image->Height; ++y)
      std::copy_n(image->Pixel(0, y), static_cast<size_t>(image->Width) * 3, picture.scanLine(y));
    return picture;
  }
  return QImage(Q(path));
}

}  // namespace

// Builds the widgets and menus and then shows the still unread Panel; the sheet itself is first
// read by UpdateView.
TPresViewWnd::TPresViewWnd(SpreadsheetSession& xls, QWidget* parent) : QMainWindow(parent), xls_(xls) {
  setObjectName(QStringLiteral("PresViewWnd"));
  setWindowTitle(QStringLiteral("Visualisation"));
  setStyleSheet(QStringLiteral("QMainWindow { background: white; }"));
  canvas_ = new QWidget(this);
  canvas_->installEventFilter(this);
  setCentralWidget(canvas_);
  ImageBG = new QLabel(canvas_);
  ImageBG->setObjectName(QStringLiteral("ImageBG"));
  // At the canvas origin, so a mouse position given by the label is also the position on the
  // canvas.
  ImageBG->move(0, 0);
  ImageBG->installEventFilter(this);
  AcceptFileDrops(*this, [this](const QStringList& paths) { OpenDroppedFiles(paths); });

  QMenu* data = menuBar()->addMenu(QStringLiteral("Data"));
  data->addAction(QStringLiteral("Picture"), this, [this] { Picture1Click(); });
  MnuGetPos = data->addAction(QStringLiteral("Get Position"));
  MnuGetPos->setObjectName(QStringLiteral("MnuGetPos"));
  MnuGetPos->setCheckable(true);
  MnuGetPos->setChecked(true);
  // Connected after the initial check mark is set, so that building the menu does not write to
  // Panel.GetPosition.
  connect(MnuGetPos, &QAction::toggled, this, [this](bool on) { Panel.GetPosition = on; });
  MnuSavPos =
      data->addAction(QStringLiteral("Save Positions"), this, [this] { MnuSavePositionsClick(); });
  MnuSavPos->setObjectName(QStringLiteral("MnuSavPos"));
  QMenu* view = menuBar()->addMenu(QStringLiteral("View"));
  MnuStBar1 = view->addAction(QStringLiteral("StatusBar"));
  MnuStBar1->setCheckable(true);
  MnuStBar1->setChecked(true);
  connect(MnuStBar1, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
  view->addAction(QStringLiteral("Show All"), this, [this] {
    Panel.ShowFirstFields(true);
    ShowPanel();
  });
  view->addAction(QStringLiteral("Delete All"), this, [this] {
    Panel.ShowFirstFields(false);
    ShowPanel();
  });
  MnuUpdate = menuBar()->addAction(QStringLiteral("Update"), this, [this] { UpdateView(); });
  MnuUpdate->setObjectName(QStringLiteral("MnuUpdate"));
  MnuUpdate->setToolTip(QStringLiteral("Read table again"));
  menuBar()->addAction(QStringLiteral("Image-Copy"), this, [this] { CpyImage1Click(); });
  menuBar()->addAction(QStringLiteral("Messages"), this, [this] {
    if (ShowMessages) ShowMessages();
  });
  MnuProjectDocu = menuBar()->addAction(QStringLiteral("Project Document"), this, [this] {
    QDesktopServices::openUrl(QUrl::fromLocalFile(Q(Panel.ProjectDocument)));
  });
  // Hidden until ShowPanel finds a project document in Panel.
  MnuProjectDocu->setVisible(false);

  for (QLabel*& panel : StatusPanels) {
    panel = new QLabel(this);
    panel->setMinimumWidth(kStatusWidth);
    statusBar()->addWidget(panel);
  }
  ApplyWindowPlace();
  ShowPanel();
}

// Reads the sheet into Panel and redraws. The window is moved only if PlaceWindow and GetPosition
// were both set beforehand.
void TPresViewWnd::UpdateView() {
  // The place the window has stands unless a "W" row gives another.
  Panel.Window = {x(), y(), width(), height()};
  // Taken before Panel.UpdateView works on the panel, so the decision rests on the flags as they
  // stood before the reading.
  const bool place = Panel.PlaceWindow && Panel.GetPosition;
  // Stands in for the screen size when Qt reports no primary screen.
  QRect screen(0, 0, 1920, 1080);
  if (const QScreen* s = QApplication::primaryScreen()) screen = s->geometry();
  Panel.UpdateView(xls_, screen.width(), screen.height());
  if (place) ApplyWindowPlace();
  ShowPanel();
}

// Moving fires moveEvent, which writes only Left and Top back to Panel.Window, so the width and
// height wanted for the resize are still there.
void TPresViewWnd::ApplyWindowPlace() {
  move(Panel.Window.Left, Panel.Window.Top);
  resize(Panel.Window.Width, Panel.Window.Height);
}

// Brings the widgets in line with Panel and may be called as often as needed; each step of a drag
// does so.
void TPresViewWnd::ShowPanel() {
  setWindowTitle(Q(Panel.Caption));
  // Only an update or a clear changes the background: a picture chosen or dropped by
  // the user stays while fields are moved.
  if (Panel.PictureChanges != sheet_pictures_) {
    // Noted before loading, so an unreadable picture is tried and reported once per change and not
    // at every redraw. As a count is compared and not a path, a new count loads the same path
    // again.
    sheet_pictures_ = Panel.PictureChanges;
    if (Panel.ImagePath.empty()) {
      ImageBG->clear();
      ImageBG->resize(0, 0);
      background_.clear();
    } else if (!LoadBackground(Panel.ImagePath)) {
      Panel.Status = VisualPanel::ReportUnreadablePicture(Panel.ImagePath);
    }
  }
  MnuProjectDocu->setVisible(!Panel.ProjectDocument.empty());
  MnuProjectDocu->setToolTip(Q(std::filesystem::path(Panel.ProjectDocument).filename().string()));
  // Starts from the window's own font, which remains in force for an empty name or a size of 0.
  QFont font = this->font();
  if (!Panel.FontName.empty()) font.setFamily(Q(Panel.FontName));
  if (Panel.FontSize > 0) font.setPointSize(Panel.FontSize);
  for (int n = 1; n <= kVisualFieldCount; ++n) {
    const VisualField& field = Panel.Fields[static_cast<size_t>(n)];
    QLineEdit*& edit = Edits[static_cast<size_t>(n)];
    if (!field.Exists) continue;
    // A line edit is made when its field first exists and is reused afterwards. The event filter
    // must be installed here, otherwise the field's keys and drags would not reach this window.
    if (!edit) {
      edit = new QLineEdit(canvas_);
      edit->setObjectName(QStringLiteral("Edit%1").arg(n));
      edit->installEventFilter(this);
      // A file dropped on a field is meant for the window.
      edit->setAcceptDrops(false);
    }
    // setText moves the cursor to the end and clears the undo history, so it is called only for a
    // text that differs.
    if (edit->text() != Q(field.Text)) edit->setText(Q(field.Text));
    edit->setToolTip(Q(field.Hint));
    edit->setStyleSheet(field.Highlighted ? QStringLiteral("background: rgb(221, 255, 221);")
                                          : QString());
    edit->setFont(font);
    edit->setGeometry(field.Place.Left, field.Place.Top, field.Place.Width, field.Place.Height);
    // Needed also for new line edits, since Qt keeps a child added to a visible parent hidden
    // until it is shown.
    edit->setVisible(field.Shown);
  }
  // An empty status leaves the last text standing.
  if (!Panel.Status.empty()) StatusPanels[3]->setText(Q(Panel.Status));
}

// The label is touched only after the picture has been read, so a failure keeps the old
// background.
bool TPresViewWnd::LoadBackground(const std::string& path) {
  const QImage picture = ReadPicture(path);
  if (picture.isNull()) return false;
  ImageBG->setPixmap(QPixmap::fromImage(picture));
  // No layout manages the label, so it has to be given the picture's size. Lowering it afterwards
  // keeps the fields on top.
  ImageBG->resize(picture.size());
  ImageBG->lower();
  background_ = path;
  return true;
}

void TPresViewWnd::MnuSavePositionsClick() {
  Panel.SavePositions(xls_);
}

void TPresViewWnd::Picture1Click() {
  FileDialogRequest request;
  request.Title = QStringLiteral("Picture");
  request.Filter = QStringLiteral("Picture (*.bmp;*.jpg)|*.bmp;*.jpg|All Files (*.*)|*.*");
  request.FileName = Q(Panel.ImagePath);
  const QString chosen = AppOpenDialog()(this, request);
  if (chosen.isEmpty() || !IsRegularFile(chosen.toStdString())) return;
  LoadBackground(chosen.toStdString());
}

// Stops at the first readable picture. When none can be read, the status bar ends with the report
// on the last one.
void TPresViewWnd::OpenDroppedFiles(const QStringList& paths) {
  for (const QString& dropped : paths) {
    const std::string path = dropped.toStdString();
    if (LoadBackground(path)) {
      StatusPanels[3]->setText(dropped);
      return;
    }
    StatusPanels[3]->setText(Q(VisualPanel::ReportUnreadablePicture(path)));
  }
}

void TPresViewWnd::CpyImage1Click() {
  QPixmap image = canvas_->grab();
  // With a background the copy is cut to the picture: a canvas of 1000 by 700 holding a picture of
  // 640 by 480 gives 640 by 480. Without one the whole canvas is copied.
  if (ImageBG->pixmap().isNull() == false) image = image.copy(QRect(QPoint(0, 0), ImageBG->size()));
  QApplication::clipboard()->setPixmap(image);
}

// Hands the typed text to Panel and reads the sheet again only if it was accepted. A number out of
// range, or a field without a line edit, gives false.
bool TPresViewWnd::EnterValue(int field) {
  if (field < 1 || field > kVisualFieldCount || !Edits[static_cast<size_t>(field)]) return false;
  const bool entered =
      Panel.EnterValue(xls_, field, Edits[static_cast<size_t>(field)]->text().toStdString());
  // The update shows the value; the status keeps telling what was entered.
  const std::string status = Panel.Status;
  if (entered) UpdateView();
  Panel.Status = status;
  StatusPanels[3]->setText(Q(status));
  return entered;
}

// Entries not yet created are null and match no watched object; the canvas and the picture give 0.
int TPresViewWnd::FieldOf(QObject* object) const {
  for (int n = 1; n <= kVisualFieldCount; ++n)
    if (Edits[static_cast<size_t>(n)] == object) return n;
  return 0;
}

void TPresViewWnd::ShowFieldStatus(int field) {
  if (field < 1) return;
  const VisualField& f = Panel.Fields[static_cast<size_t>(field)];
  StatusPanels[0]->setText(Q("ID: " + std::to_string(field)));
  StatusPanels[1]->setText(Q(Geometry("X;Y: ", f.Place.Left, f.Place.Top)));
  StatusPanels[2]->setText(Q(Geometry("W;H: ", f.Place.Width, f.Place.Height)));
  StatusPanels[3]->setText(Q(f.Hint));
}

// Goes on in the direction of step until a shown field is found: from 5 with 6 hidden, step 1
// reaches 7. It does not wrap round, so at either end the focus stays where it is.
void TPresViewWnd::Focus(int field, int step) {
  for (int n = field + step; n >= 1 && n <= kVisualFieldCount; n += step) {
    QLineEdit* edit = Edits[static_cast<size_t>(n)];
    if (edit && Panel.Fields[static_cast<size_t>(n)].Shown) {
      edit->setFocus();
      return;
    }
  }
}

// True means the key is used up; false lets the line edit have it, as for ordinary typing.
// Modifiers are compared for equality, so Ctrl+Shift with an arrow does not count as Ctrl.
bool TPresViewWnd::FieldKey(int field, int key, Qt::KeyboardModifiers modifiers) {
  handled_ = field;
  // A key press ends a drag in progress.
  dragging_ = false;
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (modifiers == Qt::ControlModifier) {
    if (enter) {
      EnterValue(field);
      return true;
    }
    const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    if (dx == 0 && dy == 0) return false;
    Panel.MoveField(field, dx, dy);
  } else if (modifiers == Qt::AltModifier) {
    if (key == Qt::Key_Delete) {
      // Alt+Delete only hides the field; its place is kept.
      Panel.Fields[static_cast<size_t>(field)].Shown = false;
    } else {
      const int dw = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
      const int dh = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
      if (dw == 0 && dh == 0) return false;
      Panel.ResizeField(field, dw, dh);
    }
  } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
    // Reached with no modifier, but also with others such as Shift, as only plain Ctrl and plain
    // Alt are handled above.
    Focus(field, key == Qt::Key_Up ? -1 : 1);
    return true;
  } else {
    return false;
  }
  // In this order, because ShowPanel may write Panel.Status into the last status label and the
  // field's hint is to be seen there.
  ShowPanel();
  ShowFieldStatus(field);
  return true;
}

bool TPresViewWnd::eventFilter(QObject* watched, QEvent* event) {
  const int field = FieldOf(watched);
  switch (event->type()) {
    case QEvent::KeyPress:
      if (field > 0) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys of the numeric pad carry an extra modifier; without masking it, Ctrl with the
        // keypad's Enter would fail the exact comparison in FieldKey.
        return FieldKey(field, key->key(), key->modifiers() & ~Qt::KeypadModifier);
      }
      break;
    case QEvent::FocusIn:
      if (field > 0) {
        handled_ = field;
        ShowFieldStatus(field);
      }
      break;
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const bool ctrl_left =
          mouse->modifiers() == Qt::ControlModifier && mouse->buttons() == Qt::LeftButton;
      if (field > 0) {
        dragging_ = ctrl_left;
        handled_ = field;
        Edits[static_cast<size_t>(field)]->raise();
        // Stored in the field's own coordinates, as the move branch expects.
        press_ = mouse->position().toPoint();
        ShowFieldStatus(field);
        // Ctrl with the left button is used up here, so the line edit does not start selecting
        // text; a plain click goes on to it.
        return dragging_;
      }
      dragging_ = false;
      const QPoint at = mouse->position().toPoint();
      StatusPanels[0]->setText(QStringLiteral("Mouse Pos."));
      StatusPanels[1]->setText(Q(Geometry("X;Y: ", at.x(), at.y())));
      StatusPanels[2]->setText(Q(Panel.SheetName));
      StatusPanels[3]->setText(Q(Panel.ImagePath));
      break;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (field < 1) break;
      // A drag can also begin during the movement, when Ctrl is pressed after the button.
      if (!dragging_)
        dragging_ = mouse->modifiers() == Qt::ControlModifier && mouse->buttons() == Qt::LeftButton;
      if (dragging_ && handled_ == field) {
        // press_ stays unchanged during the drag because the field follows the pointer. Pressed at
        // x 10 and moved to 14, the field goes 4 to the right, and the pointer is then at 10
        // within it again.
        const QPoint delta = mouse->position().toPoint() - press_;
        VisualRect& place = Panel.Fields[static_cast<size_t>(field)].Place;
        place.Left += delta.x();
        place.Top += delta.y();
        ShowPanel();
        ShowFieldStatus(field);
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      // With handled_ at 0 a movement cannot drag until a press, a key or the focus names a field
      // again.
      if (field > 0) handled_ = 0;
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TPresViewWnd::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  Shown = true;
}

void TPresViewWnd::closeEvent(QCloseEvent* event) {
  Shown = false;
  // Lets the next UpdateView place the window again, provided GetPosition is on.
  Panel.PlaceWindow = true;
  QMainWindow::closeEvent(event);
}

void TPresViewWnd::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // x() and y() include the window frame, as move() in ApplyWindowPlace expects; width() and
  // height() in resizeEvent leave it out, as resize() does.
  Panel.Window.Left = x();
  Panel.Window.Top = y();
}

void TPresViewWnd::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Panel.Window.Width = width();
  Panel.Window.Height = height();
  // The labels are made late in the constructor, so a resize before that has nowhere to write.
  if (!StatusPanels[0]) return;
  StatusPanels[0]->setText(QStringLiteral("Window Pos."));
  StatusPanels[1]->setText(Q(Geometry("X;Y: ", x(), y())));
  StatusPanels[2]->setText(Q(Geometry("W;H: ", width(), height())));
}

}  // namespace kelmor
