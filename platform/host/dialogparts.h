#pragma once

class QLabel;
class QPushButton;
class QWidget;

/// The pieces that the library's own dialogs share. They carry their style themselves, so that they look the same
/// under any parent.
namespace DialogParts {

enum class Emphasis { Normal, Primary };

/// Centred and wrapping. Always plain text, because printer names and file names pass through it.
QLabel *makeLabel(QWidget *parent);
QPushButton *makeButton(Emphasis emphasis, QWidget *parent);

} // namespace DialogParts
