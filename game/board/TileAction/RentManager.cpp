/*
 * Brings the rent targets on the colour tiles to a stored count and pays out when the pawn lands
 * on one. The list in the data store is the record, and rentItems holds the markers built from it.
 * CreateRentTiles has to run first, because it fills in the links to the store and the board. A
 * landing enters RentAction, which stops the roll and opens the panel; a tap or the auto-collect
 * timer then reaches GetRentReward, which moves the target, pays and lets the roll go on.
 */
#include "game/board/TileAction/RentManager.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/TileAction/ColorTileScript.h"
#include "game/board/TileAction/TileCash.h"
#include "game/core/Data/FriendPicture.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Event/IHighRollerController.h"
#include "game/core/Features/Event/IRentFrenzyController.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/ui/Pictures/OtherPlayerPicture.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {
constexpr const char* kRentAction = "RentAction";
constexpr const char* kCrossAction = "PlayCrossAnimation";

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}
}  // namespace

void RentManager::Start() {
  if (PanelObject) PanelObject->SetActive(false);
}

// Returns the store's own list by reference, so edits made through it are edits to the saved data.
// A missing list is created empty. Without a store the caller gets noList_, and changes to that
// reach no store.
std::vector<RentInfo>& RentManager::List() {
  DataManager* data = dataManager ? dataManager : DataManager::Instance();
  if (!data) return noList_;
  if (!data->BoardRentInfoJson) data->BoardRentInfoJson = std::make_shared<std::vector<RentInfo>>();
  return *data->BoardRentInfoJson;
}

void RentManager::LoadData() {
  DataManager* data = dataManager;
  // An existing list is kept as it is, even when empty; replacing it would drop the targets saved
  // earlier.
  if (!data || !data->BoardRentInfoJson) CreateData();
}

void RentManager::SaveData() {
  // The list is the store's own object: its save cycle writes it.
}

void RentManager::CreateData() {
  if (DataManager* data = dataManager) {
    data->BoardRentInfoJson = std::make_shared<std::vector<RentInfo>>();
    SaveData();
  }
}

int RentManager::TargetCount() const {
  DataManager* data = dataManager;
  if (!data) return 0;
  // Each count is clamped by itself, so a negative one cannot eat into the other: -1 and 3 give 3,
  // not 2.
  return std::max(0, data->GetBoardRentCount()) + std::max(0, data->GetRentFrenzyTokenCount());
}

// Reads the list without creating it, and finds the store itself when dataManager is not set yet,
// so it can be asked before CreateRentTiles has run.
bool RentManager::IsRentActiveForTile(int indexTile) const {
  DataManager* data = dataManager ? dataManager : DataManager::Instance();
  if (!data || !data->BoardRentInfoJson) return false;
  const auto& list = *data->BoardRentInfoJson;
  return std::any_of(list.begin(), list.end(),
                     [indexTile](const RentInfo& r) { return r.tileIndex == indexTile; });
}

std::vector<int> RentManager::FreeColorTiles() const {
  std::vector<int> free;
  if (!boardManager) return free;
  for (BoardTile* tile : boardManager->tiles) {
    // The pawn's tile is left out because a target under a standing pawn is what OfferOwedRentIE
    // takes for an uncollected rent.
    if (dynamic_cast<ColorTileScript*>(tile) && tile->IsEmpty() && !tile->HasPawn())
      free.push_back(tile->TileIndex);
  }
  return free;
}

// Draws tiles at random without repeats, since each pick is erased from the candidates. It returns
// fewer than asked for when they run out, so callers must check the size. A negative count skips
// the draw and returns every free tile.
std::vector<int> RentManager::GenerateNewRentTiles(int count) {
  std::vector<int> candidates = FreeColorTiles();
  if (count < 0) return candidates;
  std::vector<int> picked;
  while (int(picked.size()) < count && !candidates.empty()) {
    const int at = engine().random().Range(0, int(candidates.size()));
    picked.push_back(candidates[std::size_t(at)]);
    candidates.erase(candidates.begin() + at);
  }
  return picked;
}

