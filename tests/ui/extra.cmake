# Placeholder art: the generator (tools/gen_art.cpp) makes the toolkit's pictures from
# assets/art/*.recipe into <build>/res, and the test pictures from tests/ui/fixtures/*.recipe
# into <build>/tests/ui_art. Nothing generated lands in the sources.
if(NOT TARGET gen_art)
  add_executable(gen_art ${CMAKE_SOURCE_DIR}/tools/gen_art.cpp)
  target_compile_options(gen_art PRIVATE ${RPG_WARNINGS})
  target_link_libraries(gen_art PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF)
  set_target_properties(gen_art PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()

set(_ui_res ${CMAKE_BINARY_DIR}/res)
set(_ui_test_art ${CMAKE_BINARY_DIR}/tests/ui_art)
file(GLOB _ui_recipes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.recipe)
file(GLOB _ui_test_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/fixtures/*.recipe)
add_custom_command(OUTPUT ${_ui_res}/.art_stamp
  COMMAND gen_art ${CMAKE_SOURCE_DIR}/assets/art ${_ui_res}
  COMMAND ${CMAKE_COMMAND} -E touch ${_ui_res}/.art_stamp
  DEPENDS gen_art ${_ui_recipes}
  COMMENT "Placeholder art of the UI toolkit")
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
add_custom_target(ui_art ALL DEPENDS ${_ui_res}/.art_stamp ${_ui_test_art}/.art_stamp)
add_dependencies(test_ui ui_art)
target_compile_definitions(test_ui PRIVATE RPG_ART_DIR="${_ui_res}" RPG_TEST_ART_DIR="${_ui_test_art}")
