// Status bar panels. A window gives each panel a width; a panel of short, structured text
// (a cell address, a sum, a state) widens beyond it to its text and is never cut. A panel
// of free text (a description, a comment, a summary) elides instead, so that the panels
// beside it keep their room.
#pragma once

#include <QLabel>

namespace kelmor {

class StatusPanel : public QLabel {
 public:
  enum class Overflow { Widen, Elide };
  explicit StatusPanel(Overflow overflow = Overflow::Widen, QWidget* parent = nullptr);

  // [px] the width the panel asks for; where the status bar is too short, panels shrink,
  // a widening one to its text.
  void SetWidth(int width);
  Overflow Overflows() const { return overflow_; }
  // What the panel shows at its present width: its text, or the text cut with "…".
  QString ShownText() const;
  // QLabel::setText, but a text that leaves the panel's size hints as they were only
  // draws the panel (ChangeTextInPlace).
  void SetText(const QString& text);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  Overflow overflow_;
  int width_ = 0;  // [px]
};

// StatusPanel::SetWidth for a status panel; the least width of any other label.
void SetPanelWidth(QLabel* panel, int width);
// StatusPanel::SetText for a status panel; setText of any other label.
void SetPanelText(QLabel* panel, const QString& text);

}  // namespace kelmor
