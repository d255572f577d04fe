// The pictures of the message list, drawn here rather than loaded from files.
#pragma once

#include <QIcon>

namespace kelmor {

// Picture of a message entry by its picture index: a dot coloured by level (0 error,
// 2 warning, 4 information, 6 detail), paler for the read forms 1, 3 and 5; an empty
// icon for any other index.
QIcon MessagePicture(int image_index);

}  // namespace kelmor
