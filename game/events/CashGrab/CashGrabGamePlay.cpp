/*
 * Runs one cash-grab game as a chain of coroutines: the opening, the grab sequence, the dropping
 * of notes, the result count-up and the claim. InstantiateItem resets the shared state and starts
 * the opening; the two buttons start the grab and the claim. Each note reports back through
 * ClickOnCash or GoneOffScreen, and both lower itemsLeft until FinishCheck shows the result. The
 * flags canGrab, resultShown_ and isInClaimReward decide which step may start next, so a button
 * press at the wrong moment does nothing.
 */
#include "game/events/CashGrab/CashGrabGamePlay.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/anim/Tweens.h"
#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/events/CashGrab/CashGrabCash.h"
#include "game/events/CashGrab/CashGrabMoneyShowClick.h"
#include "game/events/LiveOps/LiveOpsCity.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

void SetActive(engine::Component* widget, bool active) {
  if (widget) SetActive(&widget->gameObject(), active);
}

}  // namespace

void CashGrabGamePlay::Start() {
  if (tabToGrabButton) tabToGrabButton->onClick.AddListener([this] { StartGrab(); });
  if (claimButton) claimButton->onClick.AddListener([this] { Claim(); });
}

void CashGrabGamePlay::InstantiateItem(std::vector<int> notes, std::vector<uint64_t> values,
                                       int multiplier, bool isMaxMulti,
                                       std::function<void()> doAfter,
                                       std::function<void()> settle) {
  totallReward = 0;
  _cashScores = std::move(values);
  _multiPlier = multiplier;
  _isMaxMulti = isMaxMulti;
  _doAfter = std::move(doAfter);
  _settle = std::move(settle);
  _cashToInstatiate = std::move(notes);
  // Counts the whole game, including notes not yet spawned, so a player who taps faster than the
  // notes drop can't end the game early.
  itemsLeft = static_cast<int>(_cashToInstatiate.size());
  canGrab = false;
  // Also blocks Claim until this game's own result is reached.
  resultShown_ = false;
  pausesAfter.clear();
  SetActive(tabToGrabButton, false);
  SetActive(botPanel, false);
  SetActive(resultDisplay, false);
  DataManager& data = *DataManager::Instance();
  Vevivediv::SendDesignEvent("LiveOps", "CashGrab/Enter",
                             {{"Multiplier", multiplier}, {"City", data.GetCityLevel()}});
  StartCoroutine(flowCor_, Opening());
}

engine::Routine CashGrabGamePlay::Opening() {
  OpenPanel();
  isInClaimReward = false;
  SetActive(descriptionText, false);
  co_await engine::EndOfFrame();
  SetActive(character, false);
  co_await engine::Wait(0.5);
  SetActive(character, true);
  if (character) {
    // The character pops in.
    character->transform().localScale = {0.6f, 0.6f, 1};
    engine::anim::ScaleTo(&character->transform(), 1.0f, 0.3);
  }
  co_await engine::Wait(1.0);
  SetActive(descriptionText, true);
  SetActive(tabToGrabButton, true);
  // Set last, so StartGrab does nothing while the opening still plays.
  canGrab = true;
}

void CashGrabGamePlay::StartGrab() {
  if (!canGrab) return;
  // Cleared at once, so a second tap can't start a second drop of the same notes.
  canGrab = false;
  StartCoroutine(flowCor_, GrabSequence());
}

engine::Routine CashGrabGamePlay::GrabSequence() {
  SetActive(tabToGrabButton, false);
  co_await engine::Wait(0.4);
  if (character) {
    // The money rain: the character jumps for joy.
    engine::anim::ScaleTo(&character->transform(), 1.25f, 0.25);
    engine::anim::ScaleTo(&character->transform(), 1.0f, 0.25)->SetDelay(0.25);
  }
  ISoundManager::Current().PlayAudioClip(SoundType::CashGrab_Intro);
  co_await engine::Wait(0.5);
  SetActive(descriptionText, false);
  co_await engine::Wait(1.1);
  co_await engine::Wait(0.3);
  co_await engine::Wait(1.0);
  co_await engine::Wait(0.7);
  co_await engine::Wait(0.5);
  // Runs under its own handle, because the dropping goes on while this sequence waits and hides
  // the character, and usually long after it has ended.
  StartCoroutine(dropCor_, DropNotes());
  co_await engine::Wait(2.5);
  SetActive(character, false);
}

