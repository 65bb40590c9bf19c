// pitfray-sounds [--content DIR] [--out DIR] [NAME...]
//
// Renders every sound and music clip of DIR/sounds.json (default: the source tree's content)
// into OUT/NAME.wav (default: the current folder), as the game synthesises them at start-up:
// 16-bit stereo at 48 kHz, effects centred, loops twice over so the seam can be heard. Names
// pick some clips only. Prints each clip's length and peak.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/audio/SoundBank.h"
#include "platform/audio/WavWriter.h"
#include "platform/content/ContentError.h"

int main(int argc, char** argv) {
  CLI::App app{"Renders the clips of sounds.json to WAV files"};
  std::string content = PITFRAY_SOURCE_CONTENT;
  std::string out = ".";
  std::vector<std::string> names;
  app.add_option("--content", content, "the content folder holding sounds.json");
  app.add_option("--out", out, "the folder the WAV files go to");
  app.add_option("names", names, "clips to render (all when none)");
  CLI11_PARSE(app, argc, argv);

  std::shared_ptr<const Engine::SoundBank> bank;
  try {
    bank = Engine::SoundBank::Load(content + "/sounds.json", "content/sounds.json");
  } catch (const Engine::ContentError& e) {
    std::cerr << "pitfray-sounds: " << e.what() << "\n";
    return 2;
  }
  int status = 0;
  for (size_t id = 0; id < bank->size(); ++id) {
    const Engine::AudioClip& clip = bank->clip(static_cast<int>(id));
    if (!names.empty() && std::find(names.begin(), names.end(), clip.name) == names.end()) continue;
    std::vector<float> stereo;
    const int repeats = clip.loop ? 2 : 1;
    for (int r = 0; r < repeats; ++r)
      for (size_t f = 0; f < clip.frames(); ++f) {
        const float l = clip.samples[f * static_cast<size_t>(clip.channels)];
        const float rr = clip.channels == 2 ? clip.samples[f * 2 + 1] : l;
        stereo.push_back(l);
        stereo.push_back(rr);
      }
    float peak = 0;
    for (float s : stereo) peak = std::max(peak, std::abs(s));
    Engine::WavWriter wav;
    std::string error;
    const std::string path = out + "/" + clip.name + ".wav";
    if (!wav.Open(path, error) || !wav.Write(stereo.data(), stereo.size() / 2) || !wav.Close()) {
      std::cerr << "pitfray-sounds: " << path << ": " << (error.empty() ? "could not be written" : error) << "\n";
      status = 1;
      continue;
    }
    std::printf("%-22s %-9s %6.2f s  peak %6.1f dBFS%s\n", clip.name.c_str(),
                Engine::AudioCategoryName(clip.category), clip.seconds(), 20.0 * std::log10(std::max(peak, 1e-9f)),
                clip.loop ? "  (loop, twice)" : "");
  }
  return status;
}
