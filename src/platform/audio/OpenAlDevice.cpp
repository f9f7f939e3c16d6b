/*
 * Plays the game's audio mix through OpenAL, either on the default output or into memory through a
 * loopback device. Each present call compares the mix's voices with the OpenAL sources kept from
 * the previous call: new ids get a source, known ones are updated, and ids that are absent lose
 * theirs. Clips are uploaded once into buffers shared by all voices playing them, and dropped
 * after the clip itself is gone. In loopback mode, present only sets the state, and render then
 * pulls the samples, so the two calls alternate.
 */
#include "platform/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/core/Log.h"

namespace offroad {

namespace {
// OpenAL rejects pitches at or below 0; halted voices are paused instead.
constexpr float kLowestPitch = 1e-3f;
constexpr float kHighestPitch = 100.f;
}  // namespace

// Owns the device, the context and every source and buffer made in it. It can be destroyed at any
// stage of opening, so the open functions simply return on failure.
struct OpenAlDevice::Impl {
  // Remembers what was last applied to a source, so that updateVoice can tell a seek or a pause
  // from an unchanged voice.
  struct Voice {
    ALuint source = 0;
    unsigned seekCount = 0;
    bool paused = false;
    // Number of the present call that last listed this voice; an older number marks it for
    // release.
    unsigned long frame = 0;
  };
  struct Buffer {
    // Weak, so that this cache does not keep a clip alive; its expiry is the signal to delete the
    // buffer.
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  int rate = 0;
  int channelCount = 2;
  // Set by openLoopback only, and null on an ordinary output device.
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  bool floatBuffers = false;
  std::unordered_map<uint64_t, Voice> voices;
  std::unordered_map<uint64_t, Buffer> buffers;
  unsigned long frame = 0;
  bool warnedNoSource = false;
  Log* log = nullptr;

  // The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources go
  // first, then buffers, then the context, and the device last.
  ~Impl() {
    if (context) {
      makeCurrent();
      for (auto& [id, v] : voices) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
      }
      for (auto& [id, b] : buffers) alDeleteBuffers(1, &b.buffer);
      if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // AL calls act on whichever context is current, so this must run before them in case another
  // device has switched it.
  void makeCurrent() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  /// Creates the context on `device`; false when OpenAL refuses.
  bool start(const ALCint* attributes, std::string* error) {
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
      if (error) *error = "cannot create an OpenAL context";
      return false;
    }
    // Loudness by distance is the game's (AudioSource::attenuationAt); OpenAL only pans.
    alDistanceModel(AL_NONE);
    // No Doppler shift: a voice's pitch comes from its VoiceState alone.
    alDopplerFactor(0);
    floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    ALCint frequency = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    // The device may run at another rate than requested, so the reported one is kept.
    if (frequency > 0) rate = frequency;
    return true;
  }

  /// The OpenAL buffer holding `clip`, uploaded on first use; 0 when OpenAL refuses it.
  ALuint bufferFor(const AudioClipRef& clip) {
    auto it = buffers.find(clip->id());
    if (it != buffers.end()) return it->second.buffer;
    // Clears any older error, so that the check below reports only on alGenBuffers.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const auto size = [](size_t count, size_t bytes) { return static_cast<ALsizei>(count * bytes); };
    if (clip->format() == AudioClip::Format::Int16) {
      const auto& s = clip->int16Samples();
      alBufferData(buffer, AL_FORMAT_MONO16, s.data(), size(s.size(), sizeof(int16_t)), clip->sampleRate());
    } else if (floatBuffers) {
      std::vector<float> s(clip->sampleCount());
      for (size_t i = 0; i < s.size(); ++i) s[i] = clip->sample(i);
      alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, s.data(), size(s.size(), sizeof(float)),
                   clip->sampleRate());
    } else {
      // Without float support samples are rounded to 16 bits, which relies on them lying within
      // -1..1: 0.5 gives 16383.5 and is stored as 16384.
      std::vector<int16_t> s(clip->sampleCount());
      for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(std::lround(clip->sample(i) * 32767.f));
      alBufferData(buffer, AL_FORMAT_MONO16, s.data(), size(s.size(), sizeof(int16_t)), clip->sampleRate());
    }
    // A refused upload is not cached, so a later request for the clip tries again.
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers.emplace(clip->id(), Buffer{clip, buffer});
    return buffer;
  }

