/*
 * Joins two sound paths on one device. Clips and effects become cached mixer chunks started on a
 * free channel, with a table tying channels to sources; hum, road sounds and music are rendered
 * into a mono buffer by a callback on the audio thread. The setters hand their values to that
 * callback through atomics, which it reads anew for each buffer. Open must succeed before
 * StartMakingMusic has any effect, and Close takes the callback away before it frees chunks or
 * music.
 */
#include "runtime/audio/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"

namespace Engine::Runtime {
namespace {

// At most this many clips and effects sound at once; channelSources_ has one entry for each,
// indexed by channel number.
constexpr int kChannels = 24;

Mix_Chunk* ChunkFromSamples(const std::vector<float>& samples) {
    const std::vector<uint8_t> wav = EncodeWav(samples);
    // The chunk holds its own converted samples, so the local buffer may go when this returns; the
    // final 1 has the loader free the RWops.
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
    // Otherwise the audio thread could still call back with a pointer to the destroyed object.
    Close();
}

bool SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No sound: ") + Mix_GetError());
        return false;
    }
    int frequency = 0, channels = 0;
    // The device may have settled on other values than those asked for, so the synths and the byte
    // layout in MixBackground follow what it reports.
    Mix_QuerySpec(&frequency, &format_, &channels);
    sampleRate_ = frequency;
    channels_ = channels;
    Mix_AllocateChannels(kChannels);
    channelSources_.assign(kChannels, nullptr);
    hum_ = std::make_unique<EngineHum>(sampleRate_);
    road_ = std::make_unique<RoadSounds>(sampleRate_);
    open_ = true;
    // Comes last because the audio thread may call MixBackground at once, and that uses hum_,
    // road_ and the format without checking them.
    Mix_HookMusic(&SdlAudioOutput::MixBackground, this);
    return true;
}

void SdlAudioOutput::StartMakingMusic() {
    // The future stays valid after its work ends, so a second call does not make the music again.
    if (!open_ || musicMaking_.valid())
        return;
    musicMaking_ = std::async(std::launch::async, [this, rate = sampleRate_] {
        // The release store pairs with the acquire in MixBackground, so the audio thread sees a
        // fully built object.
        musicMade_.store(new MenuMusic(rate), std::memory_order_release);
    });
}

void SdlAudioOutput::Close() {
    if (!open_)
        return;
    open_ = false;
    // The order matters. With the callback gone nothing can take the music any more; the worker is
    // then waited for, since it writes musicMade_; only after that can music that was made but not
    // taken be deleted. Channels are halted before their chunks are freed.
    Mix_HookMusic(nullptr, nullptr);
    if (musicMaking_.valid())
        musicMaking_.wait();
    delete musicMade_.exchange(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : clips_)
        Mix_FreeChunk(chunk);
    for (auto& [effect, chunk] : effects_)
        Mix_FreeChunk(chunk);
    clips_.clear();
    effects_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Warn(const std::string& line) {
    if (warned_.insert(line).second)
        Log::Warning(line);
}

Mix_Chunk* SdlAudioOutput::EffectChunk(SoundEffect effect) {
    auto it = effects_.find(effect);
    if (it != effects_.end())
        return it->second;
    Mix_Chunk* chunk = ChunkFromSamples(RenderEffect(effect));
    effects_[effect] = chunk;
    return chunk;
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const AudioClip& clip) {
    // A known effect name wins even when the clip also has a path.
    if (auto effect = EffectNamed(clip.name))
        return EffectChunk(*effect);
    if (clip.path.empty()) {
        Warn("The sound '" + clip.name +
             "' has no file and is not one of the sounds made in "
             "code (coin, click, horn, door_chime, beep, countdown, boarding, fanfare, "
             "time_up, crash, brake_hiss)");
        return nullptr;
    }
    auto it = clips_.find(clip.path);
    if (it != clips_.end())
        return it->second;
    const std::string path = (std::filesystem::path("assets") / clip.path).string();
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
        Warn("Cannot read the sound " + path + ": " + Mix_GetError());
    // A failed load is stored as null too, so an unreadable file is tried only once.
    clips_[clip.path] = chunk;
    return chunk;
}

void SdlAudioOutput::Play(Mix_Chunk* chunk, float volume, const AudioSource* source) {
    if (!chunk || paused_)
        return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0)
        return;  // every channel busy: this one is dropped
    // The level is fixed as the clip starts: volume 0.5 at a setting of 0.5 gives 0.5 * 0.5 * 128
    // = 32.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) *
                                                     volume_.load() * MIX_MAX_VOLUME)));
    // Replaces the channel's former source. Effects store null here, so no source's Stop can end
    // them.
    channelSources_[static_cast<size_t>(channel)] = source;
}

