#pragma once

#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;
class RadiusDialog;
class TitleWidget;

/// What the update dialog and the log-upload dialog have in common: under a title bar, a tip, a thin bar beside
/// an amount in mebibytes, a grey second tip, and Close beside one other button. The dialog owns the widgets, and
/// gives them their texts.
struct ProgressForm
{
    /// Builds the form in the dialog. The separator stands between the two numbers of the amount.
    ProgressForm(RadiusDialog *dialog, QString amountSeparator);

    /// Shows the amount, and moves the bar if the total is known.
    void showProgress(int done, int total) const;

    /// Shows none of this total, with the bar at its start.
    void showStart(int total) const;

    /// A wrapping grey label like the second tip.
    static QLabel *makeHint(const char *objectName);

    const QString separator;
    TitleWidget *const titleBar;
    QLabel *const firstTip;
    QProgressBar *const bar;
    QLabel *const amount;
    QLabel *const secondTip;
    QPushButton *const closeButton;
    QPushButton *const actionButton;
    QHBoxLayout *const progressRow;
    QVBoxLayout *const body; ///< all that lies under the title bar
};
