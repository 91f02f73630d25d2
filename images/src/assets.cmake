# The pictures made from templates: one row per picture family, fed to images/CMakeLists.txt.
# Colours are hex RGB without "#".

# Teams of the demo tournament, by crest file name.
# name | flag field | emblem | field colours C1 C2 C3 | shirt pattern | shirt body, second colour, trim
set(golmundo_teams
  "argentina|hbands3|sun|74ACDF FFFFFF 74ACDF|shirt_vstripes|74ACDF FFFFFF 1C2A44"
  "bolivia|hbands3|none|D52B1E F9E300 007934|shirt_plain|0A8A3A 0A8A3A FFFFFF"
  "brasil|rhombus|none|009C3B FFDF00 002776|shirt_plain|FFDF00 FFDF00 009C3B"
  "catar|serrated|none|8A1538 FFFFFF 8A1538|shirt_plain|8A1538 8A1538 FFFFFF"
  "chile|canton_star|none|FFFFFF 0039A6 D52B1E|shirt_plain|D52B1E D52B1E FFFFFF"
  "colombia|hbands_half|none|FCD116 003893 CE1126|shirt_plain|FCD116 FCD116 003893"
  "ecuador|hbands_half|oval|FFDD00 034EA2 ED1C24|shirt_plain|FFDD00 FFDD00 034EA2"
  "japon|disc|none|FFFFFF BC002D FFFFFF|shirt_plain|1B3A8C 1B3A8C FFFFFF"
  "paraguay|hbands3|oval|D52B1E FFFFFF 0038A8|shirt_vstripes|D52B1E FFFFFF 0038A8"
  "peru|vbands3|none|D91023 FFFFFF D91023|shirt_sash|FFFFFF D91023 D91023"
  "uruguay|stripes_sun|none|FFFFFF 0038A8 FCD116|shirt_plain|7BB8E8 7BB8E8 FFFFFF"
  "venezuela|hbands3|stars|FFCC00 00247D CF142B|shirt_plain|7A1F2B 7A1F2B F2C200"
)

# Fallback crest, goalkeeper shirt and missing shirt: same templates, neutral colours.
set(golmundo_no_shield "noShield|plain|ball|4A5A6C 4A5A6C 4A5A6C")
set(golmundo_goalkeeper_shirt "Fportero|shirt_plain|B5E61D B5E61D 1C2A44")
set(golmundo_no_lineup_shirt "noLineup|shirt_plain|5A6878 5A6878 8A97A6")

# Competition logos (the keys getCompetencia gives) and country icons of the favourites list.
# key | field | emblem | field colours C1 C2 C3 | ring colour
set(golmundo_leagues
  "europa|plain|starring|0B2A6B 0B2A6B 0B2A6B|F2C200"
  "mexico|vbands3|none|006847 FFFFFF CE1126|FFFFFF"
  "argentina|hbands3|sun|74ACDF FFFFFF 74ACDF|FFFFFF"
  "espana|hbands121|none|C60B1E FFC400 C60B1E|FFFFFF"
  "colombia|hbands_half|none|FCD116 003893 CE1126|FFFFFF"
  "mundial|plain|globe|0F5C8C 0F5C8C 0F5C8C|F2C200"
  "concacaf|plain|trophy|0E6E5C 0E6E5C 0E6E5C|FFFFFF"
  "conmebol|plain|ball|1B3A73 1B3A73 1B3A73|F2C200"
  "generico|plain|ball|4A5A6C 4A5A6C 4A5A6C|B8C4D0"
  "alemania|hbands3|none|1A1A1A DD0000 FFCE00|FFFFFF"
  "brasil|rhombus|none|009C3B FFDF00 002776|FFFFFF"
  "chile|canton_star|none|FFFFFF 0039A6 D52B1E|FFFFFF"
  "francia|vbands3|none|0055A4 FFFFFF EF4135|FFFFFF"
  "inglaterra|cross|none|FFFFFF CE1124 FFFFFF|FFFFFF"
  "italia|vbands3|none|009246 FFFFFF CE2B37|FFFFFF"
  "peru|vbands3|none|D91023 FFFFFF D91023|FFFFFF"
  "uruguay|stripes_sun|none|FFFFFF 0038A8 FCD116|FFFFFF"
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
