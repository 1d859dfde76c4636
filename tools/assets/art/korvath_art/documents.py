"""The four sprite documents: which frames each sheet holds and how each animation plays."""

from . import bosses, enemies, hero, items
from .atlas import Document


def _seq(sheet, names, drawings, pivot=None):
    for n, d in zip(names, drawings):
        sheet.add(n, d, pivot)
    return names


def _names(prefix, n):
    return [f"{prefix}{i}" for i in range(1, n + 1)]


def hero_document():
    doc = Document("hero.pshs")
    obj = doc.sheet("object", "hero-object.png")
    pv = hero.PIVOT

    def add(anim, prefix, poses, time, loop=True):
        names = _seq(obj, _names(prefix, len(poses)), [hero.frame(p) for p in poses], pv)
        doc.animation(anim, obj, names, time, loop)

    add("hero-idle", "Start_", [hero.idle_pose(i / 4) for i in range(4)], 0.14)
    add("hero-run", "Run_", [hero.run_pose(i / 8) for i in range(8)], 0.08)
    add("hero-fly", "Fly_", [hero.fly_pose(i / 4) for i in range(4)], 0.1)
    strike = ((-40, 40), (75, 8))
    add("hero-attack", "Attack_",
        [hero.fly_pose(i / 3, arms=strike, staff="forward", spark=s, face="shout")
         for i, s in enumerate((0.2, 1.0, 0.6))], 0.1, loop=False)
    add("herorun-attack", "RunAttack_",
        [hero.run_pose(i / 4, arms=strike, staff="forward", spark=s, face="shout")
         for i, s in enumerate((0.3, 1.0, 0.8, 0.5))], 0.075)
    add("hero-die", "Die_",
        [hero.Pose(bob=9 * k * k, lean=-12 * (1 - k), spin=-80 * k, legs=((-10, 20), (25, 30)),
                   arms=((-120 * k, 20), (-90 * k - 20, 30)), face="hurt" if k < 0.4 else "ko",
                   scarf=k, wind=0.6, shift=34 * k) for k in (0.0, 0.2, 0.45, 0.7, 0.9, 1.0)], 0.1, loop=False)
    names = _names("Xayda_", 6)
    _seq(obj, names, [hero.frame(hero.run_pose(i / 6, face="shout"), hero.GOLDEN, big=True, phase=i / 6)
                      for i in range(6)], hero.BIG_PIVOT)
    doc.animation("hero-xayda", obj, names, 0.08)
    names = _seq(obj, _names("gay", 5), [hero.staff_swing(i, 5) for i in range(5)],
                 hero.SWING_CENTRE)
    doc.animation("skill-gay", obj, names, 0.1, loop=False)
    names = _seq(obj, _names("Cloud_", 4), [hero.cloud_frame(i / 4) for i in range(4)])
    doc.animation("cloud", obj, names, 0.15)
    names = _seq(obj, _names("tavo-bullet", 4), [hero.shot_frame(i) for i in range(4)], (27, 14))
    doc.animation("hero-skill", obj, names, 0.05)
    return doc


def _item_sheet(doc, sheet):
    def anim(name, prefix, drawings, time, loop=True, pivot=None):
        names = prefix if isinstance(prefix, list) else _names(prefix, len(drawings))
        _seq(sheet, names, drawings, pivot)
        doc.animation(name, sheet, names, time, loop)
    return anim


