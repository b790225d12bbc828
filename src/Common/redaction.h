#pragma once

#include <QVariantMap>

/// A copy that is fit for the log: every member or header that holds a credential, at any depth, is left empty.
/// Each request and reply passes through here before it is logged.
QVariantMap withoutCredentials(const QVariantMap &fields);
