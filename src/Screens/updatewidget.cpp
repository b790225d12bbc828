/*
 * Combines a ProgressForm with a version line to show how far a download has come. The numbers and
 * the version are pushed in through the public slots, and nothing is downloaded or cancelled here:
 * the Stop button just emits stopButtonClicked(). The title bar and the Close button share
 * closeWidget().
 */
#include "Screens/updatewidget.h"

#include "Control/labels.h"
#include "host/titlewidget.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr QSize dialogSize(400, 300);
constexpr int barStretch = 2;

} // namespace

UpdateWidget::UpdateWidget(QWidget *parent)
    : RadiusDialog(parent)
    , m_form(this, "/")
    , m_labelVersion(plainLabel("m_labelVersion", this))
{
    setFixedSize(dialogSize);
    m_labelVersion->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_form.body->insertWidget(0, m_labelVersion);
    // The index is looked up after the version line went in: the second tip is then at 3, so the
    // stretch lands at 4 and pushes the buttons to the bottom.
    m_form.body->insertStretch(m_form.body->indexOf(m_form.secondTip) + 1);
    // The form gives the amount a stretch of 1, so the bar gets two parts of the row to its one.
    m_form.progressRow->setStretchFactor(m_form.bar, barStretch);
    m_form.amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // m_version is still empty here, so the version line ends without a number until setVersion()
    // is called.
    retranslate();

    connect(m_form.titleBar, &TitleWidget::closeCurrentWidget, this, &UpdateWidget::closeWidget);
    connect(m_form.closeButton, &QPushButton::clicked, this, &UpdateWidget::closeWidget);
    connect(m_form.actionButton, &QPushButton::clicked, this, &UpdateWidget::stopPrint);
}

void UpdateWidget::setValue(int bytesReceived, int bytesTotal)
{
    m_form.showProgress(bytesReceived, bytesTotal);
}

void UpdateWidget::setVersion(const QString &version)
{
    m_version = version;
    m_labelVersion->setText(tr("Installing Updates for") + " Kestrafab " + m_version);
}

void UpdateWidget::resetValue()
{
    m_form.showStart(0);
}

void UpdateWidget::showEvent(QShowEvent *event)
{
    // Without this, a dialog that is shown for a second time may not be painted.
    setAttribute(Qt::WA_Mapped);
    QWidget::showEvent(event); // NOLINT(bugprone-parent-virtual-call): QDialog's own would move the dialog
}

void UpdateWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    RadiusDialog::changeEvent(event);
}

void UpdateWidget::closeWidget()
{
    close();
}

void UpdateWidget::stopPrint()
{
    emit stopButtonClicked();
}

void UpdateWidget::retranslate()
{
    m_form.titleBar->setTitle(tr("Check for Update"));
    // This rebuilds the translated line around the stored version. The argument is the member
    // itself, which QString can assign to itself without harm.
    setVersion(m_version);
    m_form.firstTip->setText(tr("The software will install automatically after finishing the download."));
    m_form.secondTip->setText(tr("The download will continue in the background after you close the window."));
    m_form.closeButton->setText(tr("Close"));
    m_form.actionButton->setText(tr("Stop"));
}