void SdlAudioOutput::Submit(const AudioSource& source, const AudioRequest& request) {
    if (!open_)
        return;
    if (request.kind == AudioRequestKind::Stop) {
        SourceGone(source);
        return;
    }
    if (request.clip)
        Play(ChunkFor(*request.clip), request.volume, &source);
}

void SdlAudioOutput::SourceGone(const AudioSource& source) {
    if (!open_)
        return;
    // Goes through all channels, as one source may be playing on several.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channelSources_[static_cast<size_t>(channel)] != &source)
            continue;
        Mix_HaltChannel(channel);
        channelSources_[static_cast<size_t>(channel)] = nullptr;
    }
}

void SdlAudioOutput::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void SdlAudioOutput::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void SdlAudioOutput::SetMusicPlaying(bool playing) {
    musicPlaying_ = playing;
}

void SdlAudioOutput::SetPaused(bool paused) {
    if (paused == paused_.load())
        return;
    // Stored even with no device open. Mix_Pause does not hold back the music hook, so
    // MixBackground reads this flag and renders at volume 0.
    paused_ = paused;
    if (!open_)
        return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void SdlAudioOutput::SetEngine(bool running, float speed, float throttle) {
    engineRunning_ = running;
    engineSpeed_ = speed;
    engineThrottle_ = throttle;
}

void SdlAudioOutput::SetRoad(float cornering, bool town) {
    cornering_ = cornering;
    town_ = town;
}

void SdlAudioOutput::PlayEffect(SoundEffect effect, float volume) {
    if (open_)
        Play(EffectChunk(effect), volume, nullptr);
}

void SdlAudioOutput::MixBackground(void* self, unsigned char* stream, int length) {
    auto& out = *static_cast<SdlAudioOutput*>(self);
    const int bytesPerSample = SDL_AUDIO_BITSIZE(out.format_) / 8;
    // For example, 4096 bytes of 16-bit stereo are 4096 / (2 * 2) = 1024 frames.
    const int frames = length / (bytesPerSample * out.channels_);
    out.mixBuffer_.assign(static_cast<size_t>(frames), 0.0f);
    out.hum_->SetTarget(out.engineRunning_.load(), out.engineSpeed_.load(),
                        out.engineThrottle_.load());
    const bool paused = out.paused_.load();
    out.hum_->Render(out.mixBuffer_.data(), frames, paused ? 0.0f : out.volume_.load());
    out.road_->SetTarget(out.cornering_.load(), out.town_.load());
    out.road_->Render(out.mixBuffer_.data(), frames, paused ? 0.0f : out.volume_.load());
    if (!out.music_)
        out.music_.reset(out.musicMade_.exchange(nullptr, std::memory_order_acquire));
    // Null until the worker has handed the music over; from then on music_ owns it.
    if (out.music_) {
        out.music_->SetPlaying(out.musicPlaying_.load());
        out.music_->Render(out.mixBuffer_.data(), frames, paused ? 0.0f : out.musicVolume_.load());
    }
    // The music hook writes the whole buffer: hum and music on every channel of each frame.
    for (int f = 0; f < frames; ++f) {
        // Keeps the integer conversions below in range: 0.5 becomes 16384 in 16 bits, and 64 + 128
        // = 192 in 8 bits, where 128 is silence.
        const float v = std::clamp(out.mixBuffer_[static_cast<size_t>(f)], -1.0f, 1.0f);
        for (int c = 0; c < out.channels_; ++c) {
            unsigned char* at = stream + (f * out.channels_ + c) * bytesPerSample;
            if (SDL_AUDIO_ISFLOAT(out.format_)) {
                std::memcpy(at, &v, sizeof v);
            } else if (bytesPerSample == 2) {
                const auto s = static_cast<Sint16>(std::lround(v * 32767.0f));
                // Copying bytes avoids writing through a cast pointer into the raw stream.
                std::memcpy(at, &s, sizeof s);
            } else {
                *at = static_cast<unsigned char>(std::lround(v * 127.0f) + 128);
            }
        }
    }
}

}  // namespace Engine::Runtime
