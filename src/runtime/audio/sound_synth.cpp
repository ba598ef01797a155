/*
 * Synthesises sound as mono float samples. One-shot effects are picked by name or enum value,
 * built into a buffer by adding decaying sines and seeded noise, then scaled to a chosen peak;
 * EncodeWav can pack such a buffer into a WAV image. The menu music is rendered once in its
 * constructor and looped from memory, while the engine and road sounds are computed sample by
 * sample. Those three keep their state between Render calls and add to the caller's buffer, so the
 * buffer needs valid contents first. Their setters only change targets or a flag, and Render
 * glides towards them.
 */
#include "runtime/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine::Runtime {
namespace {

constexpr double kTau = 6.283185307179586;

// The length is truncated to whole samples: 0.7 seconds gives about 30870 zeros. The buffer fixes
// how long an effect lasts, since the mixing helpers never grow it.
std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

// A struck bell-like note from start: a sine with two overtones and an exponential decay.
void AddBell(std::vector<float>& s, float start, float frequency, float decay, float level) {
    // The note rings to the end of the buffer, with no length of its own, and is added to what is
    // already there, so bells can overlap. A start beyond the end adds nothing.
    const size_t first = static_cast<size_t>(start * kSampleRate);
    for (size_t i = first; i < s.size(); ++i) {
        const double t = static_cast<double>(i - first) / kSampleRate;
        // A 4 ms ramp, about 176 samples, lifts the note from zero; at full level straight away it
        // would begin with a click.
        const double attack = std::min(1.0, t / 0.004);
        const double env = attack * std::exp(-t / decay);
        const double w = kTau * frequency * t;
        // The first overtone sits slightly off the octave, as in struck metal: a 988 Hz note gets
        // one near 1986 Hz instead of 1976.
        s[i] += static_cast<float>(
            level * env * (std::sin(w) + 0.35 * std::sin(2.01 * w) + 0.12 * std::sin(3.0 * w)));
    }
}

// Scales the buffer so that its largest magnitude equals peak. The levels used while mixing
// therefore matter only relative to one another; a sum that passes 1 on the way is brought back
// here.
void Normalise(std::vector<float>& s, float peak) {
    float largest = 0;
    for (float v : s)
        largest = std::max(largest, std::fabs(v));
    // An empty or silent buffer is left as it is, which also avoids dividing by zero below.
    if (largest <= 0)
        return;
    for (float& v : s)
        v *= peak / largest;
}

// The indicator's relay: a dry, woody click, low enough not to be taken for a button.
std::vector<float> IndicatorTick() {
    auto s = Silence(0.05f);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // With an 8 ms decay the 50 ms buffer covers just over six time constants, so the tick has
        // fallen to about 0.2% when it is cut off.
        s[i] = static_cast<float>(std::exp(-t / 0.008) *
                                  (std::sin(kTau * 620 * t) + 0.5 * std::sin(kTau * 1240 * t)));
    }
    Normalise(s, 0.35f);
    return s;
}

std::vector<float> Coin() {
    auto s = Silence(0.45f);
    AddBell(s, 0.0f, 988, 0.05f, 0.8f);
    // Starts 70 ms in, while the first note still sounds at about a quarter of its level, so the
    // two run together as one ding.
    AddBell(s, 0.07f, 1319, 0.14f, 1.0f);
    Normalise(s, 0.6f);
    return s;
}

std::vector<float> Click() {
    auto s = Silence(0.04f);
    uint32_t noise = 0x9e3779b9u;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Unsigned arithmetic wraps modulo 2^32, which this generator relies on. The seed is a
        // local constant, so each render gives the same click.
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits are used because the low bits of such a generator repeat quickly. They
        // span 0 to 16777215, which maps to -1 up to just under 1.
        const double n = (static_cast<double>(noise >> 8) / 8388608.0 - 1.0);
        s[i] =
            static_cast<float>(std::exp(-t / 0.006) * (0.6 * std::sin(kTau * 1800 * t) + 0.4 * n));
    }
    Normalise(s, 0.45f);
    return s;
}

