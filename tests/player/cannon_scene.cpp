/*
 * Produces the JSON text of the cannon suites' scene by filling four slots of one fmt template
 * from a CannonSetup. The text is only assembled here; a mistake in a pasted fragment shows up
 * when a test loads the scene. Components refer to other objects by name or by a path such as
 * Cannon/M1, so those strings must match the "name" entries in the same template.
 */
#include "tests/player/cannon_scene.h"

#include <fmt/format.h>

namespace player_test {

// Doubled braces come out as single JSON braces, while {0} to {3} count the arguments at the end,
// not their place in the text, which is why {3} comes before {1}. Manager settings that are not
// empty replace the default "playerSprites" entirely, so they must list it themselves if the test
// needs it. The sink's box is centred 6.5 above the camera and 1 high, so its lower edge is at 6,
// one unit above the top of the view at 5.
std::string CannonScene(const CannonSetup& setup) {
  return fmt::format(R"({{"objects": [
  {{"name": "GameManager", "tag": "GameManager",
    "components": [{{"type": "GameManager", {0} "Player": "Cannon"}}]}},
  {{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [
      {{"type": "Camera", "orthographicSize": 5}},
      {{"type": "CameraBehaviour", "_player": "Cannon", "_gameManager": "GameManager"}}],
    "children": [
      {{"name": "BallSink", "position": [0, 6.5, 10],
        "components": [{{"type": "BoxCollider2D", "size": [8, 1]}}, {{"type": "BallDestructor"}}]}}]}},
  {{"name": "Touchpad", "components": [{{"type": "Touchpad"}}]}},
  {3}
  {{"name": "Cannon", "position": [{1}, -3.5],
    "components": [
      {{"type": "SpriteDisplay", "sprite": "art/shooter_1.svg"}},
      {{"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 1}},
      {{"type": "BoxCollider2D", "size": [1, 1.2], "isTrigger": true}},
      {{"type": "BoxCollider2D", "size": [1.1, 1.3], "isTrigger": true}},
      {{"type": "AudioSource", "clip": "sounds/shot.wav"}},
      {{"type": "PlayerBehaviour", {2}
        "_cameraBehaviour": "Main Camera", "_touchpad": "Touchpad",
        "_straightBallTemplate": "ball_straight", "_leftBallTemplate": "ball_left",
        "_rightBallTemplate": "ball_right", "_crashParticle": "crash_effect",
        "_ballSound": "Cannon",
        "_ballPositions": ["Cannon/M1", "Cannon/M2", "Cannon/M3", "Cannon/M4", "Cannon/M5"],
        "_leftTriplePositions": ["Cannon/L1", "Cannon/L2"],
        "_centerTriplePositions": ["Cannon/C1"],
        "_rightTriplePositions": ["Cannon/R1", "Cannon/R2"],
        "_speedSkin": "Cannon/SpeedSkin", "_powerSkin": "Cannon/PowerSkin",
        "_tripleSkin": "Cannon/TripleSkin"}}],
    "children": [
      {{"name": "M1", "position": [-0.4, 0.7]}}, {{"name": "M2", "position": [-0.2, 0.7]}},
      {{"name": "M3", "position": [0, 0.7]}}, {{"name": "M4", "position": [0.2, 0.7]}},
      {{"name": "M5", "position": [0.4, 0.7]}},
      {{"name": "L1", "position": [-0.3, 0.6]}}, {{"name": "L2", "position": [-0.3, 0.8]}},
      {{"name": "C1", "position": [0, 0.7]}},
      {{"name": "R1", "position": [0.3, 0.6]}}, {{"name": "R2", "position": [0.3, 0.8]}},
      {{"name": "SpeedSkin", "active": false}}, {{"name": "PowerSkin", "active": false}},
      {{"name": "TripleSkin", "active": false}}]}}
]}})",
                     setup.managerSettings.empty()
                         ? std::string(R"("playerSprites": ["art/shooter_1.svg"],)")
                         : setup.managerSettings,
                     setup.cannonX, setup.cannonSettings, setup.moreObjects);
}

}  // namespace player_test
