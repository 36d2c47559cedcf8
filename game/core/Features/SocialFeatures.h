#pragma once
// What the hub, the board, the wallet and the player state store use of
// friends and the community chest. Every operation does nothing by default.
// The umbrella of the interfaces below, for the hub alone: a caller includes
// the header of the interface it calls.

#include "game/core/Features/Social/ICommunityChestController.h"
#include "game/core/Features/Social/ICommunityTransitionPanel.h"
#include "game/core/Features/Social/IFriendsController.h"
