#pragma once

#include "tests/support/testing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QTranslator>

namespace Testing {

template <typename Widget>
Widget *child(const QObject &parent, const QString &name = QString())
{
    auto *widget = parent.findChild<Widget *>(name);
    if (!widget)
        qFatal("No %s is named \"%s\"", Widget::staticMetaObject.className(), qPrintable(name));
    return widget;
}

inline void click(const QObject &parent, const QString &button)
{
    QTest::mouseClick(child<QAbstractButton>(parent, button), Qt::LeftButton);
}

inline void sendToRow(QTest::MouseAction action, QListWidget *list, int row)
{
    QTest::mouseEvent(action, list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

inline void clickRow(QListWidget *list, int row)
{
    sendToRow(QTest::MouseClick, list, row);
}

/// Runs the action inside the modal dialog that the caller is about to open.
inline void inNextModal(const std::function<void(QDialog *)> &action)
{
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("No modal dialog has opened");
        action(dialog);
    });
}

/// A PNG file of one colour.
inline QByteArray pngOf(const QColor &colour, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    image.save(&buffer, "PNG");
    return buffer.data();
}

inline QImage pictureOf(const QLabel *label)
{
    return label->pixmap(Qt::ReturnByValue).toImage();
}

/// A label's or a button's text, or a field's placeholder.
inline QString textOf(const QWidget &widget)
{
    return widget.property(widget.inherits("QLineEdit") ? "placeholderText" : "text").toString();
}

/// The texts and placeholders of the labels, buttons and fields within a widget.
inline QStringList textsOf(const QWidget &parent)
{
    QStringList texts;
    for (const QWidget *widget : parent.findChildren<QWidget *>())
        texts += textOf(*widget);
    texts.removeAll(QString());
    return texts;
}

/// While it lives, the application's language is one that writes each text as "[context] text".
class MarkedLanguage : public QTranslator
{
public:
    MarkedLanguage()
    {
        QCoreApplication::installTranslator(this);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *text, const char *, int) const override
    {
        return QString("[%1] %2").arg(context, text);
    }
};

} // namespace Testing
