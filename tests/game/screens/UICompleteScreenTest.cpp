/*
 * Plays won and lost races through the completion and new-unlock screens and checks what is shown,
 * paid and saved. A test raises the race events, lets time pass until the screen is up and
 * counting, presses a button and waits for the hide to end, which is when the earnings are paid or
 * an advert starts. The scripted facade then gives the advert's answer, on which the remaining
 * payment depends. Managers, events and the facade are reached through static state, so the
 * fixture fills in those pointers before the screens are created and clears them afterwards.
 */
#include <string>
#include <vector>

#include "game/core/GameLayers.h"
#include "game/economy/Currencies.h"
#include "game/flow/GameManager.h"
#include "game/heroes/HeroTypes.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/screens/UICompleteScreen.h"
#include "game/screens/UINewUnlockScreen.h"
#include "platform/engine/Animator.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/RecordingSoundPlayer.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiButton.h"
#include "sdk/adverts/AdManager.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/ScriptedAdvertFacade.h"

namespace game::test {
namespace {

using sdk::FacadeEvent;

// The shipped completion and new-unlock screens on a canvas, the real advert policy over a
// scripted facade, fresh wallets, and a roster of two unlocked heroes and one locked hero
// (AQUAMAN) that a test sets up. The roster and the level loop are not woken: they only answer
// the screens' questions.
class CompletionFixture : public ScreenFixture {
 protected:
  // The order matters. The facade is in place before the AdManager is added, and both managers are
  // reachable through their instance pointers before the canvas creates the screens. Since the
  // level object is inactive, those two pointers are assigned here by hand.
  CompletionFixture() {
    RegisterHeroTypes(registry);
    sdk::AdManager::SetFacade(&facade);
    w->CreateGameObject("Adverts").AddComponent<sdk::AdManager>();

    rv::GameObject& level = w->CreateGameObject("Level");
    level.SetActive(false);
    roster = &level.AddComponent<RizuvIzerManager>();
    // Sized once before any reference is taken: a later growth of the vector could move the heroes
    // and leave the reference to the locked one dangling.
    roster->heroes.resize(3);
    // Zero required plays makes a hero count as unlocked, so the first two need nothing more.
    // AQUAMAN gets 10 below, which keeps a test's few wins from unlocking him unless the test
    // lowers the number.
    for (Hero& hero : roster->heroes) hero.requiredPlaysToUnlock = 0;
    roster->heroes[1].type = HeroType::DAZU;
    Hero& locked = roster->heroes[2];
    locked.type = HeroType::AQUAMAN;
    locked.description = "Swims through any canal.";
    locked.requiredPlaysToUnlock = 10;
    RizuvIzerManager::instance = roster;
    GameManager& loop = level.AddComponent<GameManager>();
    loop.heroManager = roster;
    GameManager::instance = &loop;

    auto scene = library.Parse(R"({"object": {"name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920]}},
        {"type": "UIScreenSet", "fields": {"screens": ["templates/screens/complete.json",
            "templates/screens/new_unlock.json"]}}]}})",
                               "canvas.json");
    EXPECT_TRUE(scene.ok()) << scene.error;
    rv::Instantiate(*w, *scene.value);
    complete = UICompleteScreen::instance.get();
    unlock = UINewUnlockScreen::instance.get();
  }
  // The facade is a member of this fixture, so the static pointer to it must be cleared before the
  // member is destroyed. The two manager instances are cleared so that the next test does not
  // start with this world's objects.
  ~CompletionFixture() override {
    sdk::AdManager::SetFacade(nullptr);
    RizuvIzerManager::instance = nullptr;
    GameManager::instance = nullptr;
  }

  Hero& aquaman() { return roster->heroes[2]; }
  double money() { return Currencies::money().amount(); }

  // A won race as the level loop sees it: the counter raised, then the completion event.
  void Win() {
    // The level counter is raised before the completion event because the reward depends on it:
    // the first win, at level 1, pays 100 and the second, at level 2, pays 110.
    GameEvents::EnterReset();
    GameEvents::EnterLevelBegin();
    w->prefs().SetInt("Level", w->prefs().GetInt("Level", 0) + 1);
    GameEvents::EnterLevelComplete(LevelCompleteState::PLAYER_WINS);
  }
  // A win, the 2 s until the screen shows and the 1 s count.
  void WinAndCount() {
    Win();
    // The extra 0.02 s is one frame, to be past the delay and not just on it; the 0.1 s below does
    // the same for the count.
    Seconds(UICompleteScreen::kShowDelaySeconds + 0.02);
    // A failed ASSERT returns from this helper but not from the test that called it, so the test's
    // own checks still run afterwards.
    ASSERT_TRUE(complete->isVisible());
    Seconds(UICompleteScreen::kCountSeconds + 0.1);
  }
  // False for an empty reference, for an object that is inactive itself or through a parent, and
  // for a button that refuses the click. An active holder must carry a UiButton, since the
  // component is used without a check.
  static bool Press(const rv::Ref<rv::GameObject>& holder) {
    return holder && holder->activeInHierarchy() &&
           holder->GetComponent<rv::UiButton>()->OnPointerClick();
  }
  // Unlike the overload for objects, this one does not look at whether the button is active; the
  // answer is the button's own.
  static bool Press(const rv::Ref<rv::UiButton>& button) {
    return button && button->OnPointerClick();
  }
  // Long enough for the hide animation to finish, so that what happens at its end, such as the
  // payment, can be checked right after.
  void UntilHidden() { Seconds(0.4); }

  sdk::test::ScriptedAdvertFacade facade;
  RizuvIzerManager* roster = nullptr;
  UICompleteScreen* complete = nullptr;
  UINewUnlockScreen* unlock = nullptr;
};

