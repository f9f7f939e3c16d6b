#pragma once
// Walks its object along a path of world points at a steady speed (animals on their rounds): round and round
// (Loop), there and back (PingPong) or once to the end (Once), turning to face the way it goes. It can be
// paused for a number of seconds, or with 0 seconds until resume() is called; a paused mover leaves its
// object where it is. Moves on the game's scaled frame time.
#include <string>
#include <vector>

#include "platform/core/Script.h"

namespace offroad {

enum class PathWrap { Once, Loop, PingPong };

class WaypointMover : public Script {
 public:
  /// The path's points in world space, metres; at least one.
  std::vector<Vec3> path;
  /// Metres per second along the path, 0 or more.
  float speed = 1.5f;
  PathWrap wrap = PathWrap::Loop;
  /// Turn the object (about the world's up axis) to face the direction it walks.
  bool faceDirection = true;
  /// How fast it turns to face a new direction, degrees per second; 0 turns at once.
  float turnSpeed = 180;

  /// Stops for `seconds` of game time and then walks on; 0 stops until resume().
  void pause(float seconds);
  void resume();
  bool isPaused() const { return paused_; }
  /// Index of the path point it walks to.
  int targetIndex() const { return target_; }
  /// The path has been walked to its end (Once only).
  bool isFinished() const { return finished_; }

  /// Empty when the settings can be walked; otherwise what is wrong ("the path has no points").
  std::string validate() const;

  /// Puts the object on the first point, facing the second.
  void start() override;
  void update() override;

 private:
  /// Advances the next point to walk to at the end of a segment; false when the walk is over.
  bool advance();
  void face(const Vec3& direction, float dt);

  int target_ = 0;
  int step_ = 1;
  bool paused_ = false;
  bool finished_ = false;
  /// Game time at which a timed pause ends; negative for a pause without end.
  double resumeAt_ = -1;
};

}  // namespace offroad
