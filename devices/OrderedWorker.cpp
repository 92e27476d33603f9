/*
 * Runs posted work on one thread of its own in posting order: Post appends under the mutex and
 * wakes the thread, which takes pieces from the front one at a time.
 */
#include "devices/OrderedWorker.h"

#include <QCoreApplication>
#include <QThread>

namespace zor {

OrderedWorker::OrderedWorker()
{
    thread_ = QThread::create([this] { RunPieces(); });
    thread_->setObjectName(QStringLiteral("OrderedWorker"));
    thread_->start();
}

void OrderedWorker::Post(std::function<void()> work)
{
    const QMutexLocker lock(&mutex_);
    pieces_.push_back(std::move(work));
    changed_.wakeAll();
}

void OrderedWorker::RunPieces()
{
    QMutexLocker lock(&mutex_);
    for (;;) {
        while (pieces_.empty())
            changed_.wait(&mutex_);
        std::function<void()> piece = std::move(pieces_.front());
        pieces_.pop_front();
        // The lock is dropped while a piece runs, so Post from any thread, or from a piece itself,
        // never waits on it.
        lock.unlock();
        piece();
        lock.relock();
    }
}

void AnswerOnApplicationThread(std::function<void()> answer)
{
    QCoreApplication* application = QCoreApplication::instance();
    // With no application object the answer is dropped and never runs.
    if (!application)
        return;
    QMetaObject::invokeMethod(application, std::move(answer), Qt::QueuedConnection);
}

} // namespace zor
