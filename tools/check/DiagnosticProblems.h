#pragma once
// What the toolkit reported while building the screen, as problems with a fix each.
#include "Problem.h"
#include "ScreenBuild.h"

namespace screen_check {

Problem ProblemFromDiagnostic(const KeptDiagnostic& diagnostic);
// Each diagnostic as a problem, in order; a key nothing reads is left out where the screen
// already reported that line.
Problems ProblemsFromDiagnostics(const std::vector<KeptDiagnostic>& diagnostics);
const char* KindName(GUI::DiagnosticKind kind);

}  // namespace screen_check
