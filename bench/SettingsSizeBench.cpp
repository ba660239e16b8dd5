// Long remembered names, at settings files of 1, 4 and 16 MiB: the login screen's restore of the
// name (Create, less a Create of the same screen with no name), the settings read alone
// (_GetPrivateProfileValue of the name) and a write of it (_WritePrivateProfileString of a name
// as long, into the file holding the old one). Each is read against a peer measured in the same
// run: the restore and the read against a bare read and copy of the same bytes, the write
// against a bare atomic rewrite of them (read, write a new file, fsync, rename). Time and peak memory are shown per
// byte of the file; figures that stay flat from size to size mean work linear in the length. The peaks are measured in
// a child process per size and subject (VmHWM from /proc/self/status, reset before the work).
#include "support/NullCeguiSystem.h"

#include <QmrGui/ResourceSetup.h>
#include <QmrIniProc/IniProc.h>
#include <TevranoLogin/GuiLogin.h>

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

constexpr int kSizesMiB[] = {1, 4, 16};
// A child that takes longer than this is reported as not finished.
constexpr unsigned kChildSeconds = 300;

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void PutFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// One CEGUI System on the NullRenderer, the toolkit's resource groups, and a game folder per
// size holding the default screen with a remembered name that makes CLogin.ini that large.
class World {
public:
    World() {
        m_base = tevrano_bench::MakeBenchFolder("tevrano-settings-bench");
        tevrano_bench::StartNullCeguiSystem(m_base);
        m_record.system = CEGUI::System::getSingletonPtr();
        GUI::SetupDefaultResourceGroups(TEVRANO_GUI_ASSETS_DIR, nullptr);
        MakeFolder(0);
        for (const int mib : kSizesMiB) MakeFolder(mib);
    }
    ~World() {
        std::error_code ignored;
        std::filesystem::current_path(m_base.parent_path(), ignored);
        std::filesystem::remove_all(m_base, ignored);
    }

    void* Root() { return &m_record; }
    void Enter(int mib) const { std::filesystem::current_path(Folder(mib)); }
    std::filesystem::path Folder(int mib) const { return m_base / ("size-" + std::to_string(mib)); }
    // The remembered name of that folder, and one as long that differs in its last character.
    const CString& Name(int mib) const { return m_names.at(mib); }
    const CString& OtherName(int mib) const { return m_otherNames.at(mib); }
    std::size_t FileSize(int mib) const { return m_fileSizes.at(mib); }
    // Puts the folder's CLogin.ini back as it was made.
    void Restore(int mib) const { PutFile(Folder(mib) / "CLogin.ini", m_files.at(mib)); }

private:
    struct ClientRecord {
        void* system = nullptr;
    };

    void MakeFolder(int mib) {
        const std::filesystem::path folder = Folder(mib);
        std::filesystem::create_directories(folder / "Background");
        for (const char* file : {"CLogonIni.ini", "LogonImages.png"}) {
            std::filesystem::copy_file(std::filesystem::path(TEVRANO_SCREEN_ASSETS_DIR) / file, folder / file);
        }
        std::string ini = FileBytes(std::filesystem::path(TEVRANO_SCREEN_ASSETS_DIR) / "CLogin.ini");
        const std::size_t total = static_cast<std::size_t>(mib) << 20;
        const std::u16string pattern = u"玩家名字很长";
        std::u16string name;
        if (mib > 0) {
            // Chinese, 3 bytes a character in UTF-8, up to the size asked for.
            const std::size_t characters = (total - ini.size()) / 3;
            name.reserve(characters);
            for (std::size_t i = 0; i < characters; ++i) name += pattern[i % pattern.size()];
            const std::size_t save = ini.find("Save=0");
            const std::size_t csName = ini.find("csName=");
            if (save == std::string::npos || csName == std::string::npos) throw std::runtime_error("no [SaveName]");
            ini.replace(csName, 7, "csName=" + CString(name).ToUtf8());
            ini.replace(save, 6, "Save=1");
        }
        m_names[mib] = CString(name);
        std::u16string other = name;
        if (!other.empty()) other.back() = u'龙';
        m_otherNames[mib] = CString(other);
        m_files[mib] = ini;
        m_fileSizes[mib] = ini.size();
        PutFile(folder / "CLogin.ini", ini);
    }

    ClientRecord m_record;
    std::filesystem::path m_base;
    std::map<int, CString> m_names;
    std::map<int, CString> m_otherNames;
    std::map<int, std::string> m_files;
    std::map<int, std::size_t> m_fileSizes;
};

World* g_world = nullptr;

