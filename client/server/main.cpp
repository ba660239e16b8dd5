// TevranoLoginServer: the sample client's login server, on loopback.
#include "AccountFile.h"
#include "LoginProtocol.h"
#include "LoginServer.h"
#include "PasswordHashing.h"
#include "ServerOptions.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

using namespace tevrano::sample;

namespace {

// One line from stdin, without echo when a person types it at a terminal.
std::string ReadPasswordFromStdin() {
    termios saved{};
    // Echo is touched only if the current settings could be read, since they are needed to restore
    // the terminal afterwards. Piped input skips all of this.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        // The prompt goes to stderr, keeping stdout for the generated password.
        std::cerr << "Password: " << std::flush;
    }
    std::string password;
    std::getline(std::cin, password);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The Enter that ended the line was not echoed, so the cursor is moved on here.
        std::cerr << '\n';
    }
    return password;
}

int AddAccount(const ServerOptions& options, AccountFile& accounts) {
    if (!IsAcceptableAccountName(options.addAccount)) {
        std::cerr << "[server] account names are 1 to 64 bytes without control characters\n";
        return 2;
    }
    const std::string password = options.generatePassword ? GeneratePassword(12) : ReadPasswordFromStdin();
    // This also catches an end of input on stdin, which gives an empty password.
    if (password.empty() || password.size() > kMaxFieldBytes) {
        std::cerr << "[server] the password must be 1 to " << kMaxFieldBytes << " bytes\n";
        return 2;
    }
    const std::string hash = HashPassword(password);
    if (hash.empty()) {
        std::cerr << "[server] hashing the password failed (out of memory?)\n";
        return 1;
    }
    accounts.Set(options.addAccount, hash);
    if (!accounts.Save(options.accountsPath)) {
        std::cerr << "[server] cannot write " << options.accountsPath << '\n';
        return 1;
    }
    // Printed only after the save succeeded, so a password that is shown belongs to a stored
    // account. Exit status 2 means unusable input, 1 a failed operation.
    if (options.generatePassword) std::cout << password << '\n';  // shown once, stored nowhere
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    if (!ParseServerOptions(argc, argv, options)) {
        PrintServerUsage();
        return 2;
    }
    // Comes before both paths below, as adding an account hashes a password and serving verifies
    // them.
    if (!InitPasswordHashing()) {
        std::cerr << "[server] libsodium cannot start\n";
        return 1;
    }
    AccountFile accounts;
    if (!accounts.Load(options.accountsPath)) {
        std::cerr << "[server] cannot read " << options.accountsPath << '\n';
        return 1;
    }
    // With --add-account the process ends here and never listens; otherwise the loaded accounts
    // are moved into the server, whose Run gives the exit status.
    if (!options.addAccount.empty()) return AddAccount(options, accounts);
    return LoginServer(std::move(accounts), options.server).Run();
}
