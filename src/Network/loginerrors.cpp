/*
 * Maps the code and message of a refused sign-in to a text for the user or the log. Both functions
 * share one lookup, so the translated and the English text always belong to the same case.
 */
#include "Network/loginerrors.h"

#include <QCoreApplication>

namespace {

struct LoginError
{
    int code;
    const char *text;
};

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves the English literal in
// place. Its context must equal the one that loginErrorText() passes to translate(), or no
// translation is found.
constexpr LoginError loginErrors[] = {
    {LoginErrorGeneral, QT_TRANSLATE_NOOP("QNetworkObject", "Something's wrong. Try again later.")},
    {10000, QT_TRANSLATE_NOOP("QNetworkObject", "Invalid Parameters")},
    {26005, QT_TRANSLATE_NOOP("QNetworkObject", "Third-Party Login Failure")},
    {LoginErrorWrongPassword, QT_TRANSLATE_NOOP("QNetworkObject", "The account or password is incorrect.")},
    {26015, QT_TRANSLATE_NOOP("QNetworkObject", "The account has not been activated.")},
    {26049, QT_TRANSLATE_NOOP("QNetworkObject", "The login mode is restricted")},
    {100023, QT_TRANSLATE_NOOP("QNetworkObject", "Incorrect password login limit reached. Try again in 24 hours.")},
    {100024, QT_TRANSLATE_NOOP("QNetworkObject", "Header parameters incorrect")},
    {100027, QT_TRANSLATE_NOOP("QNetworkObject", "Something's wrong. Please contact customer support.")},
    {100028,
     QT_TRANSLATE_NOOP("QNetworkObject", "You've reached the max number of daily logins. Try again in 24 hours.")},
    {LoginErrorCaptchaNeeded, QT_TRANSLATE_NOOP("QNetworkObject", "Captcha Needed")},
    {LoginErrorCaptchaWrong, QT_TRANSLATE_NOOP("QNetworkObject", "Captcha Error")},
};

constexpr char lockedOutText[] = QT_TRANSLATE_NOOP(
    "QNetworkObject",
    "Due to 5 failed login attempts, your account has been disabled for 10 minutes. Please try again later.");

} // namespace

QString loginErrorText(int code, const QString &message)
{
    // A null source, for an unlisted code, makes translate() return an empty string.
    return QCoreApplication::translate("QNetworkObject", loginErrorSource(code, message));
}

// The lockout test must precede the table, which would also match 26006. That code with "api
// request limit" in the message gives the lockout text; with another message it gives the
// wrong-password text. The result points to a constant, so the caller must not free it.
const char *loginErrorSource(int code, const QString &message)
{
    // The cloud gives a locked account the same code as a wrong password.
    if (code == LoginErrorWrongPassword && message.contains("api request limit"))
        return lockedOutText;
    for (const LoginError &error : loginErrors) {
        if (error.code == code)
            return error.text;
    }
    return nullptr;
}
