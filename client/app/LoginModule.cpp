/*
 * Writes the linked login module's name and version to stderr.
 */
#include "LoginModule.h"

#include <TevranoLogin/ModuleInfo.h>

#include <iostream>

void AnnounceLoginModule() {
    std::cerr << "[client] login module " << TevranoLoginInternalName() << ' ' << TevranoLoginVersion() << '\n';
}
