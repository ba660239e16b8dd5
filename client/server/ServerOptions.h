#pragma once
// The login server's command line.
#include "LoginServer.h"

#include <string>

namespace tevrano::sample {

struct ServerOptions {
    std::string accountsPath;
    std::string addAccount;         // --add-account NAME: store an account and stop
    bool generatePassword = false;  // with --add-account: make one up and print it once
    LoginServerSettings server;
};

// False (after a message on stderr) when the command line cannot be used.
bool ParseServerOptions(int argc, char** argv, ServerOptions& options);
void PrintServerUsage();

}  // namespace tevrano::sample
