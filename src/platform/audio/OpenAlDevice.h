#pragma once
// Sound through OpenAL Soft: one OpenAL source per sounding voice, one OpenAL buffer per clip in use.
// Either the system's output device or a loopback device whose mix is read back with render() (tests).
//
// World axes are x right, y up, z forward; OpenAL's z points backward, so z is mirrored on the way in.
// Distance attenuation is done by the game (AudioSource::attenuationAt); OpenAL only pans by direction.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace offroad {

class Log;

class OpenAlDevice final : public AudioDevice {
 public:
  /// The system's default output; nullptr (and `error` set) when OpenAL cannot open one.
  static std::unique_ptr<OpenAlDevice> openDefault(std::string* error = nullptr);
  /// Whether this OpenAL offers loopback devices (ALC_SOFT_loopback).
  static bool loopbackAvailable();
  /// A loopback device mixing `channels` (1 or 2) float channels at `sampleRate` Hz, heard by no one: its
  /// output is whatever render() returns. nullptr (and `error` set) when loopback or the format is missing.
  static std::unique_ptr<OpenAlDevice> openLoopback(int sampleRate, int channels,
                                                    std::string* error = nullptr);

  ~OpenAlDevice() override;
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  void present(const AudioMix& mix) override;
  std::string name() const override;

  bool isLoopback() const;
  /// Output rate in Hz and channel count (loopback devices: as opened).
  int sampleRate() const;
  int channels() const;
  /// Loopback devices only: mixes the next `frames` sample frames of output, interleaved channels() floats
  /// per frame. Sound moves on only as far as it is rendered.
  std::vector<float> render(int frames);
  /// Where the device reports trouble during play (running out of sources); stderr when unset. The log must
  /// outlive the device.
  void setLog(Log* log);
  /// OpenAL sources in use: one per voice of the last mix that could be given one.
  size_t voiceCount() const;

 private:
  struct Impl;
  explicit OpenAlDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace offroad
