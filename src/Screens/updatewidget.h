#pragma once

#include "Screens/progressform.h"
#include "host/radiusdialog.h"

/// Shows the download of an installer. Close only hides the dialog; Stop asks for the download to be abandoned.
class UpdateWidget : public RadiusDialog
{
    Q_OBJECT

public:
    explicit UpdateWidget(QWidget *parent = nullptr);

public slots:
    void setValue(int bytesReceived, int bytesTotal);
    void setVersion(const QString &version);
    void resetValue();

signals:
    void stopButtonClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void closeWidget();
    void stopPrint();

private:
    void retranslate();

    const ProgressForm m_form;
    QLabel *const m_labelVersion;
    QString m_version;
};
