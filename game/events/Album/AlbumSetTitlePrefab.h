#pragma once
// One set's title on the album panel: its pictures, how many of its cards
// are owned (a bar and "total/collected", right to left) or the completed
// mark, and the button that opens the set page.

#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class AlbumSetTitlePrefab : public engine::Component {
 public:
  engine::ui::Image* SetTitleImage = nullptr;
  engine::ui::Image* SetNameImage = nullptr;
  engine::ui::Image* CardCollectedFillBar = nullptr;
  engine::GameObject* Tik = nullptr;
  engine::GameObject* ProgressBar = nullptr;
  engine::ui::Text* cardSetFillBarTxt = nullptr;
  engine::ui::Button* setTitleBtn = nullptr;

  void GenerateSetTitle(const std::string& setImage, const std::string& nameImage,
                        std::function<void()> setTitleOnClick);
  // A complete set shows its mark; otherwise its bar and count.
  void UpdateSetProgressBar(int cardsCollected, int totalCardsInSet);
  static float CalculateFillAmount(int collectedCardsCount, int totalCardsInSet);
};

}  // namespace game
