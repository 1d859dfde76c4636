"""The sunset-tech palette shared by every picture."""

OUTLINE = "#1d1b2f"

# Hero
SKIN, SKIN_D = "#ffcf9e", "#e09a6a"
HAIR, HAIR_D = "#3b2d6b", "#251a4a"
TEAL, TEAL_D, TEAL_L = "#25d0c0", "#12918f", "#a8fff4"
JACKET, JACKET_D = "#3d63dd", "#27409c"
PANTS, PANTS_D = "#3b4185", "#262a5c"
BOOT, BOOT_D = "#7a4a2e", "#52301c"
STAFF, STAFF_D = "#c98a3c", "#8d5a22"
GOLD, GOLD_D, GOLD_L = "#ffc83d", "#e08a1c", "#fff2a8"

# Fire
FIRE_Y, FIRE_O, FIRE_R, FIRE_DR = "#fff06a", "#ff9a2e", "#f0462e", "#a82438"

# Robots
STEEL, STEEL_D, STEEL_L = "#a9b4c8", "#6c7891", "#e3e9f3"
GUN, GUN_D = "#5a6479", "#3a4256"
RED, RED_D = "#e8404f", "#a32538"
EYE = "#ff3b5c"
GLOW_R = "#ff7a5a"

# Sky and scenery
SKY_TOP, SKY_MID, SKY_LOW = "#3a2f86", "#8a5cc8", "#ff9f6b"
VIOLET, VIOLET_D = "#6e4fb8", "#4a3487"
GRASS, GRASS_D, GRASS_L = "#58c45a", "#2f8a45", "#a4ec6c"
DIRT, DIRT_D = "#9c6a46", "#6b4530"
SAND, SAND_D = "#f0b26a", "#c07a48"
NEON_P, NEON_C = "#ff4fd8", "#3ff0ff"
BIO, BIO_D, BIO_L = "#6fe08a", "#2c8f66", "#c9ffb8"
FLESH, FLESH_D = "#c7609a", "#8a3a78"

WHITE = "#ffffff"
CLOUD, CLOUD_D = "#fdf8ff", "#c9bde8"
