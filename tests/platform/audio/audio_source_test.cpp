/*
 * Checks where a sound player's requests go. Without an output module the player keeps the latest
 * requests and counts them all; with one installed it hands each request over and keeps no record.
 * A player on an inactive object drops the request and logs it, and a clone takes over settings
 * but starts with an empty record.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace Engine {
namespace {

TEST(AudioSource, HeadlessRecordsWhatWasAskedInOrder) {
    World world;
    auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    source.volume = 0.5f;
    auto coin = AudioClip::Create("coin", "sounds/coin.wav");

    source.PlayOneShot(coin);
    // Even after scaling by the source's own volume this is too loud, 0.5 * 4 = 2, so the request
    // is recorded at 1.
    source.PlayOneShot(coin, 4.0f);
    // A null clip is passed over without a record or a count: the four calls here leave three
    // requests and two plays.
    source.PlayOneShot(nullptr);
    source.Stop();

    const auto& requests = source.RecentRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].kind, AudioRequestKind::PlayOnce);
    EXPECT_EQ(requests[0].clip, coin);
    EXPECT_FLOAT_EQ(requests[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(requests[1].volume, 1.0f);  // clamped
    EXPECT_EQ(requests[2].kind, AudioRequestKind::Stop);
    EXPECT_EQ(source.PlayCount(), 2);
    EXPECT_EQ(source.StopCount(), 1);
}

TEST(AudioSource, HeadlessKeepsOnlyTheLatestRequestsButCountsThemAll) {
    World world;
    auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    auto beep = AudioClip::Create("beep");
    auto last = AudioClip::Create("last");
    for (int i = 0; i < 10000; ++i)
        source.PlayOneShot(beep);
    source.Stop();
    source.PlayOneShot(last);

    // The counters do not depend on what is kept: 10000 beeps and one last clip make 10001 plays.
    EXPECT_EQ(source.PlayCount(), 10001);
    EXPECT_EQ(source.StopCount(), 1);
    const auto& requests = source.RecentRequests();
    ASSERT_EQ(requests.size(), AudioSource::kKeptRequests);
    EXPECT_EQ(requests.back().clip, last);
    // The newest request stands at the back and older ones drop off the front, so the stop must be
    // second to last.
    EXPECT_EQ(requests[requests.size() - 2].kind, AudioRequestKind::Stop);
    EXPECT_EQ(requests.front().clip, beep);
}

TEST(AudioSource, SwitchedOffPlaysNothingAndSaysSo) {
    World world;
    SceneObject& speaker = world.CreateObject("Speaker");
    auto& source = speaker.AddComponent<AudioSource>();
    speaker.SetActive(false);
    // The capture has to exist before the call whose message it should hold.
    LogCapture log;
    source.PlayOneShot(AudioClip::Create("coin"));
    EXPECT_EQ(source.PlayCount(), 0);
    EXPECT_TRUE(
        log.Contains("The sound player on 'Speaker' is switched off; 'coin' is not played"));
}

TEST(AudioSource, CloneKeepsSettingsButNotTheRecord) {
    World world;
    SceneObject& speaker = world.CreateObject("Speaker");
    auto& source = speaker.AddComponent<AudioSource>();
    source.volume = 0.25f;
    // Gives the original a record, without which an empty one in the copy would prove nothing.
    source.PlayOneShot(AudioClip::Create("coin"));
    auto* copy = world.Instantiate(speaker).GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->volume, 0.25f);
    EXPECT_TRUE(copy->RecentRequests().empty());
}

// What the windowed runtime sees: requests are handed on, and a player that goes away says so.
class RecordingOutput : public AudioOutput {
  public:
    std::vector<std::string> seen;
    // The clip is read only for a play, so a stop request needs no clip.
    void Submit(const AudioSource& source, const AudioRequest& request) override {
        seen.push_back(source.Object().Name() + (request.kind == AudioRequestKind::Stop
                                                     ? " stop"
                                                     : " play " + request.clip->name));
    }
    // Reads the owner's name, so a player must report that it is going while its object still
    // exists.
    void SourceGone(const AudioSource& source) override {
        seen.push_back(source.Object().Name() + " gone");
    }
};

TEST(AudioSource, AnInstalledOutputGetsTheRequestsInstead) {
    World world;
    // The output is added before the first request; from then on the player's own record stays
    // empty.
    auto& output = world.AddModule<RecordingOutput>();
    SceneObject& speaker = world.CreateObject("Speaker");
    auto& source = speaker.AddComponent<AudioSource>();
    source.PlayOneShot(AudioClip::Create("horn"));
    source.Stop();
    EXPECT_TRUE(source.RecentRequests().empty());
    // Immediate destruction brings the last message without a frame having to run.
    world.DestroyImmediate(speaker);
    EXPECT_EQ(output.seen,
              (std::vector<std::string>{"Speaker play horn", "Speaker stop", "Speaker gone"}));
}

}  // namespace
}  // namespace Engine
