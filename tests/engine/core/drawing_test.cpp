// What one frame submits: the node tree visited into a render queue, and a drawn frame.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CoreStage.h"
#include "engine/core/Animation.h"
#include "engine/core/ColorLayer.h"
#include "engine/core/Engine.h"
#include "engine/core/ImageMenuItem.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "services/AssetCatalog.h"

namespace {

using engine::Color4B;
using engine::RefPtr;
using engine::Vec2;

// The tests need no pixels: they visit nodes into a RenderQueue and read the quads back. Corners
// run v[0] bottom-left, v[1] bottom-right, v[2] top-right, v[3] top-left.
class Drawing : public CoreStage {
 protected:
  // A flat 10 x 10 quad whose red channel names it.
  RefPtr<engine::ColorLayer> box(uint8_t name) {
    return engine::ColorLayer::create({name, 0, 0, 255}, {10, 10});
  }
  // Quads are listed in the order they were submitted, so the returned names give the drawing
  // order, from the bottom up. A box that is tinted with another red value loses its name here.
  std::vector<int> drawnNames() {
    engine::RenderQueue queue;
    scene->visit(queue, engine::Transform::identity());
    std::vector<int> names;
    for (const auto& q : queue.quads()) names.push_back(q.v[0].color.r);
    return names;
  }
  // Visits the node by itself from the identity transform, so the corners depend on the node's own
  // placement and on no parent.
  static engine::Quad only(engine::Node& node) {
    engine::RenderQueue queue;
    node.visit(queue, engine::Transform::identity());
    // This check does not stop the test, so the return below must cope with an empty queue:
    // front() on an empty vector is undefined.
    EXPECT_EQ(queue.quads().size(), 1u);
    return queue.quads().empty() ? engine::Quad{} : queue.quads().front();
  }
};

TEST_F(Drawing, ChildrenDrawByZNegativeOnesUnderTheirParentEqualOnesInOrderAdded) {
  auto parent = box(1);
  parent->addChild(box(2), 1);
  parent->addChild(box(3), -1);
  parent->addChild(box(4), 1);
  parent->addChild(box(5), 0);
  scene->addChild(parent);
  // Box 3 has z -1 and comes before its parent, box 1. Then come box 5 with z 0 and boxes 2 and 4,
  // which share z 1 and keep the order they were added in.
  EXPECT_EQ(drawnNames(), (std::vector<int>{3, 1, 5, 2, 4}));
  // The child list is in z order here, not in order of adding: box 2 was added first, yet front()
  // is box 3.
  parent->children().front()->setZOrder(2);  // box 3 goes on top
  EXPECT_EQ(drawnNames(), (std::vector<int>{1, 5, 2, 4, 3}));
}

TEST_F(Drawing, AnInvisibleNodeHidesItsSubtreeOpacityAndTintStayWithTheNode) {
  auto parent = box(1);
  auto child = box(2);
  parent->addChild(child);
  scene->addChild(parent);
  parent->setOpacity(40);
  parent->setColor({1, 200, 0});
  engine::RenderQueue queue;
  scene->visit(queue, engine::Transform::identity());
  ASSERT_EQ(queue.quads().size(), 2u);
  // Opacity 40 ends up as the alpha of the parent's own quad, beside its tint. The child's quad,
  // submitted second, keeps its own colour and full alpha.
  EXPECT_EQ(queue.quads()[0].v[0].color, (Color4B{1, 200, 0, 40}));
  EXPECT_EQ(queue.quads()[1].v[0].color, (Color4B{2, 0, 0, 255}));
  // A flat layer has no picture and carries texture 0, while a sprite's quad has a nonzero one.
  EXPECT_EQ(queue.quads()[1].texture, 0u);
  parent->setVisible(false);
  EXPECT_TRUE(drawnNames().empty());
}

TEST_F(Drawing, PositionAnchorScaleAndClockwiseRotationPlaceTheCorners) {
  auto node = box(1);
  node->setAnchor({0.5f, 0.5f});
  node->setPosition(100, 50);
  node->setScale(2);
  node->setRotation(90);
  // At scale 2 the 10 x 10 box is 20 x 20, and its centre anchor sits on (100, 50), so each corner
  // starts 10 away from that point on both axes.
  const engine::Quad q = only(*node);
  // Bottom-left corner (-10, -10) from the centre turns clockwise to (-10, +10).
  EXPECT_NEAR(q.v[0].pos.x, 90, 1e-3);
  EXPECT_NEAR(q.v[0].pos.y, 60, 1e-3);
  // The top-right corner (10, 10) from the centre turns to (10, -10), which lands on (110, 40).
  EXPECT_NEAR(q.v[2].pos.x, 110, 1e-3);
  EXPECT_NEAR(q.v[2].pos.y, 40, 1e-3);
  EXPECT_EQ(node->toLocal(node->toWorld({3, 7})).x, 3);
}

TEST_F(Drawing, TheOrbitTurnSquashesTheWidthAroundTheAnchor) {
  auto node = box(1);
  node->setAnchor({0.5f, 0.5f});
  node->setPosition(100, 100);
  node->setOrbitAngle(60);
  engine::Quad q = only(*node);
  // The width shrinks by the cosine of the angle: cos 60 is 0.5, so 10 becomes 5. Around the
  // anchor at x = 100 that spans 97.5 to 102.5, and the height stays 10.
  EXPECT_NEAR(q.v[1].pos.x - q.v[0].pos.x, 5, 1e-3);
  EXPECT_NEAR(q.v[0].pos.x, 97.5f, 1e-3);
  EXPECT_NEAR(q.v[3].pos.y - q.v[0].pos.y, 10, 1e-3);
  // At 90 degrees the cosine is 0 and the box is seen edge on. It still submits one quad, with no
  // width.
  node->setOrbitAngle(90);
  q = only(*node);
  EXPECT_NEAR(q.v[1].pos.x - q.v[0].pos.x, 0, 1e-3);
}

TEST_F(Drawing, MirroringSwapsThePicturesTextureCoordinates) {
  auto sprite = engine::Sprite::create(assets::kLifeIconPng);
  engine::Quad q = only(*sprite);
  EXPECT_EQ(q.v[0].u, 0);
  EXPECT_EQ(q.v[0].v, 1);  // bottom-left shows the picture's bottom-left
  EXPECT_EQ(q.v[2].u, 1);
  EXPECT_EQ(q.v[2].v, 0);
  // Each flip swaps the coordinates on one axis: the bottom-left corner's u goes from 0 to 1 and
  // its v from 1 to 0.
  sprite->setFlipX(true);
  sprite->setFlipY(true);
  q = only(*sprite);
  EXPECT_EQ(q.v[0].u, 1);
  EXPECT_EQ(q.v[0].v, 0);
  EXPECT_NE(q.texture, 0u);
}

TEST_F(Drawing, AnAtlasRectangleMapsToItsPartOfThePicture) {
  RefPtr<engine::Texture> atlas = h.engine().textures().placeholder();
  const engine::Size size = atlas->size();
  // The rectangle is measured in pixels from the picture's top-left corner. It starts a quarter
  // across and is half as wide, so u runs from 0.25 to 0.75. It covers the upper half, so the
  // bottom corners have v = 0.5 and the top ones v = 0.
  auto sprite = engine::Sprite::create(atlas, {size.width / 4, 0, size.width / 2, size.height / 2});
  EXPECT_EQ(sprite->contentSize(), (engine::Size{size.width / 2, size.height / 2}));
  const engine::Quad q = only(*sprite);
  EXPECT_FLOAT_EQ(q.v[0].u, 0.25f);
  EXPECT_FLOAT_EQ(q.v[0].v, 0.5f);
  EXPECT_FLOAT_EQ(q.v[2].u, 0.75f);
  EXPECT_FLOAT_EQ(q.v[2].v, 0);
}

TEST_F(Drawing, ASpriteAnimationStepsOnlyInTheRunningScreenAndOutlivesStopAllActions) {
  RefPtr<engine::Texture> atlas = h.engine().textures().placeholder();
  std::vector<engine::AnimationFrame> frames;
  // Frame i starts at x = i * 10 in the atlas, so the x of textureRect() tells which frame is
  // showing: 0, 10 or 20.
  for (int i = 0; i < 3; ++i)
    frames.push_back({atlas, {static_cast<float>(i * 10), 0, 10, 10}, {0.5f, 0.5f}, 0.1f});
  auto animation = RefPtr<engine::Animation>(new engine::Animation("walk", frames, true));
  auto sprite = engine::Sprite::create();
  sprite->playAnimation(animation);
  EXPECT_EQ(sprite->textureRect().origin.x, 0);
  // Twelve steps would be enough for two frame changes, but the sprite is not in the scene yet and
  // so stays on frame 0.
  h.step(12);
  EXPECT_EQ(sprite->textureRect().origin.x, 0);
  scene->addChild(sprite);
  // The frame animation is not one of the node's actions: it goes on after this call, and only
  // stopAnimation() below ends it.
  sprite->stopAllActions();
  // Six steps make up one frame's 0.1 seconds, so each group of six moves the sprite on by one
  // frame.
  h.step(6);
  EXPECT_EQ(sprite->textureRect().origin.x, 10);
  h.step(6);
  EXPECT_EQ(sprite->textureRect().origin.x, 20);
  h.step(6);
  EXPECT_EQ(sprite->textureRect().origin.x, 0);  // it loops
  sprite->stopAnimation();
  // If the animation were still running, these twelve steps would bring it to x = 20.
  h.step(12);
  EXPECT_EQ(sprite->textureRect().origin.x, 0);
}

TEST_F(Drawing, AnImageItemShowsThePictureOfItsState) {
  // The normal and disabled states share one picture file here, so the test goes by the state name
  // from shownPicture() and not by the file.
  auto item = engine::ImageMenuItem::create(assets::kButtonJumpPng, assets::kButtonJumpSelPng,
                                            assets::kButtonJumpPng, nullptr);
  ASSERT_TRUE(item);
  auto menu = engine::Menu::create();
  item->setPosition(480, 320);
  menu->addItem(item);
  scene->addChild(menu);
  h.step();
  EXPECT_STREQ(item->shownPicture(), "normal");
  h.touchDown({480, 320});
  EXPECT_STREQ(item->shownPicture(), "pressed");
  h.touchUp({480, 320});
  item->setEnabled(false);
  EXPECT_STREQ(item->shownPicture(), "disabled");
  // The menu adds no quad of its own, and the pictures of the other two states are not submitted.
  EXPECT_EQ(drawnNames().size(), 1u);  // one of its three pictures
}

TEST_F(Drawing, AFrameIsDrawnAndWrittenAsAPicture) {
  auto card = box(200);
  card->setContentSize({960, 640});
  scene->addChild(card);
  auto icon = engine::Sprite::create(assets::kButtonJumpPng);
  icon->setPosition(160, 160);
  scene->addChild(icon);
  const auto png = std::filesystem::path(h.dataDir()) / "frame.png";
  ASSERT_TRUE(h.savePng(png.string()));
  EXPECT_GT(std::filesystem::file_size(png), 0u);
  // The two quads are the card that fills the 960 x 640 screen and the icon on top of it.
  EXPECT_EQ(h.engine().backend().lastFrameStats().quads, 2);
}

// Drawing keeps each node's world transform from frame to frame. Whatever changes on the node
// or on any ancestor, and whenever it changes, the next frame's quad is where it belongs.
struct TreeChange {
  const char* name;
  std::function<void(engine::Node& top, engine::Node& middle, engine::Node& leaf,
                     engine::Node& elsewhere)>
      apply;
  Vec2 leafCorner;  // the leaf's bottom-left corner afterwards
};

// GoogleTest finds this function by the type of its argument and uses it to print the parameter.
// Without it the struct would be shown as raw bytes.
void PrintTo(const TreeChange& c, std::ostream* os) {
  *os << c.name;
}

// Drawing already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class DrawingCache : public Drawing, public testing::WithParamInterface<TreeChange> {};

TEST_P(DrawingCache, TheNextFrameFollowsAChangeAnywhereAbove) {
  // top (100, 0) > middle (10, 20), 20 x 20 > leaf (1, 2); elsewhere (300, 300) beside them.
  auto top = engine::Node::create();
  auto middle = engine::Node::create();
  auto leaf = box(7);
  auto elsewhere = engine::Node::create();
  top->setPosition(100, 0);
  middle->setPosition(10, 20);
  // A plain node draws nothing, but its size matters to its children: the anchor is a fraction of
  // it, so moving the anchor shifts the whole subtree.
  middle->setContentSize({20, 20});
  leaf->setPosition(1, 2);
  elsewhere->setPosition(300, 300);
  middle->addChild(leaf);
  top->addChild(middle);
  scene->addChild(top);
  scene->addChild(elsewhere);
  // Draws the whole tree from the scene, as a frame would, and picks the leaf out by its red value
  // 7. The quad is returned by value because the queue ends with the call.
  auto leafQuad = [&] {
    engine::RenderQueue queue;
    scene->visit(queue, engine::Transform::identity());
    for (const auto& q : queue.quads())
      if (q.v[0].color.r == 7) return q;
    ADD_FAILURE() << "the leaf is not drawn";
    return engine::Quad{};
  };
  // This first visit has to come before the change: it gives the nodes transforms to keep, which
  // the change must then make out of date. The x is 100 + 10 + 1 = 111.
  EXPECT_NEAR(leafQuad().v[0].pos.x, 111, 1e-3);
  GetParam().apply(*top, *middle, *leaf, *elsewhere);
  const engine::Quad q = leafQuad();
  EXPECT_NEAR(q.v[0].pos.x, GetParam().leafCorner.x, 1e-3);
  EXPECT_NEAR(q.v[0].pos.y, GetParam().leafCorner.y, 1e-3);
  // A second frame with no change draws it in the same place.
  EXPECT_NEAR(leafQuad().v[0].pos.x, GetParam().leafCorner.x, 1e-3);
}

// The corners follow from the starting tree, where the leaf is at (111, 22). Turning middle by 90
// degrees takes the leaf's offset (1, 2) to (2, -1), giving (110 + 2, 20 - 1). Scaling top by 2
// gives 100 + 2 * 11 and 2 * 22.
INSTANTIATE_TEST_SUITE_P(
    Changes, DrawingCache,
    testing::Values(
        TreeChange{"nothing", [](auto&, auto&, auto&, auto&) {}, {111, 22}},
        TreeChange{
            "topMoves", [](auto& top, auto&, auto&, auto&) { top.setPosition(105, 0); }, {116, 22}},
        TreeChange{"middleTurns",
                   [](auto&, auto& middle, auto&, auto&) { middle.setRotation(90); },
                   {112, 19}},
        TreeChange{"topScales", [](auto& top, auto&, auto&, auto&) { top.setScale(2); }, {122, 44}},
        TreeChange{"middleAnchorMoves",
                   [](auto&, auto& middle, auto&, auto&) {
                     // The anchor moves from the bottom-left corner to the top-right of the 20 x
                     // 20 node, so the leaf shifts by (-20, -20) to (91, 2).
                     middle.setAnchor({1, 1});
                   },
                   {91, 2}},
        TreeChange{"leafAnchorMoves",
                   [](auto&, auto&, auto& leaf, auto&) {
                     // Half of the 10 x 10 box is 5, so the corner moves back by 5 on both axes.
                     leaf.setAnchor({0.5f, 0.5f});
                   },
                   {106, 17}},
        TreeChange{"topMovesWhileMiddleIsHidden",
                   [](auto& top, auto& middle, auto&, auto&) {
                     // Top moves between two visits that skip the hidden middle, so no visit
                     // carries the move down. The leaf must still pick it up once middle is shown
                     // again.
                     middle.setVisible(false);
                     engine::RenderQueue queue;
                     top.parent()->visit(queue, engine::Transform::identity());
                     top.setPosition(105, 0);
                     top.parent()->visit(queue, engine::Transform::identity());
                     middle.setVisible(true);
                   },
                   {116, 22}},
        TreeChange{"topMovesAndIsAskedWhereItIs",
                   [](auto& top, auto&, auto&, auto&) {
                     // Asking for top's place between the move and the next visit must not use up
                     // the change: the nodes below still have to follow it.
                     top.setPosition(105, 0);
                     EXPECT_EQ(top.toWorld({0, 0}), (Vec2{105, 0}));
                   },
                   {116, 22}},
        TreeChange{"leafMovesToAnotherParent",
                   [](auto&, auto& middle, auto& leaf, auto& elsewhere) {
                     // Holds a reference while the leaf has no parent, then hands it on to its new
                     // one.
                     RefPtr<engine::Node> keep(&leaf);
                     middle.removeChild(&leaf);
                     elsewhere.addChild(keep);
                   },
                   {301, 302}},
        TreeChange{"leafIsDrawnOnItsOwnOnce",
                   [](auto&, auto&, auto& leaf, auto&) {
                     // Visited alone, the leaf sits at its own position, x = 1. The next visit
                     // from the scene must put it back under its parents at 111 and not reuse this
                     // placement.
                     engine::RenderQueue queue;
                     leaf.visit(queue, engine::Transform::identity());
                     EXPECT_NEAR(queue.quads().at(0).v[0].pos.x, 1, 1e-3);
                   },
                   {111, 22}}),
    [](const testing::TestParamInfo<TreeChange>& info) { return std::string(info.param.name); });

}  // namespace
