#pragma once

#include "host/bubblewidget.h"

class QLabel;

/// The bubble beside a printer's list item: a window of its own with the printer's name and its status.
class DeviceTips : public control::BubbleWidget
{
    Q_OBJECT

public:
    explicit DeviceTips(QWidget *parent = nullptr);

    void setText(const QString &title, const QString &description);

private:
    QLabel *m_titleLabel = nullptr;
    QLabel *m_descriptionLabel = nullptr;
};
