/*
 * Eases one brake level per frame and drives the brake and reverse lamps from it, while a key
 * toggles the head lamps. update first advances the state on the controller, then applies it to
 * each lamp through setLamp or switchLamp, and both pass the result on to the lens.
 */
#include "level/vehicle/VehicleLights.h"

#include "level/vehicle/VehicleController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"

namespace offroad {

namespace {
constexpr float kEaseRate = 5;
constexpr float kBrakeThreshold = 0.1f;
}  // namespace

float VehicleLights::nextBrakeLightInput(float current, float brakeInput, float dt) {
  // At dt 0.02 a tenth of the gap closes per frame: 0, 0.1, 0.19.
  return lerp(current, brakeInput > kBrakeThreshold ? 1.f : 0.f, kEaseRate * dt);
}

float VehicleLights::brakeLightIntensity(bool reversing, float brakeLightInput) {
  return reversing ? 0.f : brakeLightInput;
}

float VehicleLights::reverseLightIntensity(bool reversing, float brakeLightInput, float current, float dt) {
  return reversing ? brakeLightInput : lerp(current, 0.f, kEaseRate * dt);
}

bool VehicleLights::nextHeadLightsOn(bool headLightsOn, bool lKeyWentDown, bool aiDriven) {
  return lKeyWentDown && !aiDriven ? !headLightsOn : headLightsOn;
}

void VehicleLights::lensGlow(Light& lamp, float level) {
  auto* lens = lamp.gameObject().getComponent<MeshRenderer>();
  if (!lens) return;
  const float k = clamp01(level);
  // Uses the clamped level, so an intensity above 1 does not push the lens past the lamp's colour.
  lens->emission = Color{lamp.color.r * k, lamp.color.g * k, lamp.color.b * k, 1};
}

void VehicleLights::setLamp(Light& lamp, float intensity) {
  lamp.intensity = intensity;
  // A disabled lamp still stores its intensity, but its lens stays dark.
  lensGlow(lamp, lamp.enabled() ? intensity : 0.f);
}

void VehicleLights::switchLamp(Light& lamp, bool on) {
  lamp.setEnabled(on);
  lensGlow(lamp, on ? lamp.intensity : 0.f);
}

void VehicleLights::update(VehicleController& v, const Input& input, float dt) {
  v.brakeLightInput = nextBrakeLightInput(v.brakeLightInput, v.brakeInput, dt);
  v.headLightsOn = nextHeadLightsOn(v.headLightsOn, input.getKeyDown(KeyCode::L), v.AIController);
  for (const auto& h : v.brakeLights)
    if (Light* lamp = h.get()) setLamp(*lamp, brakeLightIntensity(v.reversing, v.brakeLightInput));
  for (const auto& h : v.headLights)
    if (Light* lamp = h.get()) switchLamp(*lamp, v.headLightsOn);
  // Each lamp's own intensity is the starting point of its fade, so no extra state is kept.
  for (const auto& h : v.reverseLights)
    if (Light* lamp = h.get())
      setLamp(*lamp, reverseLightIntensity(v.reversing, v.brakeLightInput, lamp->intensity, dt));
}

}  // namespace offroad
