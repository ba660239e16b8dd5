#include <QmrGui/Diagnostics.h>

#include <atomic>

namespace GUI {

namespace {

struct HookSlot {
    DiagnosticHook hook = nullptr;
    void* context = nullptr;
};

// One slot, swapped whole, so a report never sees a hook with another hook's context.
std::atomic<HookSlot*> g_hook{nullptr};

}  // namespace

void SetDiagnosticHook(DiagnosticHook hook, void* context) {
    HookSlot* slot = hook ? new HookSlot{hook, context} : nullptr;
    // The previous slot is kept, not freed: a report on another thread may still hold it,
    // and hooks are set a handful of times in a process's life.
    g_hook.exchange(slot, std::memory_order_acq_rel);
}

void ReportDiagnostic(const Diagnostic& diagnostic) {
    const HookSlot* slot = g_hook.load(std::memory_order_acquire);
    if (slot && slot->hook) slot->hook(diagnostic, slot->context);
}

}  // namespace GUI
