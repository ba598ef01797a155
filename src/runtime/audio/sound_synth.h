// The game's sounds, made in code: short effects rendered once into samples, and the engine hum,
// rendered as it plays so that its pitch follows the bus's speed. Mono floats in -1..1.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine::Runtime {

inline constexpr int kSampleRate = 44100;

// The sound clips a scene can name (AudioClip::Create("coin")) without a file behind them.
enum class SoundEffect {
    Coin,           // "coin": a bright two-note ding, a coin landing in the wallet
    Click,          // "click": a short tick, a button pressed
    Horn,           // "horn": a two-tone bus horn
    DoorChime,      // "door_chime": a ding-dong, the doors at a stop
    Beep,           // "beep": a short tone, a parking sensor
    Countdown,      // "countdown": a wooden tick, one step of a stop's countdown
    Boarding,       // "boarding": the doors' air and their thud, passengers on board
    Fanfare,        // "fanfare": a rising major arpeggio, a level finished
    TimeUp,         // "time_up": two falling notes, a level failed
    Crash,          // "crash": a thud and a rattle, the body hit something
    BrakeHiss,      // "brake_hiss": the air brake letting off, a bus come to a stop
    IndicatorTick,  // "indicator": the indicator relay's click, on and off with each flash
};

std::optional<SoundEffect> EffectNamed(std::string_view name);
std::vector<float> RenderEffect(SoundEffect effect);

// A 16-bit mono WAV file of the samples, which SDL reads and converts to the device's format.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate = kSampleRate);

// The engine: a low firing note with its harmonics and a little rumble. Pitch and loudness glide
// to their targets so that changes never click.
// The menus' music: a gentle loop of four chords with a bass and a bell melody, rendered once
// and played round; it fades in and out as the menus come and go.
class MenuMusic {
  public:
    explicit MenuMusic(int sampleRate = kSampleRate);
    void SetPlaying(bool playing) { playing_ = playing; }
    // Adds the music to out (frames mono samples) at the given volume.
    void Render(float* out, int frames, float volume);
    float Level() const { return level_; }
    size_t LoopFrames() const { return loop_.size(); }

  private:
    std::vector<float> loop_;
    size_t position_ = 0;
    float level_ = 0;
    bool playing_ = false;
    float fadeStep_;
};

class EngineHum {
  public:
    explicit EngineHum(int sampleRate = kSampleRate)
        : sampleRate_(static_cast<float>(sampleRate)) {}

    // speed in metres a second (its size counts), throttle 0..1; an engine that is off is silent.
    void SetTarget(bool running, float speed, float throttle);
    // Adds the hum to out (frames mono samples) at the given volume.
    void Render(float* out, int frames, float volume);
    float Frequency() const { return frequency_; }

  private:
    float targetFrequency_ = 0, targetLoudness_ = 0;
    float frequency_ = 38, loudness_ = 0;
    float sampleRate_;
    double phase_ = 0;
    uint32_t noise_ = 0x12345678u;
    float rumble_ = 0;
};

// The sounds of the street around a driven bus: the tyres' scrub and squeal on a hard turn, and a
// quiet town ambience (a distant traffic murmur that swells and settles slowly). Both glide to
// their targets.
class RoadSounds {
  public:
    explicit RoadSounds(int sampleRate = kSampleRate)
        : sampleRate_(static_cast<float>(sampleRate)) {}

    // cornering 0..1: how hard the tyres work sideways; town: whether the street is heard.
    void SetTarget(float cornering, bool town);
    // Adds them to out (frames mono samples) at the given volume.
    void Render(float* out, int frames, float volume);
    float TyreLevel() const { return tyres_; }
    float TownLevel() const { return town_; }

  private:
    float targetTyres_ = 0, targetTown_ = 0;
    float tyres_ = 0, town_ = 0;
    float sampleRate_;
    uint32_t noise_ = 0x2545F491u;
    // The squeal's resonator, the murmur's low pass and the slow swell's phase.
    float band_ = 0, bandVelocity_ = 0, murmur_ = 0;
    double swell_ = 0;
};

}  // namespace Engine::Runtime
