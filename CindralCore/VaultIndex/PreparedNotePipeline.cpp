#include "VaultIndex/PreparedNotePipeline.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace cindral::PreparedNotePipeline {

namespace {

constexpr qsizetype batchSize = 256;

void parallelFor(qsizetype count, const std::function<void(qsizetype)>& body)
{
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const qsizetype workers = std::min<qsizetype>(count, std::min(8u, hardware));
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        for (qsizetype i = next++; i < count; i = next++)
            body(i);
    };
    std::vector<std::thread> threads;
    for (qsizetype w = 1; w < workers; ++w)
        threads.emplace_back(work);
    work();
    for (auto& thread : threads)
        thread.join();
}

} // namespace

bool run(qsizetype count, const std::function<Prepared(qsizetype)>& prepare,
         const std::function<bool(qsizetype, const Prepared&)>& consume)
{
    if (count <= 0)
        return true;
    using Batch = std::vector<Prepared>;
    std::atomic<bool> stopping{false};
    const auto prepareBatch = [&](qsizetype start) {
        const qsizetype size = std::min(batchSize, count - start);
        Batch batch(static_cast<std::size_t>(size));
        parallelFor(size, [&](qsizetype k) {
            if (!stopping.load(std::memory_order_relaxed))
                batch[std::size_t(k)] = prepare(start + k);
        });
        return batch;
    };
    std::future<Batch> next = std::async(std::launch::async, prepareBatch, 0);
    for (qsizetype start = 0; start < count; start += batchSize) {
        const Batch batch = next.get();
        if (start + batchSize < count)
            next = std::async(std::launch::async, prepareBatch, start + batchSize);
        for (qsizetype k = 0; k < qsizetype(batch.size()); ++k) {
            if (!consume(start + k, batch[std::size_t(k)])) {
                // The batch being prepared stops early; its future waits for it.
                stopping = true;
                return false;
            }
        }
    }
    return true;
}

} // namespace cindral::PreparedNotePipeline
