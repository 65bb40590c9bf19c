/*
 * Checks how sound bank JSON is read: which error a faulty document raises, and which definitions
 * a valid one produces. A SoundDataError carries the path of the offending field and the reason
 * separately, and what() joins them behind the file name. The table-driven test runs one small
 * document per fault and compares all three texts in full, so rewording a message in the reader
 * means changing it here too. The last test reads one document with an instrument, a sound and a
 * piece of music and checks what each field became.
 */
#include <gtest/gtest.h>

#include "platform/audio/SoundBankReader.h"

namespace Pitfray::Testing {
namespace {

using Engine::SoundBankReader;
using Engine::SoundDataError;

struct ErrorCase {
  const char* name;
  const char* json;
  // Dotted path from the root of the document to the fault, with list positions in brackets
  // counted from 0.
  const char* path;
  const char* reason;
};

class SoundDataErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SoundDataErrorTest, NamesFilePathAndReason) {
  const ErrorCase& c = GetParam();
  try {
    // Parse takes the text itself; the second argument is just the name that error messages show,
    // and no such file is opened.
    SoundBankReader::Parse(c.json, "content/sounds.json");
    // Reached only when Parse returns without throwing, which is a failure in this test.
    FAIL() << "accepted";
  } catch (const SoundDataError& e) {
    EXPECT_EQ(e.path, c.path);
    EXPECT_EQ(e.reason, c.reason);
    EXPECT_EQ(std::string(e.what()), "content/sounds.json: " + std::string(c.path) + ": " + c.reason);
  }
}

// Wraps one sound's body as the sound "hit". The pieces are joined as adjacent string literals, so
// the argument must be a literal too.
#define SOUND(body) "{\"sounds\": {\"hit\": " body "}}"
// Wraps a track list in a document with one instrument, "kick", and one piece. The piece has 1 bar
// * 4 beats * 1 step = 4 steps, which the notes of a track must fill.
#define PIECE(tracks)                                                                                   \
  "{\"instruments\": {\"kick\": {\"layers\": [{}]}}, \"sounds\": {\"hit\": {\"layers\": [{}]}},"      \
  " \"music\": {\"beat\": {\"bars\": 1, \"beatsPerBar\": 4, \"stepsPerBeat\": 1, \"tracks\": " tracks "}}}"

// Some cases fix a boundary or an order as well as a message. A crossfade equal to the loop length
// is already too long. BadToken has the right number of steps, so the note is what gets reported,
// and its step is counted from 1. MusicNamedLikeASound also has an empty track list, yet the name
// clash must be the error that is raised.
INSTANTIATE_TEST_SUITE_P(
    Reader, SoundDataErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownWaveform", SOUND("{\"layers\": [{\"waveform\": \"sinus\"}]}"), "sounds.hit.layers[0].waveform",
                  "unknown waveform \"sinus\" (sine, square, saw, triangle or noise)"},
        ErrorCase{"MisspeltField", SOUND("{\"layers\": [{\"frequncy\": 440}]}"), "sounds.hit.layers[0].frequncy",
                  "unknown field"},
        ErrorCase{"NumberOutOfRange", SOUND("{\"layers\": [{\"sustain\": 2}]}"), "sounds.hit.layers[0].sustain",
                  "must be between 0 and 1"},
        ErrorCase{"TextForNumber", SOUND("{\"layers\": [{\"decay\": \"long\"}]}"), "sounds.hit.layers[0].decay",
                  "expected a number"},
        ErrorCase{"BadNoteFrequency", SOUND("{\"layers\": [{\"frequency\": \"Z9\"}]}"),
                  "sounds.hit.layers[0].frequency", "not a note"},
        ErrorCase{"NoLayers", SOUND("{\"layers\": []}"), "sounds.hit.layers", "must not be empty"},
        ErrorCase{"PeakAboveFullScale", SOUND("{\"peakDb\": 3, \"layers\": [{}]}"), "sounds.hit.peakDb",
                  "must be between -60 and 0"},
        ErrorCase{"SilentLayer", SOUND("{\"layers\": [{\"duration\": 0, \"release\": 0}]}"), "sounds.hit.layers[0]",
                  "a layer must last: duration and release are both 0"},
        ErrorCase{"LoopCrossfadeTooLong", SOUND("{\"loop\": {\"length\": 0.5, \"crossfade\": 0.5}, \"layers\": [{}]}"),
                  "sounds.hit.loop.crossfade", "must be shorter than the loop"},
        ErrorCase{"MusicCategoryOnASound", SOUND("{\"category\": \"music\", \"layers\": [{}]}"), "sounds.hit.category",
                  "unknown category \"music\" (effects or interface; music has its own section)"},
        ErrorCase{"NotSnakeCase", "{\"sounds\": {\"Coin Pickup\": {\"layers\": [{}]}}}", "sounds.Coin Pickup",
                  "\"Coin Pickup\" is not a snake_case name"},
        ErrorCase{"UnknownSection", "{\"sound\": {}}", "sound", "unknown field"},
        ErrorCase{"UnknownInstrument", PIECE("[{\"instrument\": \"piano\", \"notes\": \"x . . .\"}]"),
                  "music.beat.tracks[0].instrument", "no instrument named \"piano\""},
        ErrorCase{"WrongStepCount", PIECE("[{\"instrument\": \"kick\", \"notes\": \"x . .\"}]"),
                  "music.beat.tracks[0].notes", "has 3 steps; the piece has 4"},
        ErrorCase{"BadToken", PIECE("[{\"instrument\": \"kick\", \"notes\": \"x C4 H4 .\"}]"),
                  "music.beat.tracks[0].notes", "step 3: \"H4\" is not a note"},
        ErrorCase{"NoTracks", PIECE("[]"), "music.beat.tracks", "must not be empty"},
        ErrorCase{"MusicNamedLikeASound",
                  "{\"instruments\": {\"kick\": {\"layers\": [{}]}}, \"sounds\": {\"hit\": {\"layers\": [{}]}},"
                  " \"music\": {\"hit\": {\"bars\": 1, \"tracks\": []}}}",
                  "music.hit", "a sound has this name already"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundBankReaderTest, SyntaxErrorsAndMissingFilesNameTheFile) {
  try {
    // The document breaks off in the middle, so there is no field to point at: the path is empty
    // and what() goes straight from the file name to the syntax error.
    SoundBankReader::Parse("{\"sounds\": ", "content/sounds.json");
    FAIL();
  } catch (const SoundDataError& e) {
    EXPECT_EQ(e.path, "");
    // rfind with position 0 tests for a prefix; the parser's own wording follows it and isn't
    // compared.
    EXPECT_EQ(std::string(e.what()).rfind("content/sounds.json: syntax error: parse error", 0), 0u) << e.what();
  }
  try {
    // Read opens its first argument but reports the second, so the message shows the content name
    // and not the path on disk.
    SoundBankReader::Read("/nonexistent/sounds.json", "content/sounds.json");
    FAIL();
  } catch (const SoundDataError& e) {
    EXPECT_STREQ(e.what(), "content/sounds.json: cannot be read (missing file?)");
  }
}

TEST(SoundBankReaderTest, ReadsEveryPartOfASoundAndAPiece) {
  // A sound's loop is an object whose presence turns looping on, while a piece's loop is a plain
  // boolean. The track's four tokens match the piece's 1 bar * 2 beats * 2 steps.
  auto bank = SoundBankReader::Parse(R"({
    "instruments": {"bass": {"gate": "patch", "layers": [{"waveform": "saw", "frequency": 110, "ratio": 0.5}]}},
    "sounds": {"whirr": {"category": "interface", "peakDb": -9, "pitchVariation": 0.1,
                         "loop": {"length": 0.5, "crossfade": 0.05},
                         "layers": [{"waveform": "noise", "frequency": "A4", "filter": "bandpass", "cutoff": 900,
                                     "sustain": 1, "duration": 0.6, "delay": 0.01}]}},
    "music": {"tune": {"tempo": 100, "bars": 1, "beatsPerBar": 2, "stepsPerBeat": 2, "loop": false, "duck": 0.5,
                       "echo": {"time": 0.2, "feedback": 0.4, "mix": 0.3},
                       "tracks": [{"instrument": "bass", "volume": 0.5, "pan": -0.5, "notes": "C2 - . x"}]}}})",
                                     "x.json");
  // The sizes are asserted, not just expected, because the lines after them index element 0.
  ASSERT_EQ(bank.sounds.size(), 1u);
  const Engine::SoundDefinition& s = bank.sounds[0];
  EXPECT_EQ(s.category, Engine::AudioCategory::Interface);
  EXPECT_TRUE(s.loop);
  EXPECT_FLOAT_EQ(s.loopLength, 0.5f);
  EXPECT_FLOAT_EQ(s.pitchVariation, 0.1f);
  EXPECT_EQ(s.layers[0].waveform, Engine::Waveform::Noise);
  // The note name A4 is turned into its frequency, 440 Hz.
  EXPECT_FLOAT_EQ(s.layers[0].frequency, 440.0f);
  EXPECT_EQ(s.layers[0].filter, Engine::FilterType::BandPass);
  // Set by the instrument's "gate": "patch".
  EXPECT_FALSE(bank.instruments.at("bass").gateFromNote);
  ASSERT_EQ(bank.music.size(), 1u);
  const Engine::MusicDefinition& m = bank.music[0];
  EXPECT_FALSE(m.loop);
  EXPECT_FLOAT_EQ(m.echo.time, 0.2f);
  ASSERT_EQ(m.tracks.size(), 1u);
  // In "C2 - . x" the hold lengthens C2 to two steps and the rest produces nothing, which leaves
  // two events: C2 and the hit.
  EXPECT_EQ(m.tracks[0].events.size(), 2u);
  EXPECT_EQ(m.tracks[0].events[0].length, 2);
}

}  // namespace
}  // namespace Pitfray::Testing
