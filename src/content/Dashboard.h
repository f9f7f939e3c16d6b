#pragma once
// The in-play instrument cluster and the minimap's marks, laid out for LevelHud: a round dial at the bottom
// middle, between the thumbs, with the speed and rev needles, the gear in the middle and the speed in km/h
// under it; an arrow for the player's vehicle and dots for the opponents over the minimap picture.
namespace offroad {

class GameObject;
class Scene;
class VehicleDashboard;

/// The cluster as the child "dashboard" of `parent` (the in-play panel), `diameter` reference pixels across,
/// its lowest point `fromBottom` above the screen's bottom edge.
VehicleDashboard& buildDashboard(Scene& scene, GameObject& parent, float diameter = 196, float fromBottom = 10);
/// The marks as children of the minimap picture `map`, driven by a MinimapMarkers script on it.
void buildMinimapMarks(Scene& scene, GameObject& map);

}  // namespace offroad
