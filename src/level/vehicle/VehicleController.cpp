// Sections: registration | lifecycle | frame step | physics step | routines | readings | extension places
#include "level/vehicle/VehicleController.h"

#include <algorithm>

#include "level/UiController.h"
#include "level/vehicle/BodyLean.h"
#include "level/vehicle/DriveModel.h"
#include "level/vehicle/DrivingControls.h"
#include "level/vehicle/Gearbox.h"
#include "level/vehicle/PedalButton.h"
#include "level/vehicle/VehicleAIDriver.h"
#include "level/vehicle/VehicleDamage.h"
#include "level/vehicle/VehicleLights.h"
#include "level/vehicle/VehicleSmoke.h"
#include "level/vehicle/WheelModels.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/UiElement.h"
#include "state/SaveKeys.h"
#include "state/SharedRunValues.h"

namespace offroad {

// ---- registration ---------------------------------------------------------------------------------------

namespace {
// Sits at namespace scope, so it registers the class during static initialisation, before main
// code asks for it. The strings are separate from the C++ names: renaming a member leaves its
// registered name as it was, and anything that looks a field up by name depends on the string.
const ClassRegistration<VehicleController> kRegistration("VehicleController", [](auto& c) {
  using V = VehicleController;
  c.method("KillOrStartEngine", &V::KillOrStartEngine);
  c.field("gasInput", &V::gasInput);
  c.field("brakeInput", &V::brakeInput);
  c.field("steerInput", &V::steerInput);
  c.field("handbrakeInput", &V::handbrakeInput);
  c.field("boostInput", &V::boostInput);
  c.field("clutchInput", &V::clutchInput);
  c.field("fuelInput", &V::fuelInput);
  c.field("canControl", &V::canControl);
  c.field("mobileController", &V::mobileController);
  c.field("_mobileControllerType", &V::_mobileControllerType);
  c.field("AIController", &V::AIController);
  c.field("useAccelerometerForSteer", &V::useAccelerometerForSteer);
  c.field("steeringWheelControl", &V::steeringWheelControl);
  c.field("gyroTiltMultiplier", &V::gyroTiltMultiplier);
  c.field("autoFindButtons", &V::autoFindButtons);
  c.field("defbrakePedalPosition", &V::defbrakePedalPosition);
  c.field("steerAngle", &V::steerAngle);
  c.field("defSteerAngle", &V::defSteerAngle);
  c.field("highspeedsteerAngle", &V::highspeedsteerAngle);
  c.field("highspeedsteerAngleAtspeed", &V::highspeedsteerAngleAtspeed);
  c.field("demoGUI", &V::demoGUI);
  // These two values live inside the nested steeringWheel object, which a pointer to a
  // VehicleController member can't reach, so a small getter hands out a copy and nothing can be
  // written back.
  c.template readOnly<float>("steeringWheelsteerAngle",
                             [](const V& v) { return v.steeringWheel.steeringWheelsteerAngle; });
  c.template readOnly<bool>("steeringWheelIsTouching",
                            [](const V& v) { return v.steeringWheel.steeringWheelIsTouching; });
  c.field("engineTorque", &V::engineTorque);
  c.field("maxEngineRPM", &V::maxEngineRPM);
  c.field("minEngineRPM", &V::minEngineRPM);
  c.field("maxspeed", &V::maxspeed);
  c.field("brake", &V::brake);
  c.field("antiRoll", &V::antiRoll);
  c.field("totalGears", &V::totalGears);
  c.field("_wheelTypeChoise", &V::_wheelTypeChoise);
  c.field("useDifferential", &V::useDifferential);
  c.field("ABS", &V::ABS);
  c.field("ASR", &V::ASR);
  c.field("automaticGear", &V::automaticGear);
  c.field("autoReverse", &V::autoReverse);
  c.field("canEngineStall", &V::canEngineStall);
  c.field("runEngineAtAwake", &V::runEngineAtAwake);
  c.field("applyEngineTorqueToExtraRearWheelColliders", &V::applyEngineTorqueToExtraRearWheelColliders);
  c.field("useDamage", &V::useDamage);
  c.field("damageRadius", &V::damageRadius);
  c.field("randomizeVertices", &V::randomizeVertices);
  c.field("maximumDamage", &V::maximumDamage);
  c.field("damageMultiplier", &V::damageMultiplier);
  c.field("minimumVertDistanceForDamagedMesh", &V::minimumVertDistanceForDamagedMesh);
  c.field("maximumContactSparkle", &V::maximumContactSparkle);
  c.field("repairNow", &V::repairNow);
  c.field("sleep", &V::sleep);
  c.field("localVector", &V::localVector);
  c.field("UseTerrainSplatMapForGroundPhysic", &V::UseTerrainSplatMapForGroundPhysic);
  // The surface is handed out as a plain number, so reordering the values of GroundMaterial
  // changes what readers of this field see.
  c.template readOnly<int>("_groundMaterial", [](const V& v) { return static_cast<int>(v._groundMaterial); });
  c.field("minEngineSoundPitch", &V::minEngineSoundPitch);
  c.field("maxEngineSoundPitch", &V::maxEngineSoundPitch);
  c.field("minEngineSoundVolume", &V::minEngineSoundVolume);
  c.field("maxEngineSoundVolume", &V::maxEngineSoundVolume);
  c.field("maxGearShiftingSoundVolume", &V::maxGearShiftingSoundVolume);
  c.field("maxCrashSoundVolume", &V::maxCrashSoundVolume);
  c.field("maxWindSoundVolume", &V::maxWindSoundVolume);
  c.field("maxBrakeSoundVolume", &V::maxBrakeSoundVolume);
  c.field("minimumCollisionForce", &V::minimumCollisionForce);
  c.field("speed", &V::speed);
  c.field("acceleration", &V::acceleration);
  c.field("lastVelocity", &V::lastVelocity);
  c.field("engineRPM", &V::engineRPM);
  c.field("currentGear", &V::currentGear);
  c.field("changingGear", &V::changingGear);
  c.field("reversing", &V::reversing);
  c.field("canGoReverseNow", &V::canGoReverseNow);
  c.field("engineRunning", &V::engineRunning);
  c.field("engineStarting", &V::engineStarting);
  c.field("differentialRatioLeft", &V::differentialRatioLeft);
  c.field("differentialRatioRight", &V::differentialRatioRight);
  c.field("differentialDifference", &V::differentialDifference);
  c.field("resetTime", &V::resetTime);
  c.field("chassisVerticalLean", &V::chassisVerticalLean);
  c.field("chassisHorizontalLean", &V::chassisHorizontalLean);
  c.field("verticalLean", &V::verticalLean);
  c.field("horizontalLean", &V::horizontalLean);
  c.field("headLightsOn", &V::headLightsOn);
  c.field("brakeLightInput", &V::brakeLightInput);
});

// Reads the gear table with the gear held to its ends: with three entries, gear 5 reads entry 2
// and gear -1 reads entry 0. The empty table is answered first, because the upper bound would then
// be -1, below the lower bound, which std::clamp doesn't allow.
float gearSpeedAt(const std::vector<float>& gearSpeed, int gear) {
  if (gearSpeed.empty()) return 0;
  return gearSpeed[std::clamp(gear, 0, static_cast<int>(gearSpeed.size()) - 1)];
}

// A wheel in the air has no contact and counts as not slipping, so the torque and brake rules get
// 0 for it.
float forwardSlipOf(const WheelCollider& w) {
  WheelHit hit;
  return w.getGroundHit(hit) ? hit.forwardSlip : 0.f;
}
}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------------------

void VehicleController::awake() {
  rigid_ = gameObject().getComponent<Rigidbody>();
  // Only ever clears the flag, so a vehicle that does carry the driver script keeps the value it
  // had. Done here because update() and onCollisionEnter() choose their path by this flag.
  if (!hasAiDriver()) AIController = false;
}

void VehicleController::start() {
  Engine& e = engine();
  // This is the engine's shared time setting and not the vehicle's own: 0.02 s gives 50 physics
  // steps per second for the whole scene.
  e.time().fixedDeltaTime = 0.02f;
  if (Rigidbody* rb = rigid()) {
    rb->setMaxAngularVelocity(5);
    // The marker's world position is turned into the vehicle's own space, because the body takes
    // its centre of mass relative to itself.
    if (COM) rb->setCenterOfMass(transform().inverseTransformPoint(COM->position()));
  }
  // Must be copied before the first physics step. From then on engineStep() overwrites steerAngle
  // with the speed-dependent limit, and a later copy would take an already narrowed angle as the
  // full one.
  defSteerAngle = steerAngle;
  // Has to be settled before the next call, which makes the sound loops only when this is true.
  // Turning the sound on later doesn't make them.
  soundAllowedAtStart_ = soundAllowed();
  makeAudioSourcesAndEffects();
  // Comes before the brake button is looked up below; with automatic finding, the button set may
  // still be empty until this has run.
  if (mobileController && autoFindButtons) findButtons();
  if (PedalButton* brakeButton = activeButtons().brakePedal.get())
    if (auto* element = brakeButton->gameObject().getComponent<UiElement>()) {
      defbrakePedalPosition = Vec3{element->offset.x, element->offset.y, 0};
      defBrakeAnchor_ = element->anchor;
      defBrakePivot_ = element->pivot;
      haveDefBrakePlacement_ = true;
    }
  steeringWheel.setUp(static_cast<float>(e.screen().width()), static_cast<float>(e.screen().height()));
  // The call is a toggle, so it starts the engine here because neither engineRunning nor
  // engineStarting is set by default. The engine delivers no fuel until the start routine has
  // passed its first second.
  if (runEngineAtAwake) KillOrStartEngine();
  applyControlChoice();
}

void VehicleController::update() {
  Engine& e = engine();
  const float dt = e.time().deltaTime();
  const Input& input = e.input();
  if (!canControl) {
    // Without control the pedals are released and the boost goes back to its neutral factor of 1.
    // steerInput, handbrakeInput and the angle of the front wheels keep their last values, since
    // nothing in this branch touches them.
    gasInput = 0;
    brakeInput = 0;
    boostInput = 1;
  } else {
    if (!mobileController) {
      if (!AIController) {
        // While the player drives with the keys, the menu keys leave the driving HUD's buttons alone.
        engine().input().claimDrivingKeys();
        DrivingControls::keyRules(*this, input, dt);
      }
    } else if (!AIController) {
      // All four steps work on the same input fields, so their order counts: a later step sees
      // what the earlier ones wrote. keyAssist_ is a member because its state has to last from one
      // frame to the next.
      DrivingControls::buttonRules(*this);
      DrivingControls::tiltRule(*this, input);
      DrivingControls::steeringWheelRule(*this, input, dt);
      DrivingControls::keyAssist(*this, input, dt, keyAssist_);
    }
    // Follows the input rules so that the wheels turn by this frame's steerInput and not by the
    // one before.
    steerFrontWheels();
    updateLights();
    selfRighting(dt);
  }
  // Outside the control branch on purpose of the data flow: a vehicle without control still rolls,
  // and its clutch and automatic gears must keep following its speed.
  gearbox(dt);
  updateWheelModels();
  updateSkidSurface();
  updateWheelTilt();
  if (soundAllowed()) updateSounds();
  updateDamageRepair();
  updateCenterOfMassAndBodyLean();
  // The dashboard would read speed, engineRPM and currentGear here; this game shows none.
  applyControlChoice();
}

void VehicleController::fixedUpdate() {
  const float dt = engine().time().deltaTime();
  // Runs first because braking() needs the reversing flag it sets. The differential comes after
  // the motor torques, so the ratios found in this step act on the torques of the next one.
  engineStep(dt);
  braking();
  differential();
  antiRollBars();
  updateSmoke();
}

void VehicleController::onGui() {
  if (canControl && mobileController)
    DrivingControls::onScreenControls(*this, engine().gui(), engine().time().timeScale);
}

void VehicleController::onCollisionEnter(const Collision& collision) {
  // The player feels a hard knock in the gamepad: full strength from 20 m/s of impact, nothing below 3.
  if (canControl && !AIController) {
    // The excess over 3 m/s is spread over the 17 m/s up to 20: an impact at 11.5 m/s gives 8.5 /
    // 17 = 0.5. A slower knock than 3 gives a negative number, which the test below drops.
    const float knock = (collision.relativeVelocity.length() - 3) / 17;
    if (knock > 0) engine().input().requestRumble(knock, 0.3f);
  }
  // The whole collision response (crash sound, dents, sparks) follows the saved sound switch.
  if (!soundAllowed()) return;
  collisionResponse(collision);
}

// ---- frame step -----------------------------------------------------------------------------------------

void VehicleController::applyControlChoice() {
  // Called at start and at the end of every frame, so a choice made during play takes hold for the
  // next frame. If both flags are set, steering wins because it is tested last; if neither is set,
  // the vehicle's own settings stay, which leaves tilt steering possible.
  const SharedRunValues& run = runValues();
  if (run.isButtons) {
    useAccelerometerForSteer = false;
    steeringWheelControl = false;
  }
  if (run.isSteering) {
    useAccelerometerForSteer = false;
    steeringWheelControl = true;
  }
}

void VehicleController::findButtons() {
  for (PedalButton* b : scene().findObjectsOfType<PedalButton>(true)) {
    // The kind is used directly as an index into the two button sets, so any other number has to
    // be skipped before the access.
    if (b->buttonKind < 0 || b->buttonKind > 1) continue;
    PedalButtonSet& set = buttonSets[b->buttonKind];
    // When two buttons share a kind and a role, the one found last replaces the earlier one. A
    // role with no button in the scene leaves its handle as it was.
    switch (b->role) {
      case PedalRole::Gas:
        set.gasPedal = b;
        break;
      case PedalRole::Brake:
        set.brakePedal = b;
        break;
      case PedalRole::Left:
        set.leftArrow = b;
        break;
      case PedalRole::Right:
        set.rightArrow = b;
        break;
      case PedalRole::Handbrake:
        set.handbrakeButton = b;
        break;
      case PedalRole::Boost:
        set.boostButton = b;
        break;
    }
  }
}

void VehicleController::restoreBrakePedalPlacement() {
  // Without a recorded placement the saved anchor, pivot and offset are still zero, and writing
  // them would move the button away from its layout position.
  if (!haveDefBrakePlacement_) return;
  PedalButton* brakeButton = activeButtons().brakePedal.get();
  if (!brakeButton) return;
  if (auto* element = brakeButton->gameObject().getComponent<UiElement>()) {
    element->anchor = defBrakeAnchor_;
    element->pivot = defBrakePivot_;
    element->offset = Vec2{defbrakePedalPosition.x, defbrakePedalPosition.y};
  }
}

void VehicleController::steerFrontWheels() {
  // steerAngle is the limit that the latest physics step left for the current speed, so the same
  // steerInput turns the wheels less at high speed. Both front wheels get the same angle.
  const float angle = DriveModel::frontWheelSteer(steerAngle, steerInput);
  if (FrontLeftWheelCollider) FrontLeftWheelCollider->steerAngle = angle;
  if (FrontRightWheelCollider) FrontRightWheelCollider->steerAngle = angle;
}

void VehicleController::selfRighting(float dt) {
  Rigidbody* rb = rigid();
  // Time spent moving at or above the limit isn't counted, but it doesn't clear the time already
  // gathered either. A kinematic body is placed by other code, so it is left alone.
  if (!rb || speed >= DriveModel::kResetBelowSpeed || rb->isKinematic()) return;
  resetTime += DriveModel::overturnTime(transform().eulerAngles(), dt);
  if (resetTime <= DriveModel::kResetAfter) return;
  // Raised before it is set upright, so that the wheels don't end up inside the ground. The
  // identity rotation also drops the heading: the vehicle faces the world's forward direction
  // afterwards.
  const Vec3 lifted = transform().position() + Vec3::up() * DriveModel::kResetLift;
  transform().setPositionAndRotation(lifted, Quat::identity());
  resetTime = 0;
}

void VehicleController::gearbox(float dt) {
  Gearbox::ClutchInputs clutch;
  clutch.clutchInput = clutchInput;
  clutch.speed = speed;
  clutch.firstGearSpeed = gearSpeedAt(gearSpeed, 0);
  clutch.wheelSpeed = wheelSpeed();
  clutch.pedal = pedal();
  clutch.handbrakeInput = handbrakeInput;
  clutch.changingGear = changingGear;
  clutch.dt = dt;
  // The clutch is worked out before any shift is chosen, from the gear state as it stands. The
  // result is kept in clutchInput, where the next physics step uses it for engine speed and motor
  // torque.
  clutchInput = Gearbox::nextClutch(clutch);

  // Gear 0 is a real gear, so -1 stands for no shift.
  int next = -1;
  if (automaticGear) {
    const float frontLeftRpm = FrontLeftWheelCollider ? FrontLeftWheelCollider->rpm() : 0.f;
    next = Gearbox::automaticShift(currentGear, totalGears, changingGear, speed, gearSpeed, frontLeftRpm);
  } else if (!changingGear) {
    const Input& input = engine().input();
    next = Gearbox::manualShift(currentGear, totalGears, input.getKeyDown(KeyCode::E),
                                input.getKeyDown(KeyCode::Q));
  }
  if (next >= 0) changeGear(next);
}

// ---- physics step ---------------------------------------------------------------------------------------

void VehicleController::engineStep(float dt) {
  Rigidbody* rb = rigid();
  // The time step divides the change of velocity below, so zero must not get through. On this
  // early return the speed, engine and wheel torque values of the last step stay in force.
  if (!rb || dt <= 0) return;
  const Vec3 velocity = rb->velocity();
  const float forwardVelocity = dot(velocity, transform().forward());
  // Taken from the whole velocity, so sliding sideways and falling count too and the figure is
  // never negative: 10 m/s in any direction reads as 30. The direction of travel is found only in
  // forwardVelocity.
  speed = velocity.length() * 3;
  // Uses the forward part alone, and must come before lastVelocity is replaced. Going from 10 to
  // 10.1 m/s within 0.02 s gives 5 m/s^2; losing speed gives a negative value.
  acceleration = (forwardVelocity - lastVelocity) / dt;
  lastVelocity = forwardVelocity;
  // Drag appears only while gaining speed: 2.5 m/s^2 gives 0.05, 5 or more gives the cap of 0.1,
  // and slowing down gives 0.
  rb->setDrag(clampf(acceleration / 50, 0, 0.1f));
  // Turning is damped more the closer the vehicle is to maxspeed, up to 1. A maxspeed of zero or
  // less takes 1 directly, which avoids the division.
  rb->setAngularDrag(maxspeed > 0 ? clamp01(speed / maxspeed) : 1.f);

  // The player's speed steering setting scales how far the steering narrows (1: as tuned, 0: not at all).
  const float narrowing = engine().userSettings().values().driving.speedSteering;
  // With a full angle of 40, a high-speed angle of 10 and a setting of 0.5, the limit at speed
  // becomes 40 - 30 * 0.5 = 25. It is built from defSteerAngle each time, so the narrowing doesn't
  // add up from step to step.
  const float highSpeedAngle = defSteerAngle + (highspeedsteerAngle - defSteerAngle) * narrowing;
  steerAngle = DriveModel::steerLimit(defSteerAngle, highSpeedAngle, highspeedsteerAngleAtspeed, speed);

  DriveModel::EngineInputs e;
  e.minEngineRPM = minEngineRPM;
  e.maxEngineRPM = maxEngineRPM;
  e.currentGear = currentGear;
  e.gearSpeed = gearSpeedAt(gearSpeed, currentGear);
  e.wheelSpeed = wheelSpeed();
  e.clutchInput = clutchInput;
  e.pedal = pedal();
  const float target = DriveModel::targetEngineRpm(e);
  // The random part lets the engine speed waver by up to 50 rpm around its target. fuelInput is
  // still the value of the previous step here, since it is renewed only after the stall test.
  engineRPM = DriveModel::nextEngineRpm(engineRPM, target, engine().random().range(-50, 50), fuelInput, dt);

  // With minEngineRPM at 1000 the engine stalls below 500. The engineStarting test protects an
  // engine that has just been switched on, whose speed may still be low. Fuel follows on the next
  // line, so a stall already reaches this step's motor torques.
  if (engineRPM < minEngineRPM / 2 && !engineStarting && canEngineStall) engineRunning = false;
  fuelInput = engineRunning ? 1.f : 0.f;

  // The AI driver decides for itself when its vehicle reverses.
  if (!AIController) reversing = DriveModel::isReversing(brakeInput, forwardVelocity, canGoReverseNow);
  canGoReverseNow =
      DriveModel::canGoReverse(autoReverse, brakeInput, speed, forwardVelocity, canGoReverseNow);

  // Releasing the gas slows the wheels: 5 with no gas, 2.5 at half, 0 at full. It follows gasInput
  // and not pedal(), so the throttle used in reverse doesn't lower it.
  for (WheelCollider* w : allWheels()) w->wheelDampingRate = 5 * (1 - gasInput);

  WheelCollider* fl = FrontLeftWheelCollider.get();
  WheelCollider* fr = FrontRightWheelCollider.get();
  WheelCollider* rl = RearLeftWheelCollider.get();
  WheelCollider* rr = RearRightWheelCollider.get();
  // 0 drives the front pair, 2 drives all four and any other value the rear pair. The four main
  // wheels share the same total each time: an engineTorque of 1000 is passed as 2 x 1000 or 4 x
  // 500. Undriven wheels are written as well, so no torque stays on them from an earlier layout.
  switch (_wheelTypeChoise) {
    case 0:
      applyMotorTorque(fl, engineTorque, true);
      applyMotorTorque(fr, engineTorque, false);
      applyMotorTorque(rl, 0, true);
      applyMotorTorque(rr, 0, false);
      break;
    case 2:
      applyMotorTorque(fl, engineTorque * 0.5f, true);
      applyMotorTorque(fr, engineTorque * 0.5f, false);
      applyMotorTorque(rl, engineTorque * 0.5f, true);
      applyMotorTorque(rr, engineTorque * 0.5f, false);
      break;
    default:
      applyMotorTorque(fl, 0, true);
      applyMotorTorque(fr, 0, false);
      applyMotorTorque(rl, engineTorque, true);
      applyMotorTorque(rr, engineTorque, false);
      break;
  }
  // These wheels come on top of the four above and are driven in every layout, front drive
  // included, as long as their switch is on. Each is passed the left side, so it takes
  // differentialRatioLeft.
  for (const auto& extra : ExtraRearWheelsCollider)
    applyMotorTorque(extra.get(), applyEngineTorqueToExtraRearWheelColliders ? engineTorque : 0.f, true);
}

void VehicleController::applyMotorTorque(WheelCollider* wheel, float torque, bool isLeft) {
  if (!wheel) return;
  // An undriven wheel is passed exactly 0, so the comparison is reliable, and the wheel skips the
  // slip and curve readings.
  if (torque == 0) {
    wheel->motorTorque = 0;
    return;
  }
  DriveModel::MotorInputs m;
  m.torque = torque;
  m.speed = speed;
  m.maxspeed = maxspeed;
  m.frontLeftRpm = FrontLeftWheelCollider ? FrontLeftWheelCollider->rpm() : 0.f;
  m.rearLeftRpm = RearLeftWheelCollider ? RearLeftWheelCollider->rpm() : 0.f;
  m.engineRunning = engineRunning;
  m.reversing = reversing;
  m.ASR = ASR;
  m.forwardSlip = forwardSlipOf(*wheel);
  m.clutchInput = clutchInput;
  m.gasInput = gasInput;
  m.brakeInput = brakeInput;
  m.fuelInput = fuelInput;
  m.differentialRatio = isLeft ? differentialRatioLeft : differentialRatioRight;
  m.boostInput = boostInput;
  // Holds the gear inside the curve list: with six curves, gear 7 reads the last one, index 5. The
  // inner max keeps the upper bound at 0 for an empty list, and the next line then uses a factor
  // of 0 without touching the list.
  const int gear = std::clamp(currentGear, 0, std::max(0, static_cast<int>(engineTorqueCurve.size()) - 1));
  m.torqueFactor = engineTorqueCurve.empty() ? 0.f : engineTorqueCurve[gear].evaluate(speed);
  wheel->motorTorque = DriveModel::motorTorque(m);
}

void VehicleController::braking() {
  auto brakeWheel = [this](WheelCollider* w, bool isRear) {
    if (!w) return;
    DriveModel::BrakeInputs b;
    b.brake = brake;
    b.brakeInput = brakeInput;
    b.handbrakeInput = handbrakeInput;
    b.reversing = reversing;
    b.ABS = ABS;
    b.isRear = isRear;
    // The rule also gets the torque that is on the wheel now, so its answer may depend on the
    // previous step. Each wheel's own slip goes in as well, so wheels are braked independently.
    b.currentBrakeTorque = w->brakeTorque;
    b.forwardSlip = forwardSlipOf(*w);
    w->brakeTorque = DriveModel::brakeTorque(b);
  };
  brakeWheel(FrontLeftWheelCollider.get(), false);
  brakeWheel(FrontRightWheelCollider.get(), false);
  brakeWheel(RearLeftWheelCollider.get(), true);
  brakeWheel(RearRightWheelCollider.get(), true);
  // Extra rear wheels brake as rear wheels, so a long vehicle does not roll on its back axle.
  for (const auto& extra : ExtraRearWheelsCollider) brakeWheel(extra.get(), true);
}

void VehicleController::differential() {
  // Only the front-driven layout compares the front wheels; rear and four-wheel drive both compare
  // the rear pair. The one pair of ratios then serves every driven wheel on its side, front wheels
  // included. If either wheel is missing, the rule is told that the differential is off.
  WheelCollider* left = _wheelTypeChoise == 0 ? FrontLeftWheelCollider.get() : RearLeftWheelCollider.get();
  WheelCollider* right = _wheelTypeChoise == 0 ? FrontRightWheelCollider.get() : RearRightWheelCollider.get();
  const DriveModel::Differential d = DriveModel::differential(
      useDifferential && left && right, left ? left->rpm() : 0.f, right ? right->rpm() : 0.f);
  differentialRatioLeft = d.ratioLeft;
  differentialRatioRight = d.ratioRight;
  differentialDifference = d.difference;
}

void VehicleController::antiRollBars() {
  antiRollBar(FrontLeftWheelCollider.get(), FrontRightWheelCollider.get());
  antiRollBar(RearLeftWheelCollider.get(), RearRightWheelCollider.get());
}

void VehicleController::antiRollBar(WheelCollider* left, WheelCollider* right) {
  Rigidbody* rb = rigid();
  // The force depends on the difference between two wheels, so an axle with one wheel missing gets
  // none.
  if (!rb || !left || !right) return;
  auto travel = [](WheelCollider& w, bool& grounded) {
    WheelHit hit;
    grounded = w.getGroundHit(hit);
    // Measured in the wheel's own space, so the height of the contact against the wheel centre
    // doesn't change when the vehicle stands on a slope. Without a contact the point means
    // nothing, which is why the grounded flag goes to wheelTravel() together with it.
    const float height = w.transform().inverseTransformPoint(hit.point).y - w.center.y;
    return DriveModel::wheelTravel(grounded, height, w.radius, w.suspensionDistance);
  };
  bool leftGrounded = false, rightGrounded = false;
  const float leftTravel = travel(*left, leftGrounded);
  const float rightTravel = travel(*right, rightGrounded);
  const float force = DriveModel::antiRollForce(leftTravel, rightTravel, antiRoll);
  // The two sides get the same force in opposite directions, which resists roll without lifting or
  // pressing down the body as a whole. A wheel in the air is left out, since it has no ground to
  // push against.
  if (leftGrounded) rb->addForceAtPosition(left->transform().up() * -force, left->transform().position());
  if (rightGrounded) rb->addForceAtPosition(right->transform().up() * force, right->transform().position());
}

// ---- routines -------------------------------------------------------------------------------------------

void VehicleController::KillOrStartEngine() {
  // While the engine is starting, neither branch applies, so requests during those two seconds are
  // dropped. Stopping only clears the flag; the next physics step cuts the fuel.
  if (!engineRunning && !engineStarting) {
    startRoutine("StartEngine", engineStartRoutine());
  } else if (engineRunning && !engineStarting) {
    engineRunning = false;
  }
}

Routine VehicleController::engineStartRoutine() {
  // The engine counts as stopped for the first second and as running from then on. engineStarting
  // stays set for one second more, which keeps the stall test off while the engine speed climbs.
  engineRunning = false;
  engineStarting = true;
  playEngineStartClip();
  co_await WaitSeconds{1};
  engineRunning = true;
  co_await WaitSeconds{1};
  engineStarting = false;
}

void VehicleController::changeGear(int gear) {
  // A second routine would compete for changingGear and currentGear, so the first request wins.
  // The gear isn't checked against a range here; the gear speed and torque curve lookups hold it
  // to their tables when they read it.
  if (changingGear) return;
  startRoutine("ChangeGear", gearChangeRoutine(gear));
}

Routine VehicleController::gearChangeRoutine(int gear) {
  changingGear = true;
  playGearShiftClip();
  co_await WaitSeconds{Gearbox::kShiftSeconds};
  // The old gear stays in use for speeds and torque until the wait is over. The flag and the gear
  // change together with no wait between them, so no frame sees the change as finished with the
  // old gear still set.
  changingGear = false;
  currentGear = gear;
}

// ---- readings -------------------------------------------------------------------------------------------

Rigidbody* VehicleController::rigid() const {
  // Fetches the body again when the stored handle is empty, for instance before awake() has run or
  // after the body was replaced. The result can still be null, and callers test for it.
  if (!rigid_ && hasGameObject()) rigid_ = gameObject().getComponent<Rigidbody>();
  return rigid_.get();
}

std::vector<WheelCollider*> VehicleController::allWheels() const {
  // Built anew on each call, and missing wheels leave no gap: without a front left wheel, index 0
  // is the front right one. Lists kept in this order, such as the smoke emitters, match only while
  // the set of wheels stays the same.
  std::vector<WheelCollider*> out;
  for (const auto* h :
       {&FrontLeftWheelCollider, &FrontRightWheelCollider, &RearLeftWheelCollider, &RearRightWheelCollider})
    if (WheelCollider* w = h->get()) out.push_back(w);
  for (const auto& extra : ExtraRearWheelsCollider)
    if (WheelCollider* w = extra.get()) out.push_back(w);
  return out;
}

float VehicleController::wheelSpeed() const {
  // A missing wheel goes in with 0 rpm and radius 0. Only the front wheels are read in every drive
  // layout, so spinning rear wheels don't show in this figure.
  const WheelCollider* fl = FrontLeftWheelCollider.get();
  const WheelCollider* fr = FrontRightWheelCollider.get();
  return DriveModel::wheelSpeedFigure(fl ? fl->rpm() : 0.f, fl ? fl->radius : 0.f, fr ? fr->rpm() : 0.f,
                                      fr ? fr->radius : 0.f);
}

bool VehicleController::soundAllowed() const {
  // Read from the save on each call, so a change of the switch is noticed at once. Only the exact
  // text "Off" silences the vehicle; capital letters count.
  return engine().save().getString(save_keys::kSound) != "Off";
}

bool VehicleController::resultOrPausePanelShowing() {
  // The level controller may be absent, and each panel may be unset; both read as not showing. A
  // panel counts only if its parents are active too, so one inside a hidden group doesn't.
  const UiController* ui = runValues().uiinstance.get();
  if (!ui) return false;
  auto showing = [](const Handle<GameObject>& panel) { return panel && panel->activeInHierarchy(); };
  return showing(ui->levelcomplete) || showing(ui->levelFailed) || showing(ui->levelpaused);
}

PedalButtonSet& VehicleController::activeButtons() {
  // Any type other than 1 falls back to the first set, so the index is always valid. A reference
  // is returned, so changes made through it reach the stored set.
  return buttonSets[_mobileControllerType == 1 ? 1 : 0];
}

// ---- extension places -----------------------------------------------------------------------------------
// Empty steps where the vehicle's other parts plug in, called at their moments of the frame and physics step.

void VehicleController::makeAudioSourcesAndEffects() {
  // Sounds: the engine-on, engine-off, skid, wind and brake loops are made here, looping, playing and silent,
  // but only while soundAllowedAtStart_ (none at all when "Sound" is "Off").
  // Damage: with useDamage, collect the deformable body meshes and their undamaged vertices; fill the spark
  // pool. Grip: the grass and sand surface materials are loaded here. Smoke: one wheel-slip emitter per wheel
  // from the asphalt (and sand) templates.
  using Sounds = VehicleSounds;
  // A material given by the scene is kept. The surfaces are loaded whether or not sound is
  // allowed, unlike the loops below.
  if (!grassPhysicsMaterial) grassPhysicsMaterial = Sounds::loadSurfaceMaterial(Sounds::kGrassMaterial);
  if (!sandPhysicsMaterial) sandPhysicsMaterial = Sounds::loadSurfaceMaterial(Sounds::kSandMaterial);
  if (soundAllowedAtStart_) sounds_.makeLoops(*this);
  VehicleSmoke::setUp(*this);
  if (useDamage) VehicleDamage::setUp(*this);
}

void VehicleController::updateLights() {
  // Lights: brake light easing, the "l" key for head lights (not on an AI-driven vehicle), brake, head and
  // reverse lamps.
  VehicleLights::update(*this, engine().input(), engine().time().deltaTime());
}

void VehicleController::updateWheelModels() {
  // Wheel models: place and spin FrontLeftWheelTransform .. RearRightWheelTransform (and the extra rear wheel
  // models) on their platform wheels; turn the in-cabin steering wheel.
  WheelModels::update(*this, engine().time().deltaTime());
}

void VehicleController::updateSkidSurface() {
  // Sounds: the skid loop's ground surface (asphalt, grass, sand) under the front right wheel and its clip
  // and loudness; only while the skid source exists.
  sounds_.updateSkid(*this, engine().time().deltaTime());
}

void VehicleController::updateWheelTilt() {
  // Wheel models: camber of every platform wheel from its ground contact force.
  WheelModels::updateTilt(*this);
}

void VehicleController::updateSounds() {
  // Sounds: engine loops (pitch from engineRPM, loudness from pedal()), wind and brake loops. Called only
  // while the saved "Sound" switch is not "Off".
  sounds_.updateLoops(*this, engine().time().deltaTime(), engine().random().range(0.9f, 1.1f));
}

void VehicleController::updateDamageRepair() {
  // Damage: with useDamage and a repair request, move the dented vertices back towards their undamaged
  // places.
  if (useDamage) VehicleDamage::repair(*this, engine().time().deltaTime());
}

void VehicleController::updateCenterOfMassAndBodyLean() {
  // Body lean: while a chassis is set, lower the centre of mass with speed and lean the visible body.
  BodyLean::update(*this, engine().time().deltaTime());
}

void VehicleController::updateSmoke() {
  // Smoke (end of the physics step): wheel-slip smoke on asphalt and sand, exhaust puffs while the engine
  // runs.
  VehicleSmoke::update(*this, _groundMaterial == GroundMaterial::Asphalt,
                       _groundMaterial == GroundMaterial::Sand);
}

void VehicleController::collisionResponse(const Collision& collision) {
  // Sounds: crash clip when the impact is at least minimumCollisionForce (not when hitting the own parent).
  if (VehicleSounds::isCrash(*this, collision))
    VehicleSounds::playRandomOneShot(*this, crashClips, maxCrashSoundVolume, "Crash Sound");
  // Damage: with useDamage, sparks at the first contact and dents in the body meshes near the contacts.
  VehicleDamage::impact(*this, collision, engine().random());
}

void VehicleController::playGearShiftClip() {
  // Sounds: one of the gear-shift clips, chosen at random, at the gear-change loudness.
  if (!soundAllowed()) return;
  VehicleSounds::playRandomOneShot(*this, gearShiftingClips, maxGearShiftingSoundVolume, "Gear Shift Sound");
}

void VehicleController::playEngineStartClip() {
  // Sounds: the engine start clip at full loudness.
  if (soundAllowed()) VehicleSounds::playOneShot(*this, engineStartClip, 1, "Engine Start Sound");
}

bool VehicleController::hasAiDriver() const {
  // AI driver: true when the vehicle carries an AI driver script; AIController is forced off otherwise.
  return gameObject().getComponent<VehicleAIDriver>() != nullptr;
}

}  // namespace offroad
