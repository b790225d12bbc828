#pragma once

#include <QDialog>
#include <QVariant>

class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedLayout;
class TitleWidget;

/// The dialog in which the user picks a file stored on the printer. It shows what it is given and asks for nothing
/// itself: the printer page does the talking.
class OnlinePathWidgt : public QDialog
{
    Q_OBJECT

public:
    enum Tab { InternalTab = 0, UsbTab = 1 };

    explicit OnlinePathWidgt(QWidget *parent = nullptr);

    /// Each takes the JSON text of an array of {"name", "path", "timestamp"}. An invalid value changes nothing.
    void setLocalList(QVariant list);
    void setUsbList(QVariant list);

signals:
    /// Print was pressed on the file with this path on the printer.
    void currentFilePath(QString file);
    /// A Tab was clicked, perhaps the one already on show.
    void localOrUsb(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void slot_btnGroupClicked(int index);
    void searchFilePath(QString text);
    void printCurrentSelectedFile();

private:
    void initUi();
    void initTabs();
    void retranslate();
    QListWidget *shownList() const;
    static void setListWidget(QListWidget *list, QVariant value);
    static QString timeText(double timestamp);
    static QString dealTime(int value);

    QListWidget *m_localFileListWidget = nullptr;
    QListWidget *m_usbFileListWidget = nullptr;
    QStackedLayout *m_listStackedLayout = nullptr;
    QLineEdit *m_searchLineEdit = nullptr;
    TitleWidget *m_titleWidget = nullptr;
    QPushButton *localButton = nullptr;
    QPushButton *usbButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *PrintButton = nullptr;
};
