/*
 * Turns the command line into a ServerOptions, starting from the defaults in its structs and
 * overwriting only what is given. ParseServerOptions reads one option and its value at a time,
 * passes numbers through ReadNumber with a range for each option, and stops at the first argument
 * it cannot use. It prints only the specific complaint; showing the usage text is left to the
 * caller.
 */
#include "ServerOptions.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace tevrano::sample {
namespace {

bool ReadNumber(const char* text, long minimum, long maximum, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    // The whole text must be a number: "80x" stops at the x, and an empty text leaves end at its
    // start. A number too big for long is clamped by strtol to the type's limit, which the range
    // check then refuses. The value is written even when the result is false.
    return end && *end == '\0' && end != text && value >= minimum && value <= maximum;
}

}  // namespace

void PrintServerUsage() {
    // The defaults quoted here (5000, 256, 8, 128) are typed by hand and must be changed together
    // with those in LoginServerSettings.
    std::cerr << "usage: TevranoLoginServer --accounts FILE [--port N] [--port-file FILE]\n"
                 "                          [--answer-delay-ms N] [--silent-for NAME]... [--max-seconds N]\n"
                 "                          [--request-timeout-ms N] [--max-connections N] [--max-per-address N]\n"
                 "                          [--hash-workers N] [--max-queued N]\n"
                 "       TevranoLoginServer --accounts FILE --add-account NAME [--generate-password]\n"
                 "  --add-account reads the password from the first line of stdin, or with\n"
                 "  --generate-password makes one up and prints it once on stdout.\n"
                 "  The server listens on 127.0.0.1 only and stops with its parent process. A connection\n"
                 "  that sends no whole request within --request-timeout-ms (5000) is dropped; at most\n"
                 "  --max-connections (256) are open, --max-per-address (8) of them from one address.\n"
                 "  Passwords are checked on --hash-workers threads (2 to 4 from the cores), at most\n"
                 "  --max-queued (128) waiting, shared fairly between addresses; a request that cannot\n"
                 "  wait is answered BUSY at once.\n";
}

bool ParseServerOptions(int argc, char** argv, ServerOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long number = 0;
        // Handled before the value check because it takes none, so it may also be the last
        // argument.
        if (option == "--generate-password") {
            options.generatePassword = true;
            continue;
        }
        if (!value) {
            std::cerr << "[server] " << option << " needs a value\n";
            return false;
        }
        // The next argument is consumed as the value whatever it looks like: "--port-file --port"
        // names a file called "--port".
        ++i;
        if (option == "--accounts") {
            options.accountsPath = value;
        } else if (option == "--add-account") {
            options.addAccount = value;
        } else if (option == "--port-file") {
            options.server.portFile = value;
        } else if (option == "--silent-for") {
            // Repeats add up here, while for the other options that take a value the last one
            // given wins.
            options.server.silentAccounts.insert(value);
        } else if (option == "--port" && ReadNumber(value, 0, 65535, number)) {
            // When ReadNumber refuses the value, the condition fails and the chain falls through
            // to the final else, so "--port 70000" and an unknown option get the same message.
            options.server.port = static_cast<unsigned short>(number);
        } else if (option == "--answer-delay-ms" && ReadNumber(value, 0, 60000, number)) {
            options.server.answerDelay = std::chrono::milliseconds(number);
        } else if (option == "--max-seconds" && ReadNumber(value, 1, 86400, number)) {
            options.server.maxLifetime = std::chrono::seconds(number);
        } else if (option == "--request-timeout-ms" && ReadNumber(value, 1, 600000, number)) {
            options.server.requestTimeout = std::chrono::milliseconds(number);
        } else if (option == "--max-connections" && ReadNumber(value, 1, 65536, number)) {
            options.server.maxConnections = static_cast<std::size_t>(number);
        } else if (option == "--max-per-address" && ReadNumber(value, 1, 65536, number)) {
            options.server.maxPerAddress = static_cast<std::size_t>(number);
        } else if (option == "--hash-workers" && ReadNumber(value, 1, 64, number)) {
            // The minimum is 1, so the 0 that means "choose from the cores" is reached only by
            // leaving the option out.
            options.server.hashWorkers = static_cast<std::size_t>(number);
        } else if (option == "--max-queued" && ReadNumber(value, 1, 65536, number)) {
            options.server.maxQueued = static_cast<std::size_t>(number);
        } else {
            std::cerr << "[server] cannot use " << option << ' ' << value << '\n';
            return false;
        }
    }
    if (options.accountsPath.empty()) {
        std::cerr << "[server] --accounts FILE is needed\n";
        return false;
    }
    return true;
}

}  // namespace tevrano::sample
