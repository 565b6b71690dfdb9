#pragma once
// The game's audio output over OpenAL Soft: one device and context, the listener and
// the master volume. The app owns one and adds it to the engine; clips and sources
// are made on it (AudioClip::Create, AudioSource).
//
// Where there is no sound card (CI, servers) the system still runs. A headless
// system opens OpenAL Soft's "null" backend, which mixes in real time and plays
// nowhere. If the device asked for cannot be opened, the system falls back to a
// loopback device that the engine's frame clock mixes into nothing, so sounds still
// start, run their length and end. Only if that fails too does it run silent: one
// log line, and every call is a no-op with a sane answer (nothing is ever playing).
#include <memory>
#include <span>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/EngineSystem.h"

namespace pf {

class AudioDevice;

enum class AudioOutput {
    Default,   // the machine's default output device
    Headless,  // OpenAL Soft's "null" backend (unless ALSOFT_DRIVERS already names one)
    Offline,   // a loopback device that mixes only when Render() is called: tests, capture
    None,      // no device: silent
};

// How the open device is mixed, which is what callers can rely on.
enum class AudioMixing {
    Off,         // no device
    RealTime,    // a backend thread mixes as the wall clock runs
    FrameClock,  // EndFrame mixes the frame's unscaled time into nothing
    OnDemand,    // only Render() mixes
};

struct AudioOptions {
    AudioOutput output = AudioOutput::Default;
    std::string device;             // Default and Headless: a device by name; empty for the default one
    int offlineSampleRate = 44100;  // Offline and the frame-clock fallback
    int oneShotVoices = 16;         // shared by every source's PlayOneShot
};

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(const AudioOptions& options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The most recently made system still alive, or null; AudioSource() binds to it.
    static AudioSystem* Current();
    // What Open would set in the environment for these options (the backend a
    // headless run uses), done now: a caller that makes the system on another thread
    // calls it first, as changing the environment races with threads reading it.
    static void SettleBackends(const AudioOptions& options);

    bool hasDevice() const { return device_ != nullptr; }
    AudioMixing mixing() const { return mixing_; }
    // As OpenAL names it: "No Output" for the null backend, "loopback" for ours;
    // empty without a device.
    const std::string& deviceName() const;
    int sampleRate() const;

    // The camera feeds this, in the game frame (x east, y up, z north).
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up);
    // The same from a camera rotation: identity looks north with y up.
    void SetListener(const glm::vec3& position, const glm::quat& rotation);
    const glm::vec3& listenerPosition() const { return listenerPosition_; }
    const glm::vec3& listenerForward() const { return listenerForward_; }
    const glm::vec3& listenerUp() const { return listenerUp_; }

    // The listener's gain: scales everything, on top of each source's volume.
    // Clamped to 0..1; a non-finite value is ignored.
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    // OnDemand only: mixes stereo.size() / 2 frames of everything playing into
    // `stereo` (16-bit, interleaved left, right) and returns the frames mixed;
    // 0 on any other device.
    size_t Render(std::span<int16_t> stereo);

    // One-shot voices playing or paused, out of oneShotVoices().
    int busyOneShots() const;
    int oneShotVoices() const;

    // Watches for a lost device and runs the frame-clock mixer.
    void EndFrame() override;

private:
    friend class AudioClip;
    friend class AudioSource;
    // The device to make OpenAL objects on, or null.
    const std::shared_ptr<AudioDevice>& device() const { return device_; }

    void Open(const AudioOptions& options);
    bool OpenFrameClockFallback(const AudioOptions& options, const std::string& why);
    void ApplyListener();

    std::shared_ptr<AudioDevice> device_;
    AudioMixing mixing_ = AudioMixing::Off;
    glm::vec3 listenerPosition_{0.0f};
    glm::vec3 listenerForward_{0.0f, 0.0f, 1.0f};
    glm::vec3 listenerUp_{0.0f, 1.0f, 0.0f};
    float masterVolume_ = 1.0f;
    bool lostLogged_ = false;
    double frameClockBacklog_ = 0.0;  // frames owed to the frame-clock mixer
    std::unique_ptr<int16_t[]> scratch_;  // where the frame-clock mixer writes
    size_t scratchFrames_ = 0;
};

} // namespace pf
