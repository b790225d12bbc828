#pragma once

#include "Screens/progressform.h"
#include "host/radiusdialog.h"

#include <QPointer>

class QNetworkObject;
class QNetworkReply;

/// Lets the user send the log to the cloud. The controller zips and posts it, and the upload goes on when the
/// dialog is closed. The dialog closes by itself only when the cloud has accepted the log.
class UploadLogWidget : public RadiusDialog
{
    Q_OBJECT

public:
    /// The dialog may outlive the controller, and then has nothing to upload.
    explicit UploadLogWidget(QNetworkObject *controller, QWidget *parent = nullptr);

public slots:
    void setValue(int bytesReceived, int bytesTotal);

    /// Clears the progress of a running upload; does nothing when idle.
    void resetValue();

signals:
    /// The action button was pressed during an upload.
    void stopButtonClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void closeWidget();

    /// The action button: starts an upload, or stops the one that runs.
    void stopPrint();
    void OnUploadReply();

private:
    void follow(QNetworkReply *reply);
    void setUploading(bool uploading);
    void retranslate();

    const QPointer<QNetworkObject> m_controller;
    const ProgressForm m_form;
    QLabel *const m_labelDownloadText;
    bool m_uploading = false;
    int m_total = 0; ///< the size of the zipped log, taken when the dialog is shown
};
