# The pictures made from templates: one row per picture family, fed to images/CMakeLists.txt.
# Colours are hex RGB without "#".

# The teams' crests and shirts come from the national-teams table, core/selecciones.txt.

# Fallback crest, goalkeeper shirt and missing shirt: same templates, neutral colours.
set(golmundo_no_shield "noShield|plain|ball|4A5A6C 4A5A6C 4A5A6C")
set(golmundo_goalkeeper_shirt "Fportero|shirt_plain|B5E61D B5E61D 1C2A44")
set(golmundo_no_lineup_shirt "noLineup|shirt_plain|5A6878 5A6878 8A97A6")

# Competition logos (the keys getCompetencia gives) and country icons of the favourites list.
# A country's field is its flag ("flag:" and its flag-icons code, images/flags/), without colours.
# key | field | emblem | field colours C1 C2 C3 | ring colour
set(golmundo_leagues
  "europa|plain|starring|0B2A6B 0B2A6B 0B2A6B|F2C200"
  "eurocopa|plain|trophy|1747A6 1747A6 1747A6|F2C200"
  "mexico|flag:mx|none||FFFFFF"
  "argentina|flag:ar|none||FFFFFF"
  "espana|flag:es|none||FFFFFF"
  "colombia|flag:co|none||FFFFFF"
  "mundial|plain|globe|0F5C8C 0F5C8C 0F5C8C|F2C200"
  "concacaf|plain|trophy|0E6E5C 0E6E5C 0E6E5C|FFFFFF"
  "conmebol|plain|ball|1B3A73 1B3A73 1B3A73|F2C200"
  "generico|plain|ball|4A5A6C 4A5A6C 4A5A6C|B8C4D0"
  "alemania|flag:de|none||FFFFFF"
  "brasil|flag:br|none||FFFFFF"
  "chile|flag:cl|none||FFFFFF"
  "francia|flag:fr|none||FFFFFF"
  "inglaterra|flag:gb-eng|none||FFFFFF"
  "italia|flag:it|none||FFFFFF"
  "peru|flag:pe|none||FFFFFF"
  "uruguay|flag:uy|none||FFFFFF"
)

# Share button of the line-up panel, one per language code.
# code | label
set(golmundo_share_buttons
  "es|Compartir"
  "en|Share"
  "pt|Compartilhar"
)

# Match-state badges in one version per language (the dictionary maps the Spanish name to the English one).
# file stem | label | colour
set(golmundo_state_badges
  "live|VIVO|00B057"
  "live_en|LIVE|00B057"
  "ended|FINAL|3A5674"
  "ended_en|ENDED|3A5674"
)
