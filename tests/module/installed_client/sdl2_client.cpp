// An SDL2 game's input loop on the installed backend alone: TevranoLogin::Sdl2Input links, and
// an event that is not the GUI's (here: quit, with no CEGUI System) is left to the game.
#include <QmrGui/Sdl2Input.h>

#include <SDL.h>

int main() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    return GUI::Sdl2ProcessEvent(quit) ? 1 : 0;
}
