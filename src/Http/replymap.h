#pragma once

#include <QMap>
#include <QSharedPointer>
#include <QVariantMap>

/// The kind of a cloud request, and the key under which its reply is filed.
enum SELECT_CMD_TYPE : int {
    SELECT_CMD_TYPE_NONE = -1,
    SELECT_CMD_TYPE_USER_INFO = 0,
    SELECT_CMD_TYPE_LOGIN = 1,
    SELECT_CMD_TYPE_DEVICE_LIST = 2,
    SELECT_CMD_TYPE_HUB_ACL = 3,
    SELECT_CMD_TYPE_OTA_INFORMATION = 11,
    SELECT_CMD_TYPE_DOWNLOAD = 12,
    SELECT_CMD_TYPE_DSK = 13,
    SELECT_CMD_TYPE_DOMAIN = 14,
    SELECT_CMD_TYPE_CAPTCHA = 15,
    SELECT_CMD_TYPE_PRIVACY = 16,
    REQUEST_CMD_LOG_UPLOAD = 17,
};

/// The last reply of each kind.
using Replies = QMap<SELECT_CMD_TYPE, QVariantMap>;

/// The one map that the HTTPS client fills and the rest of the GUI thread reads. Other threads get copies.
using ReplyMap = QSharedPointer<Replies>;

/// Whether the cloud reports success. A reply without a numeric "code" is garbled, and so a failure.
inline bool isSuccessfulReply(const QVariantMap &reply)
{
    const QVariant code = reply.value(QStringLiteral("code"));
    const int type = code.userType();
    return (type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int) && code.toDouble() == 0;
}

Q_DECLARE_METATYPE(SELECT_CMD_TYPE)
