// The library's dynamic symbol table: the client-facing interface is there, and nothing else
// (not the screen object, not the toolkit's or platform's inside, not CEGUI, OGRE or the
// picture libraries, not template instantiations).
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {
// The demangled form of a symbol name (demangled here: not every nm demangles versioned names).
std::string Demangled(const std::string& name) {
    // Names the demangler rejects, such as the plain C name TevranoLoginVersion, come back
    // unchanged.
    int status = 0;
    char* const text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !text) return name;
    std::string demangled(text);
    // __cxa_demangle allocates its result with malloc, so free releases it, after the copy is
    // made.
    std::free(text);
    return demangled;
}

// Demangled names of the defined dynamic symbols, version suffixes removed.
std::vector<std::string> ExportedNames() {
    const ChildResult nm = RunChild({TEVRANO_NM, "-D", "--defined-only", TEVRANO_LOGIN_LIBRARY}, "");
    // An EXPECT, because gtest's ASSERT macros need a function returning void. After a failure the
    // names that could be read are still returned, possibly none.
    EXPECT_EQ(nm.exitCode, 0) << nm.err;
    std::vector<std::string> names;
    std::istringstream lines(nm.out);
    for (std::string line; std::getline(lines, line);) {
        // "<address> <type> <name>[@@VERSION]"
        const std::size_t type = line.find(' ');
        // In "0000000000012340 T TevranoLoginVersion" the first space is at 16, the type letter at
        // 17, and the name starts at 19, which is 16 + 3. Lines too short to reach that position
        // are skipped, which also keeps substr within its range.
        if (type == std::string::npos || type + 3 > line.size()) continue;
        std::string name = line.substr(type + 3);
        const std::size_t version = name.rfind('@');
        // The name is cut at its first '@': "Foo@@V1" has its last one at 4 and becomes "Foo".
        // This has to come before demangling, as the demangler rejects a mangled name with a
        // version behind it.
        if (version != std::string::npos && version > 0) name = name.substr(0, name.find('@'));
        names.push_back(Demangled(name));
    }
    return names;
}

