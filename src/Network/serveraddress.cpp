/*
 * Copies the hosts of one server environment out of the settings, together with the name of the
 * certificate file that goes with them.
 */
#include "Network/serveraddress.h"

#include "Common/settings.h"
#include "Control/loginapi.h"

namespace {

// A value other than QA or EU falls back to the US hosts, so the address is filled in for unknown
// numbers too.
const Settings::Hosts &hostsOf(EnvironmentType environment)
{
    const Settings &settings = Settings::instance();
    if (environment == EnvironmentType::QA)
        return settings.qa;
    return environment == EnvironmentType::EU ? settings.eu : settings.us;
}

} // namespace

ServerAddress::ServerAddress()
    : ServerAddress(EnvironmentType::US)
{
}

// The EU broker has no certificate authority of its own.
ServerAddress::ServerAddress(EnvironmentType environment)
    : extendAddress(hostsOf(environment).secondary)
    , apiAddress(hostsOf(environment).api)
    , mqttAddress(hostsOf(environment).broker)
    , certFile(environment == EnvironmentType::QA ? "kfab-us-qa.crt" : "kfab-us.crt")
{
}