std::vector<float> Horn() {
    auto s = Silence(0.7f);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The smallest of three lines makes a trapezoid: up over 20 ms, flat at 1, then down from
        // 0.64 s to reach zero at 0.7 s. The 0.7 must match the buffer length, or the horn ends
        // abruptly or falls silent early.
        const double env = std::min({1.0, t / 0.02, (0.7 - t) / 0.06});
        double v = 0;
        // Two reeds a minor third apart, rich in odd harmonics, with a slight flutter.
        for (double f : {349.0, 415.0}) {
            // The flutter shifts the phase by at most 0.02 radians, six times a second. The
            // harmonics multiply w, so they waver along with the fundamental.
            const double w = kTau * f * t + 0.02 * std::sin(kTau * 6 * t);
            v += std::sin(w) + 0.4 * std::sin(3 * w) + 0.2 * std::sin(5 * w);
        }
        s[i] = static_cast<float>(std::max(0.0, env) * v);
    }
    Normalise(s, 0.55f);
    return s;
}

std::vector<float> DoorChime() {
    auto s = Silence(1.4f);
    AddBell(s, 0.0f, 659, 0.45f, 1.0f);
    // The lower note enters while the first is still at about 39% of its level, so the pair
    // overlaps without a gap.
    AddBell(s, 0.42f, 523, 0.6f, 1.0f);
    Normalise(s, 0.55f);
    return s;
}

std::vector<float> Beep() {
    auto s = Silence(0.09f);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Same trapezoid as the horn's, with a 5 ms rise and a 10 ms fall. The 0.09 repeats the
        // buffer length, so change both together.
        const double env = std::min({1.0, t / 0.005, (0.09 - t) / 0.01});
        s[i] = static_cast<float>(std::max(0.0, env) * std::sin(kTau * 1046 * t));
    }
    Normalise(s, 0.4f);
    return s;
}

// White noise from a fixed seed, so every run sounds alike.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double Next() {
        // The same recurrence and scaling as in Click, but with the state held in the object, so
        // successive calls continue one sequence.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

  private:
    uint32_t state_;
};

std::vector<float> Countdown() {
    auto s = Silence(0.16f);
    AddBell(s, 0.0f, 1568, 0.03f, 1.0f);
    // An octave below the first bell and struck with it. Its slower decay leaves the lower note as
    // the tail.
    AddBell(s, 0.0f, 784, 0.05f, 0.6f);
    Normalise(s, 0.5f);
    return s;
}

// The doors' air: noise through a gentle low-pass, swelling and dying away; then the doors
// meet with a low knock.
std::vector<float> Boarding() {
    auto s = Silence(0.9f);
    Noise noise(0x2545f491u);
    double smooth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // A one-pole low-pass: each sample moves a quarter of the way to the new noise value,
        // which dulls the highest frequencies.
        smooth += (noise.Next() - smooth) * 0.25;
        // Half a sine cycle over 0.55 s: zero at the start, full at 0.275 s, zero again at 0.55 s.
        // Past that the sine would turn negative and swell again, hence the cut to zero.
        const double air = t < 0.55 ? std::sin(kTau / (2 * 0.55) * t) : 0.0;
        s[i] = static_cast<float>(0.5 * air * smooth);
    }
    // The knock is added from the moment the air has faded out. Its sine starts from about zero,
    // so the join makes no step.
    for (size_t i = static_cast<size_t>(0.55 * kSampleRate); i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate - 0.55;
        s[i] += static_cast<float>(std::exp(-t / 0.05) * std::sin(kTau * 110 * t));
    }
    Normalise(s, 0.5f);
    return s;
}

std::vector<float> Fanfare() {
    auto s = Silence(1.6f);
    const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
    // Notes start at 0, 0.13, 0.26 and 0.39 s. The first three decay quickly to keep the run
    // distinct, and the last rings for longer.
    for (int i = 0; i < 4; ++i)
        AddBell(s, 0.13f * static_cast<float>(i), notes[i], i == 3 ? 0.5f : 0.18f, 1.0f);
    // The last note held by its fifth below, so it lands as a chord.
    AddBell(s, 0.39f, 784.0f, 0.45f, 0.5f);
    Normalise(s, 0.55f);
    return s;
}

std::vector<float> TimeUp() {
    auto s = Silence(1.1f);
    AddBell(s, 0.0f, 392.0f, 0.25f, 1.0f);
    AddBell(s, 0.3f, 311.1f, 0.45f, 1.0f);
    Normalise(s, 0.5f);
    return s;
}

