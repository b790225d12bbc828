#pragma once

#include <QString>

/// How one version text stands to another. Callers compare the result with SameVersion.
enum VersionOrder : int {
    MissingVersion = -999, ///< one of the texts is empty
    NotNewerVersion = -1,  ///< older, or the two cannot be ranked
    SameVersion = 0,       ///< the same text, but for a leading "v" or "V"
    NewerVersion = 1,
};

/// Ranks texts such as "V1.2.3", "1.2.3.4" and "v1_2_3". A part that is missing or not a number counts as 0.
/// A fourth part counts only in a text of exactly four, and makes it newer than the same three parts alone.
VersionOrder compareVersions(const QString &first, const QString &second);
