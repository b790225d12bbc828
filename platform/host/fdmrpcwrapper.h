#pragma once

#include "rep_fdmrpc_source.h"

/// A printer page's end of the link to the host's G-code preview.
class fdmRpcWrapper : public fdmRpcSimpleSource
{
    Q_OBJECT

public:
    explicit fdmRpcWrapper(QObject *parent = nullptr);

    /// Asks the preview to load the G-code file at this path.
    void pubMsgFromFdmGcodePaser(const QString &msg);

    /// The preview reports its loading progress, in percent.
    void msgFromGcodepreview(int id) override;
};