// The pair is a rival index with an empty id, or whatever the friends controller returns for a
// friend; LoadRivalInfo reads index -1 as a friend. When the player has friends, one is chosen for
// draws up to 0.6, about 60% of the time. Without a rival table the index is 0, which
// LoadRivalInfo turns into a blank rival.
std::pair<int, std::string> RentManager::GenerateRival() {
  GameManager* hub = GameManager::instance();
  IFriendsController* friends = hub ? hub->friendsController : nullptr;
  if (friends && friends->HasAnyFriend() && engine().random().Value() <= 0.6f)
    return friends->GetRandomFriend();
  const int rivals = rivalsDataSO ? int(rivalsDataSO->rivalInfos.size()) : 0;
  return {rivals > 0 ? engine().random().Range(0, rivals) : 0, ""};
}

RivalInfo RentManager::LoadRivalInfo(const std::pair<int, std::string>& rival) {
  // Stands in whenever the wanted rival cannot be resolved: the first table entry, or an empty
  // name and picture when there is no table.
  const auto fallback = [this]() -> RivalInfo {
    if (!rivalsDataSO || rivalsDataSO->rivalInfos.empty()) return {"", {}};
    const auto& first = rivalsDataSO->rivalInfos.front();
    return {first.persianName, {first.profileSprite, 0, 0}};
  };
  if (rival.first == -1) {
    GameManager* hub = GameManager::instance();
    IFriendsController* friends = hub ? hub->friendsController : nullptr;
    if (friends) {
      auto [name, picture] = friends->GetRealFriendData(rival.second);
      // A friend without a picture is replaced as a whole, name included, by the first rival.
      if (!picture.Empty()) return {name, {picture.spriteKey, 0, 0, picture.pictureName}};
    }
    return fallback();
  }
  if (!rivalsDataSO || rival.first < 0 || rival.first >= int(rivalsDataSO->rivalInfos.size())) {
    engine::Log::Warning("Rent target: no rival ", rival.first, "; the first rival stands in");
    return fallback();
  }
  const auto& entry = rivalsDataSO->rivalInfos[std::size_t(rival.first)];
  return {entry.persianName, {entry.profileSprite, 0, 0}};
}

// Evens out the list alone; creating or removing markers is left to the caller. With a board count
// of 3, 2 frenzy tokens and 4 entries, n is 1 and one target is added. With 6 entries n is -1 and
// a randomly chosen one is dropped.
void RentManager::UpdateBoardRentInfo() {
  auto& list = List();
  const int n = TargetCount() - int(list.size());
  if (n > 0) {
    const std::vector<int> tiles = GenerateNewRentTiles(n);
    // Targets without a tile are not recorded anywhere. The list just stays short, so the next
    // call works out the same shortage and tries again.
    if (int(tiles.size()) < n)
      engine::Log::Warning("Rent targets: ", n, " asked for, ", tiles.size(),
                           " free colour tiles; the others wait for a free tile");
    for (int tile : tiles) {
      auto [rivalIndex, friendId] = GenerateRival();
      list.push_back({tile, rivalIndex, friendId});
    }
    SaveData();
  } else if (n < 0) {
    while (int(list.size()) > TargetCount()) {
      const int at = engine().random().Range(0, int(list.size()));
      list.erase(list.begin() + at);
    }
    SaveData();
  }
}

