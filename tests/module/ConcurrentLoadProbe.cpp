// A client whose two threads load the same library through the platform's loader at the same
// moment, round after round, and free what they got. Prints one line per thread per round
// that saw anything but `expected` ("refused": no handle and ERROR_DLL_INIT_FAILED;
// "loaded": a handle and ERROR_SUCCESS), then "rounds=N unexpected=M". An alarm ends a
// deadlocked run, so the caller always gets an answer.
#include <platform/CString.h>
#include <platform/Loader.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr unsigned kAlarmSeconds = 120;

struct Outcome {
    bool handle = false;
    DWORD error = 0;
    bool versionFound = false;
};

Outcome LoadOnce(const std::u16string& name) {
    Outcome outcome;
    const HMODULE library = LoadLibraryW(name.c_str());
    outcome.error = GetLastError();
    outcome.handle = library != nullptr;
    if (library) {
        outcome.versionFound = GetProcAddress(library, "TevranoLoginVersion") != nullptr;
        FreeLibrary(library);
    }
    return outcome;
}

bool AsExpected(const Outcome& outcome, bool expectLoaded) {
    if (expectLoaded) return outcome.handle && outcome.error == ERROR_SUCCESS && outcome.versionFound;
    return !outcome.handle && outcome.error == ERROR_DLL_INIT_FAILED;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::u16string name = CString::FromUtf8(argv[1]).Str();
    const int rounds = std::atoi(argv[2]);
    const bool expectLoaded = std::strcmp(argv[3], "loaded") == 0;
    ::alarm(kAlarmSeconds);

    int unexpected = 0;
    for (int round = 0; round < rounds; ++round) {
        std::atomic<int> ready{0};
        Outcome outcomes[2];
        auto run = [&](int index) {
            ready.fetch_add(1);
            while (ready.load() < 2) {}
            outcomes[index] = LoadOnce(name);
        };
        std::thread first(run, 0);
        std::thread second(run, 1);
        first.join();
        second.join();
        for (int i = 0; i < 2; ++i) {
            if (AsExpected(outcomes[i], expectLoaded)) continue;
            ++unexpected;
            std::printf("round %d thread %d: handle=%s error=%u proc=%s\n", round, i, outcomes[i].handle ? "yes" : "no",
                        static_cast<unsigned>(outcomes[i].error), outcomes[i].versionFound ? "yes" : "no");
        }
    }
    std::printf("rounds=%d unexpected=%d\n", rounds, unexpected);
    return 0;
}
