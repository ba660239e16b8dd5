#pragma once
// The login module, "TevranoLogin.dll", is linked into the client, the normal way on Linux (and
// the way a client deriving from CGuiLogin needs: the class comes from the library). Its start-up
// has run before main; had it refused (no socket layer), the process would have stopped there
// with the module's notice on stderr, as a Windows process does when a library it imports fails
// to attach. client/README.md says when a game loads it with LoadLibraryW instead.

// Says on stderr which build of the module the client runs with.
void AnnounceLoginModule();
