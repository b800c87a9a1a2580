#pragma once

namespace gui {

/// Gives the application its built-in look, the same on every desktop: light and flat, with a plain
/// mark on the focused control. A colour set in a widget's palette is painted exactly as given
/// (Button for a button's face, Base for a field, Window for a form). Call it before the first
/// window is made; further calls do nothing.
void InstallStyle();

} // namespace gui
