#pragma once
// The sign-up panel's widgets, the same in the splash and the gameplay scene.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class SignUpView;

// Under `panels` (may be absent). Inputs: SignUpPhoneInput, SignUpCodeInput;
// buttons: SignUpSendBtn, SignUpResendBtn, SignUpConfirmBtn, SignUpCloseBtn.
SignUpView* BuildSignUpPanel(engine::Scene& scene, engine::GameObject* panels);

}  // namespace game
