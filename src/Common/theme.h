#pragma once

class QWidget;

namespace Theme {

/// Gives one of the plugin's windows, and all within it, the plugin's style sheet. The application's own style
/// belongs to the host and is never touched.
void apply(QWidget *window);

} // namespace Theme