void CashGrabGamePlay::SpawnNote(int colour) {
  if (cashParentTransform == nullptr) return;
  // A colour without an entry in noteColors still gets a note, in plain green.
  const engine::Color look = colour >= 0 && colour < static_cast<int>(noteColors.size())
                                 ? noteColors[static_cast<std::size_t>(colour)]
                                 : engine::Color{76, 175, 80, 255};
  engine::ui::Button* button =
      engine::ui::CreateButton(cashParentTransform, "CashNote", "", {150, 80}, look);
  // Drawn behind the notes already falling.
  button->transform().SetSiblingIndex(0);
  auto* rect = button->GetComponent<engine::ui::RectTransform>();
  rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  rect->anchoredPosition = {0, -60};
  auto* note = button->gameObject().AddComponent<CashGrabCash>();
  // The note needs this pointer to report its end; without it itemsLeft would never reach 0.
  note->gameplay = this;
  note->type = colour;
  button->onClick.AddListener([note] { note->ClickedOnItem(); });
  const auto* area = cashParentTransform->GetComponent<engine::ui::RectTransform>();
  const engine::Vector2 size = area ? area->size() : engine::Vector2{1000, 1500};
  // The speed follows the area's shape: 1000 by 1500 gives 1.5 * 1000 / 1500 = 1, and a square
  // area gives 1.5. An area without height falls back to 1 instead of dividing by zero.
  note->SetUpCash(size.y > 0 ? 1.5f * size.x / size.y : 1.0f);
}

engine::Routine CashGrabGamePlay::DropNotes() {
  engine::Random& random = engine().random();
  // A copy, since this coroutine sleeps between notes and the member may be replaced by a new game
  // meanwhile.
  const std::vector<int> notes = _cashToInstatiate;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    SpawnNote(notes[i]);
    // The index starts at 0, so the first long pause comes after the sixteenth note (index 15) and
    // the next after index 30. The short wait below is added to it.
    if (i >= 1 && i % 15 == 0) {
      pausesAfter.push_back(static_cast<int>(i));
      co_await engine::Wait(random.Range(0.3f, 1.3f));
    }
    co_await engine::Wait(random.Range(0.0f, 0.4f));
  }
}

void CashGrabGamePlay::ClickOnCash(CashGrabCash& note) {
  --itemsLeft;
  // A colour without a value still counts as a finished note but adds nothing to the total.
  const uint64_t value = note.type >= 0 && note.type < static_cast<int>(_cashScores.size())
                             ? _cashScores[static_cast<std::size_t>(note.type)]
                             : 0;
  // Counted before the finish check, so the last tap is in the total shown.
  totallReward += value;
  FinishCheck();
  // The note is still alive here: ClickedOnItem destroys it only after ClickOnCash returns, so its
  // position can be read.
  ShowTapAmount(note, value);
  ISoundManager::Current().PlayAudioClip(note.type == 5 ? SoundType::CashGrab_Grabed_GoldCash
                                                        : SoundType::CashGrab_Grabed_Cash);
}

void CashGrabGamePlay::ShowTapAmount(const CashGrabCash& note, uint64_t value) {
  // On their own layer over the notes, so the note area holds only notes.
  if (amountLayer == nullptr) return;
  engine::ui::Text* label = engine::ui::CreateText(amountLayer, "TapAmount", "", 44,
                                                   engine::Color{255, 241, 118, 255}, {260, 60});
  auto* rect = label->GetComponent<engine::ui::RectTransform>();
  const auto* from = note.GetComponent<engine::ui::RectTransform>();
  if (rect && from) {
    // Anchors and position are copied together, which puts the label on the note as long as both
    // layers have the same size and place.
    rect->SetAnchors(from->anchorMin, from->anchorMax);
    rect->anchoredPosition = from->anchoredPosition;
  }
  auto* show = label->gameObject().AddComponent<CashGrabMoneyShowClick>();
  // Must be set before SetReward, which writes the amount into this label.
  show->_rewardText = label;
  // Picks one of the paths 1 to 5, so amounts tapped close together drift apart.
  show->SetReward(value, engine().random().Range(1, 6));
}

void CashGrabGamePlay::GoneOffScreen() {
  --itemsLeft;
  FinishCheck();
}

void CashGrabGamePlay::FinishCheck() {
  if (itemsLeft > 0 || resultShown_) return;
  // Set before the coroutine starts, so the result can't be started twice for one game.
  resultShown_ = true;
  StartCoroutine(resultCor_, ResultDisplay());
}

