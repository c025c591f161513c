// SPDX-License-Identifier: Apache-2.0
#include "nivlo/search/ParallelChunks.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

namespace nivlo::search {

namespace {

// A core searches this many entries in well under a millisecond: fewer are
// not worth the hand-over to another thread.
constexpr std::size_t kEntriesPerChunk = 20000;

QThreadPool &workers()
{
    static QThreadPool pool;
    static const bool kSized = [] {
        pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        return true;
    }();
    Q_UNUSED(kSized);
    return pool;
}

// What the threads of one call share. A worker that starts after the last
// chunk was taken finds nothing to do and touches nothing of the caller's,
// which may be gone by then.
struct Chunks
{
    std::size_t count = 0;
    const std::function<void(std::size_t)> *work = nullptr;
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> done = 0;

    void takeWhileAny()
    {
        for (std::size_t chunk; (chunk = next.fetch_add(1)) < count;) {
            (*work)(chunk);
            if (done.fetch_add(1) + 1 == count)
                done.notify_all();
        }
    }
};

}  // namespace

std::size_t chunksFor(std::size_t entries)
{
    const std::size_t cores = std::size_t(std::max(1, QThread::idealThreadCount()));
    return std::clamp<std::size_t>(entries / kEntriesPerChunk, 1, cores);
}

void runChunks(std::size_t count, const std::function<void(std::size_t chunk)> &work)
{
    if (count <= 1) {
        if (count == 1)
            work(0);
        return;
    }
    auto chunks = std::make_shared<Chunks>();
    chunks->count = count;
    chunks->work = &work;
    for (std::size_t helper = 1; helper < count; ++helper)
        workers().start([chunks] { chunks->takeWhileAny(); });
    chunks->takeWhileAny();
    for (std::size_t done; (done = chunks->done.load()) < count;)
        chunks->done.wait(done);
}

}  // namespace nivlo::search
