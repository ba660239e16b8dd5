#include <QmrGui/Diagnostics.h>

#include <platform/ForcedUnwind.h>

#include <atomic>

namespace GUI {

namespace {

struct HookSlot {
    DiagnosticHook hook = nullptr;
    void* context = nullptr;
    HookSlot* madeBefore = nullptr;  // every slot ever made stays on this list
};

// One slot, swapped whole, so a report never sees a hook with another hook's context.
std::atomic<HookSlot*> g_hook{nullptr};
// The slots made so far, newest first: kept, and reachable, for the life of the process.
std::atomic<HookSlot*> g_madeSlots{nullptr};
// What a hook last threw on this thread; an exception object is known by its address, which
// this keeps from being used again while it is kept.
thread_local std::exception_ptr t_hookException;

void KeepSlot(HookSlot* slot) {
    HookSlot* newest = g_madeSlots.load(std::memory_order_relaxed);
    do {
        slot->madeBefore = newest;
    } while (!g_madeSlots.compare_exchange_weak(newest, slot, std::memory_order_release, std::memory_order_relaxed));
}

}  // namespace

void SetDiagnosticHook(DiagnosticHook hook, void* context) {
    HookSlot* slot = hook ? new HookSlot{hook, context, nullptr} : nullptr;
    if (slot) KeepSlot(slot);
    // The previous slot is kept, not freed: a report on another thread may still hold it,
    // and hooks are set a handful of times in a process's life.
    g_hook.exchange(slot, std::memory_order_acq_rel);
}

TEVRANO_CATCHES_FORCED_UNWIND void ReportDiagnostic(const Diagnostic& diagnostic) {
    const HookSlot* slot = g_hook.load(std::memory_order_acquire);
    if (!slot || !slot->hook) return;
    try {
        slot->hook(diagnostic, slot->context);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        t_hookException = std::current_exception();
        throw;
    }
}

bool IsDiagnosticHookException(const std::exception_ptr& thrown) noexcept {
    return thrown && thrown == t_hookException;
}

}  // namespace GUI
