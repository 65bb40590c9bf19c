#include "platform/audio/SoundBankReader.h"

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/audio/MusicPattern.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// A position in the document that names itself in every error.
class Node {
 public:
  Node(const Json& json, const std::string& file, std::string path) : _json(json), _file(file), _path(std::move(path)) {}

  [[noreturn]] void Fail(const std::string& reason) const { throw SoundDataError(_file, _path, reason); }
  const Json& json() const { return _json; }

  Node At(const std::string& key) const { return Node(_json.at(key), _file, Join(key)); }
  bool Has(const char* key) const { return _json.contains(key); }

  void ExpectObject(std::initializer_list<const char*> allowed) const {
    if (!_json.is_object()) Fail("expected an object");
    for (auto& [key, value] : _json.items()) {
      bool known = false;
      for (const char* a : allowed) known = known || key == a;
      if (!known) Node(value, _file, Join(key)).Fail("unknown field");
    }
  }

  float Number(const char* key, float fallback, float min, float max) const {
    if (!Has(key)) return fallback;
    Node n = At(key);
    if (!n._json.is_number()) n.Fail("expected a number");
    float v = n._json.get<float>();
    if (v < min || v > max) {
      std::ostringstream reason;
      reason << "must be between " << min << " and " << max;
      n.Fail(reason.str());
    }
    return v;
  }

  // A number of hertz, or a note name.
  float Frequency(const char* key, float fallback, float min) const {
    if (!Has(key)) return fallback;
    Node n = At(key);
    if (n._json.is_string()) {
      float hz = 0;
      if (!MusicPattern::NoteFrequency(n._json.get<std::string>(), hz)) n.Fail("not a note");
      return hz;
    }
    return Number(key, fallback, min, 20000.0f);
  }

  int Integer(const char* key, int fallback, int min, int max) const {
    if (!Has(key)) return fallback;
    Node n = At(key);
    if (!n._json.is_number_integer()) n.Fail("expected a whole number");
    int v = n._json.get<int>();
    if (v < min || v > max) n.Fail("must be between " + std::to_string(min) + " and " + std::to_string(max));
    return v;
  }

  bool Bool(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    Node n = At(key);
    if (!n._json.is_boolean()) n.Fail("expected true or false");
    return n._json.get<bool>();
  }

  std::string Text(const char* key, const std::string& fallback) const {
    if (!Has(key)) return fallback;
    Node n = At(key);
    if (!n._json.is_string()) n.Fail("expected a text");
    return n._json.get<std::string>();
  }

  std::string Join(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }
  std::string Index(size_t i) const { return _path + "[" + std::to_string(i) + "]"; }
  const std::string& file() const { return _file; }

 private:
  const Json& _json;
  const std::string& _file;
  std::string _path;
};

void CheckName(const Node& node, const std::string& name) {
  if (name.empty()) node.Fail("a name must not be empty");
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
      node.Fail("\"" + name + "\" is not a snake_case name");
}

