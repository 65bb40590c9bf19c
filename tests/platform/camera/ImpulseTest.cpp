/*
 * Shakes a following camera with impulses and measures, frame by frame, how far it strays from the
 * pose of its virtual camera. Each test builds its own Rig, fires the source and then records
 * offsets, so the impulses must be generated before the frames that are to show them. The last
 * test leaves the world out and checks how a shape is read from JSON, including the exact error
 * texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestWorld.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraModule.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/ContentDocument.h"
#include "platform/engine/Random.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

// A still virtual camera at the origin, a following camera and a source with a known shape.
struct Rig {
  TestWorld tw;
  Camera* cam;
  VirtualCamera* vcam;
  ImpulseSource* source;
  Rig() {
    vcam = &tw.Create("V").AddComponent<VirtualCamera>();
    cam = &tw.Create("Cam").AddComponent<Camera>();
    source = &tw.Create("Source").AddComponent<ImpulseSource>();
    // Amplitude 0.5, frequency 10, then 0.2 s of full shake and 0.3 s of decay: 0.5 s in all, or
    // 30 frames at 60 a second. The bounds and frame counts in the tests follow from these
    // numbers.
    source->impulseDefinition = {0.5f, 10, 0.2f, 0.3f};
  }
  // The camera's offset from the unshaken pose over the given frames.
  std::vector<Vector3> Record(int frames) {
    std::vector<Vector3> out;
    for (int i = 0; i < frames; ++i) {
      tw.Step();
      // Subtracting the virtual camera's own position leaves the shake alone. The step comes
      // first, so entry i belongs to the time (i + 1) / 60.
      out.push_back(cam->transform().position() - vcam->statePosition());
    }
    return out;
  }
};

TEST(ImpulseTest, ShakesAlongTheVelocityAndDecaysToZero) {
  Rig rig;
  rig.tw.Step();
  rig.source->GenerateImpulse();                  // straight down by default
  std::vector<Vector3> offsets = rig.Record(40);  // 0.5 s of shake, then rest
  float peakHold = 0, peakLate = 0;
  for (size_t i = 0; i < offsets.size(); ++i) {
    const Vector3& o = offsets[i];
    EXPECT_FLOAT_EQ(o.x, 0);
    EXPECT_FLOAT_EQ(o.z, 0);
    EXPECT_LE(std::fabs(o.y), 0.5f + 1e-6f);
    float t = static_cast<float>(i + 1) / 60;
    if (t <= 0.2f) peakHold = std::max(peakHold, std::fabs(o.y));
    // The first entry counted here is i = 24, at 25/60 s, well into the decay.
    if (t > 0.4f) peakLate = std::max(peakLate, std::fabs(o.y));
  }
  EXPECT_GT(peakHold, 0.3f);
  EXPECT_LT(peakLate, peakHold * 0.15f);  // the tail has faded
  // Entry 30 is at 31/60 s, just past the end. The offset must be exactly zero from there on, not
  // merely small.
  for (size_t i = 30; i < offsets.size(); ++i) EXPECT_EQ(offsets[i], Vector3::zero()) << i;
  EXPECT_EQ(rig.tw->GetModule<CameraModule>().impulses().activeCount(), 0u);
}

TEST(ImpulseTest, ImpulsesAddUpAndFollowTheirVelocity) {
  Rig rig;
  rig.source->GenerateImpulse(Vector3(7, 0, 0), Vector3(2, 0, 0));
  rig.source->GenerateImpulseWithForce(3);  // (0, -3, 0)
  auto offsets = rig.Record(12);
  bool sideways = false, down = false;
  for (const Vector3& o : offsets) {
    // The velocity's length scales the amplitude: 0.5 * 2 = 1 sideways here, and 0.5 * 3 = 1.5
    // downwards below.
    EXPECT_LE(std::fabs(o.x), 1.0f + 1e-5f);
    EXPECT_LE(std::fabs(o.y), 1.5f + 1e-5f);
    sideways |= std::fabs(o.x) > 0.1f;
    down |= std::fabs(o.y) > 0.1f;
  }
  EXPECT_TRUE(sideways && down);

  // Only 12 of their 30 frames have passed, so the two earlier impulses are still running. The
  // flag has to silence them as well as the new one.
  rig.vcam->listenToImpulses = false;
  rig.source->GenerateImpulse();
  for (const Vector3& o : rig.Record(10)) EXPECT_EQ(o, Vector3::zero());
}

TEST(ImpulseTest, SameShakeEveryRunAndTheGameRandomStreamUntouched) {
  std::vector<Vector3> runs[2];
  float draws[2];
  for (int r = 0; r < 2; ++r) {
    Rig rig;
    // The first run fires three impulses and the second only one. Equal draws afterwards show that
    // the number of impulses does not move the game's random stream; this relies on each new Rig
    // starting that stream at the same point.
    if (r == 0) {
      rig.source->GenerateImpulse();
      rig.source->GenerateImpulse();
    }
    rig.source->GenerateImpulse();
    runs[r] = rig.Record(20);
    draws[r] = Random::value();
  }
  EXPECT_EQ(draws[0], draws[1]);
  // Repeats the first run's calls in a fresh world; the offsets must match bit for bit.
  Rig again;
  again.source->GenerateImpulse();
  again.source->GenerateImpulse();
  again.source->GenerateImpulse();
  auto repeat = again.Record(20);
  for (size_t i = 0; i < repeat.size(); ++i) EXPECT_EQ(repeat[i], runs[0][i]) << i;
}

ImpulseDefinition ReadShape(const char* text) {
  return ImpulseDefinition::Read(ContentDocument::Parse(text, "shake.json").root());
}

TEST(ImpulseTest, ShapesReadFromJson) {
  auto d = ReadShape(R"({"amplitude": 0.25, "frequency": 14, "decay": 0.5})");
  EXPECT_FLOAT_EQ(d.amplitude, 0.25f);
  EXPECT_FLOAT_EQ(d.frequency, 14);
  // The text gives no duration, so this is the default.
  EXPECT_FLOAT_EQ(d.duration, 0.2f);
  EXPECT_FLOAT_EQ(d.decay, 0.5f);
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"({"duration": -1})", "shake.json: duration: must not be negative"},
      {R"({"decay": "slow"})", "shake.json: decay: expected a number, found string"},
      {"[1]", "shake.json: an impulse shape is an object"},
  };
  for (const Case& c : cases) {
    try {
      ReadShape(c.text);
      // Reached only when nothing was thrown. The try block is used because the message is
      // compared too, not just the exception's type.
      ADD_FAILURE() << c.text;
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

}  // namespace
