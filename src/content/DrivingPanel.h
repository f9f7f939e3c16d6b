#pragma once
// The on-screen driving controls of the touch build: left and right arrows at the bottom left, brake and gas
// pedals at the bottom right, hand brake and boost above them. Each is a UI button with a PedalButton, which
// the vehicle controller finds by its role when it starts with touch controls.
namespace offroad {

class Scene;
class GameObject;

/// Adds the panel "drivingPanel" to the scene and returns it: under `parent` (a level's in-play panel, so the
/// controls hide with it), or on a canvas of its own when there is none.
GameObject& buildDrivingPanel(Scene& scene, GameObject* parent = nullptr);

}  // namespace offroad