void RentManager::SetUpRent(int index, RivalInfo info) {
  BoardTile* tile = boardManager ? boardManager->GetTile<BoardTile>(index) : nullptr;
  if (!tile) return;
  // An old marker on this tile goes first; overwriting its map entry would lose the pointer to it
  // and leave its listeners on the tile.
  TakeDownMarker(index, true);
  engine::GameObject* object =
      gameObject().scene()->CreateGameObject("RentItem", tile->GetTileCenter());
  object->transform().localRotation = -float(static_cast<int>(tile->tileSideRotation));
  auto* marker = object->AddComponent<RentItemScript>();
  rentItems[index] = marker;
  marker->Initialize(std::move(info));
  if (markerLook) markerLook(*marker, *tile);
  // TakeDownMarker removes these by the same owner and name, so both must match there. The cross
  // action holds a plain marker pointer and has to come off before the marker is destroyed.
  tile->AddTileAction(this, kRentAction, [this] { RentAction(); });
  tile->AddCrossAction(marker, kCrossAction, [marker] { marker->PlayCrossAnimation(); });
}

// Takes the marker's listeners off its tile and drops it from the map.
void RentManager::TakeDownMarker(int index, bool destroy) {
  auto found = rentItems.find(index);
  if (found == rentItems.end()) return;
  RentItemScript* marker = found->second;
  if (BoardTile* tile = boardManager ? boardManager->GetTile<BoardTile>(index) : nullptr) {
    tile->RemoveTileAction(this, kRentAction);
    tile->RemoveCrossAction(marker, kCrossAction);
  }
  rentItems.erase(found);
  // With destroy false the marker lives on outside the map, and the caller has to discard it, as
  // GetRentReward does once the throw is over.
  if (destroy && marker) marker->Discard();
}

void RentManager::CreateRentTiles() {
  GameManager* hub = GameManager::instance();
  if (!boardManager && hub) boardManager = dynamic_cast<BoardManager*>(hub->boardManager);
  if (!dataManager) dataManager = DataManager::Instance();
  if (!rivalsDataSO && dataManager) rivalsDataSO = dataManager->rivalsDataSO;
  if (!dataManager || !boardManager) return;
  LoadData();
  UpdateBoardRentInfo();
  // Loops over a copy, so building markers does not depend on the stored list staying unchanged
  // meanwhile.
  for (const RentInfo& r : std::vector<RentInfo>(List()))
    SetUpRent(r.tileIndex, LoadRivalInfo({r.rivalIndex, r.rivalRealFriendId}));
  StartCoroutine(owedRent_, OfferOwedRentIE());
}

void RentManager::AddRent() {
  if (!dataManager || !boardManager) return;
  UpdateBoardRentInfo();
  // Tiles that already have a marker are skipped, so existing markers are not rebuilt when the
  // count goes up.
  for (const RentInfo& r : std::vector<RentInfo>(List()))
    if (!rentItems.count(r.tileIndex))
      SetUpRent(r.tileIndex, LoadRivalInfo({r.rivalIndex, r.rivalRealFriendId}));
}

void RentManager::RemoveRent() {
  if (!dataManager || !boardManager) return;
  UpdateBoardRentInfo();
  // The copy is needed because TakeDownMarker erases from rentItems, which would invalidate the
  // iterator of a loop over the map itself.
  for (const auto& [index, marker] : std::map<int, RentItemScript*>(rentItems))
    if (!IsRentActiveForTile(index)) TakeDownMarker(index, true);
}

// A target under the pawn at the start is a landing whose rent was not
// collected before the process ended (no walk is left to land again).
engine::Routine RentManager::OfferOwedRentIE() {
  co_await engine::EndOfFrame();
  if (!boardManager || boardManager->IsWalking() || boardManager->ReadPendingWalk()) co_return;
  // The panel may already be up from a landing in the same frame, and one offer is enough.
  if (!IsRentActiveForTile(boardManager->CharacterTileStand) || panelUp_) co_return;
  engine::Log::Info("Rent on tile ", boardManager->CharacterTileStand,
                    " was not collected; the panel shows again");
  RentAction();
}

int RentManager::Multiplier() const {
  return tilecash::Multiplier();
}

