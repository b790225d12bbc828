/*
 * Connects a toolpath view to a printer page through Qt Remote Objects. The view introduces itself
 * once the replica is initialized; after that, each path the page signals is loaded and its totals
 * are pushed back.
 */
#include "sandbox/slicer/preview.h"

#include "rep_fdmrpc_replica.h"

namespace Sandbox {

Preview::Preview(const QUrl &address, QWidget *parent)
    : ToolpathView(parent)
    , m_node(std::make_unique<QRemoteObjectNode>())
{
    hide();
    m_node->connectToNode(address);
    m_page.reset(m_node->acquire<fdmRpcReplica>());
    // This sends the address of the QWidget itself, not a native window handle, so it has meaning
    // only within this process.
    connect(m_page.get(), &fdmRpcReplica::initialized, this,
            [this] { m_page->pushWid(qulonglong(reinterpret_cast<quintptr>(static_cast<QWidget *>(this)))); });
    connect(m_page.get(), &fdmRpcReplica::msgFromFdmGcodePaser, this, &Preview::loadForPage);
}

// Defined here, where the replica's type is complete, as unique_ptr needs it to delete the object.
Preview::~Preview() = default;

void Preview::loadForPage(const QString &path)
{
    // Stays false if loading fails; true follows only after the totals.
    m_page->pushGcodeComplete(false);
    m_page->msgFromGcodepreview(0);

    if (load(path)) {
        m_page->pushGcodeTotalTime(toolpath().seconds);
        m_page->pushGcodeTotalFilament(toolpath().grams);
        m_page->pushGcodeExtruderTargetTemperature(toolpath().nozzleTemperature);
        m_page->pushGcodeBedTargetTemperature(toolpath().bedTemperature);
        m_page->pushMaxSpeed(toolpath().maxSpeed);
        m_page->pushGcodeComplete(true);
    }
    // The page's dialog ends with this, whatever the outcome.
    m_page->msgFromGcodepreview(100);
}

} // namespace Sandbox
