#include <QmrGui/Diagnostics.h>

#include <atomic>

namespace GUI {

namespace {

struct HookSlot {
    DiagnosticHook hook = nullptr;
    void* context = nullptr;
    HookSlot* retiredBefore = nullptr;  // the slot retired before this one
};

// One slot, swapped whole, so a report never sees a hook with another hook's context.
std::atomic<HookSlot*> g_hook{nullptr};
// Replaced slots, kept, not freed: a report on another thread may still hold one, and hooks are
// set a handful of times in a process's life. Kept reachable, so a leak checker sees no leak.
std::atomic<HookSlot*> g_retired{nullptr};

void Retire(HookSlot* slot) {
    if (!slot) return;
    slot->retiredBefore = g_retired.load(std::memory_order_relaxed);
    while (!g_retired.compare_exchange_weak(slot->retiredBefore, slot, std::memory_order_release,
                                            std::memory_order_relaxed)) {
    }
}

}  // namespace

void SetDiagnosticHook(DiagnosticHook hook, void* context) {
    HookSlot* slot = hook ? new HookSlot{hook, context} : nullptr;
    Retire(g_hook.exchange(slot, std::memory_order_acq_rel));
}

void ReportDiagnostic(const Diagnostic& diagnostic) {
    const HookSlot* slot = g_hook.load(std::memory_order_acquire);
    if (slot && slot->hook) slot->hook(diagnostic, slot->context);
}

}  // namespace GUI
