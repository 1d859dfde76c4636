#pragma once
// Where the screens put their buttons, in design points (the centre of each picture). The
// screens place their buttons from here, and the self-player and the tests press them here, so
// a button that moves moves for all of them. scripts/web.sh writes the table as JSON for the
// browser test and benchmark (tools/buttons).

#include <array>

#include "engine/core/Geometry.h"

struct ButtonLayout {
  // The run. Each touch area (at least GameApplication's least one) lies whole on the screen,
  // and none over another: pause sits a little in from the corner, skill above attack, attack
  // with its whole picture above the bottom edge.
  static constexpr engine::Vec2 kPause{916, 596};
  static constexpr engine::Vec2 kAttack{870, 70};
  static constexpr engine::Vec2 kJump{160, 160};
  static constexpr engine::Vec2 kSkill{890, 205};
  // Swapped hands: jump on the right, attack and the staff on the left, each where its
  // mirror image across the screen's middle is; pause stays in its corner.
  static constexpr float kWidth = 960;
  static constexpr engine::Vec2 kJumpSwapped{kWidth - kJump.x, kJump.y};
  static constexpr engine::Vec2 kAttackSwapped{kWidth - kAttack.x, kAttack.y};
  static constexpr engine::Vec2 kSkillSwapped{kWidth - kSkill.x, kSkill.y};
  // The result panel.
  static constexpr engine::Vec2 kTryAgain{688, 142};
  static constexpr engine::Vec2 kMainMenu{258, 142};
  // The name for the score boards, and the OK of its question (inside its window, whose
  // lower-left corner is at (200, 205)).
  static constexpr engine::Vec2 kName{110, 590};
  static constexpr engine::Vec2 kNameOk{280, 50};
  // The home screen; the three switches a finger's width apart.
  static constexpr engine::Vec2 kPlay{800, 285};
  static constexpr engine::Vec2 kShape{730, 430};
  static constexpr engine::Vec2 kSound{820, 430};
  static constexpr engine::Vec2 kMusic{910, 430};
  static constexpr engine::Vec2 kOptions{800, 160};
  // The options screen: the switches of sound and screen, then those of play, in two rows of
  // four, and the keyboard's keys along the bottom, the rows' ends one above the other (so the
  // focus ring stays in a row at its ends); back above the left column.
  static constexpr engine::Vec2 kOptionsBack{120, 590};
  static constexpr engine::Vec2 kOptionsSound{120, 455};
  static constexpr engine::Vec2 kOptionsMusic{360, 455};
  static constexpr engine::Vec2 kOptionsShape{600, 455};
  static constexpr engine::Vec2 kOptionsVibration{840, 455};
  static constexpr engine::Vec2 kOptionsSpeed{120, 290};
  static constexpr engine::Vec2 kOptionsHands{360, 290};
  static constexpr engine::Vec2 kOptionsHoldFire{600, 290};
  static constexpr engine::Vec2 kOptionsFlashes{840, 290};
  static constexpr engine::Vec2 kOptionsKeyJump{120, 120};
  static constexpr engine::Vec2 kOptionsKeyAttack{300, 120};
  static constexpr engine::Vec2 kOptionsKeyStaff{480, 120};
  static constexpr engine::Vec2 kOptionsKeyPause{660, 120};
  static constexpr engine::Vec2 kOptionsKeyReset{840, 120};
  // Stage select.
  static constexpr engine::Vec2 kVidevo{150, 340};
  static constexpr engine::Vec2 kVivo{480, 250};
  static constexpr engine::Vec2 kVedu{810, 340};
  static constexpr engine::Vec2 kMore{885, 565};
  static constexpr engine::Vec2 kBack{70, 596};
  // Stage select's ways to the score boards: today's daily run, and the boards themselves.
  static constexpr engine::Vec2 kDaily{150, 110};
  static constexpr engine::Vec2 kScores{790, 110};
  // The score boards' tabs: the stages, then today's board and the all-time one.
  static constexpr engine::Vec2 kBoardVivo{220, 590};
  static constexpr engine::Vec2 kBoardVidevo{380, 590};
  static constexpr engine::Vec2 kBoardVedu{540, 590};
  static constexpr engine::Vec2 kBoardToday{720, 590};
  static constexpr engine::Vec2 kBoardAllTime{875, 590};
  // Stage select's MP shop page, laid out one screen width to the right of the stages and
  // slid into view to be used: 1, 2 or 5 MP for coins, and the way back.
  static constexpr float kShopPage = 960;
  static constexpr engine::Vec2 kBuyOne{1200, 400};
  static constexpr engine::Vec2 kBuyTwo{1680, 400};
  static constexpr engine::Vec2 kBuyFive{1200, 270};
  static constexpr engine::Vec2 kShopBack{1680, 270};

  struct Place {
    const char* name;
    engine::Vec2 at;
  };
  // Every entry by name, for the table's other readers.
  static constexpr std::array<Place, 46> kAll{{
      {"pause", kPause},
      {"attack", kAttack},
      {"jump", kJump},
      {"skill", kSkill},
      {"jumpSwapped", kJumpSwapped},
      {"attackSwapped", kAttackSwapped},
      {"skillSwapped", kSkillSwapped},
      {"tryAgain", kTryAgain},
      {"mainMenu", kMainMenu},
      {"name", kName},
      {"nameOk", kNameOk},
      {"play", kPlay},
      {"shape", kShape},
      {"sound", kSound},
      {"music", kMusic},
      {"options", kOptions},
      {"optionsBack", kOptionsBack},
      {"optionsSound", kOptionsSound},
      {"optionsMusic", kOptionsMusic},
      {"optionsShape", kOptionsShape},
      {"optionsVibration", kOptionsVibration},
      {"optionsSpeed", kOptionsSpeed},
      {"optionsHands", kOptionsHands},
      {"optionsHoldFire", kOptionsHoldFire},
      {"optionsFlashes", kOptionsFlashes},
      {"optionsKeyJump", kOptionsKeyJump},
      {"optionsKeyAttack", kOptionsKeyAttack},
      {"optionsKeyStaff", kOptionsKeyStaff},
      {"optionsKeyPause", kOptionsKeyPause},
      {"optionsKeyReset", kOptionsKeyReset},
      {"videvo", kVidevo},
      {"vivo", kVivo},
      {"vedu", kVedu},
      {"more", kMore},
      {"back", kBack},
      {"daily", kDaily},
      {"scores", kScores},
      {"boardVivo", kBoardVivo},
      {"boardVidevo", kBoardVidevo},
      {"boardVedu", kBoardVedu},
      {"boardToday", kBoardToday},
      {"boardAllTime", kBoardAllTime},
      {"buyOne", kBuyOne},
      {"buyTwo", kBuyTwo},
      {"buyFive", kBuyFive},
      {"shopBack", kShopBack},
  }};
};
