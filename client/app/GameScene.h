#pragma once
// The game's own world behind the login screen (--game-scene): the viewport cleared to a bright
// colour that changes all the time, and a cube of bright faces turning in front of the camera,
// as a game that keeps drawing its world while the login screen shows. The screen's backdrop
// hides all of it beside the design area, unless the screen's settings ask for a translucent one.
#include <string>

class GameWindow;
namespace Ogre {
class SceneNode;
class Viewport;
}  // namespace Ogre

class GameScene {
public:
    // Builds the scene in the window's scene; with `enabled` false there is none and nothing
    // changes.
    GameScene(GameWindow& window, bool enabled);

    // Once a frame, before it is rendered: the colour moves on, the cube turns.
    void Update(double elapsedSeconds);
    // The colour the last frame was cleared to, "r,g,b" (0 to 255 each); empty without a scene.
    std::string ColourText() const;

private:
    Ogre::Viewport* m_pViewport = nullptr;  // null without a scene
    Ogre::SceneNode* m_pCube = nullptr;
    double m_seconds = 0.0;
    unsigned char m_colour[3] = {0, 0, 0};
};
