// The writes kept for another writer to let go of a file's lock, tried again from the frame pump.
#include <QmrGui/SettingsWrites.h>

#include "EventDispatch.h"
#include "GuiLog.h"
#include "SettingsWritesKept.h"

#include <QmrIniProcDetail/IniWrite.h>

#include <platform/WindowsPath.h>

#include <optional>
#include <string>
#include <utility>

namespace GUI {

namespace {

struct KeptWrite {
    const Window* owner = nullptr;
    CString file;      // as the owner named it, for the write and the report
    std::string path;  // where it is, to tell two names of one file apart from two files
    IniProc::CheckedSettings settings;
};

// Made on first use and never destroyed: a Window destroyed during static destruction still
// finds it.
std::vector<KeptWrite>& Kept() {
    static auto* kept = new std::vector<KeptWrite>();
    return *kept;
}

std::optional<std::size_t> FindKept(const Window* owner, const std::string& path) {
    const std::vector<KeptWrite>& kept = Kept();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].owner == owner && kept[i].path == path) return i;
    }
    return std::nullopt;
}

// What a write given up when its owner went says, with the reason its last try failed.
IniProc::WriteOutcome GivenUp(IniProc::WriteOutcome outcome) {
    if (outcome.lockBusy) {
        outcome.failure = "another writer held the settings file's lock until the screen that wrote it was released";
        outcome.expected = "the lock let go of while the screen is up";
    } else {
        outcome.failure += "; the screen that wrote it was released";
    }
    return outcome;
}

// The hook's exception leaves through the client's ClientFramePump, once the pump is done.
TEVRANO_CATCHES_FORCED_UNWIND void ReportForThePump(const KeptWrite& write, const IniProc::WriteOutcome& outcome) {
    try {
        IniProc::ReportWriteFailure(write.file, write.settings.Names(), outcome);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        KeepListenerException(std::current_exception());
    }
}

// A release always completes: the hook's exception goes no further than the log.
TEVRANO_CATCHES_FORCED_UNWIND void ReportGivenUp(const KeptWrite& write, const IniProc::WriteOutcome& outcome) {
    try {
        IniProc::ReportWriteFailure(write.file, write.settings.Names(), outcome);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (const std::exception& thrown) {
        LogGuiException("a settings write given up", thrown);
    } catch (...) {
        LogGuiUnknownException("a settings write given up");
    }
}

}  // namespace

TEVRANO_CATCHES_FORCED_UNWIND
int WriteSettingsForScreen(const Window* owner, const CString& file, std::vector<SettingsValue> values) {
    IniProc::WriteOutcome outcome;
    std::string names;
    std::string path;
    try {
        std::vector<IniProc::SettingValue> settings;
        settings.reserve(values.size());
        for (SettingsValue& value : values) {
            settings.push_back({value.section.Str(), value.key.Str(), value.value.Str()});
            const SettingsValue released = std::move(value);  // a long value is held once
        }
        std::optional<IniProc::CheckedSettings> checked = IniProc::CheckedSettings::Check(std::move(settings));
        if (checked) {
            path = ToPosixPath(file);
            std::vector<KeptWrite>& kept = Kept();
            const std::optional<std::size_t> at = FindKept(owner, path);
            if (at) {
                kept[*at].settings.Join(std::move(*checked));
            } else {
                kept.push_back(KeptWrite{owner, file, path, std::move(*checked)});
            }
            const std::size_t index = at ? *at : kept.size() - 1;
            outcome = IniProc::WriteSettings(kept[index].file, kept[index].settings, kSettingsLockWaitMilliseconds);
            if (outcome.lockBusy) return 1;
            KeptWrite done = std::move(kept[index]);
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(index));
            if (outcome.stored) return 0;
            names = done.settings.Names();
        } else {
            outcome = IniProc::RefusedWrite();
        }
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        // Out of memory: a write already kept stays kept, for the frames to try again.
        if (!path.empty() && FindKept(owner, path)) return 1;
        outcome = IniProc::WriteOutcome();
        outcome.failure = "out of memory";
    }
    // Outside the guard above: an exception of the game's hook is the game's.
    IniProc::ReportWriteFailure(file, names, outcome);
    return -1;
}

int KeptSettingsWrites(const Window* owner) {
    int count = 0;
    for (const KeptWrite& write : Kept()) {
        if (!owner || write.owner == owner) ++count;
    }
    return count;
}

void RetryKeptSettingsWrites() {
    std::vector<KeptWrite>& kept = Kept();
    for (std::size_t i = 0; i < kept.size();) {
        const IniProc::WriteOutcome outcome = IniProc::WriteSettings(kept[i].file, kept[i].settings, 0);
        if (outcome.lockBusy) {
            ++i;
            continue;
        }
        KeptWrite done = std::move(kept[i]);
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        if (outcome.stored) continue;
        ReportForThePump(done, outcome);
    }
}

void GiveUpSettingsWritesOf(const Window* owner) {
    std::vector<KeptWrite>& kept = Kept();
    for (std::size_t i = 0; i < kept.size();) {
        if (kept[i].owner != owner) {
            ++i;
            continue;
        }
        KeptWrite last = std::move(kept[i]);
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        const IniProc::WriteOutcome outcome =
            IniProc::WriteSettings(last.file, last.settings, kSettingsLockWaitMilliseconds);
        if (outcome.stored) continue;
        ReportGivenUp(last, GivenUp(outcome));
    }
}

}  // namespace GUI
