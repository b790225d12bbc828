#pragma once

#include "host/radiusdialog.h"

class ProgressBar;
class QLabel;
class QPushButton;

/// A progress ring above a line of text.
class ProgressDialog : public RadiusDialog
{
    Q_OBJECT

public:
    explicit ProgressDialog(QWidget *parent = nullptr);

    void setText(const QString &text);

    /// Without its Cancel button the dialog ignores Escape too.
    void setCancelVisible(bool visible);

    /// Whether the dialog ends by itself at 100 percent, as it does at first.
    void setAutoClosed(bool autoClosed);

public slots:
    void setValue(int value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ProgressBar *const m_progressBar;
    QLabel *const m_textLabel;
    QPushButton *const m_cancelButton;
    bool m_autoClosed = true;
};