// Gives the rent for one house level before the multiplier, or 0 when the table, the city or the
// level is missing. The extra reward is added just to a valid entry: 50 extra on a table value of
// 200 gives 250. It reads extraReward, so SetRentData must have set that for the current tile.
int64_t RentManager::BaseRent(int level) const {
  DataManager* data = dataManager;
  const config::RentDataSO* table = data ? data->rentData : nullptr;
  if (!table) return 0;
  const int city = data->GetCityLevel();
  if (city < 0 || city >= int(table->cityRentDatas.size())) return 0;
  const auto& rewards = table->cityRentDatas[std::size_t(city)].rentReward;
  if (level < 0 || level >= int(rewards.size())) return 0;
  return int64_t(extraReward) + rewards[std::size_t(level)];
}

void RentManager::ShowPanel(bool shown) {
  panelUp_ = shown;
  if (PanelObject) PanelObject->SetActive(shown);
}

void RentManager::RentAction() {
  // A second landing call while the panel is open is ignored, so the tile and rent on show are not
  // replaced before they are collected.
  if (panelUp_ || !boardManager) return;
  SetRentData();
  auto found = rentItems.find(tileIndex);
  if (found != rentItems.end()) found->second->PlayReadyForShoot();
  ISoundManager::Current().PlayAudioClip(SoundType::Board_RentReward);
  GameManager* hub = GameManager::instance();
  // Pairs with ContinueRollDice in GetRentReward; a path that closes the panel without reaching
  // that call would leave the roll stopped.
  if (hub) hub->ForceStopRollDice();
  ShowPanel(true);
  if (hub && hub->autoRoll) StartCoroutine(autoRollCor, AutoRentPanel());
}

// Fixes the tile this rent belongs to and fills the panel from it. GetRentReward later relies on
// the tileIndex and boardTile stored here rather than on the pawn's position.
void RentManager::SetRentData() {
  GameManager* hub = GameManager::instance();
  tileIndex = boardManager->CharacterTileStand;
  cityLevel = dataManager ? dataManager->GetCityLevel() : 0;
  boardTile = boardManager->GetTile<ColorTileScript>(tileIndex);
  // Starts from the first rival so the panel still has a name and picture when the tile has no
  // marker.
  RivalInfo rival = LoadRivalInfo({0, ""});
  if (auto found = rentItems.find(tileIndex); found != rentItems.end())
    rival = found->second->GetRivalInfo();
  const bool frenzy = hub && hub->rentFrenzyController && hub->rentFrenzyController->isRunning;
  if (rentFrenzyIcon) rentFrenzyIcon->SetActive(frenzy);
  const int colour = boardTile ? static_cast<int>(boardTile->GetColor()) : 0;
  if (colour < int(rentPanelTopSprites.size()))
    SetSpriteKey(rentPanelTopImage, rentPanelTopSprites[std::size_t(colour)]);
  ShowFriendPicture(rivalImage, {rival.second.sprite, rival.second.pictureName});
  SetText(rivalName, rival.first);
  // Must come before the first BaseRent call below, or the extra from the previous landing would
  // be counted. On tiles of other colours it is reset to 0.
  extraReward = boardTile && boardTile->GetColor() == TileColor::DarkBlue && dataManager
                    ? dataManager->GetExtraBlueTileRentReward()
                    : 0;
  // One text per house level; a text beyond the table's levels shows 0.
  for (std::size_t i = 0; i < rentValueText.size(); ++i)
    SetText(rentValueText[i], std::to_string(BaseRent(int(i))));
  const int level = boardTile ? boardTile->GetLevel() : 0;
  const int64_t base = BaseRent(level);
  const int multiplier = Multiplier();
  SetText(rentRewardText, std::to_string(base));
  SetText(rewardMulti, std::to_string(multiplier));
  const bool isMax = dataManager && dataManager->GetIsMaxMultiplier();
  const bool highRoller = hub && hub->highRollerController && hub->highRollerController->isRunning;
  SetSpriteKey(multiPlierImage, isMax ? (highRoller ? hRMaxMultiPlierSP : maxMultiPlierSP)
                                      : (highRoller ? hRNormalMultiPlierSP : normalMultiPlierSP));
  StartCoroutine(panelAnimation_, playStandonRentTileAnimationIE(level));
  if (frenzy)
    outsideevents::Design("Rent Frenzy:" + tilecash::CurrentCityName() + ":" +
                          std::to_string(multiplier));
  // The received rent in 64 bits: the product of a large rent and a high
  // multiplier does not fit 32.
  Vevivediv::SendGameplayEvent(
      "Gameplay/RentFromPlayer",
      {{"RentedPlayerName", rival.first},
       {"RentedPlayerId", "empty"},
       {"BaseRentAmount", base},
       {"Multiplier", multiplier},
       {"RentReceived", engine::SaturatingMul(uint64_t(std::max<int64_t>(base, 0)),
                                              uint64_t(std::max(multiplier, 0)))},
       {"City", cityLevel}});
}

