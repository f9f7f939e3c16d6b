/*
 * Writes the controller's gas, brake, steering, hand brake and boost inputs from keys, buttons,
 * tilt or the on-screen wheel, and matches the visible buttons to the steering mode. keyRules and
 * buttonRules set inputs outright, whereas keyAssist only overrides weaker ones, so it must run
 * after the on-screen rules. With tilt or the wheel on, buttonRules leaves steering to tiltRule or
 * steeringWheelRule. The mode flags live in the controller, and onScreenControls can change them,
 * which affects the next calls of the rules.
 */
#include "level/vehicle/DrivingControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "level/vehicle/DriveModel.h"
#include "level/vehicle/PedalButton.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiElement.h"

namespace offroad {

namespace {

// An empty handle reads as a released button, so a layout may lack some of them.
float buttonInput(const Handle<PedalButton>& b) {
  return b ? b->input : 0.f;
}

// Acts only on a change, so repeated calls do not set the same state again.
void show(const Handle<PedalButton>& b, bool on) {
  if (b && b->gameObject().activeSelf() != on) b->gameObject().setActive(on);
}

std::string figure(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", v);
  return text;
}

}  // namespace

void DrivingControls::keyRules(VehicleController& c, const Input& input, float dt) {
  if (input.getKeyDown(KeyCode::I)) c.KillOrStartEngine();
  const float vertical = input.getAxis("Vertical");
  // One axis serves both pedals: its positive half is gas, its negative half brake. A gear change
  // pulls the gas target to 0 but leaves the brake alone. At 10 per second a full press takes 0.1
  // s.
  const float gasTarget = c.changingGear ? 0.f : clamp01(vertical);
  c.gasInput = moveTowards(c.gasInput, gasTarget, 10 * dt);
  c.brakeInput = moveTowards(c.brakeInput, clamp01(-vertical), 10 * dt);
  c.handbrakeInput = input.getAxis("Jump");
  // The player's steering sensitivity (1 as tuned) speeds the wheels up and needs less stick for full lock.
  const float sensitivity = c.engine().userSettings().values().driving.steeringSensitivity;
  // Clipped after scaling: at sensitivity 2 half the stick gives full lock, at 0.5 the full stick
  // gives half lock.
  const float steerTarget = clampf(input.getAxis("Horizontal") * sensitivity, -1, 1);
  c.steerInput = moveTowards(c.steerInput, steerTarget, 20 * sensitivity * dt);
  c.boostInput = input.getAxis("Fire2") > 0 ? 1.5f : 1.f;
}

void DrivingControls::buttonRules(VehicleController& c) {
  PedalButtonSet& b = c.activeButtons();
  // During a gear change the gas drops to 0 at once here, without the easing of keyRules.
  c.gasInput = c.changingGear ? 0.f : buttonInput(b.gasPedal);
  c.brakeInput = buttonInput(b.brakePedal);
  // Both arrows pressed equally cancel to 0.
  if (!c.useAccelerometerForSteer && !c.steeringWheelControl)
    c.steerInput = buttonInput(b.rightArrow) - buttonInput(b.leftArrow);
  // The button's value is reduced to off or fully on, so the rear brake gets no partial hand brake
  // from it.
  c.handbrakeInput = buttonInput(b.handbrakeButton) > DriveModel::kPedalThreshold ? 1.f : 0.f;
  // Button input up to 0.5 gives no boost, 0.6 gives 1.2, and 0.75 or more gives the full 1.5.
  // Without a boost button the previous value stays.
  if (b.boostButton) c.boostInput = clampf(b.boostButton->input * 2, 1, 1.5f);
}

void DrivingControls::keyAssist(VehicleController& c, const Input& input, float dt, KeyAssist& keys) {
  if (input.getKeyDown(KeyCode::I)) c.KillOrStartEngine();
  const float vertical = input.getAxis("Vertical");
  // The easing needs its own memory in keys: the on-screen rules overwrite the controller's
  // inputs, so easing from those would lose the progress of earlier frames.
  keys.gas = moveTowards(keys.gas, c.changingGear ? 0.f : clamp01(vertical), 10 * dt);
  keys.brake = moveTowards(keys.brake, clamp01(-vertical), 10 * dt);
  keys.steer = moveTowards(keys.steer, input.getAxis("Horizontal"), 20 * dt);
  c.gasInput = std::max(c.gasInput, keys.gas);
  c.brakeInput = std::max(c.brakeInput, keys.brake);
  // Compared by size so that left and right count alike; on a tie the on-screen steering stays.
  if (std::fabs(keys.steer) > std::fabs(c.steerInput)) c.steerInput = keys.steer;
  c.handbrakeInput = std::max(c.handbrakeInput, input.getAxis("Jump"));
  if (input.getAxis("Fire2") > 0) c.boostInput = 1.5f;
}

void DrivingControls::tiltRule(VehicleController& c, const Input& input) {
  if (!c.useAccelerometerForSteer) return;
  // The player's dead zone swallows small tilts; the sensitivity scales the vehicle's own multiplier (the
  // defaults, 0 g and 2, leave it as tuned).
  const DrivingSettings& s = c.engine().userSettings().values().driving;
  const float x = input.acceleration().x;
  // Subtracting the dead zone makes steering start from 0 at its edge instead of jumping. With a
  // zone of 0.05, a tilt of -0.25 becomes -0.2.
  const float live = std::fabs(x) <= s.tiltDeadZone ? 0.f : std::copysign(std::fabs(x) - s.tiltDeadZone, x);
  // Not limited to -1..1 here; DriveModel::frontWheelSteer limits the wheel angle.
  c.steerInput = live * c.gyroTiltMultiplier * (s.tiltSensitivity / 2);
}

void DrivingControls::steeringWheelRule(VehicleController& c, const Input& input, float dt) {
  if (!c.steeringWheelControl) return;
  // An empty result, given in the frame the released wheel snaps to centre, leaves steerInput at
  // its previous value.
  if (auto steer = c.steeringWheel.update(input.touches(), dt)) c.steerInput = *steer;
}

void DrivingControls::onScreenControls(VehicleController& c, Gui& gui, float timeScale) {
  PedalButtonSet& b = c.activeButtons();
  if (c.useAccelerometerForSteer) {
    show(b.leftArrow, false);
    show(b.rightArrow, false);
    show(b.handbrakeButton, true);
    // The brake takes the left button's place, so both thumbs keep a pedal.
    if (b.brakePedal && b.leftArrow) {
      auto* brake = b.brakePedal->gameObject().getComponent<UiElement>();
      auto* left = b.leftArrow->gameObject().getComponent<UiElement>();
      if (brake && left) {
        brake->anchor = left->anchor;
        brake->pivot = left->pivot;
        brake->offset = left->offset;
      }
    }
    // Tilt wins over the steering wheel: clearing the flag here also skips the wheel block below.
    c.steeringWheelControl = false;
  } else {
    // Everything is shown first, and the wheel block below hides the arrows again, so the order
    // matters. The brake pedal needs restoring because the tilt branch may have moved it.
    show(b.gasPedal, true);
    show(b.leftArrow, true);
    show(b.rightArrow, true);
    show(b.handbrakeButton, true);
    show(b.brakePedal, true);
    c.restoreBrakePedalPlacement();
  }
  if (c.steeringWheelControl) {
    show(b.leftArrow, false);
    show(b.rightArrow, false);
    // Only the drawing is held back in slow motion or behind a panel; the steering mode stays on.
    if (timeScale > 0.18f && !VehicleController::resultOrPausePanelShowing()) c.steeringWheel.draw(gui);
  }
  if (!c.demoGUI) return;
  // Debug overlay: engine, speed, tilt and the driven wheels, with switches for the steering modes.
  float y = 10;
  // y is captured by reference, so each line moves the next one down and the two buttons land
  // below the last wheel however many there are.
  auto line = [&](const std::string& text) {
    gui.label(Rect{10, y, 420, 20}, text);
    y += 20;
  };
  line("Engine RPM: " + figure(c.engineRPM) + "  Speed: " + figure(c.speed) +
       "  Gear: " + std::to_string(c.currentGear));
  char tilt[48];
  std::snprintf(tilt, sizeof tilt, "Tilt: %.2f g", c.engine().input().acceleration().x);
  line(tilt);
  for (WheelCollider* w : c.allWheels())
    line(w->gameObject().name + ": " + figure(w->rpm()) + " rpm, torque " + figure(w->motorTorque) +
         ", brake " + figure(w->brakeTorque));
  // The flags flip after the controls above were arranged, so the display follows in the next
  // pass.
  if (gui.button(Rect{10, y + 10, 200, 40}, "Tilt steering"))
    c.useAccelerometerForSteer = !c.useAccelerometerForSteer;
  if (gui.button(Rect{220, y + 10, 200, 40}, "Steering wheel"))
    c.steeringWheelControl = !c.steeringWheelControl;
}

}  // namespace offroad
