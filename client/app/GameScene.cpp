/*
 * Animates a backdrop from one accumulated clock: the constructor hangs a cube in front of the
 * camera, and each Update derives the viewport's clear colour and the cube's position from the
 * total seconds, while the spin is added step by step from the elapsed time. A null viewport
 * pointer marks the disabled scene, so Update and ColourText test it first. Update also keeps the
 * colour as bytes, which ColourText formats as text.
 */
#include "GameScene.h"

#include "GameWindow.h"

#include <OgreCamera.h>
#include <OgreManualObject.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>

#include <cmath>

namespace {

constexpr double kColourCycleSeconds = 3.0;  // once round the colour wheel
constexpr double kTurnDegreesPerSecond = 90.0;
constexpr float kCubeDistance = 400.0f;  // in front of the camera, which looks down -z

// A fully saturated, bright colour `turn` (0..1) of the way round the colour wheel.
Ogre::ColourValue WheelColour(double turn) {
    Ogre::ColourValue colour;
    // Only the fraction of `turn` counts, so a growing clock keeps wrapping: 7.5 s over a 3 s
    // cycle is 2.5 turns, which gives hue 0.5.
    colour.setHSB(static_cast<float>(turn - std::floor(turn)), 1.0f, 1.0f);
    return colour;
}

// A cube 80 units a side, each face its own bright colour; drawn unlit.
Ogre::ManualObject* MakeCube(Ogre::SceneManager& scene) {
    Ogre::ManualObject* cube = scene.createManualObject("GameSceneCube");
    cube->begin("BaseWhiteNoLighting", Ogre::RenderOperation::OT_TRIANGLE_LIST);
    const float h = 40.0f;
    // Each face: its four corners counter-clockwise seen from outside, and its colour.
    const float faces[6][4][3] = {
        {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}},
        {{h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}}, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}},
        {{-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}}, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}},
    };
    const Ogre::ColourValue colours[6] = {Ogre::ColourValue(1, 0.2f, 0.2f), Ogre::ColourValue(0.2f, 1, 0.2f),
                                          Ogre::ColourValue(0.3f, 0.4f, 1), Ogre::ColourValue(1, 1, 0.2f),
                                          Ogre::ColourValue(1, 0.3f, 1),    Ogre::ColourValue(0.2f, 1, 1)};
    for (int face = 0; face < 6; ++face) {
        for (const auto& corner : faces[face]) {
            // position() starts a new vertex and colour() applies to it, so the two must stay in
            // this order.
            cube->position(corner[0], corner[1], corner[2]);
            cube->colour(colours[face]);
        }
        // Each face added four vertices of its own, so face 2 starts at index 8 and its quad joins
        // 8, 9, 10 and 11.
        const Ogre::uint32 first = static_cast<Ogre::uint32>(face * 4);
        cube->quad(first, first + 1, first + 2, first + 3);
    }
    cube->end();
    return cube;
}

}  // namespace

GameScene::GameScene(GameWindow& window, bool enabled) {
    if (!enabled) return;
    m_pViewport = &window.MainViewport();
    Ogre::SceneManager& scene = window.Scene();
    m_pCube = scene.getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 0, -kCubeDistance));
    m_pCube->attachObject(MakeCube(scene));
    // A zero step sets the first colour and position without turning the cube, so ColourText has a
    // real colour before the first frame.
    Update(0.0);
}

void GameScene::Update(double elapsedSeconds) {
    if (!m_pViewport) return;
    m_seconds += elapsedSeconds;
    const Ogre::ColourValue colour = WheelColour(m_seconds / kColourCycleSeconds);
    m_pViewport->setBackgroundColour(colour);
    m_colour[0] = static_cast<unsigned char>(std::lround(colour.r * 255));
    m_colour[1] = static_cast<unsigned char>(std::lround(colour.g * 255));
    m_colour[2] = static_cast<unsigned char>(std::lround(colour.b * 255));
    // Turns add to the node's present orientation, so they take the frame's own time and not the
    // total: 0.1 s yaws by 9 degrees and pitches by 3.6.
    m_pCube->yaw(Ogre::Degree(static_cast<float>(kTurnDegreesPerSecond * elapsedSeconds)));
    m_pCube->pitch(Ogre::Degree(static_cast<float>(kTurnDegreesPerSecond * 0.4 * elapsedSeconds)));
    // It wanders over the whole window, whatever its shape, on a slow Lissajous path.
    const Ogre::Camera* camera = m_pViewport->getCamera();
    // Half the height the camera sees at the cube's distance: a 90 degree field of view gives 400
    // * tan(45) = 400, and the 0.7 below then keeps the cube's centre within 280 of the middle.
    const float halfHeight = kCubeDistance * std::tan(camera->getFOVy().valueRadians() / 2);
    const float halfWidth = halfHeight * camera->getAspectRatio();
    m_pCube->setPosition(0.7f * halfWidth * static_cast<float>(std::cos(0.7 * m_seconds)),
                         0.7f * halfHeight * static_cast<float>(std::sin(1.1 * m_seconds)), -kCubeDistance);
}

std::string GameScene::ColourText() const {
    if (!m_pViewport) return "";
    return std::to_string(m_colour[0]) + "," + std::to_string(m_colour[1]) + "," + std::to_string(m_colour[2]);
}
