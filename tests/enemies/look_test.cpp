// The runner's look and its fall: skins as property blocks, gear with the closed hand, the
// greyscale, and the ragdoll of the character models (the blow, the freeze, the revive).

#include "EnemiesFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "game/content/CharacterModels.h"
#include "game/run/MyPlayerRagdoll.h"
#include "game/run/USkinChanger.h"

using engine::GameObject;
using engine::Vec3;
using u_skin_changer::USkinChanger;

namespace {

// Tests of the character models' look and fall. A test first calls `Model`, which fills `rig` and
// `skin`, and then works on those fields directly.
class RunnerLookTest : public EnemiesTest {
 protected:
  // Instantiates the character registered under `id` and looks up its "Rig" child. Without that
  // child, or without a skin changer on it, `skin` stays null, so a test has to check it before
  // use. A second call overwrites both fields.
  GameObject* Model(const std::string& id) {
    RegisterCharacterModels();
    GameObject* root = engine::Instantiate(*CharacterModel(id));
    rig = root->transform().Find("Rig") ? &root->transform().Find("Rig")->gameObject() : nullptr;
    skin = rig ? rig->GetComponent<USkinChanger>() : nullptr;
    return root;
  }
  // Builds a bare player asset whose arrays have the wanted sizes and default entries. The tests
  // keep the result in a local variable because the skin changer is handed its address, so it has
  // to outlive the calls that read it.
  PlayersSO So(const std::string& id, int skins, int gear) {
    PlayersSO so;
    so.playerID = id;
    so.array_skinsData.resize(skins);
    so.array_assetsData.resize(gear);
    return so;
  }
  GameObject* rig = nullptr;
  USkinChanger* skin = nullptr;
};

}  // namespace

TEST_F(RunnerLookTest, SkinsGoOnPropertyBlocksAndLeaveTheSharedMaterials) {
  Model("goat");
  ASSERT_NE(skin, nullptr);
  ASSERT_FALSE(skin->array_playSkinsMats.empty());
  ASSERT_EQ(skin->array_skinsTextures.size(), 4u);
  engine::MeshRenderer* r = skin->array_playSkinsMats[0];
  auto shared = r->sharedMaterial();
  // Taken before any skin is applied, so that a later change to the shared material, which other
  // renderers may use too, would show up as a difference.
  const auto before = shared->mainTexture();
  PlayersSO so = So("goat", 4, 0);
  skin->playerSO = &so;
  // Index 2 of the four textures is stored as equipped. `SetGameSkin` is given no index and has to
  // find this one through the asset's `playerID`.
  prefs->SetPlayerEquippedSkin("goat", 2);
  skin->SetGameSkin();
  EXPECT_EQ(skin->auto_equippedSkin, 2);
  EXPECT_EQ(r->propertyBlock().properties().GetTexture("_MainTexture"),
            skin->array_skinsTextures[2]);
  EXPECT_EQ(shared->mainTexture(), before) << "the shared material is never changed";
  skin->SetPreviewSkin(1);
  EXPECT_EQ(r->propertyBlock().properties().GetTexture("_MainTexture"),
            skin->array_skinsTextures[1]);
  EXPECT_EQ(prefs->CheckPlayerEquippedSkin("goat"), 2) << "a preview stores nothing";
  skin->SetGreyscale(1);
  EXPECT_FLOAT_EQ(skin->objectToSetGray->propertyBlock().GetFloat("_Desaturate"), 1);
}

TEST_F(RunnerLookTest, GearSlotsShowTheirPiecesAndTheThirdClosesTheHand) {
  Model("ranger");
  ASSERT_EQ(skin->array_assetsGo.size(), 4u);
  // Four gear entries match the four gear objects asserted above; no skins are needed here.
  PlayersSO so = So("ranger", 0, 4);
  skin->playerSO = &so;
  prefs->SetPlayerEquippedGear(0, "ranger", true);
  prefs->SetPlayerEquippedGear(2, "ranger", true);
  skin->SetGameAssets();
  EXPECT_TRUE(skin->array_assetsGo[0]->activeSelf());
  EXPECT_FALSE(skin->array_assetsGo[1]->activeSelf());
  EXPECT_TRUE(skin->array_assetsGo[2]->activeSelf());
  EXPECT_TRUE(skin->animRef->GetBool("CloseHand"));
  // Slots 0 and 2 are worn, so the list holds the default body parts plus these two pieces.
  EXPECT_EQ(skin->list_objectsToBlink.size(), skin->defaultBodyParts.size() + 2);

  // The preview shows slot 1 alone: it hides the worn pieces 0 and 2, and since the third slot is
  // now empty the hand opens again, although slot 2 stays stored as equipped.
  skin->SetPreviewAsset(1);
  for (int g = 0; g < 4; ++g)
    EXPECT_EQ(skin->array_assetsGo[g]->activeSelf(), g == 1);
  EXPECT_FALSE(skin->animRef->GetBool("CloseHand"));
  EXPECT_TRUE(prefs->CheckPlayerEquippedGear(2, "ranger")) << "a preview stores nothing";
}

TEST_F(RunnerLookTest, RagdollTakesTheBlowOnTheNearestBoneFreezesAfterTwoSecondsAndRevives) {
  Model("pig");
  auto* ragdoll = rig->GetComponent<MyPlayerRagdoll>();
  ASSERT_NE(ragdoll, nullptr);
  ASSERT_GE(ragdoll->ragdollRigidbodies.size(), 6u) << "the figure's pivots are its bones";
  for (auto* rb : ragdoll->ragdollRigidbodies)
    EXPECT_TRUE(rb->isKinematic());
  engine::Rigidbody* head = nullptr;
  for (auto* rb : ragdoll->ragdollRigidbodies)
    if (rb->gameObject().name() == "Head") head = rb;
  ASSERT_NE(head, nullptr);
  // The hit point is the head's own position, so its distance to that bone is zero and the head
  // has to be picked as the nearest.
  ragdoll->HitPlayer(Vec3(0, 0, 5), head->transform().position());
  EXPECT_EQ(ragdoll->auto_injuredRb, head);
  for (auto* rb : ragdoll->ragdollRigidbodies)
    EXPECT_FALSE(rb->isKinematic());
  EXPECT_FALSE(ragdoll->animRef->enabled());

  // Three seconds is longer than the two-second freeze delay, so a timer that ignored the time
  // scale would already have made the head kinematic.
  engine::Time::SetTimeScale(0);
  RunSeconds(3);  // paused: the freeze waits
  EXPECT_FALSE(head->isKinematic());
  engine::Time::SetTimeScale(1);
  RunSeconds(2.1);
  for (auto* rb : ragdoll->ragdollRigidbodies)
    EXPECT_TRUE(rb->isKinematic()) << "frozen in its pose";
  // Freezing only stops the bodies. The animator stays off, or it would pull the figure out of its
  // fallen pose; `ResurrectFromHit` is what turns it on again.
  EXPECT_FALSE(ragdoll->animRef->enabled());

  ragdoll->ResurrectFromHit();
  EXPECT_TRUE(ragdoll->animRef->enabled());
  for (auto* rb : ragdoll->ragdollRigidbodies)
    EXPECT_TRUE(rb->isKinematic());
}
