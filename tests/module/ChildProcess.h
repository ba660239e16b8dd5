#pragma once
// Runs a program as a child process, optionally with a library preloaded, and collects what
// it wrote and how it ended.
#include <string>
#include <vector>

struct ChildResult {
    std::string out;
    std::string err;
    int exitCode = -1;  // -1 when the child did not exit normally
};

// `preload`: a library for LD_PRELOAD, or "" for none.
ChildResult RunChild(const std::vector<std::string>& argv, const std::string& preload);
