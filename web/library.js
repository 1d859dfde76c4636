// Runtime helpers that SDL's browser audio calls by name, kept in the build through this
// library's one entry (the link names it in DEFAULT_LIBRARY_FUNCS_TO_INCLUDE).
mergeInto(LibraryManager.library, {
  korvath_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  korvath_sdl_helpers: function () {},
});
