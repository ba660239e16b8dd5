#pragma once
// What the toolkit reported while building the screen, as problems with a fix each.
#include "Problem.h"
#include "ScreenBuild.h"

namespace screen_check {

Problem ProblemFromDiagnostic(const KeptDiagnostic& diagnostic);
const char* KindName(GUI::DiagnosticKind kind);

}  // namespace screen_check
