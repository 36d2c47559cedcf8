/*
 * Measures the frame rate and draws it as three shadowed lines on a canvas of its own. Apply
 * creates or removes the single instance, which is found through the registry. Each Update passes
 * real time to Tick, which refreshes a short ring average and two time windows and then calls Draw
 * to write texts and colours.
 */
#include "game/ui/DevTools/FPSDisplay.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace game {

namespace ui = engine::ui;

namespace {

constexpr int kSortOrder = 1001;
constexpr float kMargin = 10;
// Gives 45, which makes the line height 49 and puts the three line centres at 34.5, 83.5 and
// 132.5.
constexpr int kFontSize = 1080 / 24;
constexpr float kLineHeight = kFontSize + 4;
constexpr float kWidth = 1080 / 3;
constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr engine::Color kRed{255, 0, 0, 255};
constexpr engine::Color kGreen{0, 255, 0, 255};
constexpr engine::Color kBlack{0, 0, 0, 255};

// White within 5 of the reference, red below, green above.
engine::Color Compared(float value, float reference) {
  // Against a reference of 60, a value of 56 stays white, 54 is red and 66 is green.
  if (std::fabs(value - reference) <= 5) return kWhite;
  return value < reference ? kRed : kGreen;
}

std::string Rounded(float value) {
  // Non-finite values are caught first, because converting them to an integer is undefined.
  if (!std::isfinite(value)) return value > 0 ? "Infinity" : "NaN";
  return std::to_string(static_cast<long long>(std::nearbyint(value)));  // halves to even
}

}  // namespace

FPSDisplay* FPSDisplay::Instance() {
  return engine::Registry::Get<FPSDisplay>();
}

void FPSDisplay::Apply(engine::Engine& engine, bool on) {
  FPSDisplay* live = Instance();
  if (!on) {
    if (live != nullptr) {
      // Clearing the registry before the destroy makes Instance() return null at once, so
      // switching on again right away builds a new read-out.
      engine::Registry::ClearIf<FPSDisplay>(live);
      engine.Destroy(&live->gameObject());
    }
    return;
  }
  if (live != nullptr) return;
  // The labels are created and stored within one lifecycle batch, together with the component that
  // draws them.
  engine.BeginLifecycleBatch();
  ui::Canvas* canvas = ui::CreateCanvas(engine, kObjectName, kSortOrder);
  engine::GameObject* root = &canvas->gameObject();
  auto* display = root->AddComponent<FPSDisplay>();
  for (int line = 0; line < 3; ++line) {
    const float y = kMargin + kLineHeight * static_cast<float>(line) + kLineHeight / 2;
    // Two black copies at +1 and +2 pixels, then the line in its colour.
    for (int shadow = 2; shadow >= 0; --shadow) {
      ui::Text* text =
          ui::CreateText(root, shadow == 0 ? "FpsLine" + std::to_string(line) : "FpsShadow", "",
                         kFontSize, shadow == 0 ? kWhite : kBlack, {kWidth, kLineHeight});
      text->style.edit().direction = engine::text::BaseDirection::LeftToRight;
      text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Left;
      text->raycastTarget = false;
      ui::PlaceOnCanvas(&text->gameObject(), {kMargin + kWidth / 2 + static_cast<float>(shadow),
                                              y + static_cast<float>(shadow)});
      if (shadow == 0)
        display->labels[static_cast<std::size_t>(line)] = text;
      else
        display->shadows[static_cast<std::size_t>(line)][static_cast<std::size_t>(shadow - 1)] =
            text;
    }
  }
  engine.DontDestroyOnLoad(root);
  engine.EndLifecycleBatch();
}

void FPSDisplay::Awake() {
  // A second instance removes itself and leaves the registered one in place.
  if (FPSDisplay* live = Instance(); live != nullptr && live != this) {
    engine().Destroy(&gameObject());
    return;
  }
  engine::Registry::Set<FPSDisplay>(this);
}

void FPSDisplay::OnDestroy() {
  engine::Registry::ClearIf<FPSDisplay>(this);
}

void FPSDisplay::Update() {
  Tick(engine().clock().realtimeSinceStartup());
}

void FPSDisplay::Tick(double now) {
  // The first call has no earlier time to measure from, so it only records a stamp; the negative
  // start value marks that state.
  if (lastTime_ >= 0) {
    const double interval = now - lastTime_;
    const float rawFPS =
        interval > 0 ? static_cast<float>(1 / interval) : std::numeric_limits<float>::infinity();
    if (ringCount_ < smoothingFrameCount) {
      ++ringCount_;
    } else {
      // Once the ring is full, ringHead_ points at the oldest rate, which leaves the sum before
      // being overwritten. While the ring is filling, the average divides by ringCount_ instead of
      // the full size.
      ringSum_ -= fpsRing_[static_cast<std::size_t>(ringHead_)];
    }
    fpsRing_[static_cast<std::size_t>(ringHead_)] = rawFPS;
    ringSum_ += rawFPS;
    ringHead_ = (ringHead_ + 1) % smoothingFrameCount;
    currentFPS_ = ringSum_ / static_cast<float>(ringCount_);
  }
  lastTime_ = now;
  // Each frame leaves its time in both queues, and stamps older than the window drop off the
  // front. The stamps stay in time order, so checking the front is enough.
  shortTimes_.push_back(now);
  longTimes_.push_back(now);
  while (!shortTimes_.empty() && now - shortTimes_.front() > shortWindow) shortTimes_.pop_front();
  while (!longTimes_.empty() && now - longTimes_.front() > longWindow) longTimes_.pop_front();
  // The count is divided by the full window: 300 stamps in 5 seconds give 60. Until the window has
  // passed once, the figure climbs from near zero, 60 stamps giving 12.
  avgFPS5s_ = static_cast<float>(static_cast<double>(shortTimes_.size()) / shortWindow);
  avgFPS30s_ = static_cast<float>(static_cast<double>(longTimes_.size()) / longWindow);
  Draw();
}

void FPSDisplay::Draw() {
  const std::array<std::string, 3> texts{"1s: " + Rounded(currentFPS_), "5s: " + Rounded(avgFPS5s_),
                                         "30s: " + Rounded(avgFPS30s_)};
  const std::array<engine::Color, 3> colors{Compared(currentFPS_, avgFPS5s_),
                                            Compared(avgFPS5s_, avgFPS30s_), kWhite};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (labels[i] == nullptr) continue;
    labels[i]->SetText(texts[i]);
    labels[i]->color = colors[i];
    // The copies follow the text but keep their black.
    for (engine::ui::Text* shadow : shadows[i])
      if (shadow != nullptr) shadow->SetText(texts[i]);
  }
}

}  // namespace game
