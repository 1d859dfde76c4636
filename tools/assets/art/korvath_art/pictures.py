"""Every picture file the game names, by file name, with the drawing that makes it."""

import base64
import io

from . import bosses, hero, options, scenery, ui
from .icon import window_icon
from .svg import render


def _data_uri(svg):
    buf = io.BytesIO()
    render(svg).save(buf, "PNG")
    return "data:image/png;base64," + base64.b64encode(buf.getvalue()).decode()


def _states(stem, draw, states=("", "sel")):
    return {f"{stem}{'-' + st if st else ''}.png": (lambda st=st: draw(st)) for st in states}


def _round(d, colors, icon, glass=1.0):
    return lambda st: ui.round_button(d, colors, icon, st, glass=glass)


def _toggle(icon):
    """Checked (on) is the plain picture; "-sel" is the muted one."""
    return {"": lambda: ui.round_button(60, ui.TEAL, lambda s, x, y, _: icon(s, x, y, False)),
            "sel": lambda: ui.round_button(60, ui.GREY, lambda s, x, y, _: icon(s, x, y, True))}


def _stage(name, cost, colors, sky, boss):
    art = _data_uri(boss("idle", 0))
    return lambda st: ui.stage_card(name, cost, colors, sky, art, st)


def pictures():
    p = {
        # Backdrops and parallax bands.
        "suv-bg1.jpg": scenery.vivo_backdrop,
        "videvo-suv-bg1.png": scenery.videvo_backdrop,
        "cell-suv-bg1.png": scenery.cell_backdrop,
        "home-bg1.jpg": scenery.home_backdrop,
        "level_bg.jpg": scenery.stage_select_backdrop,
        "loading_bg.jpg": scenery.card_table_backdrop,
        "bg-3.png": scenery.vivo_far,
        "bg-2.png": scenery.vivo_middle,
        "bg4-bottom2.png": scenery.road_ground,
        "videvo-bg-3.png": scenery.neon_far,
        "videvo-bg-2.png": scenery.videvo_middle,
        "cell-bg-2.png": scenery.cell_middle,
        "cell-bottom2.png": scenery.lab_ground,
        "brocken.png": scenery.damage_flash,
        # Hero pictures.
        "home-bg2.png": hero.portrait,
        "skillgay1.png": hero.flash_picture,
        # Titles and banners.
        "home-text.png": ui.game_title,
        "highscore.png": lambda: ui.banner(440, 130, "NEW BEST!", ui.GOLD, 60),
        "text-gameover.png": lambda: ui.big_title(600, 150, "GAME OVER", "#ffb0a0", ui.RED[1], 96),
        "pauset.png": lambda: ui.big_title(420, 130, "PAUSED", ui.TEAL[0], ui.TEAL[1], 90),
        "level_logo.png": ui.logo,
        # HUD.
        "life-icon.png": ui.life_icon,
        "icon-flag.png": ui.flag_icon,
        "icon-score.png": ui.score_icon,
        "icon-coin.png": ui.coin_picture,
        "coin-all.png": ui.coin_pile,
        "namcham.png": ui.magnet,
        "warnning.png": ui.warning_sign,
        "vach.png": ui.marker_pole,
        "level-mp1.png": ui.mp_frame,
        "level-mp2.png": ui.mp_fill,
        "level-mp3.png": ui.mp_overlay,
        "level-tavo.png": ui.pillar,
        "level_ballleft.png": lambda: ui.orb(ui.TEAL),
        "level_ballright.png": lambda: ui.orb(ui.VIOLET),
        # Cards.
        "card_back.png": ui.card_back,
        "card_status1.png": lambda: ui.card_front(1),
        "card_status2.png": lambda: ui.card_front(2),
        "card_status3.png": lambda: ui.card_front(3),
        "bonus_close.png": lambda: ui.close_button(""),
        "bonus_closehv.png": lambda: ui.close_button("sel"),
        # The desktop window's icon.
        "window-icon.png": window_icon,
    }
    p.update(_states("button-home-play", lambda st: ui.pill(250, 104, "PLAY", ui.ORANGE, st, 50,
                                                            ui.icon_play)))
    p.update(_states("button-resume", lambda st: ui.pill(290, 84, "RESUME", ui.TEAL, st, 40)))
    p.update(_states("button-tryagain", lambda st: ui.pill(290, 84, "TRY AGAIN", ui.ORANGE, st, 40)))
    p.update(_states("button-mainmenu", lambda st: ui.pill(290, 84, "MAIN MENU", ui.VIOLET, st, 40)))
    p.update(_states("button-jump", ui.jump_ring))
    p.update(_states("button-attack", _round(140, ui.ORANGE, ui.icon_attack, 0.4)))
    p.update(_states("button-skillgay", _round(116, ui.GOLD, ui.icon_skill), ("", "sel", "dis")))
    p.update(_states("img-icon-pause", _round(68, ui.VIOLET, ui.icon_pause)))
    for stem, icon in (("button-sound", ui.icon_speaker), ("button-music", ui.icon_note),
                       ("button-ratio", ui.icon_ratio)):
        for st, draw in _toggle(icon).items():
            p[f"{stem}{'-' + st if st else ''}.png"] = draw
    p.update(_states("level_fize", _stage("VIVO", "FREE", ui.GREEN, ("#6a48b8", "#ffab6b"),
                                          bosses.vivo)))
    p.update(_states("level_zedeved", _stage("VIDEVO", "3 MP", ui.ORANGE, ("#120b38", "#c43a9a"),
                                             bosses.videvo)))
    p.update(_states("level_cell", _stage("VEDU", "5 MP", ui.TEAL, ("#0b2a2e", "#1e6a58"),
                                          bosses.vedu)))
    p.update(_states("level_use", lambda st: ui.offer(1, 100, st)))
    p.update(_states("level_use2", lambda st: ui.offer(2, 190, st)))
    p.update(_states("level_use3", lambda st: ui.offer(5, 400, st)))
    p.update(_states("level_wait", ui.close_offer))
    p.update(_states("level_back", ui.back_button))
    p.update(_states("level_more", ui.plus_button))
    # The score boards: stage select's two ways in, the board screen's stage tabs and rows, and
    # the result panel's name button.
    p.update(_states("level_daily", lambda st: ui.pill(230, 76, "DAILY RUN", ui.GOLD, st, 30)))
    p.update(_states("level_scores", lambda st: ui.pill(230, 76, "SCORES", ui.TEAL, st, 30)))
    for stem, word, colors in (("board_vivo", "VIVO", ui.GREEN), ("board_videvo", "VIDEVO", ui.ORANGE),
                               ("board_vedu", "VEDU", ui.TEAL), ("board_today", "TODAY", ui.GOLD),
                               ("board_alltime", "ALL TIME", ui.VIOLET)):
        # A tab shows which board is up by its size; it needs no pressed picture.
        p.update(_states(stem, lambda st, w=word, c=colors: ui.pill(150, 60, w, c, st, 22), ("",)))
    p.update(_states("board_row", ui.board_row))
    p.update(_states("button-name", lambda st: ui.pill(190, 64, "NAME", ui.VIOLET, st, 28)))
    p.update(_states("button-ok", lambda st: ui.pill(150, 64, "OK", ui.GREEN, st, 28)))
    p.update(options.pictures())
    return p
