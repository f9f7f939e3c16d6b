#pragma once
// The in-play dashboard and control icons, painted by code into the PictureLibrary at twice or more the size
// they are shown at on a 1280 x 720 screen, so they stay sharp on large and dense screens:
//   "hudDial"        the instrument's face: km/h scale round the outside, rpm x 1000 with its red zone inside
//   "hudNeedle"      the speed needle, "hudNeedleSmall" the rev needle (both point up; the dashboard turns them)
//   "hudGas", "hudBrake", "hudHandbrake", "hudBoost", "hudLeft", "hudRight", "hudPause", "hudMap", "hudClock"
//   "hudArrow" (the vehicle on the minimap, pointing up), "hudDot" (an opponent on the minimap)
namespace offroad::dashboard_pictures {

/// The dial's scales: the needle's angle (degrees clockwise from straight up) at the bottom and at the top
/// of a scale, and the top speed and revs the face shows.
constexpr float kStartAngle = -125, kEndAngle = 125;
constexpr float kTopKmh = 240, kTopRpm = 8000;

/// Paints the pictures once per run; later calls do nothing.
void ensure();

}  // namespace offroad::dashboard_pictures