using UICompleteScreenTest = CompletionFixture;

TEST_F(UICompleteScreenTest, PaysOneHundredThenTenMorePerLevel) {
  ASSERT_NE(complete, nullptr);
  // Without an interstitial ready the plain collect pays as soon as the hide ends, which keeps
  // adverts out of the sums.
  facade.interstitialReady = false;
  WinAndCount();
  EXPECT_EQ(complete->moneyLabel->text, "+100");
  ASSERT_TRUE(Press(complete->collectButton));
  EXPECT_EQ(money(), 0.0) << "credited when the hide animation ends";
  UntilHidden();
  EXPECT_EQ(money(), 100.0);
  EXPECT_EQ(GameEvents::gameState, GameState::MENU);

  WinAndCount();
  EXPECT_EQ(complete->moneyLabel->text, "+110");
  ASSERT_TRUE(Press(complete->collectButton));
  UntilHidden();
  // 100 from level 1 plus 110 from level 2.
  EXPECT_EQ(money(), 210.0);
}

TEST_F(UICompleteScreenTest, TheCountChimesAsTheEarningsRiseAndTheCollectClicks) {
  // The cast relies on InstallSoundPlayer returning the very player passed in. It is installed
  // before the win so that no sound of the show is missed.
  auto& sounds = static_cast<rv::RecordingSoundPlayer&>(
      rv::InstallSoundPlayer(*w, std::make_unique<rv::RecordingSoundPlayer>()));
  facade.interstitialReady = false;
  Win();
  Seconds(UICompleteScreen::kShowDelaySeconds + 0.02);
  // Taken one frame after the screen is due, so the chime times below are measured from about the
  // start of the count.
  const double countBegan = w->time().realtimeSinceStartup();
  Seconds(UICompleteScreen::kCountSeconds + 0.1);
  std::vector<double> chimes;
  for (const rv::PlayedSound& sound : sounds.played()) {
    if (sound.shape == rv::SoundShape::Chime) chimes.push_back(sound.realTime - countBegan);
  }
  // Eight chimes spread evenly over the 1 s count lie 0.125 s apart, which puts the first one
  // under 0.2 s and the last one at the end.
  ASSERT_EQ(chimes.size(), 8u);
  EXPECT_LT(chimes.front(), 0.2);  // spread over the count, the last as it ends
  EXPECT_NEAR(chimes.back(), UICompleteScreen::kCountSeconds, 0.05);
  EXPECT_EQ(sounds.Count(rv::SoundShape::Click), 0);
  ASSERT_TRUE(Press(complete->collectButton));
  EXPECT_EQ(sounds.Count(rv::SoundShape::Click), 1);
}

