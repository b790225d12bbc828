#pragma once

#include "host/radiusdialog.h"

#include <QMap>

class QLabel;

namespace control {

/// A message or a question. exec() returns the Button that was pressed: Enter presses the one that agrees, and
/// Escape or closing the dialog the one that declines.
class MessageDialog : public RadiusDialog
{
    Q_OBJECT

public:
    /// The sets are Close alone, No | Yes, and Cancel | Confirm.
    enum Button : int {
        No = 0x400,
        Yes = 0x800,
        Close = 0x200000,
        Confirm = 0x400000,
        Cancel = 0x800000,
    };

    MessageDialog(const QString &title, const QString &text, int buttons, QWidget *parent = nullptr);

    /// Retitles the Cancel and Confirm buttons.
    void setAutoLevelText(const QString &cancelText, const QString &confirmText);

    QString text() const;

public slots:
    void reject() override;

protected:
    void setText(const QString &text);

private:
    QLayout *makeButtons(int buttons);

    QLabel *const m_textLabel;
    QMap<Button, QPushButton *> m_buttons;
};

} // namespace control
