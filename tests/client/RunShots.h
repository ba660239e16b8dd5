#pragma once
// The screenshots of the scripted headless run (scripts/client/scripted-login.sh), by step:
// "NN-<step>.png" in the run folder, NN the step's number in the run.
#include "Picture.h"

#include <string>

namespace client_test {

// The screenshot's path; empty when the run has none of that step.
std::string ShotPath(const std::string& step);
// The screenshot; an empty picture (Width() 0) when there is none.
Picture Shot(const std::string& step);

}  // namespace client_test
