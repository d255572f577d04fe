// Tool bars that show all their items: a tool bar short of room hides its last items
// behind an extension button, where nobody looks for them (a check box there shows as a
// lone letter).
#pragma once

class QToolBar;

namespace kelmor {

// From now on the tool bar's least width is that of all its items, so the layouts
// around it give it that room, and a window inside a multiple-document area that is too
// narrow for it widens as far as the area allows. Returns the tool bar.
QToolBar* KeepWhole(QToolBar* bar);

}  // namespace kelmor
