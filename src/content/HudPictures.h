#pragma once
// Pictures the level's in-play read-outs and controls show, painted by code into the PictureLibrary:
// "steeringWheel" (the on-screen wheel), "hudCoin", "hudFlag", "hudCamera" and "hudRespawn".
namespace offroad::hud_pictures {

/// Paints the pictures once per run; later calls do nothing.
void ensure();

}  // namespace offroad::hud_pictures
