/*
 * Tests how sound recipes become samples, from three sides: recipes built in code and handed
 * straight to Synthesize, clip documents loaded from JSON text, and the clips shipped in the
 * source tree. Synthesize renders what it is given, while loading a document or calling SetRecipe
 * first checks ranges and refuses with an exception. Types have to be registered before a document
 * loads, and more than one test registers them, so that call must be repeatable. The shipped clips
 * sit in a static database that is loaded once for the suite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/assets/asset_database.hpp"
#include "platform/audio/synthesized_audio_clip.hpp"
#include "platform/core/log.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/register_types.hpp"

using namespace Platform;

namespace {

// Mixes a scattered noise voice, which gives the seed something to change, with a swept tone that
// has tremolo. The tone's notes run from 0 to 0.2 s and from 0.25 to 0.45 s, inside the 0.5 s
// clip.
SynthRecipe Crackle(std::uint32_t seed) {
    SynthVoice noise;
    noise.wave = SynthWave::Noise;
    noise.filter = SynthFilter::BandPass;
    noise.cutoff = 3000.0f;
    noise.cutoffEnd = 800.0f;
    noise.scatter = 20;
    noise.scatterLength = 0.02f;
    SynthVoice tone;
    tone.frequency = 300.0f;
    tone.frequencyEnd = 600.0f;
    tone.tremoloRate = 5.0f;
    tone.tremoloDepth = 0.5f;
    tone.notes = {{0.0f, 0.2f, 0.0f, 1.0f}, {0.25f, 0.2f, 7.0f, 0.5f}};
    SynthRecipe recipe;
    recipe.length = 0.5f;
    recipe.sampleRate = 8000;
    recipe.seed = seed;
    recipe.voices = {noise, tone};
    return recipe;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

class ShippedSounds : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the folder is read a single time. Registration
    // comes first because the loader needs to know the types named in the documents.
    static void SetUpTestSuite() {
        RegisterPlatformTypes();
        assets = new AssetDatabase();
        assets->LoadFolder(std::string(KESTREL_SOURCE_DIR) + "/assets/audio");
    }
    static void TearDownTestSuite() {
        delete assets;
        assets = nullptr;
    }
    static AssetDatabase* assets;
};
AssetDatabase* ShippedSounds::assets = nullptr;

}  // namespace

TEST(SoundSynth, SameRecipeAndSeedGiveTheSameSamplesAnotherSeedOthers) {
    std::vector<float> first = Synthesize(Crackle(7));
    EXPECT_EQ(first.size(), 4000u);
    // Compared exactly, with no tolerance: the samples may depend on the recipe and its seed, and
    // on nothing left over from an earlier call.
    EXPECT_EQ(first, Synthesize(Crackle(7)));
    EXPECT_NE(first, Synthesize(Crackle(8)));
    EXPECT_NEAR(Peak(first), 0.9f, 1e-6f);  // scaled to the recipe's peak
}

TEST(SoundSynth, WrappedTailsLandAtTheStartAndSilenceStaysSilent) {
    SynthVoice ping;
    ping.attack = 0.0f;
    ping.decay = 0.0f;
    ping.release = 0.2f;
    // The note runs from 0.9 to 0.95 s and its 0.2 s release carries on to 1.15 s, so 0.15 s lies
    // past the end of the 1 s clip. At 1000 samples a second that tail is 150 samples, more than
    // the 100 looked at below.
    ping.notes = {{0.9f, 0.05f, 0.0f, 1.0f}};
    SynthRecipe recipe;
    recipe.length = 1.0f;
    // Lower than the 8000 a loaded clip must have: Synthesize itself doesn't apply that limit. At
    // this rate sample numbers equal milliseconds.
    recipe.sampleRate = 1000;
    recipe.voices = {ping};
    std::vector<float> cut = Synthesize(recipe);
    EXPECT_EQ(Peak(std::vector<float>(cut.begin(), cut.begin() + 100)), 0.0f);
    recipe.wrap = true;
    std::vector<float> wrapped = Synthesize(recipe);
    EXPECT_GT(Peak(std::vector<float>(wrapped.begin(), wrapped.begin() + 100)), 0.1f);

    recipe.voices[0].gain = 0.0f;
    std::vector<float> silent = Synthesize(recipe);
    EXPECT_EQ(Peak(silent), 0.0f);  // nothing to scale up
}

TEST(SoundSynth, AuthoredMistakesStopTheLoadNamingFileAndField) {
    RegisterPlatformTypes();
    const std::pair<std::string, std::string> cases[] = {
        {R"({"wave": "nosie"})", "field '_voices[0].wave': \"nosie\" is not one of"},
        {R"({"attack": -1})", "field '_voices[0].attack': must be 0 or more"},
        {R"({"notes": [{"time": 0, "velocity": 3}]})",
         "field '_voices[0].notes[0].velocity': must be 0 to 1"},
        {R"({"loudness": 1})", "field '_voices[0].loudness': no such field"},
    };
    for (const auto& [voice, message] : cases) {
        AssetDatabase assets;
        std::string text =
            R"({"_type": "SynthesizedAudioClip", "_id": {"_guid": "c1"}, "_name": "x", "_voices": [)" +
            voice + "]}";
        try {
            assets.LoadDocuments({{"bad.asset.json", text}});
            ADD_FAILURE() << "loaded " << voice;
        } catch (const AssetLoadError& error) {
            // Searches instead of comparing whole messages, since a message may go on after the
            // part given, as the one for `wave` does.
            EXPECT_NE(std::string(error.what()).find("bad.asset.json: " + message), std::string::npos)
                << error.what();
        }
        EXPECT_TRUE(assets.Assets().empty());
    }
}

TEST(SoundSynth, ClipFieldsAndDurationsBeyondTheClipStopTheLoadNamingFileAndField) {
    RegisterPlatformTypes();
    // Each of these used to load: a clip-level value out of range left the clip silent, and a
    // duration far beyond the clip rendered the whole note round the clip (a long stall at
    // start-up), or, at 1e30, converted a float out of range into a sample count.
    const std::pair<std::string, std::string> cases[] = {
        {R"("_length": 600)", "field '_length': must be above 0 and at most 60 seconds, found 600"},
        {R"("_length": 0)", "field '_length': must be above 0 and at most 60 seconds"},
        {R"("_sampleRate": 1000)", "field '_sampleRate': must be 8000 to 96000, found 1000"},
        {R"("_peak": 2)", "field '_peak': must be above 0 and at most 1, found 2"},
        {R"("_peak": 0)", "field '_peak': must be above 0 and at most 1, found 0"},
        {R"("_voices": [{"notes": [{"time": 0, "length": 1e6}]}])",
         "field '_voices[0].notes[0].length': must be at most the clip's length (1 s), found 1000000"},
        {R"("_voices": [{"notes": [{"time": 0, "length": 1e30}]}])",
         "field '_voices[0].notes[0].length': must be at most the clip's length (1 s), found 1e+30"},
        {R"("_voices": [{}, {"notes": [{"time": 1e30}]}])",
         "field '_voices[1].notes[0].time': must be at most the clip's length (1 s), found 1e+30"},
        {R"("_voices": [{"release": 1e6}])",
         "field '_voices[0].release': must be at most the clip's length (1 s), found 1000000"},
        {R"("_voices": [{"attack": 2}])", "field '_voices[0].attack': must be at most the clip's length"},
        {R"("_voices": [{"decay": 2}])", "field '_voices[0].decay': must be at most the clip's length"},
        {R"("_voices": [{"scatter": 1, "scatterLength": 1e6}])",
         "field '_voices[0].scatterLength': must be at most the clip's length (1 s), found 1000000"},
        {R"("_voices": [{"scatter": 10000, "scatterLength": 0.5}])",
         "field '_voices': the notes render 5500 s of sound in all, more than 600 s"},
    };
    for (const auto& [fields, message] : cases) {
        LogCapture logs;
        AssetDatabase assets;
        // The fields come after a `_length` of 1, so the first two cases hold `_length` twice and
        // rely on the later value winning, as the 600 in the expected message shows. The last case
        // keeps to the limit for one note, 0.5 s in a 1 s clip, and is refused for the total: 5500
        // s over 10000 scattered notes is 0.55 s each, 0.05 s more than `scatterLength`.
        std::string text = R"({"_type": "SynthesizedAudioClip", "_id": {"_guid": "c2"}, "_name": "x", )"
                           R"("_length": 1, "_wrap": true, )" +
                           fields + "}";
        try {
            assets.LoadDocuments({{"bad.asset.json", text}});
            ADD_FAILURE() << "loaded " << fields;
        } catch (const AssetLoadError& error) {
            EXPECT_NE(std::string(error.what()).find("bad.asset.json: " + message), std::string::npos)
                << error.what();
        }
        EXPECT_TRUE(assets.Assets().empty()) << fields;
        EXPECT_TRUE(logs.Errors().empty()) << fields;
    }
}

TEST(SoundSynth, ANoteHeldPastTheClipRendersOneClipLengthAndCodeMadeRecipesAreChecked) {
    // Makes recipes that differ just in the held time and the wrapping. The note starts at 0.6 s,
    // so 0.2 s held and 0.3 s of release end at 1.1 s, already past the clip's end.
    auto held = [](float length, bool wrap) {
        SynthVoice tone;
        tone.frequency = 220.0f;
        tone.tremoloRate = 3.0f;
        tone.tremoloDepth = 0.3f;
        tone.release = 0.3f;
        tone.notes = {{0.6f, length, 0.0f, 1.0f}};
        SynthRecipe recipe;
        recipe.length = 1.0f;
        recipe.sampleRate = 8000;
        recipe.wrap = wrap;
        recipe.voices = {tone};
        return recipe;
    };
    for (bool wrap : {false, true}) {
        // Past one clip length the samples no longer depend on how long the note is held,
        // whether the tail is cut at the end or wrapped round to the start.
        const std::vector<float> twice = Synthesize(held(2.0f, wrap));
        EXPECT_EQ(twice.size(), 8000u);
        EXPECT_EQ(Synthesize(held(1e6f, wrap)), twice) << wrap;
        // The length has to be limited before it becomes a sample count: 1e30 s at 8000 samples a
        // second doesn't fit a 64-bit integer.
        EXPECT_EQ(Synthesize(held(1e30f, wrap)), twice) << wrap;
        EXPECT_NE(Synthesize(held(0.2f, wrap)), twice) << wrap;
    }
    SynthesizedAudioClip clip;
    // SetRecipe refuses the length that Synthesize accepts. The refusal must leave the clip
    // without samples and still able to take a good recipe afterwards.
    EXPECT_THROW(clip.SetRecipe(held(1e6f, true)), AuthoringError);
    EXPECT_TRUE(clip.Samples().empty());
    clip.SetRecipe(held(0.2f, true));
    EXPECT_EQ(clip.Samples().size(), 8000u);
}

TEST_F(ShippedSounds, EveryClipSoundsWithinRangeAndLoopsJoinSeamlessly) {
    // In alphabetical order, to match the sorted names below; adding, removing or renaming a
    // shipped clip means changing this list too.
    const std::vector<std::string> expected = {"button_tap",   "drop",       "fruit_land",   "guard_strike",
                                               "lose_fall",    "music_loop", "pot_bubbling", "saw_rasp",
                                               "slicer_whirr", "snip",       "win_chime"};
    std::vector<std::string> names;
    for (const auto* clip : assets->All<SynthesizedAudioClip>()) {
        names.push_back(clip->Name());
        const std::vector<float>& samples = clip->Samples();
        // Ends the test here, since the mean below divides by the size and front() and back() need
        // at least one sample.
        ASSERT_FALSE(samples.empty()) << clip->Name();
        EXPECT_NEAR(clip->Length() * static_cast<float>(clip->SampleRate()),
                    static_cast<float>(samples.size()), 1.0f);
        double energy = 0.0;
        float largestStep = 0.0f;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Written as bounds that must hold, so a NaN fails too: its comparisons are false.
            ASSERT_TRUE(samples[i] >= -1.0f && samples[i] <= 1.0f) << clip->Name() << " at " << i;
            energy += static_cast<double>(samples[i]) * samples[i];
            if (i > 0) largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
        }
        // The root mean square covers the whole clip, so one loud click in a long silence counts
        // for little.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 0.01)
            << clip->Name() << " is near silent";
        if (clip->Recipe().wrap) {
            // The jump from the last sample back to the first is one the clip makes anyway.
            EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep) << clip->Name();
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
}