// A low thump for the knock and a burst of noise for the rattle of the panels.
std::vector<float> Crash() {
    auto s = Silence(0.7f);
    Noise noise(0x68e31da4u);
    double smooth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // A larger step than the 0.25 in Boarding, so more of the high noise survives and the
        // rattle is brighter.
        smooth += (noise.Next() - smooth) * 0.5;
        // The pitch falls as the thump rings. The phase is 70t - 30t², whose rate of change is 70
        // - 60t, so it drops from 70 Hz at the hit to 28 Hz at 0.7 s.
        const double thump = std::exp(-t / 0.08) * std::sin(kTau * (70 - 30 * t) * t);
        const double rattle = std::exp(-t / 0.12) * smooth;
        // The 2 ms ramp covers both parts, because the noise need not start at zero as the sine
        // does.
        s[i] = static_cast<float>(std::min(1.0, t / 0.002) * (thump + 0.7 * rattle));
    }
    Normalise(s, 0.7f);
    return s;
}

// Air let off: bright noise, loud at once and tailing away.
std::vector<float> BrakeHiss() {
    auto s = Silence(0.8f);
    Noise noise(0x1b873593u);
    double previous = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double n = noise.Next();
        // The difference of two samples keeps the hiss and drops the rumble.
        const double bright = n - previous;
        previous = n;
        const double env = std::min(1.0, t / 0.01) * std::exp(-t / 0.22);
        s[i] = static_cast<float>(env * bright);
    }
    Normalise(s, 0.35f);
    return s;
}

// Writes the low byte first, as WAV requires, whatever the byte order of the machine.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Low half first, so 0x01020304 is stored as 04 03 02 01.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

// Matches whole names, case included; an unknown or empty name gives nullopt. A new effect needs
// an entry here and a case in RenderEffect.
std::optional<SoundEffect> EffectNamed(std::string_view name) {
    if (name == "coin")
        return SoundEffect::Coin;
    if (name == "click")
        return SoundEffect::Click;
    if (name == "horn")
        return SoundEffect::Horn;
    if (name == "door_chime")
        return SoundEffect::DoorChime;
    if (name == "beep")
        return SoundEffect::Beep;
    if (name == "countdown")
        return SoundEffect::Countdown;
    if (name == "boarding")
        return SoundEffect::Boarding;
    if (name == "fanfare")
        return SoundEffect::Fanfare;
    if (name == "time_up")
        return SoundEffect::TimeUp;
    if (name == "crash")
        return SoundEffect::Crash;
    if (name == "brake_hiss")
        return SoundEffect::BrakeHiss;
    if (name == "indicator")
        return SoundEffect::IndicatorTick;
    return std::nullopt;
}

std::vector<float> RenderEffect(SoundEffect effect) {
    // There is no default case, so a compiler that checks enum switches can point out an
    // enumerator without a renderer. Each call synthesises the samples afresh.
    switch (effect) {
        case SoundEffect::Coin:
            return Coin();
        case SoundEffect::Click:
            return Click();
        case SoundEffect::Horn:
            return Horn();
        case SoundEffect::DoorChime:
            return DoorChime();
        case SoundEffect::Beep:
            return Beep();
        case SoundEffect::Countdown:
            return Countdown();
        case SoundEffect::Boarding:
            return Boarding();
        case SoundEffect::Fanfare:
            return Fanfare();
        case SoundEffect::TimeUp:
            return TimeUp();
        case SoundEffect::Crash:
            return Crash();
        case SoundEffect::BrakeHiss:
            return BrakeHiss();
        case SoundEffect::IndicatorTick:
            return IndicatorTick();
    }
    // Reached only by a value outside the enumerators, which yields no samples.
    return {};
}

