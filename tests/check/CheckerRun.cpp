/*
 * Spawns the checker as a child process with its output sent to two scratch files, waits for it to
 * end, then reads the files into the result. Because these are files and not pipes, a child that
 * prints a lot cannot block on a full pipe while the parent waits. The scratch folder is named by
 * process id, so calls within one process share it and must run one after another.
 */
#include "CheckerRun.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace check_test {

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

CheckerRun RunChecker(const std::vector<std::string>& arguments) {
    CheckerRun run;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tevrano-check-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string outPath = (dir / "out").string();
    const std::string errPath = (dir / "err").string();

    std::vector<std::string> argv{TEVRANO_CHECKER};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // The pointers refer into argv's own strings, so argv must not change after this loop. The
    // null pointer added next marks the end of the list for posix_spawn.
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    // A child ended by a signal leaves status at -1; one that exits with 2 gives 2.
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    std::filesystem::remove_all(dir);
    return run;
}

std::string CopyDefaultScreen(const std::string& parent) {
    const std::filesystem::path game = std::filesystem::path(parent) / "game";
    std::filesystem::create_directories(game);
    std::filesystem::copy(TEVRANO_DEFAULT_SCREEN, game, std::filesystem::copy_options::recursive);
    return game.string();
}

}  // namespace check_test
