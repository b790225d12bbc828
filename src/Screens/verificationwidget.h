#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

/// A captcha on its own: the picture, a field for the answer and a button that sends it.
class VerificationWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VerificationWidget(QWidget *parent = nullptr);

    /// Shows a captcha, whose picture comes as a Base64 data URL.
    void verificationInfoChangedFromServer(const QString &captchaId, const QString &image);

signals:
    void verificationLoginSignal(const QString &captcha_id, const QString &answer);

private slots:
    void verificationBtnClicked();

private:
    QLineEdit *m_answer = nullptr;
    QPushButton *m_button = nullptr;
    QLabel *m_picture = nullptr;
    QString m_captchaId;
};