SynthLayer ReadLayer(const Node& n) {
  n.ExpectObject({"waveform", "frequency", "ratio", "frequencyEnd", "sweepTime", "duty", "vibratoRate",
                  "vibratoDepth", "fmRatio", "fmIndex", "fmIndexEnd", "noise", "attack", "decay", "sustain",
                  "duration", "release", "filter", "cutoff", "cutoffEnd", "resonance", "tremoloRate",
                  "tremoloDepth", "drive", "delay", "gain", "pan"});
  SynthLayer l;
  if (n.Has("waveform")) {
    std::string w = n.Text("waveform", "");
    if (w == "sine") l.waveform = Waveform::Sine;
    else if (w == "square") l.waveform = Waveform::Square;
    else if (w == "saw") l.waveform = Waveform::Saw;
    else if (w == "triangle") l.waveform = Waveform::Triangle;
    else if (w == "noise") l.waveform = Waveform::Noise;
    else n.At("waveform").Fail("unknown waveform \"" + w + "\" (sine, square, saw, triangle or noise)");
  }
  constexpr float kLong = 60.0f;
  l.frequency = n.Frequency("frequency", l.frequency, 1.0f);
  l.ratio = n.Number("ratio", l.ratio, 0.01f, 16.0f);
  l.frequencyEnd = n.Frequency("frequencyEnd", 0.0f, 1.0f);
  l.sweepTime = n.Number("sweepTime", 0.0f, 0.0f, kLong);
  l.duty = n.Number("duty", l.duty, 0.05f, 0.95f);
  l.vibratoRate = n.Number("vibratoRate", 0.0f, 0.0f, 100.0f);
  l.vibratoDepth = n.Number("vibratoDepth", 0.0f, 0.0f, 24.0f);
  l.fmRatio = n.Number("fmRatio", 0.0f, 0.0f, 32.0f);
  l.fmIndex = n.Number("fmIndex", 0.0f, 0.0f, 50.0f);
  l.fmIndexEnd = n.Number("fmIndexEnd", -1.0f, 0.0f, 50.0f);
  l.noise = n.Number("noise", 0.0f, 0.0f, 1.0f);
  l.attack = n.Number("attack", l.attack, 0.0f, kLong);
  l.decay = n.Number("decay", l.decay, 0.0f, kLong);
  l.sustain = n.Number("sustain", l.sustain, 0.0f, 1.0f);
  l.duration = n.Number("duration", l.duration, 0.0f, kLong);
  l.release = n.Number("release", l.release, 0.0f, kLong);
  if (l.duration + l.release <= 0) n.Fail("a layer must last: duration and release are both 0");
  if (n.Has("filter")) {
    std::string f = n.Text("filter", "");
    if (f == "lowpass") l.filter = FilterType::LowPass;
    else if (f == "highpass") l.filter = FilterType::HighPass;
    else if (f == "bandpass") l.filter = FilterType::BandPass;
    else if (f == "none") l.filter = FilterType::None;
    else n.At("filter").Fail("unknown filter \"" + f + "\" (lowpass, highpass, bandpass or none)");
  }
  l.cutoff = n.Number("cutoff", l.cutoff, 10.0f, 22000.0f);
  l.cutoffEnd = n.Number("cutoffEnd", 0.0f, 10.0f, 22000.0f);
  l.resonance = n.Number("resonance", l.resonance, 0.1f, 30.0f);
  l.tremoloRate = n.Number("tremoloRate", 0.0f, 0.0f, 200.0f);
  l.tremoloDepth = n.Number("tremoloDepth", 0.0f, 0.0f, 1.0f);
  l.drive = n.Number("drive", 0.0f, 0.0f, 50.0f);
  l.delay = n.Number("delay", 0.0f, 0.0f, kLong);
  l.gain = n.Number("gain", 1.0f, 0.0f, 16.0f);
  l.pan = n.Number("pan", 0.0f, -1.0f, 1.0f);
  return l;
}

std::vector<SynthLayer> ReadLayers(const Node& owner) {
  if (!owner.Has("layers")) owner.Fail("layers: missing");
  Node layers = owner.At("layers");
  if (!layers.json().is_array()) layers.Fail("expected an array");
  if (layers.json().empty()) layers.Fail("must not be empty");
  std::vector<SynthLayer> out;
  for (size_t i = 0; i < layers.json().size(); ++i)
    out.push_back(ReadLayer(Node(layers.json()[i], layers.file(), layers.Index(i))));
  return out;
}

AudioCategory ReadCategory(const Node& n) {
  std::string c = n.Text("category", "effects");
  if (c == "effects") return AudioCategory::Effects;
  if (c == "interface") return AudioCategory::Interface;
  n.At("category").Fail("unknown category \"" + c + "\" (effects or interface; music has its own section)");
}

SoundDefinition ReadSound(const Node& n, const std::string& name) {
  n.ExpectObject({"category", "layers", "peakDb", "pitchVariation", "loop"});
  SoundDefinition s;
  s.name = name;
  s.category = ReadCategory(n);
  s.layers = ReadLayers(n);
  s.peakDb = n.Number("peakDb", s.peakDb, -60.0f, 0.0f);
  s.pitchVariation = n.Number("pitchVariation", 0.0f, 0.0f, 0.5f);
  if (n.Has("loop")) {
    Node loop = n.At("loop");
    loop.ExpectObject({"length", "crossfade"});
    if (!loop.Has("length")) loop.Fail("length: missing");
    s.loop = true;
    s.loopLength = loop.Number("length", 1.0f, 0.05f, 60.0f);
    s.loopCrossfade = loop.Number("crossfade", s.loopCrossfade, 0.0f, 10.0f);
    if (s.loopCrossfade >= s.loopLength) loop.At("crossfade").Fail("must be shorter than the loop");
  }
  return s;
}

InstrumentDefinition ReadInstrument(const Node& n, const std::string& name) {
  n.ExpectObject({"layers", "gate"});
  InstrumentDefinition d;
  d.name = name;
  d.layers = ReadLayers(n);
  std::string gate = n.Text("gate", "note");
  if (gate == "note") d.gateFromNote = true;
  else if (gate == "patch") d.gateFromNote = false;
  else n.At("gate").Fail("unknown gate \"" + gate + "\" (note or patch)");
  return d;
}

