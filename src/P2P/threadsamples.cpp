#include "P2P/threadsamples.h"

void QWorkThread::run()
{
    emit resultReady(QString());
}

void Worker::doWork(const QString & /*parameter*/)
{
    emit resultReady(QString());
}

Controller::Controller()
{
    auto *worker = new Worker;
    worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(this, &Controller::operate, worker, &Worker::doWork);
    connect(worker, &Worker::resultReady, this, &Controller::handleResults);
    m_thread.start();
}

Controller::~Controller()
{
    m_thread.quit();
    m_thread.wait();
}
