/*
 * Exercises the consent service from its first start through answers, saving, reloading and
 * damaged data, and then the dialog that collects one answer. The fixture hands its settings to a
 * creator, starts a core with it and subscribes to the service, so `changes` records what is
 * announced after start-up. Stored sections must be planted before that start, because loading
 * happens during it. An answer takes a question out of the necessary list, whether it was yes or
 * no, and a reload can bring it back. The dialog test runs in a world of its own, without the
 * core.
 */
#include "framework/consent/UserConsentService.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "FrameworkFixture.h"
#include "framework/consent/GDPRPopup.h"
#include "framework/consent/UserConsentServiceCreator.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/vars/Variable.h"

using namespace Korvelsoft::UserConsent;
using Types = std::vector<ConsentTypes>;

namespace {

class ConsentTest : public FrameworkTest::CoreFixture {
 protected:
  ConsentTest() { creator.settings = &settings; }

  // The subscription comes after Start, so answers loaded from storage during start-up do not show
  // up in `changes`; a test that wants them must subscribe earlier, through InjectServices.
  UserConsentService& StartConsent() {
    Start({&creator});
    UserConsentService* service = Korvelsoft::Core::GetService<UserConsentService>();
    service->SubscribeConsentChanged([this](ConsentTypes type) { changes.push_back(type); });
    return *service;
  }

  UserConsentSettings settings{"Share your data?", "Are you 16?"};
  UserConsentServiceCreator creator;
  Types changes;
};

TEST_F(ConsentTest, AFirstStartHasBothQuestionsUnansweredGdprFirst) {
  UserConsentService& consent = StartConsent();
  EXPECT_TRUE(consent.IsInitialized());
  EXPECT_EQ(consent.GdprAccepted(), ConsentStatus::Undefined);
  EXPECT_EQ(consent.AgeRestrictedAccepted(), ConsentStatus::Undefined);
  EXPECT_EQ(*consent.GetNecessaryConsent(), (Types{ConsentTypes::GDPR, ConsentTypes::AgeRestricted}));
  EXPECT_EQ(consent.GetConsentText(ConsentTypes::GDPR), "Share your data?");
  EXPECT_EQ(consent.GetConsentText(ConsentTypes::AgeRestricted), "Are you 16?");
  consent.Disable();
  EXPECT_FALSE(consent.IsInitialized());
}

TEST_F(ConsentTest, OnlyARealChangeIsAnnounced) {
  UserConsentService& consent = StartConsent();
  auto before = consent.GetNecessaryConsent();
  consent.SetConsentStatus(ConsentTypes::GDPR, true);
  consent.SetConsentStatus(ConsentTypes::GDPR, true);
  // The second identical answer announces nothing, so two calls leave one entry.
  EXPECT_EQ(changes, Types{ConsentTypes::GDPR});
  EXPECT_EQ(*consent.GetNecessaryConsent(), Types{ConsentTypes::AgeRestricted});
  // A list taken earlier keeps what it held: each rebuild is a new list.
  EXPECT_EQ(before->size(), 2u);

  // Going to denied and back makes two more real changes: with the first acceptance that gives
  // three GDPR entries, followed by one for AgeRestricted.
  consent.SetConsentStatus(ConsentTypes::GDPR, false);
  consent.SetConsentStatus(ConsentTypes::GDPR, true);
  consent.SetConsentStatus(ConsentTypes::AgeRestricted, false);
  EXPECT_EQ(changes,
            (Types{ConsentTypes::GDPR, ConsentTypes::GDPR, ConsentTypes::GDPR, ConsentTypes::AgeRestricted}));
  // Denied counts as answered, so a refused question leaves the list too.
  EXPECT_TRUE(consent.GetNecessaryConsent()->empty());
}

TEST_F(ConsentTest, AValueThatIsNoQuestionFailsAndChangesNothing) {
  UserConsentService& consent = StartConsent();
  // 2 matches neither question, so each call that takes it must throw before any answer, list or
  // subscriber is touched.
  const auto bad = static_cast<ConsentTypes>(2);
  try {
    consent.SetConsentStatus(bad, true);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("consentType"), std::string::npos);
  }
  EXPECT_THROW(consent.GetConsentStatus(bad), std::out_of_range);
  EXPECT_THROW(consent.GetConsentText(bad), std::out_of_range);
  EXPECT_EQ(consent.GdprAccepted(), ConsentStatus::Undefined);
  EXPECT_EQ(consent.GetNecessaryConsent()->size(), 2u);
  EXPECT_TRUE(changes.empty());
}

