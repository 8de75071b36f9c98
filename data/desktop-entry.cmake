# The desktop entry: Cantabox in the application menu, and as a handler of
# audio files and playlists (the player opens them at once).
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/cantabox.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
