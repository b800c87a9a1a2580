#pragma once

#include <QImage>

class QObject;

/// That part of the screen, cut to its edges. A right or bottom of 0 means the edge. Where the desktop
/// forbids capturing, the picture holds only this program's windows.
QImage CopyScreenToBitmap(int left = 0, int top = 0, int right = 0, int bottom = 0);

/// Asks for a file name, saves the picture as a JPEG file and tells the outcome. Without a picture it takes
/// one of the screen once the dialog has gone.
void SaveScreenToJpg(QObject* owner, const QImage& picture = {});