// Builds the 44-byte header, then the samples. Nothing is resampled: sampleRate is only written
// into the header, so it must be the rate the samples were made at or they play at the wrong
// pitch.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + bytes);
    for (char c : std::string_view("RIFF"))
        out.push_back(static_cast<uint8_t>(c));
    // This size leaves out the eight bytes of the tag and the size field themselves: 44 + bytes -
    // 8.
    Put32(out, 36 + bytes);
    for (char c : std::string_view("WAVEfmt "))
        out.push_back(static_cast<uint8_t>(c));
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second, then on the next line bytes per frame: one channel of two bytes.
    Put32(out, static_cast<uint32_t>(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    for (char c : std::string_view("data"))
        out.push_back(static_cast<uint8_t>(c));
    Put32(out, bytes);
    for (float v : samples) {
        // Clamping comes before the conversion because 1.2, for example, would become 39320, which
        // does not fit in 16 bits. Full scale maps to 32767 and -32767.
        const auto s = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        Put16(out, static_cast<uint16_t>(s));
    }
    return out;
}

namespace {

// A soft plucked note: a sine and its octave with a quick attack and a long decay.
void AddPluck(std::vector<float>& s, double start, double frequency, double length, double level,
              int sampleRate) {
    const size_t first = static_cast<size_t>(start * sampleRate);
    const size_t count = static_cast<size_t>(length * sampleRate);
    // Unlike AddBell, the note stops after its own length, and it is also cut at the end of the
    // buffer.
    for (size_t k = 0; k < count && first + k < s.size(); ++k) {
        const double t = static_cast<double>(k) / sampleRate;
        // Three factors: a 10 ms attack, a decay in proportion to the length, and a straight fade
        // over the last 50 ms. The decay alone leaves about 6% at the end, so the fade is what
        // stops a click there and at the loop's seam.
        const double env = std::min(1.0, t / 0.01) * std::exp(-t / (0.35 * length)) *
                           std::min(1.0, (length - t) / 0.05);
        const double w = kTau * frequency * t;
        s[first + k] += static_cast<float>(level * env * (std::sin(w) + 0.25 * std::sin(2 * w)));
    }
}

// Equal temperament: twelve semitones double the frequency. -21 gives about 130.8 Hz, and 3 gives
// about 523.3 Hz.
double NoteFrequency(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

}  // namespace

MenuMusic::MenuMusic(int sampleRate) {
    // Eight bars of four beats at 96 beats a minute: C, A minor, F, G, twice, the melody
    // answering itself the second time.
    constexpr double kBeat = 60.0 / 96.0;
    constexpr int kBars = 8;
    // 32 beats of 0.625 s make 20 s, or 882000 samples at 44100. The last notes end exactly there,
    // so the loop can wrap without cutting one off.
    loop_.assign(static_cast<size_t>(kBars * 4 * kBeat * sampleRate), 0.0f);
    // Roots from A4 (C3 = -21) and the chord's third and fifth above.
    const int roots[4] = {-21, -24, -28, -26};
    // Semitones from root to third: 4 is major, 3 is minor, so only the second chord is minor.
    const int thirds[4] = {4, 3, 4, 4};
    // Semitones above C5, two notes to a bar; one row serves each pass through the four chords.
    const int melody[2][8] = {{7, 4, 0, 4, 9, 7, 4, 2}, {7, 9, 12, 9, 5, 4, 2, -1}};
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = bar % 4;
        const double at = bar * 4 * kBeat;
        const int root = roots[chord];
        // The bass lies an octave below the root and lasts the whole bar; the chord is plucked
        // again on each beat, an octave above the root.
        AddPluck(loop_, at, NoteFrequency(root - 12), 4 * kBeat, 0.5, sampleRate);
        for (int beat = 0; beat < 4; ++beat) {
            const double when = at + beat * kBeat;
            AddPluck(loop_, when, NoteFrequency(root + 12), kBeat, 0.12, sampleRate);
            AddPluck(loop_, when, NoteFrequency(root + 12 + thirds[chord]), kBeat, 0.12,
                     sampleRate);
            AddPluck(loop_, when, NoteFrequency(root + 19), kBeat, 0.12, sampleRate);
        }
        const int* line = melody[bar / 4];
        for (int half = 0; half < 2; ++half) {
            // Bar 5, for example, reads entries 2 and 3 of the second row: 12 and then 9.
            const int note = line[(bar % 4) * 2 + half];
            AddPluck(loop_, at + half * 2 * kBeat, NoteFrequency(3 + note), 2 * kBeat, 0.3,
                     sampleRate);
        }
    }
    Normalise(loop_, 0.3f);
    // About a second and a half to fade in or out.
    fadeStep_ = 1.0f / (1.5f * static_cast<float>(sampleRate));
}

void MenuMusic::Render(float* out, int frames, float volume) {
    // Without samples the index and the modulo by the loop's size below would be invalid.
    if (loop_.empty())
        return;
    for (int i = 0; i < frames; ++i) {
        // The fade advances by one step per sample, so it takes the same time whatever the block
        // size, and a change of mind halfway turns round from the current level.
        level_ = playing_ ? std::min(1.0f, level_ + fadeStep_) : std::max(0.0f, level_ - fadeStep_);
        // Once silent, the position stands still, so the music later resumes where it faded out.
        if (level_ <= 0.0f)
            continue;
        out[i] += volume * level_ * loop_[position_];
        position_ = (position_ + 1) % loop_.size();
    }
}

void EngineHum::SetTarget(bool running, float speed, float throttle) {
    // Firing note from idle to a busy diesel, with the throttle adding a little.
    const float pace = std::min(std::fabs(speed), 25.0f);
    // The size of the speed counts, up to 25. At speed 10 and throttle 0.5 the target is 36 + 26 +
    // 3 = 65 Hz. When the engine is off the pitch stays where it is, so it fades out without
    // sliding.
    targetFrequency_ = running ? 36.0f + 2.6f * pace + 6.0f * throttle : frequency_;
    // With throttle within 0..1 this runs from 0.35 at idle to 1.0 at full throttle and top pace.
    targetLoudness_ = running ? 0.35f + 0.4f * throttle + 0.01f * pace : 0.0f;
}

void RoadSounds::SetTarget(float cornering, bool town) {
    // Quiet below a third of the grip: a normal turn is not a squeal.
    targetTyres_ = std::clamp((cornering - 0.35f) / 0.65f, 0.0f, 1.0f);
    targetTown_ = town ? 1.0f : 0.0f;
}

void RoadSounds::Render(float* out, int frames, float volume) {
    // The share of the remaining distance covered per sample, chosen so that about 63% is covered
    // in 0.08 s at any sample rate. The town level takes 1.5 s for the same.
    const float tyreStep = 1.0f - std::exp(-1.0f / (0.08f * sampleRate_));
    const float townStep = 1.0f - std::exp(-1.0f / (1.5f * sampleRate_));
    // A resonator near 900 Hz turns the noise into a squeal.
    const float omega = static_cast<float>(kTau) * 900.0f / sampleRate_;
    for (int i = 0; i < frames; ++i) {
        tyres_ += (targetTyres_ - tyres_) * tyreStep;
        town_ += (targetTown_ - town_) * townStep;
        noise_ = noise_ * 1664525u + 1013904223u;
        const float n = static_cast<float>(noise_ >> 8) / 8388608.0f - 1.0f;
        // A damped spring pushed by the noise. The velocity is updated first and the new value
        // moves the band on the next line; this order keeps the oscillation from growing by
        // itself.
        bandVelocity_ += omega * (n - band_) - 0.06f * bandVelocity_;
        band_ += omega * bandVelocity_;
        // A very slow low-pass, near 28 Hz at 44100 samples a second, leaves just a faint rumble
        // of the noise.
        murmur_ += (n - murmur_) * 0.004f;
        // One swell takes nine seconds. The phase is kept within 0..1 so that it stays precise
        // over long play.
        swell_ += 1.0 / (9.0 * sampleRate_);
        if (swell_ >= 1)
            swell_ -= 1;
        // Varies between 0.5 and 1, so the murmur never drops out while the town is heard.
        const float swell = 0.75f + 0.25f * static_cast<float>(std::sin(kTau * swell_));
        out[i] += volume * (tyres_ * 0.05f * band_ + town_ * swell * 0.9f * murmur_);
    }
}

void EngineHum::Render(float* out, int frames, float volume) {
    // Glide times of about 0.25 s for the pitch and 0.1 s for the loudness.
    const float pitchStep = 1.0f - std::exp(-1.0f / (0.25f * sampleRate_));
    const float levelStep = 1.0f - std::exp(-1.0f / (0.1f * sampleRate_));
    for (int i = 0; i < frames; ++i) {
        frequency_ += (targetFrequency_ - frequency_) * pitchStep;
        loudness_ += (targetLoudness_ - loudness_) * levelStep;
        // The phase is accumulated in cycles and not computed from time, so a gliding frequency
        // bends the tone without jumps. One subtraction is enough to wrap it while the frequency
        // stays below the sample rate.
        phase_ += static_cast<double>(frequency_ / sampleRate_);
        if (phase_ >= 1)
            phase_ -= 1;
        const double w = kTau * phase_;
        noise_ = noise_ * 1664525u + 1013904223u;
        const float n = static_cast<float>(noise_ >> 8) / 8388608.0f - 1.0f;
        // Low-passed near 140 Hz at 44100 samples a second, so the noise sits beneath the tone as
        // rumble.
        rumble_ += (n - rumble_) * 0.02f;
        const float tone = static_cast<float>(0.55 * std::sin(w) + 0.3 * std::sin(2 * w) +
                                              0.18 * std::sin(3 * w) + 0.1 * std::sin(5 * w));
        out[i] += volume * loudness_ * 0.3f * (tone + 1.5f * rumble_);
    }
}

}  // namespace Engine::Runtime