  // Negates z because the game's z axis runs opposite to OpenAL's: (1, 2, 3) becomes (1, 2, -3).
  // The listener in present is flipped the same way, and both must stay in step.
  static void setPlacement(ALuint source, const VoiceState& v) {
    alSourcef(source, AL_GAIN, std::clamp(v.gain, 0.f, 1.f));
    alSourcef(source, AL_PITCH, std::clamp(v.pitch, kLowestPitch, kHighestPitch));
    alSourcei(source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    if (v.spatial) {
      alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
      alSource3f(source, AL_POSITION, v.position.x, v.position.y, -v.position.z);
    } else {
      // A non-spatial voice sits exactly at the listener, so it stays centred wherever the
      // listener moves.
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(source, AL_POSITION, 0, 0, 0);
    }
  }

  static ALint stateOf(ALuint source) {
    // Stands if the query fails, in which case updateVoice leaves the source alone unless there
    // was a seek.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
  }

  // On failure nothing is added to `voices`, so the next present that lists the voice tries again.
  void startVoice(const VoiceState& v) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      if (!warnedNoSource) {
        const char* line = "audio: out of OpenAL sources, some sounds are dropped";
        if (log) {
          log->warning(line);
        } else {
          std::fprintf(stderr, "%s\n", line);
        }
      }
      warnedNoSource = true;
      return;
    }
    const ALuint buffer = bufferFor(v.clip);
    if (!buffer) {
      alDeleteSources(1, &source);
      return;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    setPlacement(source, v);
    // Set before playing, so that a voice first seen midway starts at its place and not at the
    // beginning.
    if (v.time > 0) alSourcef(source, AL_SEC_OFFSET, static_cast<float>(v.time));
    // A voice that starts paused stays in AL_INITIAL, which updateVoice recognizes when it is
    // resumed.
    if (!v.paused) alSourcePlay(source);
    voices.emplace(v.id, Voice{source, v.seekCount, v.paused, frame});
  }

  void updateVoice(Voice& a, const VoiceState& v) {
    a.frame = frame;
    setPlacement(a.source, v);
    // The source advances on its own clock, so `time` is applied only when the count changes, not
    // on every frame.
    const bool seek = a.seekCount != v.seekCount;
    if (seek) {
      a.seekCount = v.seekCount;
      alSourcef(a.source, AL_SEC_OFFSET, static_cast<float>(v.time));
    }
    if (v.paused && !a.paused) {
      alSourcePause(a.source);
    } else if (!v.paused) {
      // A one-time clip the device has already played out is only restarted when the game moved it.
      const ALint state = stateOf(a.source);
      if (state == AL_PAUSED || state == AL_INITIAL || (seek && state == AL_STOPPED)) alSourcePlay(a.source);
    }
    a.paused = v.paused;
  }

  void present(const AudioMix& mix) {
    makeCurrent();
    // Advanced before the voices are visited: whatever still carries an older number after the
    // loop was not in this mix.
    ++frame;
    const ListenerPose& l = mix.listener;
    alListener3f(AL_POSITION, l.position.x, l.position.y, -l.position.z);
    const ALfloat orientation[6] = {l.forward.x, l.forward.y, -l.forward.z, l.up.x, l.up.y, -l.up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    for (const VoiceState& v : mix.voices) {
      // A voice that has lost its clip is not stamped, so the sweep below releases its source.
      if (!v.clip) continue;
      auto it = voices.find(v.id);
      if (it == voices.end()) {
        startVoice(v);
      } else {
        updateVoice(it->second, v);
      }
    }
    bool released = false;
    for (auto it = voices.begin(); it != voices.end();) {
      if (it->second.frame == frame) {
        ++it;
        continue;
      }
      alSourceStop(it->second.source);
      alDeleteSources(1, &it->second.source);
      it = voices.erase(it);
      released = true;
    }
    // Buffers of clips nobody holds any more; no source plays them once their voices are gone.
    if (released) {
      // Runs only after a release, so a clip that expires later keeps its buffer until the next
      // present that drops a voice.
      for (auto it = buffers.begin(); it != buffers.end();) {
        if (it->second.clip.expired()) {
          alDeleteBuffers(1, &it->second.buffer);
          it = buffers.erase(it);
        } else {
          ++it;
        }
      }
    }
  }
};

OpenAlDevice::OpenAlDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
OpenAlDevice::~OpenAlDevice() = default;

std::unique_ptr<OpenAlDevice> OpenAlDevice::openDefault(std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->device = alcOpenDevice(nullptr);
  if (!impl->device) {
    if (error) *error = "OpenAL found no output device";
    return nullptr;
  }
  if (!impl->start(nullptr, error)) return nullptr;
  return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(impl)));
}

