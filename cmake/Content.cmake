# The runnable resource tree <build>/res, made from assets/ by the target `content` (part of
# ALL, so every preset has it): forms and configuration copied, tables converted to GBK (one
# also in the binary form), placeholder art from assets/art/*.recipe. Nothing generated lands
# in the sources.
find_program(ICONV_PROGRAM iconv REQUIRED)

set(RPG_RES_DIR ${CMAKE_BINARY_DIR}/res)
# Read by the client in the binary form; its text source stays beside its schema.
set(RPG_BINARY_TABLES Data/MsgBoxInfo.txt)

if(NOT TARGET gen_art)
  add_executable(gen_art ${CMAKE_SOURCE_DIR}/tools/gen_art.cpp)
  target_compile_options(gen_art PRIVATE ${RPG_WARNINGS})
  target_link_libraries(gen_art PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF)
  set_target_properties(gen_art PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
add_executable(table_bin ${CMAKE_SOURCE_DIR}/tools/table_bin.cpp)
target_compile_options(table_bin PRIVATE ${RPG_WARNINGS})
set_target_properties(table_bin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

file(GLOB_RECURSE _content_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/UI/* ${CMAKE_SOURCE_DIR}/assets/Config/* ${CMAKE_SOURCE_DIR}/assets/Data/*
  ${CMAKE_SOURCE_DIR}/assets/map/* ${CMAKE_SOURCE_DIR}/assets/Font/* ${CMAKE_SOURCE_DIR}/assets/music/*
  ${CMAKE_SOURCE_DIR}/assets/sound/*)
file(GLOB _content_recipes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.recipe)

add_custom_command(OUTPUT ${RPG_RES_DIR}/.content_stamp
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/assets -DOUT=${RPG_RES_DIR} -DICONV=${ICONV_PROGRAM}
          -DTABLE_BIN=$<TARGET_FILE:table_bin> "-DBINARY_TABLES=${RPG_BINARY_TABLES}"
          -P ${CMAKE_SOURCE_DIR}/cmake/BuildContent.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${RPG_RES_DIR}/.content_stamp
  DEPENDS table_bin ${_content_sources} ${CMAKE_SOURCE_DIR}/cmake/BuildContent.cmake
  COMMENT "Content: forms, configuration and tables")
add_custom_command(OUTPUT ${RPG_RES_DIR}/.art_stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${RPG_RES_DIR}/ArtRes
  COMMAND gen_art ${CMAKE_SOURCE_DIR}/assets/art ${RPG_RES_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${RPG_RES_DIR}/.art_stamp
  DEPENDS gen_art ${_content_recipes}
  COMMENT "Content: placeholder art")
add_custom_target(content ALL DEPENDS ${RPG_RES_DIR}/.content_stamp ${RPG_RES_DIR}/.art_stamp)
