#pragma once
// The vehicle store scene "store" (also registered as "Store", the name the alternate menu asks for): the
// showroom with the five vehicles on their podiums (forSaleItems0 .. forSaleItems4 under CarsParent) and
// their camera points (PlayerObj0 .. PlayerObj4), the cameras, the ad manager, and the store's panels.
//
// Cameras: `main_camera` is the store's follow point, a SmoothCamera2D the store aims at the camera point of
// the vehicle on display, so it glides from podium to podium; `StoreCamera` (the drawn camera, tagged
// "MainCamera") carries StoreLook, which circles main_camera. The camera therefore glides to the vehicle on
// display and orbits it, turning with a drag and zooming with a pinch or the mouse wheel.
//
// Object names: mainPanel (backbutton, totalEarnedCash, Plus_btn_press, PreviousButton, NextButton,
// PriceImage with price, buyButton, playButton), performanceDialog (car1performance .. car5performance),
// readyPanel (loadScene, backtoStore), LessCashUIPanel (okbtn, Plus_btn_press), earnCashpanel (WatchVideo
// with LoadingText_Temp, okbtn, hide_all_panels), VideoNotFoundPanel (hidepanle); audio menumusic,
// soundStatus.
#include <array>

namespace offroad {

class Scene;

/// The price of each vehicle, in store order. They rise so that the second vehicle is bought with the first
/// level's reward and the last one with most of the ten levels' rewards.
inline constexpr std::array<int, 5> kVehiclePrices = {0, 5000, 15000, 30000, 80000};

void buildStoreScene(Scene& scene);

}  // namespace offroad