def enemies_document():
    doc = Document("enemies.pshs")
    it = _item_sheet(doc, doc.sheet("items", "enemies-items.png"))
    it("item-coin", [f"coin{i:04d}" for i in range(1, 9)], [items.coin(i, 8) for i in range(8)], 0.07)
    it("item-food", "food", [items.food(i / 4) for i in range(4)], 0.15)
    it("item-xayda", "xayda", [items.transform_item(i / 6) for i in range(6)], 0.1)
    it("skill1", "skill1-", [items.rocket(i) for i in range(4)], 0.06)
    it("exp1", "effect2_", [items.explosion(i, 8) for i in range(8)], 0.05, loop=False)
    it("skill3", "bullet3-", [items.enemy_bolt(i) for i in range(3)], 0.06)
    it("skill2", "vivo-bullet", [items.boss_orb(i, 4) for i in range(4)], 0.08)

    rr = _item_sheet(doc, doc.sheet("robo-run", "enemies-robo-run.png"))
    rr("robo-run1-run", "robot1_", [enemies.robot(i / 6) for i in range(6)], 0.09)
    rr("robo-run1-die", "robot1-die", [enemies.robot(0, k / 5) for k in range(6)], 0.08, loop=False)

    rj = _item_sheet(doc, doc.sheet("robo-jump1", "enemies-robo-jump1.png"))
    rj("robo-jump1-idle", "robo-jump", [enemies.jumper(i / 4) for i in range(4)], 0.12)
    rj("robo-jump1-die", "robo-jump1-die", [enemies.jumper(0, k / 4) for k in range(5)], 0.08,
       loop=False)

    ph = _item_sheet(doc, doc.sheet("phithuyen", "enemies-phithuyen.png"))
    ph("phithuyen-idle", "phithuyen", [enemies.saucer(i / 4) for i in range(4)], 0.12)
    ph("phithuyen-die", "phithuyen-die", [enemies.saucer(0, k / 3) for k in range(4)], 0.1,
       loop=False)

    rb = _item_sheet(doc, doc.sheet("robo-big", "enemies-robo-big.png"))
    rb("robo-big-idle", "big", [enemies.big_robot(i / 4) for i in range(4)], 0.13)
    rb("robo-big-attack", "big-attack", [enemies.big_robot(0, f) for f in (0.3, 1.0, 0.7, 0.2)],
       0.075, loop=False)
    rb("robo-khidot-idle", "khidot", [enemies.gas_robot(i / 4) for i in range(4)], 0.12)
    rb("robo-khidot-attack", "khidot-attack", [enemies.gas_robot(0, f) for f in (0.4, 1.0, 0.6)],
       0.05, loop=False)

    sp = _item_sheet(doc, doc.sheet("spaceship", "enemies-spaceship.png"))
    for size, draw in (("mini", enemies.ship_mini), ("big", enemies.ship_big)):
        sp(f"spaceship-{size}-idle", f"spaceship-{size}", [draw(i / 4) for i in range(4)], 0.12)
        sp(f"spaceship-{size}-attack", f"spaceship-{size}-attack",
           [draw(0, f) for f in (0.4, 1.0, 0.6)], 0.05, loop=False)
        sp(f"spaceship-{size}-die", f"spaceship-{size}-die",
           [draw(0, 0, k / 3) for k in range(4)], 0.1, loop=False)

    pc = _item_sheet(doc, doc.sheet("robo-pic", "enemies-robo-pic.png"))
    pc("robo-pic-idle", "pic", [enemies.assassin(i / 4) for i in range(4)], 0.14)
    pc("robo-pic-attack", "pic-attack", [enemies.assassin(0, f) for f in (0.0, 0.45, 1.0, 0.7)],
       0.075, loop=False)

    fi = _item_sheet(doc, doc.sheet("fire", "enemies-fire.png"))
    fi("fire", "fire", [enemies.fire_block(i / 6) for i in range(6)], 0.08)
    return doc


# (drawing, sheet, first sprite's stem, animation stem)
BOSS_SHEETS = ((bosses.vivo, "vorozu", "vivo", "vorozu"), (bosses.videvo, "zedeved", "videvo", "dodarid"),
               (bosses.vedu, "cell", "cell", "cell"))


def boss_document():
    doc = Document("boss.pshs")
    for draw, sheet_name, sprite, anim in BOSS_SHEETS:
        b = _item_sheet(doc, doc.sheet(sheet_name, f"boss-{sheet_name}.png"))
        b(f"{anim}-idle", sprite, [draw("idle", i / 4) for i in range(4)], 0.14)
        b(f"{anim}-fly", f"{sprite}-fly", [draw("fly", i / 4) for i in range(4)], 0.1)
        b(f"{anim}-attack", f"{sprite}-attack", [draw("attack", k / 4) for k in range(5)], 0.1,
          loop=False)
        b(f"{anim}-die", f"{sprite}-die", [draw("die", k / 5) for k in range(6)], 0.08, loop=False)
    return doc


def effects_document():
    doc = Document("effects.pshs")
    fx = _item_sheet(doc, doc.sheet("effects", "effects.png"))
    fx("exp1", "effect2_", [items.explosion(i, 8) for i in range(8)], 0.05, loop=False)
    fx("smoke", "smoke", [items.smoke(i, 6) for i in range(6)], 0.1, loop=False)
    fx("spark", "spark", [items.spark(i, 4) for i in range(4)], 0.04, loop=False)
    return doc


def all_documents():
    return [hero_document(), enemies_document(), boss_document(), effects_document()]