// ---- the work of each subject, once ----

// Create (which restores the name) and Release, in the current folder; false when the name did not come back whole.
bool RestoreOnce(int mib) {
    CGuiLogin login;
    login.Create(g_world->Root());
    const bool whole = login.GetUserNameW().GetLength() == g_world->Name(mib).GetLength();
    login.Release();
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
    return whole;
}

// The file's bytes, read whole into a buffer of its size.
std::string ReadWhole(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) return std::string();
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, &bytes[done], bytes.size() - done);
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

// The bare peer of the restore: the file's bytes read whole, then copied once.
std::size_t ReadCopyOnce() {
    const std::string bytes = ReadWhole("CLogin.ini");
    const std::string copy = bytes;
    benchmark::DoNotOptimize(copy.data());
    return copy.size();
}

// The settings read alone: the whole name, as the restore reads it.
bool ReadOnce(int mib) {
    return _GetPrivateProfileValue(u"SaveName", u"csName", u"", u".\\CLogin.ini").GetLength() ==
           g_world->Name(mib).GetLength();
}

bool WriteOnce(const CString& name) {
    return _WritePrivateProfileString(u"SaveName", u"csName", name, u".\\CLogin.ini");
}

// The bare peer of the write: read the file, write its bytes to a new file beside it, flush it,
// rename it over the old one and flush the folder, as an atomic replace must.
bool RewriteOnce() {
    const std::string bytes = ReadWhole("CLogin.ini");
    if (bytes.empty()) return false;
    const int fd = ::open(".bare-rewrite.tmp", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    const bool written = done == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(".bare-rewrite.tmp", "CLogin.ini") != 0) return false;
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(folder);
    ::close(folder);
    return true;
}

// ---- timed ----

void BM_Restore(benchmark::State& state) {
    const int mib = static_cast<int>(state.range(0));
    g_world->Enter(mib);
    for (auto _ : state) {
        if (!RestoreOnce(mib)) {
            state.SkipWithError("the remembered name did not come back whole");
            break;
        }
    }
}

void BM_Read(benchmark::State& state) {
    const int mib = static_cast<int>(state.range(0));
    g_world->Enter(mib);
    for (auto _ : state) {
        if (!ReadOnce(mib)) {
            state.SkipWithError("the name was not read whole");
            break;
        }
    }
}

void BM_ReadCopy(benchmark::State& state) {
    g_world->Enter(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ReadCopyOnce());
}

void BM_Write(benchmark::State& state) {
    const int mib = static_cast<int>(state.range(0));
    g_world->Enter(mib);
    bool other = false;
    for (auto _ : state) {
        other = !other;
        if (!WriteOnce(other ? g_world->OtherName(mib) : g_world->Name(mib))) {
            state.SkipWithError("the write failed");
            break;
        }
    }
    g_world->Restore(mib);
}

void BM_Rewrite(benchmark::State& state) {
    const int mib = static_cast<int>(state.range(0));
    g_world->Enter(mib);
    for (auto _ : state) {
        if (!RewriteOnce()) {
            state.SkipWithError("the bare rewrite failed");
            break;
        }
    }
    g_world->Restore(mib);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (const int mib : kSizesMiB) b->Arg(mib);
}

BENCHMARK(BM_Restore)->Arg(0)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCopy)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rewrite)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// ---- peak memory, in a child per size and subject ----

long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

