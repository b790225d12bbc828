#pragma once

#include "sandbox/slicer/toolpathview.h"

#include <memory>

class fdmRpcReplica;
class QRemoteObjectNode;

namespace Sandbox {

/// The slicer's G-code preview for one printer page. It offers itself to the page at this address, which embeds it,
/// and then loads the files that the page names.
class Preview : public ToolpathView
{
    Q_OBJECT

public:
    Preview(const QUrl &address, QWidget *parent);
    ~Preview() override;

private:
    void loadForPage(const QString &path);

    const std::unique_ptr<QRemoteObjectNode> m_node;
    std::unique_ptr<fdmRpcReplica> m_page;
};

} // namespace Sandbox
