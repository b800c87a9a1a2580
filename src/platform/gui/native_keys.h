#pragma once

#include <QByteArray>

class QWindow;

// The key router's dealings with the window system, which differ between systems.
namespace gui {

/// Points a key event of the window system that is addressed to a window that has been destroyed at
/// `keeper` instead. Such a key would not even reach Qt's own queue. Other events stay as they are.
void ReaddressOrphanKey(const QByteArray& type, void* message, const QWindow& keeper);

/// Gives `window` the keys at once, where the window system would take a moment to pass them on and
/// the keys of that moment would go to nobody.
void HandFocusTo(const QWindow& window);

} // namespace gui
