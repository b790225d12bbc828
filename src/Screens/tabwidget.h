#pragma once

#include <QWidget>

/// An empty widget with a class name of its own.
class TabWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TabWidget(QWidget *parent = nullptr);
};
