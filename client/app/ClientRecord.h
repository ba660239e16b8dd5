#pragma once
// The record the login module is given as its root pointer. The module reads only the first
// member, so it must stay the CEGUI system; a game adds what it likes after it.
namespace CEGUI {
class System;
}

struct ClientRecord {
    CEGUI::System* pSystem = nullptr;  // first member: the module reads it
};
