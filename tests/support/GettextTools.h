#pragma once
// GNU gettext's own programs for the tests of the screen's texts: msgfmt makes the catalogs
// the toolkit reads, xgettext and msgcmp check the shipped ones against the code.
#include <filesystem>
#include <string>
#include <vector>

struct ToolRun {
    int status = -1;     // the exit status; -1 when the program did not run or exit normally
    std::string output;  // standard output and standard error together
};

// Runs the program `argv[0]` (a path) with the rest as its arguments.
ToolRun RunTool(const std::vector<std::string>& argv);

// The programs, as the build found them.
const char* MsgfmtProgram();
const char* XgettextProgram();
const char* MsgcmpProgram();

// Writes `po` (a .po file's text) and compiles it with msgfmt (and `options`) into
// <localeDir>/<language>/LC_MESSAGES/TevranoLogin.mo. Returns that path; "" when msgfmt
// failed, with its output in `why`.
std::string MakeCatalog(const std::filesystem::path& localeDir, const std::string& language, const std::string& po,
                        std::string& why, const std::vector<std::string>& options = {});
