#pragma once

class QDialog;
class QObject;

/// Runs a newly made dialog modally, in the plugin's style, then deletes it and returns its result.
///
/// Anything can be destroyed while the dialog is open. If its parent is, the dialog goes with it and the result
/// is QDialog::Rejected, which is why it must not be on the stack. A caller that goes on afterwards holds itself,
/// and whatever else it needs, by QPointer.
///
/// A dialog without a parent names an owner instead, and is rejected when that is destroyed.
int runModal(QDialog *dialog, const QObject *owner = nullptr);