bool OpenAlDevice::loopbackAvailable() {
  return alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_TRUE;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openLoopback(int sampleRate, int channels, std::string* error) {
  assert(channels == 1 || channels == 2);
  if (!loopbackAvailable()) {
    if (error) *error = "OpenAL has no loopback devices (ALC_SOFT_loopback)";
    return nullptr;
  }
  auto openFn =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supportedFn = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto renderFn =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openFn || !supportedFn || !renderFn) {
    if (error) *error = "OpenAL loopback functions are missing";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->device = openFn(nullptr);
  if (!impl->device) {
    if (error) *error = "cannot open an OpenAL loopback device";
    return nullptr;
  }
  const ALCint layout = channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
  // Asked before the context is created, so that an unsupported rate gets its own message.
  if (!supportedFn(impl->device, sampleRate, layout, ALC_FLOAT_SOFT)) {
    if (error) *error = "OpenAL loopback cannot render " + std::to_string(sampleRate) + " Hz float output";
    return nullptr;
  }
  // Key and value pairs; HRTF is turned off so that its filtering does not colour the output.
  std::vector<ALCint> attributes = {ALC_FORMAT_CHANNELS_SOFT,
                                    layout,
                                    ALC_FORMAT_TYPE_SOFT,
                                    ALC_FLOAT_SOFT,
                                    ALC_FREQUENCY,
                                    sampleRate,
                                    ALC_HRTF_SOFT,
                                    ALC_FALSE};
  // The limiter would bend loud mixes; tests read the plain sum.
  if (alcIsExtensionPresent(impl->device, "ALC_SOFT_output_limiter")) {
    attributes.push_back(ALC_OUTPUT_LIMITER_SOFT);
    attributes.push_back(ALC_FALSE);
  }
  // The zero ends the list, so further pairs must be added before it.
  attributes.push_back(0);
  impl->loopback = true;
  impl->rate = sampleRate;
  impl->channelCount = channels;
  impl->renderSamples = renderFn;
  if (!impl->start(attributes.data(), error)) return nullptr;
  // start() may have replaced the rate with the one the device reports; the requested one is
  // restored.
  impl->rate = sampleRate;
  return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(impl)));
}

void OpenAlDevice::present(const AudioMix& mix) {
  impl_->present(mix);
}

std::string OpenAlDevice::name() const {
  return impl_->loopback ? "loopback" : "openal";
}

bool OpenAlDevice::isLoopback() const {
  return impl_->loopback;
}

int OpenAlDevice::sampleRate() const {
  return impl_->rate;
}

int OpenAlDevice::channels() const {
  return impl_->channelCount;
}

// Returns frames × channels samples, interleaved: 480 stereo frames give 960 floats. Loopback
// playback advances only by what is rendered here.
std::vector<float> OpenAlDevice::render(int frames) {
  assert(impl_->loopback && frames >= 0);
  std::vector<float> out(static_cast<size_t>(frames) * static_cast<size_t>(impl_->channelCount));
  if (frames > 0) {
    impl_->makeCurrent();
    impl_->renderSamples(impl_->device, out.data(), frames);
  }
  return out;
}

// The log is not owned and must outlive its use here; with null the warning goes to stderr.
void OpenAlDevice::setLog(Log* log) {
  impl_->log = log;
}

// Counts voices holding a source, including paused ones and finished clips that the mix still
// lists.
size_t OpenAlDevice::voiceCount() const {
  return impl_->voices.size();
}

}  // namespace offroad
