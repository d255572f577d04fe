// What the picture makers of each program share: the wait until a window has drawn
// itself, the saving of a window, and copies of the example documents.
#pragma once

#include <QString>

class QWidget;

namespace kelmor {

// Lets the windows lay themselves out and draw.
void Settle();
// The window as it draws itself, as <Name>.png in the pictures' folder.
void Save(QWidget* window, const char* name);
// A copy of examples/<Name> in a folder of its own, so that a run leaves the example as
// it is; the path of the copy.
QString ExampleCopy(const char* name);

void BrantelPictures();
void TavrixPictures();
void ZentrovPictures();
void VindralPictures();
void RidoveroPictures();
void MorvanePictures();

}  // namespace kelmor
