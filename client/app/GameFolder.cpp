/*
 * Looks up three relative paths from the current directory and warns on stderr for each absent
 * one, going through the whole list rather than stopping early.
 */
#include "GameFolder.h"

#include <filesystem>
#include <iostream>

bool CheckGameFolder() {
    bool complete = true;
    for (const char* file : {"CLogin.ini", "CLogonIni.ini", "Background/login.jpg"}) {
        if (std::filesystem::exists(file)) continue;
        std::cerr << "[client] warning: " << std::filesystem::current_path().string() << " has no " << file
                  << " (copy assets/screen there, or let scripts/run-client.sh prepare the game folder)\n";
        complete = false;
    }
    return complete;
}
