#pragma once

#include "host/pluginmessagedata.h"

#include <QtPlugin>

#include <string>
#include <utility>

class RichParameterList;

namespace control {
class ControlInterface;
}

/// What the host asks of every plugin. It calls through the virtual table, so the order of the operations is fixed.
class MeshLabPlugin
{
public:
    virtual ~MeshLabPlugin() = default;

    /// A slot: the host hands the plugin a message.
    virtual void recMsgfromManager(PluginMessageData msgBody) = 0;
    /// A signal: the plugin hands the host a message.
    virtual void sendMsg2Manager(PluginMessageData msgBody) = 0;

    virtual bool loadProject(const QString & /*path*/) { return false; }
    virtual bool saveProject(const QString & /*path*/) { return false; }
    virtual bool needLoadProject() { return false; }
    virtual bool needSaveProject() { return false; }

    virtual void initialize(control::ControlInterface *controlInterface, RichParameterList *globalParameters) = 0;

    virtual std::pair<std::string, bool> getMLVersion() const = 0;
    virtual QString pluginName() const = 0;
    virtual QString vendor() const { return QStringLiteral("Tolvu"); }
};

class TolvuPlugin : public MeshLabPlugin
{
};

#define TOLVU_PLUGIN_IID "Tolvu.TolvuPlugin/1.0"
Q_DECLARE_INTERFACE(TolvuPlugin, TOLVU_PLUGIN_IID)