TEST_F(ConsentTest, TheAnswersAreSavedAsCompactJsonAndLoadedAtTheNextStart) {
  UserConsentService& first = StartConsent();
  first.SetConsentStatus(ConsentTypes::GDPR, true);
  // 1 is accepted and -1 is unanswered; a denial is stored as 0.
  EXPECT_EQ(first.GetSaveData(), R"({"GdprAccepted":1,"AgeRestrictedAccepted":-1})");
  EXPECT_TRUE(first.IsDirtySaveData());
  // Clearing the flag does not stick: the service still reports its section as dirty afterwards.
  first.SetIsDirtySaveData(false);
  EXPECT_TRUE(first.IsDirtySaveData());
  // Quit has to come before the second core, which can only load an answer that has already
  // reached the storage.
  Quit();

  changes.clear();
  Types seen;
  UserConsentServiceCreator again;
  again.settings = &settings;
  // A subscriber that listens before the section is loaded hears the stored answer arrive.
  core = std::make_unique<Korvelsoft::Core>();
  core->save.Configure(storage, 120.0f);
  core->serviceCreators = {&again};
  // The callback runs inside Initialize, once the services exist, and searches the core's list for
  // the consent service by its type.
  core->InjectServices.Add([this, &seen] {
    for (const auto& s : core->services->services())
      if (auto* c = dynamic_cast<UserConsentService*>(s.get()))
        c->SubscribeConsentChanged([&seen](ConsentTypes type) { seen.push_back(type); });
  });
  core->Initialize();
  UserConsentService* loaded = Korvelsoft::Core::GetService<UserConsentService>();
  EXPECT_EQ(loaded->GdprAccepted(), ConsentStatus::Accepted);
  EXPECT_EQ(loaded->AgeRestrictedAccepted(), ConsentStatus::Undefined);
  EXPECT_EQ(*loaded->GetNecessaryConsent(), Types{ConsentTypes::AgeRestricted});
  // Only GDPR went from undefined to a stored answer. AgeRestricted was loaded as -1, the value it
  // already had, so nothing is announced for it.
  EXPECT_EQ(seen, Types{ConsentTypes::GDPR});
}

TEST_F(ConsentTest, AStoredSectionIsReadWhateverTheOrderAndCaseOfItsMembers) {
  // The members are swapped and one starts with a small letter, unlike the text the service
  // writes; the 0 must come back as denied.
  StoreSection(UserConsentService::SAVE_KEY, R"({"ageRestrictedAccepted":0,"GdprAccepted":1})");
  UserConsentService& consent = StartConsent();
  EXPECT_EQ(consent.GdprAccepted(), ConsentStatus::Accepted);
  EXPECT_EQ(consent.AgeRestrictedAccepted(), ConsentStatus::Denied);
  EXPECT_TRUE(consent.GetNecessaryConsent()->empty());
}

// A damaged section must not stop the start-up nor leave half an answer: the questions are asked
// again, and the error says so.
TEST_F(ConsentTest, ADamagedSectionStartsOverWithFreshAnswers) {
  // Each text fails in its own way: no JSON, an array instead of an object, a number above 1, a
  // string, a fraction, a number below -1, and no text. In the sixth the first answer is valid by
  // itself, yet it must not survive its bad neighbour.
  const char* damaged[] = {
      "not json",
      "[1,1]",
      R"({"GdprAccepted":2})",
      R"({"GdprAccepted":"1"})",
      R"({"GdprAccepted":1.5})",
      R"({"GdprAccepted":1,"AgeRestrictedAccepted":-2})",
      "",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    StoreSection(UserConsentService::SAVE_KEY, std::string(text));
    // Without this, the message logged in an earlier round would satisfy the check below.
    log.Clear();
    UserConsentService& consent = StartConsent();
    EXPECT_EQ(consent.GdprAccepted(), ConsentStatus::Undefined);
    EXPECT_EQ(consent.AgeRestrictedAccepted(), ConsentStatus::Undefined);
    EXPECT_EQ(consent.GetNecessaryConsent()->size(), 2u);
    EXPECT_TRUE(log.ContainsSubstring("The stored consent could not be read, asking again"));

    // A reload of the same damage after an answer goes back to unanswered too, and says so.
    consent.SetConsentStatus(ConsentTypes::GDPR, true);
    // Drops the announcement of the answer just given, so that the reload is recorded alone: GDPR
    // falls from accepted to undefined, while AgeRestricted was undefined already and stays
    // silent.
    changes.clear();
    Korvelsoft::SaveDataWrapper wrapper{std::string(text), 1};
    consent.ReloadSaveDataWrapper(&wrapper);
    EXPECT_EQ(consent.GdprAccepted(), ConsentStatus::Undefined);
    EXPECT_EQ(consent.GetNecessaryConsent()->size(), 2u);
    EXPECT_EQ(changes, Types{ConsentTypes::GDPR});
    Quit();
  }
}

