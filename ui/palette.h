// ui/palette.h
// Every colour the game's panels, HUD and controls are drawn in, one name each, so that menus,
// the HUD and the panels match and a change of colour is made in one place.
#pragma once

#include "platform/core/math.h"

namespace palette {
// Words and marks.
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kGold{1.0f, 0.85f, 0.2f, 1};         // the main action, a chosen option, coins' words
inline constexpr Color kInk{0.1f, 0.1f, 0.14f, 1};          // dark words on gold or light faces
inline constexpr Color kGoldInk{0.15f, 0.1f, 0.02f, 1};     // dark words on a gold claim button
inline constexpr Color kMutedText{0.6f, 0.65f, 0.78f, 1};   // secondary words
inline constexpr Color kPaleText{0.8f, 0.85f, 1.0f, 1};     // the failure panel's hint
inline constexpr Color kSkinPower{0.45f, 0.85f, 1.0f, 1};   // a skin's energy on its card
inline constexpr Color kTooDearText{0.95f, 0.2f, 0.2f, 1};  // a price the coins cannot pay
inline constexpr Color kClear{0, 0, 0, 0};                  // a control drawn by its parts alone

// Panels and their parts.
inline constexpr Color kPanel{0.08f, 0.1f, 0.16f, 0.95f};      // the pause panel
inline constexpr Color kMenuPanel{0.08f, 0.1f, 0.16f, 0.92f};  // the control panel over the tower
inline constexpr Color kPanelOpaque{0.08f, 0.1f, 0.16f, 1};    // the achievements panel
inline constexpr Color kFailurePanel{0.09f, 0.1f, 0.17f, 1};   // opaque: the run's HUD lies under it
inline constexpr Color kWinPanel{0.09f, 0.1f, 0.17f, 1};       // the win panel: opaque over the HUD
inline constexpr Color kCurtain{0.03f, 0.03f, 0.05f, 1};       // the advertisement stand-in: opaque
inline constexpr Color kHeaderStrip{1, 1, 1, 0.05f};           // a panel's title strip
inline constexpr Color kRow{1, 1, 1, 0.06f};                   // a row of a list
inline constexpr Color kChip{0.05f, 0.06f, 0.12f, 0.55f};      // a see-through disc behind a mark
inline constexpr Color kRecess{0.05f, 0.06f, 0.12f, 0.7f};     // a darker backing: dials, chest labels
inline constexpr Color kBanner{0.02f, 0.03f, 0.08f, 0.6f};     // the advertisement banner strip
inline constexpr Color kTrack{0.25f, 0.28f, 0.38f, 0.9f};      // the empty part of the level bar
inline constexpr Color kHudBacking{0.06f, 0.07f, 0.14f, 1};    // opaque under HUD words: snow passes behind

// Controls.
inline constexpr Color kButton{0.25f, 0.3f, 0.45f, 1};      // tabs, options, page buttons
inline constexpr Color kQuiet{0.3f, 0.33f, 0.5f, 1};        // secondary buttons: pause, menu
inline constexpr Color kMenuButton{0.3f, 0.33f, 0.45f, 1};  // the win panel's menu; the next level's badge
inline constexpr Color kBlue{0.3f, 0.55f, 1.0f, 1};         // replay
inline constexpr Color kSky{0.3f, 0.75f, 0.95f, 1};         // the level playing's badge
inline constexpr Color kGreen{0.3f, 0.85f, 0.5f, 1};        // continue
inline constexpr Color kRose{0.75f, 0.3f, 0.4f, 1};         // the advertisement offer
inline constexpr Color kUseGreen{0.15f, 0.42f, 0.33f, 1};   // a skin's "use" face
inline constexpr Color kClaimed{0.2f, 0.45f, 0.3f, 1};      // an achievement already claimed
inline constexpr Color kTooDearButton{0.35f, 0.35f, 0.38f, 1};  // a price button that cannot be paid

// HUD and rewards.
inline constexpr Color kEnergy{0.3f, 0.9f, 1.0f, 1};      // the energy dial
inline constexpr Color kHeart{1, 0.3f, 0.35f, 1};         // hearts
inline constexpr Color kRed{1, 0.3f, 0.3f, 1};            // the failure mark
inline constexpr Color kCoin{0.85f, 0.6f, 0.1f, 1};       // the coin on a price
inline constexpr Color kWood{0.58f, 0.32f, 0.14f, 1};     // the gift chest
inline constexpr Color kWoodDark{0.42f, 0.22f, 0.1f, 1};  // its lid
inline constexpr Color kLocked{0.32f, 0.34f, 0.42f, 1};   // an achievement not reached yet

// Shop cards.
inline constexpr Color kChosenCard{0.18f, 0.4f, 0.75f, 1};   // the skin the ball wears
inline constexpr Color kOwnedCard{0.2f, 0.24f, 0.36f, 1};    // bought, not worn
inline constexpr Color kForSaleCard{0.1f, 0.11f, 0.16f, 1};  // still to buy
inline constexpr Color kFlash{1.0f, 0.8f, 0.25f, 1};         // a card just bought
inline constexpr Color kDimIcon{0.45f, 0.45f, 0.5f, 0.8f};   // times the tint: a skin not yet owned
}  // namespace palette
