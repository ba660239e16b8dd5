/*
 * Hands password checks to worker threads and their results back to the caller. Submit files a
 * check under its client address; a worker picks an address through NextAddress, verifies the
 * password with the mutex released, stores the result and writes a byte to a pipe, so a caller
 * polling the other end knows to call TakeResults. Between locked sections m_waiting equals the
 * sum of the queue lengths, and no address with an empty queue stays in m_queues.
 */
#include "PasswordCheckPool.h"

#include "PasswordHashing.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace tevrano::sample {
namespace {

// clear() alone would leave the password's bytes in the buffer, and a plain memset could be
// optimized away.
void Wipe(std::string& secret) {
    explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

}  // namespace

PasswordCheckPool::PasswordCheckPool(std::size_t workers, std::size_t capacity)
    : m_capacity(std::max<std::size_t>(capacity, 1)) {
    int ends[2];
    // Non-blocking, so TakeResults can read until the pipe is empty and a worker never stalls on a
    // full one. Without a pipe no worker starts and Started() stays false.
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
    m_wakeRead = ends[0];
    m_wakeWrite = ends[1];
    for (std::size_t i = 0; i < std::max<std::size_t>(workers, 1); ++i) m_workers.emplace_back([this] { Work(); });
}

PasswordCheckPool::~PasswordCheckPool() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        for (auto& [peer, queue] : m_queues) {
            for (PasswordCheck& check : queue.waiting) Wipe(check.password);
        }
        m_queues.clear();
        m_waiting = 0;
    }
    // A check already under way is finished first, and its worker still writes to the pipe, so the
    // descriptors are closed only after the joins.
    m_work.notify_all();
    for (std::thread& worker : m_workers) worker.join();
    if (m_wakeRead >= 0) close(m_wakeRead);
    if (m_wakeWrite >= 0) close(m_wakeWrite);
}

PasswordCheckPool::Submitted PasswordCheckPool::Submit(PasswordCheck check, std::optional<std::uint64_t>& displaced) {
    displaced.reset();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_waiting >= m_capacity) {
            const auto own = m_queues.find(check.peer);
            const std::size_t ownWaiting = own == m_queues.end() ? 0 : own->second.waiting.size();
            const auto largest = std::max_element(m_queues.begin(), m_queues.end(), [](const auto& a, const auto& b) {
                return a.second.waiting.size() < b.second.waiting.size();
            });
            // A swap must leave the giver with at least as many checks as the receiver. With
            // capacity 4, A holding 3 and B 1, a check from B displaces A's newest (3 > 2), making
            // it 2 and 2; B's next one is Busy (2 <= 3).
            if (largest == m_queues.end() || largest->second.waiting.size() <= ownWaiting + 1) {
                Wipe(check.password);
                return Submitted::Busy;
            }
            PasswordCheck& newest = largest->second.waiting.back();
            displaced = newest.id;
            Wipe(newest.password);
            largest->second.waiting.pop_back();
            --m_waiting;
            if (largest->second.waiting.empty()) Forget(largest);
        }
        AddressQueue& queue = m_queues[check.peer];
        // Stamped only when a backlog begins, so no two addresses share a value and it settles
        // every tie in NextAddress.
        if (queue.waiting.empty()) queue.firstSeen = m_submissions;
        ++m_submissions;
        queue.waiting.push_back(std::move(check));
        ++m_waiting;
    }
    m_work.notify_one();
    return Submitted::Queued;
}

std::optional<std::uint64_t> PasswordCheckPool::DropNewestOf(in_addr_t peer) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto queue = m_queues.find(peer);
    if (queue == m_queues.end()) return std::nullopt;
    // back() is valid because an address is forgotten as soon as its queue empties.
    PasswordCheck& newest = queue->second.waiting.back();
    const std::uint64_t id = newest.id;
    Wipe(newest.password);
    queue->second.waiting.pop_back();
    --m_waiting;
    if (queue->second.waiting.empty()) Forget(queue);
    return id;
}

void PasswordCheckPool::Drop(std::uint64_t id) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (auto queue = m_queues.begin(); queue != m_queues.end(); ++queue) {
        auto& waiting = queue->second.waiting;
        const auto check = std::find_if(waiting.begin(), waiting.end(), [&](const auto& c) { return c.id == id; });
        if (check == waiting.end()) continue;
        Wipe(check->password);
        waiting.erase(check);
        --m_waiting;
        if (waiting.empty()) Forget(queue);
        return;
    }
}

std::vector<PasswordCheckResult> PasswordCheckPool::TakeResults() {
    char drained[64];
    // Drain before taking: a result stored after the swap then still has its byte in the pipe. The
    // other way round, that byte could be swallowed and the result left unannounced. At worst a
    // later call finds nothing.
    while (m_wakeRead >= 0 && read(m_wakeRead, drained, sizeof drained) > 0) {}
    std::vector<PasswordCheckResult> results;
    const std::lock_guard<std::mutex> lock(m_mutex);
    results.swap(m_results);
    return results;
}

std::size_t PasswordCheckPool::Waiting() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiting;
}

std::map<in_addr_t, PasswordCheckPool::AddressQueue>::iterator PasswordCheckPool::NextAddress() {
    return std::min_element(m_queues.begin(), m_queues.end(), [](const auto& a, const auto& b) {
        // Compared left to right: an address with 0 taken and 5 waiting goes before one with 2
        // taken and 1 waiting.
        return std::make_tuple(a.second.taken, a.second.waiting.size(), a.second.firstSeen) <
               std::make_tuple(b.second.taken, b.second.waiting.size(), b.second.firstSeen);
    });
}

void PasswordCheckPool::Forget(std::map<in_addr_t, AddressQueue>::iterator queue) { m_queues.erase(queue); }

void PasswordCheckPool::Work() {
    for (;;) {
        PasswordCheck check;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_work.wait(lock, [this] { return m_stopping || m_waiting > 0; });
            if (m_stopping) return;
            const auto next = NextAddress();
            check = std::move(next->second.waiting.front());
            next->second.waiting.pop_front();
            --m_waiting;
            ++next->second.taken;
            // Forgetting the address also discards its taken count, so it starts from 0 when it
            // next submits.
            if (next->second.waiting.empty()) Forget(next);
        }
        const bool matches = VerifyPassword(check.hash, check.password);
        Wipe(check.password);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_results.push_back({check.id, matches});
        }
        const char wake = 1;
        const ssize_t written = write(m_wakeWrite, &wake, 1);  // a full pipe is awake already
        (void)written;
    }
}

}  // namespace tevrano::sample