TEST_F(UICompleteScreenTest, TheCollectCountsOnWhileTheScreenHides) {
  facade.interstitialReady = false;
  Win();
  // The press comes about 0.3 s into the 1 s count and the hide is over within another 0.4 s, so
  // the count is still short of 100 when the payment is taken.
  Seconds(UICompleteScreen::kShowDelaySeconds + 0.3);
  ASSERT_TRUE(Press(complete->collectButton));
  const double atPress = complete->moneyEarned;
  UntilHidden();
  EXPECT_GT(money(), atPress) << "the value counted when the hide ended, not at the press";
  EXPECT_LT(money(), 100.0);
  // Lets the count run out: the screen's own value reaches 100, while the wallet keeps the smaller
  // amount it was given.
  Seconds(UICompleteScreen::kCountSeconds);
  EXPECT_EQ(complete->moneyEarned, 100.0);
  EXPECT_LT(money(), 100.0) << "taken once, at the end of the hide";
}

// The triple collect: offered only with a video ready when the buttons came on; the video's
// answer decides between three times and once the amount, and the menu does not wait for it.
TEST_F(UICompleteScreenTest, TripleCollectPaysThreeTimesOnlyForAWatchedVideo) {
  struct Row {
    const char* name;
    bool goneAtPress;  // the video was ready when offered, but not any more when pressed
    FacadeEvent outcome;
    double paid;
  };
  const std::vector<Row> rows = {
      {"granted", false, FacadeEvent::VideoSuccess, 300.0},
      {"cancelled", false, FacadeEvent::VideoCancel, 100.0},
      {"unavailable by the press", true, FacadeEvent::VideoSuccess, 100.0},
  };
  double before = 0.0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Win() raises the level to 1 again, so the amount is 100 in each row and the expected
    // payments can be compared directly.
    w->prefs().SetInt("Level", 0);
    facade.rewardedReadyByDefault = true;
    facade.rewardedShows.clear();
    WinAndCount();
    EXPECT_TRUE(complete->collectButton3x->activeSelf());
    EXPECT_FALSE(complete->collectButton3xInactive->activeSelf());
    // Changed after the buttons came on, so the triple button is still offered and the missing
    // video shows up at the press.
    facade.rewardedReadyByDefault = !row.goneAtPress;
    ASSERT_TRUE(Press(complete->collectButton3x));
    UntilHidden();
    EXPECT_EQ(GameEvents::gameState, GameState::MENU) << "the reset does not wait for the video";
    EXPECT_EQ(facade.rewardedShows.size(), row.goneAtPress ? 0u : 1u);
    facade.Raise(FacadeEvent::VideoDisplay);
    facade.Raise(row.outcome);
    // A further answer after the deciding one must not pay again; a second payment would make the
    // difference below too large.
    facade.Raise(FacadeEvent::VideoFail);
    // The wallet keeps growing over the rows (300, 400, 500), so the gain of each row is compared,
    // not the total.
    EXPECT_EQ(money() - before, row.paid);
    before = money();
  }

  facade.rewardedReadyByDefault = false;
  WinAndCount();
  EXPECT_FALSE(complete->collectButton3x->activeSelf()) << "no video, no triple button";
  EXPECT_TRUE(complete->collectButton3xInactive->activeSelf());
}

TEST_F(UICompleteScreenTest, ALateVideoAnswerPaysWhatItsOwnShowCounted) {
  WinAndCount();
  ASSERT_TRUE(Press(complete->collectButton3x));
  UntilHidden();
  Win();  // the next show resets and counts again before the first video answers
  // The second show is 0.1 s into its own count, so the screen's current value is no longer the
  // first win's 100. The late success still has to pay 3 * 100, which means the amount belongs to
  // the video that was started.
  Seconds(UICompleteScreen::kShowDelaySeconds + 0.1);
  facade.Raise(FacadeEvent::VideoSuccess);
  EXPECT_EQ(money(), 300.0);
}

