/*
 * Shows a captcha and sends the typed answer off together with the captcha's id. The id arrives
 * with the picture and is stored just to go back with the answer, which ties the two together. The
 * answer is not checked here, so an empty one is sent too.
 */
#include "Screens/verificationwidget.h"

#include "Control/captchapicture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VerificationWidget::VerificationWidget(QWidget *parent)
    : QWidget(parent)
    , m_answer(new QLineEdit(this))
    , m_button(new QPushButton(this))
    , m_picture(new QLabel(this))
{
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_picture);
    column->addWidget(m_answer);
    column->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &VerificationWidget::verificationBtnClicked);
}

void VerificationWidget::verificationInfoChangedFromServer(const QString &captchaId, const QString &image)
{
    m_captchaId = captchaId;
    m_picture->setPixmap(captchaPicture(image));
}

void VerificationWidget::verificationBtnClicked()
{
    emit verificationLoginSignal(m_captchaId, m_answer->text());
}
