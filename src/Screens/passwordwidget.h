#pragma once

#include <QWidget>

/// A line edit with an eye button beneath it. The two are not connected.
class PasswordWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PasswordWidget(QWidget *parent = nullptr);
};