// A name shorter than `prefix` compares unequal, and an empty list gives false.
bool HasPrefix(const std::vector<std::string>& names, const std::string& prefix) {
    for (const std::string& n : names) {
        if (n.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

// The lower bound of the interface: each listed name must be among the exports. Extra exports are
// left to the next test.
TEST(ExportedSymbols, CarryTheClientInterface) {
    const std::vector<std::string> names = ExportedNames();
    // The entries are written as the demangler prints them ("char const*", not "const char*"). One
    // with a full parameter list pins the signature: were MsgBox to lose a parameter,
    // "CGuiLogin::MsgBox(CString, int, int)" would no longer be found. One that stops at "("
    // leaves the parameters open.
    const char* const required[] = {
        // the facade, whole: a client derives from it, constructs it and overrides callbacks
        "CGuiLogin::CGuiLogin()",
        "CGuiLogin::~CGuiLogin()",
        "vtable for CGuiLogin",
        "typeinfo for CGuiLogin",
        "CGuiLogin::Create(void*)",
        "CGuiLogin::Release()",
        "CGuiLogin::Show(bool)",
        "CGuiLogin::SetWaitCursor(bool)",
        "CGuiLogin::MsgBox(CString, int, int)",
        "CGuiLogin::MyMsg(CString)",
        "CGuiLogin::SetDefaultUserName(CString)",
        "CGuiLogin::SetDefaultPassword(CString)",
        "CGuiLogin::GetUserNameW()",
        "CGuiLogin::GetPassword()",
        "CGuiLogin::AutoLogin()",
        "CGuiLogin::OnQuit()",
        "CGuiLogin::OnMsgBox(int, int)",
        "CGuiLogin::OnExit()",
        "CGuiLogin::OnRegister()",
        "CGuiLogin::OnLogin()",
        "CGuiLogin::SaveUserName(int)",
        // the listener base with its callbacks and copy operations
        "GUI::Window::Window(GUI::Window const&)",
        "GUI::Window::operator=(GUI::Window const&)",
        "vtable for GUI::Window",
        "typeinfo for GUI::Window",
        "GUI::Window::OnGuiListenKey(int, int)",
        "GUI::Window::OnSystemClickEvent(CString&, int, int, CString)",
        "GUI::Window::OnQmrGuiExtendGuiMousePosition(float, float, float)",
        // unified dimensions
        "GUI::UDim::UDim(float, float)",
        "GUI::UDim::operator/(GUI::UDim const&) const",
        "GUI::UDim::asAbsolute(float) const",
        "GUI::UDim::asRelative(float) const",
        "GUI::UVector2::asAbsolute(GUI::Size const&) const",
        "GUI::UVector2::operator==(GUI::UVector2 const&) const",
        "GUI::Size::Size(float, float)",
        "GUI::Size::operator=(GUI::Size const&)",
        // description records
        "GUI::GuiOverlay::GuiOverlay(GUI::GuiOverlay const&)",
        "GUI::GuiOverlay::operator=(GUI::GuiOverlay const&)",
        "GUI::GuiMaterial::GuiMaterial(GUI::GuiMaterial const&)",
        "GUI::GuiParticleSystem::operator=(",
        "GUI::GuiNode::GuiNode(GUI::GuiNode const&)",
        "GuiEditBox::GuiEditBox(GuiEditBox const&)",
        "GuiDisplayBox::operator=(GuiDisplayBox const&)",
        "GuiScrollBox::GuiScrollBox()",
        "GuiScrollBox::~GuiScrollBox()",
        "GuiSpeak::operator=(GuiSpeak const&)",
        "GuiExpress::operator=(GuiExpress const&)",
        "GuiSoundControl::operator=(GuiSoundControl const&)",
        // the client's entry points into the toolkit, and the library's own facts
        "GUI::ClientKeyDown(unsigned int)",
        "GUI::ClientChar(unsigned int)",
        "GUI::ClientComposition(char const*)",
        "GUI::ClientLockState(bool, bool)",
        "GUI::ClientDisplaySize(float, float)",
        "GUI::ClientMouseWheel(float)",
        "GUI::ClientTextInputState()",
        "GUI::ClientTextInputListener(",
        "GUI::ClientMouseMove(float, float)",
        "GUI::ClientMouseButtonDown(int)",
        "GUI::ClientFramePump(double)",
        "GUI::SetupDefaultResourceGroups(",
        "GUI::SetDiagnosticHook(",
        "GUI::BeginSettingsKeyAudit()",
        "GUI::EndSettingsKeyAudit(",
        "GUI::SetRgbaTextureUpload(",
        "GUI::InstalledLookFolder()",
        "GUI::DefaultScreenFolder()",
        "GUI::SystemCjkFontFolder()",
        "GUI::SystemCjkFontFile()",
        "GUI::InstalledCatalogFolder()",
        "GUI::SetCatalogFolder(char const*)",
        "GUI::SetLanguage(char const*)",
        "TevranoLoginVersion",
        "TevranoLoginInternalName",
    };
    for (const char* name : required) EXPECT_TRUE(HasPrefix(names, name)) << "not exported: " << name;
}

TEST(ExportedSymbols, AreNothingButTheClientInterface) {
    // The adjacent literals join into one pattern, and the whole name has to fit one alternative.
    // "GUI::GuiNode::GuiNode(GUI::GuiNode const&)" fits the list of classes, while "vtable for
    // GUI::GuiNode" fits none, since only CGuiLogin and GUI::Window may export a vtable or
    // typeinfo. A new GUI::Client function with only letters in its name passes as it is; other
    // new free functions need an alternative here.
    const std::regex allowed(
        "^(CGuiLogin::.*"
        "|(vtable|typeinfo|typeinfo name) for (CGuiLogin|GUI::Window)"
        "|GUI::(Window|UDim|UVector2|Size|GuiOverlay|GuiMaterial|GuiParticleSystem|GuiNode)::.*"
        "|(GuiEditBox|GuiDisplayBox|GuiScrollBox|GuiSpeak|GuiExpress|GuiSoundControl)::.*"
        "|GUI::Client[A-Za-z]+\\(.*|GUI::SetupDefaultResourceGroups\\(.*|GUI::SetDiagnosticHook\\(.*"
        "|GUI::(Begin|End)SettingsKeyAudit\\(.*|GUI::"
        "SetRgbaTextureUpload\\(.*"
        "|GUI::(InstalledLookFolder|DefaultScreenFolder|SystemCjkFontFolder|SystemCjkFontFile)\\(\\)"
        "|GUI::InstalledCatalogFolder\\(\\)|GUI::(SetCatalogFolder|SetLanguage)\\(char const\\*\\)"
        "|TevranoLoginVersion|TevranoLoginInternalName|TEVRANO_LOGIN_1\\.0)$");
    const std::vector<std::string> names = ExportedNames();
    // Without this stop, an empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        EXPECT_TRUE(std::regex_match(name, allowed)) << "exported by mistake: " << name;
        // None of these prefixes fits the pattern above either; this second check still holds if
        // the pattern is widened.
        for (const char* inside : {"CGuiLoginInternal", "CEGUI::", "Ogre::", "std::", "tj", "png_", "GUICreate",
                                   "CWinApp", "CTevranoLoginApp", "Afx", "CString::", "Ini"}) {
            // rfind with position 0 can match only at the start, so "std::" inside a parameter
            // list is not reported.
            EXPECT_NE(name.rfind(inside, 0), 0u) << "inside symbol exported: " << name;
        }
    }
}

}  // namespace
