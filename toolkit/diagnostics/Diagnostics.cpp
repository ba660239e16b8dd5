#include <QmrGui/Diagnostics.h>

#include <atomic>

namespace GUI {

namespace {

struct HookSlot {
    DiagnosticHook hook = nullptr;
    void* context = nullptr;
    HookSlot* nextRetired = nullptr;
};

// One slot, swapped whole, so a report never sees a hook with another hook's context.
std::atomic<HookSlot*> g_hook{nullptr};
// Slots that a later hook replaced. They are kept, not freed: a report on another thread may
// still hold one, and hooks are set a handful of times in a process's life. Listed here they
// stay reachable, so leak checkers do not count them.
std::atomic<HookSlot*> g_retired{nullptr};

}  // namespace

void SetDiagnosticHook(DiagnosticHook hook, void* context) {
    HookSlot* slot = hook ? new HookSlot{hook, context} : nullptr;
    HookSlot* const previous = g_hook.exchange(slot, std::memory_order_acq_rel);
    if (!previous) return;
    previous->nextRetired = g_retired.load(std::memory_order_relaxed);
    while (!g_retired.compare_exchange_weak(previous->nextRetired, previous, std::memory_order_release,
                                            std::memory_order_relaxed)) {
    }
}

void ReportDiagnostic(const Diagnostic& diagnostic) {
    const HookSlot* slot = g_hook.load(std::memory_order_acquire);
    if (slot && slot->hook) slot->hook(diagnostic, slot->context);
}

}  // namespace GUI
