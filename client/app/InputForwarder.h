#pragma once
// Hands SDL's keyboard, text and mouse events to the GUI toolkit (GUI::Client... entry points).
union SDL_Event;

// What the game itself should do about an event, besides the toolkit's handling.
enum class WindowRequest { None, Quit, Screenshot };

WindowRequest ForwardInput(const SDL_Event& event);
