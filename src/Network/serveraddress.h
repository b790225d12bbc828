#pragma once

#include <QString>

enum EnvironmentType : int;

/// The endpoints of one of the cloud's server environments.
struct ServerAddress
{
    /// Those of the US environment.
    ServerAddress();
    explicit ServerAddress(EnvironmentType environment);

    QString extendAddress;
    QString apiAddress;
    QString mqttAddress;
    QString certFile; ///< the broker's certificate authority, beside the application
};
