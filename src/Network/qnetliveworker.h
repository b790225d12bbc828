#pragma once

#include <QObject>

class QNetworkAccessManager;

/// Finds out whether this computer can reach the internet, by fetching a public page. A probe blocks its caller in
/// an event loop of its own, during which user input is held back.
class QNetLiveWorker : public QObject
{
    Q_OBJECT

public:
    explicit QNetLiveWorker(QObject *parent = nullptr);

    /// Probes once, and announces the result if it differs from the last.
    void onTimeout();

    /// Whether the page that the settings name answers.
    bool isWebOk();

    /// Whether this URL answers with status 200 within the time-out, in milliseconds.
    Q_INVOKABLE bool isHostOnLine(const QString &hostName, int timeout = 2000);

    /// The result of the last probe.
    Q_INVOKABLE bool getLive() const { return m_live; }

signals:
    void netChanedSignal(bool live);

private:
    bool m_live = false;
    QNetworkAccessManager *const m_manager;
};
