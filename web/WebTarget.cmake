# The browser build of korvath-run: the page loads korvath-run.js, which loads the .wasm and the
# packed Resources (.data). scripts/web.sh assembles these with the page into build/web/.
set(KORVATH_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
target_link_options(korvath-run PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # The page hands the text of its own text field to the game.
  "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  "SHELL:--js-library ${KORVATH_WEB_DIR}/library.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[korvath_sdl_helpers]
  "SHELL:--pre-js ${KORVATH_WEB_DIR}/pre.js"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/Resources@/Resources"
  # The licence notes stay beside the page's sources; the game never opens them.
  "SHELL:--exclude-file ${CMAKE_CURRENT_SOURCE_DIR}/Resources/*.md"
  "SHELL:--exclude-file ${CMAKE_CURRENT_SOURCE_DIR}/Resources/*.txt")
set_property(TARGET korvath-run APPEND PROPERTY LINK_DEPENDS ${KORVATH_WEB_DIR}/pre.js
             ${KORVATH_WEB_DIR}/library.js)
