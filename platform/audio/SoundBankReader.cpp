/*
 * Turns a sound document into a checked SoundBankDefinition, stopping at the first fault.
 * FromDocument opens the document and ReadBank walks it: instruments first, then sounds, then
 * music, because a track may only use an instrument already read. The small typed readers at the
 * top fetch one field each, falling back to a default when the key is absent and failing on the
 * field's own node when its type or range is wrong. Content errors leave as SoundDataError with
 * file, path and reason kept.
 */
#include "platform/audio/SoundBankReader.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <sstream>

#include "platform/audio/MusicPattern.h"
#include "platform/content/ContentDocument.h"

namespace Engine {
namespace {

// Field readers in this file's own words ("expected a whole number"); the reader itself walks the
// document and names the path.
void ExpectObject(const ContentNode& n, std::initializer_list<std::string_view> allowed) {
  if (!n.IsObject()) n.Fail("expected an object");
  n.AllowOnly(allowed);
}

float Number(const ContentNode& node, const char* key, float fallback, float min, float max) {
  // The fallback is returned without the range check, so a caller can pass a value outside min and
  // max to mean "not given".
  if (!node.Has(key)) return fallback;
  const ContentNode n = node[key];
  if (!n.IsNumber()) n.Fail("expected a number");
  const float v = n.AsNumber();
  if (v < min || v > max) {
    std::ostringstream reason;
    reason << "must be between " << min << " and " << max;
    n.Fail(reason.str());
  }
  return v;
}

// A number of hertz, or a note name.
float Frequency(const ContentNode& node, const char* key, float fallback, float min) {
  if (!node.Has(key)) return fallback;
  const ContentNode n = node[key];
  // A string goes through the note parser, so "A4" reads as 440; anything else takes the numeric
  // path, with its type and range checks.
  if (n.IsString()) {
    float hz = 0;
    if (!MusicPattern::NoteFrequency(n.AsString(), hz)) n.Fail("not a note");
    return hz;
  }
  return Number(node, key, fallback, min, 20000.0f);
}

int Integer(const ContentNode& node, const char* key, int fallback, int min, int max) {
  if (!node.Has(key)) return fallback;
  const ContentNode n = node[key];
  if (!n.IsInteger()) n.Fail("expected a whole number");
  const int v = n.AsInteger();
  if (v < min || v > max) n.Fail("must be between " + std::to_string(min) + " and " + std::to_string(max));
  return v;
}

bool Bool(const ContentNode& node, const char* key, bool fallback) {
  if (!node.Has(key)) return fallback;
  const ContentNode n = node[key];
  if (!n.IsBool()) n.Fail("expected true or false");
  return n.AsBool();
}

std::string Text(const ContentNode& node, const char* key, const std::string& fallback) {
  if (!node.Has(key)) return fallback;
  const ContentNode n = node[key];
  if (!n.IsString()) n.Fail("expected a text");
  return n.AsString();
}

// The items of a non-empty array that must be there.
std::vector<ContentNode> Required(const ContentNode& owner, const char* key) {
  // With the key absent there is no node to blame, so the error is reported on the owner and the
  // key is put into the reason.
  if (!owner.Has(key)) owner.Fail(std::string(key) + ": missing");
  const ContentNode list = owner[key];
  if (!list.IsArray()) list.Fail("expected an array");
  return list.Items(false);
}

// Members in name order, as the bank lists its sounds and pieces.
std::vector<std::pair<std::string, ContentNode>> ByName(const ContentNode& all) {
  if (!all.IsObject()) all.Fail("expected an object");
  auto members = all.Members();
  // SoundBank numbers clips in list order, so sorting makes the ids independent of the order in
  // which the designer wrote the members.
  std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return members;
}

void CheckName(const ContentNode& node, const std::string& name) {
  // The loop below would accept an empty name, as it has no character to object to.
  if (name.empty()) node.Fail("a name must not be empty");
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
      node.Fail("\"" + name + "\" is not a snake_case name");
}

// Reads one synth layer, starting from the defaults in SynthLayer and replacing what the document
// gives. The ranges also protect the renderer's arithmetic: it divides by the start frequency and
// the start cutoff, so both have minimums above zero.
SynthLayer ReadLayer(const ContentNode& n) {
  ExpectObject(n, {"waveform", "frequency", "ratio", "frequencyEnd", "sweepTime", "duty", "vibratoRate",
                   "vibratoDepth", "fmRatio", "fmIndex", "fmIndexEnd", "noise", "attack", "decay", "sustain",
                   "duration", "release", "filter", "cutoff", "cutoffEnd", "resonance", "tremoloRate",
                   "tremoloDepth", "drive", "delay", "gain", "pan"});
  SynthLayer l;
  if (n.Has("waveform")) {
    std::string w = Text(n, "waveform", "");
    if (w == "sine") l.waveform = Waveform::Sine;
    else if (w == "square") l.waveform = Waveform::Square;
    else if (w == "saw") l.waveform = Waveform::Saw;
    else if (w == "triangle") l.waveform = Waveform::Triangle;
    else if (w == "noise") l.waveform = Waveform::Noise;
    else n["waveform"].Fail("unknown waveform \"" + w + "\" (sine, square, saw, triangle or noise)");
  }
  constexpr float kLong = 60.0f;
  l.frequency = Frequency(n, "frequency", l.frequency, 1.0f);
  l.ratio = Number(n, "ratio", l.ratio, 0.01f, 16.0f);
  // 0 means "keep the pitch" and lies below the minimum of 1, so it can only come from leaving the
  // key out; a written 0 is an error.
  l.frequencyEnd = Frequency(n, "frequencyEnd", 0.0f, 1.0f);
  l.sweepTime = Number(n, "sweepTime", 0.0f, 0.0f, kLong);
  l.duty = Number(n, "duty", l.duty, 0.05f, 0.95f);
  l.vibratoRate = Number(n, "vibratoRate", 0.0f, 0.0f, 100.0f);
  l.vibratoDepth = Number(n, "vibratoDepth", 0.0f, 0.0f, 24.0f);
  l.fmRatio = Number(n, "fmRatio", 0.0f, 0.0f, 32.0f);
  l.fmIndex = Number(n, "fmIndex", 0.0f, 0.0f, 50.0f);
  // The default of -1 keeps fmIndex throughout. A written 0 is a real target: with fmIndex 5 and
  // fmIndexEnd 0 the modulation fades out over the layer.
  l.fmIndexEnd = Number(n, "fmIndexEnd", -1.0f, 0.0f, 50.0f);
  l.noise = Number(n, "noise", 0.0f, 0.0f, 1.0f);
  l.attack = Number(n, "attack", l.attack, 0.0f, kLong);
  l.decay = Number(n, "decay", l.decay, 0.0f, kLong);
  l.sustain = Number(n, "sustain", l.sustain, 0.0f, 1.0f);
  l.duration = Number(n, "duration", l.duration, 0.0f, kLong);
  l.release = Number(n, "release", l.release, 0.0f, kLong);
  // Either one alone is enough: a duration of 0 with a release of 0.05 still gives a layer that is
  // all release. Both at 0 would leave no frames to render.
  if (l.duration + l.release <= 0) n.Fail("a layer must last: duration and release are both 0");
  if (n.Has("filter")) {
    std::string f = Text(n, "filter", "");
    if (f == "lowpass") l.filter = FilterType::LowPass;
    else if (f == "highpass") l.filter = FilterType::HighPass;
    else if (f == "bandpass") l.filter = FilterType::BandPass;
    else if (f == "none") l.filter = FilterType::None;
    else n["filter"].Fail("unknown filter \"" + f + "\" (lowpass, highpass, bandpass or none)");
  }
  l.cutoff = Number(n, "cutoff", l.cutoff, 10.0f, 22000.0f);
  // As with frequencyEnd, the default of 0 is below the range and means that the cutoff stays
  // where it starts.
  l.cutoffEnd = Number(n, "cutoffEnd", 0.0f, 10.0f, 22000.0f);
  l.resonance = Number(n, "resonance", l.resonance, 0.1f, 30.0f);
  l.tremoloRate = Number(n, "tremoloRate", 0.0f, 0.0f, 200.0f);
  l.tremoloDepth = Number(n, "tremoloDepth", 0.0f, 0.0f, 1.0f);
  l.drive = Number(n, "drive", 0.0f, 0.0f, 50.0f);
  l.delay = Number(n, "delay", 0.0f, 0.0f, kLong);
  l.gain = Number(n, "gain", 1.0f, 0.0f, 16.0f);
  l.pan = Number(n, "pan", 0.0f, -1.0f, 1.0f);
  return l;
}

std::vector<SynthLayer> ReadLayers(const ContentNode& owner) {
  std::vector<SynthLayer> out;
  for (const ContentNode& layer : Required(owner, "layers")) out.push_back(ReadLayer(layer));
  return out;
}

AudioCategory ReadCategory(const ContentNode& n) {
  std::string c = Text(n, "category", "effects");
  if (c == "effects") return AudioCategory::Effects;
  if (c == "interface") return AudioCategory::Interface;
  // No return follows, so this function relies on Fail leaving by an exception.
  n["category"].Fail("unknown category \"" + c + "\" (effects or interface; music has its own section)");
}

SoundDefinition ReadSound(const ContentNode& n, const std::string& name) {
  ExpectObject(n, {"category", "layers", "peakDb", "pitchVariation", "loop"});
  SoundDefinition s;
  s.name = name;
  s.category = ReadCategory(n);
  s.layers = ReadLayers(n);
  s.peakDb = Number(n, "peakDb", s.peakDb, -60.0f, 0.0f);
  s.pitchVariation = Number(n, "pitchVariation", 0.0f, 0.0f, 0.5f);
  // The presence of the object is what turns looping on; there is no separate switch. Without it
  // the clip's length comes from its layers.
  if (n.Has("loop")) {
    const ContentNode loop = n["loop"];
    ExpectObject(loop, {"length", "crossfade"});
    // The length has no usable default, so it must be written; the 1.0 passed as fallback below is
    // never used.
    if (!loop.Has("length")) loop.Fail("length: missing");
    s.loop = true;
    s.loopLength = Number(loop, "length", 1.0f, 0.05f, 60.0f);
    s.loopCrossfade = Number(loop, "crossfade", s.loopCrossfade, 0.0f, 10.0f);
    // The renderer blends the frames after the loop's end over its start, so the fade has to fit
    // inside the loop. Equal values fail too: a length of 0.5 with a crossfade of 0.5 is refused.
    if (s.loopCrossfade >= s.loopLength) loop["crossfade"].Fail("must be shorter than the loop");
  }
  return s;
}

InstrumentDefinition ReadInstrument(const ContentNode& n, const std::string& name) {
  ExpectObject(n, {"layers", "gate"});
  InstrumentDefinition d;
  d.name = name;
  d.layers = ReadLayers(n);
  std::string gate = Text(n, "gate", "note");
  // With "note" the length of the played note is the gate, so holds in the pattern lengthen the
  // sound; with "patch" each layer keeps its own duration however long the note is held.
  if (gate == "note") d.gateFromNote = true;
  else if (gate == "patch") d.gateFromNote = false;
  else n["gate"].Fail("unknown gate \"" + gate + "\" (note or patch)");
  return d;
}

// Reads one piece. The grid fields come first because their product is the step count that each
// track's pattern is then checked against.
MusicDefinition ReadMusic(const ContentNode& n, const std::string& name,
                          const std::map<std::string, InstrumentDefinition>& instruments) {
  ExpectObject(n,
               {"tempo", "bars", "beatsPerBar", "stepsPerBeat", "loop", "peakDb", "duck", "echo", "tracks"});
  MusicDefinition m;
  m.name = name;
  m.tempo = Number(n, "tempo", m.tempo, 20.0f, 400.0f);
  m.bars = Integer(n, "bars", m.bars, 1, 256);
  m.beatsPerBar = Integer(n, "beatsPerBar", m.beatsPerBar, 1, 16);
  m.stepsPerBeat = Integer(n, "stepsPerBeat", m.stepsPerBeat, 1, 16);
  m.loop = Bool(n, "loop", m.loop);
  m.peakDb = Number(n, "peakDb", m.peakDb, -60.0f, 0.0f);
  m.duck = Number(n, "duck", m.duck, 0.0f, 1.0f);
  // Without this object the echo time stays 0, which the mixer takes as no echo.
  if (n.Has("echo")) {
    const ContentNode e = n["echo"];
    ExpectObject(e, {"time", "feedback", "mix", "spread"});
    m.echo.time = Number(e, "time", 0.0f, 0.0f, 4.0f);
    // Staying below 1 makes each repeat quieter than the one before, so the echo dies away.
    m.echo.feedback = Number(e, "feedback", m.echo.feedback, 0.0f, 0.95f);
    m.echo.mix = Number(e, "mix", m.echo.mix, 0.0f, 1.0f);
    m.echo.spread = Number(e, "spread", 0.0f, 0.0f, 1.0f);
  }
  const std::vector<ContentNode> tracks = Required(n, "tracks");
  // 4 bars of 4 beats with 4 steps each make 64 steps. The largest grid allowed, 256 * 16 * 16 =
  // 65536, fits an int easily.
  const int steps = m.bars * m.beatsPerBar * m.stepsPerBeat;
  for (const ContentNode& t : tracks) {
    ExpectObject(t, {"instrument", "notes", "volume", "pan"});
    MusicTrack track;
    track.instrument = Text(t, "instrument", "");
    if (!instruments.count(track.instrument))
      (t.Has("instrument") ? t["instrument"] : t).Fail("no instrument named \"" + track.instrument + "\"");
    track.volume = Number(t, "volume", 1.0f, 0.0f, 4.0f);
    track.pan = Number(t, "pan", 0.0f, -1.0f, 1.0f);
    if (!t.Has("notes")) t.Fail("notes: missing");
    std::string error;
    // Parse reports faults by step within the pattern; failing on the notes node adds the path to
    // the track.
    if (!MusicPattern::Parse(Text(t, "notes", ""), track.events, track.steps, error)) t["notes"].Fail(error);
    // Each track must fill the grid exactly, so a part that stops early is padded with "." rests.
    // Bar lines don't count as steps: "C4 - | . ." has four.
    if (track.steps != steps)
      t["notes"].Fail("has " + std::to_string(track.steps) + " steps; the piece has " + std::to_string(steps));
    m.tracks.push_back(std::move(track));
  }
  return m;
}

SoundBankDefinition ReadBank(const ContentNode& root) {
  ExpectObject(root, {"instruments", "sounds", "music"});
  SoundBankDefinition bank;
  // Sounds and music share one set of names because they end up in one SoundBank, where a second
  // clip of the same name would replace the first. Instruments stay out of the set, so a sound may
  // be called the same as an instrument.
  std::set<std::string> names;
  if (root.Has("instruments")) {
    for (const auto& [name, n] : ByName(root["instruments"])) {
      CheckName(n, name);
      bank.instruments.emplace(name, ReadInstrument(n, name));
    }
  }
  if (root.Has("sounds")) {
    for (const auto& [name, n] : ByName(root["sounds"])) {
      CheckName(n, name);
      names.insert(name);
      bank.sounds.push_back(ReadSound(n, name));
    }
  }
  if (root.Has("music")) {
    for (const auto& [name, n] : ByName(root["music"])) {
      CheckName(n, name);
      // insert reports false when the name is already in the set, which does the test and the
      // registration in one step.
      if (!names.insert(name).second) n.Fail("a sound has this name already");
      bank.music.push_back(ReadMusic(n, name, bank.instruments));
    }
  }
  return bank;
}

// Takes a callable instead of an opened document so that opening happens inside the try: errors
// from loading or parsing the text are then converted in the same way as errors from ReadBank.
template <class Open>
SoundBankDefinition FromDocument(Open open) {
  try {
    // The document is held in a local so that it outlives the whole walk over its nodes.
    const ContentDocument document = open();
    return ReadBank(document.root());
  } catch (const ContentError& e) {
    throw SoundDataError(e.file, e.path, e.reason);
  }
}

}  // namespace

SoundBankDefinition SoundBankReader::Read(const std::string& fullPath, const std::string& display) {
  return FromDocument([&] { return ContentDocument::Load(fullPath, display); });
}

// Same checks and errors as Read, for text already in memory; display is handed on to the document
// with it.
SoundBankDefinition SoundBankReader::Parse(std::string_view text, const std::string& display) {
  return FromDocument([&] { return ContentDocument::Parse(text, display); });
}

}  // namespace Engine
