#pragma once

class QAbstractScrollArea;
class QLineEdit;
class QWidget;

namespace Theme {

/// Gives one of the plugin's windows, and all within it, the plugin's style sheet. The application's own style
/// belongs to the host and is never touched.
void apply(QWidget *window);

/// Greys a field's placeholder, which a style sheet would show in the colour of typed text.
void dimPlaceholder(QLineEdit *field);

/// Gives a list or a scroll area the host's slim scroll bars.
void slimScrollBars(QAbstractScrollArea *area);

} // namespace Theme
