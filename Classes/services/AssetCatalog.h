/*
 * Gives asset names as constant C strings that callers hand to the engine, as RunWatch does with
 * kLevelBackPng for a sprite and kArialBold for a label. The strings are bare names with no
 * folder. There is no state and no order of use: inline constexpr lets many source files include
 * them and share one definition. A misspelt constant stops the build, but a wrong string compiles
 * and fails only where the name is looked up. Compare names as text, since == on two of them
 * compares pointers.
 */
#pragma once
// Every asset name the game uses, in one place: the game's code names assets through these
// constants and the manifest test walks the tables at the end, so a name that is used is a
// name that is checked. Constant names are mechanical: split the file or item name at every
// non-alphanumeric character, capitalise each piece, prefix k ("hobo-32.fnt" -> kHobo32Fnt).
// The tables the manifest test walks are in AssetManifest.h.
// Names inside sprite documents live in the nested namespaces sheet, sprite and anim, so a
// sheet and a sprite or animation of the same name ("robo-jump1", "fire") do not collide.

namespace assets {

// Pictures.
inline constexpr const char* kBg2Png = "bg-2.png";
inline constexpr const char* kBoardTodayPng = "board_today.png";
inline constexpr const char* kBoardAlltimePng = "board_alltime.png";
// Hyphen and underscore both vanish from the constant, and this name has one of each. Copy the
// string from the file, not from the constant.
inline constexpr const char* kBoardRowSelPng = "board_row-sel.png";
inline constexpr const char* kBoardRowPng = "board_row.png";
inline constexpr const char* kBoardVeduPng = "board_vedu.png";
inline constexpr const char* kBoardVidevoPng = "board_videvo.png";
inline constexpr const char* kBoardVivoPng = "board_vivo.png";
// The -sel part stands before the extension, so the constant ends in SelPng.
inline constexpr const char* kButtonNameSelPng = "button-name-sel.png";
inline constexpr const char* kButtonNamePng = "button-name.png";
inline constexpr const char* kButtonOkSelPng = "button-ok-sel.png";
inline constexpr const char* kButtonOkPng = "button-ok.png";
inline constexpr const char* kLevelDailySelPng = "level_daily-sel.png";
inline constexpr const char* kLevelDailyPng = "level_daily.png";
inline constexpr const char* kLevelScoresSelPng = "level_scores-sel.png";
inline constexpr const char* kLevelScoresPng = "level_scores.png";
// The hyphen makes two pieces, Bg and 3. A file named bg3.png would give the same constant, so the
// two could not stand side by side.
inline constexpr const char* kBg3Png = "bg-3.png";
// Here the 4 belongs to the first piece, with no hyphen before it as in bg-3.png; a name put
// together from "bg-" and a number would miss this file.
inline constexpr const char* kBg4Bottom2Png = "bg4-bottom2.png";
inline constexpr const char* kBonusClosePng = "bonus_close.png";
// No separator comes before hv, so it stays in small letters as part of one piece.
inline constexpr const char* kBonusClosehvPng = "bonus_closehv.png";
// The constant follows the file's spelling letter for letter; a change to one means changing the
// file, the string and the users together.
inline constexpr const char* kBrockenPng = "brocken.png";
inline constexpr const char* kButtonAttackSelPng = "button-attack-sel.png";
inline constexpr const char* kButtonAttackPng = "button-attack.png";
inline constexpr const char* kButtonHomePlaySelPng = "button-home-play-sel.png";
inline constexpr const char* kButtonHomePlayPng = "button-home-play.png";
inline constexpr const char* kButtonJumpSelPng = "button-jump-sel.png";
inline constexpr const char* kButtonJumpPng = "button-jump.png";
// mainmenu is one piece and gets one capital, as tryagain does further down.
inline constexpr const char* kButtonMainmenuSelPng = "button-mainmenu-sel.png";
inline constexpr const char* kButtonMainmenuPng = "button-mainmenu.png";
inline constexpr const char* kButtonMusicSelPng = "button-music-sel.png";
inline constexpr const char* kButtonMusicPng = "button-music.png";
inline constexpr const char* kButtonRatioSelPng = "button-ratio-sel.png";
inline constexpr const char* kButtonRatioPng = "button-ratio.png";
inline constexpr const char* kButtonResumeSelPng = "button-resume-sel.png";
inline constexpr const char* kButtonResumePng = "button-resume.png";
// This button has three pictures on one stem: -dis, -sel and the plain one. The other buttons here
// have no -dis picture.
inline constexpr const char* kButtonSkillgayDisPng = "button-skillgay-dis.png";
inline constexpr const char* kButtonSkillgaySelPng = "button-skillgay-sel.png";
inline constexpr const char* kButtonSkillgayPng = "button-skillgay.png";
inline constexpr const char* kButtonSoundSelPng = "button-sound-sel.png";
inline constexpr const char* kButtonSoundPng = "button-sound.png";
inline constexpr const char* kButtonTryagainSelPng = "button-tryagain-sel.png";
inline constexpr const char* kButtonTryagainPng = "button-tryagain.png";
inline constexpr const char* kCardBackPng = "card_back.png";
// These three are what the pattern kCardStatusDPng gives for 1, 2 and 3. Renaming one without the
// pattern would break the name formatted at run time, which the compiler cannot notice.
inline constexpr const char* kCardStatus1Png = "card_status1.png";
inline constexpr const char* kCardStatus2Png = "card_status2.png";
inline constexpr const char* kCardStatus3Png = "card_status3.png";
inline constexpr const char* kCellBg2Png = "cell-bg-2.png";
inline constexpr const char* kCellBottom2Png = "cell-bottom2.png";
inline constexpr const char* kCellSuvBg1Png = "cell-suv-bg1.png";
inline constexpr const char* kCoinAllPng = "coin-all.png";
inline constexpr const char* kHighscorePng = "highscore.png";
// The two home backgrounds differ in format as well as number, so one name cannot be had from the
// other by changing the digit. The Jpg or Png at the end of the constant shows which is which.
inline constexpr const char* kHomeBg1Jpg = "home-bg1.jpg";
inline constexpr const char* kHomeBg2Png = "home-bg2.png";
inline constexpr const char* kHomeTextPng = "home-text.png";
inline constexpr const char* kIconCoinPng = "icon-coin.png";
inline constexpr const char* kIconFlagPng = "icon-flag.png";
inline constexpr const char* kIconScorePng = "icon-score.png";
// The string starts with img-icon, so this pair is filed under kImg and not beside kIconCoinPng
// and the other kIcon names.
inline constexpr const char* kImgIconPauseSelPng = "img-icon-pause-sel.png";
inline constexpr const char* kImgIconPausePng = "img-icon-pause.png";
// The level pictures are written both ways: level-mp1.png with a hyphen, level_back.png with an
// underscore. Their constants look alike and do not tell.
inline constexpr const char* kLevelMp1Png = "level-mp1.png";
inline constexpr const char* kLevelMp2Png = "level-mp2.png";
inline constexpr const char* kLevelMp3Png = "level-mp3.png";
inline constexpr const char* kLevelTavoPng = "level-tavo.png";
inline constexpr const char* kLevelBackSelPng = "level_back-sel.png";
// RunWatch also draws this picture over a watched run. The touch area there is a fixed box in
// RunWatch::live(), so a picture of another size needs that box changed too.
inline constexpr const char* kLevelBackPng = "level_back.png";
inline constexpr const char* kLevelBallleftPng = "level_ballleft.png";
inline constexpr const char* kLevelBallrightPng = "level_ballright.png";
inline constexpr const char* kLevelBgJpg = "level_bg.jpg";
inline constexpr const char* kLevelCellSelPng = "level_cell-sel.png";
inline constexpr const char* kLevelCellPng = "level_cell.png";
inline constexpr const char* kLevelFizeSelPng = "level_fize-sel.png";
inline constexpr const char* kLevelFizePng = "level_fize.png";
inline constexpr const char* kLevelLogoPng = "level_logo.png";
inline constexpr const char* kLevelMoreSelPng = "level_more-sel.png";
inline constexpr const char* kLevelMorePng = "level_more.png";
// The first of this series has no digit: the names run level_use, level_use2, level_use3. Code
// that counts from 1 must treat the first apart.
inline constexpr const char* kLevelUseSelPng = "level_use-sel.png";
inline constexpr const char* kLevelUsePng = "level_use.png";
inline constexpr const char* kLevelUse2SelPng = "level_use2-sel.png";
inline constexpr const char* kLevelUse2Png = "level_use2.png";
inline constexpr const char* kLevelUse3SelPng = "level_use3-sel.png";
inline constexpr const char* kLevelUse3Png = "level_use3.png";
inline constexpr const char* kLevelWaitSelPng = "level_wait-sel.png";
inline constexpr const char* kLevelWaitPng = "level_wait.png";
inline constexpr const char* kLevelZedevedSelPng = "level_zedeved-sel.png";
inline constexpr const char* kLevelZedevedPng = "level_zedeved.png";
inline constexpr const char* kLifeIconPng = "life-icon.png";
inline constexpr const char* kLoadingBgJpg = "loading_bg.jpg";
inline constexpr const char* kNamchamPng = "namcham.png";
inline constexpr const char* kPausetPng = "pauset.png";
inline constexpr const char* kSkillgay1Png = "skillgay1.png";
// A JPEG, while the cell- and videvo- pictures ending in suv-bg1 are PNG files; putting a prefix
// before this name does not give theirs.
inline constexpr const char* kSuvBg1Jpg = "suv-bg1.jpg";
inline constexpr const char* kTextGameoverPng = "text-gameover.png";
inline constexpr const char* kVachPng = "vach.png";
// Hyphens here, an underscore in board_videvo.png: the word videvo stands first in one name and
// last in the other, so a search by prefix finds only some of them.
inline constexpr const char* kVidevoBg2Png = "videvo-bg-2.png";
inline constexpr const char* kVidevoBg3Png = "videvo-bg-3.png";
inline constexpr const char* kVidevoSuvBg1Png = "videvo-suv-bg1.png";
inline constexpr const char* kWarnningPng = "warnning.png";
// The options screen, the home screen's way to it and the run's slow-speed mark.
inline constexpr const char* kButtonFlashesPng = "button-flashes.png";
// From here the plain picture comes before its -sel partner, the reverse of the list above. Order
// has no effect, as the constants do not depend on one another.
inline constexpr const char* kButtonFlashesSelPng = "button-flashes-sel.png";
inline constexpr const char* kButtonHandsPng = "button-hands.png";
inline constexpr const char* kButtonHandsSelPng = "button-hands-sel.png";
inline constexpr const char* kButtonHoldfirePng = "button-holdfire.png";
inline constexpr const char* kButtonHoldfireSelPng = "button-holdfire-sel.png";
inline constexpr const char* kButtonKeyPng = "button-key.png";
inline constexpr const char* kButtonKeySelPng = "button-key-sel.png";
// keyreset is one piece, so this is a button of its own and not a variant of button-key.png, as
// the -sel pictures are of theirs.
inline constexpr const char* kButtonKeyresetPng = "button-keyreset.png";
inline constexpr const char* kButtonKeyresetSelPng = "button-keyreset-sel.png";
inline constexpr const char* kButtonOptionsPng = "button-options.png";
inline constexpr const char* kButtonOptionsSelPng = "button-options-sel.png";
inline constexpr const char* kButtonSpeedPng = "button-speed.png";
inline constexpr const char* kButtonSpeedSelPng = "button-speed-sel.png";
inline constexpr const char* kButtonVibratePng = "button-vibrate.png";
inline constexpr const char* kButtonVibrateSelPng = "button-vibrate-sel.png";
inline constexpr const char* kOptionsTitlePng = "options-title.png";
inline constexpr const char* kSpeedMarkPng = "speed-mark.png";
// The desktop window's icon (shown by the host, not by a screen).
inline constexpr const char* kWindowIconPng = "window-icon.png";
// The bonus game formats the card faces itself: "card_status%d.png" with 1, 2 or 3.
inline constexpr const char* kCardStatusDPng = "card_status%d.png";

// Bitmap fonts (BMFont text with PNG pages).
inline constexpr const char* kHobo32Fnt = "hobo-32.fnt";
// Bitmap glyphs are pictures, so hobo-32 and hobo-64 are two files, not one font asked for at two
// sizes. A TrueType label is given its size at the call, as RunWatch gives 22.
inline constexpr const char* kHobo64Fnt = "hobo-64.fnt";
inline constexpr const char* kFontComboFnt = "font-combo.fnt";

// TrueType fonts. "Arial-Bold" has no extension: the engine looks it up as fonts/Arial-Bold.ttf.
inline constexpr const char* kArialBold = "Arial-Bold";
// This one carries its extension, hence the Ttf in the constant; kArialBold has none in either
// place.
inline constexpr const char* kFranklinGothicTtf = "franklin-gothic.ttf";

// Particle emitters (particle-designer plists).
inline constexpr const char* kHeroEffectPlist = "hero-effect.plist";
// Plain strings like the rest: the type does not stop an emitter's name from being passed where a
// picture is wanted.
inline constexpr const char* kXaydaEffectPlist = "xayda-effect.plist";
inline constexpr const char* kRocketDuoiPlist = "rocket-duoi.plist";
inline constexpr const char* kEffectCoinPlist = "effect-coin.plist";
inline constexpr const char* kEffectKhoi1Plist = "effect-khoi1.plist";

// Sound effects.
inline constexpr const char* kButtonMp3 = "button.mp3";
inline constexpr const char* kAlertMp3 = "alert.mp3";
inline constexpr const char* kBegin1Mp3 = "begin1.mp3";
inline constexpr const char* kBegin2Mp3 = "begin2.mp3";
inline constexpr const char* kBombMp3 = "bomb.mp3";
inline constexpr const char* kClearwaveMp3 = "clearwave.mp3";
inline constexpr const char* kDie1Mp3 = "die1.mp3";
inline constexpr const char* kDie2Mp3 = "die2.mp3";
// The Mp3 ending keeps this apart from sheet::kFire and anim::kFire even where those namespaces
// are opened with a using directive.
inline constexpr const char* kFireMp3 = "fire.mp3";
inline constexpr const char* kLaserMp3 = "laser.mp3";
inline constexpr const char* kOverMp3 = "over.mp3";
inline constexpr const char* kStandMp3 = "stand.mp3";
inline constexpr const char* kStartMp3 = "start.mp3";
inline constexpr const char* kTangmauMp3 = "tangmau.mp3";

// Music loops.
inline constexpr const char* kHomeMp3 = "home.mp3";
// Loops and effects have the same type, so the compiler accepts one for the other; the caller has
// to choose the right way to play it.
inline constexpr const char* kPlayMp3 = "play.mp3";

// Sprite documents.
inline constexpr const char* kHeroPshs = "hero.pshs";
// The names in the nested namespaces do not say which of these four documents holds them, so code
// that uses one must know its document as well.
inline constexpr const char* kEnemiesPshs = "enemies.pshs";
inline constexpr const char* kBossPshs = "boss.pshs";
inline constexpr const char* kEffectsPshs = "effects.pshs";

// Sheets inside the sprite documents.
namespace sheet {
// Names inside a document have no extension, and so their constants have no suffix for the kind;
// the namespace is what tells the kind.
inline constexpr const char* kObject = "object";
inline constexpr const char* kItems = "items";
inline constexpr const char* kRoboRun = "robo-run";
inline constexpr const char* kPhithuyen = "phithuyen";
inline constexpr const char* kRoboBig = "robo-big";
// The same text as sprite::kRoboJump1. Passing one for the other compiles and gives an equal
// string, so the namespace written at the call is for the reader.
inline constexpr const char* kRoboJump1 = "robo-jump1";
// anim::kFire has this text too. A file that opened both namespaces with using directives would
// find a bare kFire ambiguous.
inline constexpr const char* kFire = "fire";
inline constexpr const char* kSpaceship = "spaceship";
inline constexpr const char* kRoboPic = "robo-pic";
inline constexpr const char* kVorozu = "vorozu";
inline constexpr const char* kZedeved = "zedeved";
inline constexpr const char* kCell = "cell";
}  // namespace sheet

// Sprites inside the sprite documents.
namespace sprite {
// This name and Cloud_1 begin with a capital, unlike the other sprites. The constants capitalise
// every piece and so hide it: "start_1" would be a different string.
inline constexpr const char* kStart1 = "Start_1";
inline constexpr const char* kCloud1 = "Cloud_1";
inline constexpr const char* kGay1 = "gay1";
inline constexpr const char* kTavoBullet1 = "tavo-bullet1";
inline constexpr const char* kFood1 = "food1";
// The zeros are part of the name: "coin1" is not this sprite, and code that formats such names
// needs four digits.
inline constexpr const char* kCoin0001 = "coin0001";
inline constexpr const char* kXayda1 = "xayda1";
// The pieces are skill1 and 1, closed up to 11 in the constant. effect2_1, bullet3-1 and robot1_1
// are squeezed the same way, so kEffect21 is not a number 21. A sprite named "skill11" would claim
// this same constant.
inline constexpr const char* kSkill11 = "skill1-1";
inline constexpr const char* kEffect21 = "effect2_1";
inline constexpr const char* kBullet31 = "bullet3-1";
inline constexpr const char* kVivoBullet1 = "vivo-bullet1";
inline constexpr const char* kRobot11 = "robot1_1";
inline constexpr const char* kPhithuyen1 = "phithuyen1";
inline constexpr const char* kBig1 = "big1";
// The sprite is plain khidot1, while its animations below put robo- in front; the prefix cannot be
// carried from one list to the other.
inline constexpr const char* kKhidot1 = "khidot1";
inline constexpr const char* kRoboJump1 = "robo-jump1";
inline constexpr const char* kFire1 = "fire1";
inline constexpr const char* kSpaceshipMini1 = "spaceship-mini1";
inline constexpr const char* kSpaceshipBig1 = "spaceship-big1";
inline constexpr const char* kPic1 = "pic1";
inline constexpr const char* kVivo1 = "vivo1";
inline constexpr const char* kVidevo1 = "videvo1";
inline constexpr const char* kCell1 = "cell1";
}  // namespace sprite

// Animations inside the sprite documents.
namespace anim {
inline constexpr const char* kHeroIdle = "hero-idle";
inline constexpr const char* kHeroRun = "hero-run";
inline constexpr const char* kHeroFly = "hero-fly";
inline constexpr const char* kHeroAttack = "hero-attack";
// herorun is one piece here, but hero-run above is two, hence kHerorunAttack beside kHeroRun.
// Joining "hero-run" and "-attack" would not give this name.
inline constexpr const char* kHerorunAttack = "herorun-attack";
inline constexpr const char* kHeroDie = "hero-die";
inline constexpr const char* kHeroXayda = "hero-xayda";
// Hyphenated, unlike the picture skillgay1.png, so the constants differ in a capital: SkillGay
// here, Skillgay there.
inline constexpr const char* kSkillGay = "skill-gay";
inline constexpr const char* kCloud = "cloud";
inline constexpr const char* kHeroSkill = "hero-skill";
// The first run belongs to the name and the second is the motion. This family has run and die but
// no idle, unlike robo-jump1 below.
inline constexpr const char* kRoboRun1Run = "robo-run1-run";
inline constexpr const char* kRoboRun1Die = "robo-run1-die";
inline constexpr const char* kRoboJump1Idle = "robo-jump1-idle";
inline constexpr const char* kRoboJump1Die = "robo-jump1-die";
inline constexpr const char* kPhithuyenIdle = "phithuyen-idle";
inline constexpr const char* kPhithuyenDie = "phithuyen-die";
// robo-khidot, robo-big and robo-pic have idle and attack but no die. A name made by adding "-die"
// to one of these would not be in the catalog.
inline constexpr const char* kRoboKhidotIdle = "robo-khidot-idle";
inline constexpr const char* kRoboKhidotAttack = "robo-khidot-attack";
inline constexpr const char* kRoboBigIdle = "robo-big-idle";
inline constexpr const char* kRoboBigAttack = "robo-big-attack";
// Both spaceships have the full set of idle, attack and die.
inline constexpr const char* kSpaceshipMiniIdle = "spaceship-mini-idle";
inline constexpr const char* kSpaceshipMiniAttack = "spaceship-mini-attack";
inline constexpr const char* kSpaceshipMiniDie = "spaceship-mini-die";
inline constexpr const char* kSpaceshipBigIdle = "spaceship-big-idle";
inline constexpr const char* kSpaceshipBigAttack = "spaceship-big-attack";
inline constexpr const char* kSpaceshipBigDie = "spaceship-big-die";
inline constexpr const char* kRoboPicIdle = "robo-pic-idle";
inline constexpr const char* kRoboPicAttack = "robo-pic-attack";
inline constexpr const char* kFire = "fire";
inline constexpr const char* kItemCoin = "item-coin";
inline constexpr const char* kItemFood = "item-food";
inline constexpr const char* kItemXayda = "item-xayda";
// The animation skill1 and the sprite skill1-1 differ by a suffix, as their constants kSkill1 and
// kSkill11 do; one digit too many picks the other kind of thing.
inline constexpr const char* kSkill1 = "skill1";
inline constexpr const char* kSkill2 = "skill2";
inline constexpr const char* kSkill3 = "skill3";
inline constexpr const char* kExp1 = "exp1";
// vorozu, dodarid and cell share the same four motions: idle, fly, attack and die. One added to
// this group needs all four to match the others.
inline constexpr const char* kVorozuIdle = "vorozu-idle";
inline constexpr const char* kVorozuFly = "vorozu-fly";
inline constexpr const char* kVorozuAttack = "vorozu-attack";
inline constexpr const char* kVorozuDie = "vorozu-die";
inline constexpr const char* kDodaridIdle = "dodarid-idle";
inline constexpr const char* kDodaridFly = "dodarid-fly";
inline constexpr const char* kDodaridAttack = "dodarid-attack";
inline constexpr const char* kDodaridDie = "dodarid-die";
// The sheet is plain "cell" and the sprite "cell1"; these four add the motion after a hyphen.
inline constexpr const char* kCellIdle = "cell-idle";
inline constexpr const char* kCellFly = "cell-fly";
inline constexpr const char* kCellAttack = "cell-attack";
inline constexpr const char* kCellDie = "cell-die";
}  // namespace anim

}  // namespace assets
