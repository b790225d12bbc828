#pragma once

#include <QString>

/// The codes of a refused sign-in that call for more than a text.
enum LoginErrorCode : int {
    LoginErrorGeneral = -1,
    LoginErrorWrongPassword = 26006,
    LoginErrorCaptchaNeeded = 100032,
    LoginErrorCaptchaWrong = 100033,
};

/// What to tell the user, translated, given the reply's "code" and "msg". Empty for a code that has no text.
QString loginErrorText(int code, const QString &message);

/// The same in English, for the log. Null for a code that has no text.
const char *loginErrorSource(int code, const QString &message);
