#pragma once

#include "host/radiusdialog.h"

class QGridLayout;
class QLabel;
class QPushButton;
class TitleWidget;

/// Any value but PrintSucceeded counts as a failure.
enum PrintResult : int { PrintSucceeded = 0, PrintFailed = 1 };

/// Reports the end of a print, and offers to repeat it.
class PrintResultWidget : public RadiusDialog
{
    Q_OBJECT

public:
    explicit PrintResultWidget(PrintResult result, QWidget *parent = nullptr);

signals:
    /// Reprint was pressed. The dialog stays open.
    void oneMoreSignal();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void onemoreButtonClick();
    void finishedButtonClick();

private:
    void buildFrame();
    QGridLayout *buildPage(const QString &picture, int rowSpacing);
    void buildSuccessPage();
    void buildErrorPage();
    void retranslateUi();

    QGridLayout *m_contentGrid = nullptr;
    TitleWidget *m_titleWidget = nullptr;
    QPushButton *m_reprintButton = nullptr;
    QPushButton *m_finishedButton = nullptr;
    QLabel *m_statusLabel = nullptr;

    // Only the labels of the page on show exist.
    QLabel *m_errorLabel = nullptr;
    QLabel *m_filamentCaption = nullptr;
    QLabel *m_filamentValue = nullptr;
    QLabel *m_printTimeCaption = nullptr;
    QLabel *m_printTimeValue = nullptr;
    QLabel *m_timeSavedLabel = nullptr;
};
