"""Screens put together the way the game lays them out, to judge the art in place."""

from PIL import Image

W, H = 960, 640

# Per stage: backdrop, far band (picture, y), middle band, ground, boss first sprite.
STAGES = {
    "Vivo": ("suv-bg1.jpg", ("bg-3.png", 220), "bg-2.png", "bg4-bottom2.png", ("vorozu", "vivo1")),
    "Videvo": ("videvo-suv-bg1.png", ("videvo-bg-3.png", 180), "videvo-bg-2.png", "bg4-bottom2.png",
               ("zedeved", "videvo1")),
    "Vedu": ("cell-suv-bg1.png", ("videvo-bg-3.png", 260), "cell-bg-2.png", "cell-bottom2.png",
             ("cell", "cell1")),
}


class Screen:
    def __init__(self):
        self.image = Image.new("RGBA", (W, H), (0, 0, 0, 255))

    def put(self, picture, x, y, ax=0.5, ay=0.5, scale=1.0):
        """Places a picture with its anchor at design point (x, y), y up."""
        if scale != 1.0:
            picture = picture.resize((round(picture.width * scale), round(picture.height * scale)),
                                     Image.LANCZOS)
        left = round(x - ax * picture.width)
        top = round(H - y - (1 - ay) * picture.height)
        layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        layer.paste(picture, (left, top))
        self.image.alpha_composite(layer)


def _sprite(docs, sheet, sprite):
    for doc in docs:
        if sheet in doc.sheets and sprite in doc.sheets[sheet].sprites:
            pic, (px, py) = doc.sheets[sheet].sprites[sprite]
            return pic, px / pic.width, 1 - py / pic.height
    raise KeyError(sprite)


def run_screen(pics, docs, stage):
    back, (far, far_y), mid, ground, boss = STAGES[stage]
    s = Screen()
    s.put(pics[back], 480, 320)
    for x in (480, 480 + 1710):
        s.put(pics[far], x, far_y, 0.5, 0)
    for x in (480, 480 + 1710):
        s.put(pics[mid], x, 40, 0.5, 0)
    for x in (480, 1440):
        s.put(pics[ground], x, 0, 0.5, 0)

    def actor(sheet, sprite, x, y, scale=1.0):
        pic, ax, ay = _sprite(docs, sheet, sprite)
        s.put(pic, x, y, ax, ay, scale)

    actor("object", "Run_3", 160, 138)
    actor("object", "tavo-bullet2", 250, 140, 2.0)
    actor("robo-run", "robot1_1", 560, 136)
    actor("robo-jump1", "robo-jump1", 660, 168)
    if stage == "Vivo":
        actor("fire", "fire1", 420, 180, 1.5)
        actor("robo-big", "big1", 520, 420)
    else:
        actor("spaceship", "spaceship-mini1", 500, 430)
    for i in range(4):
        actor("items", f"coin{i + 1:04d}", 300 + 60 * i, 338)
    actor("items", "vivo-bullet1", 640, 300)
    actor(boss[0], boss[1], 760, 320)
    for name, x, y in (("life-icon.png", 40, 596), ("icon-flag.png", 260, 596),
                       ("icon-score.png", 420, 592), ("icon-coin.png", 680, 596),
                       ("img-icon-pause.png", 920, 606), ("button-jump.png", 160, 160),
                       ("button-attack.png", 870, 65)):
        s.put(pics[name], x, y)
    return s.image


def home_screen(pics):
    s = Screen()
    s.put(pics["home-bg1.jpg"], 480, 320)
    s.put(pics["home-bg2.png"], 300, 0, 0.5, 0)
    s.put(pics["home-text.png"], 755, 550)
    s.put(pics["button-home-play.png"], 800, 285)
    s.put(pics["button-sound.png"], 820, 430, scale=1.4)
    s.put(pics["button-music-sel.png"], 900, 430, scale=1.4)
    return s.image


def stage_select_screen(pics):
    s = Screen()
    s.put(pics["level_bg.jpg"], 480, 320)
    s.put(pics["level-mp1.png"], 845, 595, scale=1.2)
    s.put(pics["level-mp2.png"], 845 + 50, 595, scale=1.2)
    s.put(pics["level-mp3.png"], 845, 595)
    s.put(pics["level-tavo.png"], 920, 320)
    s.put(pics["level_ballleft.png"], 280, 340)
    s.put(pics["level_ballright.png"], 680, 340)
    s.put(pics["level_logo.png"], 480, 540)
    for name, x, y, k in (("level_zedeved.png", 150, 340, 1), ("level_fize.png", 480, 250, 1),
                          ("level_cell.png", 810, 340, 1), ("level_more.png", 885, 565, 1.2),
                          ("level_back.png", 70, 600, 1)):
        s.put(pics[name], x, y, scale=k)
    return s.image


def _flying_hero(s, docs, x, y):
    for sheet, sprite, dx, dy in (("object", "Cloud_1", -40, -35), ("object", "Fly_1", 0, 0)):
        pic, ax, ay = _sprite(docs, sheet, sprite)
        s.put(pic, x + dx, y + dy, ax, ay)


def pause_screen(pics, docs):
    s = Screen()
    s.image = run_screen(pics, docs, "Videvo")
    shade = Image.new("RGBA", (W, H), (0, 0, 0, 150))
    s.image.alpha_composite(shade)
    s.put(pics["pauset.png"], 480, 520)
    _flying_hero(s, docs, 240, 480)
    for i, name in enumerate(("button-resume.png", "button-tryagain.png", "button-mainmenu.png")):
        s.put(pics[name], 480, 384 - i * 124)
    return s.image


def game_over_screen(pics, docs):
    s = Screen()
    s.image = run_screen(pics, docs, "Vivo")
    s.image.alpha_composite(Image.new("RGBA", (W, H), (0, 0, 0, 60)))
    s.put(pics["brocken.png"], 480, 320)
    _flying_hero(s, docs, 520, 380)
    s.put(pics["text-gameover.png"], 480, 536)
    s.put(pics["coin-all.png"], 720, 240)
    s.put(pics["button-tryagain.png"], 688, 142)
    s.put(pics["button-mainmenu.png"], 258, 142)
    return s.image


def card_screen(pics):
    s = Screen()
    s.put(pics["loading_bg.jpg"], 480, 320)
    s.put(pics["card_back.png"], 780, 480)
    for i, x in enumerate((200, 480, 760)):
        s.put(pics[f"card_status{i + 1}.png"], x, 200, scale=1.2 if i == 1 else 1.0)
    s.put(pics["bonus_close.png"], 760, 60)
    return s.image


def mockups(pics, docs):
    shots = [("run, Vivo stage", run_screen(pics, docs, "Vivo")),
             ("run, Videvo stage", run_screen(pics, docs, "Videvo")),
             ("run, Vedu stage", run_screen(pics, docs, "Vedu")),
             ("home screen", home_screen(pics)), ("stage select", stage_select_screen(pics)),
             ("pause menu (over a dimmed run here; the game draws the stage scenery)", pause_screen(pics, docs)),
             ("game over: hurt flash and result panel", game_over_screen(pics, docs)),
             ("bonus card game", card_screen(pics))]
    return shots
