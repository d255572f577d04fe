/*
 * An editor window for one text file at a time: a load reads and decodes the file into the memo,
 * and a save hands the memo's lines to the shared AplStgs() object to write. OpenClick and
 * SaveClick only settle on a name and leave the work to LoadFromFile and SaveToFile. EditFileName
 * and Filter link the calls: they seed the file dialogs, and a successful load or save moves the
 * name on.
 */
#include "common/ui/apl_stgs_wnd.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/data/settings_file.h"
#include "common/data/text_encoding.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

namespace {

const QString kBoxTitle = QStringLiteral("System Settings");

}  // namespace

TAplStgsWnd::TAplStgsWnd(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("AplStgsWnd");
  setWindowTitle(kBoxTitle);
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo");
  // Asked for by pitch, not by name: which fixed-pitch face answers is the desktop's choice.
  QFont memo_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  memo_font.setFixedPitch(true);
  memo_font.setStyleHint(QFont::Monospace);
  Memo->setFont(memo_font);
  QPalette palette = Memo->palette();
  palette.setColor(QPalette::Text, QColor(0, 255, 0));
  palette.setColor(QPalette::Base, Qt::black);
  Memo->setPalette(palette);
  Memo->setPlainText("Kelmor settings");

  BtnOpen = new QPushButton("Open", this);
  BtnOpen->setObjectName("BtnOpen");
  BtnSave = new QPushButton("Save", this);
  BtnSave->setObjectName("BtnSave");
  auto* color = new QPushButton("Color", this);
  auto* font = new QPushButton("Font", this);
  auto* exit = new QPushButton("Exit", this);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {BtnOpen, BtnSave, color, font, exit}) buttons->addWidget(button);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(Memo);
  resize(560, 420);

  connect(BtnOpen, &QPushButton::clicked, this, &TAplStgsWnd::OpenClick);
  connect(BtnSave, &QPushButton::clicked, this, [this] { SaveClick(); });
  connect(color, &QPushButton::clicked, this, &TAplStgsWnd::ColorClick);
  connect(font, &QPushButton::clicked, this, &TAplStgsWnd::FontClick);
  connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

// Color, Font and Exit stay, and the row closes up to the left because a layout gives hidden
// widgets no space.
void TAplStgsWnd::SetFileButtonsVisible(bool visible) {
  BtnOpen->setVisible(visible);
  BtnSave->setVisible(visible);
}

void TAplStgsWnd::OpenInEditor(const QString& file_name, const QString& filter) {
  // The name is set before the file is looked for, so a missing file leaves an empty memo under
  // that name, which SaveClick then proposes.
  EditFileName = file_name;
  Filter = filter;
  Memo->clear();
  setWindowTitle(file_name);
  if (QFileInfo::exists(file_name)) LoadFromFile(file_name);
}

bool TAplStgsWnd::LoadFromFile(const QString& file_name) {
  const std::optional<std::string> bytes = ReadFileBytes(file_name.toStdString());
  // Nothing has been touched yet, so a failed read keeps the memo's text, EditFileName and the
  // caption as they were.
  if (!bytes) {
    Dialogs().Inform(this, kBoxTitle, file_name + ": File can not be opened !",
                     BoxKind::Information);
    return false;
  }
  QString text = QString::fromStdString(DecodeFileText(*bytes));
  // Pairs go first: "a\r\nb\rc" becomes "a\nb\nc". Replacing the lone '\r' first would make two
  // line breaks of each pair.
  text.replace("\r\n", "\n").replace('\r', '\n');
  Memo->setPlainText(text);
  Memo->document()->setModified(false);
  EditFileName = file_name;
  setWindowTitle(file_name);
  return true;
}

bool TAplStgsWnd::SaveToFile(const QString& file_name) {
  // The program's shared settings object serves as the line buffer here, so it is reset before the
  // memo's lines go in.
  SettingsFile& settings = AplStgs();
  settings.ResetSettings();
  QStringList lines = Memo->toPlainText().split('\n');
  // A final line break leaves an empty last piece: "a\nb\n" splits into "a", "b" and "", and only
  // that last one is dropped. An empty memo gives no lines at all.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  for (const QString& line : lines) settings.Lines.push_back(line.toStdString());
  const std::string path = file_name.toStdString();
  const int result = settings.SaveSettingsFile(path);
  // The memo's lines are no settings text that another reader should find cached.
  settings.ResetSettings();
  if (result < 0) {
    Dialogs().Inform(this, kBoxTitle, file_name + ": File can not be saved !", BoxKind::Warning);
    return false;
  }
  Memo->document()->setModified(false);
  EditFileName = file_name;
  setWindowTitle(file_name);
  // Called last, with the window already on the new name and the engine reset, so a listener has
  // the path to go by, not the memo's lines.
  if (settings.OnSettingsSaved) settings.OnSettingsSaved(path);
  return true;
}

void TAplStgsWnd::OpenClick() {
  FileDialogRequest request{"Open", Filter, {}, {}};
  // Only a file that exists is preselected; a name that was never saved would have nothing to
  // open.
  if (QFileInfo::exists(EditFileName)) request.FileName = EditFileName;
  const QString chosen = AppOpenDialog()(this, request);
  if (!chosen.isEmpty()) LoadFromFile(chosen);
}

bool TAplStgsWnd::SaveClick() {
  const QString chosen = AppSaveDialog()(this, FileDialogRequest{"Save", Filter, EditFileName, {}});
  if (chosen.isEmpty()) return false;
  // Saving back under the edited file's own name goes through without a question; declining the
  // question leaves everything unchanged.
  if (QFileInfo::exists(chosen) && chosen.compare(EditFileName, Qt::CaseInsensitive) != 0) {
    if (!Dialogs().Ask(this, kBoxTitle, chosen.toLower() + "  exists, replace ?", false))
      return false;
  }
  return SaveToFile(chosen);
}

void TAplStgsWnd::ColorClick() {
  const std::optional<QColor> color =
      Dialogs().ChooseColor(this, Memo->palette().color(QPalette::Base));
  // No colour means the dialog was cancelled. Only the background changes, so the text keeps its
  // colour.
  if (!color) return;
  QPalette palette = Memo->palette();
  palette.setColor(QPalette::Base, *color);
  Memo->setPalette(palette);
}

void TAplStgsWnd::FontClick() {
  bool chosen = false;
  const QFont font = QFontDialog::getFont(&chosen, Memo->font(), this);
  // On cancel getFont returns the font it was given, so the flag tells whether the user chose one.
  if (chosen) Memo->setFont(font);
}

void TAplStgsWnd::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Goes through close(), as the Exit button does, so closeEvent clears Shown.
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TAplStgsWnd::showEvent(QShowEvent* event) {
  // Shown follows show and close events, not visibility: a window put away with hide() gets no
  // close event and keeps it true.
  Shown = true;
  QWidget::showEvent(event);
}

void TAplStgsWnd::closeEvent(QCloseEvent* event) {
  Shown = false;
  QWidget::closeEvent(event);
}

}  // namespace kelmor