TEST_F(UICompleteScreenTest, ThePlainCollectGoesThroughTheInterstitialRule) {
  WinAndCount();  // a few seconds after the policy began: too early for an interstitial
  ASSERT_TRUE(Press(complete->collectButton));
  UntilHidden();
  EXPECT_TRUE(facade.interstitialShows.empty());
  EXPECT_EQ(money(), 100.0) << "credited at once";

  // Enough time for the policy to allow an interstitial on the next collect. The wallet then stays
  // at 100 until the close event, which adds the 110 of level 2.
  Seconds(40.0);
  WinAndCount();
  ASSERT_TRUE(Press(complete->collectButton));
  UntilHidden();
  EXPECT_EQ(facade.interstitialShows, std::vector<std::string>{"I_COLLECT"});
  EXPECT_EQ(money(), 100.0) << "credited when the interstitial ends";
  facade.Raise(FacadeEvent::InterstitialClose);
  EXPECT_EQ(money(), 210.0);
}

TEST_F(UICompleteScreenTest, PressesAfterTheFirstAreIgnored) {
  facade.interstitialReady = false;
  WinAndCount();
  ASSERT_TRUE(Press(complete->collectButton));
  // Calls the handlers directly, past the buttons, so the screen itself has to refuse them. A
  // second plain collect would give 200, and a triple one would start a video.
  complete->OnClickCollectx3();
  complete->OnClickCollect();
  UntilHidden();
  EXPECT_EQ(money(), 100.0);
  EXPECT_TRUE(facade.rewardedShows.empty());
}

TEST_F(UICompleteScreenTest, TheUnlockingWinCollectsByItselfAndPresentsTheHero) {
  // One play is now enough, so the next win is the unlocking one.
  aquaman().requiredPlaysToUnlock = 1;
  WinAndCount();
  EXPECT_FALSE(Press(complete->collectButton)) << "no press while the unlock is pending";
  EXPECT_FALSE(complete->collectButton3x->activeSelf());
  EXPECT_FALSE(complete->collectButton3xInactive->activeSelf());

  // WinAndCount() already spent the count plus 0.12 s since the show delay ended, so this brings
  // the total to the unlock delay plus 0.12 s: past the automatic collect, but still inside the
  // hide.
  Seconds(UICompleteScreen::kUnlockFinishDelaySeconds - UICompleteScreen::kCountSeconds);
  EXPECT_EQ(complete->phase(), UIBaseScreen::Phase::Hiding);
  ASSERT_TRUE(unlock->isVisible());
  EXPECT_EQ(unlock->description->text, "Swims through any canal.");
  EXPECT_FALSE(Press(complete->collectButton)) << "the buttons stay off while the screen hides";
  EXPECT_FALSE(Press(complete->collectButton3x));
  complete->OnClickCollectx3();

  UntilHidden();
  EXPECT_EQ(money(), 100.0);
  // The automatic collect pays the plain amount and bypasses both kinds of advert.
  EXPECT_TRUE(facade.rewardedShows.empty() && facade.interstitialShows.empty());
  EXPECT_EQ(GameEvents::gameState, GameState::MENU);
  EXPECT_TRUE(aquaman().isUnlocked());
  // The saved value is the number of plays, here 1 of 1; the silhouette test finds 2 after its
  // second play.
  EXPECT_EQ(w->prefs().GetInt("unlock.AQUAMAN"), 1);

  // Claiming with a video: back to the menu when the video answers, whatever it says.
  ASSERT_TRUE(Press(unlock->getItButton));
  EXPECT_EQ(facade.rewardedShows, std::vector<std::string>{"RV_NEW_UNLOCK"});
  // The screen stays up until the video answers, so the button has to refuse a second press by
  // itself.
  EXPECT_FALSE(Press(unlock->getItButton)) << "one video per show";
  EXPECT_EQ(unlock->phase(), UIBaseScreen::Phase::Shown);
  facade.Raise(FacadeEvent::VideoCancel);
  EXPECT_EQ(unlock->phase(), UIBaseScreen::Phase::Hiding);
  UntilHidden();
  EXPECT_FALSE(unlock->isVisible());
  // Cancelling the video does not take the hero back: the win had already unlocked him.
  EXPECT_TRUE(aquaman().isUnlocked());
}