engine::Routine RentManager::playStandonRentTileAnimationIE(int level) {
  co_await engine::Wait(1);
  // Levels count from 0 and the animation states from 1, so level 0 plays "select1".
  RentPanel.Play("select" + std::to_string(level + 1));
  co_await engine::Wait(1);
  RentPanel.Play("close");
  playerinfo.Play("mix");
  moneyParent.Play("open");
  const int64_t base = BaseRent(boardTile ? boardTile->GetLevel() : level);
  const int multiplier = Multiplier();
  // At a multiplier of 1 the total equals the base already on the panel, so there is nothing to
  // count up.
  if (multiplier > 1) {
    co_await engine::Wait(1);
    multiPlierAnimator.Play("move");
    const uint64_t start = uint64_t(std::max<int64_t>(base, 0));
    // The count-up runs on its own handle, so stopping panelAnimation_ does not end it and
    // GetRentReward stops both.
    StartCoroutine(countUp_, UpdateWinMoneyValue(rentRewardText, start,
                                                 engine::SaturatingMul(start, uint64_t(multiplier)),
                                                 1.0f, 0.5f));
  }
}

// Moves the shown number in a straight line from start to end: 1000 to 5000 shows 3000 halfway.
// The end must not be below the start, since their difference is unsigned. A transition time of 0
// skips the loop and shows the end at once.
engine::Routine RentManager::UpdateWinMoneyValue(engine::ui::Text* textToChange,
                                                 uint64_t startValue, uint64_t endValue,
                                                 float transitionTime, float delay) {
  co_await engine::Wait(delay);
  float elapsed = 0;
  while (elapsed < transitionTime) {
    const float t = std::clamp(elapsed / transitionTime, 0.0f, 1.0f);
    const float value = float(startValue) + float(endValue - startValue) * t;
    SetText(textToChange, CurrencyManager::GetDigitWithSpecialChar(uint64_t(value), ","));
    co_await engine::NextFrame();
    elapsed += engine().clock().deltaTime();
  }
  // Writes the exact total last: the loop ends without a frame at the full time, and its float
  // values lose digits in large sums.
  SetText(textToChange, CurrencyManager::GetDigitWithSpecialChar(endValue, ","));
}

void RentManager::ClickOnRentPanel() {
  if (!panelUp_) return;
  // The tap wins over the timer, which would otherwise go on waiting and could collect a later
  // panel early.
  autoRollCor.Stop();
  GetRentReward();
}

engine::Routine RentManager::AutoRentPanel() {
  co_await engine::Wait(Multiplier() >= 2 ? kAutoCollectSecondsMultiplied : kAutoCollectSeconds);
  GetRentReward();
}

