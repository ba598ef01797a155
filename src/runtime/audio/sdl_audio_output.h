// Sound out through SDL_mixer: the sound players' clips (made in code when their name is one of
// the effects of sound_synth.h, else read from their file under assets/), the engine hum that
// follows the player's bus, the tyres and the town's murmur around it, the menus' music at a volume
// of its own, and the runtime's own clicks and horn. Silent while the game is in the background;
// the sound volume setting scales everything but the music, which has its own.
#pragma once

#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"
#include "runtime/audio/sound_synth.h"

struct Mix_Chunk;

namespace Engine::Runtime {

class SdlAudioOutput : public AudioOutput {
  public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;

    // Opens the audio device; false (and a line in the log) when there is none, after which
    // every request is ignored.
    bool Open();
    // The menus' music is a loop made in code, which takes longer than the rest of the start:
    // it is made beside the frames that follow this call and joins the mix when done, fading in
    // as it would have anyway. Until then the music is silent.
    void StartMakingMusic();
    // Closes the device; the module stays in the world and ignores requests from then on.
    void Close();

    void Submit(const AudioSource& source, const AudioRequest& request) override;
    void SourceGone(const AudioSource& source) override;

    void SetVolume(float volume);
    void SetMusicVolume(float volume);
    // The menus' music fades in while true and out while false.
    void SetMusicPlaying(bool playing);
    void SetPaused(bool paused);
    // What the engine hum follows, every frame.
    void SetEngine(bool running, float speed, float throttle);
    // What the tyres and the town's murmur follow, every frame.
    void SetRoad(float cornering, bool town);
    void PlayEffect(SoundEffect effect, float volume = 1.0f);

  private:
    static void MixBackground(void* self, unsigned char* stream, int length);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    Mix_Chunk* EffectChunk(SoundEffect effect);
    void Play(Mix_Chunk* chunk, float volume, const AudioSource* source);
    void Warn(const std::string& line);

    bool open_ = false;
    int sampleRate_ = kSampleRate;
    uint16_t format_ = 0;
    int channels_ = 2;
    std::map<std::string, Mix_Chunk*> clips_;
    std::map<SoundEffect, Mix_Chunk*> effects_;
    // Which source each mixer channel last played for, so that Stop ends only its own.
    std::vector<const AudioSource*> channelSources_;
    std::set<std::string> warned_;

    std::atomic<float> volume_{1};
    std::atomic<float> musicVolume_{1};
    std::atomic<bool> musicPlaying_{false};
    std::atomic<bool> paused_{false};
    std::atomic<bool> engineRunning_{false};
    std::atomic<float> engineSpeed_{0};
    std::atomic<float> engineThrottle_{0};
    std::atomic<float> cornering_{0};
    std::atomic<bool> town_{false};
    // Touched only on the audio thread once the device is open.
    std::unique_ptr<EngineHum> hum_;
    std::unique_ptr<MenuMusic> music_;
    // The music once made, until the audio thread takes it.
    std::atomic<MenuMusic*> musicMade_{nullptr};
    std::future<void> musicMaking_;
    std::unique_ptr<RoadSounds> road_;
    std::vector<float> mixBuffer_;
};

}  // namespace Engine::Runtime
