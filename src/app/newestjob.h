#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <functional>
#include <utility>

namespace rgfa {

//! Work off the GUI thread of which only the newest request counts: a request while a job runs
//! waits, and a job that ends with a request waiting has its result dropped and runs again, so
//! that what is shown is that of the newest request. A job holds its own copy of what it works
//! on, for it may end after its owner; the owner hears of it no more once the job is gone.
template <typename Result> class NewestJob {
public:
    //! `start` begins a job over what is now asked; `done`, on the owner's thread, takes the
    //! result of the newest.
    NewestJob(QObject *owner, std::function<QFuture<Result>()> start,
              std::function<void(Result)> done)
        : m_start(std::move(start)), m_done(std::move(done)) {
        QObject::connect(&m_watcher, &QFutureWatcherBase::finished, owner, [this] { finished(); });
    }
    ~NewestJob() { m_watcher.disconnect(); }
    NewestJob(const NewestJob &) = delete;
    NewestJob &operator=(const NewestJob &) = delete;

    //! Asks for a job over what is now asked: at once, or when the running one ends.
    void request() {
        m_pending = true;
        if (!m_running)
            run();
    }
    //! Returns whether a job is running or waiting.
    bool busy() const { return m_running || m_pending; }

private:
    void run() {
        m_pending = false;
        m_running = true;
        m_watcher.setFuture(m_start());
    }

    void finished() {
        m_running = false;
        if (m_pending) {
            run();
            return;
        }
        m_done(m_watcher.result());
    }

    std::function<QFuture<Result>()> m_start;
    std::function<void(Result)> m_done;
    QFutureWatcher<Result> m_watcher;
    bool m_running = false;
    bool m_pending = false;
};

} // namespace rgfa
