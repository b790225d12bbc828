#pragma once

#include <QLabel>

/// A label that never takes its text for markup, as is needed for any text from the cloud or a printer.
inline QLabel *plainLabel(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

/// A label of a fixed size, which its picture fills.
inline QLabel *pictureLabel(const QString &path, const QSize &size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(size);
    label->setScaledContents(true);
    label->setPixmap(QPixmap(path));
    return label;
}