TEST_F(UICompleteScreenTest, TheNewUnlockScreenLeadsToTheMenuWithoutAVideoToo) {
  for (bool claim : {true, false}) {
    SCOPED_TRACE(claim ? "claim, no video ready" : "decline");
    facade.rewardedReadyByDefault = false;
    // Starts a race first, so that the MENU state expected below is the result of the press, in
    // the second pass as well.
    GameEvents::EnterLevelBegin();
    GameEvents::EnterNewUnlock(aquaman());
    Seconds(0.5);
    // With no video ready, claiming has nothing to wait for: both buttons return to the menu
    // within the press itself.
    ASSERT_TRUE(Press(claim ? unlock->getItButton : unlock->loseItButton));
    EXPECT_EQ(GameEvents::gameState, GameState::MENU);
    EXPECT_EQ(unlock->phase(), UIBaseScreen::Phase::Hiding);
    UntilHidden();
  }
  EXPECT_TRUE(facade.rewardedShows.empty());
}

TEST_F(UICompleteScreenTest, ThePlayShowsAsASilhouetteFillingUp) {
  aquaman().requiredPlaysToUnlock = 3;
  aquaman().currentPlays = 1;
  // The win raises the plays from 1 to 2 of 3, and 66.7 is rounded to 67%. The text shows the new
  // share at once, while the fill starts at the old 1/3 and reaches 2/3 after its delay and its
  // running time.
  Win();
  Seconds(UICompleteScreen::kShowDelaySeconds + 0.02);
  EXPECT_EQ(aquaman().currentPlays, 2);
  EXPECT_EQ(w->prefs().GetInt("unlock.AQUAMAN"), 2);
  EXPECT_EQ(complete->percentComplete->text, "67% complete");
  EXPECT_FLOAT_EQ(complete->silhouetteFill->fillAmount(), 1.0f / 3.0f);
  Seconds(UICompleteScreen::kFillDelaySeconds + UICompleteScreen::kFillSeconds + 0.1);
  EXPECT_FLOAT_EQ(complete->silhouetteFill->fillAmount(), 2.0f / 3.0f);

  // The reference does not keep the object alive: it turns false once the model is destroyed,
  // which the end of this test uses.
  const rv::Ref<rv::GameObject> first = complete->currentSilhouetteModel;
  ASSERT_TRUE(first);
  rv::GameObject* model = first.get();
  EXPECT_EQ(model->transform().parent(), &complete->silhouetteObjectParent->transform());
  int onLayer = 0;
  // The argument true brings in inactive children too, so the check also proves that hidden models
  // are not on the preview layer.
  for (rv::Animator* animator : model->GetComponentsInChildren<rv::Animator>(true)) {
    const bool shown = animator->gameObject().activeInHierarchy();
    EXPECT_EQ(animator->gameObject().layer() == GameLayers::kSilhouettePreview, shown);
    if (shown) {
      ++onLayer;
      EXPECT_TRUE(animator->IsInState("Run"));
    }
  }
  EXPECT_EQ(onLayer, 1) << "only AQUAMAN's model";

  ASSERT_TRUE(Press(complete->collectButton));
  UntilHidden();
  // This win is AQUAMAN's third of three plays, so even the unlocking show gets a fresh silhouette
  // model.
  WinAndCount();
  EXPECT_FALSE(first) << "each show replaces the copy of the last one";
  EXPECT_TRUE(complete->currentSilhouetteModel);
}

TEST_F(UICompleteScreenTest, PercentIsRoundedHalfToEven) {
  struct Row {
    int plays, required;
    const char* text;
  };
  for (const Row& row :
       {Row{1, 3, "33% complete"}, Row{2, 3, "67% complete"}, Row{1, 8, "12% complete"},
        Row{3, 8, "38% complete"}, Row{4, 4, "100% complete"}}) {
    EXPECT_EQ(UICompleteScreen::PercentText(row.plays, row.required), row.text)
        << row.plays << "/" << row.required;
  }
}