MusicDefinition ReadMusic(const Node& n, const std::string& name,
                          const std::map<std::string, InstrumentDefinition>& instruments) {
  n.ExpectObject({"tempo", "bars", "beatsPerBar", "stepsPerBeat", "loop", "peakDb", "duck", "echo", "tracks"});
  MusicDefinition m;
  m.name = name;
  m.tempo = n.Number("tempo", m.tempo, 20.0f, 400.0f);
  m.bars = n.Integer("bars", m.bars, 1, 256);
  m.beatsPerBar = n.Integer("beatsPerBar", m.beatsPerBar, 1, 16);
  m.stepsPerBeat = n.Integer("stepsPerBeat", m.stepsPerBeat, 1, 16);
  m.loop = n.Bool("loop", m.loop);
  m.peakDb = n.Number("peakDb", m.peakDb, -60.0f, 0.0f);
  m.duck = n.Number("duck", m.duck, 0.0f, 1.0f);
  if (n.Has("echo")) {
    Node e = n.At("echo");
    e.ExpectObject({"time", "feedback", "mix", "spread"});
    m.echo.time = e.Number("time", 0.0f, 0.0f, 4.0f);
    m.echo.feedback = e.Number("feedback", m.echo.feedback, 0.0f, 0.95f);
    m.echo.mix = e.Number("mix", m.echo.mix, 0.0f, 1.0f);
    m.echo.spread = e.Number("spread", 0.0f, 0.0f, 1.0f);
  }
  if (!n.Has("tracks")) n.Fail("tracks: missing");
  Node tracks = n.At("tracks");
  if (!tracks.json().is_array()) tracks.Fail("expected an array");
  if (tracks.json().empty()) tracks.Fail("must not be empty");
  const int steps = m.bars * m.beatsPerBar * m.stepsPerBeat;
  for (size_t i = 0; i < tracks.json().size(); ++i) {
    Node t(tracks.json()[i], tracks.file(), tracks.Index(i));
    t.ExpectObject({"instrument", "notes", "volume", "pan"});
    MusicTrack track;
    track.instrument = t.Text("instrument", "");
    if (!instruments.count(track.instrument))
      (t.Has("instrument") ? t.At("instrument") : t).Fail("no instrument named \"" + track.instrument + "\"");
    track.volume = t.Number("volume", 1.0f, 0.0f, 4.0f);
    track.pan = t.Number("pan", 0.0f, -1.0f, 1.0f);
    if (!t.Has("notes")) t.Fail("notes: missing");
    std::string error;
    if (!MusicPattern::Parse(t.Text("notes", ""), track.events, track.steps, error)) t.At("notes").Fail(error);
    if (track.steps != steps)
      t.At("notes").Fail("has " + std::to_string(track.steps) + " steps; the piece has " + std::to_string(steps));
    m.tracks.push_back(std::move(track));
  }
  return m;
}

}  // namespace

SoundBankDefinition SoundBankReader::Read(const std::string& fullPath, const std::string& display) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) throw SoundDataError(display, "", "cannot be read (missing file?)");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return Parse(buffer.str(), display);
}

SoundBankDefinition SoundBankReader::Parse(std::string_view text, const std::string& display) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    auto pos = what.find("parse error");
    throw SoundDataError(display, "", "syntax error: " + (pos == std::string::npos ? what : what.substr(pos)));
  }
  Node root(json, display, "");
  root.ExpectObject({"instruments", "sounds", "music"});
  SoundBankDefinition bank;
  std::set<std::string> names;

  if (root.Has("instruments")) {
    Node all = root.At("instruments");
    if (!all.json().is_object()) all.Fail("expected an object");
    for (auto& [name, value] : all.json().items()) {
      Node n(value, display, all.Join(name));
      CheckName(n, name);
      bank.instruments.emplace(name, ReadInstrument(n, name));
    }
  }
  if (root.Has("sounds")) {
    Node all = root.At("sounds");
    if (!all.json().is_object()) all.Fail("expected an object");
    for (auto& [name, value] : all.json().items()) {
      Node n(value, display, all.Join(name));
      CheckName(n, name);
      names.insert(name);
      bank.sounds.push_back(ReadSound(n, name));
    }
  }
  if (root.Has("music")) {
    Node all = root.At("music");
    if (!all.json().is_object()) all.Fail("expected an object");
    for (auto& [name, value] : all.json().items()) {
      Node n(value, display, all.Join(name));
      CheckName(n, name);
      if (!names.insert(name).second) n.Fail("a sound has this name already");
      bank.music.push_back(ReadMusic(n, name, bank.instruments));
    }
  }
  return bank;
}

}  // namespace Engine
