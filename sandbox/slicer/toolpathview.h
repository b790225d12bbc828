#pragma once

#include "sandbox/slicer/toolpath.h"

#include <QWidget>

namespace Sandbox {

/// Draws a toolpath, seen from above and in front.
class ToolpathView : public QWidget
{
    Q_OBJECT

public:
    explicit ToolpathView(QWidget *parent = nullptr);

    /// False if the file cannot be read or prints nothing.
    bool load(const QString &path);

    const Toolpath &toolpath() const { return m_toolpath; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap draw() const;

    QString m_fileName;
    Toolpath m_toolpath;
    QPixmap m_drawing; ///< null when it is out of date
};

} // namespace Sandbox
