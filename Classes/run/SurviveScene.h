#pragma once
// The layer that plays one run, and the Vivo stage itself; the other stages derive from it and
// override the stage hooks. Waits frozen for the first touch, then runs the hero right, keeps
// him at screen x 160, scrolls the background, counts the score and drives the buttons.
// The scene holds the run's state and names its operations; the classes beside it in this
// folder do the work of each part (set-up, buttons, spawning, sweeps, the end and its panel).

#include <span>
#include <vector>

#include "actors/Blood.h"
#include "actors/Bullet.h"
#include "actors/Coin.h"
#include "actors/Enemy.h"
#include "actors/Korvath.h"
#include "engine/core/BitmapLabel.h"
#include "engine/core/ImageMenuItem.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "overlays/OTTLayer.h"
#include "scenery/SurviceBackground.h"

class SurviveScene : public engine::Layer {
 public:
  // playState values.
  static constexpr int kWaiting = 0;
  static constexpr int kRunning = 1;
  static constexpr int kOver = 4;
  // The hero's screen x and the run's ground line.
  static constexpr float kHeroScreenX = 160;
  static constexpr float kGroundY = 138;
  // The hero fires at most once in this many seconds.
  static constexpr float kShotInterval = 0.3f;
  // The rocket hops this high over its line as it flies.
  static constexpr float kRocketHop = 60;
  // The boxes the hero is tested against for the rocket and for the two kinds of pickup.
  static constexpr engine::Size kRocketBox{60, 60};
  static constexpr engine::Size kPickupBox{30, 30};

  // One sprite of each sheet a stage loads before its run begins.
  struct PreloadRow {
    const char* sprite;
    const char* sheet;
    const char* document;
  };

  static engine::RefPtr<engine::Scene> scene();
  static engine::RefPtr<SurviveScene> create();
  bool init() override;
  void onEnter() override;

  // Stage hooks.
  virtual void preLoad();
  virtual void initData();
  virtual void initBackground();
  virtual void tryAgain();
  virtual void genBoss();
  virtual void genRobot();
  virtual void submitScore();

  void initHero();
  void update(float dt) override;
  // The first touch starts the run; every touch that reaches the scene is claimed.
  bool touchBegan(const engine::Touch& touch) override;
  // Without a pointer, the first key (or pad button) that no button takes starts the run.
  bool keyPressed(engine::Key key) override;
  void onBackKey() override;
  // The player went to another window: a running run pauses as if the pause button was
  // pressed.
  void onFocusLost() override;
  // A running run keeps the phone's screen on (HostActivity), paused or gone it lets it sleep.
  void onExit() override;
  void updateCamera(float dt);
  void updateScore(int points);
  void heroAttack();
  // Starts the hero's fall: the jump button was let go.
  void heroJump();
  // The staff button: starts the staff and uses one charge.
  void onSkillGay();
  void addBullet(const engine::RefPtr<Bullet>& bullet);
  void selectMenu();
  void home();

  // Spawning beside genRobot, and the kill-driven spawns and waves.
  void genCoin();
  void genEnemy();
  void addRocket();
  void setKill(int count);
  void genBlood();
  void genItem();
  void setLevel(int value);

  // The sweeps of shots, enemies, coins, health pickups, the transformation pickup and the
  // rocket, and what their hits do.
  void updateBullet(float dt);
  void updateEnemies(float dt);
  void updateCoins(float dt);
  void updateBlood(float dt);
  void updateItem(float dt);
  void updateRocket();
  // Ends the transformation.
  void free();
  void heroOnDamage(float damage);
  void setLife(int value);
  void enemyDie(Enemy& enemy);
  void addCoinEffect(engine::Vec2 point);
  void gameOver();
  void showGameOver();

  engine::RefPtr<Korvath> hero;
  engine::RefPtr<SurviceBackground> background;
  engine::RefPtr<engine::Layer> playLayer;
  engine::RefPtr<engine::Layer> hudLayer;
  std::vector<engine::RefPtr<Enemy>> enemies;
  std::vector<engine::RefPtr<Bullet>> bullets;
  std::vector<engine::RefPtr<Coin>> coins;
  std::vector<engine::RefPtr<Blood>> bloods;
  int playState = 0;
  int stageNumber = 0;
  int runScore = 0;
  int lives = 0;
  int coinCount = 0;
  int level = 0;
  int kills = 0;
  int bossKills = 0;
  bool bossPresent = false;
  int skillCharges = 0;
  float runSpeed = 0;
  float shotTimer = 0;
  float distanceTimer = 0;
  float startX = 0;
  float previousHeroX = 0;
  float spawnDistance = 0;
  float distance = 0;
  float bestScore = 0;
  int lastScore = 0;
  int milestoneIndex = 0;
  bool bestShown = false;
  // A held attack button keeps firing (the player's option).
  bool holdToFire = false;
  engine::RefPtr<OTTLayer> bonusLayer;
  engine::RefPtr<engine::Sprite> markerLine;
  engine::RefPtr<engine::BitmapLabel> markerLabel;
  engine::RefPtr<engine::Sprite> transformItem;
  engine::RefPtr<engine::Sprite> rocket;
  engine::RefPtr<engine::Sprite> damageFlash;
  engine::RefPtr<engine::Sprite> bestBanner;
  engine::RefPtr<engine::BitmapLabel> waveLabel;
  engine::RefPtr<engine::BitmapLabel> scoreLabel;
  engine::RefPtr<engine::BitmapLabel> livesLabel;
  engine::RefPtr<engine::BitmapLabel> levelLabel;
  engine::RefPtr<engine::BitmapLabel> coinLabel;
  engine::RefPtr<engine::ImageMenuItem> pauseButton;
  engine::RefPtr<engine::ImageMenuItem> attackButton;
  engine::RefPtr<engine::ImageMenuItem> jumpButton;
  engine::RefPtr<engine::ImageMenuItem> skillButton;
  engine::RefPtr<engine::BitmapLabel> skillLabel;
  // Shown while the run plays below full speed: the speed in percent.
  engine::RefPtr<engine::Sprite> speedMark;
  // The menu of the pause, attack and skill buttons; the jump button has a menu of its own.
  engine::RefPtr<engine::Menu> buttonMenu;
  engine::RefPtr<engine::Menu> jumpMenu;

 protected:
  SurviveScene() = default;
  static void preLoadTable(std::span<const PreloadRow> rows);
  // A new engine scene holding `layer`.
  static engine::RefPtr<engine::Scene> sceneWith(const engine::RefPtr<SurviveScene>& layer);
  void addBackground(const engine::RefPtr<SurviceBackground>& stageBackground);
  // Plays the button sound and fades over to `next` in half a second.
  void leaveFor(const engine::RefPtr<engine::Scene>& next);
  // A uniform draw in [0, n).
  static int draw(int n);
  // Where spawned enemies enter: 1000 px ahead of the hero.
  float spawnX() const;
  // The walkers every stage shares: a RobotRun1 for a 3 or 6, a Robot half of the time for a
  // 0, 4 or 5. False for the other draws, which each stage fills itself.
  bool genWalker(int k, float x);
  // (x, base + u) with u a fresh draw in [0, range).
  static engine::Vec2 flyerAt(float x, float base, int range);
  // Places a spawned enemy, starts its entrance and puts it on the field.
  void addRobot(const engine::RefPtr<Enemy>& robot, engine::Vec2 at);
  // The boss rule: none while one is present or the hero is transformed.
  bool bossAllowed() const;
  void addBoss(const engine::RefPtr<Enemy>& boss);

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  bool entered_ = false;
};
