# The browser build of korvath-run: the page loads korvath-run.js, which loads the .wasm and the
# packed Resources (.data). scripts/web.sh assembles these with the page into build/web/.
# The music tracks stay out of the package: the browser fetches and plays them itself when the
# game asks for them (host/BrowserAudio, web/music.js), so the first frame never waits for them.
set(KORVATH_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(KORVATH_WEB_TRACKS home.ogg play.ogg)

set(track_options)
foreach(track IN LISTS KORVATH_WEB_TRACKS)
  list(APPEND track_options "SHELL:--exclude-file ${KORVATH_RESOURCES}/${track}")
endforeach()
list(JOIN KORVATH_WEB_TRACKS " " track_names)
target_compile_definitions(hostshell PRIVATE KORVATH_WEB_TRACKS="${track_names}")

# No folder of the machine that builds it ends up in the program. Optimised for size: every
# byte is on a phone's first download, and the game's own work is a small part of a frame.
foreach(target IN ITEMS engine_core engine_sdl game hostshell korvath-run)
  target_compile_options(${target} PRIVATE -ffile-prefix-map=${CMAKE_CURRENT_SOURCE_DIR}=. -Os)
endforeach()

target_link_options(korvath-run PRIVATE
  -Os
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
  "SHELL:--pre-js ${KORVATH_WEB_DIR}/music.js"
  "SHELL:--preload-file ${KORVATH_RESOURCES}@/Resources"
  # The licence notes stay beside the page's sources; the game never opens them.
  "SHELL:--exclude-file ${KORVATH_RESOURCES}/*.md"
  "SHELL:--exclude-file ${KORVATH_RESOURCES}/*.txt"
  # The window icon: the page shows its own.
  "SHELL:--exclude-file ${KORVATH_RESOURCES}/window-icon.webp"
  ${track_options})
# A changed asset packs the data again.
file(GLOB resource_files CONFIGURE_DEPENDS ${KORVATH_RESOURCES}/*)
set_property(TARGET korvath-run APPEND PROPERTY LINK_DEPENDS ${KORVATH_WEB_DIR}/pre.js
             ${KORVATH_WEB_DIR}/music.js ${KORVATH_WEB_DIR}/library.js ${resource_files})

# The tracks beside the program, where web.sh picks them up for the page's music/ folder.
set(track_files)
foreach(track IN LISTS KORVATH_WEB_TRACKS)
  list(APPEND track_files ${KORVATH_RESOURCES}/${track})
endforeach()
add_custom_command(TARGET korvath-run POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/music
  COMMAND ${CMAKE_COMMAND} -E copy ${track_files} ${CMAKE_CURRENT_BINARY_DIR}/music/)
