/*
 * Builds the hero and the enemies from primitive meshes hung on empty joints. Limbs and bodies
 * hang from their joints, so turning one transform swings all that is attached to it. The builders
 * collect those transforms in a CharacterRig, and PoseRig then passes them to the CharacterPose
 * that moves them. In all models y is up, positive z is the front and negative x is the left side.
 */
#include "app/scenes/CharacterModels.h"

#include "app/scenes/PlayerAssembly.h"
#include "app/scenes/SceneKit.h"
#include "game/presentation/CharacterPose.h"

namespace Pitfray {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using Mesh = Engine::MeshRenderer::MeshKind;

namespace {

// A joint: an empty child that a limb hangs from, so turning it swings the limb about it.
GameObject& Joint(GameObject& parent, const char* name, Vector3 at) {
  // The position is in the parent's space, so a joint under the body moves along when the body
  // leans.
  GameObject& j = Child(parent, name);
  j.transform().SetLocalPosition(at);
  return j;
}

// An arm hanging from its shoulder joint, `length` long, with a hand at its end.
Engine::Transform& Arm(GameObject& body, const char* name, Vector3 shoulder, float length, float thickness,
                       Color sleeve, Color hand) {
  GameObject& j = Joint(body, name, shoulder);
  // The capsule is two units tall at scale one, hence half the length both as offset and as scale:
  // for a length of 0.6 it is centred at -0.3 and reaches from the joint down to -0.6.
  Part(j, "Upper", Mesh::Capsule, {0, -length * 0.5f, 0}, {thickness, length * 0.5f, thickness}, sleeve);
  Part(j, "Hand", Mesh::Sphere, {0, -length, 0}, Vector3::one() * (thickness * 1.15f), hand);
  return j.transform();
}

// Works like Arm, with a foot that points forward. The sole lies 0.03 below the leg's end, so a
// hip set 0.04 higher than the length leaves it 0.01 above the ground: 0.7 - 0.66 - 0.03 for the
// hero. Keep that difference when changing a leg, or the feet sink or float.
Engine::Transform& Leg(GameObject& root, const char* name, Vector3 hip, float length, float thickness, Color leg,
                       Color foot) {
  GameObject& j = Joint(root, name, hip);
  Part(j, "Leg", Mesh::Capsule, {0, -length * 0.5f, 0}, {thickness, length * 0.5f, thickness}, leg);
  Part(j, "Foot", Mesh::Box, {0, -length + 0.04f, thickness * 0.25f}, {thickness * 1.1f, 0.14f, thickness * 1.6f},
       foot);
  return j.transform();
}

// Here `apart` is the distance of one eye from the middle, so 0.1 puts the two 0.2 from each
// other.
void Eyes(GameObject& head, float y, float z, float apart, float size, Color color, const char* material) {
  for (float side : {-1.0f, 1.0f})
    Part(head, "Eye", Mesh::Sphere, {side * apart, y, z}, Vector3::one() * size, color).material = material;
}

}  // namespace

CharacterRig BuildHeroModel(GameObject& parent, float radius) {
  GameObject& visual = Child(parent, "Rig");
  // Scales widths and depths of the trunk and limbs, while heights and the head stay fixed. A
  // radius of 0.6 gives 1.2: the shoulders move out to 0.6, but the hips remain at 0.7.
  const float w = radius * 2.0f;  // 1 for the shipped hero
  const Color blue = kPlayerBlue, deep{0.08f, 0.22f, 0.62f}, steel{0.72f, 0.82f, 0.95f}, skin{1.0f, 0.82f, 0.68f};
  const Color crest{0.35f, 0.95f, 1.0f}, boots{0.16f, 0.2f, 0.32f}, belt{0.45f, 0.3f, 0.16f};
  CharacterRig rig;
  rig.root = &visual.transform();
  rig.leftLeg = &Leg(visual, "LeftLeg", {-0.2f * w, 0.7f, 0}, 0.66f, 0.3f * w, deep, boots);
  rig.rightLeg = &Leg(visual, "RightLeg", {0.2f * w, 0.7f, 0}, 0.66f, 0.3f * w, deep, boots);
  // The body pivots at hip height beside the legs, not above them in the hierarchy. Leaning it
  // carries the head and arms along and leaves the feet where they are.
  GameObject& body = Joint(visual, "Body", {0, 0.7f, 0});
  rig.body = &body.transform();
  Part(body, "Torso", Mesh::Capsule, {0, 0.42f, 0}, {0.86f * w, 0.5f, 0.7f * w}, blue);
  Part(body, "Belt", Mesh::Cylinder, {0, 0.12f, 0}, {0.8f * w, 0.06f, 0.64f * w}, belt);
  // The belt is 0.64 * w deep, so 0.32 * w is its front surface and the buckle sits half sunk into
  // it.
  Part(body, "Buckle", Mesh::Box, {0, 0.12f, 0.32f * w}, {0.16f, 0.12f, 0.06f}, Color(1.0f, 0.85f, 0.3f));
  // The cape hangs from the shoulders, a little away from the back.
  Part(body, "Cape", Mesh::Box, {0, 0.38f, -0.36f * w}, {0.78f * w, 0.92f, 0.07f}, deep, {-10, 0, 0});
  Part(body, "Collar", Mesh::Cylinder, {0, 0.86f, -0.05f}, {0.62f * w, 0.05f, 0.5f * w}, deep);
  // This joint is not stored in the rig, so the head moves with the body and is not posed by
  // itself.
  GameObject& head = Joint(body, "Head", {0, 1.12f, 0});
  Part(head, "Face", Mesh::Sphere, {0, 0, 0.02f}, Vector3::one() * 0.52f, skin);
  Eyes(head, 0.02f, 0.24f, 0.1f, 0.08f, Color(0.05f, 0.08f, 0.15f), "Unlit");
  Part(head, "Helmet", Mesh::Sphere, {0, 0.1f, -0.02f}, {0.6f, 0.46f, 0.6f}, steel);
  Part(head, "Brim", Mesh::Cylinder, {0, 0.05f, 0}, {0.64f, 0.03f, 0.64f}, steel);
  Part(head, "NoseGuard", Mesh::Box, {0, 0.03f, 0.28f}, {0.06f, 0.2f, 0.05f}, steel);
  Part(head, "Crest", Mesh::Box, {0, 0.36f, -0.04f}, {0.1f, 0.2f, 0.52f}, crest).material = "Glow";
  rig.leftArm = &Arm(body, "LeftArm", {-0.5f * w, 0.72f, 0}, 0.6f, 0.24f * w, blue, skin);
  rig.rightArm = &Arm(body, "RightArm", {0.5f * w, 0.72f, 0}, 0.6f, 0.24f * w, blue, skin);
  // The shoulder plates hang on the body, not on the arms, so they stay put while the arms swing.
  for (float side : {-1.0f, 1.0f})
    Part(body, "Pauldron", Mesh::Sphere, {side * 0.5f * w, 0.76f, 0}, {0.32f * w, 0.22f, 0.32f * w}, steel);
  return rig;
}

// The attack kind picks the model, so a kind without a case here would get a rig with nothing but
// its root.
CharacterRig BuildEnemyModel(GameObject& visual, const EnemyContent& c) {
  // Modelled about two units tall; the rig takes the kind's scale.
  GameObject& rigRoot = Child(visual, "Rig");
  // Scaling the root scales joints and parts together, so the numbers below are all before scale:
  // at 1.5, a hip at 0.5 stands 0.75 high.
  rigRoot.transform().SetLocalScale(Vector3::one() * c.scale);
  const Color skin = c.color, dark = Shade(c.color, 0.6f);
  CharacterRig rig;
  rig.root = &rigRoot.transform();
  switch (c.attack.kind) {
    case AttackContent::Kind::Distance: {  // the grunt: hunched, ears out, a club
      const Color cloth{0.85f, 0.32f, 0.12f}, wood{0.42f, 0.27f, 0.14f};
      rig.leftLeg = &Leg(rigRoot, "LeftLeg", {-0.2f, 0.5f, 0}, 0.46f, 0.3f, dark, Shade(dark, 0.7f));
      rig.rightLeg = &Leg(rigRoot, "RightLeg", {0.2f, 0.5f, 0}, 0.46f, 0.3f, dark, Shade(dark, 0.7f));
      GameObject& body = Joint(rigRoot, "Body", {0, 0.5f, 0});
      rig.body = &body.transform();
      Part(body, "Torso", Mesh::Sphere, {0, 0.42f, 0.02f}, {0.95f, 0.85f, 0.8f}, skin);
      Part(body, "Loincloth", Mesh::Cylinder, {0, 0.12f, 0}, {0.8f, 0.12f, 0.72f}, cloth);
      // The hunch comes from setting the head 0.16 forward; the body itself is not tilted.
      GameObject& head = Joint(body, "Head", {0, 0.95f, 0.16f});
      Part(head, "Skull", Mesh::Sphere, {}, {0.62f, 0.54f, 0.6f}, skin);
      Part(head, "Brow", Mesh::Box, {0, 0.1f, 0.24f}, {0.5f, 0.08f, 0.12f}, dark);
      Eyes(head, 0.02f, 0.27f, 0.13f, 0.11f, Color(1.0f, 0.55f, 0.1f), "Glow");
      Part(head, "Jaw", Mesh::Box, {0, -0.17f, 0.2f}, {0.34f, 0.1f, 0.16f}, dark);
      // The side goes into both the offset and the angle, which makes the ears mirror images.
      for (float side : {-1.0f, 1.0f})
        Part(head, "Ear", Mesh::Box, {side * 0.38f, 0.08f, -0.02f}, {0.34f, 0.07f, 0.16f}, skin, {0, 0, side * 25});
      rig.leftArm = &Arm(body, "LeftArm", {-0.5f, 0.6f, 0.05f}, 0.58f, 0.24f, skin, dark);
      rig.rightArm = &Arm(body, "RightArm", {0.5f, 0.6f, 0.05f}, 0.58f, 0.24f, skin, dark);
      // The club, held upright in the right hand.
      Part(rig.rightArm->gameObject(), "Club", Mesh::Capsule, {0, -0.42f, 0.3f}, {0.2f, 0.32f, 0.2f}, wood,
           {70, 0, 0});
      // Sits on the club's far end. Half the club is 0.32 long and tilted by 70 degrees, which
      // adds about 0.11 in y and 0.30 in z to its centre and ends near (-0.31, 0.60). A new length
      // or angle for the club means moving this too. Both hang on the arm joint and swing with it.
      Part(rig.rightArm->gameObject(), "ClubHead", Mesh::Sphere, {0, -0.33f, 0.6f}, {0.34f, 0.34f, 0.34f},
           Shade(wood, 0.8f));
      break;
    }
    case AttackContent::Kind::Ranged: {  // the shaman: a robe, a tall crooked hat, a glowing staff
      const Color robe = c.color, trim{1.0f, 0.6f, 0.15f}, bone{0.85f, 0.8f, 0.65f}, wood{0.35f, 0.24f, 0.16f};
      // The robe hides the lower body, so this model has no legs and sets none in the rig. With
      // the joint at ground level, heights on the body count from the ground.
      GameObject& body = Joint(rigRoot, "Body", {0, 0.0f, 0});
      rig.body = &body.transform();
      // Centred at 0.5 with a half height of 0.5, the robe reaches from the ground to 1.0, where
      // the chest overlaps it.
      Part(body, "Robe", Mesh::Cylinder, {0, 0.5f, 0}, {0.95f, 0.5f, 0.95f}, Shade(robe, 0.8f));
      Part(body, "Hem", Mesh::Cylinder, {0, 0.06f, 0}, {1.0f, 0.05f, 1.0f}, trim);
      Part(body, "Chest", Mesh::Sphere, {0, 1.12f, 0}, {0.8f, 0.7f, 0.7f}, robe);
      Part(body, "Sash", Mesh::Box, {0, 1.0f, 0.02f}, {0.1f, 0.6f, 0.74f}, trim, {0, 0, 35});
      GameObject& head = Joint(body, "Head", {0, 1.58f, 0.05f});
      Part(head, "Mask", Mesh::Sphere, {0, 0, 0.04f}, {0.48f, 0.5f, 0.46f}, bone);
      Eyes(head, 0.03f, 0.24f, 0.1f, 0.1f, Color(1.0f, 0.45f, 0.05f), "Glow");
      Part(head, "Brim", Mesh::Cylinder, {0, 0.2f, 0}, {1.15f, 0.035f, 1.15f}, Shade(robe, 0.45f));
      // The hat is bent by stacking: crown, peak and tip each sit further back than the one below,
      // and the tilt grows from 8 to 20 degrees. The crown ends near 0.70 and the peak starts near
      // 0.62, so no gap shows between them.
      Part(head, "Crown", Mesh::Cylinder, {0, 0.46f, -0.02f}, {0.52f, 0.24f, 0.52f}, Shade(robe, 0.45f), {-8, 0, 0});
      Part(head, "Peak", Mesh::Cylinder, {0, 0.78f, -0.1f}, {0.3f, 0.16f, 0.3f}, Shade(robe, 0.45f), {-20, 0, 0});
      Part(head, "Tip", Mesh::Sphere, {0, 0.96f, -0.2f}, Vector3::one() * 0.18f, trim);
      Part(head, "Band", Mesh::Cylinder, {0, 0.27f, 0}, {0.55f, 0.04f, 0.55f}, trim);
      rig.leftArm = &Arm(body, "LeftArm", {-0.48f, 1.3f, 0}, 0.56f, 0.22f, robe, bone);
      rig.rightArm = &Arm(body, "RightArm", {0.48f, 1.3f, 0}, 0.56f, 0.22f, robe, bone);
      // The staff stands in the right hand, its orb well above the hat's brim.
      GameObject& arm = rig.rightArm->gameObject();
      // Measured from the shoulder at 1.3, the staff runs from -1.05 to 0.85, so it stands from
      // 0.25 to 2.15 above the ground. The claw is centred on its top end and the orb at 2.3,
      // against 1.78 for the brim.
      Part(arm, "Staff", Mesh::Cylinder, {0.02f, -0.1f, 0.12f}, {0.09f, 0.95f, 0.09f}, wood);
      Part(arm, "Claw", Mesh::Sphere, {0.02f, 0.85f, 0.12f}, {0.24f, 0.16f, 0.24f}, Shade(wood, 0.7f));
      Part(arm, "Orb", Mesh::Sphere, {0.02f, 1.0f, 0.12f}, Vector3::one() * 0.26f, Color(1.0f, 0.5f, 0.12f)).material =
          "Glow";
      break;
    }
    case AttackContent::Kind::Minotaur: {  // the minotaur: broad, a bull's head, horns, a great axe
      const Color hide = c.color, horn{0.93f, 0.87f, 0.7f}, iron{0.42f, 0.44f, 0.5f}, edge{0.95f, 0.3f, 0.12f};
      const Color leather{0.3f, 0.18f, 0.1f};
      rig.leftLeg = &Leg(rigRoot, "LeftLeg", {-0.24f, 0.62f, 0}, 0.58f, 0.34f, Shade(hide, 0.75f), Color(0.15f, 0.1f, 0.08f));
      rig.rightLeg = &Leg(rigRoot, "RightLeg", {0.24f, 0.62f, 0}, 0.58f, 0.34f, Shade(hide, 0.75f), Color(0.15f, 0.1f, 0.08f));
      GameObject& body = Joint(rigRoot, "Body", {0, 0.62f, 0});
      rig.body = &body.transform();
      Part(body, "Belly", Mesh::Capsule, {0, 0.42f, 0}, {0.9f, 0.45f, 0.72f}, hide);
      Part(body, "Chest", Mesh::Sphere, {0, 0.78f, 0.04f}, {1.15f, 0.66f, 0.78f}, hide);
      Part(body, "Kilt", Mesh::Cylinder, {0, 0.08f, 0}, {0.92f, 0.12f, 0.76f}, leather);
      Part(body, "Strap", Mesh::Box, {0, 0.7f, 0.02f}, {0.12f, 0.9f, 0.84f}, leather, {0, 0, -40});
      GameObject& head = Joint(body, "Head", {0, 1.2f, 0.2f});
      Part(head, "Skull", Mesh::Sphere, {}, {0.55f, 0.52f, 0.6f}, Shade(hide, 0.85f));
      Part(head, "Snout", Mesh::Box, {0, -0.1f, 0.3f}, {0.36f, 0.24f, 0.26f}, Shade(hide, 0.6f));
      // A quarter turn about x makes the flat disc face forward. Its 0.45 lies just beyond the
      // snout's front at 0.43.
      Part(head, "Ring", Mesh::Cylinder, {0, -0.2f, 0.45f}, {0.14f, 0.02f, 0.14f}, Color(1.0f, 0.8f, 0.25f),
           {90, 0, 0});
      Eyes(head, 0.08f, 0.24f, 0.14f, 0.1f, Color(1.0f, 0.25f, 0.08f), "Glow");
      for (float side : {-1.0f, 1.0f}) {
        // The horn leans out by 70 degrees and ends near (0.55, 0.27), where the lower end of the
        // steeper tip meets it. The two read as one curved horn only while their offsets and
        // angles fit. The side's sign mirrors the pair.
        Part(head, "Horn", Mesh::Capsule, {side * 0.36f, 0.2f, 0}, {0.15f, 0.2f, 0.15f}, horn, {0, 0, -side * 70});
        Part(head, "HornTip", Mesh::Capsule, {side * 0.58f, 0.38f, 0}, {0.1f, 0.14f, 0.1f}, horn, {0, 0, -side * 15});
      }
      rig.leftArm = &Arm(body, "LeftArm", {-0.62f, 0.95f, 0.05f}, 0.66f, 0.3f, hide, Shade(hide, 0.6f));
      rig.rightArm = &Arm(body, "RightArm", {0.62f, 0.95f, 0.05f}, 0.66f, 0.3f, hide, Shade(hide, 0.6f));
      // The axe, held across in both hands: its haft in the right, the blade up over the shoulder.
      GameObject& arm = rig.rightArm->gameObject();
      // Haft, blade and edge share the 70 degree tilt and the same x, so they line up as one axe
      // and have to be changed together. The haft's far end comes out near y -0.36 and z 1.0,
      // which is where the blade is placed.
      Part(arm, "Haft", Mesh::Cylinder, {-0.25f, -0.62f, 0.3f}, {0.1f, 0.75f, 0.1f}, leather, {70, 0, 0});
      Part(arm, "Blade", Mesh::Box, {-0.25f, -0.4f, 0.98f}, {0.08f, 0.62f, 0.46f}, iron, {70, 0, 0});
      Part(arm, "Edge", Mesh::Box, {-0.25f, -0.33f, 1.2f}, {0.09f, 0.62f, 0.1f}, edge, {70, 0, 0}).material = "Glow";
      break;
    }
  }
  return rig;
}

// Copies the transform pointers, so the rig struct may go afterwards but the model's objects must
// outlive the pose. The root is not passed on, and a model without legs hands over whatever the
// rig holds by default.
void PoseRig(CharacterPose& pose, const CharacterRig& rig) {
  pose.body = rig.body;
  pose.leftArm = rig.leftArm;
  pose.rightArm = rig.rightArm;
  pose.leftLeg = rig.leftLeg;
  pose.rightLeg = rig.rightLeg;
}

}  // namespace Pitfray
