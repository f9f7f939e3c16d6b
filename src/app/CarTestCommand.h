#pragma once
// `offroad cartest [--write] [--checks] [--file PATH] [CODE...]`: the vehicle test bench. Measures each vehicle (all
// five, or those whose vehicle codes 110 .. 150 are given) headless on a flat test surface and prints one
// line per vehicle: 0-100 km/h time, top speed, 100-0 km/h braking distance and time, lateral grip on the
// skid-pad and whether the hand brake locks the rear wheels. With --write the figures are stored under each
// vehicle's "performance" object in the vehicle data (data/vehicles.json, or the file --file names). With
// --checks a second line per vehicle gives what the drive tests check: the stop from top speed (mean
// deceleration against the tyres' grip, heading kept, anti-lock activity), a stop with anti-lock off, the
// hand brake's rear slip and the coasting distances from 30 km/h on asphalt, grass and sand.
#include <iosfwd>
#include <string>
#include <vector>

namespace offroad {

/// Runs the test bench; `args` are the words after "cartest". Exit codes: 0 done; 1 a vehicle could not be
/// measured or the figures not stored; 2 bad arguments, nothing measured.
int runCarTestCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace offroad
