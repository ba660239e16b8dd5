#pragma once
// The login server's password checks (Argon2id, tens of milliseconds each) on a few worker
// threads, so the loop that reads and answers connections never waits for one. The checks wait
// in a bounded queue shared fairly between client addresses: a worker takes the next check from
// the address that has had the fewest taken so far, then the one with the shortest backlog, so
// one address's backlog never delays another address's first request; when the queue is full,
// the address holding the most waiting checks gives up its newest to an address holding fewer.
#include <netinet/in.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tevrano::sample {

struct PasswordCheck {
    std::uint64_t id = 0;  // the caller's name for it
    in_addr_t peer = 0;    // the client address it is charged to
    std::string hash;      // the stored hash to check against
    std::string password;  // wiped once checked or dropped
};

struct PasswordCheckResult {
    std::uint64_t id = 0;
    bool matches = false;
};

class PasswordCheckPool {
public:
    // `workers` threads (at least one), at most `capacity` checks waiting (at least one).
    PasswordCheckPool(std::size_t workers, std::size_t capacity);
    ~PasswordCheckPool();  // drops the waiting checks and joins the workers
    PasswordCheckPool(const PasswordCheckPool&) = delete;
    PasswordCheckPool& operator=(const PasswordCheckPool&) = delete;

    bool Started() const { return m_wakeRead >= 0; }

    enum class Submitted { Queued, Busy };
    // Queues a check; Busy when the queue is full and no address holds more waiting checks than
    // `check.peer` would. When it is queued in the place of another address's newest check,
    // that check's id is in `displaced` (it is dropped: its client is busy-answered).
    Submitted Submit(PasswordCheck check, std::optional<std::uint64_t>& displaced);
    // Drops the newest waiting (not yet started) check of `peer`; its id, or none.
    std::optional<std::uint64_t> DropNewestOf(in_addr_t peer);
    // Drops the check `id` if it has not started; a started one's result is still given.
    void Drop(std::uint64_t id);

    // Readable while results wait to be taken (for poll); TakeResults empties it.
    int WakeDescriptor() const { return m_wakeRead; }
    std::vector<PasswordCheckResult> TakeResults();

    std::size_t Waiting() const;

private:
    struct AddressQueue {
        std::deque<PasswordCheck> waiting;
        std::size_t taken = 0;        // checks started for it since it last had none waiting
        std::uint64_t firstSeen = 0;  // when its oldest waiting check came, in submissions
    };

    void Work();
    // The address whose check is taken next; m_queues.end() when none waits. Under m_mutex.
    std::map<in_addr_t, AddressQueue>::iterator NextAddress();
    void Forget(std::map<in_addr_t, AddressQueue>::iterator queue);  // under m_mutex, once empty

    std::size_t m_capacity = 1;
    mutable std::mutex m_mutex;
    std::condition_variable m_work;
    std::map<in_addr_t, AddressQueue> m_queues;
    std::size_t m_waiting = 0;
    std::uint64_t m_submissions = 0;
    std::vector<PasswordCheckResult> m_results;
    bool m_stopping = false;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::vector<std::thread> m_workers;
};

}  // namespace tevrano::sample
