# The toolkit's pictures come with the resource tree (target `content`, <build>/res); the test
# pictures are made here from tests/ui/fixtures/*.recipe into <build>/tests/ui_art by the same
# generator. Nothing generated lands in the sources.
set(_ui_res ${RPG_RES_DIR})
set(_ui_test_art ${CMAKE_BINARY_DIR}/tests/ui_art)
file(GLOB _ui_test_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/fixtures/*.recipe)
# A bitmap font and a character atlas name their page picture next to themselves: their
# descriptions go beside the generated pages.
set(_ui_fonts ${CMAKE_CURRENT_SOURCE_DIR}/ui/fixtures/fonts)
add_custom_command(OUTPUT ${_ui_test_art}/.art_stamp
  COMMAND gen_art ${CMAKE_CURRENT_SOURCE_DIR}/ui/fixtures ${_ui_test_art}
  COMMAND ${CMAKE_COMMAND} -E copy ${_ui_fonts}/uitest.fnt ${_ui_test_art}/Font/BM/uitest.fnt
  COMMAND ${CMAKE_COMMAND} -E copy ${_ui_fonts}/uitest.plist ${_ui_test_art}/Font/Atlas/uitest.plist
  COMMAND ${CMAKE_COMMAND} -E touch ${_ui_test_art}/.art_stamp
  DEPENDS gen_art ${_ui_test_recipes} ${_ui_fonts}/uitest.fnt ${_ui_fonts}/uitest.plist
  COMMENT "Placeholder art of the UI tests")
add_custom_target(ui_art ALL DEPENDS ${_ui_test_art}/.art_stamp)
add_dependencies(test_ui ui_art content)
target_compile_definitions(test_ui PRIVATE RPG_ART_DIR="${_ui_res}" RPG_TEST_ART_DIR="${_ui_test_art}")
