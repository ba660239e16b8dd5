/*
 * Starts a program, gathers what it prints and its exit status, and builds message catalogs on top
 * of that. MakeCatalog writes the .po text to disk, runs msgfmt through RunTool and turns the
 * status into a path or an empty string. The program paths are macros that the build has to
 * define.
 */
#include "GettextTools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

extern char** environ;

ToolRun RunTool(const std::vector<std::string>& argv) {
    ToolRun run;
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Both outputs share one pipe. The copies made by dup2 stay open in the program, while the
    // original pipe ends close at exec.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned == 0) {
        char buffer[4096];
        ssize_t got = 0;
        // The output is drained before waitpid: a program that fills the pipe would otherwise
        // block in write and never exit.
        while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
            run.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeFds[0]);
    if (spawned != 0) return run;
    int status = 0;
    // A program killed by a signal has no exit status, so -1 stays.
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

const char* MsgfmtProgram() { return TEVRANO_MSGFMT; }
const char* XgettextProgram() { return TEVRANO_XGETTEXT; }
const char* MsgcmpProgram() { return TEVRANO_MSGCMP; }

std::string MakeCatalog(const std::filesystem::path& localeDir, const std::string& language, const std::string& po,
                        std::string& why, const std::vector<std::string>& options) {
    const std::filesystem::path folder = localeDir / language / "LC_MESSAGES";
    std::filesystem::create_directories(folder);
    const std::filesystem::path source = localeDir / (language + ".po");
    std::ofstream(source, std::ios::binary | std::ios::trunc) << po;
    const std::string catalog = (folder / "TevranoLogin.mo").string();
    std::vector<std::string> argv{MsgfmtProgram(), "--check"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), {"-o", catalog, source.string()});
    const ToolRun run = RunTool(argv);
    why = run.output;
    return run.status == 0 ? catalog : "";
}