// The most resident memory `work` added, in bytes; -1 when the child failed or took too long.
double PeakBytes(int mib, const std::function<bool()>& work) {
    int result[2];
    if (::pipe(result) != 0) return -1;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(result[0]);
        ::alarm(kChildSeconds);
        g_world->Enter(mib);
        ::malloc_trim(0);  // freed memory of the parent's is not reused unseen
        {
            std::ofstream reset("/proc/self/clear_refs");
            reset << "5";  // VmHWM back to VmRSS
        }
        const long before = StatusKiB("VmRSS");
        const bool ok = work();
        const long peak = StatusKiB("VmHWM");
        const double bytes = ok && before >= 0 && peak >= 0 ? static_cast<double>(peak - before) * 1024.0 : -1.0;
        if (::write(result[1], &bytes, sizeof bytes) != static_cast<ssize_t>(sizeof bytes)) ::_exit(2);
        ::_exit(0);
    }
    ::close(result[1]);
    double bytes = -1;
    if (child < 0 || ::read(result[0], &bytes, sizeof bytes) != static_cast<ssize_t>(sizeof bytes)) bytes = -1;
    ::close(result[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    return bytes;
}

struct Peaks {
    double restore = -1, read = -1, readCopy = -1, write = -1, rewrite = -1;
};

std::map<int, Peaks> MeasurePeaks() {
    std::map<int, Peaks> peaks;
    peaks[0].restore = PeakBytes(0, [] { return RestoreOnce(0); });
    for (const int mib : kSizesMiB) {
        Peaks& p = peaks[mib];
        p.restore = PeakBytes(mib, [mib] { return RestoreOnce(mib); });
        p.read = PeakBytes(mib, [mib] { return ReadOnce(mib); });
        p.readCopy = PeakBytes(mib, [] { return ReadCopyOnce() > 0; });
        p.write = PeakBytes(mib, [mib] { return WriteOnce(g_world->OtherName(mib)); });
        g_world->Restore(mib);
        p.rewrite = PeakBytes(mib, [] { return RewriteOnce(); });
        g_world->Restore(mib);
    }
    return peaks;
}

// Keeps the seconds per iteration of each benchmark: the median when there are repetitions.
class Keeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration && m_median.count(name) != 0) continue;
            if (run.run_type != Run::RT_Iteration && !median) continue;
            if (median) m_median[name] = true;
            m_seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    // -1 when it did not run.
    double Seconds(const std::string& name) const {
        const auto found = m_seconds.find(name);
        return found == m_seconds.end() ? -1 : found->second;
    }

private:
    std::map<std::string, double> m_seconds;
    std::map<std::string, bool> m_median;
};

std::string PerByte(double value, double bytes, const char* unit, double scale) {
    if (value < 0 || bytes <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %s", value * scale / bytes, unit);
    return text;
}

std::string Ratio(double ours, double peer) {
    if (ours < 0 || peer <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ours / peer);
    return text;
}

// One row per subject and size: time and peak per byte of the file, ours and the peer's.
void PrintTable(const Keeper& keeper, const std::map<int, Peaks>& peaks) {
    std::printf(
        "\n| subject / peer | file | ns/B | peer ns/B | ratio | peak B/B | peer peak B/B | ratio |\n"
        "|---|---|---|---|---|---|---|---|\n");
    const auto row = [](const char* subject, int mib, double seconds, double peerSeconds, double peak,
                        double peerPeak) {
        const double bytes = static_cast<double>(g_world->FileSize(mib));
        std::printf("| %s | %d MiB | %s | %s | %s | %s | %s | %s |\n", subject, mib,
                    PerByte(seconds, bytes, "ns", 1e9).c_str(), PerByte(peerSeconds, bytes, "ns", 1e9).c_str(),
                    Ratio(seconds, peerSeconds).c_str(), PerByte(peak, bytes, "", 1).c_str(),
                    PerByte(peerPeak, bytes, "", 1).c_str(), Ratio(peak, peerPeak).c_str());
    };
    // The restore less a Create of the same screen with no name, in time and in memory.
    const double base = keeper.Seconds("BM_Restore/0");
    const double baseHeld = peaks.at(0).restore;
    const auto less = [](double value, double without) { return value < 0 || without < 0 ? -1 : value - without; };
    for (const int mib : kSizesMiB) {
        const std::string arg = "/" + std::to_string(mib);
        const Peaks& p = peaks.at(mib);
        row("restore (Create) / read and copy", mib, less(keeper.Seconds("BM_Restore" + arg), base),
            keeper.Seconds("BM_ReadCopy" + arg), less(p.restore, baseHeld), p.readCopy);
    }
    for (const int mib : kSizesMiB) {
        const std::string arg = "/" + std::to_string(mib);
        const Peaks& p = peaks.at(mib);
        row("_GetPrivateProfileValue / read and copy", mib, keeper.Seconds("BM_Read" + arg),
            keeper.Seconds("BM_ReadCopy" + arg), p.read, p.readCopy);
    }
    for (const int mib : kSizesMiB) {
        const std::string arg = "/" + std::to_string(mib);
        const Peaks& p = peaks.at(mib);
        row("_WritePrivateProfileString / bare atomic rewrite", mib, keeper.Seconds("BM_Write" + arg),
            keeper.Seconds("BM_Rewrite" + arg), p.write, p.rewrite);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    World world;
    g_world = &world;
    // What the first screen of a process sets up once (the look, fonts) is not the name's.
    world.Enter(0);
    RestoreOnce(0);
    // Before any benchmark has run, so the children start from a small heap.
    const std::map<int, Peaks> peaks = MeasurePeaks();
    Keeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    benchmark::Shutdown();
    PrintTable(keeper, peaks);
    g_world = nullptr;
    return 0;
}
