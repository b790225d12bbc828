/*
 * Runs a dialog that is either idle or uploading, a state kept in m_uploading and switched by
 * setUploading(). The action button leads to stopPrint(), which when idle asks the controller for
 * a network reply and passes it to follow(). From then on the reply's signals drive the progress
 * display and, at the end, OnUploadReply(), which makes the dialog idle again. A second press
 * emits stopButtonClicked, which follow() has tied to aborting that reply.
 */
#include "uploadlogwidget.h"

#include "Network/qnetworkobject.h"
#include "host/titlewidget.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr QSize smallestSize(400, 200);
constexpr QSize largestSize(400, 500);
constexpr int barStretch = 5;

} // namespace

UploadLogWidget::UploadLogWidget(QNetworkObject *controller, QWidget *parent)
    : RadiusDialog(parent)
    , m_controller(controller)
    , m_form(this, " / ")
    , m_labelDownloadText(ProgressForm::makeHint("m_labelDownloadText"))
{
    setMinimumSize(smallestSize);
    setMaximumSize(largestSize);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_form.firstTip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_form.progressRow->setStretchFactor(m_form.bar, barStretch);
    m_form.body->insertWidget(m_form.body->indexOf(m_form.secondTip), m_labelDownloadText);
    // Comes after the label is in the form, and also sets the texts for the first time through
    // retranslate().
    setUploading(false);

    connect(m_form.titleBar, &TitleWidget::closeCurrentWidget, this, &UploadLogWidget::closeWidget);
    connect(m_form.closeButton, &QPushButton::clicked, this, &UploadLogWidget::closeWidget);
    connect(m_form.actionButton, &QPushButton::clicked, this, &UploadLogWidget::stopPrint);
    // An upload goes with its controller, and does not finish first.
    if (controller)
        connect(controller, &QObject::destroyed, this, [this] { setUploading(false); });
}

void UploadLogWidget::setValue(int bytesReceived, int bytesTotal)
{
    if (bytesReceived == 0 && bytesTotal == 0)
        m_form.showStart(0);
    else
        m_form.showProgress(bytesReceived, bytesTotal);
}

void UploadLogWidget::resetValue()
{
    if (m_uploading)
        m_form.showStart(0);
}

void UploadLogWidget::showEvent(QShowEvent *event)
{
    setAttribute(Qt::WA_Mapped);
    // Showing the dialog again during an upload keeps the running progress and the total taken
    // earlier.
    if (!m_uploading) {
        m_total = m_controller ? m_controller->GetLogFileSize() : 0;
        m_form.showStart(m_total);
    }
    QWidget::showEvent(event); // NOLINT(bugprone-parent-virtual-call): QDialog's own would move the dialog
}

void UploadLogWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    RadiusDialog::changeEvent(event);
}

void UploadLogWidget::closeWidget()
{
    close();
}

void UploadLogWidget::stopPrint()
{
    if (m_uploading) {
        emit stopButtonClicked();
    } else if (QNetworkReply *reply = m_controller ? m_controller->requestUploadLog() : nullptr) {
        setUploading(true);
        follow(reply);
    }
}

// Every connection here has the reply as its sender or its context, so all of them end with the
// reply and the next upload starts with a fresh set.
void UploadLogWidget::follow(QNetworkReply *reply)
{
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        setValue(int(sent), int(total));
        qDebug() << "send: " << sent << "total: " << total;
    });
    // The controller comes first, because OnUploadReply() asks it how the upload went.
    connect(reply, &QNetworkReply::finished, m_controller, &QNetworkObject::FinishUploadLog);
    connect(reply, &QNetworkReply::finished, this, &UploadLogWidget::OnUploadReply);
    connect(this, &UploadLogWidget::stopButtonClicked, reply, [this, reply] {
        // abort() emits finished(), so the state has to be idle first: OnUploadReply() then
        // returns at once and cannot close the dialog on a stopped upload.
        setUploading(false);
        reply->abort();
        m_form.showStart(m_total);
    });
}

void UploadLogWidget::OnUploadReply()
{
    if (!m_uploading)
        return;

    setUploading(false);
    m_form.showStart(m_total);
    // An upload that was not accepted leaves the dialog open, with the button back at Upload.
    if (m_controller && m_controller->isLogUploadAccepted())
        close();
}

void UploadLogWidget::setUploading(bool uploading)
{
    // The flag is set first, because retranslate() picks Stop or Upload by it; the resize comes
    // last, when the labels have been shown or hidden and have their texts.
    m_uploading = uploading;
    m_labelDownloadText->setVisible(uploading);
    m_form.secondTip->setVisible(uploading);
    retranslate();
    adjustSize();
}

void UploadLogWidget::retranslate()
{
    m_form.titleBar->setTitle(tr("Log Upload"));
    m_form.firstTip->setText(
        tr("Upload log to diagnose issues.We only see the error history, date, and system information."));
    m_labelDownloadText->setText(tr("Uploading..."));
    m_form.secondTip->setText(tr("The upload will continue in the background when you close."));
    m_form.closeButton->setText(tr("Close"));
    m_form.actionButton->setText(m_uploading ? tr("Stop") : tr("Upload"));
}
