/*
 * Fills one build-menu button from the data it is given and turns a press into a build request.
 * SetUpButton stores the building system and the trap id, and that id alone then decides how the
 * button looks and whether it can be pressed.
 */
#include "game/traps/TrapChoiceButton.h"

#include "game/presentation/TextLabelExtensions.h"
#include "game/presentation/UIImageExtensions.h"
#include "game/traps/TrapBuildingSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pitfray {

void TrapChoiceButton::Awake() {
  if (trapButton) trapButton->onClick.AddListener(this, &TrapChoiceButton::OnClickTrapButton);
}

void TrapChoiceButton::SetUpButton(TrapBuildingSystem* buildingSystem, const TrapBuildData& buildData) {
  _buildingSystem = buildingSystem;
  if (trapIcon) trapIcon->sprite = buildData.icon;
  if (trapName) trapName->text = buildData.name;
  if (trapDescription) trapDescription->text = buildData.description;
  _storedTrap = buildData.id;
  // Runs last because it reads _storedTrap, set just above: with None the parts fade to
  // disabledAlpha, 0.25 by default, otherwise they return to 1.
  ToggleIntractableState();
}

void TrapChoiceButton::ToggleIntractableState() {
  const bool available = _storedTrap != TrapId::None;
  const float alpha = available ? 1.0f : disabledAlpha;
  if (trapIcon) UIImageExtensions::SetAlpha(*trapIcon, alpha);
  if (trapName) TextLabelExtensions::SetAlpha(*trapName, alpha);
  if (trapDescription) TextLabelExtensions::SetAlpha(*trapDescription, alpha);
  if (trapButton) trapButton->interactable = available;
}

void TrapChoiceButton::OnClickTrapButton() {
  if (_storedTrap != TrapId::None && _buildingSystem) _buildingSystem->BuildTrap(_storedTrap);
}

}  // namespace Pitfray
