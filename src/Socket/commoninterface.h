#pragma once

#include "rep_commoninterface_source.h"

/// The network application's end of the command channel. Its host offers it at the address and under the name
/// given here.
class CommonInterface : public CommonInterfaceSource
{
    Q_OBJECT

public:
    static constexpr char address[] = "local:interfaces";
    static constexpr char sourceName[] = "Interfaces1";

    explicit CommonInterface(QObject *parent = nullptr);

    /// Sends the text to the slicer.
    void sendMsg(const QString &msg);

public slots:
    void onMessage(QString msg) override;

signals:
    /// A text has come from the slicer.
    void sigReceiveMsg(const QString &msg);
};