TEST_F(ConsentTest, AReloadWithoutASectionForgetsTheAnswersAndRebuildsTheList) {
  UserConsentService& consent = StartConsent();
  consent.SetConsentStatus(ConsentTypes::GDPR, true);
  consent.SetConsentStatus(ConsentTypes::AgeRestricted, true);
  changes.clear();
  consent.ReloadSaveDataWrapper(nullptr);
  EXPECT_EQ(consent.GdprAccepted(), ConsentStatus::Undefined);
  EXPECT_EQ(consent.AgeRestrictedAccepted(), ConsentStatus::Undefined);
  EXPECT_EQ(consent.GetNecessaryConsent()->size(), 2u);
  // Both answers were given before the reload, so losing them is two real changes, announced in
  // question order.
  EXPECT_EQ(changes, (Types{ConsentTypes::GDPR, ConsentTypes::AgeRestricted}));

  // A section loaded later (a reload, an import) rebuilds the list as well.
  Korvelsoft::SaveDataWrapper wrapper{std::string(R"({"GdprAccepted":0,"AgeRestrictedAccepted":-1})"), 1};
  consent.LoadSaveDataWrapper(wrapper);
  // 0 is a denial and so an answer; -1 keeps AgeRestricted as the one open question.
  EXPECT_EQ(*consent.GetNecessaryConsent(), Types{ConsentTypes::AgeRestricted});
}

TEST_F(ConsentTest, ASubscriberThatThrowsIsLoggedAndTheOthersStillHear) {
  UserConsentService& consent = StartConsent();
  // In subscription order this one sits between the fixture's recorder and `late`, so the test has
  // a listener on either side of the one that fails.
  consent.SubscribeConsentChanged([](ConsentTypes) { throw std::runtime_error("listener broke"); });
  Types late;
  auto id = consent.SubscribeConsentChanged([&late](ConsentTypes type) { late.push_back(type); });
  EXPECT_NO_THROW(consent.SetConsentStatus(ConsentTypes::GDPR, true));
  EXPECT_EQ(changes, Types{ConsentTypes::GDPR});
  EXPECT_EQ(late, Types{ConsentTypes::GDPR});
  EXPECT_TRUE(log.ContainsSubstring("listener broke"));
  EXPECT_TRUE(consent.UnsubscribeConsentChanged(id));
  consent.SetConsentStatus(ConsentTypes::GDPR, false);
  // Still 1, because the denial came after `late` was unsubscribed.
  EXPECT_EQ(late.size(), 1u);
}

TEST_F(ConsentTest, WithoutSettingsTheServiceSaysSoAndHasNoTexts) {
  // Has to be cleared before the start, since the service is created from the creator during it.
  creator.settings = nullptr;
  UserConsentService& consent = StartConsent();
  EXPECT_TRUE(log.Contains("Settings are null!"));
  EXPECT_EQ(consent.GetConsentText(ConsentTypes::GDPR), "");
  EXPECT_TRUE(consent.IsInitialized());
}

TEST(GDPRPopup, ContinueSetsTheConsentRunsTheActionOnceAndRemovesTheDialog) {
  Engine::World world(Engine::WorldOptions{true, 1});
  Engine::Variable<bool> consent;
  Engine::GameObject& dialog = world.CreateGameObject("GDPRPopup");
  Engine::GameObject& buttonObject = world.CreateGameObject("Continue", &dialog.transform());
  auto& button = buttonObject.AddComponent<Engine::Button>();
  // Wired before it wakes, as a scene's assembly does.
  dialog.SetActive(false);
  auto& popup = dialog.AddComponent<GDPRPopup>();
  popup.continueButton = &button;
  popup.gdprConsent = &consent;
  int runs = 0;
  popup.SetUpContinueListener([&runs] { ++runs; });
  dialog.SetActive(true);
  world.Step();

  // Turns false once the object is destroyed, so it can be asked after the step, when `dialog`
  // would be a dangling reference.
  Engine::Ref<Engine::GameObject> alive(&dialog);
  button.Press();
  // Pressed again with no step in between, while the dialog has not been removed yet; the action
  // must still run just once.
  button.Press();
  EXPECT_TRUE(consent.Value());
  EXPECT_EQ(runs, 1);
  world.Step();
  EXPECT_FALSE(alive);
}

}  // namespace