TEST_F(UICompleteScreenTest, ALostRaceMarksThePendingCustomTrackAndShowsNothing) {
  Hero& dazu = roster->heroes[1];
  dazu.useCustomTrack = true;
  for (LevelCompleteState outcome :
       {LevelCompleteState::AI_WINS, LevelCompleteState::PLAYER_DIED}) {
    // Cleared in each pass, so that both ways of losing have to set it themselves.
    dazu.completedCustomTrack = false;
    GameEvents::EnterReset();
    GameEvents::EnterLevelBegin();
    GameEvents::EnterLevelComplete(outcome);
    EXPECT_TRUE(dazu.completedCustomTrack);
    EXPECT_EQ(w->prefs().GetInt("completed.level.DAZU"), 1);
    Seconds(UICompleteScreen::kShowDelaySeconds + 0.5);
    EXPECT_FALSE(complete->isVisible());
  }
  // A lost race is not a play toward the unlock.
  EXPECT_EQ(aquaman().currentPlays, 0);
}

TEST_F(UICompleteScreenTest, WithEveryHeroUnlockedNoPlayIsCounted) {
  // Now all three heroes are unlocked, so there is no silhouette to show and nothing for the
  // buttons to wait for.
  aquaman().requiredPlaysToUnlock = 0;
  Win();
  Seconds(UICompleteScreen::kShowDelaySeconds + 0.02);
  EXPECT_FALSE(complete->silhouetteObject->activeSelf());
  EXPECT_TRUE(complete->collectButton->GetComponent<rv::UiButton>()->interactable())
      << "enabled at once";
  EXPECT_EQ(complete->currentSilhouetteModel.get(), nullptr);
  for (const Hero& hero : roster->heroes) EXPECT_EQ(hero.currentPlays, 0);
}

// The shipped layouts played by a finger: the tap lands on the button the player sees.
class CompletionTapTest : public CompletionFixture {
 protected:
  // The input takes ownership of the source and hands back a reference to it, so `fake` is valid
  // as long as that source stays installed. The 720 x 1280 screen is two thirds of the canvas's
  // 1080 x 1920 reference, so taps go through a scaled layout.
  CompletionTapTest() : fake(rv::Input::Of(*w).SetSource(std::make_unique<rv::FakeInputSource>())) {
    fake.SetScreenSize(720, 1280);
  }
  // Aims at the button's centre in screen pixels and runs two frames for the tap to be handled.
  // The button needs a RectTransform.
  void Tap(const rv::GameObject& button) {
    fake.Tap(button.GetComponent<rv::RectTransform>()->ScreenCenter());
    w.Tick(0.02, 2);
  }

  rv::FakeInputSource& fake;
};

TEST_F(CompletionTapTest, TheShippedButtonsAnswerTaps) {
  // Two plays: the first win leaves the hero locked and offers the triple collect, the second one
  // unlocks him.
  aquaman().requiredPlaysToUnlock = 2;
  WinAndCount();
  Tap(*complete->collectButton3x);
  EXPECT_EQ(facade.rewardedShows, std::vector<std::string>{})
      << "the video comes when the hide ends";
  UntilHidden();
  EXPECT_EQ(facade.rewardedShows, std::vector<std::string>{"RV_COLLECTX3"});
  facade.Raise(FacadeEvent::VideoSuccess);
  EXPECT_EQ(money(), 300.0);

  WinAndCount();  // the unlocking win, at level 2
  Seconds(UICompleteScreen::kUnlockFinishDelaySeconds);
  ASSERT_TRUE(unlock->isVisible());
  Tap(unlock->loseItButton->gameObject());
  EXPECT_EQ(unlock->phase(), UIBaseScreen::Phase::Hiding);
  UntilHidden();
  // 300 from the tripled first win and the plain 110 of level 2, collected automatically.
  EXPECT_EQ(money(), 300.0 + 110.0);
  // Any console line above plain information fails the test with its text, so the shipped layouts
  // also have to run without warnings.
  for (const rv::ConsoleMessage& line : w.console.messages()) {
    if (line.channel != rv::LogChannel::Info) ADD_FAILURE() << line.text;
  }
}

}  // namespace
}  // namespace game::test
