/*
 * Returns build-time string literals, so callers must not free them.
 */
#include <TevranoLogin/ModuleInfo.h>

#include "ModuleVersion.h"

const char* TevranoLoginVersion() { return TEVRANO_LOGIN_VERSION; }

const char* TevranoLoginInternalName() { return TEVRANO_LOGIN_INTERNAL_NAME; }