engine::Routine CashGrabGamePlay::ResultDisplay() {
  if (multiPlierText) multiPlierText->SetText("x" + std::to_string(_multiPlier));
  SetActive(resultDisplay, true);
  co_await engine::Wait(0.2);
  // The count-up starts at a quarter of the total. With a total of 1000 and a multiplier of 3, the
  // text runs from 250 to 1000 and then from 1000 to 3000; with a multiplier of 1 it stops at
  // 1000.
  if (rewardWonText) rewardWonText->SetText(std::to_string(totallReward / 4));
  co_await UpdateMoneyValue(totallReward / 4, totallReward);
  co_await engine::Wait(0.4);
  if (_multiPlier > 1) {
    co_await engine::Wait(0.4);
    co_await UpdateMoneyValue(totallReward, totallReward * uint64_t(_multiPlier));
    co_await engine::Wait(0.5);
  } else {
    co_await engine::Wait(0.5);
  }
  SetActive(botPanel, true);
}

engine::Routine CashGrabGamePlay::UpdateMoneyValue(uint64_t startValue, uint64_t endValue) {
  co_await engine::Wait(0.4);
  const double begin = engine().clock().time();
  while (true) {
    const double elapsed = engine().clock().time() - begin;
    if (elapsed >= 0.75) break;
    // Linear over 0.75 seconds: from 250 to 1000, after 0.375 seconds it shows 625. The difference
    // is unsigned, so endValue must not be below startValue.
    const float shown = float(startValue) + float(endValue - startValue) * float(elapsed / 0.75);
    if (rewardWonText)
      rewardWonText->SetText(CurrencyManager::GetDigitWithSpecialChar(uint64_t(shown), ","));
    co_await engine::NextFrame();
  }
  // Writes the exact end value, since the loop stops before reaching it and its float steps lose
  // digits on large amounts.
  if (rewardWonText)
    rewardWonText->SetText(CurrencyManager::GetDigitWithSpecialChar(endValue, ","));
}

void CashGrabGamePlay::Claim() {
  // resultShown_ refuses a claim before the result and after the payout; isInClaimReward covers
  // the frame between the tap and the payout.
  if (isInClaimReward || !resultShown_) return;
  isInClaimReward = true;
  StartCoroutine(flowCor_, ClaimSequence());
}

engine::Routine CashGrabGamePlay::ClaimSequence() {
  co_await engine::NextFrame();
  DataManager& data = *DataManager::Instance();
  // A multiplier below 1 counts as 1, so the player gets at least the collected total.
  const uint64_t paid = totallReward * uint64_t(std::max(1, _multiPlier));
  lastPaid = paid;
  resultShown_ = false;  // paid: the claim button pays no more
  GameManager* hub = GameManager::instance();
  if (hub && hub->currencyManager) {
    hub->currencyManager->AddMoney(paid, claimButton ? &claimButton->transform() : nullptr, false,
                                   false, false, 0);
  } else {
    data.SetTotalMoney(data.GetTotalMoney() + paid);
  }
  // What owed this game (the chance card held for a restart) goes in the
  // payout's commit: a kill either replays the game or has paid it.
  if (auto settle = std::move(_settle)) {
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    _settle = nullptr;
    settle();
  }
  // Comes after both the money and settle, so that one commit holds the two changes.
  data.CommitPlayerState();
  IOutsideAnalytics& analytics = IOutsideAnalytics::Current();
  analytics.NewDesignEvent("Cash Grab:" + LiveOpsCurrentCityName() + ":" +
                           std::to_string(_multiPlier));
  analytics.NewResourceEvent(IOutsideAnalytics::ResourceFlow::Source, "Money", double(paid),
                             "Liveops", "CashGrab");
  Vevivediv::SendDesignEvent("LiveOps", "CashGrab/Exit",
                             {{"CollectedCash", totallReward},
                              {"Multiplier", _multiPlier},
                              {"RewardedCash", paid},
                              {"City", data.GetCityLevel()}});
  SetActive(botPanel, false);
  co_await engine::Wait(0.5);
  ClosePanel();
  co_await engine::Wait(0.5);
  // Taken out of the member before the call, so it runs once and a callback stored during the call
  // is not wiped.
  auto done = std::move(_doAfter);
  _doAfter = nullptr;
  if (done) done();
  isInClaimReward = false;
}

}  // namespace game