void RentManager::GetRentReward() {
  // The open panel stands for a rent not yet paid. Closing it before anything else means a second
  // tap or a late timer finds it closed and pays nothing.
  if (!panelUp_) return;
  ShowPanel(false);
  panelAnimation_.Stop();
  countUp_.Stop();
  const int landed = tileIndex;
  const int level = boardTile ? boardTile->GetLevel() : 0;
  // Worked out afresh with the multiplier in force now, not read from the panel: a base of 250 at
  // 10 pays 2500. Negative values become 0 before the unsigned casts, where they would wrap to
  // huge amounts.
  const uint64_t amount = engine::SaturatingMul(uint64_t(std::max<int64_t>(BaseRent(level), 0)),
                                                uint64_t(std::max(Multiplier(), 0)));
  // The target moves before the cash is added, and both are committed in
  // one step: a stop leaves the rent owed (the target still under the pawn)
  // or paid with the target gone, never paid with the target left.
  RentItemScript* oldMarker = nullptr;
  if (auto found = rentItems.find(landed); found != rentItems.end()) oldMarker = found->second;
  // The old marker leaves the map but stays alive, because the throw still has to play its "shoot"
  // animation.
  TakeDownMarker(landed, false);
  ChangeRentTile(landed);
  GameManager* hub = GameManager::instance();
  if (hub && hub->currencyManager) {
    hub->currencyManager->AddMoney(amount, PanelObject ? &PanelObject->transform() : nullptr, false,
                                   false, false, 0);
  } else {
    engine::Log::Error("No wallet on the board; a rent of ", amount, " is lost");
  }
  if (dataManager) dataManager->CommitPlayerState();
  engine::Log::Info("Rent collected on tile ", landed, ": ", amount);
  const std::string city = tilecash::CurrentCityName();
  outsideevents::Design("Rent:" + city + ":" + std::to_string(level));
  outsideevents::Earned("Money", double(amount), "Rent", city);
  // Whatever the throw's animation does, the roll is released.
  const auto after = [this, oldMarker, landed] {
    // The roll goes on first, the marker is destroyed next, and listeners hear of the rent last,
    // when its marker is already discarded.
    if (GameManager* live = GameManager::instance()) live->ContinueRollDice(true);
    if (oldMarker) oldMarker->Discard();
    OnRentRewardReceived.Invoke(landed);
  };
  // With no tiles there is no throw to play and so no end to wait for; the closing steps run at
  // once, or the roll would stay stopped.
  if (!boardManager || boardManager->tiles.empty()) {
    after();
    return;
  }
  boardManager->PlayThrowRent(
      [oldMarker] {
        if (oldMarker) oldMarker->PlayShoot();
      },
      after);
}

void RentManager::ChangeRentTile(int oldIndex) {
  auto& list = List();
  // Removes every entry on the old tile, so no duplicate can keep it marked as a rent tile after
  // the payout.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [oldIndex](const RentInfo& r) { return r.tileIndex == oldIndex; }),
             list.end());
  // With no free colour tile left the target waits until the count is
  // brought up again (the next start or a change of the count).
  const std::vector<int> picked = GenerateNewRentTiles(1);
  if (picked.empty()) {
    engine::Log::Warning("Rent: no free colour tile for the collected target");
    SaveData();
    return;
  }
  auto [rivalIndex, friendId] = GenerateRival();
  list.push_back({picked.front(), rivalIndex, friendId});
  // The new target gets its marker right away, since nothing else in the payout builds one.
  SetUpRent(picked.front(), LoadRivalInfo({rivalIndex, friendId}));
  SaveData();
}

void RentManager::PrintRentableTiles() {
  // The count of -1 asks for all free tiles, so this lists them without drawing or changing a
  // target.
  for (int index : GenerateNewRentTiles(-1)) engine::Log::Error(index);
}

void RentManager::IncreaseRentCount() {
  // Raises just the stored count; the extra target and its marker appear when AddRent or
  // CreateRentTiles next runs.
  if (dataManager) dataManager->SetBoardRentCount(dataManager->GetBoardRentCount() + 1);
}

}  // namespace game
